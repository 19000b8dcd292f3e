/*
 * Turns the parsed localization JSON into typed records. A wrong outer shape ends the read with
 * false, while faults inside the list cost only the record or field concerned, so a true result
 * can still come with logged errors and fewer records than the file holds.
 */
#include "foundation/tessaro/localization/LocalizationConfig.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "foundation/molvane/config/ConfigRowReader.h"

namespace tessaro::localization {

bool LocalizationConfig::ReadJson(const nlohmann::ordered_json& json, std::string_view source) {
    // Cleared before any check, so a failed read leaves an empty list and a repeated read does not
    // append to the old records.
    LocalizationConfigData.clear();
    const std::string where = "[Config] " + std::string(source);
    if (!json.is_object() || !json.contains("LocalizationConfigData")) {
        engine::Log::Error(where + ": no \"LocalizationConfigData\" list of records");
        return false;
    }
    const auto& records = json["LocalizationConfigData"];
    if (!records.is_array()) {
        engine::Log::Error(where + ": \"LocalizationConfigData\" should be a list, got " +
                           molvane::ConfigRowReader::Shown(records));
        return false;
    }
    std::set<std::string> reportedMembers;
    for (size_t i = 0; i < records.size(); ++i) {
        const auto& record = records[i];
        // Log lines count records from 1: index 0 is reported as "record 1".
        const std::string row = where + ": record " + std::to_string(i + 1);
        if (!record.is_object()) {
            engine::Log::Error(row + ": expected an object, got " + molvane::ConfigRowReader::Shown(record) +
                               "; the record is left out");
            continue;
        }
        auto key = record.find("key");
        if (key == record.end() || !key->is_string()) {
            engine::Log::Error(row + ": no text \"key\"; the record is left out");
            continue;
        }
        // The qualifier is needed because the class has a member of the same name, which hides the
        // record type here.
        localization::LocalizationConfigData data;
        data.key = key->get<std::string>();
        for (auto it = record.begin(); it != record.end(); ++it) {
            if (it.key() == "key") continue;
            std::optional<std::string>* member = data.Member(it.key());
            if (!member) {
                // insert reports true only for a name not seen before in this read, so a stray
                // member present in 500 records gives one warning, naming the first.
                if (reportedMembers.insert(it.key()).second)
                    engine::Log::Warning(row + " (" + data.key + "): unknown member \"" + it.key() +
                                         "\" is ignored");
                continue;
            }
            // A null matches neither branch and leaves the member without a value, the same as a
            // missing member.
            if (it->is_string()) {
                *member = it->get<std::string>();
            } else if (!it->is_null()) {
                engine::Log::Error(row + " (" + data.key + "), field \"" + it.key() +
                                   "\": expected a text, got " + molvane::ConfigRowReader::Shown(*it) +
                                   "; read as no text");
            }
        }
        LocalizationConfigData.push_back(std::move(data));
    }
    return true;
}

}  // namespace tessaro::localization
