#pragma once

#include <string>

#include "engine/core/Object.h"
#include "gameplay/screens/BasePopup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// A one-button message popup; confirm closes it.
class AdsNotAvailablePopup : public BasePopup {
public:
    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::Text> txtNotice;

    void Init(const std::string& noticeText);
    void OnClickConfirm();
};
