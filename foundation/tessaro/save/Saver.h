#pragma once

#include <string>

#include "engine/app/PlayerPrefs.h"
#include "foundation/tessaro/save/SaveDataUtil.h"

namespace tessaro::savedata {

// Writes a record's JSON text under its key, leaving the write to disk to the store's own schedule.
template <class T>
class Saver {
public:
    Saver(std::string userId, std::string path) : userId(std::move(userId)), path(std::move(path)) {}

    void SaveData(const T& data) const {
        engine::PlayerPrefs::SetString(SaveDataUtil::BuildKey(userId, path), data.ToJsonText());
    }

    std::string userId;
    std::string path;
};

}  // namespace tessaro::savedata
