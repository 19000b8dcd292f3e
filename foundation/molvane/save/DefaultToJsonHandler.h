#pragma once

#include "foundation/molvane/save/IToJsonHandler.h"

namespace molvane {

// Compact JSON, members in the record's order. Text that is not valid UTF-8 is written with
// replacement characters rather than failing the save.
class DefaultToJsonHandler : public IToJsonHandler {
public:
    std::string ToJson(const nlohmann::ordered_json& data) override;
};

}  // namespace molvane
