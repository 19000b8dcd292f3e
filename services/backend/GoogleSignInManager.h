#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/routine/Task.h"
#include "foundation/molvane/singleton/SingletonMono.h"
#include "services/backend/IGoogleSignInClient.h"

namespace Velmora::Libs {

// Google sign-in: configures the library once and runs a sign-in to its end, keeping the id token
// and the server auth code of the last one.
class GoogleSignInManager : public molvane::SingletonMono<GoogleSignInManager> {
public:
    static constexpr const char* WAITING = "Waiting";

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
};

}  // namespace Velmora::Libs
