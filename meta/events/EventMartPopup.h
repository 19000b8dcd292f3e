#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/RoutineHandle.h"
#include "gameplay/screens/BasePopup.h"
#include "meta/events/ChristmasEventMartConfigSO.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
struct IAPData;

// One product of the event mart: its price (on sale: the discount, the sale price and the normal
// price struck through) and its buy button, or "sold out" once it was bought.
class EventMartShelf : public engine::Component {
public:
    bool WantsUpdate() const override { return false; }

    engine::Ref<engine::GameObject> _readyGroup;
    engine::Ref<engine::Button> _readyButtonSale;
    engine::Ref<engine::Button> _readyButtonNoSale;
    engine::Ref<engine::Text> _priceText;
    engine::Ref<engine::Text> _readySalePriceText;
    engine::Ref<engine::Text> _readyNoSalePriceText;
    engine::Ref<engine::Text> _saleOffText;
    engine::Ref<engine::GameObject> _soldOutGroup;
    engine::Ref<engine::Text> _soldOutText;
    // The product's picture and name.
    engine::Ref<engine::Image> _iconImage;
    engine::Ref<engine::Text> _titleText;

    void Init(const EventMartData& row);
    void OnBuyButtonClicked();
    void OnPurchaseIAPCallback(bool isSuccess);

    // "-25%", "-12.5%".
    static std::string SaleOffText(float salePercent);
    // The product the shelf sells: the "_sale" one while the row is on sale.
    std::string ProductIdToBuy() const;
    const EventMartData& Data() const { return _data; }
    bool IsPurchased() const { return _isPurchased; }

private:
    EventMartData _data;
    const IAPData* _iapData = nullptr;
    const IAPData* _saleIapData = nullptr;
    bool _isPurchased = false;
    bool _isSaleOff = false;
    bool _buying = false;
};

// The seasonal event's mart: one shelf per product and the time left until the event's end.
class EventMartPopup : public BasePopup {
public:
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Text> _timeText;
    std::vector<engine::Ref<EventMartShelf>> _shelves;
    std::vector<EventMartData> _data;

    void OnOpen() override;
    void Init(std::vector<EventMartData> rows);
    void SetShelvesView();
    void OnCloseButtonClicked();

private:
    engine::RoutineHandle _crCountdown;
};
