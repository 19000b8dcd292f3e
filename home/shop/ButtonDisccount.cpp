/*
 * Shows two prices and passes a buy tap on to the action given to Init.
 */
#include "home/shop/ButtonDisccount.h"

#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/screens/ScreenSound.h"

void ButtonDisccount::Awake() {
    // The listener checks this Ref, so a tap after the component is destroyed does nothing.
    engine::Ref<ButtonDisccount> self(this);
    if (engine::Button* b = _btnBuy.get())
        b->onClick().AddListener([self] {
            if (self) self->OnClick();
        });
}

void ButtonDisccount::Init(const std::string& fakePrice, const std::string& price,
                           std::function<void()> OnClick) {
    if (engine::Text* t = _fakePrice.get()) t->SetText(fakePrice);
    if (engine::Text* t = _price.get()) t->SetText(price);
    // Replaces the earlier action, so repeated calls never stack up.
    _OnClick = std::move(OnClick);
}

void ButtonDisccount::OnClick() {
    ScreenSound::Click();
    if (_OnClick) _OnClick();
}
