/*
 * Static helpers that open and close popups through the UIManager singleton, redraw the home menu
 * through an event, and build a text field from ViewBuilder parts. The popup helpers look the
 * manager up on each call and do nothing when it is absent, so callers need no check of their own.
 */
#include "home/account/AccountViews.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/GameLocalization.h"
#include "gameplay/ports/HomePorts.h"
#include "gameplay/screens/NoticePopup.h"
#include "gameplay/screens/ViewBuilder.h"

void AccountViews::ShowNotice(const std::string& key) {
    molvane::UIManager* ui = molvane::UIManager::I();
    auto* notice = ui ? ui->Open<NoticePopup>(Define::UIName::NOTICE_POPUP) : nullptr;
    if (!notice) return;
    const GameLocalization* localization = GameLocalization::I();
    // Without a localization singleton the raw key is shown, so the notice still has a text.
    notice->Init(localization ? localization->GetString(key) : key);
}

void AccountViews::OpenLoading() {
    if (molvane::UIManager* ui = molvane::UIManager::I()) ui->Open(Define::UIName::LOADING_POPUP);
}

void AccountViews::TryCloseLoading() {
    molvane::UIManager* ui = molvane::UIManager::I();
    // Asks first whether the popup is shown, so callers may close without tracking whether it is
    // still open.
    if (ui && ui->IsSpecificViewShown(Define::UIName::LOADING_POPUP))
        ui->Close(std::string(Define::UIName::LOADING_POPUP));
}

void AccountViews::OpenNoInternet() {
    if (molvane::UIManager* ui = molvane::UIManager::I()) ui->Open(Define::UIName::NO_INTERNET_POPUP);
}

void AccountViews::RedrawHome() {
    // Every tab of the home menu switches to the home tab, which draws the progress again.
    HomeMenuEvents::OnTabTypeChanged.Invoke(HomeTabType::Home);
}

engine::InputField* AccountViews::Field(engine::Transform* parent, engine::Vector2 size,
                                        engine::Vector2 position, const std::string& placeholderKey,
                                        int limit) {
    engine::RectTransform* rect = ViewBuilder::Rect("InputField", parent, {0.5f, 0.5f}, size, position);
    engine::Image* back = ViewBuilder::AddImage(rect, "UI/Panels/panel_inner", {1, 1, 1, 1});
    back->SetRaycastTarget(true);
    auto* field = rect->gameObject()->AddComponent<engine::InputField>();
    field->SetTargetGraphic(back);
    field->SetCharacterLimit(limit);
    // Both labels are 40 units narrower than the field and centred in it, which leaves 20 on each
    // side: a field 600 wide gives its text 560.
    engine::Text* typed = ViewBuilder::Label("Text", rect, {0.5f, 0.5f}, {size.x - 40, size.y}, {0, 0}, 52,
                                             ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    engine::Text* placeholder =
        ViewBuilder::Label("Placeholder", rect, {0.5f, 0.5f}, {size.x - 40, size.y}, {0, 0}, 48,
                           {0.6f, 0.55f, 0.5f, 1}, engine::TextAlign::MiddleCenter, false);
    // An empty key leaves the placeholder label without a localization binding.
    if (!placeholderKey.empty()) ViewBuilder::Localize(placeholder, placeholderKey);
    field->SetTextComponent(typed);
    field->SetPlaceholder(placeholder);
    return field;
}
