// The cost of one save of the whole game: nineteen module records of the sizes a player's save
// reaches after some weeks of play, serialised, scrambled and written through the temporary file.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/molvane/save/ISaveable.h"
#include "foundation/molvane/save/SaveManagerCore.h"

namespace {

using json = nlohmann::ordered_json;

// Times saving and loading a set of in-memory modules through the real save manager. Each module
// keeps one ready-made JSON record, which it hands out through GetData and replaces through
// SetData, so no game logic runs in the measurement. MakeGame builds the modules, and RunSave and
// BM_Load register raw pointers to them with a manager that writes in a temporary folder. Touch
// changes one record and raises its flag, and it has to come before Save so that there is a change
// to write.
class BenchModule : public molvane::ISaveable {
public:
    BenchModule(std::string key, json record) : key_(std::move(key)), record_(std::move(record)) {}
    std::string SaveKey() const override { return key_; }
    bool DataChanged() const override { return changed_; }
    void SetDataChanged(bool changed) override { changed_ = changed; }
    json GetData() const override { return record_; }
    void SetData(const std::string& data) override {
        // Empty text becomes an empty object, so a later Touch can still add its member. Parsing
        // runs with exceptions off: malformed text yields a discarded value instead of a throw.
        record_ = data.empty() ? json::object() : json::parse(data, nullptr, false);
    }
    void OnAllDataLoaded() override {}
    void Touch(int n) {
        // The first call adds the member and later ones overwrite it, so a record grows by one
        // entry however many iterations run.
        record_["touch"] = n;
        changed_ = true;
    }

private:
    std::string key_;
    json record_;
    bool changed_ = false;
};

// Calls `make` with 0 to count - 1 in order; a count of 0 gives an empty array, not null. Lambdas
// returning bool or a string also fit, as their result converts to json.
json Array(int count, const std::function<json(int)>& make) {
    json a = json::array();
    for (int i = 0; i < count; ++i) a.push_back(make(i));
    return a;
}

// Records shaped like the game's: counters, flags, dates as text, per-item progress lists.
std::vector<std::unique_ptr<BenchModule>> MakeGame() {
    // Held by pointer, so a module's address stays the same when the vector grows or is moved; the
    // manager is given these addresses.
    std::vector<std::unique_ptr<BenchModule>> m;
    auto add = [&m](const char* key, json record) {
        m.push_back(std::make_unique<BenchModule>(key, std::move(record)));
    };
    // nlohmann turns a braced list into an object only when each element is a pair that starts
    // with a string; otherwise it becomes an array.
    add("GameAds", {{"isRemoveAds", false}, {"interstitialCount", 37}, {"lastInterstitialTime", 1718000000}});
    add("GameServices", {{"playFabId", "5A1C9F2E8B7D6034"},
                         {"loginType", 1},
                         {"displayName", "Mai Linh"},
                         {"lastSaveTime", 1718000000},
                         {"customId", "0b6f4c1e-8d2a-4f57-9e3b-2c71a5d0e9f4"}});
    add("GameIAP",
        {{"purchasedProducts", Array(6, [](int i) { return "com.shelfwise.pack" + std::to_string(i); })}});
    add("UserData", {{"stage", 187},
                     {"coin", 12840},
                     {"star", 5530},
                     {"boosters", Array(10,
                                        [](int i) {
                                            // The type must be spelled out here, because a
                                            // lambda's return type can't be deduced from a bare
                                            // braced list.
                                            return json{{"type", i}, {"amount", 3 + i}};
                                        })},
                     {"tutorials", Array(21, [](int i) { return i < 18; })},
                     {"userName", "Mai Linh"},
                     {"language", 1},
                     {"winChest", 3},
                     {"lastDay", 739050},
                     {"freeGiftCount", 2},
                     {"shopAdCount", 1},
                     {"rateShown", 4},
                     {"StarterPackStartTime", "2024-06-10T08:15:00"}});
    add("SoundManager", {{"musicVolume", 0.8}, {"sfxVolume", 1.0}, {"musicOn", true}, {"sfxOn", true}});
    add("VibrationManager", {{"enabled", true}});
    add("NotificationManager", {{"consent", 1}, {"asked", true}});
    add("DailyBonusManager", {{"day", 4}, {"lastClaimDay", 739049}, {"cycle", 6}});
    add("SpinWheelManager", {{"points", 7}, {"adSpinsToday", 2}, {"lastAdDay", 739050}});
    add("TimePackManager", {{"packs", Array(4, [](int i) {
                                 return json{{"id", i}, {"endDay", 739055 + i}, {"bought", false}};
                             })}});
    add("ThemeManager",
        {{"current", 5}, {"themes", Array(12, [](int i) {
                              // Among nine consecutive values of i + p three are multiples of 3,
                              // so each theme has six pieces true and three false.
                              return json{{"id", i},
                                          {"unlocked", i < 6},
                                          {"pieces", Array(9, [i](int p) { return (i + p) % 3 != 0; })}};
                          })}});
    add("ChristmasEventManager", {{"points", 420},
                                  {"passBought", false},
                                  {"free", Array(30, [](int i) { return i < 14; })},
                                  {"pass", Array(30, [](int) { return false; })},
                                  {"shop", Array(8, [](int i) {
                                       return json{{"id", i}, {"bought", i % 2}};
                                   })}});
    add("CollectionItemManager",
        {{"sets", Array(40, [](int s) {
              return json{{"setId", s},
                          {"claimed", s < 10},
                          {"items", Array(6, [s](int i) {
                               // Ids run on across the sets without repeats, from 0 to 39 * 6 + 5
                               // = 239. Progress stays within 0 to 29: set 5, item 2 gives (35 +
                               // 6) % 30 = 11.
                               return json{{"itemId", s * 6 + i}, {"progress", (s * 7 + i * 3) % 30}};
                           })}};
          })}});
    add("ShelfManager", {{"current", 3}, {"owned", Array(15, [](int i) { return i < 4; })}});
    add("ItemManager", {{"items", Array(120, [](int i) {
                             // The skin in use is always among the owned ones: i = 4 gives skin 1
                             // and ownedSkins true, true, false.
                             return json{{"id", i + 1},
                                         {"skin", i % 3},
                                         {"ownedSkins", Array(3, [i](int k) { return k <= i % 3; })}};
                         })}});
    add("DuckRaceEventManager", {{"curRaceStartTime", 1717990000},
                                 {"receiveRewardTime", 0},
                                 {"raceFinishTime", 0},
                                 {"score", 3},
                                 {"bots", Array(4, [](int i) {
                                      return json{{"name", "Bot " + std::to_string(i)},
                                                  {"score", i},
                                                  {"rolledTimes", 11 + i},
                                                  {"raceFinishTime", 0}};
                                  })}});
    add("PiggyBankManager", {{"coins", 640}, {"lastBuyDay", 739044}});
    add("WinStreakManager", {{"streak", 6}, {"claimed", Array(5, [](int i) { return i < 2; })}});
    add("VipMemberManager", {{"lastClaim", "2024-06-10T08:15:00"}, {"member", true}});
    return m;
}

// Owns a fresh directory for one benchmark run. Declared before the manager, it is destroyed after
// it, so the files go only once the manager is gone.
struct Folder {
    Folder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "shelfwise-savebench-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer, and
        // `pattern` then holds the real name. On failure `path` stays empty.
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~Folder() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// Shared body of both save benchmarks, which differ only in `syncToDisk`. Setup stays outside the
// timed loop.
void RunSave(benchmark::State& state, bool syncToDisk) {
    // Discards log lines so that printing them adds nothing to the measured time.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    Folder folder;
    auto modules = MakeGame();
    molvane::SaveManagerCore manager(folder.path, "0b6f4c1e-8d2a-4f57-9e3b-2c71a5d0e9f4", [] { return 0.0; });
    manager.Storage().SetSyncToDisk(syncToDisk);
    for (auto& m : modules) manager.RegisterSaveData(m.get());
    int n = 0;
    for (auto _ : state) {
        // Takes the modules in turn, so the changed record varies: with 19 modules, n = 0 and n =
        // 19 both touch the first. The touch itself is timed along with the save.
        modules[n % modules.size()]->Touch(n);
        ++n;
        if (!manager.Save()) state.SkipWithError("the save failed");
    }
    // Read while the folder still exists; a plain counter, reported as the size itself and not as
    // a rate.
    state.counters["file_bytes"] =
        static_cast<double>(std::filesystem::file_size(manager.Storage().MainPath()));
    engine::Log::SetSink({});
}

void BM_Save(benchmark::State& state) {
    RunSave(state, true);
}
void BM_SaveWithoutDiskSync(benchmark::State& state) {
    RunSave(state, false);
}

// Times loading alone: one save before the loop leaves the file that every iteration reads.
void BM_Load(benchmark::State& state) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    Folder folder;
    auto modules = MakeGame();
    molvane::SaveManagerCore manager(folder.path, "0b6f4c1e-8d2a-4f57-9e3b-2c71a5d0e9f4", [] { return 0.0; });
    for (auto& m : modules) manager.RegisterSaveData(m.get());
    // Raises a changed flag before the single save, so the manager has something to write.
    modules[0]->Touch(0);
    manager.Save();
    for (auto _ : state) manager.Load();
    engine::Log::SetSink({});
}

// Nine repetitions, reported only as aggregates such as mean, median and deviation, since single
// runs that touch the disk scatter.
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveWithoutDiskSync)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
