#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/molvane/EnumTraits.h"
#include "services/iap/IAPData.h"

// The sections of the shop tab.
enum class ShopType { NoAds = 0, GeneralPack = 1, FreeCoin = 2, FlashSale = 3, Coin = 5 };

template <>
struct molvane::EnumTraits<ShopType> {
    static constexpr std::array<molvane::EnumMember<ShopType>, 5> members{
        {{ShopType::NoAds, "NoAds"},
         {ShopType::GeneralPack, "GeneralPack"},
         {ShopType::FreeCoin, "FreeCoin"},
         {ShopType::FlashSale, "FlashSale"},
         {ShopType::Coin, "Coin"}}};
};

// The shop's free coins: rewarded-ad views a day and the coins of each.
struct FreeRewardConfig {
    int32_t viewsPerDay = 10;
    int32_t amountPerView = 300;
};

// The bundles of the shop tab, "Configs/ShopConfig": each list names product records by id.
class ShopConfig {
public:
    static constexpr const char* PATH = "Configs/ShopConfig";

    std::vector<const IAPData*> noAdsBundles;
    std::vector<const IAPData*> generalBundles;
    FreeRewardConfig freeRewardConfig;
    std::vector<const IAPData*> flashSaleBundles;
    std::vector<const IAPData*> currencyBundles;
    std::vector<const IAPData*> generalBundle2;

    // Reads the file; an id that is no product record is named in a log line and left out, a list
    // or a number that cannot be read keeps its default with a line. False when the file is missing
    // or not an object (the shop is then empty). The records must outlive this table.
    bool Load(const IAPConfigSO& products, std::string_view path = PATH);
    bool LoadFromText(std::string_view text, std::string_view source, const IAPConfigSO& products);
};
