/*
 * Turns the catalogue text into a checked product list and finds products by store and id. Parse
 * takes all or nothing: the first fault goes through Refuse, which logs it and yields no
 * catalogue, so a caller does not get half a list. Find goes through the products in file order
 * and asks IdIn for the id each has in the given store, so the first match wins.
 */
#include "platform/store/StoreCatalogue.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "foundation/molvane/EnumTraits.h"
#include "foundation/molvane/json/JsonReader.h"

namespace platform {

std::string StoreCatalogueEntry::IdIn(std::string_view store) const {
    for (const auto& [name, id] : storeIds)
        if (name == store) return id;
    return {};
}

const StoreCatalogueEntry* StoreCatalogue::Find(std::string_view store,
                                                std::string_view storeProductId) const {
    // IdIn returns an empty text for a product the store does not carry, so an empty id would
    // match the first such product.
    if (storeProductId.empty()) return nullptr;
    for (const StoreCatalogueEntry& entry : products)
        if (entry.IdIn(store) == storeProductId) return &entry;
    return nullptr;
}

namespace {

std::optional<StoreCatalogue> Refuse(std::string_view source, const std::string& why) {
    engine::Log::Error("[Store] " + std::string(source) + ": " + why + "; the store sells nothing this run");
    return std::nullopt;
}

}  // namespace

std::optional<StoreCatalogue> StoreCatalogue::Parse(std::string_view text, std::string_view source) {
    const auto parsed = molvane::JsonReader::Parse<nlohmann::json>(text);
    if (!parsed) return Refuse(source, "not JSON (or cut short, or nested too deep)");
    const nlohmann::json& json = *parsed;
    // For a root that is not an object, end() stands in, so the next test covers both a wrong root
    // and a missing key before list is dereferenced.
    auto list = json.is_object() ? json.find("products") : json.end();
    if (list == json.end() || !list->is_array()) return Refuse(source, "no \"products\" list");
    StoreCatalogue catalogue;
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& row = (*list)[i];
        // Products count from 1 in the log: i = 0 is reported as "product 1".
        const std::string where = "product " + std::to_string(i + 1);
        if (!row.is_object()) return Refuse(source, where + " is not an object");
        StoreCatalogueEntry entry;
        auto ids = row.find("storeIds");
        if (ids == row.end() || !ids->is_object() || ids->empty())
            return Refuse(source, where + " has no \"storeIds\"");
        for (auto it = ids->begin(); it != ids->end(); ++it) {
            if (!it->is_string() || it->get<std::string>().empty())
                return Refuse(source, where + ": the id in " + it.key() + " is not a text");
            entry.storeIds.emplace_back(it.key(), it->get<std::string>());
        }
        auto price = row.find("price");
        if (price == row.end() || !price->is_string())
            return Refuse(source, where + " has no \"price\" text");
        entry.price = price->get<std::string>();
        // Unlike price and kind this field may be missing, and the entry then keeps its default of
        // true. A value of another type, such as the text "true", refuses the whole file.
        auto available = row.find("available");
        if (available != row.end()) {
            if (!available->is_boolean())
                return Refuse(source, where + ": \"available\" is not true or false");
            entry.available = available->get<bool>();
        }
        auto kind = row.find("kind");
        if (kind == row.end() || !kind->is_string()) return Refuse(source, where + " has no \"kind\"");
        // Inside the loop this name hides the parsed document; json and list still refer to the
        // outer one.
        auto parsed = molvane::EnumFromName<Velmora::Libs::ProductType>(kind->get<std::string>());
        if (!parsed) return Refuse(source, where + ": unknown kind \"" + kind->get<std::string>() + "\"");
        entry.kind = *parsed;
        catalogue.products.push_back(std::move(entry));
    }
    return catalogue;
}

}  // namespace platform
