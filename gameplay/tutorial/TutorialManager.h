#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/routine/Task.h"
#include "foundation/molvane/singleton/Singleton.h"
#include "gameplay/core/BoosterType.h"
#include "gameplay/core/TutorialType.h"

// Starts and ends the tutorials. Each tutorial is taught once: its view opens at its moment (the
// start of its level, a match on level 2, the stage popups once a level-start booster unlocks),
// starts it, and ends it when the player has done what it asks; then the profile keeps it as done.
// While a tutorial plays the level's countdown is paused (the pause flag it shares with Freeze) and
// the level build waits before it offers the level-start boosters.
class NoticePopup;
struct ItemMatchData;

class TutorialManager : public molvane::Singleton<TutorialManager> {
public:
    // Boosters given before a booster's tutorial to a player who owns none of it.
    static constexpr int32_t TUTORIAL_REWARD_AMOUNT = 3;
    static constexpr const char* REWARD_SOURCE = "tutorial";

    // The tutorials that open at the start of a level.
    struct LevelTutorial {
        int32_t level;
        TutorialType type;
    };
    static constexpr std::array<LevelTutorial, 11> LEVEL_TUTORIALS{{
        {1, TutorialType::MATCH_THREE},
        {3, TutorialType::STRIKE_BOOSTER},
        {4, TutorialType::FREEZE_BOOSTER},
        {8, TutorialType::TRANSFORMATION_BOOSTER},
        {10, TutorialType::EARTHQUAKE_BOOSTER},
        {12, TutorialType::LIMITED_GRID},
        {14, TutorialType::EXTRA_TIME_GRID},
        {17, TutorialType::ADS_BREAK_GRID},
        {20, TutorialType::LOCKED_GRID},
        {22, TutorialType::HIDDEN_OBJECT},
        {23, TutorialType::ROLLING_DOOR_BOX},
    }};
    // The tutorial that opens at the start of `level`, when the level has one.
    static std::optional<TutorialType> LevelTutorialOf(int32_t level);

    // Opens the tutorial of the level when it is not done yet. When no tutorial opens (a level
    // without one, one that is done, or a view that cannot be shown) the playing flag is cleared, so
    // the level never waits for a tutorial that is not there.
    void CheckPlayTutorial(int32_t level);

    // Each opens its tutorial's view; the view starts the tutorial.
    void TutorialMatchThree();
    void TutorialStrikeBooster();
    void TutorialFreezeBooster();
    void TutorialTransformationBooster();
    void TutorialEarthquakeBooster();
    void TutorialAdsBreak();
    void TutorialCombo();
    void TutorialGrids(TutorialType type);
    // The collection tutorial, a notice that leads to the collection screen once an item-match
    // collection item can be claimed; with none it does nothing and stays not done. It opens one
    // notice at a time, and never again once done.
    void TutorialCollection();
    // The notice's confirmation: the home screen's collection tab, then its item-match sub-tab.
    void OnConfirmTutorialCollection(const ItemMatchData* itemData);

    // The start and end every tutorial shares: "tutorial_begin", the countdown paused and the
    // playing flag; then the flag cleared, the countdown running again, the tutorial saved as done
    // and "tutorial_complete".
    void StartTutorial();
    void EndTutorial(const std::string& logEventName, TutorialType tutorialType);
    // The level of the tutorial under way ended first (home, a retry): `closeView` closes its view
    // (whose close ends nothing now), the playing flag is cleared and the countdown runs again; the
    // tutorial stays not done.
    void LeaveTutorial(const std::function<void()>& closeView);

    bool IsNotDoneTutorial(TutorialType tutorialType) const;
    // True while one of the level-start booster tutorials (star adder, box adder, reveal, key) is not
    // done and its booster is unlocked.
    bool CanShowTutorialBooster() const;
    // Before a booster's tutorial: a player who owns none of the kind is given three through the
    // reward popup, and this ends when that popup has closed; at once for a player who owns some.
    static engine::Task<void> TutorialRewardBooster(BoosterType booster);

    bool IsTutorialPlaying() const { return _isTutorialPlaying; }
    // The log name that an ended tutorial passed last (empty before the first).
    const std::string& LastLogEventName() const { return _lastLogEventName; }

private:
    // Opens a tutorial view by its identifier; false when it could not be shown.
    static bool OpenView(const char* identifier);

    bool _isTutorialPlaying = false;
    bool _leaving = false;
    // The collection tutorial's notice while it is shown.
    engine::Ref<NoticePopup> _collectionNotice;
    std::string _lastLogEventName;
};
