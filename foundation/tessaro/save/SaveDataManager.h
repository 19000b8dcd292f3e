#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "foundation/tessaro/config/TypeUtilities.h"
#include "foundation/tessaro/save/SaveDataBase.h"
#include "foundation/tessaro/save/SaveDataLoader.h"
#include "foundation/tessaro/save/SaveDataUtil.h"
#include "foundation/tessaro/singleton/MonoSingleton.h"

namespace tessaro::savedata {

// Finds every registered save-data class, loads or creates one record of each from the player
// preferences and hands them out by type. A scene component made on the first read of Instance().
class SaveDataManager : public MonoSingleton<SaveDataManager> {
public:
    static constexpr const char* kFullTypeName = "Tessaro.SaveData.SaveDataManager";

    // Loads one record of every registered save-data class (name order) for `userId`. A second call
    // starts again from an empty list. False, with a logged error, when a stored record cannot be
    // read: the load stops there and the records loaded before it stay.
    bool LoadData(const std::string& userId);

    // The record of class `T`; nullptr before LoadData or for a class that is not a save-data class.
    template <class T>
    T* GetData() const {
        auto it = dictData.find(SaveDataUtil::ToLowerInvariant(TypeUtilities::GetTypeName(typeid(T))));
        if (it == dictData.end()) return nullptr;
        return dynamic_cast<T*>(it->second.get());
    }

    std::string userId = "demo";
    std::vector<std::unique_ptr<SaveDataLoader>> data;
    std::map<std::string, std::unique_ptr<SaveDataBase>> dictData;

    bool WantsUpdate() const override { return false; }
};

}  // namespace tessaro::savedata
