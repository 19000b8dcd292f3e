#pragma once

#include <functional>
#include <string>

#include "engine/app/Device.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "gameplay/core/Define.h"
#include "gameplay/ports/IAPData.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// A card that sells one bundle: its price, icon and buy button. A tap buys the product of the
// purchases facade's catalogue with the card's id; on success the card grants the bundle itself
// (or turns the ads off for "removeads"), shows the reward popup and runs its action; a failure
// shows the payment notice. The price follows the store's answer.
class ShopItemView : public engine::Component {
public:
    engine::Ref<engine::Button> btnBuy;
    engine::Ref<engine::Text> txtPrice;
    engine::Ref<engine::Image> imgIcon;
    std::string WhereToLog = Define::WhereToLog::IAP_SHOP;
    std::function<void()> actionInitShop;
    const IAPData* iAPData = nullptr;
    std::string id;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

    virtual void OnLanguageChanged(engine::SystemLanguage language) { (void)language; }
    virtual void InitData(const IAPData& data, std::function<void()> action);

    void OnClickBuy();
    // Whether a purchase from this card waits for the store's answer.
    bool Purchasing() const { return _purchasing; }

    // Turns a card's bundle into the reward popup's lines.
    static void ShowRewards(const IAPData& data);
    static void ShowNotice(const std::string& text);

protected:
    virtual void OnPurchased(bool success);
    // The bundle's localized title on `title`.
    void ApplyTitle(engine::Text* title) const;

private:
    void WatchPrice();
    void UnwatchPrice();

    bool _purchasing = false;
    engine::Event<engine::SystemLanguage>::Token _languageToken = 0;
    engine::Event<const std::string&>::Token _priceToken = 0;
    Velmora::Libs::IAPProductSO* _watched = nullptr;
};
