/*
 * Keeps a fixed-length random secret in an owner-only file and offers the random-byte and hex
 * helpers. A call first tries to read the file; only when nothing exists at the path does it draw
 * new bytes and publish them. Failures come back as an empty optional.
 */
#include "platform/backend/SecretFile.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

namespace platform {

std::optional<std::string> RandomBytes(size_t length) {
    std::string bytes(length, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(length)) != 1)
        return std::nullopt;
    return bytes;
}

std::string ToHex(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    // Unsigned, so a byte of 0x80 or more cannot give a negative index; 0x4F becomes "4" then "f".
    for (unsigned char c : bytes) {
        hex.push_back(kDigits[c >> 4]);
        hex.push_back(kDigits[c & 0xF]);
    }
    return hex;
}

namespace {

std::optional<std::string> ReadSecret(const std::filesystem::path& file, size_t length) {
    // A symbolic link as the last path component fails to open, and the checks below use the
    // descriptor, so they judge the very file that is read.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::optional<std::string> secret;
    // A key that others can read is no secret any more: refuse it.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 077) == 0 &&
        static_cast<size_t>(info.st_size) == length) {
        std::string bytes(length, '\0');
        if (::read(fd, bytes.data(), length) == static_cast<ssize_t>(length)) secret = std::move(bytes);
    }
    ::close(fd);
    return secret;
}

}  // namespace

std::optional<std::string> ReadOrCreateSecretFile(const std::filesystem::path& file, size_t length) {
    if (auto existing = ReadSecret(file, length)) return existing;
    // A file refused above, say for mode 0644 or a wrong length, stays untouched and is not
    // replaced by a new key.
    if (std::filesystem::exists(file)) return std::nullopt;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    auto bytes = RandomBytes(length);
    if (!bytes) return std::nullopt;
    // Written under a temporary name, then linked into place: a reader never sees half a key, and
    // of two processes starting at once only one key wins.
    const std::filesystem::path temporary = file.string() + ".tmp" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return std::nullopt;
    const bool written =
        ::write(fd, bytes->data(), length) == static_cast<ssize_t>(length) && ::fsync(fd) == 0;
    ::close(fd);
    // Unlike a rename, link fails when the name already exists, so an earlier key is not
    // overwritten.
    const bool linked = written && ::link(temporary.c_str(), file.c_str()) == 0;
    ::unlink(temporary.c_str());
    // If another process linked first, its key is returned and both share one.
    if (!linked) return ReadSecret(file, length);
    return bytes;
}

}  // namespace platform
