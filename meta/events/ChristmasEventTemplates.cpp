// The templates of the seasonal event's popup and of its two kinds of reward row.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/core/Define.h"
#include "gameplay/screens/PopupScaffold.h"
#include "gameplay/screens/ViewBuilder.h"
#include "meta/events/ChristmasEventPopup.h"
#include "meta/events/RewardChristmasItem.h"

namespace {

using engine::RectTransform;
using engine::Ref;

// Also the width of the list's viewport, so a row spans it exactly.
constexpr float kRowWidth = 960;
constexpr float kRowHeight = 300;
// Distance of each chest from the row's middle. A chest box is 260 wide, so it covers 150 to 410
// of the 480 available on its side and clears the 120 wide badge in the centre. The column
// headings use the same value to stay above their chests.
constexpr float kChestX = 280;
constexpr int kMilestoneSlots = 4;
constexpr engine::Color kSnow{0.92f, 0.97f, 1, 1};
constexpr engine::Color kTrackBack{0.62f, 0.47f, 0.33f, 1};
constexpr engine::Color kTrackFill{0.96f, 0.76f, 0.2f, 1};
constexpr engine::Color kRed{0.86f, 0.18f, 0.2f, 1};

// Lays a coloured fill over a background of equal size and returns the fill, the part whose amount
// shows progress. The background needs no handle because it does not change. Callers pass the full
// row height, so the bars of rows stacked edge to edge meet in one line.
engine::Image* Filled(const std::string& name, engine::Transform* parent, engine::Vector2 size) {
    engine::Image* back = ViewBuilder::Picture(name, parent, "", {0.5f, 0.5f}, size);
    back->SetColor(kTrackBack);
    engine::Image* fill = ViewBuilder::Picture("Fill", back->transform(), "", {0.5f, 0.5f}, size);
    fill->SetColor(kTrackFill);
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethodType::Vertical);
    return fill;
}

// A chest of one state: its button, picture and amount.
engine::Button* ChestState(RectTransform* box, const std::string& name, Ref<engine::Image>& image,
                           Ref<engine::Text>& amount, engine::Color tint) {
    // The three faces of a chest share this size and the centre of the box, so switching state
    // does not move the chest.
    engine::RectTransform* face = ViewBuilder::Rect(name, box, {0.5f, 0.5f}, {240, 240});
    ViewBuilder::AddImage(face, "UI/Panels/panel_inner", tint);
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    engine::Image* icon = ViewBuilder::Picture("Reward", face, "", {0.5f, 0.5f}, {150, 150}, {0, 16});
    icon->SetPreserveAspect(true);
    // Picture and amount go back through the references because the chest keeps a separate pair
    // for each state, while the button is the return value.
    image = Ref<engine::Image>(icon);
    amount = Ref<engine::Text>(ViewBuilder::Label("Amount", face, {0.5f, 0}, {220, 60}, {0, 36}, 44));
    return button;
}

// One template serves the free and the pass chest, which are separate types with the same field
// and handler names; renaming one in either type breaks the build here. It creates all three state
// faces on top of each other and hides none, leaving the choice of the visible one to the chest.
template <class Chest>
Chest* BuildChest(RectTransform* row, const std::string& name, float x, engine::Color tint) {
    RectTransform* box = ViewBuilder::Rect(name, row, {0.5f, 0.5f}, {260, 260}, {x, 0});
    auto* chest = box->gameObject()->AddComponent<Chest>();
    engine::Image* twinkle =
        ViewBuilder::Picture("Twinkle", box, "Effects/match_sparkle", {0.5f, 0.5f}, {300, 300});
    chest->_goTwinkleVFX = Ref<engine::GameObject>(twinkle->gameObject());
    engine::Button* canClaim =
        ChestState(box, "CanClaim", chest->_imgRewardCanClaim, chest->_txtRewardCanClaim, tint);
    // Only this face claims; the claimed and upcoming faces open the reward detail instead. The
    // captured chest sits on the box above the button, so both belong to one hierarchy.
    canClaim->onClick().AddListener([chest] { chest->onClaimReward(); });
    chest->_btnChestCanClaim = Ref<engine::Button>(canClaim);
    engine::Button* claimed =
        ChestState(box, "Claimed", chest->_imgRewardClaimed, chest->_txtRewardClaimed, {0.7f, 0.7f, 0.7f, 1});
    claimed->onClick().AddListener([chest] { chest->onShowPopupRewardDetail(); });
    chest->_btnChestClaimed = Ref<engine::Button>(claimed);
    engine::Button* notClaim = ChestState(box, "NotClaim", chest->_imgRewardNotClaim,
                                          chest->_txtRewardNotClaim, {0.85f, 0.85f, 0.85f, 1});
    notClaim->onClick().AddListener([chest] { chest->onShowPopupRewardDetail(); });
    chest->_btnChestNotClaim = Ref<engine::Button>(notClaim);
    engine::Image* decor = ViewBuilder::Picture("MaskDecor", box, "", {0.5f, 1}, {200, 26}, {0, -12});
    decor->SetColor(kRed);
    chest->_goMaskDecor = Ref<engine::GameObject>(decor->gameObject());
    return chest;
}

// The level badge at the middle of a row: green once passed, brown while upcoming.
Ref<engine::Text> Badge(RectTransform* row, Ref<engine::GameObject>& green, Ref<engine::GameObject>& brown) {
    engine::Image* greenBadge =
        ViewBuilder::Picture("IconGreen", row, "Image/ChristmasEvent/badge_passed", {0.5f, 0.5f}, {120, 120});
    green = Ref<engine::GameObject>(greenBadge->gameObject());
    engine::Image* brownBadge = ViewBuilder::Picture("IconBrown", row, "Image/ChristmasEvent/badge_upcoming",
                                                     {0.5f, 0.5f}, {120, 120});
    brown = Ref<engine::GameObject>(brownBadge->gameObject());
    // One label serves both badges, so the level is written once whichever badge is showing.
    return Ref<engine::Text>(ViewBuilder::Label("LevelIcon", row, {0.5f, 0.5f}, {120, 80}, {0, 0}, 50));
}

RewardChristmasItem* BuildNormalRow(RectTransform* parent) {
    RectTransform* row = ViewBuilder::Rect("RewardChristmasItem", parent, {0.5f, 1}, {kRowWidth, kRowHeight});
    // The component goes on the row's root object, because the popup takes the view from this
    // component's transform and later looks the component up on that same view.
    auto* item = row->gameObject()->AddComponent<RewardChristmasItem>();
    RectTransform* bottomGroup = ViewBuilder::Rect("ProgressBot", row, {0.5f, 0.5f}, {34, kRowHeight});
    // Two separate bars, each in its own group, so the lower and the middle part of the progress
    // line can be filled or hidden independently.
    item->imgProgressFillBot = Ref<engine::Image>(Filled("FillBot", bottomGroup, {34, kRowHeight}));
    RectTransform* middleGroup = ViewBuilder::Rect("ProgressMiddle", row, {0.5f, 0.5f}, {34, kRowHeight});
    item->imgProgressFillMiddle = Ref<engine::Image>(Filled("FillMiddle", middleGroup, {34, kRowHeight}));
    item->txtLevelIcon = Badge(row, item->goIconGreen, item->goIconBrown);
    // The free chest goes to the left and the pass chest to the right, matching the headings above
    // the list.
    item->_normalItem = Ref<RewardChristmasNormalItem>(
        BuildChest<RewardChristmasNormalItem>(row, "RewardChristmasNormalItem", -kChestX, kSnow));
    item->_passItem = Ref<RewardChristmasPassItem>(
        BuildChest<RewardChristmasPassItem>(row, "RewardChristmasPassItem", kChestX, ViewBuilder::kGold));
    return item;
}

// Builds the row for table entries of type Pass: one wide milestone with a single button in place
// of two chests. It has to keep the normal row's height, as the list is given one height for both
// kinds.
RewardPassChristmasItem* BuildPassRow(RectTransform* parent) {
    RectTransform* row =
        ViewBuilder::Rect("RewardPassChristmasItem", parent, {0.5f, 1}, {kRowWidth, kRowHeight});
    auto* item = row->gameObject()->AddComponent<RewardPassChristmasItem>();
    item->imgProgressFill = Ref<engine::Image>(Filled("Progress", row, {34, kRowHeight}));
    // At 900 by 290 the effect reaches 20 past the milestone's left and right edges and 25 past
    // its top and bottom, so it shows around the panel.
    engine::Image* twinkle =
        ViewBuilder::Picture("Twinkle", row, "Effects/match_sparkle", {0.5f, 0.5f}, {900, 290});
    item->goTwinklePassVFX = Ref<engine::GameObject>(twinkle->gameObject());
    RectTransform* cell = ViewBuilder::Rect("Milestone", row, {0.5f, 0.5f}, {860, 240});
    ViewBuilder::AddImage(cell, "UI/Panels/panel_inner", kSnow);
    auto* button = cell->gameObject()->AddComponent<engine::Button>();
    button->onClick().AddListener([item] { item->onClickRewardItemButton(); });
    item->btnRewardItem = Ref<engine::Button>(button);
    engine::Image* decor = ViewBuilder::Picture("Decor", cell, "", {0.5f, 1}, {760, 30}, {0, -14});
    decor->SetColor(kRed);
    item->goDecor = Ref<engine::GameObject>(decor->gameObject());
    engine::Image* badge = ViewBuilder::Picture("LevelBadge", cell, "Image/ChristmasEvent/badge_passed",
                                                {0, 0.5f}, {120, 120}, {90, 0});
    item->txtLevelIcon = Ref<engine::Text>(
        ViewBuilder::Label("LevelIcon", badge->transform(), {0.5f, 0.5f}, {120, 80}, {0, 0}, 50));
    // A fixed number of reward slots is built up front, so a recycled row can show another reward
    // list without creating objects.
    for (int k = 0; k < kMilestoneSlots; ++k) {
        // Slots are 160 apart and 150 wide, leaving 10 between them. Their offsets from the cell's
        // centre are -110, 50, 210 and 370, starting right of the middle's left half to leave room
        // for the level badge.
        RectTransform* slot =
            ViewBuilder::Rect("RewardPassRewardDetail" + std::to_string(k), cell, {0.5f, 0.5f}, {150, 200},
                              {-110.0f + 160.0f * static_cast<float>(k), 0});
        auto* detail = slot->gameObject()->AddComponent<RewardPassRewardDetail>();
        engine::Image* icon = ViewBuilder::Picture("Icon", slot, "", {0.5f, 1}, {120, 120}, {0, -70});
        icon->SetPreserveAspect(true);
        detail->imgIcon = Ref<engine::Image>(icon);
        detail->txtAmount =
            Ref<engine::Text>(ViewBuilder::Label("Amount", slot, {0.5f, 0}, {150, 56}, {0, 34}, 42,
                                                 ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false));
        // Added from left to right, so index k in the list is the k-th slot on screen.
        item->rewardPassRewardDetails.emplace_back(detail);
    }
    // Covers the whole 860 by 240 cell and is added after the slots; at an alpha of 0.45 the
    // rewards remain visible beneath it.
    engine::Image* claimed = ViewBuilder::Picture("Claimed", cell, "", {0.5f, 0.5f}, {860, 240});
    claimed->SetColor({0.2f, 0.2f, 0.2f, 0.45f});
    ViewBuilder::Localize(
        ViewBuilder::Label("Text", claimed->transform(), {0.5f, 0.5f}, {600, 90}, {0, 0}, 60),
        "STRING_CHRISTMAS_CLAIMED");
    item->goClaimed = Ref<engine::GameObject>(claimed->gameObject());
    engine::Image* lock =
        ViewBuilder::Picture("Lock", cell, "Grids/Locked/padlock", {1, 0.5f}, {86, 100}, {-70, 0});
    item->iconLock = Ref<engine::GameObject>(lock->gameObject());
    engine::Image* dot =
        ViewBuilder::Picture("Reddot", cell, "UI/HUD/count_badge", {1, 1}, {56, 56}, {-20, -20});
    dot->SetColor(kRed);
    item->iconReddot = Ref<engine::GameObject>(dot->gameObject());
    return item;
}

// Assembles the popup and connects its buttons to the view's handlers. It creates no reward rows
// and sets no level or time text; those are filled in when the popup opens.
engine::GameObject* BuildChristmasPopup(engine::Transform* parent) {
    PopupScaffold scaffold = PopupScaffold::Build("ChristmasPopup", parent, {1020, 1800});
    scaffold.ShowBackdrop();
    auto* view = scaffold.root->AddComponent<ChristmasEventPopup>();
    RectTransform* panel = scaffold.panel;
    ViewBuilder::Ribbon(panel, "STRING_CHRISTMAS_EVENT", 800);
    engine::Button* close = ViewBuilder::CloseButton(panel);
    view->btnClose = Ref<engine::Button>(close);
    close->onClick().AddListener([view] { view->onClickCloseButton(); });
    ViewBuilder::Picture("Clock", panel, "UI/Icons/clock", {0.5f, 1}, {64, 64}, {-170, -150});
    view->txtTime =
        Ref<engine::Text>(ViewBuilder::Label("Time", panel, {0.5f, 1}, {300, 70}, {30, -150}, 50,
                                             ViewBuilder::kInk, engine::TextAlign::MiddleLeft, false));
    // The two headings name the columns, placed at minus and plus kChestX to line up with the
    // chests of the centred list.
    ViewBuilder::Localize(ViewBuilder::Label("Free", panel, {0.5f, 1}, {300, 60}, {-kChestX, -225}, 46,
                                             ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false),
                          "STRING_FREE");
    ViewBuilder::Localize(ViewBuilder::Label("Pass", panel, {0.5f, 1}, {300, 60}, {kChestX, -225}, 46,
                                             ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false),
                          "STRING_CHRISTMAS_PASS_TRACK");

    // The list: a masked viewport with the scrolling content.
    engine::RecyclingList* list =
        ViewBuilder::ScrollList("Scroller", panel, {kRowWidth, 1280}, {0, -265}, {0.87f, 0.8f, 0.68f, 1});
    view->scroller = Ref<engine::RecyclingList>(list);
    // Hands the built height to the view, which reports it for each row. The viewport is 1280
    // high, so a little over four rows of 300 fit.
    view->rewardNormalChristmasItemHeight = kRowHeight;
    // Only the builder functions are stored. The view calls them from GetCellView when the list
    // has no view of that kind to reuse, so the number of rows built follows what is on screen,
    // not the length of the track.
    view->rewardNormalChristmasItem = BuildNormalRow;
    view->rewardPassChristmasItem = BuildPassRow;

    using Color = ViewBuilder::ButtonColor;
    // The bottom buttons share one line: this one spans -465 to -315, play -270 to 110 and the
    // passes 120 to 450, within the panel's 510 on each side. Widening play by more than 20 would
    // make it touch the passes button.
    auto jump =
        ViewBuilder::Button("ScrollButton", panel, Color::Blue, {0.5f, 0}, {150, 150}, {-390, 120}, "", 60);
    // A plain symbol pointing down, set directly because it needs no translation.
    jump.label->SetText("v");
    view->btnScroll = Ref<engine::Button>(jump.button);
    jump.button->onClick().AddListener([view] { view->onClickScrollButton(); });
    auto play =
        ViewBuilder::Button("PlayButton", panel, Color::Green, {0.5f, 0}, {380, 150}, {-80, 120}, "", 54);
    view->btnPlay = Ref<engine::Button>(play.button);
    // Kept because RefreshUI writes the current stage into this label.
    view->txtPlay = Ref<engine::Text>(play.label);
    play.button->onClick().AddListener([view] { view->onClickPlayButton(); });
    auto pass = ViewBuilder::Button("BattlePassButton", panel, Color::Orange, {0.5f, 0}, {330, 150},
                                    {285, 120}, "STRING_CHRISTMAS_PASSES", 46);
    view->btnBattlePass = Ref<engine::Button>(pass.button);
    pass.button->onClick().AddListener([view] { view->onClickBattlePassButton(); });
    return scaffold.root;
}

// Registers the builder during static initialisation, before any popup is opened. The path is made
// from the same UIName constant that OpenFromHomeTab passes to the UI manager, so the two stay in
// step if the name changes.
const engine::PrefabRegistrar kChristmasPopup(std::string("UI/") + Define::UIName::CHRISTMAS_EVENT_POPUP,
                                              BuildChristmasPopup);

}  // namespace
