// The collection screen on the shipped tables: the sub-tab shell and its badges, the item cells and
// sets with their claims, the detail popup, the theme, shelf and item-skin cards, and the lesson
// that leads a player to the screen.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/tessaro/localization/LocalizationManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/items/ItemManager.h"
#include "gameplay/ports/CollectionPorts.h"
#include "gameplay/ports/HomePorts.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/ChestButton.h"
#include "gameplay/screens/NoticePopup.h"
#include "gameplay/screens/RewardPopup.h"
#include "gameplay/tutorial/TutorialManager.h"
#include "meta/collection/CollectionDetailPopup.h"
#include "meta/collection/CollectionItemMatchItemView.h"
#include "meta/collection/CollectionItemMatchTab.h"
#include "meta/collection/CollectionItemSetCellView.h"
#include "meta/collection/CollectionItemSetsManager.h"
#include "meta/collection/CollectionItemSetsTab.h"
#include "meta/collection/CollectionTab.h"
#include "meta/collection/CollectionTabButton.h"
#include "meta/collection/ItemMatchView.h"
#include "meta/itemskin/ChooseItemSkinPopup.h"
#include "meta/itemskin/CollectionItemSkinsTab.h"
#include "meta/itemskin/ItemSkinViewV2.h"
#include "meta/itemskin/SkinSelectView.h"
#include "meta/reddot/RedDotManager.h"
#include "meta/shelf/ShelfCollectionView.h"
#include "meta/shelf/ShelfManager.h"
#include "meta/shelf/ShelvesCollectionTab.h"
#include "meta/theme/ThemeCollectionTab.h"
#include "meta/theme/ThemeJigsawView.h"
#include "meta/theme/ThemeManager.h"
#include "tests/meta/PopupSceneSupport.h"

namespace {

using tessaro::localization::LocalizationManager;

// A null pointer counts as not visible, so a part that was never made and a part that is switched
// off give the same answer. The state is asked in the hierarchy, whereas the badge checks further
// down read the object's own flag with activeSelf.
bool Visible(const engine::GameObject* object) {
    return object && object->activeInHierarchy();
}
// Takes a reference to a component and asks about the object it sits on. The reference is tested
// first because gameObject() is called through it.
template <class T>
bool Visible(const engine::Ref<T>& ref) {
    return ref && Visible(ref->gameObject());
}
// A reference to a game object needs its own overload, since the template above would ask the
// object for its gameObject(). Being a plain function, it is preferred over the template when both
// match.
bool Visible(const engine::Ref<engine::GameObject>& ref) {
    return Visible(ref.get());
}

// Holds the managers behind the screen on one object, in a scene that starts at a fixed time.
// Tests put state in through the managers, build or show the page, then read the views' own
// fields. Where the order matters it is part of the test: state set before BuildScreen is there
// for the first showing, while state set afterwards must reach the views by a change event or by
// showing the page again.
class CollectionScreenTest : public metatest::PopupScene {
protected:
    // Each manager gets its saved data first and is then initialised, and UserData comes before
    // the managers whose purchases and claims change its coins.
    CollectionScreenTest() : PopupScene(engine::DateTime(2024, 6, 10, 9, 0, 0)) {
        engine::GameObject* main = engine::GameObject::Create("Meta");
        user = main->AddComponent<UserData>();
        // The card tests rely on this amount: a shelf at 800 can be bought and leaves 200, one at
        // 1200 cannot, and a skin priced 250.7 leaves 750.
        user->SetData(R"({"coin":1000})");
        items = main->AddComponent<ItemManager>();
        items->SetData("");
        items->Init();
        sets = main->AddComponent<CollectionItemSetsManager>();
        sets->SetData("");
        sets->Init();
        themes = main->AddComponent<ThemeManager>();
        themes->SetData("");
        themes->Init();
        shelves = main->AddComponent<ShelfManager>();
        shelves->SetData("");
        shelves->Init();
        KnowSound(Define::SoundName::SFX_BUTTON_CLICK);
    }
    // The tutorial manager is reached through a static I(), not through this fixture, so it is
    // reset after each test. Otherwise a lesson that was played in one test could count as done in
    // the next.
    ~CollectionScreenTest() override { TutorialManager::ResetForTests(); }

    // Builds the screen in the menu layer and runs two steps, so that the first page is chosen and
    // shown before a test looks at it. The returned tab is the way to the pages, buttons and
    // cells.
    CollectionTab* BuildScreen() {
        CollectionTab* tab = CollectionTab::Build(ui->LayerContainer(molvane::EUILayer::Menu));
        Step(2);
        return tab;
    }
    // Finds the button by its type, not its position, and taps it, so the choice goes through the
    // same path as a player's. A type without a button taps nothing and raises no failure here;
    // the checks after the call have to notice it.
    void Choose(CollectionTab* tab, ECollectionType type) {
        for (const auto& button : tab->_tabButtons)
            if (button->_type == type) TapButton(button->_button.get());
        Step(2);
    }
    // The id must be in the item table, because the lookup's result is dereferenced without a
    // check. What comes back is a reference, so a test that loads another table should ask again.
    const ItemMatchData& Item(const std::string& id) const {
        return *items->MatchConfig().GetItemMatchData(id);
    }
    // Brings the item to `count` saved matches.
    void Matched(const std::string& id, int32_t count) { sets->ModifyCollectionProgress(id, count, false); }
    template <class T>
    T* ShownPopup(const char* id) const {
        // Gives null when no such popup is shown, which tests use to prove that a refused action
        // opened nothing.
        return Shown<T>(id);
    }
    // Needs an item with at least one reward. The tests add the result to the coin count, so the
    // first reward must be coins.
    int32_t FirstReward(const std::string& id) const { return Item(id).rewards.front().amount; }

    // These point to components created by AddComponent in the constructor; the fixture does not
    // delete them.
    UserData* user = nullptr;
    ItemManager* items = nullptr;
    CollectionItemSetsManager* sets = nullptr;
    ThemeManager* themes = nullptr;
    ShelfManager* shelves = nullptr;
};

// Counts clicks to tell a real change of page from a tap that is ignored. Building the screen
// clicks once, the second tap on the theme button adds nothing, and the five switches below add
// one each.
TEST_F(CollectionScreenTest, TheShellChoosesThemesFirstAndSwitchesPagesOnce) {
    CollectionTab* tab = BuildScreen();
    EXPECT_EQ(tab->CurrentTab(), ECollectionType::Theme);
    EXPECT_EQ(Plays(Define::SoundName::SFX_BUTTON_CLICK), 1u) << "the first choice clicks once";
    EXPECT_TRUE(Visible(tab->_themeTab));
    EXPECT_FALSE(Visible(tab->_itemMatchTab));
    EXPECT_TRUE(Visible(tab->_tabButtons[0]->_selectedGroup));
    EXPECT_FALSE(Visible(tab->_tabButtons[1]->_selectedGroup));

    Choose(tab, ECollectionType::Theme);
    EXPECT_EQ(Plays(Define::SoundName::SFX_BUTTON_CLICK), 1u) << "the shown page ignores its own button";

    // Pairs a type with a pointer to the member that holds its page, so one loop can check the
    // matching root on the same tab.
    struct Case {
        ECollectionType type;
        engine::Ref<engine::GameObject> CollectionTab::*root;
    };
    // The theme page stands last because it is the one already shown: as the first row its button
    // would be ignored and the click count would be one short.
    const std::vector<Case> cases{
        {ECollectionType::ItemMatch, &CollectionTab::_itemMatchTab},
        {ECollectionType::ItemSet, &CollectionTab::_itemSetTab},
        {ECollectionType::ItemSkin, &CollectionTab::_itemSkinTab},
        {ECollectionType::ShelfSkin, &CollectionTab::_shelfSkinTab},
        {ECollectionType::Theme, &CollectionTab::_themeTab},
    };
    for (const Case& c : cases) {
        Choose(tab, c.type);
        EXPECT_EQ(tab->CurrentTab(), c.type);
        // Counts the visible roots. With the check that the chosen root is visible, a count of 1
        // also proves that the page before it was hidden.
        int shown = 0;
        for (auto root :
             {&CollectionTab::_themeTab, &CollectionTab::_itemMatchTab, &CollectionTab::_itemSetTab,
              &CollectionTab::_itemSkinTab, &CollectionTab::_shelfSkinTab})
            shown += Visible(tab->*root) ? 1 : 0;
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(Visible(tab->*c.root));
    }
    // One click for the first choice plus five switches make 6.
    EXPECT_EQ(Plays(Define::SoundName::SFX_BUTTON_CLICK), 6u);

    // The lesson's route: the home menu's collection tab, then the item-match page.
    HomeMenuEvents::OnTabTypeChanged.Invoke(HomeTabType::Home);
    // The home menu's event hides the whole screen, not just the page inside it, and the same
    // event with the collection type brings it back.
    EXPECT_FALSE(Visible(tab->collectionTab));
    HomeMenuEvents::OnTabTypeChanged.Invoke(HomeTabType::Collection);
    // The page is chosen here by an event instead of a button. The lesson test at the end expects
    // to land on this same page after its confirm button.
    CollectionTabEvents::OnCollectionTabChanged.Invoke(ECollectionType::ItemMatch);
    EXPECT_TRUE(Visible(tab->collectionTab));
    EXPECT_EQ(tab->CurrentTab(), ECollectionType::ItemMatch);
}

// Prepares three flags, builds the screen, and compares the changes heard with an exact list, so
// an extra push or another order fails as well as a wrong value.
TEST_F(CollectionScreenTest, BadgesArePushedInOrderAndTheSkinPageClearsItsFlag) {
    // Each flag starts opposite to what the push sets, so every push is a change that is heard.
    RedDotManager::SetRedDotStatus(ERedDotType::CollectionThemeTabButton, true);
    std::vector<std::pair<ERedDotType, bool>> pushed;
    // The listener is added after the theme flag was preset, so that preset is not recorded.
    auto token =
        RedDotManager::OnRedDotStatusChanged.Add([&](ERedDotType t, bool on) { pushed.emplace_back(t, on); });
    // This and the next two changes come before BuildScreen, because the list below is what the
    // opening of the screen pushes from them.
    themes->UnlockTheme("2", nullptr);  // a new theme: its badge
    Matched("1", Item("1").matchTime);  // a claimable item: the sets badge
    items->IsHaveNewSkin = true;
    CollectionTab* tab = BuildScreen();
    const std::vector<std::pair<ERedDotType, bool>> first{{ERedDotType::CollectionThemeTabButton, false},
                                                          {ERedDotType::CollectionItemSetTabButton, true},
                                                          {ERedDotType::CollectionItemSkinTabButton, true}};
    EXPECT_EQ(pushed, first) << "the theme page shown first clears the new-theme flag before the push";
    // Button 2 belongs to the sets page and button 3 to the item skins. The dot is looked up by
    // its path below the button, and activeSelf reads the dot's own switch whatever its parents
    // show.
    engine::GameObject* setBadge =
        tab->_tabButtons[2]->gameObject()->transform()->Find("RedDot/Dot")->gameObject();
    engine::GameObject* skinBadge =
        tab->_tabButtons[3]->gameObject()->transform()->Find("RedDot/Dot")->gameObject();
    EXPECT_TRUE(setBadge->activeSelf());
    EXPECT_TRUE(skinBadge->activeSelf());

    // Showing the page uses up the new-skin flag; the badge is pushed after that and so reads the
    // cleared value.
    Choose(tab, ECollectionType::ItemSkin);
    EXPECT_FALSE(items->IsHaveNewSkin);
    EXPECT_FALSE(skinBadge->activeSelf()) << "the page's enable step ran before the push";
    // The listener holds a reference to the local list, so it has to go before the list does.
    RedDotManager::OnRedDotStatusChanged.Remove(token);
}

// Follows one ready item from its claim button to the paid state, next to an untouched item that
// stays hidden.
TEST_F(CollectionScreenTest, ItemMatchCellsSitOnRowsOfThreeAndClaimOnce) {
    CollectionTab* tab = BuildScreen();
    // Three matches more than needed: an item past its requirement is still ready to claim. The
    // change is made after the screen was built but before its page is chosen.
    Matched("2", Item("2").matchTime + 3);
    Choose(tab, ECollectionType::ItemMatch);
    auto* page = tab->_itemMatchTab->GetComponent<CollectionItemMatchTab>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->_dictItemView.Entries().size(), 30u);
    // 30 items in rows of three fill 10 rows exactly; the next test covers the numbers that do not
    // divide evenly.
    EXPECT_EQ(page->ShownBackgroundRows(), 10);
    CollectionItemMatchItemView* cell = page->_dictItemView.Find("2")->get();
    CollectionItemMatchItemView* locked = page->_dictItemView.Find("1")->get();
    EXPECT_TRUE(Visible(cell->_claimButton));
    EXPECT_FALSE(Visible(cell->_hiddenImage));
    EXPECT_TRUE(Visible(locked->_hiddenImage));
    EXPECT_FALSE(Visible(locked->_claimButton));
    // The cell shows the bare amount, while the detail popup puts an "x" in front of it.
    EXPECT_EQ(cell->_rewardText->text(), std::to_string(FirstReward("2")));

    const int32_t coins = user->Coin();
    // Calls the handler directly instead of tapping, so the second call still reaches it after the
    // button has been hidden. The claim itself must refuse it, not just the look of the cell.
    cell->TapClaim();
    cell->TapClaim();  // a stale second tap pays nothing
    EXPECT_EQ(user->Coin(), coins + FirstReward("2"));
    // One entry in the list shows that coins were earned once, under the collection's source name.
    EXPECT_EQ(EarnedSources(), std::vector<std::string>{"collection"});
    EXPECT_TRUE(sets->GetItemMatchProgressData("2").isClaimed);
    EXPECT_FALSE(Visible(cell->_claimButton));
    EXPECT_TRUE(Visible(cell->_mainImage));
    EXPECT_NE(ShownPopup<RewardPopup>(Define::UIName::REWARD_POPUP), nullptr);
}

// The number of rows is the number of items divided by three, rounded up: 7 items need 3 rows (3 +
// 3 + 1), 6 need 2, 1 needs 1, and an empty table needs none.
TEST_F(CollectionScreenTest, TheBackgroundRowsFollowTheNumberOfItems) {
    struct Case {
        int items;
        int rows;
    };
    for (const Case c : std::vector<Case>{{7, 3}, {6, 2}, {1, 1}, {0, 0}}) {
        // Writes the table as a JSON array, with a comma before each entry but the first. One item
        // gives [{"id":"1","matchTime":2,"rewardDataString":"Currency-Coin-5"}] and zero items
        // give [], which must load too.
        std::string text = "[";
        for (int i = 1; i <= c.items; ++i)
            text += std::string(i > 1 ? "," : "") + R"({"id":")" + std::to_string(i) +
                    R"(","matchTime":2,"rewardDataString":"Currency-Coin-5"})";
        ASSERT_TRUE(items->MatchConfig().LoadFromText(text + "]", "items"));
        // A freshly loaded table is initialised before the page asks for it, in the same order the
        // skin table test uses.
        items->MatchConfig().Init();
        CollectionItemMatchTab tabModel;
        engine::GameObject* holder = engine::GameObject::Create("Rows");
        auto* page = holder->AddComponent<CollectionItemMatchTab>();
        // The page is made bare, without the screen around it, so the two things InitBackground
        // needs are set by hand: the parent for the rows and a function that makes one row below
        // it.
        page->_backgrouddParrent = engine::Ref<engine::Transform>(holder->transform());
        page->_backgroundItem = [](engine::Transform* parent) {
            return engine::GameObject::Create("Row", parent);
        };
        page->InitBackground();
        EXPECT_EQ(page->ShownBackgroundRows(), c.rows) << c.items << " items";
    }
}

// Takes one set from three finished items to four, and its chest from closed to open to claimed.
// It also separates what refreshes at once from what waits until the page is shown again.
TEST_F(CollectionScreenTest, SetCellsNameTheirProgressInTheLanguageAndPayTheChestOnce) {
    const CollectionItemSetData& set = *sets->Config().GetItemSetData("1");
    // Stops here if the set has another size, since the loop leaves out exactly the fourth item
    // and itemSet[3] is read later.
    ASSERT_EQ(set.itemSet.size(), 4u);
    // Each of the first three items gets its full match count, which gives the "(3/4)" expected
    // below.
    for (size_t i = 0; i < 3; ++i) Matched(set.itemSet[i].id, set.itemSet[i].matchTime);
    CollectionTab* tab = BuildScreen();
    Choose(tab, ECollectionType::ItemSet);
    auto* page = tab->_itemSetTab->GetComponent<CollectionItemSetsTab>();
    ASSERT_EQ(page->_cellViews.size(), 7u);
    CollectionItemSetCellView* cell = page->_cellViews[0].get();
    const std::string name = LocalizationManager::Instance()->GetString("STRING_COLLECTION_1");
    EXPECT_EQ(cell->nameText->text(), name + " (3/4)");
    EXPECT_TRUE(Visible(cell->chestButton->closeChest));

    // There is no step and no change of page between the switch and the check, so the cell has to
    // rewrite its label on the language change itself, keeping the count.
    LocalizationManager::Instance()->SetCurrentLanguage(engine::SystemLanguage::French);
    EXPECT_EQ(cell->nameText->text(),
              LocalizationManager::Instance()->GetString("STRING_COLLECTION_1") + " (3/4)");
    // Proves that the French name differs from the English one; without this the check above could
    // pass on a label that had not changed.
    EXPECT_NE(cell->nameText->text(), name + " (3/4)");
    // Back to English, because the English name kept above is compared again after the fourth
    // item.
    LocalizationManager::Instance()->SetCurrentLanguage(engine::SystemLanguage::English);

    // A tap on the closed chest pays nothing.
    const int32_t coins = user->Coin();
    TapButton(cell->chestButton->button.get());
    EXPECT_EQ(user->Coin(), coins);
    // The fourth item makes the chest open once the page is shown again.
    Matched(set.itemSet[3].id, set.itemSet[3].matchTime);
    EXPECT_TRUE(Visible(cell->items[3]->unlockGroup)) << "the item inside the set follows the change at once";
    // Leaves the page and returns, since the button of the page already shown is ignored and would
    // refresh nothing. Only then does the label read 4/4 and the chest open.
    Choose(tab, ECollectionType::Theme);
    Choose(tab, ECollectionType::ItemSet);
    EXPECT_EQ(cell->nameText->text(), name + " (4/4)");
    EXPECT_TRUE(Visible(cell->chestButton->openChest));
    // Called twice without a tap between: the first call pays the set's reward, and the second
    // must find the chest already claimed.
    cell->OnClickChest();
    cell->OnClickChest();
    EXPECT_EQ(user->Coin(), coins + set.rewards.front().amount);
    EXPECT_EQ(EarnedSources(), std::vector<std::string>{"collection"});
    EXPECT_TRUE(sets->IsCollectionChestClaimed("1"));
    EXPECT_TRUE(Visible(cell->chestButton->checkMarkImage));
    // A claimed chest goes back to the closed picture and adds a check mark, so the closed picture
    // alone does not tell a claimed chest from one that is not ready.
    EXPECT_TRUE(Visible(cell->chestButton->closeChest));
}

// Opens the popup twice, first for an item that can be claimed and then for a locked one, and
// checks that just one of its two groups, ready or find, shows at a time.
TEST_F(CollectionScreenTest, TheDetailPopupCapsTheCountTintsLockedItemsAndClaimsOnce) {
    const ItemMatchData& item = Item("5");
    // Five matches too many, so that the label and the bar have something to cap.
    Matched("5", item.matchTime + 5);
    auto* popup = ui->Open<CollectionDetailPopup>(Define::UIName::COLLECTION_DETAIL_POPUP);
    ASSERT_NE(popup, nullptr);
    popup->Init(item, nullptr);
    Step(2);
    const std::string req = std::to_string(item.matchTime);
    // The count is cut at the requirement: the label shows the needed number on both sides of the
    // slash, and the bar stops at a fill of 1.
    EXPECT_EQ(popup->progressText->text(), req + "/" + req);
    EXPECT_FLOAT_EQ(popup->fillBarImage->fillAmount(), 1.0f);
    EXPECT_EQ(popup->locationText->text(), LocalizationManager::Instance()->GetString("STRING_COLLECT_DONE"));
    // White leaves the picture in its own colours. The locked item below gets black with full
    // alpha, which shows just its outline.
    EXPECT_EQ(popup->itemImage->color(), (engine::Color{1, 1, 1, 1}));
    EXPECT_TRUE(Visible(popup->readyGroup));
    EXPECT_FALSE(Visible(popup->findGroup));
    EXPECT_EQ(popup->readyRewardText->text(), "x" + std::to_string(item.rewards.front().amount));

    const int32_t coins = user->Coin();
    // The handler runs twice, and the coins may rise by one reward only.
    popup->OnClickClaimButton();
    popup->OnClickClaimButton();
    EXPECT_EQ(user->Coin(), coins + item.rewards.front().amount);
    EXPECT_EQ(EarnedSources(), std::vector<std::string>{"collection"});
    StepSeconds(0.4f);

    // A locked item: black, with the way to go and play.
    const ItemMatchData& locked = Item("6");
    // A single match keeps the item locked as long as it needs more than one, which the "1/" label
    // and the remaining count below depend on.
    Matched("6", 1);
    popup = ui->Open<CollectionDetailPopup>(Define::UIName::COLLECTION_DETAIL_POPUP);
    int closed = 0;
    // The callback counts its calls, so a popup that reported its close twice would be caught
    // below.
    popup->Init(locked, [&closed] { ++closed; });
    Step(2);
    EXPECT_EQ(popup->itemImage->color(), (engine::Color{0, 0, 0, 1}));
    EXPECT_TRUE(Visible(popup->findGroup));
    EXPECT_FALSE(Visible(popup->readyGroup));
    EXPECT_EQ(popup->progressText->text(), "1/" + std::to_string(locked.matchTime));
    // The sentence takes two arguments, the matches still missing (the requirement minus the one
    // already made) and the item's translated name.
    EXPECT_EQ(popup->locationText->text(),
              LocalizationManager::Instance()->GetString(
                  "STRING_COLLECT_REQUIRE",
                  {locked.matchTime - 1, LocalizationManager::Instance()->GetString("STRING_NAME_ITEM_6")}));
    std::vector<HomeTabType> tabs;
    // Records the home menu's changes of tab, to show that the find button sends the player to the
    // home tab exactly once. The listener refers to a local list and is removed before the list is
    // checked.
    auto token = HomeMenuEvents::OnTabTypeChanged.Add([&tabs](HomeTabType t) { tabs.push_back(t); });
    TapButton(popup->findButton.get());
    StepSeconds(0.4f);
    HomeMenuEvents::OnTabTypeChanged.Remove(token);
    EXPECT_EQ(tabs, std::vector<HomeTabType>{HomeTabType::Home});
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ShownPopup<CollectionDetailPopup>(Define::UIName::COLLECTION_DETAIL_POPUP), nullptr);
}

// Checks two ways a change reaches an item inside its set: a claim made in the popup shows at
// once, and an import shows when the page is next shown.
TEST_F(CollectionScreenTest, AClaimInThePopupReachesTheSetCellAndACloudImportIsShown) {
    CollectionTab* tab = BuildScreen();
    const CollectionItemSetData& set = *sets->Config().GetItemSetData("2");
    const ItemMatchData& item = set.itemSet[0];
    Matched(item.id, item.matchTime);
    Choose(tab, ECollectionType::ItemSet);
    // Set "2" is the second cell, and its first item is the one brought to its full count above.
    // Its new mark stands for a reward that is waiting.
    ItemMatchView* view =
        tab->_itemSetTab->GetComponent<CollectionItemSetsTab>()->_cellViews[1]->items[0].get();
    EXPECT_TRUE(Visible(view->newImage));
    // The popup is opened by tapping the item, so this also covers the way from the set cell to
    // the popup.
    TapButton(view->button.get());
    StepSeconds(0.4f);
    auto* popup = ShownPopup<CollectionDetailPopup>(Define::UIName::COLLECTION_DETAIL_POPUP);
    ASSERT_NE(popup, nullptr);
    TapButton(popup->claimButton.get());
    EXPECT_FALSE(Visible(view->newImage)) << "the claim reaches the item inside its set at once";
    StepSeconds(2.0f);

    // A cloud import that brings other counts: shown when the page is shown again.
    sets->ImportData(sets->GetDefaultData());
    // Calls the tab's handler directly and runs no step afterwards, so showing the page must
    // itself read the imported data. The theme page goes between because the shown page ignores
    // its own button.
    tab->OnTabButtonClicked(ECollectionType::Theme);
    tab->OnTabButtonClicked(ECollectionType::ItemSet);
    EXPECT_FALSE(Visible(view->unlockGroup));
    EXPECT_TRUE(Visible(view->lockGroup));
}

// A theme card has three looks: unlocked, without pieces, and with some pieces. A tap on the last
// unlocks the theme once the four pieces are there, and a further tap chooses it.
TEST_F(CollectionScreenTest, ThemeCardsShowTheirLookAndUnlockThenChoose) {
    themes->SaveJigsawPiece("3", 2);
    themes->SaveJigsawPiece("3", 4);
    CollectionTab* tab = BuildScreen();
    auto* page = tab->_themeTab->GetComponent<ThemeCollectionTab>();
    ASSERT_EQ(page->_themeJigsawViews.size(), 5u);
    // The cards follow the order of the themes: the first is owned and in use, the second has no
    // pieces, and the third has the two pieces saved above.
    ThemeJigsawView* owned = page->_themeJigsawViews[0].get();
    ThemeJigsawView* none = page->_themeJigsawViews[1].get();
    ThemeJigsawView* some = page->_themeJigsawViews[2].get();
    EXPECT_TRUE(Visible(owned->_unlockPanel));
    EXPECT_TRUE(Visible(owned->_checkmarkObject));
    EXPECT_TRUE(Visible(none->_lockPanel));
    EXPECT_TRUE(Visible(some->_jigsawPanel));
    // Index n stands for piece n + 1, so the saved pieces 2 and 4 are the second and fourth
    // entries.
    const std::vector<bool> pieces{false, true, false, true};
    for (size_t n = 0; n < 4; ++n) EXPECT_EQ(Visible(some->_pieceImages[n]), pieces[n]) << "piece " << n + 1;

    some->OnButtonClicked();
    EXPECT_FALSE(themes->IsThemeUnlocked("3")) << "two pieces do not unlock";
    themes->SaveJigsawPiece("3", 1);
    EXPECT_TRUE(Visible(some->_pieceImages[0])) << "a new piece shows at once";
    // The fourth piece completes the picture but does not unlock the theme by itself; the tap on
    // the next line does.
    themes->SaveJigsawPiece("3", 3);
    some->OnButtonClicked();
    EXPECT_TRUE(themes->IsThemeUnlocked("3"));
    EXPECT_TRUE(Visible(some->_unlockPanel));
    EXPECT_EQ(themes->CurSelectedTheme(), "1") << "the unlocking tap does not choose";
    // The same handler now finds an unlocked theme and chooses it, which also takes the check mark
    // from the first card.
    some->OnButtonClicked();
    EXPECT_EQ(themes->CurSelectedTheme(), "3");
    EXPECT_TRUE(Visible(some->_checkmarkObject));
    EXPECT_FALSE(Visible(owned->_checkmarkObject));

    // On a card without pieces, the outline explains itself in a notice instead of doing nothing.
    none->OnClickJigSawStroke();
    auto* notice = ShownPopup<NoticePopup>(Define::UIName::NOTICE_POPUP);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->txtNotice->text(),
              LocalizationManager::Instance()->GetString("STRING_JIGSAW_NOT_OWNED"));
}

// Walks through the states of a shelf card with 1000 coins: in use, affordable, too dear, and
// noted, which means it cannot be bought.
TEST_F(CollectionScreenTest, ShelfCardsPriceNoteBuyAndChoose) {
    CollectionTab* tab = BuildScreen();
    Choose(tab, ECollectionType::ShelfSkin);
    auto* page = tab->_shelfSkinTab->GetComponent<ShelvesCollectionTab>();
    ASSERT_EQ(page->_shelfCollectionViews.size(), 6u);
    ShelfCollectionView* first = page->_shelfCollectionViews[0].get();
    ShelfCollectionView* cheap = page->_shelfCollectionViews[1].get();  // 800
    ShelfCollectionView* dear = page->_shelfCollectionViews[2].get();   // 1200
    ShelfCollectionView* noted = page->_shelfCollectionViews[5].get();
    EXPECT_TRUE(Visible(first->_goCheckmark));
    EXPECT_FALSE(Visible(first->_btnBuy));
    EXPECT_FALSE(Visible(first->_btnUse));
    // A white price can be paid with the coins in hand and a red one cannot: 800 is within 1000,
    // and 1200 is not.
    EXPECT_EQ(cheap->_txtPrice->color(), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(dear->_txtPrice->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_TRUE(Visible(noted->_notedGroup));
    EXPECT_FALSE(Visible(cheap->_notedGroup));

    // Neither the dear nor the noted skin opens the notice.
    user->AddCoin(5000, "test");
    // The player holds 6000 coins at this moment, so that the note, not a lack of coins, is what
    // keeps the notice closed.
    noted->OnBuyButtonClicked();
    EXPECT_EQ(ShownPopup<NoticePopup>(Define::UIName::NOTICE_POPUP), nullptr);
    // Takes the extra coins away again. With 1000 left the dear shelf is 200 short, and its own
    // refusal is tested.
    user->SpendCoin(5000, "test");
    dear->OnBuyButtonClicked();
    EXPECT_EQ(ShownPopup<NoticePopup>(Define::UIName::NOTICE_POPUP), nullptr);

    cheap->OnBuyButtonClicked();
    auto* notice = ShownPopup<NoticePopup>(Define::UIName::NOTICE_POPUP);
    ASSERT_NE(notice, nullptr);
    // The notice asks before it spends, so it must name the price. Nothing is paid until its
    // confirm button is tapped.
    EXPECT_NE(notice->txtNotice->text().find("800"), std::string::npos);
    StepSeconds(0.4f);
    TapButton(notice->confirmButton.get());
    StepSeconds(0.4f);
    // 1000 - 800 = 200. The purchase also unlocks the shelf and puts it in use in the same step.
    EXPECT_EQ(user->Coin(), 200);
    EXPECT_EQ(shelves->CurSelectedShelf(), "2");
    EXPECT_EQ(shelves->GetUserUnlockedShelfSkins(), (std::vector<std::string>{"1", "2"}));
    const auto spends = analytics.Named("spend_virtual_currency");
    ASSERT_FALSE(spends.empty());
    // The last event is read because the test has already spent coins itself higher up.
    EXPECT_EQ(spends.back()["item_name"], "Shelf_Skin_2");
    EXPECT_FALSE(Visible(cheap->_btnBuy));
    EXPECT_TRUE(Visible(cheap->_goCheckmark));
    // The shelf that was in use before is still owned, so its card now offers to use it again.
    EXPECT_TRUE(Visible(first->_btnUse));
    EXPECT_EQ(dear->_txtPrice->color(), (engine::Color{1, 0, 0, 1}));

    // An owned skin is never bought again; the noted skin arrives by a reward and can be chosen.
    cheap->OnBuyButtonClicked();
    EXPECT_EQ(ShownPopup<NoticePopup>(Define::UIName::NOTICE_POPUP), nullptr);
    // Unlocks the skin without a purchase. The note must vanish from the card while the page stays
    // open.
    shelves->ModifyUnlockedShelves("6");
    EXPECT_FALSE(Visible(noted->_notedGroup));
    TapButton(noted->_btnUse.get());
    EXPECT_EQ(shelves->CurSelectedShelf(), "6");
    EXPECT_FALSE(Visible(noted->_btnUse));
}

// One move in the chooser of skin "1": what is worn before, which item's cell is tapped, and who
// wears what afterwards. Both directions are stored because the skin and the item must agree on
// the result.
struct SkinMove {
    // Becomes part of the test's name, so it must be unique and hold nothing but letters, digits
    // and underscores.
    const char* name;
    // Items 1 and 13 accept skin "1" in this table; skin "2" fits item 1 too.
    std::vector<std::pair<std::string, std::string>> worn;  // skin -> item before the tap
    std::string tapped;
    std::string wearerOfSkin1;  // afterwards, "" for none
    std::string skinOfItem1;    // afterwards, "" for none
};

class ItemSkinMoveTest : public CollectionScreenTest, public testing::WithParamInterface<SkinMove> {};

// Sets up the table and the worn skins, opens the chooser for skin "1", taps one cell, and then
// checks the manager and the look of the cells.
TEST_P(ItemSkinMoveTest, TheChooserMovesAndRemovesSkins) {
    const SkinMove& c = GetParam();
    // Works on a copy of the rows and hands the changed copy back, so the rest of the table stays
    // as shipped.
    std::vector<ItemData> rows = items->ItemConfig().Datas();
    for (ItemData& row : rows) {
        if (row.id == "1") row.skins = {1, 2};
        if (row.id == "13") row.skins = {1};
    }
    items->ItemConfig().SetDatas(rows);
    for (const std::string skin : {"1", "2"}) items->UnlockSkin(skin);
    // Puts the skins on after both are unlocked and before the popup opens, so the chooser starts
    // from the finished state.
    for (const auto& [skin, item] : c.worn) items->ChangeItemSkin(skin, item);
    auto* popup = ui->Open<ChooseItemSkinPopup>(Define::UIName::CHOOSE_ITEM_SKIN_POPUP);
    popup->Init("1");
    StepSeconds(0.4f);
    ASSERT_EQ(popup->CellsInUse(), 2u);
    // The cell is found by its item, so the test does not depend on the order in which the chooser
    // lists the items.
    for (size_t i = 0; i < popup->CellsInUse(); ++i)
        if (popup->_skinSelectViews[i]->ItemId() == c.tapped)
            TapButton(popup->_skinSelectViews[i]->_button.get());
    EXPECT_EQ(items->GetSkinCurUsingItem("1"), c.wearerOfSkin1);
    // Asks the other way round, from the item to its skin. The skin's name counts only when the
    // first value says that the item wears one; otherwise it is read as none.
    const auto [wears, skin] = items->IsItemAlreadyUseSkin("1");
    EXPECT_EQ(wears ? skin : std::string(), c.skinOfItem1);
    for (size_t i = 0; i < popup->CellsInUse(); ++i) {
        SkinSelectView* cell = popup->_skinSelectViews[i].get();
        // Only the wearer's cell may look selected. When nobody wears the skin the expected id is
        // empty, so no cell may.
        EXPECT_EQ(cell->IsSelectedLook(), cell->ItemId() == c.wearerOfSkin1) << cell->ItemId();
    }
}

// In MoveToAnotherItem skin 1 starts on item 1 and a tap on 13 moves it, which leaves item 1 bare.
// In the last case item 1 wears skin 2; tapping it in the chooser of skin 1 replaces skin 2
// instead of adding a second skin.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemSkinMoveTest,
    testing::Values(SkinMove{"PutOnABareItem", {}, "13", "13", ""},
                    SkinMove{"MoveToAnotherItem", {{"1", "1"}}, "13", "13", ""},
                    SkinMove{"TapTheWearerTakesItOff", {{"1", "1"}}, "1", "", ""},
                    SkinMove{"AnotherSkinOnTheItemComesOff", {{"2", "1"}}, "1", "1", "1"}),
    [](const testing::TestParamInfo<SkinMove>& info) { return std::string(info.param.name); });

TEST_F(CollectionScreenTest, ItemSkinCardsShowTheWearerAndBuyAtTheTruncatedPrice) {
    std::string text = R"([{"id":"1","buyPrice":300,"spritePath":"Items/Skins/skin_01"},)"
                       R"({"id":"2","buyPrice":250.7,"spritePath":"Items/Skins/skin_02"},)"
                       R"({"id":"3","buyPrice":5000,"spritePath":"Items/Skins/skin_03"}])";
    // The small table is loaded and initialised before the screen is built, so the page makes
    // three cards with known prices.
    ASSERT_TRUE(items->SkinConfig().LoadFromText(text, "skins"));
    items->SkinConfig().Init();
    items->UnlockSkin("1");
    items->ChangeItemSkin("1", "1");
    CollectionTab* tab = BuildScreen();
    Choose(tab, ECollectionType::ItemSkin);
    auto* page = tab->_itemSkinTab->GetComponent<CollectionItemSkinsTab>();
    ASSERT_EQ(page->_itemSkinViews.size(), 3u);
    ItemSkinViewV2* worn = page->_itemSkinViews[0].get();
    ItemSkinViewV2* forSale = page->_itemSkinViews[1].get();
    ItemSkinViewV2* dear = page->_itemSkinViews[2].get();
    EXPECT_TRUE(Visible(worn->_goUsedBg));
    // The card shows the picture of the item that wears the skin, not the skin's own.
    EXPECT_EQ(worn->_imgCurUsingItem->sprite(), items->LoadItemSprite("1", false));
    EXPECT_TRUE(Visible(worn->_btnUse));
    EXPECT_FALSE(Visible(forSale->_goUsedBg));
    EXPECT_EQ(forSale->_txtPrice->text(), "250.7");
    EXPECT_EQ(dear->_txtPrice->color(), (engine::Color{1, 0, 0, 1}));

    dear->OnBuyButtonClicked();
    EXPECT_EQ(ShownPopup<NoticePopup>(Define::UIName::NOTICE_POPUP), nullptr);
    forSale->OnBuyButtonClicked();
    auto* notice = ShownPopup<NoticePopup>(Define::UIName::NOTICE_POPUP);
    ASSERT_NE(notice, nullptr);
    StepSeconds(0.4f);
    TapButton(notice->confirmButton.get());
    StepSeconds(0.4f);
    // 1000 - 250 = 750; a price rounded up to 251 would leave 749.
    EXPECT_EQ(user->Coin(), 750);
    EXPECT_EQ(analytics.Named("spend_virtual_currency").back()["item_name"], "Buy_Skin_2");
    EXPECT_TRUE(items->IsHaveNewSkin) << "a skin bought while the page shows sets the flag again";
    EXPECT_TRUE(Visible(forSale->_btnUse));
    EXPECT_FALSE(Visible(forSale->_btnBuy));

    // Taking the skin off in the chooser hides the card's wearer at once.
    TapButton(worn->_btnUse.get());
    StepSeconds(0.4f);
    auto* chooser = ShownPopup<ChooseItemSkinPopup>(Define::UIName::CHOOSE_ITEM_SKIN_POPUP);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->_skinName->text(), LocalizationManager::Instance()->GetString("STRING_SKIN_NAME_1"));
    ASSERT_EQ(chooser->CellsInUse(), 1u);
    // The single cell belongs to the wearer, so the tap takes the skin off. The card behind the
    // popup must follow without a change of page.
    TapButton(chooser->_skinSelectViews[0]->_button.get());
    EXPECT_FALSE(Visible(worn->_goUsedBg));
}

// Makes each item accept skin "7", so there are more candidates than the popup has cells for.
TEST_F(CollectionScreenTest, TheChooserShowsNoMoreItemsThanItHasCells) {
    std::vector<ItemData> rows = items->ItemConfig().Datas();
    for (ItemData& row : rows) row.skins = {7};
    items->ItemConfig().SetDatas(rows);
    auto* popup = ui->Open<ChooseItemSkinPopup>(Define::UIName::CHOOSE_ITEM_SKIN_POPUP);
    popup->Init("7");
    // The test means nothing unless the candidates outnumber the cells, so it stops here if the
    // table becomes too small.
    ASSERT_GT(popup->ItemCanUseSkins().size(), popup->_skinSelectViews.size());
    EXPECT_EQ(popup->CellsInUse(), popup->_skinSelectViews.size());
    // Changes the skin to the last candidate, which has no cell of its own. Refreshing the looks
    // must stay within the cells that exist.
    popup->OnClickChangeSkin(popup->ItemCanUseSkins().back()->id);
    for (const auto& cell : popup->_skinSelectViews) EXPECT_TRUE(Visible(cell));

    // Initialises the same open popup again, so the cells filled by the first call have to be
    // hidden.
    popup->Init("12345");  // a skin no item accepts
    EXPECT_EQ(popup->CellsInUse(), 0u);
    for (const auto& cell : popup->_skinSelectViews) EXPECT_FALSE(Visible(cell));
}

// Calls the lesson's trigger in four situations: with nothing to claim, with a reward waiting,
// while the notice is already up, and after the lesson is done.
TEST_F(CollectionScreenTest, TheLessonPlaysOnceOnItsTriggerAndIsSaved) {
    TutorialManager* tutorials = TutorialManager::I();
    tutorials->TutorialCollection();
    EXPECT_EQ(ShownPopup<NoticePopup>(Define::UIName::NOTICE_POPUP), nullptr) << "nothing to claim yet";
    EXPECT_FALSE(tutorials->IsTutorialPlaying());

    // The screen has to exist before the lesson runs, since the confirm button leads to one of its
    // pages.
    CollectionTab* tab = BuildScreen();
    Matched("3", Item("3").matchTime);
    tutorials->TutorialCollection();
    tutorials->TutorialCollection();  // the home tab shown again while the notice is up
    StepSeconds(0.4f);
    auto* notice = ShownPopup<NoticePopup>(Define::UIName::NOTICE_POPUP);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->txtNotice->text(),
              LocalizationManager::Instance()->GetString("STRING_UNLOCK_NEW_COLLECTION"));
    // Without a close button the confirm button is the way on, so the player cannot dismiss the
    // notice and miss the page.
    EXPECT_FALSE(Visible(notice->closeButton));
    EXPECT_TRUE(tutorials->IsTutorialPlaying());
    // The trigger ran twice with a reward waiting, but the lesson may begin once.
    EXPECT_EQ(analytics.Named("tutorial_begin").size(), 1u);
    TapButton(notice->confirmButton.get());
    StepSeconds(0.4f);
    EXPECT_EQ(tab->CurrentTab(), ECollectionType::ItemMatch);
    EXPECT_FALSE(tutorials->IsTutorialPlaying());
    EXPECT_FALSE(tutorials->IsNotDoneTutorial(TutorialType::COLLECTION));
    // The finished lesson marks the profile as changed, so it will be saved.
    EXPECT_TRUE(user->DataChanged());

    // Item "3" has still not been claimed, so the condition for the lesson holds as before. What
    // stops it now is that it is recorded as done.
    tutorials->TutorialCollection();
    StepSeconds(0.4f);
    EXPECT_EQ(ShownPopup<NoticePopup>(Define::UIName::NOTICE_POPUP), nullptr) << "done once, never again";
}

// Compares nothing itself. It arranges a mix of states, so that the pictures show ready, claimed,
// locked, owned and worn entries side by side.
TEST_F(CollectionScreenTest, Screenshots) {
    themes->SaveJigsawPiece("2", 1);
    themes->SaveJigsawPiece("2", 3);
    themes->SaveJigsawPiece("2", 4);
    for (const std::string id : {"1", "2", "5", "9"}) Matched(id, Item(id).matchTime);
    // Goes to the manager directly because Matched passes false for the last argument, and this
    // item is to appear as claimed.
    sets->ModifyCollectionProgress("5", 0, true);
    Matched("6", 2);
    items->UnlockSkin("1");
    items->UnlockSkin("3");
    items->ChangeItemSkin("1", "1");
    CollectionTab* tab = BuildScreen();
    StepSeconds(0.3f);
    Screenshot("collection_themes");
    // The theme page is missing here because it is shown first and was captured above.
    const std::vector<std::pair<ECollectionType, const char*>> pages{
        {ECollectionType::ItemMatch, "collection_items"},
        {ECollectionType::ItemSet, "collection_sets"},
        {ECollectionType::ItemSkin, "collection_item_skins"},
        {ECollectionType::ShelfSkin, "collection_shelves"},
    };
    for (const auto& [type, name] : pages) {
        Choose(tab, type);
        StepSeconds(0.3f);
        Screenshot(name);
    }
    auto* popup = ui->Open<CollectionDetailPopup>(Define::UIName::COLLECTION_DETAIL_POPUP);
    popup->Init(Item("6"), nullptr);
    StepSeconds(0.4f);
    Screenshot("collection_detail_locked");
    // The popup is closed and given time before the same one is opened for the ready item.
    popup->CloseSelf();
    StepSeconds(0.4f);
    popup = ui->Open<CollectionDetailPopup>(Define::UIName::COLLECTION_DETAIL_POPUP);
    popup->Init(Item("2"), nullptr);
    StepSeconds(0.4f);
    Screenshot("collection_detail_ready");
    popup->CloseSelf();
    StepSeconds(0.4f);
    auto* chooser = ui->Open<ChooseItemSkinPopup>(Define::UIName::CHOOSE_ITEM_SKIN_POPUP);
    chooser->Init("1");
    StepSeconds(0.4f);
    Screenshot("collection_skin_chooser");
}

}  // namespace
