// The templates of the account popup, the cloud-progress popups and the account card.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/core/Define.h"
#include "gameplay/screens/PopupScaffold.h"
#include "gameplay/screens/ViewBuilder.h"
#include "home/account/AccountInfoView.h"
#include "home/account/AccountPopup.h"
#include "home/account/AccountViews.h"
#include "home/account/ChooseAccountConfirmPopup.h"
#include "home/account/ChooseAccountPopup.h"
#include "home/account/DeleteAccountConfirmPopup.h"
#include "home/account/DeleteAccountPopup.h"
#include "home/account/NoInternetPopup.h"
#include "home/account/SaveAccountConfirmPopup.h"

namespace {

using Color = ViewBuilder::ButtonColor;
using engine::RectTransform;
using engine::Ref;
using engine::Text;

// A wrapped, centred label for fixed wording. With an empty key no localization is attached, and
// the caller can set the text through the returned pointer.
Text* Caption(engine::Transform* parent, const std::string& key, engine::Vector2 size,
              engine::Vector2 position, float fontSize = 44) {
    Text* text = ViewBuilder::Label("Caption", parent, {0.5f, 0.5f}, size, position, fontSize,
                                    ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    text->SetWrap(true);
    if (!key.empty()) ViewBuilder::Localize(text, key);
    return text;
}

// The counterpart of Caption for text known only at run time, such as amounts and names: no key is
// attached and wrapping is not switched on.
Text* Value(engine::Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 position,
            float fontSize, engine::TextAlign align = engine::TextAlign::MiddleLeft) {
    return ViewBuilder::Label(name, parent, {0.5f, 0.5f}, size, position, fontSize, ViewBuilder::kInk, align,
                              false);
}

// The account card: whose progress it is, the stage, stars and coins, and the eight boosters.
AccountInfoView* BuildCard(engine::Transform* parent, const char* name, engine::Vector2 position) {
    // The card's children are placed from its centre with y growing upwards. At 700 high it
    // reaches from -350 to 350, which bounds the offsets below.
    RectTransform* card = ViewBuilder::Panel(name, parent, {430, 700}, position, "UI/Panels/panel_inner");
    auto* view = card->gameObject()->AddComponent<AccountInfoView>();
    // The texts are created without data. AccountInfoView::Init writes through these refs, and it
    // silently skips one that is not set here.
    view->_accountDetailText =
        Ref<Text>(Value(card, "Detail", {400, 70}, {0, 300}, 42, engine::TextAlign::MiddleCenter));
    view->_levelText =
        Ref<Text>(Value(card, "Level", {400, 80}, {0, 225}, 54, engine::TextAlign::MiddleCenter));
    ViewBuilder::Picture("StarIcon", card, "UI/Icons/star", {0.5f, 0.5f}, {70, 70}, {-150, 140});
    // Stars and coins share one row at y 140, each as an icon with its amount to the right: -150
    // and -50 for stars, 50 and 150 for coins.
    view->_starAmountText = Ref<Text>(Value(card, "Stars", {120, 70}, {-50, 140}, 44));
    ViewBuilder::Picture("CoinIcon", card, "Image/Shop/goldIcon", {0.5f, 0.5f}, {70, 70}, {50, 140});
    view->_coinAmountText = Ref<Text>(Value(card, "Coins", {120, 70}, {150, 140}, 44));
    // Pairs a booster's art name with a pointer to the view's member, so one loop can both build
    // the icon and store the matching text ref.
    struct Slot {
        const char* booster;
        Ref<Text> AccountInfoView::*text;
    };
    // Each name is used three times: in the icon's object name, in the picture path under
    // "Image/Boosters/" and as the amount's object name. Renaming one therefore changes which
    // picture is loaded. The row order decides the place on the card, and the array size has to
    // agree with the loop bound.
    const Slot slots[8] = {{"Transformation", &AccountInfoView::_transformationAmountText},
                           {"Freeze", &AccountInfoView::_freezeAmountText},
                           {"Refresh", &AccountInfoView::_refreshAmountText},
                           {"Earthquake", &AccountInfoView::_earthquakeAmountText},
                           {"StarAdder", &AccountInfoView::_starAdderAmountText},
                           {"BoxAdder", &AccountInfoView::_boxAdderAmountText},
                           {"Key", &AccountInfoView::_keyAmountText},
                           {"Reveal", &AccountInfoView::_revealAmountText}};
    for (int i = 0; i < 8; ++i) {
        // Two columns, filled left to right and then downwards: an even index goes left, an odd
        // one right, and the integer division i / 2 gives the row. Index 5 lands at x 105 and y 40
        // - 110 * 2 = -180.
        const float x = i % 2 == 0 ? -105.0f : 105.0f;
        // The last row, index 6 and 7, lies at 40 - 330 = -290. Its 90-high icons reach down to
        // -335, just inside the card's edge at -350, so a fifth row would not fit.
        const float y = 40.0f - 110.0f * static_cast<float>(i / 2);
        // The icon sits 45 left of the column's centre and the amount 50 right of it: in the left
        // column that is x -150 and x -55.
        engine::Image* icon = ViewBuilder::Picture(std::string("Icon") + slots[i].booster, card,
                                                   std::string("Image/Boosters/") + slots[i].booster,
                                                   {0.5f, 0.5f}, {90, 90}, {x - 45, y});
        // Art that is not square keeps its proportions inside the 90 by 90 box instead of being
        // stretched to it.
        icon->SetPreserveAspect(true);
        view->*(slots[i].text) = Ref<Text>(Value(card, slots[i].booster, {100, 70}, {x + 50, y}, 40));
    }
    return view;
}

// A popup with its title, an optional explanation and the cross.
struct Frame {
    // The scaffold is kept beside the panel because the builders add their content to the panel
    // but must return the scaffold's root.
    PopupScaffold scaffold;
    RectTransform* panel;
};
// Attaches the popup class T to a new scaffold and gives it a title ribbon. The view is returned
// and the rest goes out through `frame`, whose panel pointer has no value until this call has
// filled it. The cross is left to each builder, since one of the popups has none.
template <class T>
T* BuildFrame(const char* name, engine::Transform* parent, engine::Vector2 size, const char* title,
              Frame& frame) {
    frame.scaffold = PopupScaffold::Build(name, parent, size);
    T* view = frame.scaffold.Attach<T>();
    frame.panel = frame.scaffold.panel;
    ViewBuilder::Ribbon(frame.panel, title);
    return view;
}

// Besides the layout, this sets the refs that AccountPopup tests before use. The listeners hold
// the view as a bare pointer, here and in the builders below, so a button must not outlive the
// view it calls.
engine::GameObject* BuildAccountPopup(engine::Transform* parent) {
    Frame f;
    auto* view = BuildFrame<AccountPopup>("AccountPopup", parent, {900, 1320}, "STRING_ACCOUNT", f);
    RectTransform* nameRow =
        ViewBuilder::Panel("NameRow", f.panel, {780, 150}, {0, 400}, "UI/Panels/panel_inner");
    // In the 780-wide row the name covers x -350 to 50 and the rename button 90 to 370, which
    // leaves 40 between them.
    Text* name = Value(nameRow, "Name", {400, 100}, {-150, 0}, 46);
    // The name is the player's own text, so markup typed into it has to appear as plain characters
    // and not format the label.
    name->SetRichText(false);
    view->_nameText = Ref<Text>(name);
    auto rename = ViewBuilder::Button("NameButton", nameRow, Color::Blue, {0.5f, 0.5f}, {280, 110}, {230, 0},
                                      "STRING_CHANGE_NAME", 36);
    view->_nameButton = Ref<engine::Button>(rename.button);
    rename.button->onClick().AddListener([view] { view->OnNameButtonClicked(); });

    // The three provider buttons get no caption key, because their wording depends on the saved
    // login. The label refs are kept so that AccountPopup::UpdateProviderButton can write sign-in
    // or sign-out into them.
    auto fb = ViewBuilder::Button("FbSignInButton", f.panel, Color::Blue, {0.5f, 0.5f}, {640, 140}, {0, 200},
                                  "", 44);
    view->_fbSignInButton = Ref<engine::Button>(fb.button);
    view->_fbSignInText = Ref<Text>(fb.label);
    fb.button->onClick().AddListener([view] { view->OnFbSignInButtonClicked(); });
    // The provider rows lie at y 200, 40 and -120: a step of 160 with buttons 140 high leaves 20
    // between them.
    auto google = ViewBuilder::Button("GoogleSignInButton", f.panel, Color::Green, {0.5f, 0.5f}, {640, 140},
                                      {0, 40}, "", 44);
    view->_googleSignInButton = Ref<engine::Button>(google.button);
    view->_googleSignInText = Ref<Text>(google.label);
    google.button->onClick().AddListener([view] { view->OnGoogleSignInButtonClicked(); });
    auto apple = ViewBuilder::Button("AppleSignInButton", f.panel, Color::Grey, {0.5f, 0.5f}, {640, 140},
                                     {0, -120}, "", 44);
    view->_appleSignInButton = Ref<engine::Button>(apple.button);
    view->_appleSignInText = Ref<Text>(apple.label);
    apple.button->onClick().AddListener([view] { view->OnAppleSignInButtonClicked(); });
    // As created: only the Facebook button; the open shows the providers of the platform.
    google.button->gameObject()->SetActive(false);
    apple.button->gameObject()->SetActive(false);

    // Save and delete are anchored to the panel's bottom edge, so their y counts up from there. At
    // 360 wide and x -190 and 190 they keep a gap of 20. Whether they can be pressed is not set
    // here but in AccountPopup::UpdateSignInGroup.
    auto save = ViewBuilder::Button("SaveAccountButton", f.panel, Color::Orange, {0.5f, 0}, {360, 140},
                                    {-190, 110}, "STRING_SAVE_PROGRESS", 38);
    view->_saveAccountButton = Ref<engine::Button>(save.button);
    save.button->onClick().AddListener([view] { view->OnSaveAccountButtonClicked(); });
    auto del = ViewBuilder::Button("DeleteAccountButton", f.panel, Color::Red, {0.5f, 0}, {360, 140},
                                   {190, 110}, "STRING_DELETE_PROGRESS", 38);
    view->_deleteAccountButton = Ref<engine::Button>(del.button);
    del.button->onClick().AddListener([view] { view->OnDeleteAccountButtonClicked(); });
    view->_closeButton = Ref<engine::Button>(ViewBuilder::CloseButton(f.panel));
    view->_closeButton->onClick().AddListener([view] { view->OnClickCloseButton(); });
    return f.scaffold.root;
}

// Puts two account cards side by side with one button under each. Both buttons carry the same
// caption, so a button is tied to its card by its x alone: moving a card means moving its button
// too.
engine::GameObject* BuildChooseAccountPopup(engine::Transform* parent) {
    Frame f;
    auto* view = BuildFrame<ChooseAccountPopup>("ChooseAccountPopup", parent, {1000, 1340},
                                                "STRING_CHOOSE_ACCOUNT", f);
    Caption(f.panel, "STRING_CHOOSE_ACCOUNT_DESC", {880, 100}, {0, 500});
    // Cards 430 wide at x -235 and 235 cover -450 to -20 and 20 to 450, inside the 1000-wide
    // panel. Both are built by the same function and differ in name and position; which account a
    // card shows comes from the model given to its Init.
    view->_localAccountInfoView =
        Ref<AccountInfoView>(BuildCard(f.panel, "LocalAccountInfoView", {-235, 60}));
    view->_serverAccountInfoView =
        Ref<AccountInfoView>(BuildCard(f.panel, "ServerAccountInfoView", {235, 60}));
    auto local = ViewBuilder::Button("LocalAccountButton", f.panel, Color::Green, {0.5f, 0}, {380, 140},
                                     {-235, 110}, "STRING_USE_THIS", 44);
    view->_localAccountButton = Ref<engine::Button>(local.button);
    local.button->onClick().AddListener([view] { view->OnLocalAccountButtonClicked(); });
    auto server = ViewBuilder::Button("ServerAccountButton", f.panel, Color::Blue, {0.5f, 0}, {380, 140},
                                      {235, 110}, "STRING_USE_THIS", 44);
    view->_serverAccountButton = Ref<engine::Button>(server.button);
    server.button->onClick().AddListener([view] { view->OnServerAccountButtonClicked(); });
    view->_closeButton = Ref<engine::Button>(ViewBuilder::CloseButton(f.panel));
    // The choice's cross is silent.
    view->_closeButton->onClick().AddListener([view] { view->OnCloseButtonClicked(); });
    return f.scaffold.root;
}

// The typed word's field and its caption.
engine::InputField* ConfirmField(RectTransform* panel, float y) {
    // The caption is placed relative to the field, so one y moves both. The field reaches 60 above
    // y and the caption starts at y + 70, which leaves 10 between them.
    Caption(panel, "STRING_TYPE_CONFIRM", {780, 80}, {0, y + 110}, 40);
    return AccountViews::Field(panel, {600, 120}, {0, y}, "", 20);
}

// Shows one account card again above the field for the typed word. The template only wires the
// parts: it neither reads the word nor sets whether the confirm button can be pressed.
engine::GameObject* BuildChooseAccountConfirmPopup(engine::Transform* parent) {
    Frame f;
    auto* view = BuildFrame<ChooseAccountConfirmPopup>("ChooseAccountConfirmPopup", parent, {900, 1440},
                                                       "STRING_CHOOSE_ACCOUNT", f);
    view->_accountInfoView = Ref<AccountInfoView>(BuildCard(f.panel, "AccountInfoView", {0, 240}));
    // The card's lower edge is at 240 - 350 = -110, and the field's caption, centred at -150 and
    // 80 high, reaches up to exactly that line. A higher field would push its caption into the
    // card.
    engine::InputField* field = ConfirmField(f.panel, -260);
    view->_inputField = Ref<engine::InputField>(field);
    // The text is handed on whenever it changes, so the view can follow the typing without waiting
    // for the button.
    field->onValueChanged().AddListener(
        [view](const std::string& text) { view->OnInputFieldValueChanged(text); });
    auto confirm = ViewBuilder::Button("ConfirmButton", f.panel, Color::Green, {0.5f, 0}, {400, 140},
                                       {0, 110}, "STRING_CONFIRM_BUTTON", 50);
    view->_confirmButton = Ref<engine::Button>(confirm.button);
    confirm.button->onClick().AddListener([view] { view->OnConfirmButtonClicked(); });
    view->_closeButton = Ref<engine::Button>(ViewBuilder::CloseButton(f.panel));
    view->_closeButton->onClick().AddListener([view] { view->OnCloseButtonClicked(); });
    return f.scaffold.root;
}

// The popup that AccountPopup opens from its save button. It holds one explanation and one action,
// so the cross is the only other control built here.
engine::GameObject* BuildSaveAccountConfirmPopup(engine::Transform* parent) {
    Frame f;
    auto* view = BuildFrame<SaveAccountConfirmPopup>("SaveAccountConfirmPopup", parent, {880, 760},
                                                     "STRING_SAVE_PROGRESS", f);
    Caption(f.panel, "STRING_SAVE_ACCOUNT_DESC", {740, 220}, {0, 60}, 46);
    auto save = ViewBuilder::Button("SaveButton", f.panel, Color::Green, {0.5f, 0}, {400, 150}, {0, 130},
                                    "STRING_SAVE", 56);
    view->_saveButton = Ref<engine::Button>(save.button);
    save.button->onClick().AddListener([view] { view->OnSaveButtonClicked(); });
    view->_closeButton = Ref<engine::Button>(ViewBuilder::CloseButton(f.panel));
    view->_closeButton->onClick().AddListener([view] { view->OnCloseButtonClicked(); });
    return f.scaffold.root;
}

// Unlike the other popups here it gets no cross: Cancel is the control for backing out, and no
// close button ref is set on the view.
engine::GameObject* BuildDeleteAccountPopup(engine::Transform* parent) {
    Frame f;
    auto* view =
        BuildFrame<DeleteAccountPopup>("DeleteAccountPopup", parent, {880, 800}, "STRING_DELETE_PROGRESS", f);
    Caption(f.panel, "STRING_DELETE_ACCOUNT_DESC", {740, 260}, {0, 70}, 46);
    // Cancel and delete are 330 wide at x -190 and 190, which leaves 50 between them, more than
    // between the account popup's bottom buttons.
    auto cancel = ViewBuilder::Button("CancelButton", f.panel, Color::Grey, {0.5f, 0}, {330, 150},
                                      {-190, 130}, "STRING_CANCEL", 50);
    view->_cancelButton = Ref<engine::Button>(cancel.button);
    cancel.button->onClick().AddListener([view] { view->OnCancelButtonClicked(); });
    auto del = ViewBuilder::Button("DeleteButton", f.panel, Color::Red, {0.5f, 0}, {330, 150}, {190, 130},
                                   "STRING_DELETE", 50);
    view->_deleteButton = Ref<engine::Button>(del.button);
    del.button->onClick().AddListener([view] { view->OnDeleteButtonClicked(); });
    return f.scaffold.root;
}

// The deletion's popup with the typed word. It uses the same field as the account choice, but
// without a card the field can sit near the middle: y 20 puts its caption at 130.
engine::GameObject* BuildDeleteAccountConfirmPopup(engine::Transform* parent) {
    Frame f;
    auto* view = BuildFrame<DeleteAccountConfirmPopup>("DeleteAccountConfirmPopup", parent, {880, 820},
                                                       "STRING_DELETE_PROGRESS", f);
    engine::InputField* field = ConfirmField(f.panel, 20);
    view->_inputField = Ref<engine::InputField>(field);
    // Two separate events reach the view: the changing text here and the press of the delete
    // button below. Keeping the refs to both the field and the button lets the view relate one to
    // the other.
    field->onValueChanged().AddListener(
        [view](const std::string& text) { view->OnInputFieldValueChanged(text); });
    auto del = ViewBuilder::Button("DeleteButton", f.panel, Color::Red, {0.5f, 0}, {400, 150}, {0, 130},
                                   "STRING_DELETE", 56);
    view->_deleteButton = Ref<engine::Button>(del.button);
    del.button->onClick().AddListener([view] { view->OnDeleteButtonClicked(); });
    view->_closeButton = Ref<engine::Button>(ViewBuilder::CloseButton(f.panel));
    view->_closeButton->onClick().AddListener([view] { view->OnCloseButtonClicked(); });
    return f.scaffold.root;
}

// Retry and the cross go to separate handlers of the view, so the template itself does not decide
// what a retry repeats.
engine::GameObject* BuildNoInternetPopup(engine::Transform* parent) {
    Frame f;
    auto* view = BuildFrame<NoInternetPopup>("NoInternetPopup", parent, {880, 740}, "STRING_NO_INTERNET", f);
    Caption(f.panel, "STRING_NO_INTERNET_DESC", {740, 200}, {0, 60}, 46);
    auto retry = ViewBuilder::Button("RetryButton", f.panel, Color::Green, {0.5f, 0}, {400, 150}, {0, 130},
                                     "STRING_RETRY", 56);
    view->_retryButton = Ref<engine::Button>(retry.button);
    retry.button->onClick().AddListener([view] { view->OnRetryButtonClicked(); });
    view->_closeButton = Ref<engine::Button>(ViewBuilder::CloseButton(f.panel));
    view->_closeButton->onClick().AddListener([view] { view->OnCloseButtonClicked(); });
    return f.scaffold.root;
}

// These constants exist for their constructors, which run during static initialization and tie
// each builder to its "UI/" name. Nothing outside can refer to them by name, so this object file
// has to be linked in for the popups to be registered. The explicit std::string is needed where
// the name is a plain character pointer, since two of those cannot be added.
const engine::PrefabRegistrar kAccountPopup(std::string("UI/") + Define::UIName::ACCOUNT_POPUP,
                                            BuildAccountPopup);
// The key uses the same Define::UIName constant that AccountPopup passes when it opens this popup,
// so changing the constant's value changes both sides together.
const engine::PrefabRegistrar kChooseAccountPopup(std::string("UI/") + Define::UIName::CHOOSE_ACCOUNT_POPUP,
                                                  BuildChooseAccountPopup);
const engine::PrefabRegistrar kChooseAccountConfirmPopup(std::string("UI/") +
                                                             Define::UIName::CHOOSE_ACCOUNT_CONFIRM_POPUP,
                                                         BuildChooseAccountConfirmPopup);
const engine::PrefabRegistrar kSaveAccountConfirmPopup(std::string("UI/") +
                                                           Define::UIName::SAVE_ACCOUNT_CONFIRM_POPUP,
                                                       BuildSaveAccountConfirmPopup);
const engine::PrefabRegistrar kDeleteAccountPopup(std::string("UI/") + Define::UIName::DELETE_ACCOUNT_POPUP,
                                                  BuildDeleteAccountPopup);
// The delete popup and its confirmation are separate registrations with their own names and
// builders, so either can be opened without the other.
const engine::PrefabRegistrar kDeleteAccountConfirmPopup(std::string("UI/") +
                                                             Define::UIName::DELETE_ACCOUNT_CONFIRM_POPUP,
                                                         BuildDeleteAccountConfirmPopup);
const engine::PrefabRegistrar kNoInternetPopup(std::string("UI/") + Define::UIName::NO_INTERNET_POPUP,
                                               BuildNoInternetPopup);

}  // namespace
