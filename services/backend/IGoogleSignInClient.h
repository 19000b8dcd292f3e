#pragma once

#include <functional>
#include <string>

namespace Velmora::Libs {

struct GoogleSignInConfiguration {
    std::string WebClientId;
    bool RequestEmail = false;
    bool RequestIdToken = false;
    bool RequestAuthCode = false;
};

enum class GoogleSignInStatus { Succeeded, Canceled, Failed };

// A finished sign-in. A failure may carry an inner error (its status name and message) or only a
// text of its own.
struct GoogleSignInResult {
    GoogleSignInStatus Status = GoogleSignInStatus::Failed;
    bool HasInnerError = false;
    std::string StatusName;
    std::string Message;
    std::string IdToken;
    std::string AuthCode;
};

// The Google sign-in library: configure once, sign in (the answer comes through Poll on the main
// thread), sign out.
class IGoogleSignInClient {
public:
    virtual ~IGoogleSignInClient() = default;
    virtual void Configure(const GoogleSignInConfiguration& configuration) = 0;
    virtual void SignIn(std::function<void(const GoogleSignInResult&)> onFinished) = 0;
    virtual void SignOut() = 0;
    virtual void Poll() {}
};

// Supplies the OAuth client id for which the sign-in issues a server auth code.
class IGoogleSignInSettingProvider {
public:
    virtual ~IGoogleSignInSettingProvider() = default;
    virtual std::string WebClientId() = 0;
};

}  // namespace Velmora::Libs
