/*
 * Takes a composed game from nothing loaded to ready to play, by one of two routes that share
 * their load steps. LoadAtOnce does them in a single call; Start shows the loading view and runs
 * them as coroutines, through StartRoutine and then CRLoadGame. Both read the save first, then set
 * up services, then the tables. The coroutine route also asks a time service for the current time
 * within a fixed wait, and ends by opening the first screen. BackToHomeMenu is the way out of a
 * level afterwards.
 */
#include "gameplay/startup/MainManager.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "foundation/molvane/device/DeviceInfo.h"
#include "foundation/molvane/json/JsonReader.h"
#include "foundation/molvane/save/DefaultToJsonHandler.h"
#include "foundation/molvane/save/SaveManager.h"
#include "foundation/molvane/sound/SoundManager.h"
#include "foundation/molvane/time/TimeUtils.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/boosters/BoosterManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/GameLocalization.h"
#include "gameplay/items/CollectionItemSkinsManager.h"
#include "gameplay/items/ItemManager.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/TimeManager.h"
#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/Port.h"
#include "gameplay/ports/ServicesPorts.h"
#include "gameplay/ports/WorldTimePorts.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/LoadingUI.h"
#include "gameplay/startup/GameComposition.h"

namespace {

// A member of the answer; a missing member, one of another type or a number out of the field's
// range keeps the field's default.
template <class T>
void Read(const nlohmann::json& json, const char* name, T& field) {
    if (auto value = molvane::JsonReader::Get<T>(json, name)) field = std::move(*value);
}

// The widest offset from UTC that a time zone uses is 14 hours; beyond 18 hours none is written.
constexpr int32_t kMaxUtcOffsetSeconds = 18 * 3600;

}  // namespace

// Returns false, with data untouched, when the text does not parse to an object. True does not
// mean that a time was found: an empty object passes too, so the caller has to check unixtime
// itself.
bool MainManager::WorldTimeData::FromJson(const std::string& text, WorldTimeData& data) {
    const auto parsed = molvane::JsonReader::ParseObject<nlohmann::json>(text);
    if (!parsed) return false;
    const nlohmann::json& json = *parsed;
    Read(json, "abbreviation", data.abbreviation);
    Read(json, "client_ip", data.client_ip);
    Read(json, "datetime", data.datetime);
    Read(json, "day_of_week", data.day_of_week);
    Read(json, "day_of_year", data.day_of_year);
    Read(json, "dst", data.dst);
    Read(json, "dst_from", data.dst_from);
    Read(json, "dst_offset", data.dst_offset);
    Read(json, "dst_until", data.dst_until);
    Read(json, "raw_offset", data.raw_offset);
    Read(json, "timezone", data.timezone);
    Read(json, "unixtime", data.unixtime);
    Read(json, "utc_datetime", data.utc_datetime);
    Read(json, "utc_offset", data.utc_offset);
    Read(json, "week_number", data.week_number);
    // An offset beyond the limit is dropped to 0 rather than clamped: 64800 seconds is kept, 64801
    // becomes 0. The rest of the answer stays usable, and its time is then applied without an
    // offset.
    if (data.raw_offset < -kMaxUtcOffsetSeconds || data.raw_offset > kMaxUtcOffsetSeconds)
        data.raw_offset = 0;
    if (data.dst_offset < -kMaxUtcOffsetSeconds || data.dst_offset > kMaxUtcOffsetSeconds)
        data.dst_offset = 0;
    return true;
}

// Does nothing on the other route, where Compose calls LoadAtOnce itself.
void MainManager::Start() {
    if (!loadingSequence) return;
    // The loading view is on the first frame, before the save and the tables are read: in the first
    // language of the table until the save names the player's.
    if (GameLocalization* localization = GameLocalization::I()) localization->Init();
    if (molvane::UIManager* ui = molvane::UIManager::I())
        _loading = engine::Ref<LoadingUI>(ui->Open<LoadingUI>(Define::UIName::LOADING_UI));
    StartCoroutine(StartRoutine(this));
}

engine::Routine MainManager::StartRoutine(MainManager* self) {
    engine::Application::SetTargetFrameRate(60);
    engine::Screen::SetSleepTimeout(engine::Screen::kNeverSleep);
    engine::Input::SetMultiTouchEnabled(false);
    // Gives the loading view a frame to appear before CRLoadGame holds up the main thread with
    // reading the save.
    co_await engine::NextFrame();
    self->StartCoroutine(self->CRLoadGame());
}

void MainManager::RegisterAndLoadSave() {
    molvane::SaveManager* save = molvane::SaveManager::I();
    if (!save) return;
    // Every save module of "Main" and the plain ones, in the save file's order (unknown keys last,
    // in their order on the object, then the plain ones').
    std::vector<molvane::ISaveable*> modules;
    // Modules are found by cast, so a component on "Main" that implements ISaveable takes part
    // without being listed here.
    for (engine::Component* component : gameObject()->GetComponents<engine::Component>())
        if (auto* module = dynamic_cast<molvane::ISaveable*>(component)) modules.push_back(module);
    modules.insert(modules.end(), plainSaveModules.begin(), plainSaveModules.end());
    const auto& order = GameComposition::SaveOrder();
    auto rank = [&order](const molvane::ISaveable* module) {
        // A key that is not found ranks as the size of the list. With its 19 names, "UserData"
        // gets rank 3 and an unknown key gets 19, behind the last listed one.
        return std::find(order.begin(), order.end(), module->SaveKey()) - order.begin();
    };
    // The sort has to be stable: unknown keys share one rank, and stability is what keeps them in
    // the order they were gathered.
    std::stable_sort(
        modules.begin(), modules.end(),
        [&](const molvane::ISaveable* a, const molvane::ISaveable* b) { return rank(a) < rank(b); });
    for (molvane::ISaveable* module : modules) save->RegisterSaveData(module);
    save->SetToJsonHandler(std::make_unique<molvane::DefaultToJsonHandler>());
    // Comes last, once the modules are registered and the handler is in place.
    save->Load(true);
}

void MainManager::LoadSaveAndLocalization() {
    RegisterAndLoadSave();
    // In the loading sequence this is the second Init. The one in Start ran before the save was
    // read, so it could not know the player's language.
    if (GameLocalization* localization = GameLocalization::I()) localization->Init();
}

// A port without an implementation gives null and is skipped, so a run can go without any of these
// services.
void MainManager::InitServices() {
    if (auto* ads = Port<IGameAds>()) ads->Init();
    if (auto* iap = Port<IGameIAP>()) iap->Init();
    if (auto* services = Port<IGameServices>()) services->Init();
}

// Both routes call this after the save is loaded. LevelManager is visited twice, at the head and
// at the end; a new table that level rows refer to must be set up before that last call.
void MainManager::InitGameConfig() {
    if (LevelManager* levels = LevelManager::I()) levels->CreateSOInstance();
    if (auto* themes = Port<IThemeManager>()) themes->Init();
    if (ItemManager* items = ItemManager::I()) items->Init();
    if (BoosterManager* boosters = BoosterManager::I()) boosters->Init();
    if (auto* shelves = Port<IShelfManager>()) shelves->Init();
    if (auto* leaderboard = Port<ILeaderboardManager>()) leaderboard->Init();
    if (auto* collection = Port<ICollectionItemSetsManager>()) collection->Init();
    if (CollectionItemSkinsManager* skins = CollectionItemSkinsManager::I()) skins->Init();
    if (auto* christmas = Port<IChristmasEventManager>()) christmas->Init();
    if (auto* eventMart = Port<IEventMartManager>()) eventMart->Init();
    if (auto* race = Port<IDuckRaceEventManager>()) race->Init();
    if (auto* piggyBank = Port<IPiggyBankManager>()) piggyBank->Init();
    if (auto* streak = Port<IWinStreakManager>()) streak->Init();
    // The level table's rows are checked against the item and shelf tables, so it is read last.
    if (LevelManager* levels = LevelManager::I()) levels->LoadLevelTable();
}

// The blocking route. It asks for no network time and opens no screen; the first level is left to
// FirstLevelStarter when Compose has added one.
void MainManager::LoadAtOnce() {
    LoadSaveAndLocalization();
    // The notices' set-up runs on by itself.
    if (auto* notification = Port<IGameNotification>()) std::move(notification->InitNotification()).Forget();
    InitServices();
    InitGameConfig();
    if (molvane::SoundManager* sound = molvane::SoundManager::I())
        sound->PlayMusic(Define::SoundName::BGM_GAMEPLAY);
    if (UserData* user = UserData::I()) user->CheckNewDay();
    if (auto* analytics = Port<IGameAnalytics>()) analytics->Init();
}

engine::Routine MainManager::CRLoadGame() {
    // Lets the checks below notice that this object went away during a wait, and end the routine.
    engine::Ref<MainManager> self(this);
    LoadSaveAndLocalization();
    // Its word in the player's language, now that the save names it.
    if (LoadingUI* loading = _loading.get()) loading->RefreshText();
    // This route waits for the notices' set-up, which LoadAtOnce lets run on. Without the port it
    // still gives up a frame, so the loading view can be redrawn between the heavy steps.
    if (auto* notification = Port<IGameNotification>())
        co_await notification->InitNotification();
    else
        co_await engine::NextFrame();
    if (!self) co_return;
    InitServices();
    InitGameConfig();
    co_await engine::NextFrame();
    if (!self) co_return;

    if (molvane::SoundManager* sound = molvane::SoundManager::I())
        sound->PlayMusic(Define::SoundName::BGM_GAMEPLAY);
    molvane::UIManager* ui = molvane::UIManager::I();
    // Covers the case where Start had no view manager to open the loading view with.
    if (ui && !_loading) _loading = engine::Ref<LoadingUI>(ui->Open<LoadingUI>(Define::UIName::LOADING_UI));
    // Runs beside this routine, so its retries have to fit into the wait below instead of
    // lengthening it. The full wait passes even when the answer comes early.
    _ntpRoutine = StartCoroutine(GetNTPTimeWithRetry(kNtpTries));
    co_await engine::Wait(kNtpWaitSeconds);
    if (!self) co_return;
    // An answer that has not come by now is never applied.
    StopCoroutine(_ntpRoutine);
    // Comes after the time request is settled, so a network time that arrived is already in force
    // for the day check.
    if (UserData* user = UserData::I()) user->CheckNewDay();

    // The save and tables are loaded by now, so the bar shows pacing, not progress. It stops at,
    // say, 0.3, then 0.75, then 1; the ranges do not overlap, so it cannot run backwards. Without
    // a view the three fills and two pauses take five times kFillSeconds.
    co_await FillBar(engine::Random::Range(0.2f, 0.4f));
    co_await engine::Wait(kFillSeconds);
    co_await FillBar(engine::Random::Range(0.7f, 0.8f));
    if (!self) co_return;
    if (auto* analytics = Port<IGameAnalytics>()) analytics->Init();
    co_await engine::Wait(kFillSeconds);
    co_await FillBar(1.0f);
    if (!self) co_return;

    // The first screen opens before the loading view closes, so there is no gap between them with
    // neither showing.
    OpenFirstScreen();
    ui = molvane::UIManager::I();
    if (LoadingUI* loading = _loading.get(); loading && ui) ui->Close(loading, true);
    _loading.reset();
    _loaded = true;
    if (molvane::DeviceInfo::IsDevelopment() && ui) ui->Open(Define::UIName::CHEAT_POPUP);
}

engine::Routine MainManager::FillBar(float value) {
    // Without the loading view the sequence keeps its timing.
    if (LoadingUI* loading = _loading.get())
        co_await loading->Fill(value, kFillSeconds);
    else
        co_await engine::Wait(kFillSeconds);
}

// A missing profile counts as stage 1 and goes straight into the level. A player past stage 1 gets
// the home screen, and nothing is started if there is no view manager. The firstLevel number and
// startAtStage from Settings play no part on this route.
void MainManager::OpenFirstScreen() {
    molvane::UIManager* ui = molvane::UIManager::I();
    const UserData* user = UserData::I();
    const int stage = user ? user->Stage() : 1;
    if (stage == 1) {
        if (ui) ui->Open(Define::UIName::GAMEPLAY_MENU);
        if (GameManager* game = GameManager::I()) game->StartLevel(stage);
    } else if (ui) {
        ui->Open(Define::UIName::HOME_MENU);
    }
}

// Tries follow one another without a pause. With no time service each try ends at once, so the
// whole count is used up immediately. CRLoadGame may stop this routine in the middle of a try.
engine::Routine MainManager::GetNTPTimeWithRetry(int retryCount) {
    for (int tries = 0; tries < retryCount; ++tries) {
        co_await GetNTPTime();
        // The awaited routine returns no value, so it reports through this member.
        if (_success) {
            engine::Log::Info("NTP Time successfully loaded.");
            co_return;
        }
        engine::Log::Warning("Error loading NTP time. Retrying...");
    }
}

engine::Routine MainManager::GetNTPTime() {
    IWorldTimeService* service = Port<IWorldTimeService>();
    if (!service) {
        engine::Log::Error("Error getting NTP time: no world-time service");
        co_return;
    }
    // Dropping the request (here, or when the routine is stopped) releases it.
    std::unique_ptr<IWorldTimeRequest> request = service->Get(NTP_URL);
    // Counts as a failed try: _success stays false and the caller's loop goes on.
    if (!request) co_return;
    while (!request->IsDone()) co_await engine::NextFrame();
    if (!request->Succeeded()) {
        engine::Log::Error("Error getting NTP time: " + request->Error());
        co_return;
    }
    WorldTimeData data;
    // An answer can parse and still lack a time, so a value of zero or less is refused before it
    // can reach the game's clock.
    if (!WorldTimeData::FromJson(request->Text(), data) || data.unixtime <= 0) {
        engine::Log::Error("Error getting NTP time: the answer holds no time");
        co_return;
    }
    // Applied before _success is set, so a true flag means the new time is already in use.
    molvane::TimeUtils::UseCustomTimeNow(data.unixtime, data.raw_offset);
    _success = true;
}

// Works from a level or a popup; caller may be null. Each manager is checked on its own, so the
// countdown stops and the state changes even without a view manager.
void MainManager::BackToHomeMenu(molvane::BaseUIView* caller) {
    // The game has the one scene "Main"; there is no level scene to unload.
    molvane::UIManager* ui = molvane::UIManager::I();
    if (ui) {
        // Closed by itself because the caller need not be in the Menu layer that is emptied next.
        // The home screen opens after that sweep, so the sweep cannot close it.
        if (caller) ui->Close(caller);
        ui->CloseAllInLayer(molvane::EUILayer::Menu);
    }
    // Stopped before the home screen opens, so the level's countdown does not run on behind it.
    if (TimeManager* timer = TimeManager::I(); timer && timer->IsRunning()) timer->StopTimer();
    if (ui) ui->Open(Define::UIName::HOME_MENU);
    if (GameManager* game = GameManager::I()) game->CurGameState.SetValue(EGameState::Idle);
}
