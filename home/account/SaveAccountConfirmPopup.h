#pragma once

#include "engine/core/Object.h"
#include "gameplay/screens/BasePopup.h"

namespace engine {
class Button;
}  // namespace engine
namespace Velmora::Libs {
struct UpdateUserDataResult;
}

// "Popup/Login/SaveAccountConfirmPopup": uploads the device's progress (once per 86400 s), signing
// in to the backend again first when no session is open. Input is blocked until the answer; a
// failure shows the no-internet popup over this one, which stays to be tried again.
class SaveAccountConfirmPopup : public BasePopup {
public:
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _saveButton;

    void OnSaveButtonClicked();
    void OnSetDataPlayFabCallback(const Velmora::Libs::UpdateUserDataResult* result);
    void OnCloseButtonClicked();
};
