// The templates of the tutorial views: each is the whole reference canvas with its guide (the mask
// with its hole, the rim, the hand and the text panel) and the view's own pages and buttons on the
// panel.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLoader.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/core/Define.h"
#include "gameplay/screens/ViewBuilder.h"
#include "gameplay/tutorial/TutorialAdsBreak.h"
#include "gameplay/tutorial/TutorialBoosterEarthquakePopup.h"
#include "gameplay/tutorial/TutorialBoosterFreezePopup.h"
#include "gameplay/tutorial/TutorialBoosterStrikePopup.h"
#include "gameplay/tutorial/TutorialBoosterTransformationPopup.h"
#include "gameplay/tutorial/TutorialChristmasEvent.h"
#include "gameplay/tutorial/TutorialComboPopup.h"
#include "gameplay/tutorial/TutorialGrids.h"
#include "gameplay/tutorial/TutorialGuide.h"
#include "gameplay/tutorial/TutorialLevelBooster.h"
#include "gameplay/tutorial/TutorialMatchThreePopup.h"

namespace {

using engine::RectTransform;
using engine::Vector2;

constexpr const char* kHand = "UI/Tutorial/hand";
constexpr const char* kRim = "UI/Tutorial/hole_frame";
constexpr engine::Color kDim{0, 0, 0, 0.62f};
constexpr float kTextSize = 46;
constexpr float kButtonRow = 150;  // the height a panel keeps for its button under the text

// What Build hands back, so that a builder can add its own pages and buttons to the panel. The
// view component is not in it; ViewOf fetches that from the root.
struct Built {
    engine::GameObject* root = nullptr;
    TutorialGuide* guide = nullptr;
    RectTransform* panel = nullptr;
};

// A text of the panel, above its button row when the panel has one.
// `size` is the panel's (a page or a kind's part fills it).
engine::Text* PanelText(const std::string& name, RectTransform* parent, Vector2 size, const std::string& key,
                        bool aboveButton) {
    // Keeps 30 free above and below the text, plus the button row when there is one. A panel 380
    // high with a button leaves 380 - 60 - 150 = 170, so the text runs from 30 to 200 below the
    // top; a panel 240 high without one leaves 180.
    const float height = size.y - 60 - (aboveButton ? kButtonRow : 0);
    engine::Text* text =
        ViewBuilder::Label(name, parent, {0.5f, 1}, {size.x - 80, height}, {0, -30 - height / 2}, kTextSize,
                           ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    text->SetWrap(true);
    // The text takes no touches, so it does not block what lies behind it.
    text->SetRaycastTarget(false);
    if (!key.empty()) ViewBuilder::Localize(text, key);
    return text;
}

ViewBuilder::LabeledButton PanelButton(const std::string& name, RectTransform* parent, const std::string& key,
                                       ViewBuilder::ButtonColor color = ViewBuilder::ButtonColor::Green) {
    // Centred 90 above the bottom and 120 high, the button spans 30 to 150 and so just fits
    // kButtonRow. A taller or higher button needs a larger row, or it runs towards the text. Two
    // buttons made on the same parent land on the same spot.
    return ViewBuilder::Button(name, parent, color, {0.5f, 0}, {360, 120}, {0, 90}, key, 52);
}

// A rect inside a panel that fills it (a page or a kind's part of the panel).
RectTransform* Part(const std::string& name, RectTransform* panel) {
    RectTransform* part = ViewBuilder::Stretch(name, panel);
    // For a stretched rect this is the difference from the parent's size, so a part's own
    // sizeDelta reads as zero. That is why callers pass the panel's size to PanelText: with the
    // part's, the height would come out as 0 - 60 - 150 = -210.
    part->SetSizeDelta({0, 0});
    return part;
}

// The view's root, its guide and the guide's text panel; `textKey` empty: the view fills the panel.
template <class T>
Built Build(const std::string& name, engine::Transform* parent, Vector2 panelSize, const std::string& textKey,
            bool buttonRow, engine::Transform** under = nullptr) {
    Built out;
    RectTransform* root = ViewBuilder::Root(name, parent);
    out.root = root->gameObject();
    // What the hole shows through, below the guide (the level-start booster tray).
    if (under) *under = ViewBuilder::Stretch("Under", root);
    RectTransform* area = ViewBuilder::Stretch("Guide", root);
    auto* guide = area->gameObject()->AddComponent<TutorialGuide>();
    guide->_area = engine::Ref<RectTransform>(area);
    RectTransform* content = ViewBuilder::Stretch("Content", area);
    guide->_content = engine::Ref<engine::GameObject>(content->gameObject());
    // The place in this list is the index in guide->_dims, so changing the order changes which
    // strip the guide finds in each slot.
    const char* sides[] = {"DimBelow", "DimAbove", "DimLeft", "DimRight"};
    for (int i = 0; i < 4; ++i) {
        // Anchored at the bottom left with no size yet; the rim below starts the same way. Both
        // depend on the hole, which is not known while the template is built.
        RectTransform* dim = ViewBuilder::Rect(sides[i], content, {0, 0}, {0, 0}, {0, 0}, {0, 0});
        ViewBuilder::AddImage(dim, "", kDim);
        guide->_dims[static_cast<size_t>(i)] = engine::Ref<RectTransform>(dim);
    }
    // Configured before the image below asks for the sprite.
    engine::SpriteLoader::Configure(kRim, 100, {32, 32, 32, 32});
    RectTransform* rim = ViewBuilder::Rect("Rim", content, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    ViewBuilder::AddImage(rim, kRim)->SetRaycastTarget(false);
    guide->_rim = engine::Ref<RectTransform>(rim);
    const Vector2 hand = TutorialGuide::kHandSize;
    // The last argument is the pivot: the point 53 from the left and 8 below the top of the
    // picture, where the fingertip is. Placing the rect at a target therefore puts the fingertip
    // there, not the middle of the hand. Both numbers belong to the picture, so a new picture or
    // another kHandSize needs them measured again.
    RectTransform* handRect =
        ViewBuilder::Rect("Hand", content, {0, 0}, hand, {0, 0}, {53 / hand.x, 1 - 8 / hand.y});
    ViewBuilder::AddImage(handRect, kHand)->SetRaycastTarget(false);
    guide->_hand = engine::Ref<RectTransform>(handRect);
    RectTransform* panel = ViewBuilder::Panel("Panel", content, panelSize);
    // Anchored to a single corner, so the panel keeps its own size and is placed by a position
    // from the bottom left; the centred pivot makes that position its middle.
    panel->SetAnchors({0, 0}, {0, 0});
    panel->SetPivot({0.5f, 0.5f});
    guide->_panel = engine::Ref<RectTransform>(panel);
    // With an empty key the guide gets no text of its own and `buttonRow` has no effect; the
    // view's pages then reserve the row themselves through PanelText.
    if (!textKey.empty())
        guide->_text = engine::Ref<engine::Text>(PanelText("Text", panel, panelSize, textKey, buttonRow));
    out.guide = guide;
    out.panel = panel;
    // The view is added once the guide's tree is complete, but its `guide` is set only after
    // AddComponent returns, so code that T runs while it is being added cannot use the guide yet.
    T* view = out.root->AddComponent<T>();
    view->guide = engine::Ref<TutorialGuide>(guide);
    // The guide starts hidden, so the unsized strips and the unplaced panel are not seen before
    // there is something to point at.
    area->gameObject()->SetActive(false);
    return out;
}

template <class T>
T* ViewOf(const Built& built) {
    // T has to be the type that was given to Build, because the builders use the result without a
    // null check.
    return built.root->GetComponent<T>();
}

engine::GameObject* BuildMatchThree(engine::Transform* parent) {
    // No button row: the lesson ends with a match on the board, not with a press.
    return Build<TutorialMatchThreePopup>("TutorialMatchThree", parent, {900, 240},
                                          TutorialMatchThreePopup::TEXT_KEY, false)
        .root;
}

template <class T>
engine::GameObject* BuildBooster(engine::Transform* parent) {
    // Build needs the text key before it adds the view, so a temporary T, attached to no object,
    // is asked for it. T must therefore be default constructible, and Taught() must be callable on
    // a const object that has no guide.
    const T probe;
    return Build<T>("TutorialBooster", parent, {900, 240}, probe.Taught().textKey, false).root;
}

engine::GameObject* BuildCombo(engine::Transform* parent) {
    Built built =
        Build<TutorialComboPopup>("TutorialCombo", parent, {900, 380}, TutorialComboPopup::TEXT_KEY, true);
    auto* view = ViewOf<TutorialComboPopup>(built);
    auto ok = PanelButton("Button", built.panel, "STRING_OK");
    view->button = engine::Ref<engine::Button>(ok.button);
    // The listener keeps a plain pointer to the view. The button sits under the root that carries
    // the view, so the two belong to the same tree.
    ok.button->onClick().AddListener([view] { view->OnClickButton(); });
    return built.root;
}

engine::GameObject* BuildAdsBreak(engine::Transform* parent) {
    // The text key is empty because this view has two pages of its own in place of the guide's
    // single text.
    Built built = Build<TutorialAdsBreak>("TutorialAdsBreak", parent, {900, 380}, "", true);
    auto* view = ViewOf<TutorialAdsBreak>(built);
    // The order of the keys is the order of the pages in view->tutorials. Each page object is also
    // named after its key.
    for (const char* key : {"STRING_TUTORIAL_ADS_BREAK_1", "STRING_TUTORIAL_ADS_BREAK_2"}) {
        RectTransform* page = Part(key, built.panel);
        PanelText("Text", page, built.panel->sizeDelta(), key, true);
        view->tutorials.emplace_back(page->gameObject());
    }
    // This button and the close button are children of the panel, not of a page, so hiding a page
    // does not hide them. They share one spot, so only one of them should be visible at a time.
    auto next = PanelButton("NextButton", built.panel, "STRING_CONTINUE", ViewBuilder::ButtonColor::Blue);
    view->button = engine::Ref<engine::Button>(next.button);
    next.button->onClick().AddListener([view] { view->OnClickNext(); });
    auto close = PanelButton("CloseButton", built.panel, "STRING_OK");
    view->btnTutorial = engine::Ref<engine::Button>(close.button);
    close.button->onClick().AddListener([view] { view->OnClickClose(); });
    return built.root;
}

// One kind's part of the shelf-kind panel: its text and its button.
engine::GameObject* KindPart(RectTransform* panel, const std::string& key,
                             engine::Ref<engine::Button>& button, const char* buttonKey) {
    // The button is a child of the part, so it is shown and hidden together with its text.
    // `button` is a field of the view and is filled before the function returns; the click
    // listener is left to the caller, as the kinds differ in what a press does.
    RectTransform* part = Part(key, panel);
    PanelText("Text", part, panel->sizeDelta(), key, true);
    auto made = PanelButton("Button", part, buttonKey);
    button = engine::Ref<engine::Button>(made.button);
    return part->gameObject();
}

engine::GameObject* BuildGrids(engine::Transform* parent) {
    Built built = Build<TutorialGrids>("TutorialGrids", parent, {900, 420}, "", true);
    auto* view = ViewOf<TutorialGrids>(built);
    RectTransform* panel = built.panel;
    // The four single-page kinds are laid over one another, each filling the whole panel.
    view->_limitedGridTutorial = engine::Ref<engine::GameObject>(
        KindPart(panel, "STRING_TUTORIAL_LIMITED_GRID", view->_limitedGridButton, "STRING_OK"));
    view->_lockedGridTutorial = engine::Ref<engine::GameObject>(
        KindPart(panel, "STRING_TUTORIAL_LOCKED_GRID", view->_lockedGridButton, "STRING_OK"));
    view->_hiddenObjectTutorial = engine::Ref<engine::GameObject>(
        KindPart(panel, "STRING_TUTORIAL_HIDDEN_OBJECT", view->_hiddenObjectButton, "STRING_OK"));
    view->_rollingDoorBoxTutorial = engine::Ref<engine::GameObject>(
        KindPart(panel, "STRING_TUTORIAL_ROLLING_DOOR_BOX", view->_rollingDoorBoxButton, "STRING_OK"));
    // This kind has two pages, so it gets one more level: the pages and their shared button sit
    // inside the part. Hiding the part hides them all, while changing the page leaves the button
    // in place.
    RectTransform* extra = Part("ExtraTime", panel);
    view->_extraTimeGridTutorial = engine::Ref<engine::GameObject>(extra->gameObject());
    for (const char* key : {"STRING_TUTORIAL_EXTRA_TIME_GRID_1", "STRING_TUTORIAL_EXTRA_TIME_GRID_2"}) {
        RectTransform* page = Part(key, extra);
        PanelText("Text", page, panel->sizeDelta(), key, true);
        view->_extraTimeGridSteps.emplace_back(page->gameObject());
    }
    auto next = PanelButton("Button", extra, "STRING_CONTINUE", ViewBuilder::ButtonColor::Blue);
    view->_extraTimeGridButton = engine::Ref<engine::Button>(next.button);
    // Reads the button fields that the KindPart calls filled, so it has to come after them. Only
    // these three kinds close on a press; the rolling door and extra time kinds have handlers of
    // their own.
    for (engine::Button* close :
         {view->_limitedGridButton.get(), view->_lockedGridButton.get(), view->_hiddenObjectButton.get()})
        close->onClick().AddListener([view] { view->OnClickClose(); });
    view->_rollingDoorBoxButton->onClick().AddListener([view] { view->OnClickRollingDoor(); });
    next.button->onClick().AddListener([view] { view->OnClickExtraTimeNext(); });
    return built.root;
}

engine::GameObject* BuildLevelBooster(engine::Transform* parent) {
    engine::Transform* under = nullptr;
    // Passing &under makes Build create the extra layer beneath the guide and store it here.
    // Without it `under` would stay null and the tray would have no parent.
    Built built = Build<TutorialLevelBooster>("TutorialLevelBooster", parent, {900, 420}, "", true, &under);
    auto* view = ViewOf<TutorialLevelBooster>(built);
    built.guide->hideUnderPopups = false;
    // The tray of the four level-start boosters; the highlighted one shows through the hole.
    RectTransform* tray = ViewBuilder::Panel("Tray", under, {880, 250}, {0, 120}, "UI/Panels/panel_inner");
    // The index stands for the same booster in all the arrays of this function: star adder, box
    // adder, reveal, key. Reordering one of them means reordering pictures, anchors, keys and
    // panels together.
    const char* pictures[] = {"Image/Boosters/StarAdder", "Image/Boosters/BoxAdder", "Image/Boosters/Reveal",
                              "Image/Boosters/Key"};
    engine::Ref<RectTransform>* anchors[] = {&view->_tfStarAddedBooster, &view->_tfBoxAdderBooster,
                                             &view->_tfRevealBooster, &view->_tfKeyBooster};
    view->_tray = engine::Ref<engine::GameObject>(tray->gameObject());
    for (int i = 0; i < 4; ++i) {
        // Centres the row of four: the offsets are -307.5, -102.5, 102.5 and 307.5. Icons 180 wide
        // at a step of 205 leave gaps of 25, and the outer edges at 397.5 stay inside the tray's
        // half width of 440.
        engine::Image* icon = ViewBuilder::Picture(pictures[i], tray, pictures[i], {0.5f, 0.5f}, {180, 180},
                                                   {(static_cast<float>(i) - 1.5f) * 205, 0});
        *anchors[i] = engine::Ref<RectTransform>(icon->rectTransform());
        view->_trayIcons.emplace_back(icon);
        // A locked booster: its padlock over the greyed icon and, below it, the stage that opens it.
        RectTransform* lock = ViewBuilder::Stretch("Lock", icon->rectTransform());
        ViewBuilder::AddImage(lock, "UI/HUD/booster_slot", {0.3f, 0.3f, 0.35f, 0.55f})
            ->SetRaycastTarget(false);
        ViewBuilder::Picture("Padlock", lock, "Grids/Locked/padlock", {0.5f, 0.5f}, {70, 80}, {0, 26});
        engine::Text* stage = ViewBuilder::Label("UnlockLevel", lock, {0.5f, 0}, {160, 48}, {0, 34}, 38);
        // _trayIcons, _trayLocks and _trayLockTexts each grow by one in a pass, so entry i of each
        // belongs to the same booster.
        view->_trayLocks.emplace_back(lock->gameObject());
        view->_trayLockTexts.emplace_back(stage);
        // Hidden by default, and its label has no stage number yet; both have to be set for a
        // booster that is locked.
        lock->gameObject()->SetActive(false);
    }
    const char* keys[] = {"STRING_TUTORIAL_STAR_ADDER", "STRING_TUTORIAL_BOX_ADDER", "STRING_TUTORIAL_REVEAL",
                          "STRING_TUTORIAL_KEY"};
    engine::Ref<engine::GameObject>* panels[] = {&view->_goStarAddedPanel, &view->_goBoxAdderPanel,
                                                 &view->_goRevealPanel, &view->_goKeyPanel};
    for (int i = 0; i < 4; ++i) {
        RectTransform* part = Part(keys[i], built.panel);
        PanelText("Text", part, built.panel->sizeDelta(), keys[i], true);
        *panels[i] = engine::Ref<engine::GameObject>(part->gameObject());
        // Filled after the named field is set, so the list and the four fields refer to the same
        // objects, in booster order.
        view->_panels.push_back(*panels[i]);
    }
    // One button serves all four parts. It hangs on the panel, so it stays whichever part is
    // shown.
    auto next = PanelButton("NextStep", built.panel, "STRING_CONTINUE");
    view->_btnNextStep = engine::Ref<engine::Button>(next.button);
    next.button->onClick().AddListener([view] { view->OnClickNextStep(); });
    return built.root;
}

// The seasonal event's pages: the screen dimmed behind a panel that turns its pages, with the home
// and event buttons under them.
engine::GameObject* BuildChristmasEvent(engine::Transform* parent) {
    // Made without Build: this view has no TutorialGuide, so there is no hole, rim or hand. The
    // CanvasGroup sits on the root and so covers the dim, the panel and both buttons together.
    RectTransform* root = ViewBuilder::Root("TutorialChristmasEvent", parent);
    auto* view = root->gameObject()->AddComponent<TutorialChristmasEvent>();
    view->_group = engine::Ref<engine::CanvasGroup>(root->gameObject()->AddComponent<engine::CanvasGroup>());
    ViewBuilder::AddImage(ViewBuilder::Stretch("Dim", root), "", kDim);
    const Vector2 size{900, 560};
    RectTransform* panel = ViewBuilder::Panel("Panel", root, size, {0, 80});
    ViewBuilder::Ribbon(panel, "STRING_TUTORIAL_CHRISTMAS_EVENT_TITLE");
    for (const char* key : {"STRING_TUTORIAL_CHRISTMAS_EVENT_1", "STRING_TUTORIAL_CHRISTMAS_EVENT_2",
                            "STRING_TUTORIAL_CHRISTMAS_EVENT_3"}) {
        RectTransform* page = Part(key, panel);
        // The height passed is 80 less than the panel's, which gives a text of 480 - 60 - 150 =
        // 270, from 30 to 300 below the top. The button starts at 410, so 110 stays free between
        // them.
        PanelText("Text", page, {size.x, size.y - 80}, key, true);
        // Each page has its own button, hidden along with the page, and all of them call the same
        // handler; the view has to keep track of the page it is on.
        auto next = PanelButton("NextStep", page, "STRING_CONTINUE");
        next.button->onClick().AddListener([view] { view->OnClickNextStep(); });
        view->_nextStepButtons.emplace_back(next.button);
        view->_tutorials.emplace_back(page->gameObject());
    }
    // The panel is raised by 80, so its bottom is at 80 - 280 = -200, while the tops of these
    // buttons are at -330 + 65 = -265. Side by side they span -350 to -50 and 0 to 360, which
    // leaves a gap of 50.
    auto home = ViewBuilder::Button("HomeButton", root, ViewBuilder::ButtonColor::Blue, {0.5f, 0.5f},
                                    {300, 130}, {-200, -330}, "STRING_HOME", 52);
    view->_homeButton = engine::Ref<engine::Button>(home.button);
    home.button->onClick().AddListener([view] { view->OnClickHome(); });
    auto event = ViewBuilder::Button("EventButton", root, ViewBuilder::ButtonColor::Orange, {0.5f, 0.5f},
                                     {360, 130}, {180, -330}, "STRING_TUTORIAL_CHRISTMAS_EVENT_OPEN", 48);
    view->_christmasButton = engine::Ref<engine::Button>(event.button);
    event.button->onClick().AddListener([view] { view->OnClickChristmas(); });
    return root->gameObject();
}

// Puts the resource folder before a view identifier: "Popup/Tutorial/TutorialMatchThree" becomes
// "UI/Popup/Tutorial/TutorialMatchThree".
std::string Path(const char* identifier) {
    return std::string("UI/") + identifier;
}

// These objects exist for what their constructors do during static initialisation: each ties a
// path to a builder, which is passed as a function and not called here. A new view needs its own
// entry, under the identifier it is opened by.
const engine::PrefabRegistrar kMatchThree(Path(Define::UIName::TUTORIAL_MATCH_THREE), BuildMatchThree);
// The four booster views share one template and differ only in the view type, which also supplies
// the text.
const engine::PrefabRegistrar kStrike(Path(Define::UIName::TUTORIAL_BOOSTER_STRIKE),
                                      BuildBooster<TutorialBoosterStrikePopup>);
const engine::PrefabRegistrar kFreeze(Path(Define::UIName::TUTORIAL_BOOSTER_FREEZE),
                                      BuildBooster<TutorialBoosterFreezePopup>);
const engine::PrefabRegistrar kTransformation(Path(Define::UIName::TUTORIAL_BOOSTER_TRANSFORMATION),
                                              BuildBooster<TutorialBoosterTransformationPopup>);
const engine::PrefabRegistrar kEarthquake(Path(Define::UIName::TUTORIAL_BOOSTER_EARTHQUAKE),
                                          BuildBooster<TutorialBoosterEarthquakePopup>);
const engine::PrefabRegistrar kCombo(Path(Define::UIName::TUTORIAL_COMBO), BuildCombo);
const engine::PrefabRegistrar kAdsBreak(Path(Define::UIName::TUTORIAL_ADS_BREAK), BuildAdsBreak);
const engine::PrefabRegistrar kGrids(Path(Define::UIName::TUTORIAL_GRIDS), BuildGrids);
const engine::PrefabRegistrar kChristmasEvent(Path(Define::UIName::TUTORIAL_CHRISTMAS_EVENT),
                                              BuildChristmasEvent);
const engine::PrefabRegistrar kLevelBooster(Path(Define::UIName::TUTORIAL_LEVEL_BOOSTER), BuildLevelBooster);

}  // namespace
