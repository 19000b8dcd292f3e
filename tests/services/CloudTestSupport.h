/*
 * Gives account and cloud-save tests an in-memory module, key store, backend client and Google
 * sign-in library, all driven by the test. A backend call first joins a queue; Succeed or Fail
 * takes the oldest entry and readies its callback, and Poll runs what is ready. The effects of a
 * request, such as stored data or the login flag, take place when that callback runs, not when the
 * call is made. The sign-in fake holds a single callback instead of a queue and also finishes in
 * Poll. CreateServicesObject builds the object that carries the real account components.
 */
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "gameplay/ports/IPlayfabData.h"
#include "services/backend/GameServices.h"
#include "services/backend/IBackendClient.h"
#include "services/backend/IProtectedKeyStore.h"

namespace cloudtest {

// A cloud module with one JSON text as its record; its default is {"n":0} plus a draw counter, so
// each default is new, as the profile's random name makes it.
class FakeModule : public IPlayfabData {
public:
    explicit FakeModule(std::string key, std::string record = "")
        : key_(std::move(key)), record_(std::move(record)) {
        // Reads key_ and not the parameter, which has already been moved from. An empty record
        // becomes, for the key "GameAds", {"key":"GameAds","n":0}.
        if (record_.empty()) record_ = R"({"key":")" + key_ + R"(","n":0})";
    }
    std::string Key() const override { return key_; }
    std::string ExportData() override { return record_; }
    // Keeps the text as it came, without parsing it, and logs it in imports. SetRecord changes the
    // record without a log entry, so imports shows only what came through this call.
    void ImportData(const std::string& data) override {
        record_ = data;
        imports.push_back(data);
    }
    std::string GetDefaultData() override {
        // Counts before the text is built, so the first default carries "draw":1 and the second
        // "draw":2. The current record is left alone.
        ++defaultsDrawn;
        return R"({"key":")" + key_ + R"(","n":0,"draw":)" + std::to_string(defaultsDrawn) + "}";
    }
    const std::string& Record() const { return record_; }
    void SetRecord(std::string record) { record_ = std::move(record); }

    std::vector<std::string> imports;
    int defaultsDrawn = 0;

private:
    std::string key_;
    std::string record_;
};

// The ten keys that the game uploads.
inline const std::vector<std::string>& CloudKeys() {
    static const std::vector<std::string> keys{
        "UserData",          "ShelfManager",     "ThemeManager",    "CollectionItemManager",
        "DailyBonusManager", "WinStreakManager", "TimePackManager", "SpinWheelManager",
        "GameAds",           "GameIAP"};
    return keys;
}

// The device's key storage in memory.
class MemoryKeyStore : public Velmora::Libs::IProtectedKeyStore {
public:
    explicit MemoryKeyStore(std::string seed = "device-a") : seed_(std::move(seed)) {}
    // Derives the key from seed and name alone, so the same pair gives the same key again and
    // another seed acts as another device. The text is padded with '#' or cut to the exact length:
    // "device-a" with name "k" and length 12 gives "device-a/k##".
    std::optional<std::string> GetOrCreateKey(const std::string& name, size_t length) override {
        std::string key = seed_ + "/" + name;
        key.resize(length, '#');
        return key;
    }

private:
    std::string seed_;
};

// A backend client whose answers the test gives: each request waits in `requests` until the test
// answers it; answers are delivered by Poll, as the real client does on the main thread.
class FakeBackendClient : public Velmora::Libs::IBackendClient {
public:
    // One waiting call with both of its possible endings. Take uses one of the two and drops the
    // request, so a request is answered at most once.
    struct Request {
        std::string kind;  // "login", "update", "get", "link"
        std::string token;
        Velmora::Libs::UserDataMap data;
        std::string playFabId;
        std::function<void()> succeed;
        std::function<void(int, const std::string&)> fail;
    };

    Velmora::Libs::BackendSettings& Settings() override { return settings; }

    void LoginWithProvider(Velmora::Libs::BackendProvider, const std::string& token, bool,
                           std::function<void(const Velmora::Libs::LoginResult&)> onSuccess,
                           ErrorCallback onError) override {
        Request request{"login", token};
        request.succeed = [this, onSuccess] {
            // Set before the callback runs, so code inside onSuccess already sees
            // IsClientLoggedIn() return true. The player id is also read at this moment, so a test
            // may change it after the call was made.
            loggedIn = true;
            onSuccess(Velmora::Libs::LoginResult{playerId, false});
        };
        request.fail = Failer(onError);
        Queue(std::move(request));
    }
    void LinkProvider(Velmora::Libs::BackendProvider, const std::string& token, bool,
                      std::function<void(const Velmora::Libs::LinkResult&)> onSuccess,
                      ErrorCallback onError) override {
        Request request{"link", token};
        request.succeed = [onSuccess] { onSuccess(Velmora::Libs::LinkResult{}); };
        request.fail = Failer(onError);
        Queue(std::move(request));
    }
    void UpdateUserData(const Velmora::Libs::UserDataMap& data,
                        std::function<void(const Velmora::Libs::UpdateUserDataResult&)> onSuccess,
                        ErrorCallback onError) override {
        Request request{"update"};
        request.data = data;
        // Holds its own copy of the data, because the caller's map may be gone by the time Poll
        // runs this.
        request.succeed = [this, data, onSuccess] {
            // Merges into the store: keys that this update does not name keep their old values. A
            // failed update never gets here, so it changes neither the store nor the version.
            for (const auto& [key, value] : data) stored[key] = value;
            onSuccess(Velmora::Libs::UpdateUserDataResult{++version});
        };
        request.fail = Failer(onError);
        Queue(std::move(request));
    }
    void GetUserData(const std::string& playFabId,
                     std::function<void(const Velmora::Libs::GetUserDataResult&)> onSuccess,
                     ErrorCallback onError) override {
        Request request{"get"};
        request.playFabId = playFabId;
        // Reads the store at delivery, so an update delivered between the call and its answer is
        // included. The requested id is only recorded; the answer is the same whole store for any
        // id.
        request.succeed = [this, onSuccess] {
            Velmora::Libs::GetUserDataResult result;
            for (const auto& [key, value] : stored) result.Data[key].Value = value;
            onSuccess(result);
        };
        request.fail = Failer(onError);
        Queue(std::move(request));
    }
    bool IsClientLoggedIn() const override { return loggedIn; }
    // Leaves waiting and readied requests in place, so a login answered after this still sets
    // loggedIn again.
    void EndSession() override {
        loggedIn = false;
        ++sessionsEnded;
    }
    void Poll() override {
        // Takes the list out before running it: a callback may call Succeed or Fail, which appends
        // to due_ and would break a loop over that same vector. Answers added this way wait for
        // the next Poll.
        auto due = std::move(due_);
        due_.clear();
        for (auto& deliver : due) deliver();
    }

    // Answers the oldest waiting request; the answer arrives at the next Poll.
    void Succeed() {
        Take([](Request& r) { return r.succeed; });
    }
    void Fail(int status = 500, std::string error = "Refused") {
        Take([status, error](Request& r) {
            // Copies the fail callback, since Take destroys the request before Poll runs this.
            return std::function<void()>([f = r.fail, status, error] { f(status, error); });
        });
    }
    // Answers every waiting request with success (also those that their answers start).
    bool HasRequest() const { return !requests.empty(); }
    // Needs a waiting request; check HasRequest first, as front() on an empty deque is undefined.
    const Request& Front() const { return requests.front(); }

    Velmora::Libs::BackendSettings settings;
    std::deque<Request> requests;
    std::vector<std::string> kinds;  // every request, in order
    std::map<std::string, std::string> stored;
    std::string playerId = "PLAYER1";
    bool loggedIn = false;
    int sessionsEnded = 0;
    uint32_t version = 0;

private:
    // Adapts the test's plain status and name to the error object that the caller's callback
    // expects.
    static std::function<void(int, const std::string&)> Failer(ErrorCallback onError) {
        return [onError](int status, const std::string& name) {
            Velmora::Libs::PlayFabError error;
            error.HttpCode = status;
            error.Error = name;
            onError(error);
        };
    }
    void Queue(Request request) {
        kinds.push_back(request.kind);
        requests.push_back(std::move(request));
    }
    template <class Pick>
    void Take(Pick pick) {
        // With nothing waiting, Succeed and Fail do nothing.
        if (requests.empty()) return;
        // The pick must return a function that owns its data, because the next line destroys the
        // request it was taken from.
        due_.push_back(pick(requests.front()));
        requests.pop_front();
    }
    std::vector<std::function<void()>> due_;
};

// A Google sign-in library that answers with a chosen result at the next Poll.
class FakeGoogleClient : public Velmora::Libs::IGoogleSignInClient {
public:
    void Configure(const Velmora::Libs::GoogleSignInConfiguration& configuration) override {
        configured = configuration;
        ++configureCalls;
    }
    void SignIn(std::function<void(const Velmora::Libs::GoogleSignInResult&)> onFinished) override {
        // There is room for one callback: a second SignIn before the answer replaces the first,
        // which is then never called.
        pending_ = std::move(onFinished);
    }
    void SignOut() override { ++signOuts; }
    void Poll() override {
        if (!pending_ || silent) return;
        // Empties pending_ before the call, so that a callback which starts another sign-in has
        // its new callback kept for the next Poll instead of wiped.
        auto finish = std::move(pending_);
        pending_ = nullptr;
        finish(next);
    }

    Velmora::Libs::GoogleSignInResult next;
    Velmora::Libs::GoogleSignInConfiguration configured;
    int configureCalls = 0;
    int signOuts = 0;
    bool silent = false;  // the answer waits until this is cleared

private:
    std::function<void(const Velmora::Libs::GoogleSignInResult&)> pending_;
};

inline Velmora::Libs::GoogleSignInResult GoogleSuccess(std::string authCode) {
    Velmora::Libs::GoogleSignInResult result;
    result.Status = Velmora::Libs::GoogleSignInStatus::Succeeded;
    result.AuthCode = std::move(authCode);
    result.IdToken = "id-token";
    return result;
}

// The account facade's object: GameServices with its three companions.
inline GameServices* CreateServicesObject() {
    engine::GameObject* object = engine::GameObject::Create("GameServices");
    object->AddComponent<Velmora::Libs::GoogleSignInManager>();
    object->AddComponent<Velmora::Libs::FacebookManager>();
    object->AddComponent<Velmora::Libs::PlayFabManager>();
    // Added last, so the three companions are already on the object when the facade joins it.
    return object->AddComponent<GameServices>();
}

}  // namespace cloudtest
