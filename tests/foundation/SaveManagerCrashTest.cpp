#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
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

TEST(SaveManagerCrashTest, KilledAtRandomMomentsTheNextLoadFindsTheLastOrThePreviousSave) {
    savetest::TempFolder folder;
    {
        Game first(folder.path());
        first.user().Change("counter", 0);
        ASSERT_TRUE(first.manager.Save());
    }
    std::mt19937 random(20240611);
    int fromBackup = 0;
    for (int round = 0; round < 200; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            SaveForever(folder.path(), pipeFds[1]);
        }
        ::close(pipeFds[1]);

        // Let it finish a few saves, then kill it somewhere inside a later one.
        const int saves = std::uniform_int_distribution<int>(1, 3)(random);
        long long reported = -1;
        bool alive = true;
        for (int i = 0; i < saves && alive; ++i) alive = ReadAll(pipeFds[0], &reported, sizeof reported);
        if (!alive) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            ::close(pipeFds[0]);
            FAIL() << "round " << round << ": the child stopped saving";
        }
        const int spin = std::uniform_int_distribution<int>(0, 200000)(random);
        volatile int spun = 0;
        for (int i = 0; i < spin; ++i) spun = spun + 1;
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;
        // Every save that finished before the kill has reported itself by now.
        long long value;
        while (ReadAll(pipeFds[0], &value, sizeof value)) reported = value;
        ::close(pipeFds[0]);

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

}  // namespace
