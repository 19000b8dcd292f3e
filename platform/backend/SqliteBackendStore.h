#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/backend/IBackendStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The backend's store in one SQLite file (write-ahead log, so a killed server keeps every committed
// upload whole and none half). Uploads that arrive together are committed together, each still all
// or nothing. One connection behind a lock; prepared statements only, each reset before its
// transaction ends, so the log can be checkpointed (beside the writer) and stays small. The files
// are readable by their owner only (0600).
class SqliteBackendStore : public IBackendStore {
public:
    // Opens (or creates) the database file; Open() tells whether that worked.
    explicit SqliteBackendStore(const std::filesystem::path& file);
    ~SqliteBackendStore() override;
    SqliteBackendStore(const SqliteBackendStore&) = delete;
    SqliteBackendStore& operator=(const SqliteBackendStore&) = delete;

    bool IsOpen() const { return db_ != nullptr; }

    // Called inside an upload's transaction after each key is written (tests stop the server there).
    void SetWriteHook(std::function<void(size_t writtenKeys)> hook) { writeHook_ = std::move(hook); }
    // Checkpoints the log beside the writer.
    class Checkpointer;

    // Uploads waiting for the batch being written to end.
    size_t QueuedWrites() {
        std::lock_guard lock(queueMutex_);
        return queue_.size();
    }

    std::optional<PlayerLogin> FindOrCreatePlayer(const std::string& provider, const std::string& subject,
                                                  bool create, const std::string& newPlayerId) override;
    bool LinkIdentity(const std::string& provider, const std::string& subject, const std::string& playerId,
                      bool force) override;
    bool CreateSession(const std::string& ticketHash, const std::string& playerId,
                       int64_t expiresAt) override;
    std::optional<std::string> SessionPlayer(const std::string& ticketHash, int64_t now) override;
    void DeleteSession(const std::string& ticketHash) override;
    WriteResult WriteUserData(const std::string& playerId, const std::map<std::string, std::string>& values,
                              size_t maxKeys, size_t maxBytes) override;
    std::optional<UserData> ReadUserData(const std::string& playerId) override;

private:
    class Statement;
    // An upload waiting for its batch, and its result once the batch is committed.
    struct PendingWrite {
        const std::string& playerId;
        const std::map<std::string, std::string>& values;
        size_t maxKeys;
        size_t maxBytes;
        WriteResult result;
        // Its own lock: the writer wakes each caller without holding up the queue.
        std::mutex mutex;
        bool done = false;
        std::condition_variable written;
    };
    // The writing thread: batch after batch while uploads wait.
    void WriteQueued();
    void WriteBatchLocked(const std::vector<PendingWrite*>& batch);
    WriteResult WriteOneLocked(const PendingWrite& write);
    // The statement of `sql` (a fixed text of this file), prepared at its first use.
    sqlite3_stmt* Prepared(const char* sql);
    bool Exec(const char* sql);
    std::optional<std::string> FindPlayerLocked(const std::string& provider, const std::string& subject);

    sqlite3* db_ = nullptr;
    std::unique_ptr<Checkpointer> checkpointer_;
    std::map<const char*, sqlite3_stmt*> prepared_;
    // The sessions known to this store (it is the only writer of its file: one server per folder).
    struct CachedSession {
        std::string playerId;
        int64_t expiresAt = 0;
    };
    std::mutex sessionsMutex_;
    std::unordered_map<std::string, CachedSession> sessions_;
    std::mutex mutex_;
    std::function<void(size_t)> writeHook_;
    // The uploads waiting for the next batch, and the thread that writes them.
    std::mutex queueMutex_;
    std::condition_variable queued_;
    std::vector<PendingWrite*> queue_;
    bool closing_ = false;
    std::thread writer_;
};

}  // namespace platform
