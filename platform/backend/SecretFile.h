#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// A file of random secret bytes that only this user can read or write (mode 0600): read when it
// exists with the right length, else made once with fresh random bytes. Nothing when it cannot.
std::optional<std::string> ReadOrCreateSecretFile(const std::filesystem::path& file, size_t length);

// `length` bytes from the system's secure random source; nothing on failure.
std::optional<std::string> RandomBytes(size_t length);

// Lower-case hexadecimal of bytes.
std::string ToHex(const std::string& bytes);

}  // namespace platform
