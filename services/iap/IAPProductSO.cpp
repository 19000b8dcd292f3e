/*
 * Supplies a product's price text, built from its default price while no price string is set.
 */
#include "services/iap/IAPProductSO.h"

#include <charconv>

namespace Velmora::Libs {

// Writes the shortest digits that read back as the same float, so 4.99f gives "4.99$".
std::string IAPProductSO::DefaultPriceText(float price) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, price);
    std::string text = ec == std::errc() ? std::string(buffer, end) : std::string("0");
    return text + "$";
}

std::string IAPProductSO::PriceString() const {
    return _priceString.empty() ? DefaultPriceText(defaultPrice) : _priceString;
}

// The text is stored before the event fires, so a listener that calls PriceString sees the new
// one.
void IAPProductSO::SetPriceString(const std::string& value) {
    _priceString = value;
    OnPriceStringChanged.Invoke(_priceString);
}

}  // namespace Velmora::Libs
