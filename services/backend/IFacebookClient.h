#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Velmora::Libs {

// A finished Facebook login as the client reports it.
struct FacebookLoginResult {
    std::string Error;
    bool Cancelled = false;
    std::string RawResult;
};

// The Facebook client. Answers come through Poll on the main thread.
class IFacebookClient {
public:
    virtual ~IFacebookClient() = default;
    virtual bool IsInitialized() const = 0;
    // onInitComplete runs once the client has tried to start; onHideUnity(isGameShown) runs when
    // the client's own interface hides the game or gives it back.
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) = 0;
    virtual void ActivateApp() = 0;
    // A null result means the client gave none.
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const FacebookLoginResult*)> onResult) = 0;
    virtual std::optional<std::string> CurrentAccessToken() const = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void LogOut() = 0;
    virtual void Poll() {}
};

}  // namespace Velmora::Libs
