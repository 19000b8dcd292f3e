#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/IAccountNamePrompt.h"
#include "services/backend/IFacebookClient.h"
#include "services/backend/IGoogleSignInClient.h"

namespace platform {

class HttpBackendClient;

// The identity providers of this platform: a local account name, for which the backend service
// issues a signed token. It stands in for both the Google sign-in library (the token is the server
// auth code) and the Facebook client (the token is the access token).
class LocalIdentityProvider {
public:
    enum class Outcome { Signed, Cancelled, Failed };
    struct Answer {
        Outcome outcome = Outcome::Failed;
        std::string token;
        std::string error;
    };

    // `address`: the backend service that signs the tokens.
    LocalIdentityProvider(std::string address, std::shared_ptr<IAccountNamePrompt> prompt);
    ~LocalIdentityProvider();

    // Asks the account name, then a token for it from the service; the answer comes through Poll().
    void SignIn(const std::string& provider, std::function<void(const Answer&)> onAnswer);
    void Poll();
    // Blocks until an answer waits for Poll() or the time has passed (tests, tools).
    bool WaitForAnswer(int milliseconds);
    int InFlight() const;

private:
    std::string address_;
    std::shared_ptr<IAccountNamePrompt> prompt_;
    std::unique_ptr<HttpBackendClient> http_;
};

class LocalGoogleSignIn : public Velmora::Libs::IGoogleSignInClient {
public:
    explicit LocalGoogleSignIn(std::shared_ptr<LocalIdentityProvider> provider)
        : provider_(std::move(provider)) {}
    void Configure(const Velmora::Libs::GoogleSignInConfiguration& configuration) override {
        configuration_ = configuration;
    }
    void SignIn(std::function<void(const Velmora::Libs::GoogleSignInResult&)> onFinished) override;
    void SignOut() override {}
    void Poll() override { provider_->Poll(); }

private:
    std::shared_ptr<LocalIdentityProvider> provider_;
    Velmora::Libs::GoogleSignInConfiguration configuration_;
};

class LocalFacebookLogin : public Velmora::Libs::IFacebookClient {
public:
    explicit LocalFacebookLogin(std::shared_ptr<LocalIdentityProvider> provider)
        : provider_(std::move(provider)) {}
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) override;
    void ActivateApp() override {}
    void LogInWithReadPermissions(
        const std::vector<std::string>& permissions,
        std::function<void(const Velmora::Libs::FacebookLoginResult*)> onResult) override;
    std::optional<std::string> CurrentAccessToken() const override { return token_; }
    bool IsLoggedIn() const override { return token_.has_value(); }
    void LogOut() override { token_.reset(); }
    void Poll() override { provider_->Poll(); }

private:
    std::shared_ptr<LocalIdentityProvider> provider_;
    bool initialized_ = false;
    std::optional<std::string> token_;
};

}  // namespace platform
