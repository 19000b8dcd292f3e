#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/tessaro/config/ConfigDataBase.h"
#include "foundation/tessaro/localization/LocalizationConfigData.h"

namespace tessaro::localization {

// The localization table, the text resource "LocalizationConfig":
//   { "LocalizationConfigData": [ { "key": "STRING_LOADING", "english": "Loading", ... }, ... ] }
class LocalizationConfig : public config::ConfigDataBase<> {
public:
    // The records, in file order.
    std::vector<localization::LocalizationConfigData> LocalizationConfigData;

    // Reads the records. A record that is not an object or has no text "key" is logged and left
    // out; a language member that is not a text or null is logged and read as no text; unknown
    // members are logged once each. False when the text has no record list.
    bool ReadJson(const nlohmann::ordered_json& json, std::string_view source);
};

}  // namespace tessaro::localization
