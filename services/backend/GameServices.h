#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Task.h"
#include "foundation/molvane/save/SaveableRecord.h"
#include "foundation/molvane/singleton/SingletonMono.h"
#include "gameplay/ports/IPlayfabData.h"
#include "gameplay/ports/PlayfabDataRegistry.h"
#include "gameplay/ports/ServicesPorts.h"
#include "services/backend/CredentialCipher.h"
#include "services/backend/ELoginType.h"
#include "services/backend/FacebookManager.h"
#include "services/backend/GoogleSignInManager.h"
#include "services/backend/PlayFabManager.h"

// The backend settings of one build kind. The client holds the title id and the address only: the
// backend needs no developer secret from it.
struct GameServicesSettings {
    std::string titleId;
    std::string webClientId;
    std::string productionEnvironmentUrl;
};
MOLVANE_SAVE_RECORD(GameServicesSettings, titleId, webClientId, productionEnvironmentUrl)

// The saved account record, save key "GameServices". The three credentials are kept sealed
// (CredentialCipher); an empty text means none.
struct GameServicesSaveData {
    std::string playFabId;
    ELoginType loginType = ELoginType::None;
    std::string fbAccessToken;
    std::string googleAuthCode;
    std::string appleIdentityToken;
    int64_t lastSaveTime = 0;
};
MOLVANE_SAVE_RECORD(GameServicesSaveData, playFabId, loginType, fbAccessToken, googleAuthCode,
                    appleIdentityToken, lastSaveTime)

// The account and cloud-save facade. Sign-in side: the saved account record, sign-in with a
// provider, the backend login that follows, sign-out. Cloud side: the registered cloud modules,
// upload, download, applying a download, reset, and the once-a-day rule of the save button.
// It sits on one object with GoogleSignInManager, FacebookManager and PlayFabManager.
class GameServices : public molvane::SingletonMono<GameServices>,
                     public Velmora::Libs::IGoogleSignInSettingProvider,
                     public Velmora::Libs::PlayFabSettingProvider,
                     public molvane::SaveableRecord<GameServicesSaveData>,
                     public IPlayfabDataRegistry,
                     public IGameServices {
public:
    static inline engine::Event<> OnSaveDataPlayFab;
    static inline engine::Event<> OnDeleteDataPlayFab;
    static constexpr int32_t ONE_DAY_IN_SECONDS = 86400;

    using SaveData = GameServicesSaveData;

    using UploadCompleted = std::function<void(const Velmora::Libs::UpdateUserDataResult*)>;

    // Settings supplied with the build, one set per build kind.
    static void SetDeploymentSettings(GameServicesSettings development, GameServicesSettings release);
    // Reads both sets from the settings file's text ({"development": {...}, "release": {...}}, the
    // file "Configs/GameServicesSettings"); false, with a log line naming what is wrong, when a set
    // or its title id is missing. The settings stay as they were then.
    static bool LoadDeploymentSettings(const std::string& text);
    // The device's protected key storage for the sealed credentials.
    void SetKeyStore(std::shared_ptr<Velmora::Libs::IProtectedKeyStore> keys);

    void Awake() override;
    void OnDestroy() override;

    // Sign-in side.
    void Init() override;
    engine::Task<void> LoginFacebook(std::function<void(bool)> onLoginSuccess);
    engine::Task<void> LoginGoogle(std::function<void(bool)> onLoginSuccess);
    engine::Task<void> LoginApple(std::function<void(bool)> onLoginSuccess);
    void LoginPlayFab(std::function<void(bool)> onLoginSuccess);
    void SaveLocalPlayFabLoginInfo(const Velmora::Libs::LoginResult& loginResult);
    void LogoutFacebook(std::function<void()> onLogoutCallback = {});
    void LogoutGoogle(std::function<void()> onLogoutCallback = {});
    void LogoutApple(std::function<void()> onLogoutCallback = {});
    bool HaveLoggedIn() const { return _saveData.loginType != ELoginType::None; }
    bool IsLoggedInPlayfab() const;
    ELoginType AccountLoginType() const { return _saveData.loginType; }
    static bool IsValidFbAccessToken(const std::optional<std::string>& accessToken);
    const SaveData& Record() const { return _saveData; }

    // Provider operations.
    std::string WebClientId() override;
    std::string TitleId() override;
    std::string DevelopmentSecretKey() override;
    std::string ProductionEnvironmentUrl() override;

    GameServices() : SaveableRecord("GameServices") {}

    // Cloud side.
    void RegisterPlayfabData(IPlayfabData* data) override;
    const std::vector<IPlayfabData*>& PlayfabDataList() const { return _playFabDataList; }
    // Uploads every registered module; the callback gets the result, or nullptr on failure. Opens a
    // backend session first when the account is signed in but none is open.
    void SetDataPlayFab(UploadCompleted onUpdateUserDataCompleted);
    // The save button: uploads only while IsAllowSave() and HaveLoggedIn() hold and no upload of
    // the button is under way; false (and no callback) when refused.
    bool SaveFromButton(UploadCompleted onUpdateUserDataCompleted);
    // Downloads the player's records into ServerSaveData; the callback gets true, or false when the
    // read failed (ServerSaveData is then empty).
    void GetDataPlayFab(std::function<void(bool)> onGetUserDataCompleted);
    // Applies ServerSaveData to the registered modules. False, with every record kept as it was,
    // when there is no download or a module's text in it cannot be read.
    bool SaveDataToLocal();
    // Resets the cloud entries and the local records to the defaults and signs the account out.
    void DeletePlayfabData(std::function<void()> onSuccess, std::function<void()> OnFailed);
    int64_t GetSaveTimeRemaining() const;
    bool IsAllowSave() const { return GetSaveTimeRemaining() <= 0; }
    const std::optional<Velmora::Libs::GetUserDataResult>& ServerSaveData() const { return _serverSaveData; }
    void SetServerSaveData(std::optional<Velmora::Libs::GetUserDataResult> data) {
        _serverSaveData = std::move(data);
    }

    // The plain credential of a provider: from this run's sign-in, or opened from the record;
    // nothing when none is stored or it does not open on this device.
    std::optional<std::string> Credential(ELoginType type) const;

private:
    Velmora::Libs::GoogleSignInManager* Google() const;
    Velmora::Libs::FacebookManager* Facebook() const;
    Velmora::Libs::PlayFabManager* PlayFab() const;
    const GameServicesSettings& Settings() const;
    void StoreCredential(ELoginType type, const std::string& plain);
    // Ends a provider sign-in: a credential signs the account in and is kept; none reports false.
    void FinishSignIn(ELoginType type, const std::optional<std::string>& credential,
                      const std::function<void(bool)>& onLoginSuccess);
    void ClearCredential(ELoginType type);
    std::string& SealedField(ELoginType type);
    const std::string& SealedField(ELoginType type) const;
    void OnDataLoaded() override { _credentialsThisRun.clear(); }
    void SignedOut(ELoginType type, std::function<void()> callback);
    // Runs `then` with a backend session: the open one, or a new login with the saved credential.
    void WithSession(std::function<void(bool)> then);
    // One request that needs a session: `attempt` runs with one and tells `ended` whether it
    // succeeded; `ended` answers true when the request runs again (its caller then reports
    // nothing). A request that failed because the backend ended the session runs once more, after
    // a new login; `noSession` runs when no session can be had.
    using Ended = std::function<bool(bool ok)>;
    void RunWithSession(std::function<void(Ended)> attempt, std::function<void()> noSession, bool mayRenew);
    void Upload(UploadCompleted onUpdateUserDataCompleted);
    void Reset(std::function<void()> onSuccess, std::function<void()> onFailed, Ended ended);
    std::weak_ptr<GameServices*> Guard() const { return _self; }

    static inline GameServicesSettings developmentSettings_;
    static inline GameServicesSettings releaseSettings_;

    std::optional<Velmora::Libs::GetUserDataResult> _serverSaveData;
    std::vector<IPlayfabData*> _playFabDataList;
    bool _buttonUploadInFlight = false;
    std::shared_ptr<Velmora::Libs::IProtectedKeyStore> _keys;
    std::map<ELoginType, std::string> _credentialsThisRun;
    std::shared_ptr<GameServices*> _self = std::make_shared<GameServices*>(this);
};
