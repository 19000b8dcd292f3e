/*
 * Records what the gameplay code asks of analytics, meta features and shelves, and hands back
 * state that a test has set. Analytics events are kept with their non-null fields, while calls to
 * the meta features become short texts in one shared list, so a test can check their order across
 * features. WiredFakes owns all the fakes and connects them to the gameplay ports from its
 * constructor to its destructor, so code that uses those ports has to run within its life. The
 * shelves differ: a test wires them itself, but the destructor unwires them.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/Port.h"
#include "gameplay/ports/ServicesPorts.h"

// Stand-ins for the upper layers' services, wired into the gameplay ports for the time of a test.
namespace flowtest {

struct SentEvent {
    std::string name;
    // Ordered, so dump() writes the fields in the order the event gave them and a test can compare
    // the whole text.
    nlohmann::ordered_json params;  // the non-null fields
};

class FakeAnalytics : public IFirebaseManager {
public:
    // Starts from an empty object, so an event whose fields are all null is stored as {} and not
    // as null.
    void LogEventIgnoreAllNull(const Velmora::Libs::AnalyticEvent& e) override {
        SentEvent sent{e.eventName(), nlohmann::ordered_json::object()};
        for (const auto& [name, value] : e.Fields())
            if (!value.is_null()) sent.params[name] = value;
        events.push_back(std::move(sent));
    }
    // The events of that name, in order.
    std::vector<nlohmann::ordered_json> Named(const std::string& name) const {
        // Returns copies, which stay valid when the events list is cleared or grows.
        std::vector<nlohmann::ordered_json> found;
        for (const auto& e : events)
            if (e.name == name) found.push_back(e.params);
        return found;
    }
    std::vector<SentEvent> events;
};

// A single object stands behind six ports, so calls to different features land in one list in the
// order they were made.
class FakeMeta : public ISpinWheelManager,
                 public IWinStreakManager,
                 public ICollectionItemSetsManager,
                 public IDuckRaceEventManager,
                 public IPiggyBankManager,
                 public IThemeManager {
public:
    // Every call, as text, in order.
    std::vector<std::string> calls;

    void AddAccumulatedPoint(int32_t amount) override { calls.push_back("spin+" + std::to_string(amount)); }
    void AddWinStreakPoint(int32_t points) override { calls.push_back("streak+" + std::to_string(points)); }

    void Init() override {}
    // Item "1" with value 1 is recorded as "collect 1+1": the item id comes before the plus, the
    // value after it.
    void AddCollectionProgressToLevelProgress(const std::string& itemId, int32_t value) override {
        calls.push_back("collect " + itemId + "+" + std::to_string(value));
    }
    void ResetLevelCollectionProgress() override { calls.push_back("collection reset"); }
    void UpdateCollectionProgress() override { calls.push_back("collection commit"); }
    // Not owned: a test that sets it must keep the data alive while it is in use.
    const ItemMatchData* firstReady = nullptr;
    const ItemMatchData* FirstItemDataReady() const override { return firstReady; }

    bool raceRunning = false;
    int32_t raceScore = 0;
    bool IsRunningState() const override { return raceRunning; }
    int32_t CurScore() const override { return raceScore; }
    void SetCurScore(int32_t score) override {
        raceScore = score;
        calls.push_back("race=" + std::to_string(score));
    }
    // Recorded as "race reset" rather than "race=0", so a test can tell a reset from a score set
    // to zero.
    void ResetScore() override {
        raceScore = 0;
        calls.push_back("race reset");
    }

    bool canShowPiggyBank = false;
    bool CanShowPiggyBank() override { return canShowPiggyBank; }
    bool IsPiggyBankFull() const override { return false; }
    void SetIsPurchase(bool isPurchase) override {
        calls.push_back(std::string("piggy bought=") + (isPurchase ? "1" : "0"));
    }

    std::string CurSelectedTheme() const override { return "1"; }
    const engine::Sprite* GetThemeGameSprite(const std::string&) const override { return nullptr; }
    std::pair<std::string, int32_t> UnlockRandomThemePiece() override { return {"", 0}; }
    void SaveJigsawPiece(const std::string& themeId, int32_t piece) override {
        calls.push_back("piece " + themeId + "/" + std::to_string(piece));
    }
    // The callback is dropped without being run, so nothing that waits for it will happen.
    void UnlockTheme(const std::string& themeId, std::function<void()>) override {
        calls.push_back("theme " + themeId);
    }
};

class FakeShelves : public IShelfManager {
public:
    void Init() override {}
    GridUnitView* InstantiateShelf(EGridType, engine::Vector3, engine::Transform*) override {
        return nullptr;
    }
    void SetShelvesSprite() override {}
    void ModifyUnlockedShelves(const std::string& shelfId) override { unlocked.push_back(shelfId); }
    std::vector<std::string> unlocked;
};

// Wires the fakes for the life of the object and unwires them after.
class WiredFakes {
public:
    WiredFakes() {
        WirePort<IFirebaseManager>(&analytics);
        WirePort<ISpinWheelManager>(&meta);
        WirePort<IWinStreakManager>(&meta);
        WirePort<ICollectionItemSetsManager>(&meta);
        WirePort<IDuckRaceEventManager>(&meta);
        WirePort<IPiggyBankManager>(&meta);
        WirePort<IThemeManager>(&meta);
    }
    ~WiredFakes() {
        UnwirePort<IFirebaseManager>(&analytics);
        UnwirePort<ISpinWheelManager>(&meta);
        UnwirePort<IWinStreakManager>(&meta);
        UnwirePort<ICollectionItemSetsManager>(&meta);
        UnwirePort<IDuckRaceEventManager>(&meta);
        UnwirePort<IPiggyBankManager>(&meta);
        UnwirePort<IThemeManager>(&meta);
        UnwirePort<IShelfManager>(&shelves);
    }
    // The ports hold the addresses of this object's members, so a copy would not be the wired one.
    WiredFakes(const WiredFakes&) = delete;
    WiredFakes& operator=(const WiredFakes&) = delete;

    FakeAnalytics analytics;
    FakeMeta meta;
    FakeShelves shelves;  // wired only by the tests that grant shelves
};

}  // namespace flowtest
