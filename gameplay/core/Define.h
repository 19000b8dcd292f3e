/*
 * Gathers the numbers and strings that other code shares, grouped in nested structs that serve
 * only as scopes and are not meant to hold state. The numbers and C strings are compile-time
 * constants; the lists of strings are built once at program start and shared by every source file
 * that includes the header. Many strings are lookup keys or reported names, so what counts is the
 * value and not the name of the constant: changing a value means changing whatever registers,
 * loads or matches it.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The game's book of constants: view identifiers, the scene and sound names, resource folders, the
// placement and source names of ad requests, purchases and currency events, the tutorial analytics
// names, store product ids, reward numbers and the defaults of the theme and shelf collections.
// Everything here is read-only.
struct Define {
    // As the base amount, it gives 50 * 3 = 150 coins under a multiplier of 3.
    static constexpr int32_t WIN_LEVEL_COIN_REWARD = 50;  // coins of a won level before the multiplier
    static constexpr int32_t WIN_CHEST_NUMBER = 5;        // wins that fill the win chest
    // Equal to the base reward of six won levels (6 * 50), so changing either number shifts the
    // worth of the ad offer against playing.
    static constexpr int32_t ADS_COIN_REWARD = 300;       // coins of the not-enough-coins ad offer
    // The same 60 seconds as ExtraTimeBooster::EXTRA_TIME_ADD, but a separate constant: changing
    // one leaves the other as it is.
    static constexpr float ADDED_RETRY_LEVEL_TIME = 60;   // seconds given by the time-up revive
    // The same id stands in DEFAULT_UNLOCKED_THEMES and as the key of
    // DEFAULT_THEMES_COLLECTED_PIECES. Change the three together, or the theme selected by default
    // is neither unlocked nor given its pieces.
    static constexpr const char* DEFAULT_SELECTED_THEME_ID = "1";
    // Ids are strings, not numbers, so "1" and "01" would be two different themes. The inline
    // keyword makes this one object for the whole program instead of one copy per source file.
    static inline const std::vector<std::string> DEFAULT_UNLOCKED_THEMES = {"1"};
    // The jigsaw pieces a new theme record holds, per theme id.
    static inline const std::vector<std::pair<std::string, std::vector<int32_t>>>
        DEFAULT_THEMES_COLLECTED_PIECES = {{"1", {1, 2, 3, 4}}};
    // Must also be in DEFAULT_UNLOCKED_SHELVES, so that the shelf selected by default is an
    // unlocked one. It is independent of the theme id, although both are "1".
    static constexpr const char* DEFAULT_SELECTED_SHELF_ID = "1";
    static inline const std::vector<std::string> DEFAULT_UNLOCKED_SHELVES = {"1"};
    // One level before ROLLING_DOOR_BOX_START_LEVEL, so the two novelties do not begin on the same
    // level; keep them apart when moving either.
    static constexpr int32_t UNKNOWN_ITEM_START_LEVEL = 22;      // first level with hidden items
    static constexpr int32_t ROLLING_DOOR_BOX_START_LEVEL = 23;  // first level of the roller tutorial

    struct SceneName {
        static constexpr const char* MAIN_SCENE = "Main";
    };

    // Resource folders.
    struct FolderPath {
        // The folder paths end in a slash, so a resource name is appended directly: "Image/Shop/"
        // and "coin" give "Image/Shop/coin". Adding another slash would make a different path.
        static constexpr const char* LEVEL_DATA = "Data/LevelDataSO/";
        static constexpr const char* IMAGE_SHOP = "Image/Shop/";
        static constexpr const char* JIGSAW_PIECES = "Image/JigsawPieces/";
    };

    // Two fixed notice texts.
    struct KeyText {
        // Both texts are complete and hold no placeholders, so they need no formatting before use.
        static constexpr const char* REMOVE_ADS_SUCCESSFULLY = "Removes Ads has successfully";
        static constexpr const char* PAYMENT_NOT_SUCCESSFUL = "Your Payment was not successful";
    };

    // The physics layers of the board: item colliders and slot colliders.
    struct LayerName {
        // Each name pairs with the number of the same constant in Layer below; a change to one
        // side has to be made on the other too.
        static constexpr const char* ITEM = "Item";
        static constexpr const char* GRID = "Grid";
    };
    // Their numbers.
    struct Layer {
        // These are layer indices, not bit masks. As bits, layer 6 is 1 << 6 = 64 and layer 7 is 1
        // << 7 = 128, so a mask for both is 192.
        static constexpr int ITEM = 6;
        static constexpr int GRID = 7;
    };

    // View identifiers: "Menu/" ones are full screens, "Popup/" ones popups.
    struct UIName {
        // The first three identifiers carry no folder prefix, so code that sorts views by "Menu/"
        // or "Popup/" must allow for a name with neither.
        static constexpr const char* LOADING_UI = "LoadingUI";
        static constexpr const char* LOADING_PAYMENT_UI = "LoadingPayment";
        static constexpr const char* GDPR_UI = "GDPRUI";
        static constexpr const char* GAMEPLAY_MENU = "Menu/GameplayMenu";
        static constexpr const char* HOME_MENU = "Menu/HomeMenu";
        // A popup by its prefix, although the constant is called a menu; the value decides.
        static constexpr const char* DUCK_RACE_EVENT_MENU = "Popup/DuckRaceEventMenu";
        static constexpr const char* SETTING_POPUP = "Popup/SettingPopup";
        static constexpr const char* ACCOUNT_POPUP = "Popup/AccountPopup";
        static constexpr const char* SETTING_IN_GAME_POPUP = "Popup/SettingInGamePopup";
        static constexpr const char* TIME_UP_POPUP = "Popup/TimeUpPopup";
        static constexpr const char* WIN_SPECIAL_POPUP = "Popup/WinSpecialPopup";
        static constexpr const char* LOSE_POPUP = "Popup/LosePopup";
        static constexpr const char* NEXT_STAGE_POPUP = "Popup/NextStagePopup";
        static constexpr const char* CHEAT_POPUP = "Popup/CheatPopup";
        static constexpr const char* NOTICE_POPUP = "Popup/NoticePopup";
        static constexpr const char* BUY_BOOSTER_POPUP = "Popup/BuyBoosterPopup";
        static constexpr const char* DAILY_BONUS_POPUP = "Popup/DailyBonusPopup";
        static constexpr const char* CHRISTMAS_EVENT_POPUP = "Popup/ChristmasPopup";
        static constexpr const char* CHRISTMAS_BATTLEPASS_POPUP = "Popup/ChristmassBattlePassPopup";
        static constexpr const char* REWARD_POPUP = "Popup/RewardPopup";
        static constexpr const char* REWARD_DETAIL_POPUP = "Popup/RewardDetailPopup";
        static constexpr const char* RATING_POPUP = "Popup/RatingPopup";
        static constexpr const char* COLLECTION_DETAIL_POPUP = "Popup/CollectionDetailPopup";
        static constexpr const char* NOT_ENOUGH_CURRENCY_POPUP = "Popup/NotEnoughCurrencyPopup";
        static constexpr const char* AD_BREAK_POPUP = "Popup/AdbreakPopup";
        static constexpr const char* FIREWORK_POPUP = "Popup/FireworkPopup";
        static constexpr const char* PIGGYBANK_POPUP = "Popup/PiggyBankPopup";
        static constexpr const char* CHANGE_NAME_POPUP = "Popup/ChangeNamePopup";
        static constexpr const char* REMOVE_ADS_POPUP = "Popup/RemoveAdsPopup";
        static constexpr const char* SPIN_WHEEL_POPUP = "Popup/SpinWheelPopup";
        // Has the popup prefix but not the "Popup" ending of its neighbours, so the ending cannot
        // be used to recognise popups.
        static constexpr const char* FLY_CURRENCY = "Popup/FlyCurrency";
        static constexpr const char* PIGGYBANK_WIN_POPUP = "Popup/PiggyBankWinPopup";
        static constexpr const char* CHEST_REWARD_POPUP = "Popup/ChestRewardPopup";
        static constexpr const char* STARTER_PACK_POPUP = "Popup/StarterPackPopup";
        // The value says "LimitedItemPopup" where the constant says pack; search for the value
        // when looking for the view's template.
        static constexpr const char* LIMITED_PACK_POPUP = "Popup/LimitedItemPopup";
        static constexpr const char* CHOOSE_ITEM_SKIN_POPUP = "Popup/ChooseItemSkinPopup";
        static constexpr const char* EVENT_MART_POPUP = "Popup/EventMartPopup";
        static constexpr const char* DUCK_RACE_REWARD_POPUP = "Popup/DuckRaceRewardPopup";
        static constexpr const char* LOADING_POPUP = "Popup/LoadingPopup";
        static constexpr const char* STAGE_READY_POPUP = "Popup/StageReadyPopup";
        static constexpr const char* VIP_MEMBER_POPUP = "Popup/VipMemberPopup";
        // The same text as LevelBoosterPopup::ID, written out a second time. The template is
        // registered under "UI/" plus that ID, so if only one of the two strings changes, opening
        // the popup by this constant no longer matches the template.
        static constexpr const char* LEVEL_BOOSTER_POPUP = "Popup/Boosters/LevelBoosterPopup";
        // The account views sit one folder deeper, under "Popup/Login/". They still begin with
        // "Popup/", so a test on the prefix counts them as popups.
        static constexpr const char* SAVE_ACCOUNT_CONFIRM_POPUP = "Popup/Login/SaveAccountConfirmPopup";
        static constexpr const char* DELETE_ACCOUNT_POPUP = "Popup/Login/DeleteAccountPopup";
        static constexpr const char* DELETE_ACCOUNT_CONFIRM_POPUP = "Popup/Login/DeleteAccountConfirmPopup";
        static constexpr const char* CHOOSE_ACCOUNT_POPUP = "Popup/Login/ChooseAccountPopup";
        static constexpr const char* CHOOSE_ACCOUNT_CONFIRM_POPUP = "Popup/Login/ChooseAccountConfirmPopup";
        static constexpr const char* NO_INTERNET_POPUP = "Popup/Login/NoInternetPopup";
        static constexpr const char* NOTICE_ADS_GRID_POPUP = "Popup/Notice/NoticeAdsGridPopup";
        static constexpr const char* NOTICE_LOCKED_GRID_POPUP = "Popup/Notice/NoticeLockedGridPopup";
        static constexpr const char* TUTORIAL_MATCH_THREE = "Popup/Tutorial/TutorialMatchThree";
        // Four of the five in-level boosters have a tutorial view of their own here; Refresh has
        // none.
        static constexpr const char* TUTORIAL_BOOSTER_STRIKE = "Popup/Tutorial/TutorialBoosterStrike";
        static constexpr const char* TUTORIAL_BOOSTER_FREEZE = "Popup/Tutorial/TutorialBoosterFreeze";
        static constexpr const char* TUTORIAL_BOOSTER_EARTHQUAKE = "Popup/Tutorial/TutorialBoosterEarthquake";
        static constexpr const char* TUTORIAL_BOOSTER_TRANSFORMATION =
            "Popup/Tutorial/TutorialBoosterTransformation";
        static constexpr const char* TUTORIAL_COMBO = "Popup/Tutorial/TutorialCombo";
        static constexpr const char* TUTORIAL_GRIDS = "Popup/Tutorial/TutorialGrids";
        static constexpr const char* TUTORIAL_ADS_BREAK = "Popup/Tutorial/TutorialAdsBreak";
        static constexpr const char* TUTORIAL_COLLECTION = "Popup/Tutorial/TutorialCollection";
        static constexpr const char* TUTORIAL_CHRISTMAS_EVENT = "Popup/Tutorial/TutorialChristmasEvent";
        // One view identifier for the boosters chosen before a level, while LogEventName has a
        // separate analytics name for each of the five kinds.
        static constexpr const char* TUTORIAL_LEVEL_BOOSTER = "Popup/Tutorial/TutorialLevelBooster";
    };

    // Sound identifiers of the sound manager.
    struct SoundName {
        // Identifiers are compared as text, so case and hyphens count: "bgm-gamePlay" has a
        // capital P.
        static constexpr const char* BGM_SUMMER_BEACH = "bgm-summer-beach";
        static constexpr const char* BGM_GAMEPLAY = "bgm-gamePlay";
        static constexpr const char* SFX_PICK_ITEM = "sfx-pick-item";
        static constexpr const char* SFX_DROP_ITEM = "sfx-drop-item";
        // The numbered combo sounds stop at 5. Code that picks one by the combo reached has to cap
        // the number: a combo of 7 has no sound of its own here and would use the fifth.
        static constexpr const char* SFX_COMBO_1 = "sfx-combo-1";
        static constexpr const char* SFX_COMBO_2 = "sfx-combo-2";
        static constexpr const char* SFX_COMBO_3 = "sfx-combo-3";
        static constexpr const char* SFX_COMBO_4 = "sfx-combo-4";
        static constexpr const char* SFX_COMBO_5 = "sfx-combo-5";
        static constexpr const char* SFX_TIME_TICK = "sfx-time-tick";
        static constexpr const char* SFX_STAR_COLLECT = "sfx-star-collect";
        static constexpr const char* SFX_STAR_GET = "sfx-star-get";
        // Written with an underscore and capitals, unlike the hyphenated names around it, so an
        // identifier cannot be derived from its constant by a rule.
        static constexpr const char* SFX_BUTTON_CLICK = "sfx_ButtonClick";
        static constexpr const char* SFX_WIN = "sfx-win";
        static constexpr const char* SFX_LOSE = "sfx-lose";
        static constexpr const char* SFX_FREEZE = "sfx-freeze";
        // StrikeBooster passes this to SetRemovalBooster, which keeps only the pointer. That works
        // because a string literal lives as long as the program; a temporary string's buffer would
        // not.
        static constexpr const char* SFX_STRIKE = "sfx-strike";
        static constexpr const char* SFX_TRANSFORMATION = "sfx-transformation";
        static constexpr const char* SFX_EARTHQUAKE = "sfx-earthquake";
        static constexpr const char* SFX_TRUMPET = "sfx-trumpet";
        static constexpr const char* SFX_REWARD = "sfx-reward";
        static constexpr const char* SFX_CHEST_PROGRESS = "sfx-chest-progress";
        static constexpr const char* SFX_CHEST_OPEN = "sfx-chest-open";
        // Three wheel sounds have similar names: this one, "sfx-spinning-wheel" and
        // "sfx-spin-wheel-tick". This one alone has capitals in its value.
        static constexpr const char* SFX_SPIN_WHEEL = "sfx-Spin-Wheel";
        static constexpr const char* SFX_SPIN_REWARD = "sfx-spin-reward";
        static constexpr const char* SFX_SPINNING_WHEEL = "sfx-spinning-wheel";
        static constexpr const char* SFX_SPIN_WHEEL_TICK = "sfx-spin-wheel-tick";
    };

    // Placement and source names of ad requests, purchases and currency events.
    struct WhereToLog {
        // Reports tell sources apart by these strings, so a renamed value starts a new series,
        // separate from the figures gathered under the old one.
        static constexpr const char* IAP_SHOP = "shop";
        static constexpr const char* WIN_CLAIM_ADS = "win_claim_ads";
        // Differs from WIN_NORMAL_CLAIM below only in word order ("win_claim_normal" against
        // "win_normal_claim"). They are two separate sources, so check which one a call site
        // means.
        static constexpr const char* WIN_CLAIM_NORMAL = "win_claim_normal";
        static constexpr const char* WIN_NORMAL_CLAIM_ADS_X3 = "win_normal_claim_ads_x3";
        static constexpr const char* WIN_NORMAL_CLAIM = "win_normal_claim";
        static constexpr const char* TIME_UP_GIVE_UP = "time_up_giveup_ads";
        static constexpr const char* TIME_UP_REVIVE = "time_up_revive_ads";
        static constexpr const char* LOSE_POPUP_FREE_GIFT = "lose_free_gift_ads";
        static constexpr const char* BUY_BOOSTER_FREE = "buy_booster_free_ads";
        static constexpr const char* DAILY_BOBUS_X2 = "daily_bonus_x2_ads";
        static constexpr const char* GRID_LOCKED = "gird_locked_ads";
        static constexpr const char* NOT_ENOUGH_CURRENCY_ADS = "not_enough_currency_ads";
        static constexpr const char* GRID_AD_BREAK = "grid_ad_break";
        // Also the beginning of "daily_bonus_x2_ads", so match the whole string; a filter by
        // prefix would count the doubled bonus here as well.
        static constexpr const char* DAILY_BONUS = "daily_bonus";
        static constexpr const char* COLLECTION = "collection";
        static constexpr const char* RETRY_LEVEL = "retry_level";
        static constexpr const char* PIGGY_BANK = "piggy_bank";
        static constexpr const char* FREE_REWARD_SHOP = "free_reward_shop";
        static constexpr const char* TIMEUP_POPUP = "timeup_popup";
        static constexpr const char* IAP_REMOVE_ADS_POPUP = "remove_ads_popup";
        static constexpr const char* WIN_TREAK = "win_treak";
        static constexpr const char* STARTER_PACK = "popup_starter_pack";
        static constexpr const char* LUCKY_SPIN = "lucky_spin";
        static constexpr const char* CHRISTMAS_XMASS_PASS = "christmas_xmass_pass";
        static constexpr const char* CHRISTMAS_SANTA_PASS = "christmas_santa_pass";
        // The beginning of "christmas_event_mart" too, which is a source of its own; compare whole
        // strings.
        static constexpr const char* CHRISTMAS_EVENT = "christmas_event";
        static constexpr const char* WINPOPUP_SPECIAL_CHEST = "winpopup_special_chest";
        static constexpr const char* DUCK_RACE_EVENT = "duck_race_event";
        static constexpr const char* CHRISTMAS_EVENT_MART = "christmas_event_mart";
        static constexpr const char* VIP_MEMBER = "vip_member";
    };

    // Names that identify a tutorial or a package in analytics.
    struct LogEventName {
        static constexpr const char* TUTORIAL_MATCH_THREE = "tutorial_match_three";
        // The general name, and also the beginning of each specific tutorial name in this struct,
        // so a prefix test cannot single it out.
        static constexpr const char* TUTORIAL = "tutorial";
        static constexpr const char* TUTORIAL_BOOSTER_STRIKE = "tutorial_booster_strike";
        static constexpr const char* TUTORIAL_BOOSTER_FREEZE = "tutorial_booster_freeze";
        static constexpr const char* TUTORIAL_BOOSTER_TRANSFORMATION = "tutorial_booster_transformation";
        static constexpr const char* TUTORIAL_BOOSTER_EARTHQUAKE = "tutorial_booster_earthquake";
        static constexpr const char* TUTORIAL_COMBO = "tutorial_combo";
        // From here to the Christmas event the names use hyphens, while the booster and combo
        // names use underscores. A name put together in code must follow the right form, or it is
        // logged as a different tutorial.
        static constexpr const char* TUTORIAL_GRIDS = "tutorial-grids";
        static constexpr const char* TUTORIAL_ADS_BREAK = "tutorial-ads-break";
        static constexpr const char* TUTORIAL_COLLECTION = "tutorial-collection";
        static constexpr const char* TUTORIAL_LEADERBOARD = "tutorial-leaderboard";
        static constexpr const char* TUTORIAL_CHRISTMAS_EVENT = "tutorial-christmas-event";
        // The five names from here on match the level-start values of BoosterType; a new kind of
        // level-start booster needs its own name here.
        static constexpr const char* TUTORIAL_BOOSTER_STAR_ADDER = "tutorial_booster_star_adder";
        static constexpr const char* TUTORIAL_BOOSTER_EXTRA_TIME = "tutorial_booster_extra_time";
        static constexpr const char* TUTORIAL_BOOSTER_BOX_ADDER = "tutorial_booster_box_adder";
        static constexpr const char* TUTORIAL_BOOSTER_REVEAL = "tutorial_booster_reveal";
        static constexpr const char* TUTORIAL_BOOSTER_KEY = "tutorial_booster_key";
        static constexpr const char* VIP_MEMBER_PACKAGE = "vip_member_package";
    };

    // Store product ids.
    struct IapID {
        // A store finds a product by its exact id, so these must equal the ids set up there,
        // letter for letter. They are unrelated to the similar names in WhereToLog, such as
        // "piggy_bank".
        static constexpr const char* PIGGYBANK = "piggybank";
        static constexpr const char* REMOVE_ADS = "removeads";
        // Also the beginning of "santapasstwo", so a purchase has to be matched on the whole id,
        // or the second pass is taken for the first.
        static constexpr const char* SANTA_PASS = "santapass";
        static constexpr const char* SANTA_PASS_TWO = "santapasstwo";
        static constexpr const char* XMAS_PASS = "xmaspass";
        // A store ties the price to the product, so the pack with and without the discount are two
        // products with two ids; code that asks whether the pack was bought has to consider both.
        static constexpr const char* STARTER_PACK = "starterpack";
        static constexpr const char* STARTER_PACK_NO_DISCOUNT = "starterpacknodiscount";
        // Three strings name the membership: this product id, the source "vip_member" and the
        // analytics package "vip_member_package". They are not interchangeable.
        static constexpr const char* VIP_MEMBER = "vipmember1";
    };
};
