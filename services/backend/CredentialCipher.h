#pragma once

#include <optional>
#include <string>

#include "services/backend/IProtectedKeyStore.h"

namespace Velmora::Libs {

// Seals short secrets (sign-in tokens) for the save file: AES-256-GCM with a key from the device's
// protected key storage and a fresh random nonce per value. The sealed text is "v1:" and Base64.
class CredentialCipher {
public:
    static constexpr const char* KEY_NAME = "credentials";
    static constexpr size_t KEY_LENGTH = 32;

    explicit CredentialCipher(IProtectedKeyStore* keys) : _keys(keys) {}

    // Nothing when no key can be had or the cipher fails.
    std::optional<std::string> Seal(const std::string& plain) const;
    // Nothing when the text is not sealed with this device's key, or was changed.
    std::optional<std::string> Open(const std::string& sealed) const;

private:
    std::optional<std::string> Key() const;
    IProtectedKeyStore* _keys;
};

}  // namespace Velmora::Libs
