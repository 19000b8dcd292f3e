/*
 * Hands snapshots from the calling threads to one background thread through a single slot. Submit
 * fills the slot and signals work_; Run empties it, writes without holding the mutex, then
 * advances the progress counters and signals done_ for those waiting. The mutex guards the slot,
 * the counters, the stop flag and the write function.
 */
#include "foundation/molvane/save/SaveWriter.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"

namespace molvane {

SaveWriter::SaveWriter(WriteFn write) : write_(std::move(write)) {}

SaveWriter::~SaveWriter() {
    {
        // Setting the flag under the mutex keeps the thread from missing the wake-up between
        // testing its condition and going to sleep.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    work_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void SaveWriter::SetWrite(WriteFn write) {
    std::unique_lock<std::mutex> lock(mutex_);
    WaitLocked(lock, progress_.submitted);
    write_ = std::move(write);
}

uint64_t SaveWriter::Submit(std::string bytes, bool hasBackup) {
    uint64_t ticket = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ticket = ++progress_.submitted;
        // Writing the replaced snapshot first would turn the main file into the backup: the same as
        // doing it on the way.
        if (queued_) hasBackup = hasBackup || queued_->hasBackup;
        // A replaced ticket has no write of its own: if 5 replaces 4 in the slot, completed goes
        // from 3 to 5, which also releases a caller waiting for 4.
        queued_ = Job{ticket, std::move(bytes), hasBackup};
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    work_.notify_one();
    return ticket;
}

bool SaveWriter::WaitLocked(std::unique_lock<std::mutex>& lock, uint64_t ticket) {
    // The wait releases the mutex while it sleeps, so Run can record its result.
    done_.wait(lock, [&] { return progress_.completed >= ticket; });
    return progress_.written >= ticket;
}

bool SaveWriter::Wait(uint64_t ticket) {
    std::unique_lock<std::mutex> lock(mutex_);
    return WaitLocked(lock, ticket);
}

void SaveWriter::WaitForAll() {
    std::unique_lock<std::mutex> lock(mutex_);
    WaitLocked(lock, progress_.submitted);
}

SaveWriter::Progress SaveWriter::Read() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return progress_;
}

void SaveWriter::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        work_.wait(lock, [this] { return queued_.has_value() || stopping_; });
        // The end comes only once nothing is queued: the last snapshot is never dropped.
        if (!queued_) return;
        Job job = std::move(*queued_);
        // Emptying the slot before unlocking lets Submit queue the next snapshot while this one is
        // being written.
        queued_.reset();
        WriteFn write = write_;
        lock.unlock();
        bool ok = false;
        // An exception leaving the thread function would end the program, so it is logged and
        // counted as a failed write.
        try {
            ok = write && write(std::move(job.bytes), job.hasBackup);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[SaveManager] The save was not written: ") + e.what());
        } catch (...) {
            engine::Log::Error("[SaveManager] The save was not written: unknown error");
        }
        lock.lock();
        progress_.completed = job.ticket;
        // After a failure written stays behind completed, and that is how Wait tells the two
        // outcomes apart.
        if (ok) progress_.written = job.ticket;
        done_.notify_all();
    }
}

}  // namespace molvane
