/*
 * Gives a product's price text, falling back on the authored price while no store text is held.
 */
#include "gameplay/ports/IAPProductSO.h"

#include "foundation/tessaro/localization/TextFormat.h"

namespace Velmora::Libs {

std::string IAPProductSO::DefaultPriceText(float price) {
    return tessaro::localization::TextFormat::Format("{0}$", {price}).value_or("$");
}

std::string IAPProductSO::PriceString() const {
    return _priceString.empty() ? DefaultPriceText(defaultPrice) : _priceString;
}

void IAPProductSO::SetPriceString(const std::string& value) {
    _priceString = value;
    // Raised after storing, so a listener that calls PriceString sees the new text.
    OnPriceStringChanged.Invoke(_priceString);
}

}  // namespace Velmora::Libs
