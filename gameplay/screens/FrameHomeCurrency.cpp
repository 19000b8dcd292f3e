/*
 * Keeps a coin or star counter in step with the profile and passes presses of its plus button to a
 * callback. Build creates the views, sets the type and then subscribes; Init supplies a starting
 * value and the callback. Between Subscribe and OnDestroy the type must stay the same, since both
 * use it to find the event.
 */
#include "gameplay/screens/FrameHomeCurrency.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"

namespace {
// Any type other than Star, not just Coin, maps to the coin event.
engine::Event<int32_t>& ChangeEvent(HudCurrencyType type) {
    return type == HudCurrencyType::Star ? UserData::OnUserStarChanged : UserData::OnUserCoinChanged;
}
}  // namespace

void FrameHomeCurrency::Subscribe() {
    // A non-zero token marks the frame as subscribed, so a second call adds no second handler.
    if (_token) return;
    // The template subscribes; a frame destroyed before it ever woke runs no destroy hook.
    engine::Ref<FrameHomeCurrency> self(this);
    _token = ChangeEvent(currencyType).Add([self](int32_t value) {
        if (self) self->OnValueChanged(value);
    });
}

void FrameHomeCurrency::OnDestroy() {
    ChangeEvent(currencyType).Remove(_token);
    _token = 0;
}

// Replaces the earlier callback and shows the value by the same path as a change event. With an
// empty callback the button still plays its click but does nothing more.
void FrameHomeCurrency::Init(int value, std::function<void()> onClickGetMore) {
    _onClickGetMore = std::move(onClickGetMore);
    OnValueChanged(value);
}

void FrameHomeCurrency::OnValueChanged(int value) {
    _value = value;
    if (engine::Text* text = currencyText.get()) text->SetText(std::to_string(value));
}

void FrameHomeCurrency::OnClickGetMoreButton() {
    ScreenSound::Click();
    if (_onClickGetMore) _onClickGetMore();
}

FrameHomeCurrency* FrameHomeCurrency::Build(engine::Transform* parent, HudCurrencyType type,
                                            engine::Vector2 anchor, engine::Vector2 position) {
    const bool star = type == HudCurrencyType::Star;
    engine::RectTransform* rt =
        ViewBuilder::Rect(star ? "FrameStar" : "FrameCoin", parent, anchor, {330, 104}, position);
    ViewBuilder::AddImage(rt, "UI/HUD/timer_frame")->SetRaycastTarget(false);
    ViewBuilder::Picture("Icon", rt, star ? "UI/Icons/star" : "Image/Shop/goldIcon", {0, 0.5f}, {108, 108},
                         {20, 4});
    engine::Text* text = ViewBuilder::Label("Value", rt, {0.5f, 0.5f}, {170, 90}, {10, 2}, 56,
                                            ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    auto more = ViewBuilder::Button("GetMoreButton", rt, ViewBuilder::ButtonColor::Green, {1, 0.5f}, {84, 84},
                                    {-20, 2}, "", 60);
    more.label->SetText("+");
    auto* frame = rt->gameObject()->AddComponent<FrameHomeCurrency>();
    frame->currencyType = type;
    frame->currencyText = engine::Ref<engine::Text>(text);
    frame->getMoreButton = engine::Ref<engine::Button>(more.button);
    more.button->onClick().AddListener([frame] { frame->OnClickGetMoreButton(); });
    // Has to follow the currencyType assignment: the field starts as Coin, so a star counter
    // subscribed earlier would follow the coins.
    frame->Subscribe();
    return frame;
}
