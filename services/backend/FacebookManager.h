#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/Task.h"
#include "foundation/molvane/EnumTraits.h"
#include "foundation/molvane/singleton/SingletonMono.h"
#include "services/backend/IFacebookClient.h"

namespace Velmora::Libs {

enum class FacebookScope {
    PublicProfile = 1,
    UserFriends = 2,
    UserBirthday = 3,
    UserAgeRange = 4,
    PublishActions = 5,
    UserLocation = 6,
    UserHometown = 7,
    UserGender = 8,
    email = 9,
};

enum class FacebookLogintatus { Success = 0, Cancel = 1, Error = 2 };

// The permission name sent for a scope; none for PublishActions.
std::optional<std::string> FacebookPermissionName(FacebookScope scope);

// Facebook login: runs a login to its end and keeps the access token of the last one, or the texts
// "Waiting", "", "Cancel" and "Error".
//
// A login that has not finished within SIGN_IN_TIME_LIMIT_SECONDS of real time ends with "Error",
// and its late answer is dropped.
class FacebookManager : public molvane::SingletonMono<FacebookManager> {
public:
    static constexpr const char* WAITING = "Waiting";
    static constexpr double SIGN_IN_TIME_LIMIT_SECONDS = 120.0;

    std::function<void(bool)> OnLoginAction;

    void SetClient(std::shared_ptr<IFacebookClient> client) { _client = std::move(client); }

    const std::optional<std::string>& CurrentAccessToken() const { return _AccessToken; }

    void Init();
    engine::Task<void> Login(std::vector<FacebookScope> scopes = {});
    engine::Task<void> WaitForToken();
    void CallFBLogin(int mode, const std::vector<FacebookScope>& scopes);
    void HandleResult(const FacebookLoginResult* result);
    void LogOut();

    void Update() override;

private:
    void ActivateWhenReady();
    std::shared_ptr<IFacebookClient> _client;
    std::optional<std::string> _AccessToken;
    uint64_t _attempt = 0;
};

}  // namespace Velmora::Libs
