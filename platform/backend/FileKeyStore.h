#pragma once

#include <filesystem>

#include "services/backend/IProtectedKeyStore.h"

namespace platform {

// The device's protected key storage on desktop: one file per key in a folder of the data folder,
// readable and writable only by this user.
class FileKeyStore : public Velmora::Libs::IProtectedKeyStore {
public:
    explicit FileKeyStore(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::optional<std::string> GetOrCreateKey(const std::string& name, size_t length) override;

private:
    std::filesystem::path folder_;
};

}  // namespace platform
