#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <random>

#include "engine/core/Log.h"
#include "foundation/molvane/save/SaveManagerCore.h"
#include "tests/foundation/SaveTestSupport.h"

using molvane::SaveManagerCore;
using savetest::FakeSaveable;

namespace {

constexpr const char* kDeviceId = "0b6f4c1e-8d2a-4f57-9e3b-2c71a5d0e9f4";

// Nineteen modules; "UserData" carries the save counter, the others realistic bulk.
struct Game {
    explicit Game(const std::filesystem::path& folder) : manager(folder, kDeviceId, [] { return 0.0; }) {
        for (const std::string& key : savetest::GameSaveKeys()) {
            nlohmann::ordered_json record = {{"key", key}, {"padding", std::string(600, 'x')}};
            modules.push_back(std::make_unique<FakeSaveable>(key, record));
            manager.RegisterSaveData(modules.back().get());
        }
    }
    FakeSaveable& user() { return *modules[3]; }
    // The counter the last load found; -1 when the load found no save.
    long long LoadCounter() {
        manager.Load();
        const auto& record = user().record();
        auto it = record.find("counter");
        return it == record.end() ? -1 : it->get<long long>();
    }

    SaveManagerCore manager;
    std::vector<std::unique_ptr<FakeSaveable>> modules;
};

// Reads `size` bytes; false at the end of the pipe. A child that stops reporting for a long while
// (it hung) also ends the read, so the test fails instead of waiting for ever.
bool ReadAll(int fd, void* buffer, size_t size) {
    auto* out = static_cast<char*>(buffer);
    size_t done = 0;
    while (done < size) {
        pollfd ready{fd, POLLIN, 0};
        int polled = ::poll(&ready, 1, 60'000);
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) return false;
        ssize_t n = ::read(fd, out + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// A save folder that holds a first save with the counter at 0.
class SaveManagerCrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        Game first(folder.path());
        first.user().Change("counter", 0);
        ASSERT_TRUE(first.manager.Save());
    }
    savetest::TempFolder folder;
};

// Runs `child` (which never returns) in a process of its own, with the write end of a pipe; the read
// end goes to `readFd`. The child's id, or -1.
pid_t Spawn(int& readFd, const std::function<void(int)>& child) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        child(fds[1]);
        _exit(5);
    }
    ::close(fds[1]);
    readFd = fds[0];
    return pid;
}

// Lets the child run a random while, then kills it; true when it died of the kill.
bool KillAtRandomMoment(pid_t child, std::mt19937& random) {
    const int spin = std::uniform_int_distribution<int>(0, 200000)(random);
    volatile int spun = 0;
    for (int i = 0; i < spin; ++i) spun = spun + 1;
    ::kill(child, SIGKILL);
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status);
}

// The last report left in the pipe of a dead child (`reported` when there is none); closes it.
long long LastReport(int fd, long long reported) {
    long long value;
    while (ReadAll(fd, &value, sizeof value)) reported = value;
    ::close(fd);
    return reported;
}

// The child: load, then save forever with a rising counter, reporting each finished save.
[[noreturn]] void SaveForever(const std::filesystem::path& folder, int reportFd) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    Game game(folder);
    long long counter = game.LoadCounter();
    while (true) {
        ++counter;
        game.user().Change("counter", counter);
        game.modules[counter % 19]->Change("turn", counter);
        if (!game.manager.Save()) _exit(4);  // the parent sees the pipe close
        if (::write(reportFd, &counter, sizeof counter) != static_cast<ssize_t>(sizeof counter)) _exit(3);
    }
}

TEST_F(SaveManagerCrashTest, KilledAtRandomMomentsTheNextLoadFindsTheLastOrThePreviousSave) {
    std::mt19937 random(20240611);
    int fromBackup = 0;
    for (int round = 0; round < 200; ++round) {
        int reports = -1;
        const pid_t child = Spawn(reports, [&](int fd) { SaveForever(folder.path(), fd); });
        ASSERT_GE(child, 0);

        // Let it finish a few saves, then kill it somewhere inside a later one.
        const int saves = std::uniform_int_distribution<int>(1, 3)(random);
        long long reported = -1;
        bool alive = true;
        for (int i = 0; i < saves && alive; ++i) alive = ReadAll(reports, &reported, sizeof reported);
        if (!alive) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            ::close(reports);
            FAIL() << "round " << round << ": the child stopped saving";
        }
        ASSERT_TRUE(KillAtRandomMoment(child, random)) << "round " << round;
        // Every save that finished before the kill has reported itself by now.
        reported = LastReport(reports, reported);

        Game game(folder.path());
        const long long loaded = game.LoadCounter();
        // The save under way at the kill may or may not have reached the disk.
        EXPECT_TRUE(loaded == reported || loaded == reported + 1)
            << "round " << round << ": loaded " << loaded << ", last reported save " << reported;
        if (game.manager.LastLoadSource() == molvane::SaveStorage::Source::Backup) ++fromBackup;
        if (::testing::Test::HasFailure()) break;
    }
    RecordProperty("LoadsFromBackup", fromBackup);
}

// The child: frames of a game that spends now and then; after each frame that spent, it reports the
// spend once the frame's save is written. Real time stands still, so only the end-of-frame save can put a
// spend on disk.
[[noreturn]] void SpendInFrames(const std::filesystem::path& folder, int reportFd, unsigned seed) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    Game game(folder);
    long long spent = game.LoadCounter();
    game.manager.Start();
    std::mt19937 random(seed);
    while (true) {
        const bool spends = random() % 3 == 0;
        if (spends) game.user().Change("counter", ++spent);
        game.manager.Update();
        game.manager.LateUpdate();
        // The frame's save is written by the writer thread: the spend is reported once it is there.
        game.manager.WaitForWrites();
        if (spends && ::write(reportFd, &spent, sizeof spent) != static_cast<ssize_t>(sizeof spent)) _exit(3);
    }
}

TEST_F(SaveManagerCrashTest, KilledAtRandomMomentsEverySpendOfAFinishedFrameIsOnDisk) {
    std::mt19937 random(20261227);
    for (int round = 0; round < 60; ++round) {
        int reports = -1;
        const pid_t child =
            Spawn(reports, [&](int fd) { SpendInFrames(folder.path(), fd, static_cast<unsigned>(round)); });
        ASSERT_GE(child, 0);
        const int spends = std::uniform_int_distribution<int>(1, 4)(random);
        long long reported = -1;
        bool alive = true;
        for (int i = 0; i < spends && alive; ++i) alive = ReadAll(reports, &reported, sizeof reported);
        ASSERT_TRUE(KillAtRandomMoment(child, random)) << "round " << round;
        ASSERT_TRUE(alive) << "round " << round << ": the child stopped";
        reported = LastReport(reports, reported);

        Game game(folder.path());
        const long long loaded = game.LoadCounter();
        // The spend of the frame under way at the kill may or may not have reached the disk.
        EXPECT_TRUE(loaded == reported || loaded == reported + 1)
            << "round " << round << ": loaded " << loaded << ", last spend of a finished frame " << reported;
        if (::testing::Test::HasFailure()) break;
    }
}

}  // namespace
