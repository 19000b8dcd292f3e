#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "foundation/tessaro/config/ConfigDataBase.h"
#include "foundation/tessaro/config/TypeUtilities.h"
#include "foundation/tessaro/singleton/MonoSingleton.h"

namespace tessaro::config {

// The registry of JSON configurations: finds every registered loader class by itself, loads each
// configuration once and hands them out by class. A scene component made on the first read of
// Instance() ("(Singleton) Tessaro.Config.ConfigManager"), which fills itself as it is created.
class ConfigManager : public MonoSingleton<ConfigManager> {
public:
    static constexpr const char* kFullTypeName = "Tessaro.Config.ConfigManager";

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

    bool WantsUpdate() const override { return false; }

protected:
    // Fills the registry when the component is created.
    void Awake() override { PrepareData(); }

private:
    std::map<std::string, std::unique_ptr<ConfigDataBase<>>> dictData;
};

}  // namespace tessaro::config
