#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The local identity provider's tokens: a JSON claim (provider, account, issue and expiry time)
// and its HMAC-SHA256 with a key that only the server holds, both Base64url, joined by a dot.
class TokenSigner {
public:
    struct Claim {
        std::string provider;
        std::string subject;
        int64_t issuedAt = 0;
        int64_t expiresAt = 0;
    };

    explicit TokenSigner(std::string key) : key_(std::move(key)) {}

    std::string Issue(const Claim& claim) const;
    // The claim of a token signed with this key, for `provider`, not expired at `now`.
    std::optional<Claim> Verify(const std::string& token, const std::string& provider, int64_t now) const;

    // HMAC-SHA256 of `message` with `key`.
    static std::string Mac(const std::string& key, const std::string& message);
    // SHA-256 of bytes.
    static std::string Sha256(const std::string& bytes);

private:
    std::string key_;
};

}  // namespace platform
