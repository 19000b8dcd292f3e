#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/routine/Task.h"
#include "foundation/molvane/singleton/SingletonMono.h"
#include "services/backend/IGoogleSignInClient.h"

namespace Velmora::Libs {

// Google sign-in: configures the library once and runs a sign-in to its end, keeping the id token
// and the server auth code of the last one. A sign-in that has not finished within
// SIGN_IN_TIME_LIMIT_SECONDS of real time (the player chooses an account meanwhile) ends as failed,
// and its late answer is dropped.
class GoogleSignInManager : public molvane::SingletonMono<GoogleSignInManager> {
public:
    static constexpr const char* WAITING = "Waiting";
    static constexpr double SIGN_IN_TIME_LIMIT_SECONDS = 120.0;

    IGoogleSignInSettingProvider* Delegate = nullptr;
    bool isInitialized = false;
    std::function<void(bool)> OnGoogleLoginAction;

    void SetClient(std::shared_ptr<IGoogleSignInClient> client) { _client = std::move(client); }

    const std::string& IDToken() const { return _idToken; }
    const std::string& AuthCode() const { return _authCode; }

    void Init();
    // Signs out, signs in and waits until the sign-in has finished.
    engine::Task<void> Login();
    void OnAuthenticationFinished(const GoogleSignInResult& result);
    void LogOut();

    void Update() override;

private:
    std::shared_ptr<IGoogleSignInClient> _client;
    std::string _idToken = WAITING;
    std::string _authCode;
    uint64_t _attempt = 0;
};

}  // namespace Velmora::Libs
