/*
 * Implements a one-message dialog and the builder shared by its three variants. Init stores the
 * model and pushes it into the widgets, a click records the answer and closes, and OnClose moves a
 * confirmed action aside until the manager reports this view closed. _confirm, _pendingAction and
 * _closedToken carry the state between those steps.
 */
#include "gameplay/screens/NoticePopup.h"

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/screens/PopupScaffold.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"

void NoticePopup::Init(const std::string& key) {
    Init(NoticePopupModel(key, true, {}));
}

// Can be called again on a live instance: text, cross and action are all replaced together, so
// nothing from the previous notice remains in the model.
void NoticePopup::Init(NoticePopupModel model) {
    _model = std::move(model);
    if (engine::Text* text = txtNotice.get()) text->SetText(_model.noticeText);
    if (engine::Button* close = closeButton.get()) close->gameObject()->SetActive(_model.isEnableCloseButton);
}

// The listener captures a raw this, so it has to be removed before the instance goes away.
void NoticePopup::OnDestroy() {
    molvane::UIManager::OnClosedView.Remove(_closedToken);
}

void NoticePopup::OnOpen() {
    BasePopup::OnOpen();
    // NO is the starting answer, so a close that comes from neither button never runs the action,
    // even if this instance was confirmed last time.
    _confirm = NO;
}

void NoticePopup::OnClickConfirm() {
    if (IsClosing()) return;
    ScreenSound::Click();
    // The answer must be set before CloseSelf, because OnClose reads it.
    _confirm = YES;
    CloseSelf(false);
}

void NoticePopup::OnClickClose() {
    if (IsClosing()) return;
    ScreenSound::Click();
    _confirm = NO;
    CloseSelf(false);
}

void NoticePopup::OnClose() {
    BasePopup::OnClose();
    if (_confirm != YES || !_model.onClosePopup) return;
    // The action runs once the manager has put the view away, so it sees the notice closed (and may
    // open another one, which then reuses this instance).
    _pendingAction = std::move(_model.onClosePopup);
    // A moved-from std::function has an unspecified state, so it is cleared explicitly; the action
    // can then run once per Init at most.
    _model.onClosePopup = nullptr;
    // A listener that is still registered will pick up the new _pendingAction, so a second one is
    // not added.
    if (_closedToken != engine::Event<molvane::BaseUIView*>::kNoToken) return;
    _closedToken = molvane::UIManager::OnClosedView.Add([this](molvane::BaseUIView* view) {
        // The event reports other views too; those are ignored and the listener stays.
        if (view != this) return;
        molvane::UIManager::OnClosedView.Remove(_closedToken);
        _closedToken = engine::Event<molvane::BaseUIView*>::kNoToken;
        // The token and the pending action are cleared before the call, since the action may
        // reopen this same instance and its next OnClose needs both free.
        auto action = std::move(_pendingAction);
        _pendingAction = nullptr;
        if (action) action();
    });
}

void NoticePopup::BuildInto(NoticePopup* popup, PopupScaffold& scaffold, const std::string& titleKey,
                            const std::string& iconPath) {
    engine::RectTransform* panel = scaffold.panel;
    ViewBuilder::Ribbon(panel, titleKey);
    // The label sits 150 below textTop, half its height of 300: at -290 without an icon and at
    // -450 with one. That shift of 160 equals the extra panel height BuildTemplate gives for an
    // icon, 860 against 700.
    float textTop = -140;
    if (!iconPath.empty()) {
        ViewBuilder::Picture("Icon", panel, iconPath, {0.5f, 1}, {170, 170}, {0, -210});
        textTop = -300;
    }
    engine::Text* text = ViewBuilder::Label("TxtNotice", panel, {0.5f, 1}, {740, 300}, {0, textTop - 150}, 52,
                                            ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    text->SetWrap(true);
    popup->txtNotice = engine::Ref<engine::Text>(text);

    auto confirm = ViewBuilder::Button("ConfirmButton", panel, ViewBuilder::ButtonColor::Green, {0.5f, 0},
                                       {380, 150}, {0, 130}, "STRING_OK");
    popup->confirmButton = engine::Ref<engine::Button>(confirm.button);
    confirm.button->onClick().AddListener([popup] { popup->OnClickConfirm(); });

    engine::Button* close = ViewBuilder::CloseButton(panel);
    popup->closeButton = engine::Ref<engine::Button>(close);
    close->onClick().AddListener([popup] { popup->OnClickClose(); });
}

// T must derive from NoticePopup, since BuildInto fills the base class's references. The body
// lives in this source file, so the instantiations come from the registrars below; a new variant
// needs its registrar here as well.
template <class T>
engine::GameObject* NoticePopup::BuildTemplate(engine::Transform* parent, const std::string& name,
                                               const std::string& titleKey, const std::string& iconPath) {
    PopupScaffold scaffold = PopupScaffold::Build(name, parent, {880, iconPath.empty() ? 700.0f : 860.0f});
    T* popup = scaffold.Attach<T>();
    BuildInto(popup, scaffold, titleKey, iconPath);
    return scaffold.root;
}

namespace {

const engine::PrefabRegistrar kNotice(std::string("UI/") + Define::UIName::NOTICE_POPUP,
                                      [](engine::Transform* p) {
                                          return NoticePopup::BuildTemplate<NoticePopup>(p, "NoticePopup",
                                                                                         "STRING_NOTICE", "");
                                      });
// The variants differ only in component type, root name and icon, and each has its own path, so
// the manager can open them separately.
const engine::PrefabRegistrar kAdsGrid(std::string("UI/") + Define::UIName::NOTICE_ADS_GRID_POPUP,
                                       [](engine::Transform* p) {
                                           return NoticePopup::BuildTemplate<NoticeAdsGridPopup>(
                                               p, "NoticeAdsGridPopup", "STRING_NOTICE", "Grids/Ads/marker");
                                       });
const engine::PrefabRegistrar kLockedGrid(std::string("UI/") + Define::UIName::NOTICE_LOCKED_GRID_POPUP,
                                          [](engine::Transform* p) {
                                              return NoticePopup::BuildTemplate<NoticeLockedGridPopup>(
                                                  p, "NoticeLockedGridPopup", "STRING_NOTICE",
                                                  "Grids/Locked/padlock");
                                          });

}  // namespace
