#include "gameplay/screens/FrameHomeCurrency.h"

#include <string>

#include "engine/ui/Text.h"
#include "gameplay/screens/ScreenSound.h"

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
