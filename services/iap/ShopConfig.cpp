/*
 * Fills the shop's bundle lists and free-coin numbers from JSON, turning product ids into pointers
 * to records looked up in the product configuration. Load fetches the text and hands it to
 * LoadFromText, which resets the table first, so nothing from an earlier load survives. Each
 * section is then read by itself, and a bad value costs only that entry, list or number.
 */
#include "services/iap/ShopConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "foundation/tessaro/config/ConfigResources.h"

namespace {

void Complain(std::string_view source, const std::string& what) {
    engine::Log::Error("[Config] " + std::string(source) + ": " + what);
}

void ReadBundles(const nlohmann::ordered_json& json, const char* name, std::string_view source,
                 const IAPConfigSO& products, std::vector<const IAPData*>& out) {
    out.clear();
    auto it = json.find(name);
    if (it == json.end() || it->is_null()) return;
    if (!it->is_array()) {
        Complain(source, std::string("\"") + name + "\" should be a list of product ids");
        return;
    }
    // Order and duplicates are kept. In ["a", 7, "b"], with "a" known and "b" not, 7 and "b" are
    // each logged and only "a" is stored.
    for (const auto& id : *it) {
        const IAPData* product = id.is_string() ? products.Get(id.get<std::string>()) : nullptr;
        if (product == nullptr) {
            Complain(source, std::string("\"") + name + "\": " + id.dump() + " is no product; left out");
            continue;
        }
        out.push_back(product);
    }
}

void ReadCount(const nlohmann::ordered_json& json, const char* name, std::string_view source, int32_t& out) {
    auto it = json.find(name);
    // A missing or null number is no error: it keeps the struct's default without a log line.
    if (it == json.end() || it->is_null()) return;
    // A number written as 3.0 is a float to the parser and is refused. The range is tested on 64
    // bits, so 3000000000 is caught here instead of being narrowed to a wrong int32_t.
    if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > INT32_MAX) {
        Complain(source, std::string("\"freeRewardConfig.") + name + "\" should be a whole number from 0");
        return;
    }
    out = static_cast<int32_t>(it->get<int64_t>());
}

}  // namespace

bool ShopConfig::Load(const IAPConfigSO& products, std::string_view path) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        Complain(path, "missing");
        *this = ShopConfig{};
        return false;
    }
    return LoadFromText(*text, path, products);
}

bool ShopConfig::LoadFromText(std::string_view text, std::string_view source, const IAPConfigSO& products) {
    *this = ShopConfig{};
    auto parsed = tessaro::config::ConfigResources::ParseJson(text, source);
    // A parse failure becomes a JSON null, so the object test below handles unreadable text and a
    // non-object root alike.
    const nlohmann::ordered_json json = parsed ? std::move(*parsed) : nlohmann::ordered_json();
    if (!json.is_object()) {
        Complain(source, "not a JSON object; the shop is empty");
        return false;
    }
    ReadBundles(json, "noAdsBundles", source, products, noAdsBundles);
    ReadBundles(json, "generalBundles", source, products, generalBundles);
    if (auto it = json.find("freeRewardConfig"); it != json.end() && it->is_object()) {
        ReadCount(*it, "viewsPerDay", source, freeRewardConfig.viewsPerDay);
        ReadCount(*it, "amountPerView", source, freeRewardConfig.amountPerView);
    }
    ReadBundles(json, "flashSaleBundles", source, products, flashSaleBundles);
    ReadBundles(json, "currencyBundles", source, products, currencyBundles);
    ReadBundles(json, "generalBundle2", source, products, generalBundle2);
    return true;
}
