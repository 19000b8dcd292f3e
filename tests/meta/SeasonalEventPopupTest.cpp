// The seasonal event's screens, driven headless: the reward track popup (rows, claims, the jump to
// the player's row, play, countdown), the pass popup and the event mart, buying through the store.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/time/DeviceClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Text.h"
#include "gameplay/core/Define.h"
#include "gameplay/ports/Port.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/NoticePopup.h"
#include "gameplay/screens/RewardDetailPopup.h"
#include "gameplay/screens/RewardPopup.h"
#include "gameplay/screens/ScreenServices.h"
#include "meta/events/ChristmasBattlePassPopup.h"
#include "meta/events/ChristmasEventManager.h"
#include "meta/events/ChristmasEventPopup.h"
#include "meta/events/EventMartManager.h"
#include "meta/events/EventMartPopup.h"
#include "meta/events/RewardChristmasItem.h"
#include "services/iap/GameIAP.h"
#include "services/iap/IAPManager.h"
#include "tests/gameplay/LevelFlowFakes.h"
#include "tests/gameplay/ScreenSceneSupport.h"
#include "tests/services/PurchaseTestSupport.h"

namespace {

using purchasetest::FakeStore;
using Velmora::Libs::ProductType;
using State = RewardChristmasChest::State;

// The level that a play button starts.
struct FakePlay : ScreenServices {
    // In the order of the calls, so a test can tell one start from two.
    std::vector<int> started;
    void StartLevel(int level) override { started.push_back(level); }
};

// The placement of each purchase that went through.
struct PlacementLog : Velmora::Libs::IIAPLooger {
    // One entry is the product id, a space and the placement, for example "mart2_sale
    // christmas_event_mart".
    std::vector<std::string> lines;
    void IAPLog(const Velmora::Libs::StoreProduct& product, const std::string& whereToBuy) override {
        lines.push_back(product.definitionId + " " + whereToBuy);
    }
};

// Builds the whole seasonal event without a device: a fake clock, a fake store with six products,
// the event and mart managers, and recorders for started levels, analytics and purchase
// placements. A track test first calls UseTable for the reward rows, then Arrange to turn them
// into levels and place the player, then OpenTrack. Purchases complete only when the test calls
// Deliver or Fail on the store. The clock, the screen services and the analytics port are global,
// so the destructor takes each of them back.
class SeasonalPopupTest : public screentest::ScreenScene {
protected:
    SeasonalPopupTest() {
        // Three weeks before the end date set below, so the event is running unless a test moves
        // the clock.
        clock->SetLocalNow(engine::DateTime(2026, 12, 20, 12, 0, 0));
        engine::DeviceClock::Set(clock);
        ScreenServices::Install(&play);
        WirePort<IFirebaseManager>(&analytics);
        engine::GameObject* main = engine::GameObject::Create("Main");
        user = main->AddComponent<UserData>();
        user->SetData("");
        event = main->AddComponent<ChristmasEventManager>();
        event->SetData("");
        event->SetEventEndDate(engine::DateTime(2027, 1, 10));
        mart = main->AddComponent<EventMartManager>();

        // The order matters, because the code below and some tests pick products by index: 0 to 2
        // are the passes, 3 is mart1, 4 is mart2 and 5 is mart2_sale. New products belong at the
        // end.
        for (const auto& [id, price] :
             std::vector<std::pair<std::string, float>>{{Define::IapID::XMAS_PASS, 4.99f},
                                                        {Define::IapID::SANTA_PASS, 9.99f},
                                                        {Define::IapID::SANTA_PASS_TWO, 5.99f},
                                                        {"mart1", 1.99f},
                                                        {"mart2", 4.99f},
                                                        {"mart2_sale", 3.99f}}) {
            // Each product pays 100 coins, which is the 100 in the Earned() lines of the purchase
            // tests.
            products.push_back(purchasetest::Product(id, ProductType::NonConsumable, price, 100));
            // std::to_string writes six decimals, so 4.99 becomes "4.990000" and its first four
            // characters are the price. This works for prices below 10 only; 10.99 would come out
            // as "10.9".
            store->Offer(id, "US$ " + std::to_string(price).substr(0, 4));
        }
        // The two full passes carry the same background and shelf, and the Santa pass a skin as
        // well. The upgrade at index 2 is left with its coins alone.
        products[0].reward.backgrounds = {5};
        products[0].reward.shelfs = {6};
        products[1].reward.backgrounds = {5};
        products[1].reward.shelfs = {6};
        products[1].reward.skins = {4};
        for (size_t i = 3; i < products.size(); ++i) {
            // mart2 and mart2_sale get the same icon and title, since they are one shelf at two
            // prices.
            const std::string number = i == 3 ? "1" : "2";
            products[i].sprIcon = "Image/ChristmasEventMart/mart_" + number;
            products[i].txtTitle = "STRING_EVENT_MART_" + number;
        }
        engine::GameObject* shop = engine::GameObject::Create("GameIAP");
        auto* wrapper = shop->AddComponent<Velmora::Libs::IAPManager>();
        wrapper->SetStoreService(store);
        wrapper->AddLogger(&placements);
        iap = shop->AddComponent<GameIAP>();
        std::vector<Velmora::Libs::IAPProductSO*> catalogue;
        // The addresses are taken only after the vector is complete. Another push_back to products
        // later could move the elements and leave the catalogue with dangling pointers.
        for (IAPData& product : products) catalogue.push_back(&product);
        iap->SetCatalogue(catalogue);
        iap->SetEffects(&effects);
        iap->Init();
        Step();
    }
    ~SeasonalPopupTest() override {
        // The port and the screen services point at members of this fixture, so they are released
        // before those members are destroyed.
        UnwirePort<IFirebaseManager>(&analytics);
        ScreenServices::Install(nullptr);
        engine::DeviceClock::Reset();
    }

    // A reward table of Levels 1, 1 + step, ... with one coin reward per track (the pass track's ten
    // times the free one), rows of `passRows` of type Pass, and rows of `chestRows` with two rewards.
    void UseTable(int rows, int step, std::vector<int> passRows = {}, std::vector<int> chestRows = {}) {
        std::vector<RewardChristmasData> table;
        for (int i = 0; i < rows; ++i) {
            RewardChristmasData row;
            // Level is relative to the stage of the layout, with 1 as that stage itself: at step 2
            // the rows are 1, 3, 5, which laid out at stage 12 become levels 12, 14 and 16.
            row.Level = 1 + step * i;
            if (std::find(passRows.begin(), passRows.end(), i) != passRows.end())
                row.Type = ChristmasRewardType::Pass;
            // The amounts differ from row to row and between the tracks, so a paid sum tells which
            // chest paid it: row 1 gives 11 on the free track and 101 on the pass track.
            row.rewardNormalConfig.emplace_back(RewardType::Currency, CurrencyType::Coin, 10 + i);
            row.rewardPassConfig.emplace_back(RewardType::Currency, CurrencyType::Coin, 100 + i);
            if (std::find(chestRows.begin(), chestRows.end(), i) != chestRows.end()) {
                row.rewardNormalConfig.emplace_back(RewardType::Booster, BoosterType::Freeze, 1, false);
                row.rewardPassConfig.emplace_back(RewardType::Booster, BoosterType::Strike, 2, false);
            }
            table.push_back(row);
        }
        // The rows are set before Init, so that Init works on the new table.
        event->Configs().SetDatas(table);
        event->Configs().Init();
    }
    // The track laid out at `layoutStage`, the player then at `stage`.
    void Arrange(int layoutStage, int stage) {
        // The layout uses the stage of the moment, so the player stands at layoutStage while the
        // levels are fixed and only then moves on. Setting the final stage first would shift the
        // whole track.
        user->SetStage(layoutStage);
        event->setDataLevelRewardItem();
        user->SetStage(stage);
    }
    ChristmasEventPopup* OpenTrack() {
        auto* popup = ui->Open<ChristmasEventPopup>(Define::UIName::CHRISTMAS_EVENT_POPUP);
        Step();
        return popup;
    }
    template <class T>
    T* Shown(const char* id) const {
        molvane::BaseUIView* view = nullptr;
        ui->IsSpecificViewShown(id, view);
        return dynamic_cast<T*>(view);
    }
    // The row view at list position r (0 = top), when in sight.
    template <class T>
    T* Row(ChristmasEventPopup* popup, int r) const {
        // The list keeps views only for rows near the visible part, so a row out of sight gives
        // null. A row of the other kind gives null too, because it lacks the component asked for.
        engine::RectTransform* view = popup->scroller->CellViewOf(r);
        return view ? view->gameObject()->GetComponent<T>() : nullptr;
    }
    std::vector<std::string> Earned() const {
        std::vector<std::string> earned;
        // Each entry is the value and the source, for example "11 christmas_event", in the order
        // the coins were earned.
        for (const auto& e : analytics.Named("earn_virtual_currency"))
            earned.push_back(std::to_string(e["value"].get<int>()) + " " + e["source"].get<std::string>());
        return earned;
    }
    void CloseAll() {
        for (molvane::BaseUIView* view : ui->GetAllOpenedViews()) ui->Close(view, false);
        Step();
    }

    std::shared_ptr<engine::FakeDeviceClock> clock = std::make_shared<engine::FakeDeviceClock>();
    std::shared_ptr<FakeStore> store = std::make_shared<FakeStore>();
    purchasetest::RecordingEffects effects;
    PlacementLog placements;
    FakePlay play;
    flowtest::FakeAnalytics analytics;
    std::vector<IAPData> products;
    UserData* user = nullptr;
    ChristmasEventManager* event = nullptr;
    EventMartManager* mart = nullptr;
    GameIAP* iap = nullptr;
};

// Stage 15 means that level 14 is the last one won, so 12 and 14 can be claimed and 16 is still
// ahead. The list runs from the highest level down: list row 0 is the last row of the table.
TEST_F(SeasonalPopupTest, RowsShowTheThreeClaimStatesAndEachClaimPaysOnce) {
    UseTable(3, 2);  // reward levels 12, 14, 16
    Arrange(12, 15);
    iap->SetData(nlohmann::json{{"iapPurchased", {Define::IapID::XMAS_PASS}}}.dump());
    // Claimed before the popup opens, so the bottom row starts with its free chest claimed and its
    // pass chest still open.
    event->ClaimRewardNormal(12);
    ChristmasEventPopup* popup = OpenTrack();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->scroller->NumberOfCells(), 3);
    struct Case {
        int row, level;
        State free, pass;
        bool greenBadge;
        float fill;
    };
    for (const Case& c : {Case{0, 16, State::Upcoming, State::Upcoming, false, 0},
                          Case{1, 14, State::Claimable, State::Claimable, true, 1},
                          Case{2, 12, State::Claimed, State::Claimable, true, 1}}) {
        SCOPED_TRACE(c.level);
        auto* row = Row<RewardChristmasItem>(popup, c.row);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->levelItem, c.level) << "the highest level at the top";
        EXPECT_EQ(row->txtLevelIcon->text(), std::to_string(c.level));
        EXPECT_EQ(row->_normalItem->CurrentState(), c.free);
        EXPECT_EQ(row->_passItem->CurrentState(), c.pass);
        EXPECT_EQ(row->goIconGreen->activeSelf(), c.greenBadge);
        EXPECT_FLOAT_EQ(row->imgProgressFillMiddle->fillAmount(), c.fill);
        EXPECT_EQ(row->_normalItem->_goTwinkleVFX->activeSelf(), c.free == State::Claimable);
    }
    auto* row14 = Row<RewardChristmasItem>(popup, 1);
    // Level 14 is table row 1, hence 10 + 1 coins here and 100 + 1 on the pass track.
    EXPECT_EQ(row14->_normalItem->_txtRewardCanClaim->text(), "x11");
    // The list scrolls for a second after opening; the tap waits until the button has come to
    // rest.
    StepSeconds(1.2f);
    const int coins = user->Coin();
    TapButton(row14->_normalItem->_btnChestCanClaim.get());
    Step();
    EXPECT_EQ(user->Coin(), coins + 11);
    EXPECT_EQ(row14->_normalItem->CurrentState(), State::Claimed);
    EXPECT_EQ(row14->_passItem->CurrentState(), State::Claimable) << "the pass chest keeps its own state";
    auto* reward = Shown<RewardPopup>(Define::UIName::REWARD_POPUP);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->_rewardCoin, 11);
    // Called directly, past the button, to show that the claim itself refuses a second payment and
    // does not rely on the button being hidden.
    row14->_normalItem->onClaimReward();  // a second press, after the row changed
    row14->_passItem->onClaimReward();
    row14->_passItem->onClaimReward();
    EXPECT_EQ(user->Coin(), coins + 11 + 101);
    EXPECT_EQ(Earned(), (std::vector<std::string>{"11 christmas_event", "101 christmas_event"}));
    // The two tracks keep separate lists of claimed levels. The 12 comes from the claim made
    // before the popup opened.
    EXPECT_EQ(event->Data().levelClaimedNormal, (std::vector<int32_t>{12, 14}));
    EXPECT_EQ(event->Data().levelClaimedPass, std::vector<int32_t>{14});
}

// The state of a chest depends on the level alone, not on owning a pass. Ownership is checked when
// the chest is pressed, and the level is then not recorded as claimed, so the chest can still be
// claimed once a pass is bought.
TEST_F(SeasonalPopupTest, APassChestWithoutAPassOpensThePassPopupAndPaysNothing) {
    UseTable(3, 2);
    Arrange(12, 13);
    ChristmasEventPopup* popup = OpenTrack();
    auto* row = Row<RewardChristmasItem>(popup, 2);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->_passItem->CurrentState(), State::Claimable);
    EXPECT_TRUE(row->_passItem->_goTwinkleVFX->activeSelf()) << "it sparkles like any claimable chest";
    const int coins = user->Coin();
    row->_passItem->onClaimReward();
    Step();
    EXPECT_NE(Shown<ChristmasBattlePassPopup>(Define::UIName::CHRISTMAS_BATTLEPASS_POPUP), nullptr);
    EXPECT_EQ(user->Coin(), coins);
    EXPECT_TRUE(event->Data().levelClaimedPass.empty());
}

TEST_F(SeasonalPopupTest, AChestOfSeveralRewardsShowsTheChestAndItsTooltip) {
    // Table row 2 is the highest level, so it is looked up below as list row 0.
    UseTable(3, 2, {}, {2});  // level 16 holds a coin reward and a booster on each track
    Arrange(12, 13);
    ChristmasEventPopup* popup = OpenTrack();
    auto* row = Row<RewardChristmasItem>(popup, 0);
    ASSERT_NE(row, nullptr);
    RewardChristmasNormalItem* chest = row->_normalItem.get();
    EXPECT_EQ(chest->CurrentState(), State::Upcoming);
    EXPECT_FALSE(chest->_txtRewardNotClaim->gameObject()->activeSelf()) << "no amount on a chest";
    EXPECT_TRUE(chest->_btnChestNotClaim->IsInteractable());
    EXPECT_FALSE(chest->_goMaskDecor->activeSelf()) << "an upcoming chest has no decoration";
    // Level 14, also upcoming at stage 13 but with a single reward, so the only difference from
    // the chest above is the number of rewards.
    auto* single = Row<RewardChristmasItem>(popup, 1)->_normalItem.get();
    EXPECT_FALSE(single->_btnChestNotClaim->IsInteractable()) << "one reward says it all";
    chest->onShowPopupRewardDetail();
    Step();
    EXPECT_NE(Shown<RewardDetailPopup>(Define::UIName::REWARD_DETAIL_POPUP), nullptr);
}

// A row of type Pass is drawn by another view class, RewardPassChristmasItem. Its claim pays the
// free reward, x11, and never the 101 coins that the table also holds for the pass track.
TEST_F(SeasonalPopupTest, AMilestoneRowOffersItsFreeRewardsOnly) {
    UseTable(3, 2, {1});  // the row of level 14 is of type Pass
    Arrange(12, 14);
    ChristmasEventPopup* popup = OpenTrack();
    auto* milestone = Row<RewardPassChristmasItem>(popup, 1);
    ASSERT_NE(milestone, nullptr);
    EXPECT_TRUE(milestone->iconLock->activeSelf());
    EXPECT_FLOAT_EQ(milestone->imgProgressFill->fillAmount(), 0.5f) << "the stage is on the level";
    EXPECT_TRUE(milestone->rewardPassRewardDetails[0]->gameObject()->activeSelf());
    EXPECT_FALSE(milestone->rewardPassRewardDetails[1]->gameObject()->activeSelf());
    EXPECT_EQ(milestone->rewardPassRewardDetails[0]->txtAmount->text(), "x11");
    const int coins = user->Coin();
    // The player is on level 14 but has not won it, so the press is ignored. The half-filled bar
    // shows the same thing.
    milestone->onClickRewardItemButton();
    EXPECT_EQ(user->Coin(), coins) << "not passed yet";

    user->SetStage(15);
    // Binds the view again so that it picks up the new stage. In a table of three rows the middle
    // one is row 1 counted from either end.
    milestone->Init(1);
    EXPECT_TRUE(milestone->iconReddot->activeSelf());
    milestone->onClickRewardItemButton();
    milestone->onClickRewardItemButton();
    EXPECT_EQ(user->Coin(), coins + 11);
    EXPECT_TRUE(milestone->goClaimed->activeSelf());
    // The claim of a milestone does not go into the list of the pass track, whatever the row type
    // is called.
    EXPECT_TRUE(event->Data().levelClaimedPass.empty());
}

// The twelve rows run from level 10 at table row 0 to 32 at table row 11. Level 20 is table row 5,
// so from the top it is list row 11 - 5 = 6.
TEST_F(SeasonalPopupTest, TheListOpensAtItsTopAndScrollsToThePlayersRowInOneSecond) {
    UseTable(12, 2);  // reward levels 10, 12, ... 32
    Arrange(10, 21);  // the last level won is 20: list row 6
    ASSERT_EQ(event->FindClosestIndexRewardItem(), 6);
    ChristmasEventPopup* popup = OpenTrack();
    engine::RecyclingList* list = popup->scroller.get();
    const float target = list->OffsetShowingRowAtBottom(6);
    // Rows are 300 high and the list 1280: seven rows end at 2100, so the offset is 2100 - 1280 =
    // 820.
    EXPECT_FLOAT_EQ(target, 7 * 300.0f - 1280.0f) << "the row's bottom edge at the list's";
    // One step after opening, the list must still be near its top; a jump straight to the row
    // would already be at 820.
    EXPECT_LT(list->ScrollOffset(), target / 4);
    StepSeconds(0.5f);
    // A scroll of constant speed would be at about half the way here, so being beyond it shows the
    // fast start.
    EXPECT_GT(list->ScrollOffset(), target / 2) << "an ease-out";
    EXPECT_LT(list->ScrollOffset(), target);
    // Makes 1.1 seconds in all, just past the end of the scroll.
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(list->ScrollOffset(), target);
    auto* row = Row<RewardChristmasItem>(popup, 6);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->levelItem, 20);
}

// Scrolls through 200 rows, three of them milestones, and checks at each stop that the views in
// sight show the right levels and that the list reuses views instead of creating one for each row.
TEST_F(SeasonalPopupTest, ALongTrackKeepsAConstantNumberOfRowViews) {
    UseTable(200, 1, {5, 50, 150});
    Arrange(10, 60);
    ChristmasEventPopup* popup = OpenTrack();
    engine::RecyclingList* list = popup->scroller.get();
    ASSERT_EQ(list->NumberOfCells(), 200);
    StepSeconds(1.1f);
    int most = list->CreatedCellCount();
    // Steps of one and a half rows, so that the stops fall on the edge of a row and in the middle
    // of one by turns. The last stops lie beyond 58720, where the content ends, to test that edge
    // as well.
    for (float offset = 0; offset <= 200 * 300.0f; offset += 450) {
        list->SetScrollOffset(offset);
        Step();
        most = std::max(most, list->CreatedCellCount());
        for (int r = 0; r < list->NumberOfCells(); ++r) {
            engine::RectTransform* view = list->CellViewOf(r);
            // Most rows have no view at a given stop, which is expected.
            if (!view) continue;
            const int level = 209 - r;  // list row r shows table index 199 - r, laid out at stage 10
            // A reused view must have been bound to its new row; one that kept its old content
            // would show another level.
            if (auto* normal = view->gameObject()->GetComponent<RewardChristmasItem>())
                EXPECT_EQ(normal->levelItem, level);
            else if (auto* milestone = view->gameObject()->GetComponent<RewardPassChristmasItem>())
                EXPECT_EQ(milestone->levelItem, level);
            else
                ADD_FAILURE() << "row " << r << " has no row view";
        }
    }
    EXPECT_LE(most, 12) << "rows in sight and one on each side, of two kinds";
    // At these stops the 1280 high list touches five rows of 300, and one more on each side makes
    // seven.
    EXPECT_LE(list->ActiveCellCount(), 7);
}

TEST_F(SeasonalPopupTest, AFingerDragsTheListAndTheRowsFollow) {
    UseTable(40, 1);
    // Levels run from 10 to 49 and level 10 is the last one won, so the player's row is list row
    // 39 and the list can move only towards its top.
    Arrange(10, 11);  // the player's row is the last: the list rests at its end
    ChristmasEventPopup* popup = OpenTrack();
    engine::RecyclingList* list = popup->scroller.get();
    // The opening scroll must be over before the finger goes down, otherwise the two movements
    // would mix.
    StepSeconds(1.1f);
    const float end = list->ScrollOffset();
    ASSERT_GT(end, 0);
    const engine::Vector2 from = screentest::UiRig::CentreOf(list->transform());
    engine::Input::InjectPointerDown(from);
    Step();
    for (int i = 1; i <= 10; ++i) {
        // Downwards on the screen: the content follows the finger towards the top of the list.
        engine::Input::InjectPointerMove({from.x, from.y - 60.0f * static_cast<float>(i)});
        Step();
    }
    engine::Input::InjectPointerUp({from.x, from.y - 600});
    // Lets any movement after the release run out before the offset is read.
    StepSeconds(1);
    // The finger travels ten times 60, which is 600, and the list must follow for more than 500 of
    // that.
    EXPECT_LT(list->ScrollOffset(), end - 500);
    // The row at the top edge may be partly cut off, so the test looks at the one below it. With
    // 40 rows, list row r shows level 49 - r.
    const int first = static_cast<int>(list->ScrollOffset() / 300);
    auto* row = Row<RewardChristmasItem>(popup, first + 1);
    ASSERT_NE(row, nullptr) << "the rows in sight have their views";
    EXPECT_EQ(row->levelItem, 49 - (first + 1));
    EXPECT_EQ(list->CellViewOf(list->NumberOfCells() - 1), nullptr) << "the last row scrolled away";
}

// There are three ways out of the popup or past it: play starts the level and closes without the
// callback, the close button closes and calls it, and the pass button opens the pass popup.
TEST_F(SeasonalPopupTest, PlayStartsTheCurrentStageAndTheCloseButtonReportsBack) {
    UseTable(3, 2);
    Arrange(12, 13);
    int reported = 0;
    user->SetStage(9);
    // A refused opening returns false and does not run the callback; the count is still 0 after
    // play below.
    EXPECT_FALSE(ChristmasEventPopup::OpenFromHomeTab([&] { ++reported; })) << "locked below stage 10";
    user->SetStage(13);
    ASSERT_TRUE(ChristmasEventPopup::OpenFromHomeTab([&] { ++reported; }));
    Step();
    auto* popup = Shown<ChristmasEventPopup>(Define::UIName::CHRISTMAS_EVENT_POPUP);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->txtPlay->text(), "Level 13");
    TapButton(popup->btnPlay.get());
    Step();
    EXPECT_EQ(play.started, std::vector<int>{13});
    EXPECT_EQ(Shown<ChristmasEventPopup>(Define::UIName::CHRISTMAS_EVENT_POPUP), nullptr);
    EXPECT_EQ(reported, 0) << "play does not report back";

    ASSERT_TRUE(ChristmasEventPopup::OpenFromHomeTab([&] { ++reported; }));
    StepSeconds(0.3f);
    // This is the pointer from the first opening: the same view is shown again, so its widgets can
    // still be used.
    TapButton(popup->btnClose.get());
    Step();
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(Shown<ChristmasEventPopup>(Define::UIName::CHRISTMAS_EVENT_POPUP), nullptr);

    // The last reward is at level 16, so at stage 17 no reward is left to play for and the play
    // button goes away, while the pass can still be bought.
    user->SetStage(17);  // every reward level passed
    OpenTrack();
    EXPECT_FALSE(popup->btnPlay->gameObject()->activeSelf());
    TapButton(popup->btnBattlePass.get());
    Step();
    EXPECT_NE(Shown<ChristmasBattlePassPopup>(Define::UIName::CHRISTMAS_BATTLEPASS_POPUP), nullptr);
}

// The device clock is set by hand and the popup is stepped separately. The popup first has to
// notice the end date, then stays for one more second, then closes.
TEST_F(SeasonalPopupTest, TheCountdownClosesThePopupAtTheEndDate) {
    UseTable(3, 2);
    Arrange(12, 13);
    clock->SetLocalNow(engine::DateTime(2027, 1, 9, 23, 59, 58));
    int reported = 0;
    ASSERT_TRUE(ChristmasEventPopup::OpenFromHomeTab([&] { ++reported; }));
    auto* popup = Shown<ChristmasEventPopup>(Define::UIName::CHRISTMAS_EVENT_POPUP);
    ASSERT_NE(popup, nullptr);
    // From 23:59:58 to midnight, the end date set in the fixture.
    EXPECT_EQ(popup->txtTime->text(), "00:00:02");
    StepSeconds(1.05f);
    clock->SetLocalNow(engine::DateTime(2027, 1, 10));
    StepSeconds(1.1f);
    EXPECT_NE(Shown<ChristmasEventPopup>(Define::UIName::CHRISTMAS_EVENT_POPUP), nullptr)
        << "it shows the end for one second";
    StepSeconds(1.0f);
    EXPECT_EQ(Shown<ChristmasEventPopup>(Define::UIName::CHRISTMAS_EVENT_POPUP), nullptr);
    // The callback belongs to the close button; running out of time is not reported.
    EXPECT_EQ(reported, 0);
}

// With the event already over, the home tab call lays out no levels, so the list has nothing to
// show. The popup must cope with that and close by itself instead of reading a row that does not
// exist.
TEST_F(SeasonalPopupTest, AnEmptyTrackShowsNoRowsAndTheEndedEventClosesIt) {
    UseTable(3, 2);
    user->SetStage(15);
    clock->SetLocalNow(engine::DateTime(2027, 1, 11));
    event->SetChristmasEventForHomeTab();
    ASSERT_TRUE(event->Data().levelRewardItem.empty());
    engine::LogCapture log;
    ChristmasEventPopup* popup = OpenTrack();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->scroller->NumberOfCells(), 0);
    EXPECT_EQ(popup->scroller->CreatedCellCount(), 0);
    EXPECT_EQ(log.Count(""), 0) << "nothing fails";
    StepSeconds(1.2f);
    EXPECT_EQ(Shown<ChristmasEventPopup>(Define::UIName::CHRISTMAS_EVENT_POPUP), nullptr);
}

// The product ids that the player owns and the buttons that should then be visible. For the Xmas
// pass exactly one of buy, bought and owned is shown, for the Santa pass either buy or bought.
struct PassCase {
    std::vector<std::string> owned;
    bool buyXmass, boughtXmass, ownedXmass, buySanta, boughtSanta;
};

// Either Santa product also covers the Xmas pass, which then reads as owned. If the Xmas pass was
// bought itself, bought wins over owned, as the last case shows. The two cases with only a Santa
// product are the same state.
TEST_F(SeasonalPopupTest, ThePassPopupShowsTheFourOwnershipStates) {
    const std::vector<PassCase> cases{
        {{}, true, false, false, true, false},
        {{"xmaspass"}, false, true, false, true, false},
        {{"santapass"}, false, false, true, false, true},
        {{"santapasstwo"}, false, false, true, false, true},
        {{"xmaspass", "santapasstwo"}, false, true, false, false, true},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.owned));
        iap->SetData(nlohmann::json{{"iapPurchased", c.owned}}.dump());
        auto* popup = ui->Open<ChristmasBattlePassPopup>(Define::UIName::CHRISTMAS_BATTLEPASS_POPUP);
        ASSERT_NE(popup, nullptr);
        Step();
        EXPECT_EQ(popup->btnXmassPass->gameObject()->activeSelf(), c.buyXmass);
        EXPECT_EQ(popup->btnBoughtXmassPass->gameObject()->activeSelf(), c.boughtXmass);
        EXPECT_EQ(popup->btnOwnedXmassPass->gameObject()->activeSelf(), c.ownedXmass);
        EXPECT_EQ(popup->btnSantaPass->gameObject()->activeSelf(), c.buySanta);
        EXPECT_EQ(popup->btnBoughtSantaPass->gameObject()->activeSelf(), c.boughtSanta);
        EXPECT_EQ(popup->txtPriceXmass->text(), "US$ 4.99");
        EXPECT_EQ(popup->txtPriceSanta->text(), "US$ 9.99");
        ui->Close(popup, true);
        Step();
    }
}

// Buys the Xmas pass, then the upgrade, then the full Santa pass with nothing owned. Each purchase
// reports the same text twice: as the placement in the purchase log and as the source of the coins
// in analytics.
TEST_F(SeasonalPopupTest, EachPassIsBoughtWithItsPlacementAndSource) {
    auto* popup = ui->Open<ChristmasBattlePassPopup>(Define::UIName::CHRISTMAS_BATTLEPASS_POPUP);
    Step();
    popup->onClickXmassPassButton();
    popup->onClickXmassPassButton();  // a second press while the store asks
    ASSERT_EQ(store->initiated, std::vector<std::string>{"xmaspass"});
    store->Deliver("xmaspass", "T1");
    Step();
    EXPECT_NE(Shown<RewardPopup>(Define::UIName::REWARD_POPUP), nullptr);
    EXPECT_TRUE(ChristmasEventManager::IsPurchasedXmasPass());
    // After the Xmas pass the popup closes itself shortly after the reward is shown.
    StepSeconds(0.5f);
    EXPECT_EQ(Shown<ChristmasBattlePassPopup>(Define::UIName::CHRISTMAS_BATTLEPASS_POPUP), nullptr);
    CloseAll();

    popup = ui->Open<ChristmasBattlePassPopup>(Define::UIName::CHRISTMAS_BATTLEPASS_POPUP);
    Step();
    popup->onClickSantaPassButton();
    ASSERT_EQ(store->initiated.back(), "santapasstwo") << "the upgrade for an owner of the Xmas pass";
    store->Deliver("santapasstwo", "T2");
    Step();
    EXPECT_TRUE(ChristmasEventManager::IsPurchasedSantaPass());
    // Read on the same open popup, so the buttons must change on delivery without the popup being
    // opened again.
    EXPECT_TRUE(popup->btnBoughtXmassPass->gameObject()->activeSelf());
    EXPECT_TRUE(popup->btnBoughtSantaPass->gameObject()->activeSelf());
    EXPECT_EQ(placements.lines, (std::vector<std::string>{"xmaspass christmas_xmass_pass",
                                                          "santapasstwo christmas_santa_pass"}));
    EXPECT_EQ(Earned(), (std::vector<std::string>{"100 christmas_xmass_pass", "100 christmas_santa_pass"}));
    CloseAll();

    iap->SetData("");
    popup = ui->Open<ChristmasBattlePassPopup>(Define::UIName::CHRISTMAS_BATTLEPASS_POPUP);
    Step();
    popup->onClickSantaPassButton();
    // With no Xmas pass owned, the same button asks for the full pass instead of the upgrade. The
    // placement stays the same for both products.
    ASSERT_EQ(store->initiated.back(), "santapass");
    store->Deliver("santapass", "T3");
    Step();
    EXPECT_EQ(placements.lines.back(), "santapass christmas_santa_pass");
    EXPECT_EQ(Earned().back(), "100 christmas_santa_pass");
}

// A failure shows a notice that can be closed, over a pass popup that stays open, so the player
// can try again. No pass is granted and no coins are recorded.
TEST_F(SeasonalPopupTest, AFailedPassPurchaseShowsTheFixedTextAndKeepsThePopup) {
    auto* popup = ui->Open<ChristmasBattlePassPopup>(Define::UIName::CHRISTMAS_BATTLEPASS_POPUP);
    Step();
    popup->onClickXmassPassButton();
    store->Fail("xmaspass");
    Step();
    auto* notice = Shown<NoticePopup>(Define::UIName::NOTICE_POPUP);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->txtNotice->text(), "Your Payment was not successful");
    EXPECT_TRUE(notice->closeButton->gameObject()->activeSelf());
    EXPECT_NE(Shown<ChristmasBattlePassPopup>(Define::UIName::CHRISTMAS_BATTLEPASS_POPUP), nullptr);
    EXPECT_FALSE(ChristmasEventManager::IsPurchasedXmasPass());
    EXPECT_TRUE(Earned().empty());
}

// Whole percentages have no decimals and fractions no trailing zeros: 30 gives "-30%" and not
// "-30.0%", while 12.5 keeps its one decimal.
TEST(EventMartShelfText, TheDiscountIsWrittenAsAPlainNumber) {
    for (const auto& [percent, text] : std::vector<std::pair<float, std::string>>{
             {30, "-30%"}, {25, "-25%"}, {12.5f, "-12.5%"}, {0.5f, "-0.5%"}})
        EXPECT_EQ(EventMartShelf::SaleOffText(percent), text);
}

// Adds the mart to the same shop, clock and event. OpenMart replaces the rows, lets the manager
// read them and hands the result to the popup, so a test states only its rows. A popup that did
// not open comes back as null for the test to assert on.
class EventMartTest : public SeasonalPopupTest {
protected:
    EventMartPopup* OpenMart(std::vector<EventMartData> rows) {
        mart->Config().SetDatas(std::move(rows));
        mart->Init();
        auto* popup = ui->Open<EventMartPopup>(Define::UIName::EVENT_MART_POPUP);
        if (popup) popup->Init(mart->GetChristmasEventMartData());
        Step();
        return popup;
    }
};

// The position comes from the first row with an id and the discount from the last: mart1 stays in
// front of mart2 but now has 40 percent off.
TEST_F(EventMartTest, ALaterRowWithTheSameIdReplacesTheEarlierInItsPlace) {
    mart->Config().SetDatas({{"mart1", 0}, {"mart2", 0}, {"mart1", 40}});
    mart->Init();
    const auto rows = mart->GetChristmasEventMartData();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, "mart1");
    EXPECT_FLOAT_EQ(rows[0].salePercent, 40);
    EXPECT_EQ(rows[1].id, "mart2");
}

// A row with a discount sells another product, its id with "_sale" added. The percentage is only a
// label: 25 percent off 4.99 would be about 3.74, but the price shown and charged is the 3.99 that
// the store offers for mart2_sale.
TEST_F(EventMartTest, AShelfOnSaleShowsTheDiscountAndBuysTheSaleProduct) {
    EventMartPopup* popup = OpenMart({{"mart1", 0}, {"mart2", 25}});
    ASSERT_NE(popup, nullptr);
    EventMartShelf* plain = popup->_shelves[0].get();
    EventMartShelf* sale = popup->_shelves[1].get();
    EXPECT_TRUE(plain->_readyButtonNoSale->gameObject()->activeSelf());
    EXPECT_FALSE(plain->_readyButtonSale->gameObject()->activeSelf());
    EXPECT_EQ(plain->_priceText->text(), "US$ 1.99");
    EXPECT_TRUE(sale->_readyButtonSale->gameObject()->activeSelf());
    EXPECT_FALSE(sale->_readyButtonNoSale->gameObject()->activeSelf());
    EXPECT_EQ(sale->_saleOffText->text(), "-25%");
    // The field names read the other way round: on the sale button this one holds the price to
    // pay, and _readySalePriceText the regular price, struck through.
    EXPECT_EQ(sale->_readyNoSalePriceText->text(), "US$ 3.99");
    EXPECT_EQ(sale->_readySalePriceText->text(), "<s color=#FF0000>US$ 4.99</s>");
    EXPECT_TRUE(popup->_shelves[2]->Data().id.empty()) << "a shelf without a row is left as it is";

    StepSeconds(0.3f);
    TapButton(sale->_readyButtonSale.get());
    sale->OnBuyButtonClicked();  // a second press while the store asks
    ASSERT_EQ(store->initiated, std::vector<std::string>{"mart2_sale"});
    store->Deliver("mart2_sale", "T1");
    Step();
    EXPECT_EQ(placements.lines, std::vector<std::string>{"mart2_sale christmas_event_mart"});
    EXPECT_EQ(Earned(), std::vector<std::string>{"100 christmas_event_mart"});
    EXPECT_NE(Shown<RewardPopup>(Define::UIName::REWARD_POPUP), nullptr);
    // The shelf turns to sold out on delivery, while the mart is still open.
    EXPECT_TRUE(sale->IsPurchased());
    EXPECT_TRUE(sale->_soldOutGroup->activeSelf());
    EXPECT_FALSE(sale->_readyGroup->activeSelf());
    EXPECT_EQ(sale->_soldOutText->text(), "Sold out");
}

// A row stands for one item with two products, so buying either one sells it out. That still holds
// after the discount has ended, as in the case with mart2_sale bought and 0 percent. Buying mart1
// has no effect on mart2.
TEST_F(EventMartTest, ARowIsSoldWhenEitherOfItsProductsWasBought) {
    struct Case {
        std::vector<std::string> bought;
        float salePercent;
        bool sold;
    };
    for (const Case& c : {Case{{}, 25, false}, Case{{"mart2"}, 25, true}, Case{{"mart2_sale"}, 25, true},
                          Case{{"mart2_sale"}, 0, true}, Case{{"mart1"}, 0, false}}) {
        SCOPED_TRACE(testing::PrintToString(c.bought) + " " + std::to_string(c.salePercent));
        iap->SetData(nlohmann::json{{"iapPurchased", c.bought}}.dump());
        EventMartPopup* popup = OpenMart({{"mart2", c.salePercent}});
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->_shelves[0]->IsPurchased(), c.sold);
        EXPECT_EQ(popup->_shelves[0]->_soldOutGroup->activeSelf(), c.sold);
        popup->_shelves[0]->OnBuyButtonClicked();
        EXPECT_EQ(store->initiated.empty(), c.sold) << "a sold row does not sell again";
        store->initiated.clear();
        // Ends the purchase that an unsold row has just started; left open, it could block the
        // press in the next case.
        store->Fail();
        CloseAll();
    }
}

// The price text comes from the store and is placed inside a strike-through tag, so any tag in it
// has to lose its effect.
TEST_F(EventMartTest, TheStoresPriceTextCannotOpenMarkup) {
    products[4].SetPriceString("<color=#00FF00>4.99</s>");  // "mart2"
    EventMartPopup* popup = OpenMart({{"mart2", 25}});
    ASSERT_NE(popup, nullptr);
    const std::string shown = popup->_shelves[0]->_readySalePriceText->text();
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // text begins with the popup's own tag.
    EXPECT_EQ(shown.rfind("<s color=#FF0000>", 0), 0u);
    // The next "<" after the opening tag must be that of the final "</s>". An unchanged price
    // would put "<color" there first, and its own "</s>" would end the strike-through early.
    EXPECT_EQ(shown.find('<', 1), shown.rfind("</s>")) << shown;
}

TEST_F(EventMartTest, TheMartClosesAtTheEndDateAndUnlocksOnlyAtItsStage) {
    clock->SetLocalNow(engine::DateTime(2027, 1, 9, 23, 59, 58, 500, engine::DateTimeKind::Unspecified));
    // 1.5 seconds are left and count as 1.
    EXPECT_EQ(mart->GetChristmasEventMartTimeLeft(), 1) << "whole seconds, truncated";
    EventMartPopup* popup = OpenMart({{"mart1", 0}});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_timeText->text(), "00:00:01");
    clock->SetLocalNow(engine::DateTime(2027, 1, 10));
    StepSeconds(2.2f);
    EXPECT_EQ(Shown<EventMartPopup>(Define::UIName::EVENT_MART_POPUP), nullptr);
    clock->SetLocalNow(engine::DateTime(2027, 1, 10, 0, 0, 1, 500, engine::DateTimeKind::Unspecified));
    // Cutting goes towards zero after the end as well: -1.5 becomes -1, where rounding down would
    // give -2.
    EXPECT_EQ(mart->GetChristmasEventMartTimeLeft(), -1);

    // The stage limit includes 999999 itself. OpenMart goes straight to the popup, which is why
    // the other mart tests need no such stage.
    user->SetStage(999998);
    EXPECT_FALSE(mart->IsUnlockFeature());
    user->SetStage(999999);
    EXPECT_TRUE(mart->IsUnlockFeature());
}

}  // namespace

namespace {

// The three screens as a player sees them (build-test/screenshots/seasonal-*.png).
TEST_F(EventMartTest, Screenshots) {
    // Chosen to get many looks into one picture: levels 10 to 28, a milestone at 18, chests of two
    // rewards at 16 and 24, and a player at 17 with rewards won, claimed and still ahead.
    UseTable(10, 2, {4}, {3, 7});
    Arrange(10, 17);
    event->ClaimRewardNormal(10);
    event->ClaimRewardPass(10);
    OpenTrack();
    // Past the one second scroll, so the picture shows the list at rest on the player's row.
    StepSeconds(1.5f);
    screentest::UiRig::Screenshot("seasonal-track");
    CloseAll();

    // Owning only the Xmas pass shows a bought pass next to one that is for sale.
    iap->SetData(nlohmann::json{{"iapPurchased", {Define::IapID::XMAS_PASS}}}.dump());
    ui->Open(Define::UIName::CHRISTMAS_BATTLEPASS_POPUP);
    StepSeconds(0.5f);
    screentest::UiRig::Screenshot("seasonal-passes");
    CloseAll();

    // One shelf sold out and one on sale, so both looks are in the same picture.
    iap->SetData(nlohmann::json{{"iapPurchased", {"mart1"}}}.dump());
    OpenMart({{"mart1", 0}, {"mart2", 25}});
    StepSeconds(0.5f);
    screentest::UiRig::Screenshot("seasonal-mart");
}

}  // namespace
