/*
 * Dumps the record without line breaks, leaving characters beyond ASCII unescaped.
 */
#include "foundation/molvane/save/DefaultToJsonHandler.h"

namespace molvane {

std::string DefaultToJsonHandler::ToJson(const nlohmann::ordered_json& data) {
    return data.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace molvane
