/*
 * Joins the player's sign-in with the cloud copy of the registered modules' data. Signing in takes
 * two steps: a provider login yields a token that FinishSignIn stores, then LoginPlayFab trades
 * the stored credential for a backend session. Uploads and resets go through RunWithSession, which
 * opens a session when needed and repeats the work once if the session was lost. A download also
 * takes two steps: GetDataPlayFab fills _serverSaveData, and SaveDataToLocal hands it to the
 * modules. Backend callbacks hold Guard() and leave this object alone when it can no longer be
 * locked.
 */
#include "services/backend/GameServices.h"

#include "engine/core/Log.h"
#include "engine/time/DeviceClock.h"
#include "foundation/molvane/device/DeviceInfo.h"
#include "foundation/molvane/json/JsonReader.h"
#include "gameplay/ports/Port.h"

using namespace Velmora::Libs;

namespace {

constexpr const char* kTag = "[GameServices] ";

}  // namespace

void GameServices::SetDeploymentSettings(GameServicesSettings development, GameServicesSettings release) {
    developmentSettings_ = std::move(development);
    releaseSettings_ = std::move(release);
}

// Takes both sets or neither: they are stored only after both have been read with a titleId. If
// "release" lacks one, a good "development" set is not applied either and the earlier settings
// stay.
bool GameServices::LoadDeploymentSettings(const std::string& text) {
    auto parsed = molvane::JsonReader::ParseObject(text);
    // Moving the value out leaves the optional engaged, so the check below still tells whether
    // parsing succeeded.
    const nlohmann::ordered_json settings = parsed ? std::move(*parsed) : nlohmann::ordered_json();
    if (!parsed) {
        engine::Log::Error(std::string(kTag) + "Configs/GameServicesSettings is not a JSON object");
        return false;
    }
    GameServicesSettings sets[2];
    const char* names[2] = {"development", "release"};
    for (int i = 0; i < 2; ++i) {
        auto it = settings.find(names[i]);
        if (it != settings.end())
            sets[i] = molvane::ParseRecord<GameServicesSettings>(it->dump(), "GameServices");
        if (it == settings.end() || sets[i].titleId.empty()) {
            engine::Log::Error(std::string(kTag) + "Configs/GameServicesSettings: " + names[i] +
                               ".titleId is missing");
            return false;
        }
    }
    SetDeploymentSettings(std::move(sets[0]), std::move(sets[1]));
    return true;
}

void GameServices::SetKeyStore(std::shared_ptr<IProtectedKeyStore> keys) {
    _keys = std::move(keys);
}

// Chosen anew on each call, so a returned reference should not be kept across a change of
// settings.
const GameServicesSettings& GameServices::Settings() const {
    return molvane::DeviceInfo::IsDevelopment() ? developmentSettings_ : releaseSettings_;
}

void GameServices::Awake() {
    SingletonMono::Awake();
    // Only the instance the singleton settled on registers itself; a duplicate must not take over
    // the port or the registry.
    if (I() == this) {
        PlayfabDataRegistry::Set(this);
        WirePort<IGameServices>(this);
    }
}

void GameServices::OnDestroy() {
    PlayfabDataRegistry::Clear(this);
    UnwirePort<IGameServices>(this);
    _self.reset();
    SingletonMono::OnDestroy();
}

GoogleSignInManager* GameServices::Google() const {
    return GetComponent<GoogleSignInManager>();
}
FacebookManager* GameServices::Facebook() const {
    return GetComponent<FacebookManager>();
}
PlayFabManager* GameServices::PlayFab() const {
    return GetComponent<PlayFabManager>();
}

// ---- sign-in side ----------------------------------------------------------------------------

void GameServices::Init() {
    // Each manager is optional and skipped when absent. The delegate is set before Init so that it
    // is in place for anything Init asks of it.
    if (auto* google = Google()) {
        google->Delegate = this;
        google->Init();
    }
    if (auto* facebook = Facebook()) facebook->Init();
    if (auto* playFab = PlayFab()) {
        playFab->Delegate = this;
        playFab->Init();
    }
}

std::string GameServices::WebClientId() {
    return Settings().webClientId;
}
std::string GameServices::TitleId() {
    return Settings().titleId;
}
std::string GameServices::DevelopmentSecretKey() {
    return std::string();
}
std::string GameServices::ProductionEnvironmentUrl() {
    return Settings().productionEnvironmentUrl;
}

// FacebookManager puts its outcome texts in the same field as the token, so a token counts only if
// it is none of them. A new outcome text there has to be added here.
bool GameServices::IsValidFbAccessToken(const std::optional<std::string>& accessToken) {
    if (!accessToken || accessToken->empty()) return false;
    return *accessToken != "Cancel" && *accessToken != "Error" && *accessToken != FacebookManager::WAITING;
}

// Picks the save field for a provider's sealed credential. None also lands in the default branch,
// so callers have to rule it out first, as Credential does.
std::string& GameServices::SealedField(ELoginType type) {
    switch (type) {
        case ELoginType::Facebook:
            return _saveData.fbAccessToken;
        case ELoginType::Google:
            return _saveData.googleAuthCode;
        default:
            return _saveData.appleIdentityToken;
    }
}

// The cast is sound because the other overload changes nothing; it only selects a field.
const std::string& GameServices::SealedField(ELoginType type) const {
    return const_cast<GameServices*>(this)->SealedField(type);
}

// Keeps the plain text in memory for this run and the sealed one in the save data. It does not
// mark the data as changed; callers do that once they have finished their own changes.
void GameServices::StoreCredential(ELoginType type, const std::string& plain) {
    _credentialsThisRun[type] = plain;
    CredentialCipher cipher(_keys.get());
    auto sealed = cipher.Seal(plain);
    if (!sealed) engine::Log::Warning(std::string(kTag) + "the credential is kept for this run only");
    // When sealing fails the field is emptied, so that an older credential is not picked up at the
    // next start.
    SealedField(type) = sealed.value_or("");
}

void GameServices::ClearCredential(ELoginType type) {
    _credentialsThisRun.erase(type);
    SealedField(type) = "";
}

// Prefers this run's copy, which exists even when sealing failed. Otherwise the saved text is
// opened; nothing comes back if it is empty or cannot be opened.
std::optional<std::string> GameServices::Credential(ELoginType type) const {
    if (type == ELoginType::None) return std::nullopt;
    auto it = _credentialsThisRun.find(type);
    if (it != _credentialsThisRun.end()) return it->second;
    const std::string& sealed = SealedField(type);
    if (sealed.empty()) return std::nullopt;
    return CredentialCipher(_keys.get()).Open(sealed);
}

// Common end of the provider logins. Without a credential it changes nothing, so a cancelled
// attempt leaves an earlier account in place.
void GameServices::FinishSignIn(ELoginType type, const std::optional<std::string>& credential,
                                const std::function<void(bool)>& onLoginSuccess) {
    if (credential) {
        StoreCredential(type, *credential);
        _saveData.loginType = type;
        MarkDataChanged();
    }
    // Called last, so the callback can go straight on to LoginPlayFab, which reads the login type
    // and credential stored above.
    if (onLoginSuccess) onLoginSuccess(credential.has_value());
}

engine::Task<void> GameServices::LoginFacebook(std::function<void(bool)> onLoginSuccess) {
    FacebookManager* facebook = Facebook();
    if (facebook == nullptr) {
        FinishSignIn(ELoginType::Facebook, std::nullopt, onLoginSuccess);
        co_return;
    }
    engine::Task<void> login = facebook->Login();
    co_await login;
    // Copied after the login has ended; by then it holds a token or one of the outcome texts,
    // which are filtered out below.
    const std::optional<std::string> token = facebook->CurrentAccessToken();
    FinishSignIn(ELoginType::Facebook, IsValidFbAccessToken(token) ? token : std::nullopt, onLoginSuccess);
}

engine::Task<void> GameServices::LoginGoogle(std::function<void(bool)> onLoginSuccess) {
    GoogleSignInManager* google = Google();
    if (google == nullptr) {
        FinishSignIn(ELoginType::Google, std::nullopt, onLoginSuccess);
        co_return;
    }
    engine::Task<void> login = google->Login();
    co_await login;
    const std::string authCode = google->AuthCode();
    FinishSignIn(ELoginType::Google, authCode.empty() ? std::nullopt : std::optional<std::string>(authCode),
                 onLoginSuccess);
}

engine::Task<void> GameServices::LoginApple(std::function<void(bool)> /*onLoginSuccess*/) {
    // This platform has no Apple sign-in: the account popup never offers it.
    co_await engine::NextFrame();
}

// Opens a backend session from the saved login type and credential. With no manager, no account or
// no readable credential it answers false at once, before returning to the caller.
void GameServices::LoginPlayFab(std::function<void(bool)> onLoginSuccess) {
    PlayFabManager* playFab = PlayFab();
    const ELoginType type = _saveData.loginType;
    const std::optional<std::string> credential = Credential(type);
    if (playFab == nullptr || type == ELoginType::None || !credential) {
        if (type != ELoginType::None && !credential) {
            engine::Log::Warning(std::string(kTag) + "the saved credential cannot be read; sign in again");
        }
        if (onLoginSuccess) onLoginSuccess(false);
        return;
    }
    // The type is captured because the player may sign out or switch provider before the answer
    // comes; a credential for the old type is then not stored. SaveLocalPlayFabLoginInfo comes
    // after StoreCredential, so its change mark covers both.
    auto onCompleted = [self = Guard(), type, onLoginSuccess](const LoginResult& result) {
        auto alive = self.lock();
        if (!alive) return;
        // The provider's token expires within minutes; the backend's credential keeps the account
        // signed in at later starts.
        if (!result.Credential.empty() && (*alive)->_saveData.loginType == type)
            (*alive)->StoreCredential(type, result.Credential);
        (*alive)->SaveLocalPlayFabLoginInfo(result);
        if (onLoginSuccess) onLoginSuccess(true);
    };
    // The saved account and credential stay as they are, so a later call can try again.
    auto onFailed = [onLoginSuccess](const PlayFabError&) {
        if (onLoginSuccess) onLoginSuccess(false);
    };
    switch (type) {
        case ELoginType::Facebook:
            playFab->LoginFacebook(*credential, onCompleted, onFailed);
            break;
        case ELoginType::Google:
            playFab->LoginGoogle(*credential, onCompleted, onFailed);
            break;
        default:
            playFab->LoginApple(*credential, onCompleted, onFailed);
            break;
    }
}

void GameServices::SaveLocalPlayFabLoginInfo(const LoginResult& loginResult) {
    _saveData.playFabId = loginResult.PlayFabId;
    MarkDataChanged();
}

// Shared end of the logouts. Only the given provider's credential is cleared, while the login type
// becomes None whichever provider was active.
void GameServices::SignedOut(ELoginType type, std::function<void()> callback) {
    _saveData.loginType = ELoginType::None;
    ClearCredential(type);
    // Puts GetSaveTimeRemaining far below zero, so the last account's upload does not hold back
    // the next one.
    _saveData.lastSaveTime = 0;
    // A signed-out account keeps no session: the next save or reset signs in again.
    if (auto* playFab = PlayFab()) playFab->EndSession();
    MarkDataChanged();
    if (callback) callback();
}

void GameServices::LogoutFacebook(std::function<void()> onLogoutCallback) {
    if (auto* facebook = Facebook()) facebook->LogOut();
    SignedOut(ELoginType::Facebook, std::move(onLogoutCallback));
}

void GameServices::LogoutGoogle(std::function<void()> onLogoutCallback) {
    if (auto* google = Google()) google->LogOut();
    SignedOut(ELoginType::Google, std::move(onLogoutCallback));
}

void GameServices::LogoutApple(std::function<void()> onLogoutCallback) {
    SignedOut(ELoginType::AppleId, std::move(onLogoutCallback));
}

bool GameServices::IsLoggedInPlayfab() const {
    auto* playFab = PlayFab();
    return playFab != nullptr && playFab->IsClientLoggedIn();
}

// ---- cloud side ------------------------------------------------------------------------------

void GameServices::RegisterPlayfabData(IPlayfabData* data) {
    if (data == nullptr) return;
    // Keys have to be unique because they name the records in the cloud copy; two modules with one
    // key would overwrite each other. The list holds plain pointers used by later uploads and
    // imports, so a module has to stay alive while it is registered.
    for (IPlayfabData* registered : _playFabDataList) {
        if (registered == data || registered->Key() == data->Key()) {
            engine::Log::Warning(std::string(kTag) + "cloud module registered twice: " + data->Key());
            return;
        }
    }
    _playFabDataList.push_back(data);
}

// Seconds left of the waiting time after an upload, zero or less once it has passed. An hour after
// the upload the result is ONE_DAY_IN_SECONDS - 3600. It follows the device clock, so setting that
// back makes the wait longer.
int64_t GameServices::GetSaveTimeRemaining() const {
    return _saveData.lastSaveTime + ONE_DAY_IN_SECONDS - engine::DeviceClock::UtcNow().ToUnixSeconds();
}

// Calls back at once when a session exists or no account is saved; otherwise the answer is that of
// LoginPlayFab.
void GameServices::WithSession(std::function<void(bool)> then) {
    if (IsLoggedInPlayfab()) {
        then(true);
    } else if (HaveLoggedIn()) {
        LoginPlayFab(std::move(then));
    } else {
        then(false);
    }
}

// Runs the attempt with a session and lets it run a second time at most. The attempt reports its
// result to the function it receives: true means another run has taken over and it must stay
// silent, false means it must report the result itself. Say an upload fails because the session
// ended: ended(false) signs in again, starts the attempt with mayRenew false and returns true. If
// that run fails too, ended returns false and the caller hears of one failure.
void GameServices::RunWithSession(std::function<void(Ended)> attempt, std::function<void()> noSession,
                                  bool mayRenew) {
    WithSession([self = Guard(), attempt, noSession, mayRenew](bool hasSession) {
        if (!hasSession || !self.lock()) {
            if (noSession) noSession();
            return;
        }
        attempt([self, attempt, noSession, mayRenew](bool ok) {
            auto alive = self.lock();
            // A failure with the session still open has another cause, so it is not repeated.
            // Without a saved account there is nothing to sign in with.
            if (ok || !mayRenew || !alive || (*alive)->IsLoggedInPlayfab() || !(*alive)->HaveLoggedIn())
                return false;
            (*alive)->RunWithSession(attempt, noSession, false);
            return true;
        });
    });
}

void GameServices::SetDataPlayFab(UploadCompleted onUpdateUserDataCompleted) {
    RunWithSession(
        [self = Guard(), onUpdateUserDataCompleted](Ended ended) {
            auto alive = self.lock();
            if (!alive) return;
            (*alive)->Upload([ended, onUpdateUserDataCompleted](const UpdateUserDataResult* result) {
                // Silent here because the second run, or noSession if signing in fails, will call
                // the callback.
                if (ended(result != nullptr)) return;
                if (onUpdateUserDataCompleted) onUpdateUserDataCompleted(result);
            });
        },
        [onUpdateUserDataCompleted] {
            if (onUpdateUserDataCompleted) onUpdateUserDataCompleted(nullptr);
        },
        true);
}

// Sends every registered module's current data in one request. PlayFab() is used unchecked since
// RunWithSession gets here only after finding a logged-in manager or completing a login through
// it.
void GameServices::Upload(UploadCompleted onUpdateUserDataCompleted) {
    UserDataMap data;
    for (IPlayfabData* module : _playFabDataList) data[module->Key()] = module->ExportData();
    PlayFab()->SetUserData(
        data, [self = Guard(), onUpdateUserDataCompleted](const UpdateUserDataResult* result) {
            auto alive = self.lock();
            if (alive && result != nullptr) {
                GameServices* services = *alive;
                // Set only on success, so a failed upload does not start the waiting time.
                services->_saveData.lastSaveTime = engine::DeviceClock::UtcNow().ToUnixSeconds();
                OnSaveDataPlayFab.Invoke();
                services->MarkDataChanged();
            }
            if (onUpdateUserDataCompleted) onUpdateUserDataCompleted(result);
        });
}

// True means that an upload was started, not that it succeeded; the callback brings the result. On
// false the callback is not called.
bool GameServices::SaveFromButton(UploadCompleted onUpdateUserDataCompleted) {
    if (_buttonUploadInFlight || !IsAllowSave() || !HaveLoggedIn()) return false;
    // Has to be set before the call: without a usable credential SetDataPlayFab completes at once,
    // and setting the flag afterwards would leave it on and block further saves.
    _buttonUploadInFlight = true;
    SetDataPlayFab([self = Guard(), onUpdateUserDataCompleted](const UpdateUserDataResult* result) {
        if (auto alive = self.lock()) (*alive)->_buttonUploadInFlight = false;
        if (onUpdateUserDataCompleted) onUpdateUserDataCompleted(result);
    });
    return true;
}

void GameServices::GetDataPlayFab(std::function<void(bool)> onGetUserDataCompleted) {
    // An earlier download must never pass for the current cloud copy.
    _serverSaveData.reset();
    // The download is addressed by the player id that a backend login saved, so one has to have
    // succeeded before. Nothing reaches the modules yet; that is left to SaveDataToLocal.
    PlayFabManager* playFab = PlayFab();
    if (playFab == nullptr || _saveData.playFabId.empty()) {
        if (onGetUserDataCompleted) onGetUserDataCompleted(false);
        return;
    }
    playFab->GetUserData(_saveData.playFabId,
                         [self = Guard(), onGetUserDataCompleted](const GetUserDataResult* result) {
                             auto alive = self.lock();
                             // The caller gets its answer even when this object is gone, but then
                             // as a failure, since nothing was stored.
                             const bool ok = alive && result != nullptr;
                             if (ok) (*alive)->_serverSaveData = *result;
                             if (onGetUserDataCompleted) onGetUserDataCompleted(ok);
                         });
}

// Needs a GetDataPlayFab that answered true; without a downloaded copy it returns false and
// changes nothing. The first loop only checks, the second one imports.
bool GameServices::SaveDataToLocal() {
    if (!_serverSaveData) return false;
    // A copy with a text that cannot be read (cut off on the way, damaged) is refused as a whole,
    // before any module takes its part, so no record is reset to its defaults by it.
    for (IPlayfabData* module : _playFabDataList) {
        auto entry = _serverSaveData->Data.find(module->Key());
        if (entry != _serverSaveData->Data.end() && !molvane::IsReadableRecord(entry->second.Value)) {
            engine::Log::Error("[GameServices] The cloud record \"" + module->Key() +
                               "\" cannot be read; the cloud copy was not imported");
            return false;
        }
    }
    for (IPlayfabData* module : _playFabDataList) {
        auto entry = _serverSaveData->Data.find(module->Key());
        if (entry != _serverSaveData->Data.end()) {
            module->ImportData(entry->second.Value);
        } else {
            // A module missing from the cloud copy is set to its defaults rather than left alone,
            // so that local data matches the copy. With modules A and B and a copy holding only A,
            // A is imported and B starts afresh.
            module->ImportData(module->GetDefaultData());
        }
    }
    return true;
}

// Without a session nothing is deleted and OnFailed is called, as local data is reset only after
// the cloud has accepted the defaults.
void GameServices::DeletePlayfabData(std::function<void()> onSuccess, std::function<void()> OnFailed) {
    RunWithSession(
        [self = Guard(), onSuccess, OnFailed](Ended ended) {
            if (auto alive = self.lock()) (*alive)->Reset(onSuccess, OnFailed, std::move(ended));
        },
        OnFailed, true);
}

// Overwrites each module's cloud record with its default data instead of removing it. Local
// modules, save data and credentials follow only on success, so a failed request leaves the device
// as it was.
void GameServices::Reset(std::function<void()> onSuccess, std::function<void()> onFailed, Ended ended) {
    UserDataMap data;
    for (IPlayfabData* module : _playFabDataList) data[module->Key()] = module->GetDefaultData();
    PlayFab()->SetUserData(data,
                           [self = Guard(), onSuccess, onFailed, ended](const UpdateUserDataResult* result) {
                               auto alive = self.lock();
                               if (!alive || result == nullptr) {
                                   // Asked only while this object lives: a true answer means the
                                   // reset is being run again and that run will report.
                                   if (alive && ended && ended(false)) return;
                                   if (onFailed) onFailed();
                                   return;
                               }
                               GameServices* services = *alive;
                               for (IPlayfabData* module : services->_playFabDataList)
                                   module->ImportData(module->GetDefaultData());
                               // Drops account, player id and save time together. The credentials
                               // of this run have to go too, since Credential() looks at them
                               // before the save data.
                               services->_saveData = SaveData{};
                               services->_credentialsThisRun.clear();
                               if (auto* playFab = services->PlayFab()) playFab->EndSession();
                               OnDeleteDataPlayFab.Invoke();
                               if (onSuccess) onSuccess();
                               services->MarkDataChanged();
                           });
}
