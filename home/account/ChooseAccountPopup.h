#pragma once

#include <functional>
#include <optional>

#include "engine/core/Object.h"
#include "gameplay/screens/BasePopup.h"
#include "home/account/AccountInfoView.h"

namespace engine {
class Button;
}  // namespace engine

// "Popup/Login/ChooseAccountPopup", after a sign-in: the progress on the device beside the one in
// the cloud. Each card's button leads to the typed confirmation; the cloud's card and button show
// only when the download holds a readable profile and ads record. Closing keeps both as they are.
class ChooseAccountPopup : public BasePopup {
public:
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<AccountInfoView> _localAccountInfoView;
    engine::Ref<AccountInfoView> _serverAccountInfoView;
    engine::Ref<engine::Button> _localAccountButton;
    engine::Ref<engine::Button> _serverAccountButton;
    std::function<void()> _onConfirmCallback;
    AccountInfoView::AccountInfoModel _localAccountModel;
    std::optional<AccountInfoView::AccountInfoModel> _serverAccountModel;

    void Init(std::function<void()> onConfirmCallback);
    void TryGetServerAccount();
    void OnLocalAccountButtonClicked();
    void OnServerAccountButtonClicked();
    void OnConfirmAccount();
    void OnCloseButtonClicked() { OnConfirmAccount(); }

private:
    void OpenConfirm(const AccountInfoView::AccountInfoModel& model);
};
