#pragma once

#include <string>
#include <string_view>

namespace tessaro::savedata {

class SaveDataUtil {
public:
    // `userId` + "_" + `dataId`.
    static std::string BuildKey(std::string_view userId, std::string_view dataId);
    // The record id of a class: its name without namespace, in lower case.
    static std::string ToLowerInvariant(std::string_view text);
};

}  // namespace tessaro::savedata
