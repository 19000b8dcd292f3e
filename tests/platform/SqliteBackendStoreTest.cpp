/*
 * Checks what happens to uploads that pile up while the store is busy writing. A hook holds the
 * first upload inside its transaction, three more are queued from their own threads, and the
 * promise then lets everything run. The results and the stored data are compared afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "platform/backend/SqliteBackendStore.h"
#include "tests/foundation/SaveTestSupport.h"

using namespace platform;

namespace {

using Status = IBackendStore::WriteStatus;

// Uploads that wait while another is written are committed together; each keeps or loses only its
// own keys, and each caller hears its own result.
TEST(SqliteBackendStoreTest, UploadsWrittenTogetherKeepTheirOwnResults) {
    savetest::TempFolder folder;
    SqliteBackendStore store(folder.path() / "backend.db");
    ASSERT_TRUE(store.IsOpen());
    for (const char* player : {"HOLDER", "ALICE", "BOB"})
        store.FindOrCreatePlayer("google", player, true, player);
    constexpr size_t kMaxBytes = 1000;

    // The first upload stops inside its transaction until the others are queued behind it.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> holding{true};
    store.SetWriteHook([&](size_t) {
        // exchange returns true to the first caller alone, so later transactions pass straight
        // through. Clearing the flag also tells the test thread that the holder has arrived.
        if (holding.exchange(false)) released.wait();
    });
    auto write = [&](const char* player, std::map<std::string, std::string> values) {
        // The task runs after write has returned, so the values are captured by copy.
        return std::async(std::launch::async, [&store, player, values] {
            return store.WriteUserData(player, values, 10, kMaxBytes);
        });
    };
    auto holder = write("HOLDER", {{"A", "1"}});
    const auto started = std::chrono::steady_clock::now();
    // Without this wait the other uploads could be written before the holder or along with it. The
    // ten seconds, counted from one start for both loops, keep a failure from hanging the test.
    while (holding && std::chrono::steady_clock::now() - started < std::chrono::seconds(10))
        std::this_thread::yield();
    auto first = write("ALICE", {{"Shelf", "one"}});
    auto over = write("BOB", {{"Big", std::string(kMaxBytes, 'b')}});
    auto second = write("ALICE", {{"Shelf", "two"}, {"Stage", "5"}});
    while (store.QueuedWrites() < 3 && std::chrono::steady_clock::now() - started < std::chrono::seconds(10))
        std::this_thread::yield();
    // This must not be an ASSERT: returning before release is set would leave the holder waiting,
    // and the destructors of the async futures would block on it.
    EXPECT_EQ(store.QueuedWrites(), 3u) << "the three wait for one batch";
    release.set_value();

    EXPECT_EQ(holder.get().status, Status::Written);
    const auto one = first.get();
    const auto two = second.get();
    EXPECT_EQ(one.status, Status::Written);
    EXPECT_EQ(two.status, Status::Written);
    EXPECT_EQ(over.get().status, Status::OverQuota);
    EXPECT_NE(one.version, two.version) << "two uploads of one player in one batch are two versions";

    const auto alice = store.ReadUserData("ALICE");
    ASSERT_TRUE(alice);
    EXPECT_EQ(alice->version, std::max(one.version, two.version));
    EXPECT_EQ(alice->values.size(), 2u);
    // The threads may queue in either order, so the versions decide: if the first upload got 3 and
    // the second 2, "one" was written last and must remain.
    EXPECT_EQ(alice->values.at("Shelf"), one.version > two.version ? "one" : "two");
    const auto bob = store.ReadUserData("BOB");
    ASSERT_TRUE(bob);
    EXPECT_TRUE(bob->values.empty()) << "the refused upload took back its own keys only";
    EXPECT_EQ(bob->version, 0u);
}

}  // namespace
