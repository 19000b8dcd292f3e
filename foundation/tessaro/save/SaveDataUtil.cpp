/*
 * Builds the preference keys of records: "demo" and "playerrecord" give "demo_playerrecord".
 */
#include "foundation/tessaro/save/SaveDataUtil.h"

namespace tessaro::savedata {

std::string SaveDataUtil::BuildKey(std::string_view userId, std::string_view dataId) {
    std::string key;
    key.reserve(userId.size() + 1 + dataId.size());
    key.append(userId);
    key += '_';
    key.append(dataId);
    return key;
}

std::string SaveDataUtil::ToLowerInvariant(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Only ASCII A to Z change, whatever the locale; other bytes stay intact.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace tessaro::savedata
