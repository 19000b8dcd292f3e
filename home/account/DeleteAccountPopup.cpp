/*
 * Leads from the delete choice to the typed confirmation, or just closes on cancel; both handlers
 * ignore clicks once the popup is closing.
 */
#include "home/account/DeleteAccountPopup.h"

#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/screens/ScreenSound.h"

void DeleteAccountPopup::OnDeleteButtonClicked() {
    if (IsClosing()) return;
    ScreenSound::Click();
    if (molvane::UIManager* ui = molvane::UIManager::I())
        ui->Open(Define::UIName::DELETE_ACCOUNT_CONFIRM_POPUP);
    CloseSelf();
}

void DeleteAccountPopup::OnCancelButtonClicked() {
    if (IsClosing()) return;
    ScreenSound::Click();
    CloseSelf();
}
