#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "foundation/molvane/singleton/SingletonMono.h"
#include "gameplay/ports/IRateMeActionProvider.h"

namespace molvane {
class BaseUIView;
class ISaveable;
}  // namespace molvane
class LoadingUI;

// Where the game begins: on "Main", it fixes the device settings and runs the load sequence once
// (the save file, localization, the outside services, the tables, the music, the loading view while
// the world time is fetched, the bar's three fills), then opens the first screen: level 1 with its
// HUD for a new player, the home screen otherwise. It is also the one way from a level back home.
class MainManager : public molvane::SingletonMono<MainManager>, public Velmora::Libs::IRateMeActionProvider {
public:
    // The path asked of the world-time host (the host is the world-time client's setting).
    static constexpr const char* NTP_URL = "/api/ip";
    static constexpr int kNtpTries = 3;
    static constexpr float kNtpWaitSeconds = 2.0f;
    static constexpr float kFillSeconds = 0.75f;

    // The world-time answer; only `unixtime` and `raw_offset` are used.
    struct WorldTimeData {
        std::string abbreviation;
        std::string client_ip;
        std::string datetime;
        int32_t day_of_week = 0;
        int32_t day_of_year = 0;
        bool dst = false;
        std::string dst_from;
        int32_t dst_offset = 0;
        std::string dst_until;
        int32_t raw_offset = 0;
        std::string timezone;
        int64_t unixtime = 0;
        std::string utc_datetime;
        std::string utc_offset;
        int32_t week_number = 0;

        // Fields matched by name; a missing or mistyped field, or a number out of its range, keeps its
        // default (so does an offset from UTC beyond 18 hours). False when the text is not a JSON
        // object.
        static bool FromJson(const std::string& text, WorldTimeData& data);
    };

    // The load sequence with its waits (the game); off: the same steps at once, while the scene is
    // composed, and no loading view (the tools and most tests).
    bool loadingSequence = false;
    // The store's application id of this game (set by the composition).
    std::string storeAppId;
    // Save modules of the upper layers that are not components of "Main" (plain singletons).
    std::vector<molvane::ISaveable*> plainSaveModules;

    void Start() override;
    bool WantsUpdate() const override { return false; }

    // Leaves the level (or its end popups) for the home screen.
    void BackToHomeMenu(molvane::BaseUIView* caller);
    // Whether the world time was applied to the clock.
    bool IsDataValid() const { return _success; }
    std::string StoreAppId() override { return storeAppId; }

    void RegisterAndLoadSave();
    void InitGameConfig();
    // The steps of the load sequence without its waits and without the loading view.
    void LoadAtOnce();
    engine::Routine CRLoadGame();
    engine::Routine GetNTPTimeWithRetry(int retryCount);
    engine::Routine GetNTPTime();

    // The loading view while the sequence runs (empty before and after).
    LoadingUI* Loading() const { return _loading.get(); }
    // Whether the load sequence has opened the first screen.
    bool Loaded() const { return _loaded; }

private:
    static engine::Routine StartRoutine(MainManager* self);
    // The sequence's first steps: the save file, localization.
    void LoadSaveAndLocalization();
    void InitServices();
    void OpenFirstScreen();
    // Fills the loading bar to `value` over the fill time.
    engine::Routine FillBar(float value);

    bool _success = false;
    bool _loaded = false;
    engine::Ref<LoadingUI> _loading;
    engine::RoutineHandle _ntpRoutine;
};
