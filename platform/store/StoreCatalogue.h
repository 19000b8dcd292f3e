#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/iap/IStoreService.h"

namespace platform {

// What the local store sells: per product its id in each store, the localized price text, whether
// it can be bought and its kind. The file "Configs/StoreCatalogue":
//   {"products": [{"storeIds": {"GooglePlay": "...", "AppleAppStore": "..."}, "price": "$1.99",
//                  "available": true, "kind": "Consumable"}, ...]}
struct StoreCatalogueEntry {
    std::vector<std::pair<std::string, std::string>> storeIds;  // store name, product id there
    std::string price;
    bool available = true;
    Velmora::Libs::ProductType kind = Velmora::Libs::ProductType::Consumable;

    // The product's id in `store`; empty when it has none there.
    std::string IdIn(std::string_view store) const;
};

struct StoreCatalogue {
    std::vector<StoreCatalogueEntry> products;

    // The entry sold in `store` under `storeProductId`, or nullptr.
    const StoreCatalogueEntry* Find(std::string_view store, std::string_view storeProductId) const;

    // Reads the file's text; nothing, with one log line naming the source and the fault, when the
    // text is not a catalogue (not JSON, cut short, a product without an id or with an unknown
    // kind).
    static std::optional<StoreCatalogue> Parse(std::string_view text, std::string_view source);
};

}  // namespace platform
