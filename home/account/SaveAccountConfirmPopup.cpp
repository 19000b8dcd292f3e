#include "home/account/SaveAccountConfirmPopup.h"

#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/screens/ScreenSound.h"
#include "home/account/AccountViews.h"
#include "services/backend/GameServices.h"

void SaveAccountConfirmPopup::OnSaveButtonClicked() {
    if (IsClosing()) return;
    ScreenSound::Click();
    molvane::UIManager* ui = molvane::UIManager::I();
    if (ui) ui->DisableInteract(this);
    engine::Ref<SaveAccountConfirmPopup> self(this);
    // The facade signs in with the stored credential when no session is open; a failed sign-in
    // answers like a failed upload.
    const bool started =
        GameServices::IsSingletonAlive() &&
        GameServices::I()->SaveFromButton([self, holder = static_cast<const void*>(this)](
                                              const Velmora::Libs::UpdateUserDataResult* result) {
            if (SaveAccountConfirmPopup* popup = self.get()) {
                popup->OnSetDataPlayFabCallback(result);
            } else if (molvane::UIManager* manager = molvane::UIManager::I()) {
                manager->EnableInteract(holder);
            }
        });
    if (!started) {
        // Saved within the last 86400 s (or signed out meanwhile): nothing to upload.
        if (ui) ui->EnableInteract(this);
        CloseSelf();
    }
}

void SaveAccountConfirmPopup::OnSetDataPlayFabCallback(const Velmora::Libs::UpdateUserDataResult* result) {
    if (molvane::UIManager* ui = molvane::UIManager::I()) ui->EnableInteract(this);
    if (result) {
        CloseSelf();
    } else {
        AccountViews::OpenNoInternet();
    }
}

void SaveAccountConfirmPopup::OnCloseButtonClicked() {
    if (IsClosing()) return;
    ScreenSound::Click();
    CloseSelf();
}
