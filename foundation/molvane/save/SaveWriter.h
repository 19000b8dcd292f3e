#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace molvane {

// Writes the save file's snapshots on a thread of its own, so that the frame never waits for the
// disk. Snapshots are written in the order they were taken; one still waiting when a newer one
// comes is replaced by it (the newer holds everything the older did), so an older snapshot is never
// written after a newer one. The thread starts with the first snapshot; destroying the writer
// writes what is still queued and joins it.
class SaveWriter {
public:
    // Puts one snapshot on the disk; true when it is there. Runs on the writer's thread.
    using WriteFn = std::function<bool(std::string bytes, bool hasBackup)>;

    // What the writer has done so far. Tickets count from 1; 0 means none.
    struct Progress {
        uint64_t submitted = 0;  // the newest snapshot handed over
        uint64_t completed = 0;  // the newest snapshot whose write has ended (written or replaced)
        uint64_t written = 0;    // the newest snapshot that reached the disk
    };

    explicit SaveWriter(WriteFn write);
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Replaces the write, after every snapshot queued so far is written.
    void SetWrite(WriteFn write);

    // Hands a snapshot over and returns its ticket; a snapshot still queued is dropped for it.
    uint64_t Submit(std::string bytes, bool hasBackup);
    // Waits until the ticket's snapshot, or a newer one, has been written or has failed; true when
    // one of them reached the disk.
    bool Wait(uint64_t ticket);
    // Waits until every snapshot handed over so far is written or has failed.
    void WaitForAll();
    Progress Read() const;

private:
    struct Job {
        uint64_t ticket = 0;
        std::string bytes;
        bool hasBackup = true;
    };
    void Run();
    bool WaitLocked(std::unique_lock<std::mutex>& lock, uint64_t ticket);

    mutable std::mutex mutex_;
    std::condition_variable work_;  // the thread waits for a snapshot or the end
    std::condition_variable done_;  // callers wait for a write to end
    WriteFn write_;
    std::optional<Job> queued_;
    Progress progress_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace molvane
