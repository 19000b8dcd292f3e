#include "platform/backend/SqliteBackendStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <vector>

namespace platform {

// One prepared statement; values are bound by position, never pasted into the text. The statement
// is prepared once per connection and kept; each use ends with its reset.
class SqliteBackendStore::Statement {
public:
    Statement(SqliteBackendStore& store, const char* sql) : stmt_(store.Prepared(sql)) {}
    ~Statement() {
        if (stmt_) {
            sqlite3_reset(stmt_);
            sqlite3_clear_bindings(stmt_);
        }
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    // Ends the statement's reading: a statement left on a row keeps its transaction's snapshot open,
    // and with it the write-ahead log from being checkpointed.
    void Reset() {
        if (stmt_) sqlite3_reset(stmt_);
    }
    Statement& Bind(int index, const std::string& text) {
        if (stmt_)
            sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, int64_t value) {
        if (stmt_) sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
    bool Run() { return Step() == SQLITE_DONE; }
    std::string Text(int column) const {
        const auto* bytes = sqlite3_column_text(stmt_, column);
        return bytes ? std::string(reinterpret_cast<const char*>(bytes),
                                   static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                     : std::string();
    }
    int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Checkpoints the write-ahead log on a connection and a thread of its own, so that its waits for the
// disk (two syncs a checkpoint) hold up no upload; the log stays small all the same.
class SqliteBackendStore::Checkpointer {
public:
    explicit Checkpointer(const std::filesystem::path& file) {
        if (sqlite3_open_v2(file.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            db_ = nullptr;
            return;
        }
        thread_ = std::thread([this] { Run(); });
    }
    ~Checkpointer() {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
            wanted_.notify_one();
        }
        if (thread_.joinable()) thread_.join();
        sqlite3_close(db_);
    }
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    bool IsOpen() const { return db_ != nullptr; }
    void Request() {
        std::lock_guard lock(mutex_);
        due_ = true;
        wanted_.notify_one();
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wanted_.wait(lock, [this] { return closing_ || due_; });
            if (closing_) return;
            due_ = false;
            lock.unlock();
            // Copies what it can without waiting for the writer, which starts the log anew after it.
            sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            lock.lock();
        }
    }

    sqlite3* db_ = nullptr;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wanted_;
    bool due_ = false;
    bool closing_ = false;
};

namespace {

// Pages in the log after a commit that start a checkpoint beside the writer, and pages at which the
// writer checkpoints itself (the one beside it has not caught up with a long run of uploads).
constexpr int kCheckpointPages = 256;
constexpr int kWriterCheckpointPages = 512;

int AfterCommit(void* checkpointer, sqlite3* db, const char*, int pages) {
    if (pages >= kWriterCheckpointPages) {
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
    } else if (pages >= kCheckpointPages) {
        static_cast<SqliteBackendStore::Checkpointer*>(checkpointer)->Request();
    }
    return SQLITE_OK;
}

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players (
    id TEXT PRIMARY KEY,
    created_at INTEGER NOT NULL,
    data_version INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS identities (
    provider TEXT NOT NULL,
    subject TEXT NOT NULL,
    player_id TEXT NOT NULL REFERENCES players(id),
    PRIMARY KEY (provider, subject)
);
CREATE TABLE IF NOT EXISTS sessions (
    ticket_hash TEXT PRIMARY KEY,
    player_id TEXT NOT NULL REFERENCES players(id),
    expires_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS user_data (
    player_id TEXT NOT NULL REFERENCES players(id),
    key TEXT NOT NULL,
    value TEXT NOT NULL,
    version INTEGER NOT NULL,
    PRIMARY KEY (player_id, key)
);
)sql";

}  // namespace

SqliteBackendStore::SqliteBackendStore(const std::filesystem::path& file) {
    // The log and shared-memory files take the mode of the database file.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    for (const char* suffix : {"", "-wal", "-shm"}) ::chmod((file.string() + suffix).c_str(), 0600);
    if (sqlite3_open_v2(file.string().c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    sqlite3_busy_timeout(db_, 5000);
    if (!Exec("PRAGMA journal_mode=WAL;") || !Exec("PRAGMA synchronous=NORMAL;") ||
        !Exec("PRAGMA journal_size_limit=1048576;") || !Exec("PRAGMA foreign_keys=ON;") || !Exec(kSchema)) {
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    checkpointer_ = std::make_unique<Checkpointer>(file);
    if (!checkpointer_->IsOpen()) {
        checkpointer_.reset();
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    // In place of the automatic checkpoint, which would run on the writer's thread.
    sqlite3_wal_hook(db_, AfterCommit, checkpointer_.get());
}

SqliteBackendStore::~SqliteBackendStore() {
    {
        std::lock_guard queue(queueMutex_);
        closing_ = true;
        queued_.notify_one();
    }
    if (writer_.joinable()) writer_.join();
    checkpointer_.reset();
    for (auto& [sql, stmt] : prepared_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

sqlite3_stmt* SqliteBackendStore::Prepared(const char* sql) {
    auto it = prepared_.find(sql);
    if (it != prepared_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
        return nullptr;
    prepared_.emplace(sql, stmt);
    return stmt;
}

bool SqliteBackendStore::Exec(const char* sql) {
    // Fixed statements only (schema, pragmas, transaction control).
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<std::string> SqliteBackendStore::FindPlayerLocked(const std::string& provider,
                                                                const std::string& subject) {
    Statement find(*this, "SELECT player_id FROM identities WHERE provider = ?1 AND subject = ?2");
    find.Bind(1, provider).Bind(2, subject);
    if (find.Step() == SQLITE_ROW) return find.Text(0);
    return std::nullopt;
}

std::optional<IBackendStore::PlayerLogin> SqliteBackendStore::FindOrCreatePlayer(
    const std::string& provider, const std::string& subject, bool create, const std::string& newPlayerId) {
    std::lock_guard lock(mutex_);
    if (!db_) return std::nullopt;
    if (auto existing = FindPlayerLocked(provider, subject)) return PlayerLogin{*existing, false};
    if (!create) return std::nullopt;
    if (!Exec("BEGIN IMMEDIATE")) return std::nullopt;
    // Looked up again inside the transaction: another server on the same file may have made the
    // player in between.
    if (auto existing = FindPlayerLocked(provider, subject)) {
        Exec("COMMIT");
        return PlayerLogin{*existing, false};
    }
    Statement player(*this, "INSERT INTO players (id, created_at) VALUES (?1, ?2)");
    player.Bind(1, newPlayerId).Bind(2, static_cast<int64_t>(std::time(nullptr)));
    Statement identity(*this, "INSERT INTO identities (provider, subject, player_id) VALUES (?1, ?2, ?3)");
    identity.Bind(1, provider).Bind(2, subject).Bind(3, newPlayerId);
    if (!player.Run() || !identity.Run() || !Exec("COMMIT")) {
        Exec("ROLLBACK");
        return std::nullopt;
    }
    return PlayerLogin{newPlayerId, true};
}

bool SqliteBackendStore::LinkIdentity(const std::string& provider, const std::string& subject,
                                      const std::string& playerId, bool force) {
    std::lock_guard lock(mutex_);
    if (!db_) return false;
    auto existing = FindPlayerLocked(provider, subject);
    if (existing && *existing == playerId) return true;
    if (existing && !force) return false;
    Statement link(*this,
                   "INSERT INTO identities (provider, subject, player_id) VALUES (?1, ?2, ?3) "
                   "ON CONFLICT (provider, subject) DO UPDATE SET player_id = excluded.player_id");
    link.Bind(1, provider).Bind(2, subject).Bind(3, playerId);
    return link.Run();
}

bool SqliteBackendStore::CreateSession(const std::string& ticketHash, const std::string& playerId,
                                       int64_t expiresAt) {
    std::lock_guard lock(mutex_);
    if (!db_) return false;
    Statement purge(*this, "DELETE FROM sessions WHERE expires_at <= ?1");
    purge.Bind(1, static_cast<int64_t>(std::time(nullptr)));
    purge.Run();
    Statement insert(*this, "INSERT INTO sessions (ticket_hash, player_id, expires_at) VALUES (?1, ?2, ?3)");
    insert.Bind(1, ticketHash).Bind(2, playerId).Bind(3, expiresAt);
    if (!insert.Run()) return false;
    std::lock_guard sessions(sessionsMutex_);
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    std::erase_if(sessions_, [now](const auto& entry) { return entry.second.expiresAt <= now; });
    sessions_[ticketHash] = CachedSession{playerId, expiresAt};
    return true;
}

std::optional<std::string> SqliteBackendStore::SessionPlayer(const std::string& ticketHash, int64_t now) {
    {
        // Every request asks this; the answer comes from memory without waiting for the writes.
        std::lock_guard sessions(sessionsMutex_);
        auto it = sessions_.find(ticketHash);
        if (it != sessions_.end()) {
            if (it->second.expiresAt > now) return it->second.playerId;
            return std::nullopt;
        }
    }
    std::lock_guard lock(mutex_);
    if (!db_) return std::nullopt;
    Statement find(*this, "SELECT player_id, expires_at FROM sessions WHERE ticket_hash = ?1");
    find.Bind(1, ticketHash);
    if (find.Step() != SQLITE_ROW) return std::nullopt;
    CachedSession session{find.Text(0), find.Int(1)};
    std::lock_guard sessions(sessionsMutex_);
    sessions_[ticketHash] = session;
    if (session.expiresAt > now) return session.playerId;
    return std::nullopt;
}

void SqliteBackendStore::DeleteSession(const std::string& ticketHash) {
    std::lock_guard lock(mutex_);
    if (!db_) return;
    {
        std::lock_guard sessions(sessionsMutex_);
        sessions_.erase(ticketHash);
    }
    Statement remove(*this, "DELETE FROM sessions WHERE ticket_hash = ?1");
    remove.Bind(1, ticketHash);
    remove.Run();
}

// Uploads wait in a queue; one thread of the store writes all that are waiting in one transaction,
// each inside a savepoint of its own, so that a refused upload takes back only its own keys, then
// takes the next batch at once. Every caller returns after the commit that holds its keys.
IBackendStore::WriteResult SqliteBackendStore::WriteUserData(const std::string& playerId,
                                                             const std::map<std::string, std::string>& values,
                                                             size_t maxKeys, size_t maxBytes) {
    PendingWrite mine{playerId, values, maxKeys, maxBytes};
    {
        std::lock_guard queue(queueMutex_);
        if (closing_) return mine.result;
        if (!writer_.joinable()) {
            writer_ = std::thread([this] {
                pthread_setname_np(pthread_self(), "store-writer");  // as profilers and debuggers show it
                WriteQueued();
            });
        }
        queue_.push_back(&mine);
        // A writer busy with a batch takes this one when it is done, without a wakeup.
        if (queue_.size() == 1) queued_.notify_one();
    }
    std::unique_lock own(mine.mutex);
    mine.written.wait(own, [&mine] { return mine.done; });
    return mine.result;
}

void SqliteBackendStore::WriteQueued() {
    std::unique_lock queue(queueMutex_);
    std::vector<PendingWrite*> batch;
    for (;;) {
        queued_.wait(queue, [this] { return closing_ || !queue_.empty(); });
        if (queue_.empty()) return;
        batch.swap(queue_);
        queue.unlock();
        {
            std::lock_guard lock(mutex_);
            WriteBatchLocked(batch);
        }
        // Under the write's lock: a caller cannot see its write done, return and end it before this
        // call. The queue is free meanwhile for the next uploads.
        for (PendingWrite* write : batch) {
            std::lock_guard own(write->mutex);
            write->done = true;
            write->written.notify_one();
        }
        batch.clear();
        queue.lock();
    }
}

void SqliteBackendStore::WriteBatchLocked(const std::vector<PendingWrite*>& batch) {
    if (!db_ || !Statement(*this, "BEGIN IMMEDIATE").Run()) return;
    // Some errors (a full disk, an I/O error) end the whole transaction; no later statement may then
    // run on its own, outside one.
    auto open = [this] { return sqlite3_get_autocommit(db_) == 0; };
    bool failed = false;
    for (PendingWrite* write : batch) {
        if (!open() || !Statement(*this, "SAVEPOINT upload").Run()) {
            failed = true;
            break;
        }
        write->result = WriteOneLocked(*write);
        const bool kept = write->result.status == WriteStatus::Written;
        if (!open() || (!kept && !Statement(*this, "ROLLBACK TO upload").Run()) ||
            !Statement(*this, "RELEASE upload").Run()) {
            failed = true;
            break;
        }
    }
    if (!failed && open() && Statement(*this, "COMMIT").Run()) return;
    if (open()) Exec("ROLLBACK");
    for (PendingWrite* write : batch) write->result = WriteResult{};
}

IBackendStore::WriteResult SqliteBackendStore::WriteOneLocked(const PendingWrite& write) {
    WriteResult result;
    Statement bump(*this,
                   "UPDATE players SET data_version = data_version + 1 WHERE id = ?1 RETURNING data_version");
    bump.Bind(1, write.playerId);
    if (bump.Step() != SQLITE_ROW) return result;
    const int64_t version = bump.Int(0);
    if (bump.Step() != SQLITE_DONE) return result;
    size_t written = 0;
    for (const auto& [key, value] : write.values) {
        Statement upsert(
            *this,
            "INSERT INTO user_data (player_id, key, value, version) VALUES (?1, ?2, ?3, ?4) "
            "ON CONFLICT (player_id, key) DO UPDATE SET value = excluded.value, version = excluded.version");
        upsert.Bind(1, write.playerId).Bind(2, key).Bind(3, value).Bind(4, version);
        if (!upsert.Run()) return result;
        ++written;
        if (writeHook_) writeHook_(written);
    }
    Statement count(
        *this,
        "SELECT COUNT(*), COALESCE(SUM(LENGTH(CAST(key AS BLOB)) + LENGTH(CAST(value AS BLOB))), 0) "
        "FROM user_data WHERE player_id = ?1");
    count.Bind(1, write.playerId);
    if (count.Step() != SQLITE_ROW) return result;
    const auto keys = static_cast<size_t>(count.Int(0));
    const auto bytes = static_cast<size_t>(count.Int(1));
    count.Reset();
    if (keys > write.maxKeys) {
        result.status = WriteStatus::TooManyKeys;
    } else if (bytes > write.maxBytes) {
        result.status = WriteStatus::OverQuota;
    } else {
        result.status = WriteStatus::Written;
        result.version = static_cast<uint32_t>(version);
    }
    return result;
}

std::optional<IBackendStore::UserData> SqliteBackendStore::ReadUserData(const std::string& playerId) {
    std::lock_guard lock(mutex_);
    if (!db_) return std::nullopt;
    // One read transaction: the values and the version belong to the same upload.
    if (!Exec("BEGIN")) return std::nullopt;
    UserData data;
    Statement version(*this, "SELECT data_version FROM players WHERE id = ?1");
    version.Bind(1, playerId);
    if (version.Step() == SQLITE_ROW) data.version = static_cast<uint32_t>(version.Int(0));
    version.Reset();
    Statement rows(*this, "SELECT key, value FROM user_data WHERE player_id = ?1");
    rows.Bind(1, playerId);
    int step = SQLITE_ROW;
    while ((step = rows.Step()) == SQLITE_ROW) data.values[rows.Text(0)] = rows.Text(1);
    Exec("COMMIT");
    if (step != SQLITE_DONE) return std::nullopt;
    return data;
}

}  // namespace platform
