/*
 * Kills a backend process at a chosen moment and reads the database it leaves behind, to show that
 * an interrupted upload changes nothing and an answered one lasts. The child serves requests on a
 * port that it reports through a pipe; the parent uploads records, kills it, and then opens the
 * same database file itself. A write hook can hold the child inside an upload's transaction, which
 * makes the moment of the kill exact.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "BackendTestSupport.h"
#include "platform/backend/LocalBackend.h"
#include "platform/backend/SecretFile.h"

using namespace platform;
using namespace backendtest;
using nlohmann::json;

namespace {

// Reads one byte from `fd` within `milliseconds`; false when none came.
bool ReadByte(int fd, char& byte, int milliseconds) {
    pollfd p{fd, POLLIN, 0};
    // A closed pipe also wakes poll, but read then returns 0, so a dead child gives false.
    return ::poll(&p, 1, milliseconds) == 1 && ::read(fd, &byte, 1) == 1;
}

// The backend in a child process. Inside the transaction of upload number `stopUpload`, after its
// key number `stopKey` is written, the child says so on the pipe and stops there until it is killed.
struct ChildServer {
    pid_t pid = -1;
    int port = 0;
    int signals = -1;

    ChildServer(const std::filesystem::path& folder, int stopUpload, int stopKey) {
        int toParent[2];
        int never[2];
        if (::pipe(toParent) != 0 || ::pipe(never) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::close(toParent[0]);
            // Opened after the fork, because an SQLite connection must not be carried into a child
            // process.
            auto store = std::make_shared<SqliteBackendStore>(folder / "backend.db");
            auto key = ReadOrCreateSecretFile(folder / "signing.key", 32);
            int uploads = 0;
            store->SetWriteHook([&](size_t written) {
                // A count of 1 marks the start of a new upload. With stopUpload 2 and stopKey 5,
                // the first upload passes through and the second stops after its fifth key.
                if (written == 1) ++uploads;
                if (uploads == stopUpload && static_cast<int>(written) == stopKey) {
                    const char stopped = 'S';
                    (void)!::write(toParent[1], &stopped, 1);
                    char none;
                    (void)!::read(never[0], &none, 1);  // blocks: the parent never writes
                }
            });
            BackendServer server(store, key.value_or(""), {});
            const int bound = server.Start();
            (void)!::write(toParent[1], &bound, sizeof bound);
            char none;
            (void)!::read(never[0], &none, 1);
            ::_exit(0);
        }
        ::close(toParent[1]);
        signals = toParent[0];
        pollfd p{signals, POLLIN, 0};
        // If the child dies early or sends nothing within 10 s, port is 0, which the tests check
        // before they connect.
        if (::poll(&p, 1, 10'000) != 1 || ::read(signals, &port, sizeof port) != sizeof port) port = 0;
    }
    void Kill() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            int status = 0;
            ::waitpid(pid, &status, 0);
            pid = -1;
        }
    }
    ~ChildServer() {
        Kill();
        if (signals >= 0) ::close(signals);
    }
};

json Records(const std::string& version, int keys) {
    json data = json::object();
    for (int i = 0; i < keys; ++i)
        data["Module" + std::to_string(i)] = version + ":" + std::string(2000, 'a' + i);
    return data;
}

TEST(ServerKill, AKilledUploadLeavesTheOldRecordsWhole) {
    constexpr int kKeys = 10;
    struct Case {
        const char* name;
        int stopKey;
    };
    for (const Case c :
         {Case{"after the first key", 1}, Case{"in the middle", 5}, Case{"after the last key", kKeys}}) {
        TempFolder folder;
        ChildServer child(folder.path(), 2, c.stopKey);
        ASSERT_GT(child.port, 0) << c.name;
        RawClient client(child.port);
        const RawClient::Session alice = client.SignIn("alice");
        ASSERT_EQ(client.Upload(alice, Records("old", kKeys)).status, 200) << c.name;

        // The call cannot return while the child is held in the transaction, so it needs its own
        // thread; the kill breaks the connection and lets it end.
        std::thread upload([&] { client.Upload(alice, Records("new", kKeys)); });
        char stopped = 0;
        // Kept for after the join: a failed assertion here would return with the thread still
        // joinable, which ends the program.
        const bool reached = ReadByte(child.signals, stopped, 10'000);
        child.Kill();
        upload.join();
        ASSERT_TRUE(reached) << c.name << ": the upload never reached the store";

        SqliteBackendStore store(folder.path() / "backend.db");
        ASSERT_TRUE(store.IsOpen());
        auto player = store.FindOrCreatePlayer("google", "alice", false, "");
        ASSERT_TRUE(player) << c.name;
        auto data = store.ReadUserData(player->playerId);
        ASSERT_TRUE(data) << c.name;
        // Version 1 is the first upload. The second was never committed, so it leaves no trace
        // even with all ten keys written.
        EXPECT_EQ(data->version, 1u) << c.name;
        ASSERT_EQ(data->values.size(), static_cast<size_t>(kKeys)) << c.name;
        for (const auto& [key, value] : data->values) {
            EXPECT_EQ(value, Records("old", kKeys)[key].get<std::string>()) << c.name << " " << key;
        }
    }
}

TEST(ServerKill, AnUploadThatWasAnsweredSurvivesTheKill) {
    TempFolder folder;
    // A third upload never comes, so the hook does not stop this child.
    ChildServer child(folder.path(), 3, 1);
    ASSERT_GT(child.port, 0);
    RawClient client(child.port);
    const RawClient::Session alice = client.SignIn("alice");
    ASSERT_EQ(client.Upload(alice, Records("old", 4)).status, 200);
    ASSERT_EQ(client.Upload(alice, Records("new", 4)).status, 200);
    child.Kill();
    SqliteBackendStore store(folder.path() / "backend.db");
    auto player = store.FindOrCreatePlayer("google", "alice", false, "");
    ASSERT_TRUE(player);
    auto data = store.ReadUserData(player->playerId);
    ASSERT_TRUE(data);
    // The extra parentheses keep the comma in the map type from splitting the macro's arguments.
    EXPECT_EQ(data->values, (Records("new", 4).get<std::map<std::string, std::string>>()));
}

}  // namespace
