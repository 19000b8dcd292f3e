/*
 * Builds the sign-in dialog in code, registers the builder as a template and handles the dialog's
 * answer. PopupAccountNamePrompt::Ask opens the view through the UI manager and hands it the
 * callback with Init, so the buttons have someone to answer only after Init. Confirm and cancel
 * both end in Answer, which uses the callback up; a refused name only changes the hint and leaves
 * the callback waiting.
 */
#include "platform/backend/AccountNamePopup.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "platform/backend/BackendServer.h"
#include "platform/ui/DialogParts.h"

using namespace engine;
using platform::dialog::Backdrop;
using platform::dialog::Box;
using platform::dialog::Label;
using platform::dialog::MakeButton;

namespace platform {

namespace {

// The same 64 stands as a literal in IsValidAccountName and in the hint of OnClickConfirm; change
// all three together.
constexpr int kNameLimit = 64;

GameObject* BuildAccountNamePopup(Transform* parent) {
    GameObject* root = Backdrop("AccountNamePopup", parent);
    auto* rect = root->GetComponent<RectTransform>();

    RectTransform* panel = Box("Panel", rect, {900, 760}, {0, 80});
    panel->gameObject()->AddComponent<Image>()->SetColor(Color(0.98f, 0.95f, 0.88f));
    Label("Title", panel, "Sign in", 72, {820, 110}, {0, 290});
    Label("Note", panel, "Local account of this computer's game service", 34, {820, 60}, {0, 210},
          Color(0.45f, 0.4f, 0.5f));

    RectTransform* fieldRect = Box("NameField", panel, {760, 120}, {0, 90});
    auto* fieldImage = fieldRect->gameObject()->AddComponent<Image>();
    fieldImage->SetColor(Color::White());
    auto* field = fieldRect->gameObject()->AddComponent<InputField>();
    field->SetTargetGraphic(fieldImage);
    field->SetCharacterLimit(kNameLimit);
    Text* typed = Label("Text", fieldRect, "", 52, {720, 110}, {0, 0});
    Text* placeholder =
        Label("Placeholder", fieldRect, "Account name", 52, {720, 110}, {0, 0}, Color(0.6f, 0.6f, 0.65f));
    field->SetTextComponent(typed);
    field->SetPlaceholder(placeholder);

    Text* hint = Label("Hint", panel, "", 34, {820, 90}, {0, -20}, Color(0.75f, 0.2f, 0.2f));
    Button* cancel = MakeButton("CancelButton", panel, "Cancel", Color(0.55f, 0.55f, 0.6f), {-200, -230});
    Button* confirm = MakeButton("ConfirmButton", panel, "Sign in", Color(0.2f, 0.55f, 0.35f), {200, -230});

    auto* popup = root->AddComponent<AccountNamePopup>();
    popup->SetUILayer(molvane::EUILayer::Popup);
    popup->Bind(field, hint, confirm, cancel);
    return root;
}

// The key becomes "UI/Popup/AccountNamePopup". The object is built during static initialization,
// which can read ID because it is a compile-time constant.
const PrefabRegistrar kAccountNamePopup(std::string("UI/") + AccountNamePopup::ID, BuildAccountNamePopup);

}  // namespace

void AccountNamePopup::Bind(InputField* nameField, Text* hintText, Button* confirm, Button* cancel) {
    _nameField = Ref<InputField>(nameField);
    _hintText = Ref<Text>(hintText);
    _confirmButton = Ref<Button>(confirm);
    _cancelButton = Ref<Button>(cancel);
    // The listener tests its Ref before the call, so a click that comes when the Ref no longer
    // resolves does nothing.
    confirm->onClick().AddListener([self = Ref<AccountNamePopup>(this)] {
        if (self) self->OnClickConfirm();
    });
    cancel->onClick().AddListener([self = Ref<AccountNamePopup>(this)] {
        if (self) self->OnClickCancel();
    });
}

void AccountNamePopup::Init(std::function<void(std::optional<std::string>)> onAnswer) {
    _onAnswer = std::move(onAnswer);
    if (InputField* field = _nameField.get()) {
        // Clears what an earlier opening may have left, without telling the field's listeners of a
        // change.
        field->SetTextWithoutNotify("");
        field->ActivateInputField();
    }
    if (Text* hint = _hintText.get()) hint->SetText("");
}

void AccountNamePopup::OnClickConfirm() {
    // A field that is gone reads as an empty name, which the check below refuses, so the dialog
    // stays open.
    const std::string name = _nameField ? _nameField->text() : std::string();
    if (!IsValidAccountName(name)) {
        if (Text* hint = _hintText.get()) hint->SetText("Use 1 to 64 letters, digits or . _ @ -");
        return;
    }
    Answer(name);
}

void AccountNamePopup::OnClickCancel() {
    Answer(std::nullopt);
}

void AccountNamePopup::Answer(std::optional<std::string> name) {
    // The callback is moved out and the member set to null explicitly, because a moved-from
    // std::function has no specified content. A second click then finds it empty and returns. The
    // local copy also lets the view close before the callback runs, and no member is touched after
    // that.
    auto onAnswer = std::move(_onAnswer);
    _onAnswer = nullptr;
    if (!onAnswer) return;
    CloseSelf();
    onAnswer(std::move(name));
}

void PopupAccountNamePrompt::Ask(std::function<void(std::optional<std::string>)> onAnswer) {
    molvane::UIManager* manager = molvane::UIManager::I();
    AccountNamePopup* popup = manager ? manager->Open<AccountNamePopup>(AccountNamePopup::ID) : nullptr;
    if (popup == nullptr) {
        onAnswer(std::nullopt);
        return;
    }
    popup->Init(std::move(onAnswer));
}

}  // namespace platform
