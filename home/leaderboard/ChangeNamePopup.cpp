/*
 * Lets the player edit the display name, saves it to UserData and tells the opener about the new
 * one. The registered builder makes the popup and connects its buttons; the opener then calls Init
 * to hand over the callback and fill the field. Confirm either saves, reports and closes, or puts
 * the stored name back and leaves the popup open.
 */
#include "home/leaderboard/ChangeNamePopup.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/core/Define.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/PopupScaffold.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"
#include "home/account/AccountViews.h"

namespace {

// Gives an empty string both when there is no user and when no name has been set.
std::string CurrentName() {
    const UserData* user = UserData::I();
    return user ? user->DisplayName().value_or("") : std::string();
}

}  // namespace

void ChangeNamePopup::Init(std::function<void(const std::string&)> callback) {
    _callback = std::move(callback);
    // Set without notifying, so filling in the stored name does not count as typing.
    if (engine::InputField* field = nameInputField.get()) field->SetTextWithoutNotify(CurrentName());
}

void ChangeNamePopup::OnInputFieldSelected() {
    ScreenSound::Click();
}

void ChangeNamePopup::OnClickConfirmButton() {
    // Taps that land while the popup is closing are dropped, so one confirmation cannot save and
    // report twice.
    if (IsClosing()) return;
    ScreenSound::Click();
    engine::InputField* field = nameInputField.get();
    UserData* user = UserData::I();
    if (!field || !user) return;
    const std::string typed = field->text();
    // An unchanged name is no error: nothing is saved, no notice appears and the popup stays open.
    // With no name set yet, confirming an empty field ends here too.
    if (typed == CurrentName()) return;
    // SetDisplayName runs only if the cleaning check accepts the text; a refusal from either one
    // takes the same failure path.
    if (!UserData::CleanDisplayName(typed) || !user->SetDisplayName(typed)) {
        field->SetTextWithoutNotify(CurrentName());
        AccountViews::ShowNotice("STRING_CHANGE_NAME_FAIL");
        return;
    }
    AccountViews::ShowNotice("STRING_CHANGE_NAME_SUCCESS");
    // The callback is optional and runs before CloseSelf, while the popup is still open.
    if (_callback) _callback(typed);
    CloseSelf();
}

void ChangeNamePopup::OnClickCloseButton() {
    if (IsClosing()) return;
    ScreenSound::Click();
    CloseSelf();
}

namespace {

// The template: the panel with its title, the name field and the confirm button, the cross.
engine::GameObject* BuildChangeNamePopup(engine::Transform* parent) {
    PopupScaffold scaffold = PopupScaffold::Build("ChangeNamePopup", parent, {880, 720});
    auto* view = scaffold.Attach<ChangeNamePopup>();
    engine::RectTransform* panel = scaffold.panel;
    ViewBuilder::Ribbon(panel, "STRING_CHANGE_NAME");
    // The field gets the same length limit that UserData declares for names.
    engine::InputField* field =
        AccountViews::Field(panel, {700, 130}, {0, 40}, "STRING_ENTER_NAME", UserData::kMaxDisplayNameLength);
    view->nameInputField = engine::Ref<engine::InputField>(field);
    field->gameObject()->AddComponent<ClickAction>()->action = [view] { view->OnInputFieldSelected(); };
    auto confirm = ViewBuilder::Button("ConfirmButton", panel, ViewBuilder::ButtonColor::Green, {0.5f, 0},
                                       {380, 150}, {0, 140}, "STRING_CONFIRM_BUTTON", 56);
    view->confirmButton = engine::Ref<engine::Button>(confirm.button);
    view->closeButton = engine::Ref<engine::Button>(ViewBuilder::CloseButton(panel));
    confirm.button->onClick().AddListener([view] { view->OnClickConfirmButton(); });
    view->closeButton->onClick().AddListener([view] { view->OnClickCloseButton(); });
    return scaffold.root;
}

// Constructed during static initialization, which registers the builder under the \"UI/\" path of
// this popup's name.
const engine::PrefabRegistrar kChangeNamePopup(std::string("UI/") + Define::UIName::CHANGE_NAME_POPUP,
                                               BuildChangeNamePopup);

}  // namespace
