#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/PlayerPrefs.h"
#include "foundation/tessaro/save/SaveDataUtil.h"

namespace tessaro::savedata {

// One record of the player-preferences save layer, stored as JSON text under UserId + "_" + Path.
class SaveDataBase {
public:
    virtual ~SaveDataBase();

    std::string UserId;
    // The record's id: the lower-case name of its class.
    std::string Path;

    virtual void Save() = 0;
    // Fills a new record with its first values.
    virtual void Default() {}
    // Runs after the record was loaded or created.
    virtual void OnLoad() {}
    // Runs before the record is written.
    virtual void OnSave() {}
};

// The base of a concrete record class `T`. `T` gives its JSON form with nlohmann's to_json and
// from_json (NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT does), and registers itself with
// TESSARO_REGISTER_SAVE_DATA(T) in its source file.
template <class T>
class SaveDataBaseT : public SaveDataBase {
public:
    // The record's JSON text: its own members with "UserId" and "Path".
    std::string ToJsonText() const {
        nlohmann::json json = static_cast<const T&>(*this);
        json["UserId"] = UserId;
        json["Path"] = Path;
        return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    // Writes the record under its key and asks the store to write itself to disk at once.
    void Save() override {
        OnSave();
        engine::PlayerPrefs::SetString(SaveDataUtil::BuildKey(UserId, Path), ToJsonText());
        engine::PlayerPrefs::Save();
    }
};

}  // namespace tessaro::savedata
