#pragma once

#include "engine/core/Object.h"
#include "gameplay/screens/BasePopup.h"

namespace engine {
class Button;
}  // namespace engine

// "Popup/Login/DeleteAccountPopup": the first of the two delete screens; its delete button leads to
// the typed confirmation.
class DeleteAccountPopup : public BasePopup {
public:
    engine::Ref<engine::Button> _cancelButton;
    engine::Ref<engine::Button> _deleteButton;

    void OnDeleteButtonClicked();
    void OnCancelButtonClicked();
};
