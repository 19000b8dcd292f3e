#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// The claim of one running copy of the game on its data folder: an advisory lock on a file in the
// folder, held while the object lives. The kernel drops the lock when the process ends in any way
// (a kill included), so a copy that died never blocks the next start.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "instance.lock";

    // The lock on `folder`, or nothing when another copy holds it (or the file cannot be opened).
    static std::optional<DataFolderLock> Acquire(const std::filesystem::path& folder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace engine
