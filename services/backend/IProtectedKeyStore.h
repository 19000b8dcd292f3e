#pragma once

#include <optional>
#include <string>

namespace Velmora::Libs {

// The device's protected key storage: a secret key per name, made on first use and readable only by
// this user. Nothing when the storage cannot be read or written.
class IProtectedKeyStore {
public:
    virtual ~IProtectedKeyStore() = default;
    // A key of `length` random bytes under `name`, the same one on every later call.
    virtual std::optional<std::string> GetOrCreateKey(const std::string& name, size_t length) = 0;
};

}  // namespace Velmora::Libs
