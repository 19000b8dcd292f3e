#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector.h"

namespace engine {
class Sprite;
class Transform;
}  // namespace engine

// The board's shelf kind (gameplay/board/EGridType.h) and shelf view, which the ports only name.
enum class EGridType : int32_t;
class GridUnitView;
struct ItemMatchData;

// What gameplay calls of the meta features (subsystem 3). Each interface is implemented by the
// manager of that name in meta/ and reached through Port<T>().

class ISpinWheelManager {
public:
    virtual ~ISpinWheelManager() = default;
    // Adds to the saved accumulated points and runs the wheel's own checks.
    virtual void AddAccumulatedPoint(int32_t amount) = 0;
};

class IWinStreakManager {
public:
    virtual ~IWinStreakManager() = default;
    // Reads the milestone table; once at start-up, as the last table.
    virtual void Init() = 0;
    // Adds to `currentWinStreakPoint` of the saved record and marks it changed.
    virtual void AddWinStreakPoint(int32_t points) = 0;
};

class ICollectionItemSetsManager {
public:
    virtual ~ICollectionItemSetsManager() = default;
    virtual void Init() = 0;
    // Adds to the level buffer's count of that item (decimal text).
    virtual void AddCollectionProgressToLevelProgress(const std::string& itemId, int32_t value) = 0;
    // Empties the level buffer.
    virtual void ResetLevelCollectionProgress() = 0;
    // Commits the level buffer into the saved match counts, then empties it.
    virtual void UpdateCollectionProgress() = 0;
    // The first item, over the sets in table order, whose count is reached and whose reward is not
    // yet claimed; null when there is none.
    virtual const ItemMatchData* FirstItemDataReady() const = 0;
};

class IDuckRaceEventManager {
public:
    virtual ~IDuckRaceEventManager() = default;
    virtual void Init() = 0;
    virtual bool IsRunningState() const = 0;
    virtual int32_t CurScore() const = 0;
    // Ignored once the score is 5 or more.
    virtual void SetCurScore(int32_t score) = 0;
    // Back to 0 unless the player has finished.
    virtual void ResetScore() = 0;
};

class IChristmasEventManager {
public:
    virtual ~IChristmasEventManager() = default;
    // Builds the reward table's index and, for a player past stage 20 with none, lays out the
    // reward levels; once at start-up, after the save was loaded.
    virtual void Init() = 0;
    // The event's tutorial is not done, the event is unlocked and it still runs.
    virtual bool IsReadyShowTutorial() const = 0;
};

class IEventMartManager {
public:
    virtual ~IEventMartManager() = default;
    // Builds the event mart table's index; once at start-up.
    virtual void Init() = 0;
};

class IPiggyBankManager {
public:
    virtual ~IPiggyBankManager() = default;
    // Reads the piggy-bank table; once at start-up.
    virtual void Init() = 0;
    virtual bool CanShowPiggyBank() = 0;
    virtual bool IsPiggyBankFull() const = 0;
    // The bought-today flag, kept in the piggy bank's own record.
    virtual void SetIsPurchase(bool isPurchase) = 0;
    // A paid purchase of the bank that reached no purchase callback (the game stopped after the
    // payment): pays the content and closes the bank as a purchase does. False when nothing can.
    virtual bool GrantPaidPurchase() { return false; }
};

// One entry of the local leaderboard: a rival of the authored table, or the player (id -1).
struct LeaderboardItemData {
    static constexpr int32_t PLAYER_ID = -1;
    int32_t id = 0;
    std::string displayName;
    int32_t star = 0;
    int32_t level = 0;
};

class ILeaderboardManager {
public:
    virtual ~ILeaderboardManager() = default;
    // The rivals of the table and the player's entry from the profile; once at start-up.
    virtual void Init() = 0;
    // The entries, most stars first (stable), sorted again at each read. The entries are shared: a
    // change to one is seen by every holder and moves it at the next read.
    virtual const std::vector<std::shared_ptr<LeaderboardItemData>>& LeaderboardData() = 0;
    // The player's entry; null before Init.
    virtual LeaderboardItemData* GetPlayerLeaderboardItemModel() = 0;
};

class IShelfManager {
public:
    virtual ~IShelfManager() = default;
    virtual void Init() = 0;
    // The shelf view of the kind's template ("Prefabs/Grids/<kind>") under `parent` at `position`;
    // null (logged) when the template is missing.
    virtual GridUnitView* InstantiateShelf(EGridType gridType, engine::Vector3 position,
                                           engine::Transform* parent) = 0;
    // Dresses every shelf view of the current board with the selected shelf skin.
    virtual void SetShelvesSprite() = 0;
    virtual void ModifyUnlockedShelves(const std::string& shelfId) = 0;
};

class IThemeManager {
public:
    virtual ~IThemeManager() = default;
    virtual void Init() = 0;
    virtual std::string CurSelectedTheme() const = 0;
    // The in-level background picture of the theme (its row's `gameSprite`); null without a row.
    virtual const engine::Sprite* GetThemeGameSprite(const std::string& themeId) const = 0;
    // A missing piece of a locked theme (theme id, piece 1 to 4), or ("", 0).
    virtual std::pair<std::string, int32_t> UnlockRandomThemePiece() = 0;
    virtual void SaveJigsawPiece(const std::string& themeId, int32_t pieceNumber) = 0;
    virtual void UnlockTheme(const std::string& themeId, std::function<void()> callback) = 0;
};
