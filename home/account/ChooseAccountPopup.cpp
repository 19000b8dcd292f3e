/*
 * Compares two account models and sends the chosen one to ChooseAccountConfirmPopup. Init stores
 * the local model and then looks for a server one; the click handlers pass the stored model to
 * OpenConfirm, whose callback comes back to OnConfirmAccount. The close button ends in that method
 * too, so the caller's callback runs on both ways out.
 */
#include "home/account/ChooseAccountPopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/screens/ScreenSound.h"
#include "home/account/ChooseAccountConfirmPopup.h"
#include "services/backend/GameServices.h"

void ChooseAccountPopup::Init(std::function<void()> onConfirmCallback) {
    _onConfirmCallback = std::move(onConfirmCallback);
    _localAccountModel = AccountInfoView::LocalModel();
    if (AccountInfoView* card = _localAccountInfoView.get()) card->Init(_localAccountModel);
    TryGetServerAccount();
}

void ChooseAccountPopup::TryGetServerAccount() {
    // Dropped first, so a repeated call cannot keep the model of an earlier download.
    _serverAccountModel.reset();
    if (GameServices::IsSingletonAlive())
        if (const auto& data = GameServices::I()->ServerSaveData())
            _serverAccountModel = AccountInfoView::ServerModel(*data);
    const bool shown = _serverAccountModel.has_value();
    if (AccountInfoView* card = _serverAccountInfoView.get()) {
        card->gameObject()->SetActive(shown);
        if (shown) card->Init(*_serverAccountModel);
    }
    if (_serverAccountButton) _serverAccountButton->gameObject()->SetActive(shown);
}

void ChooseAccountPopup::OpenConfirm(const AccountInfoView::AccountInfoModel& model) {
    molvane::UIManager* ui = molvane::UIManager::I();
    auto* confirm =
        ui ? ui->Open<ChooseAccountConfirmPopup>(Define::UIName::CHOOSE_ACCOUNT_CONFIRM_POPUP) : nullptr;
    // The confirmation may answer after this popup is gone, so the callback holds a Ref and does
    // nothing once it is empty.
    engine::Ref<ChooseAccountPopup> self(this);
    if (confirm)
        confirm->Init(model, [self] {
            if (ChooseAccountPopup* popup = self.get()) popup->OnConfirmAccount();
        });
}

void ChooseAccountPopup::OnLocalAccountButtonClicked() {
    ScreenSound::Click();
    OpenConfirm(_localAccountModel);
}

void ChooseAccountPopup::OnServerAccountButtonClicked() {
    ScreenSound::Click();
    if (_serverAccountModel) OpenConfirm(*_serverAccountModel);
}

void ChooseAccountPopup::OnConfirmAccount() {
    if (_onConfirmCallback) _onConfirmCallback();
    // Checked after the callback, which may itself have begun closing this popup.
    if (!IsClosing()) CloseSelf();
}
