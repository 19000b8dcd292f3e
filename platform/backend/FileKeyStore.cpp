#include "platform/backend/FileKeyStore.h"

#include <sys/stat.h>

#include "platform/backend/SecretFile.h"

namespace platform {

std::optional<std::string> FileKeyStore::GetOrCreateKey(const std::string& name, size_t length) {
    // Key names are ours ("credentials"); anything that could leave the folder is refused.
    if (name.empty() || name.find_first_of("/\\.") != std::string::npos) return std::nullopt;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    ::chmod(folder_.c_str(), 0700);
    return ReadOrCreateSecretFile(folder_ / (name + ".key"), length);
}

}  // namespace platform
