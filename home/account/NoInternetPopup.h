#pragma once

#include "engine/core/Object.h"
#include "gameplay/screens/BasePopup.h"

namespace engine {
class Button;
}  // namespace engine

// "Popup/Login/NoInternetPopup": the network is missing or an upload failed. Retry closes it only
// once the network is back; neither button repeats what failed.
class NoInternetPopup : public BasePopup {
public:
    engine::Ref<engine::Button> _retryButton;
    engine::Ref<engine::Button> _closeButton;

    void OnRetryButtonClicked();
    void OnCloseButtonClicked();
};
