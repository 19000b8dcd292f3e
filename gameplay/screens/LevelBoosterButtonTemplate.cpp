// The template of a level-start booster's button on the stage popups.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/EnumTraits.h"
#include "gameplay/screens/LevelBoosterButton.h"
#include "gameplay/screens/RewardPopupItem.h"
#include "gameplay/screens/ViewBuilder.h"

namespace {

// Changes ASCII a to z and leaves other bytes as they are, so the result does not depend on the
// locale: "BoxAdder" becomes "BOXADDER". The argument is a copy, so the caller's text is
// untouched.
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace

// Builds the button from back to front: well, icon with badge, disabled veil, lock, help badge,
// guide and chosen look. The objects that the view later toggles are stored in its fields on the
// way.
LevelBoosterButton* LevelBoosterButton::Build(engine::Transform* parent, BoosterType type,
                                              engine::Vector2 position) {
    // The name serves both the object's name and the localization key of the guide text; a value
    // without a name falls back to "Booster".
    const std::string name(molvane::EnumName(type).value_or("Booster"));
    engine::RectTransform* rt =
        ViewBuilder::Rect("LevelBooster" + name, parent, {0.5f, 0.5f}, {150, 150}, position);
    // Inactive while it is put together, because Awake adds the click listeners through
    // _btnBooster and _btnQuestion, and OnEnable reads _type. Both need these fields filled first.
    rt->gameObject()->SetActive(false);
    auto* view = rt->gameObject()->AddComponent<LevelBoosterButton>();
    view->_type = type;

    engine::RectTransform* wellRect = ViewBuilder::Stretch("Well", rt);
    engine::Image* well = ViewBuilder::AddImage(wellRect, "UI/HUD/booster_slot");
    auto* button = wellRect->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(well);
    view->_btnBooster = button;

    engine::RectTransform* unlocked = ViewBuilder::Stretch("Unlock", rt);
    // The picture starts without a sprite path; the next line takes the icon from the booster's
    // reward item, so the button and the rewards share one picture.
    engine::Image* icon = ViewBuilder::Picture("Icon", unlocked, "", {0.5f, 0.5f}, {104, 104}, {0, 4});
    icon->SetSprite(RewardPopupItem::OfBooster(static_cast<int32_t>(type), 1).icon);
    engine::Image* badge =
        ViewBuilder::Picture("Badge", unlocked, "UI/HUD/count_badge", {1, 1}, {58, 60}, {-6, -6});
    // Sits under the badge, which sits under the unlocked group, so hiding that group hides the
    // amount as well.
    view->_txtAmount = ViewBuilder::Label("Amount", badge->transform(), {0.5f, 0.5f}, {58, 56}, {0, 3}, 32);
    view->_goUnlock = unlocked->gameObject();

    // Nothing for it to act on in the coming level: a grey veil over the well.
    engine::RectTransform* disabled = ViewBuilder::Stretch("Disable", rt);
    ViewBuilder::AddImage(disabled, "UI/HUD/booster_slot", {0.35f, 0.35f, 0.38f, 0.7f});
    ViewBuilder::Label("Cross", disabled, {0.5f, 0.5f}, {120, 120}, {0, 0}, 90, {0.95f, 0.95f, 0.95f, 0.9f})
        ->SetText("\xE2\x80\x94");
    view->_goDisable = disabled->gameObject();

    engine::RectTransform* locked = ViewBuilder::Stretch("Lock", rt);
    ViewBuilder::AddImage(locked, "UI/HUD/booster_slot", {0.55f, 0.55f, 0.6f, 0.85f});
    ViewBuilder::Picture("Padlock", locked, "Grids/Locked/padlock", {0.5f, 0.5f}, {80, 92}, {0, 16});
    // Belongs to the lock group, so the level text disappears together with the padlock once the
    // kind is unlocked.
    view->_txtUnlockLevel = ViewBuilder::Label("UnlockLevel", locked, {0.5f, 0}, {160, 50}, {0, 30}, 34);
    view->_goLock = locked->gameObject();

    // The help badge and the guide panel it shows above the button.
    engine::RectTransform* help = ViewBuilder::Rect("Question", rt, {0, 0}, {54, 54}, {10, 10});
    engine::Image* helpFace = ViewBuilder::AddImage(help, "UI/HUD/count_badge", {0.35f, 0.6f, 1, 1});
    auto* question = help->gameObject()->AddComponent<engine::Button>();
    // The help badge is a button of its own, apart from the well, so asking for the guide does not
    // choose the booster.
    question->SetTargetGraphic(helpFace);
    ViewBuilder::Label("Mark", help, {0.5f, 0.5f}, {54, 54}, {0, 2}, 34)->SetText("?");
    view->_btnQuestion = question;

    engine::RectTransform* guide =
        ViewBuilder::Panel("Guide", rt, {380, 170}, {0, 190}, "UI/Panels/panel_inner");
    engine::Text* guideText = ViewBuilder::Label("Text", guide, {0.5f, 0.5f}, {350, 150}, {0, 0}, 30,
                                                 ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    guideText->SetWrap(true);
    // The key is made from the upper-cased name: for "BoxAdder" it is STRING_CONTENT_BOXADDER. A
    // renamed kind therefore needs its table key renamed too.
    ViewBuilder::Localize(guideText, "STRING_CONTENT_" + Upper(name));
    view->_canvasGroup = guide->gameObject();
    // Starts hidden; CRGuide shows it for a help press.
    guide->gameObject()->SetActive(false);

    // The chosen look, over the well: a golden rim and a green tick.
    engine::RectTransform* chosen = ViewBuilder::Stretch("Selected", rt);
    // At 168 units against the button's 150, the rim reaches 9 units past the edge on each side.
    ViewBuilder::Picture("Rim", chosen, "UI/Tutorial/hole_frame", {0.5f, 0.5f}, {168, 168})
        ->SetColor({1, 0.75f, 0.05f, 1});
    engine::Image* tick =
        ViewBuilder::Picture("Tick", chosen, "UI/HUD/count_badge", {0, 1}, {56, 58}, {10, -10});
    tick->SetColor({0.3f, 0.8f, 0.25f, 1});
    ViewBuilder::Label("Mark", tick->transform(), {0.5f, 0.5f}, {56, 56}, {0, 3}, 34)
        ->SetText("\xE2\x9C\x93");
    view->_goSelected = chosen->gameObject();
    // An empty object of no size: UpdateSelectedView gets something to toggle, and the unchosen
    // state adds no picture.
    view->_goUnSelected = ViewBuilder::Rect("UnSelected", rt, {0.5f, 0.5f}, {0, 0})->gameObject();
    // The guide panel draws over its neighbours.
    guide->SetAsLastSibling();

    // Activated last, when the fields are complete, so the first SetDataView paints the finished
    // button.
    rt->gameObject()->SetActive(true);
    return view;
}
