#pragma once

#include <array>
#include <string>

#include "engine/core/Event.h"
#include "foundation/molvane/EnumTraits.h"

namespace Velmora::Libs {

// The store's kinds of product, numbered as the store numbers them.
enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

// One purchasable product as the game authors it: the catalogue id used everywhere in the game, its
// id in each store, its kind and the price shown until the store has answered.
class IAPProductSO {
public:
    IAPProductSO() = default;
    IAPProductSO(std::string id, ProductType type, float defaultPrice)
        : id(std::move(id)), productType(type), defaultPrice(defaultPrice) {}
    virtual ~IAPProductSO() = default;
    IAPProductSO(IAPProductSO&&) noexcept = default;
    IAPProductSO& operator=(IAPProductSO&&) noexcept = default;

    // Raised each time a price text is stored.
    engine::Event<const std::string&> OnPriceStringChanged;

    std::string id;
    std::string androidProductId;
    std::string iosProductId;
    ProductType productType = ProductType::Consumable;
    float defaultPrice = 0;

    // The store's price text; until the store has given one, the default price as "{0}$" (1.99$, 5$).
    std::string PriceString() const;
    void SetPriceString(const std::string& value);

    // The price in its fallback form.
    static std::string DefaultPriceText(float price);

private:
    std::string _priceString;
};

}  // namespace Velmora::Libs

template <>
struct molvane::EnumTraits<Velmora::Libs::ProductType> {
    static constexpr std::array<molvane::EnumMember<Velmora::Libs::ProductType>, 3> members{
        {{Velmora::Libs::ProductType::Consumable, "Consumable"},
         {Velmora::Libs::ProductType::NonConsumable, "NonConsumable"},
         {Velmora::Libs::ProductType::Subscription, "Subscription"}}};
};
