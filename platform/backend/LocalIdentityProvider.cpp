/*
 * Signs a player in by asking for an account name and trading it for a token at the backend's
 * "/identity/token". SignIn does the shared work and reports one of three outcomes; the Google and
 * Facebook classes only translate that Answer into their own result types. Network answers arrive
 * through Poll, while a missing prompt or a cancelled question is reported without it.
 */
#include "platform/backend/LocalIdentityProvider.h"

#include <nlohmann/json.hpp>

#include "foundation/molvane/json/JsonReader.h"
#include "platform/backend/HttpBackendClient.h"

using namespace Velmora::Libs;
using json = nlohmann::json;

namespace platform {

LocalIdentityProvider::LocalIdentityProvider(std::string address, std::shared_ptr<IAccountNamePrompt> prompt)
    : address_(std::move(address)),
      prompt_(std::move(prompt)),
      http_(std::make_unique<HttpBackendClient>(address_)) {}

LocalIdentityProvider::~LocalIdentityProvider() = default;

void LocalIdentityProvider::SignIn(const std::string& provider, std::function<void(const Answer&)> onAnswer) {
    if (!prompt_) {
        onAnswer(Answer{Outcome::Failed, "", "no way to ask the account name"});
        return;
    }
    // The prompt may answer later, and this callback reaches http_ through this, so the provider
    // must still exist then. An empty name counts as cancelled, just like no name.
    prompt_->Ask([this, provider, onAnswer](std::optional<std::string> name) {
        if (!name || name->empty()) {
            onAnswer(Answer{Outcome::Cancelled, "", ""});
            return;
        }
        const json body = {{"provider", provider}, {"account", *name}};
        http_->Send("/identity/token", body.dump(), [onAnswer](const HttpBackendClient::Reply& reply) {
            // Parsed before the status is checked, because a refusal may carry an errorMessage in
            // its body as well.
            const auto answer = molvane::JsonReader::ParseObject<json>(reply.body);
            const auto token =
                answer ? molvane::JsonReader::Get<std::string>(*answer, "token") : std::nullopt;
            if (reply.status == 200 && token && !token->empty()) {
                onAnswer(Answer{Outcome::Signed, *token, ""});
                return;
            }
            // Status 0 means no answer came, so the transport's reason is used. A 403 whose
            // errorMessage is "denied" gives "status 403 denied".
            std::string error = reply.status == 0     ? reply.transportError
                                : reply.status == 200 ? "the answer has no token"
                                                      : "status " + std::to_string(reply.status);
            if (answer)
                error += " " + molvane::JsonReader::Get<std::string>(*answer, "errorMessage").value_or("");
            onAnswer(Answer{Outcome::Failed, "", error});
        });
    });
}

void LocalIdentityProvider::Poll() {
    http_->Poll();
}

int LocalIdentityProvider::InFlight() const {
    return http_->InFlight();
}

// Only waits; the callback still needs a Poll afterwards to run.
bool LocalIdentityProvider::WaitForAnswer(int milliseconds) {
    return http_->WaitForAnswer(std::chrono::milliseconds(milliseconds));
}

void LocalGoogleSignIn::SignIn(std::function<void(const GoogleSignInResult&)> onFinished) {
    provider_->SignIn("google", [onFinished](const LocalIdentityProvider::Answer& answer) {
        GoogleSignInResult result;
        switch (answer.outcome) {
            case LocalIdentityProvider::Outcome::Signed:
                result.Status = GoogleSignInStatus::Succeeded;
                // The token travels as the AuthCode; IdToken is a fixed text and carries nothing
                // about the account.
                result.AuthCode = answer.token;
                result.IdToken = "local";
                break;
            case LocalIdentityProvider::Outcome::Cancelled:
                result.Status = GoogleSignInStatus::Canceled;
                break;
            case LocalIdentityProvider::Outcome::Failed:
                result.Status = GoogleSignInStatus::Failed;
                result.HasInnerError = true;
                result.StatusName = "NetworkError";
                result.Message = answer.error;
                break;
        }
        onFinished(result);
    });
}

// Completes before returning, as there is nothing to load; the hide callback is not used.
void LocalFacebookLogin::Init(std::function<void()> onInitComplete,
                              std::function<void(bool)> /*onHideUnity*/) {
    initialized_ = true;
    if (onInitComplete) onInitComplete();
}

void LocalFacebookLogin::LogInWithReadPermissions(const std::vector<std::string>& /*permissions*/,
                                                  std::function<void(const FacebookLoginResult*)> onResult) {
    provider_->SignIn("facebook", [this, onResult](const LocalIdentityProvider::Answer& answer) {
        FacebookLoginResult result;
        switch (answer.outcome) {
            case LocalIdentityProvider::Outcome::Signed:
                // Stored before onResult runs, so the callback can already rely on it. Cancelling
                // or failing leaves a token from an earlier login in place.
                token_ = answer.token;
                result.RawResult = "{\"granted\":true}";
                break;
            case LocalIdentityProvider::Outcome::Cancelled:
                result.Cancelled = true;
                result.RawResult = "{\"cancelled\":true}";
                break;
            case LocalIdentityProvider::Outcome::Failed:
                result.Error = answer.error;
                break;
        }
        // The result lives on this stack frame, so the pointer is valid only during the call and
        // the receiver must copy what it keeps.
        onResult(&result);
    });
}

}  // namespace platform
