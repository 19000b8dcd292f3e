#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/molvane/save/SaveManagerCore.h"
#include "tests/foundation/SaveTestSupport.h"

using molvane::SaveManagerCore;
using molvane::SaveStorage;
using savetest::FakeSaveable;

namespace {

constexpr const char* kDeviceId = "7c1d-writer";

// Holds the writer thread inside its disk write until the test opens it; counts the writes that
// reached it.
class Gate {
public:
    void Pass() {
        std::unique_lock<std::mutex> lock(mutex_);
        ++entered_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }
    void WaitEntered(int count) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return entered_ >= count; });
    }
    void Open() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int entered_ = 0;
    bool open_ = false;
};

// A manager of one module, "UserData" {"v": n}, whose disk writes pass the gate and are recorded in
// the order the writer did them.
class SaveWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager = std::make_unique<SaveManagerCore>(folder.path(), kDeviceId, [this] { return now; });
        SaveStorage& storage = manager->Storage();
        storage.SetSyncToDisk(false);
        manager->RegisterSaveData(&user);
        manager->SetDiskWrite([this, &storage](std::string bytes, bool hasBackup) {
            gate.Pass();
            written.push_back(ValueIn(bytes));  // only the writer thread touches it while it runs
            return !failDisk && storage.SaveToFile(std::move(bytes), hasBackup);
        });
    }
    void TearDown() override { gate.Open(); }

    static int ValueIn(const std::string& text) {
        const auto root = nlohmann::json::parse(text);
        return nlohmann::json::parse(root["_values"][0].get<std::string>())["v"].get<int>();
    }
    // The value of "v" in one file, read as the next run would.
    int OnDisk(SaveStorage::Source source) {
        std::optional<std::string> bytes = manager->Storage().Read(source);
        return bytes ? ValueIn(*bytes) : -1;
    }
    void QueueValue(int v) {
        user.Change("v", v);
        ASSERT_TRUE(manager->QueueSave());
    }

    savetest::TempFolder folder;
    FakeSaveable user{"UserData"};
    Gate gate;
    std::vector<int> written;
    bool failDisk = false;
    double now = 0;
    std::unique_ptr<SaveManagerCore> manager;
};

TEST_F(SaveWriterTest, ANewerSnapshotReplacesTheQueuedOneAndTheFileEndsWithTheNewest) {
    QueueValue(1);
    gate.WaitEntered(1);  // the writer is inside the first write
    QueueValue(2);
    QueueValue(3);  // replaces 2, which was never started
    EXPECT_TRUE(manager->WritesPending());
    EXPECT_FALSE(user.DataChanged()) << "the snapshot holds the change";
    gate.Open();
    manager->WaitForWrites();
    EXPECT_FALSE(manager->WritesPending());
    EXPECT_EQ(written, (std::vector<int>{1, 3}));
    EXPECT_EQ(OnDisk(SaveStorage::Source::Main), 3);
    EXPECT_EQ(OnDisk(SaveStorage::Source::Backup), 1);
    EXPECT_FALSE(user.DataChanged());
}

TEST_F(SaveWriterTest, ABlockingSaveWaitsForTheQueuedSnapshotsAndComesLast) {
    QueueValue(1);
    gate.WaitEntered(1);
    QueueValue(2);
    gate.Open();
    user.Change("v", 4);
    EXPECT_TRUE(manager->Save());
    // Whatever the writer still had queued went first; nothing is left to write.
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.front(), 1);
    EXPECT_EQ(written.back(), 4);
    EXPECT_FALSE(manager->WritesPending());
    EXPECT_EQ(OnDisk(SaveStorage::Source::Main), 4);
}

TEST_F(SaveWriterTest, ABlockingSaveReportsAFailedDiskWriteAndTheNextSaveRetries) {
    gate.Open();
    QueueValue(1);
    manager->WaitForWrites();
    failDisk = true;
    user.Change("v", 2);
    EXPECT_FALSE(manager->Save());
    EXPECT_TRUE(user.DataChanged()) << "the failed snapshot's module must be saved again";
    EXPECT_EQ(OnDisk(SaveStorage::Source::Main), 1);

    // With nothing new changed, the next save writes the same state again.
    failDisk = false;
    EXPECT_TRUE(manager->Save());
    EXPECT_FALSE(user.DataChanged());
    EXPECT_EQ(OnDisk(SaveStorage::Source::Main), 2);
}

// The real disk fails a frame's save: the writer logs the same line as before, the module is
// changed again, and the auto-save tries again after its interval.
TEST_F(SaveWriterTest, AFailedFrameSaveIsLoggedAndRetriedAfterTheInterval) {
    gate.Open();
    manager->Start();
    const auto blocker =
        folder.path() / "Save" / (std::string(SaveStorage::kSaveName) + SaveStorage::kTempSuffix);
    std::filesystem::create_directories(blocker);
    engine::LogCapture log;
    user.Change("v", 1);
    manager->LateUpdate();
    manager->WaitForWrites();
    EXPECT_EQ(log.Count("[SaveManager] Cannot write " + blocker.string()), 1);
    EXPECT_TRUE(user.DataChanged());

    std::filesystem::remove(blocker);
    now = 1;
    manager->LateUpdate();  // still waiting after the failure
    EXPECT_EQ(written.size(), 1u);
    now = 5;
    manager->LateUpdate();
    manager->WaitForWrites();
    EXPECT_EQ(written.size(), 2u);
    EXPECT_FALSE(user.DataChanged());
    EXPECT_EQ(OnDisk(SaveStorage::Source::Main), 1);
}

// A snapshot still queued when the game quits or the manager goes is written, never dropped.
class SaveWriterEndTest : public SaveWriterTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SaveWriterEndTest, TheLastQueuedSnapshotIsWritten) {
    const bool quit = GetParam();
    QueueValue(1);
    gate.WaitEntered(1);
    QueueValue(2);
    gate.Open();
    if (quit) {
        manager->OnApplicationQuit();
        EXPECT_FALSE(manager->WritesPending());
    }
    manager.reset();
    EXPECT_EQ(written.back(), 2);
    SaveStorage storage(folder.path() / "Save", kDeviceId);
    const std::optional<std::string> main = storage.Read(SaveStorage::Source::Main);
    ASSERT_TRUE(main.has_value());
    EXPECT_EQ(ValueIn(*main), 2);
}

INSTANTIATE_TEST_SUITE_P(QuitOrDestroyed, SaveWriterEndTest, ::testing::Bool());

// The child: frames that each queue a spend, and now and then a blocking save; it reports every
// spend (times two, plus one for a blocking save that returned true).
[[noreturn]] void SpendAndSave(const std::filesystem::path& folder, int reportFd) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    SaveManagerCore manager(folder, kDeviceId, [] { return 0.0; });
    FakeSaveable user{"UserData"};
    manager.RegisterSaveData(&user);
    manager.Load();
    manager.Start();
    long long counter = user.record().value("v", 0LL);
    for (long long frame = 1;; ++frame) {
        user.Change("v", ++counter);
        const bool blocking = frame % 4 == 0;
        if (blocking ? !manager.Save() : !manager.QueueSave()) _exit(4);
        const long long report = counter * 2 + (blocking ? 1 : 0);
        if (::write(reportFd, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) _exit(3);
    }
}

// Killed at any moment, the next run finds at least what the last blocking save reported and never
// more than the last snapshot queued; the saves in between are written in order.
TEST(SaveWriterKillTest, AKillKeepsTheLastBlockingSaveAndNoSnapshotComesOutOfOrder) {
    savetest::TempFolder folder;
    for (int round = 0; round < 40; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            SpendAndSave(folder.path(), fds[1]);
        }
        ::close(fds[1]);
        long long durable = -1;
        long long queued = -1;
        long long report = 0;
        auto take = [&] {
            queued = report / 2;
            if (report % 2 == 1) durable = report / 2;
        };
        // Until a blocking save of this round has reported itself (and some frames of the next).
        const int frames = 5 + round % 7;
        for (int i = 0; i < frames && ::read(fds[0], &report, sizeof report) == sizeof report; ++i) take();
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the child stopped (" << status << ")";
        while (::read(fds[0], &report, sizeof report) == sizeof report) take();
        ::close(fds[0]);
        ASSERT_GE(durable, 0) << "round " << round;

        SaveManagerCore next(folder.path(), kDeviceId, [] { return 0.0; });
        FakeSaveable user{"UserData"};
        next.RegisterSaveData(&user);
        next.Load();
        const long long loaded = user.record().value("v", -1LL);
        EXPECT_GE(loaded, durable) << "round " << round;
        EXPECT_LE(loaded, queued + 1) << "round " << round;
        if (::testing::Test::HasFailure()) break;
    }
}

}  // namespace
