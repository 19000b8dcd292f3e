#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace Velmora::Libs {

// The identity providers a backend login accepts a token of.
enum class BackendProvider { Facebook = 0, Google = 1, Apple = 2 };

inline const char* BackendProviderName(BackendProvider provider) {
    switch (provider) {
        case BackendProvider::Facebook:
            return "facebook";
        case BackendProvider::Google:
            return "google";
        case BackendProvider::Apple:
            return "apple";
    }
    return "unknown";
}

// The backend's answer to a failed request: the HTTP status (0 when no answer came) and a readable
// report for the log. It never holds a token.
struct PlayFabError {
    int HttpCode = 0;
    std::string Error;
    std::string ErrorMessage;
    std::string GenerateErrorReport() const {
        std::string report = Error.empty() ? "RequestFailed" : Error;
        if (HttpCode != 0) report += " (" + std::to_string(HttpCode) + ")";
        if (!ErrorMessage.empty()) report += ": " + ErrorMessage;
        return report;
    }
};

struct LoginResult {
    std::string PlayFabId;
    bool NewlyCreated = false;
    // What the device signs in with next time, in place of the provider's short-lived token; empty
    // when the backend gives none.
    std::string Credential;
};

struct LinkResult {};

struct UserDataRecord {
    std::string Value;
    uint32_t DataVersion = 0;
};

struct GetUserDataResult {
    std::map<std::string, UserDataRecord> Data;
    uint32_t DataVersion = 0;
};

struct UpdateUserDataResult {
    uint32_t DataVersion = 0;
};

using UserDataMap = std::map<std::string, std::string>;

// The backend client's settings; an empty value means "not set".
struct BackendSettings {
    std::string TitleId;
    std::string DeveloperSecretKey;
    std::string ProductionEnvironmentUrl;
};

}  // namespace Velmora::Libs
