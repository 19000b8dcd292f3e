/*
 * Builds the record table in two passes: first a loader for each registered type, then the records
 * themselves, filed under their lower-case class names.
 */
#include "foundation/tessaro/save/SaveDataManager.h"

#include <exception>

#include "engine/core/Log.h"

namespace tessaro::savedata {

bool SaveDataManager::LoadData(const std::string& userId) {
    this->userId = userId;
    data.clear();
    // paths[i] belongs to data[i]: both grow together, and a skipped type adds to neither.
    std::vector<std::string> paths;
    for (const TypeInfo* type : TypeUtilities::FindAllDerivedTypesInDomain<SaveDataBase>(false)) {
        std::string path = SaveDataUtil::ToLowerInvariant(type->Name());
        auto loader = SaveDataLoader::Create(type->Type(), userId, path);
        if (!loader) {
            engine::Log::Error("[SaveData] " + type->Name() +
                               " is not registered with TESSARO_REGISTER_SAVE_DATA; skipped");
            continue;
        }
        data.push_back(std::move(loader));
        paths.push_back(std::move(path));
    }
    dictData.clear();
    for (size_t i = 0; i < data.size(); ++i) {
        // Lower-casing can merge names: PlayerData and Playerdata both give "playerdata" and would
        // share one stored key.
        if (dictData.count(paths[i]) != 0) {
            engine::Log::Error("[SaveData] LoadData stopped: two save-data classes share the id \"" +
                               paths[i] + "\"");
            return false;
        }
        try {
            // The right side is evaluated first, so a load that throws adds no empty entry.
            dictData[paths[i]] = data[i]->LoadData();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[SaveData] LoadData stopped: ") + e.what());
            return false;
        }
    }
    return true;
}

}  // namespace tessaro::savedata
