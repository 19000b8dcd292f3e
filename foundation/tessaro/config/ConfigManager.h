#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "foundation/tessaro/config/ConfigDataBase.h"
#include "foundation/tessaro/config/TypeUtilities.h"

namespace tessaro::config {

// The registry of JSON configurations: finds every registered loader class by itself, loads each
// configuration once and hands them out by class. A plain class for now; it becomes a
// MonoSingleton scene component once the singleton bases exist (Instance() keeps its meaning: made
// and filled on first use).
class ConfigManager {
public:
    // The single registry, made and filled (PrepareData) on first use.
    static ConfigManager& Instance();

    // Runs every registered concrete IConfigDataLoader, in name order.
    void PrepareData();
    // Runs the given loaders, in order (tests and tools pass their own list).
    void PrepareData(const std::vector<const TypeInfo*>& loaders);

    // The class name without namespace, in lower case ("localizationconfig").
    static std::string GetName(std::type_index type);

    // The configuration of class `T`, or nothing (not loaded, or registered under T's name by a
    // different class).
    template <class T>
    T* GetData() const {
        auto it = dictData.find(GetName(typeid(T)));
        if (it == dictData.end()) return nullptr;
        return dynamic_cast<T*>(it->second.get());
    }

private:
    std::map<std::string, std::unique_ptr<ConfigDataBase<>>> dictData;
};

}  // namespace tessaro::config
