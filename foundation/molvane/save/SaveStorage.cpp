/*
 * Stores one blob of bytes as a file that is replaced by renames rather than overwritten in place.
 * A save scrambles the bytes, writes them to the temporary file, moves the old main file to the
 * backup name when asked to, and then gives the temporary file the main name. A load picks a file
 * by its existence, reads it whole and applies the same XOR again to undo the scrambling. The
 * unreadable mark links the two sides: once set, saves leave the backup alone until a new main
 * file is in place.
 */
#include "foundation/molvane/save/SaveStorage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"

namespace molvane {

namespace {

// Call it straight after the failed system call, since a later call such as close may overwrite
// errno.
std::string ErrnoText() {
    return std::strerror(errno);
}

// Reads a whole file; nothing when it cannot be opened or read.
std::optional<std::string> ReadAll(const std::filesystem::path& path, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = ErrnoText();
        return std::nullopt;
    }
    std::string data;
    char buf[16384];
    while (true) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            // A signal interrupted the read before any byte arrived, so the same read is repeated.
            if (errno == EINTR) continue;
            error = ErrnoText();
            ::close(fd);
            return std::nullopt;
        }
        // Zero bytes means the end of the file; an empty file therefore gives an empty string, not
        // nullopt.
        if (n == 0) break;
        data.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return data;
}

}  // namespace

SaveStorage::SaveStorage(std::filesystem::path saveFolder, std::string key, std::string fileName)
    : folder_(std::move(saveFolder)), key_(std::move(key)), fileName_(std::move(fileName)) {}

std::filesystem::path SaveStorage::TempPath() const {
    return folder_ / (fileName_ + kTempSuffix);
}

void SaveStorage::SimpleEncrypt(std::string& data, std::string_view key) {
    if (key.empty()) return;
    const size_t keyLength = key.size();
    size_t k = 0;
    for (char& c : data) {
        c = static_cast<char>(static_cast<unsigned char>(c) ^ static_cast<unsigned char>(key[k]));
        // Wraps the key index without a division per byte: with a 3-byte key, data bytes 0 to 4
        // use key bytes 0, 1, 2, 0, 1.
        if (++k == keyLength) k = 0;
    }
}

bool SaveStorage::WriteTemp(const std::string& bytes) {
    const std::filesystem::path temp = TempPath();
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        engine::Log::Error("[SaveManager] Cannot write " + temp.string() + ": " + ErrnoText());
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take fewer bytes than offered. If 4096 of 10000 are taken, the next pass
        // offers the remaining 5904 from offset 4096.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            engine::Log::Error("[SaveManager] Cannot write " + temp.string() + ": " + ErrnoText());
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // The flush has to come before the caller's renames; otherwise the main name could point to a
    // file whose bytes never reached the disk.
    if (syncToDisk_ && ::fdatasync(fd) != 0) {
        engine::Log::Error("[SaveManager] Cannot flush " + temp.string() + ": " + ErrnoText());
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        engine::Log::Error("[SaveManager] Cannot close " + temp.string() + ": " + ErrnoText());
        return false;
    }
    return true;
}

bool SaveStorage::SaveToFile(std::string data, bool hasBackup) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder_, ec)) {
        std::filesystem::create_directories(folder_, ec);
        if (ec) {
            engine::Log::Error("[SaveManager] Cannot make the save folder " + folder_.string() + ": " +
                               ec.message());
            return false;
        }
    }
    SimpleEncrypt(data, key_);
    if (!WriteTemp(data)) {
        ::unlink(TempPath().c_str());
        return false;
    }
    const std::filesystem::path main = MainPath();
    // On a first save there is no main file, so the backup step is skipped.
    if (hasBackup && !mainUnreadable_ && std::filesystem::is_regular_file(main, ec)) {
        // One rename both drops the old backup and moves the main file in its place.
        std::filesystem::rename(main, BackupPath(), ec);
        if (ec) {
            engine::Log::Error("[SaveManager] Cannot move " + main.string() +
                               " to the backup: " + ec.message());
            ::unlink(TempPath().c_str());
            return false;
        }
    }
    // A failure here after the backup move leaves no main file, and LoadFromFile then reads the
    // backup.
    std::filesystem::rename(TempPath(), main, ec);
    if (ec) {
        engine::Log::Error("[SaveManager] Cannot replace " + main.string() + ": " + ec.message());
        ::unlink(TempPath().c_str());
        return false;
    }
    // Cleared only now that a freshly written file has the main name; a save that failed earlier
    // keeps the old backup protected.
    mainUnreadable_ = false;
    return true;
}

bool SaveStorage::Exists(Source source) const {
    if (source == Source::None) return false;
    std::error_code ec;
    return std::filesystem::exists(source == Source::Main ? MainPath() : BackupPath(), ec);
}

std::optional<std::string> SaveStorage::Read(Source source) const {
    // A missing file is a normal case and is not logged; only a file that exists but cannot be
    // read is.
    if (!Exists(source)) return std::nullopt;
    const std::filesystem::path path = source == Source::Main ? MainPath() : BackupPath();
    std::string error;
    std::optional<std::string> data = ReadAll(path, error);
    if (!data) {
        engine::Log::Error("[SaveManager] Cannot read " + path.string() + ": " + error);
        return std::nullopt;
    }
    SimpleEncrypt(*data, key_);
    return data;
}

bool SaveStorage::LoadFromFile(std::string& data) {
    std::optional<std::string> bytes = Exists(Source::Main) ? Read(Source::Main) : Read(Source::Backup);
    if (!bytes) return false;
    data = std::move(*bytes);
    return true;
}

}  // namespace molvane
