#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace molvane {

// Turns a module's record into the JSON text kept in the save file.
class IToJsonHandler {
public:
    virtual ~IToJsonHandler() = default;
    virtual std::string ToJson(const nlohmann::ordered_json& data) = 0;
};

}  // namespace molvane
