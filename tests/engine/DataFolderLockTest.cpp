/*
 * Checks that one process at a time can claim a data folder, and that the claim ends with its
 * holder. The tests acquire the lock directly, in a forked child that is killed, and through a
 * full headless start of GameMain. Each test works in its own temporary folder, and a lock lasts
 * as long as the object that holds it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/DataFolderLock.h"
#include "engine/backend/GameMain.h"

using engine::DataFolderLock;

namespace {

class DataFolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together give each test a folder of its own, even when several
        // test processes run at once.
        folder = std::filesystem::temp_directory_path() /
                 ("shelfwise-lock-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Starts the game in this process for a single headless frame. The callback sets composed,
    // which tells whether startup got past the lock to building the game; the return value is the
    // exit code.
    int RunGame(std::ostringstream& err, bool& composed) {
        std::ostringstream out;
        const std::vector<std::string> args{"--headless", "--frames", "1", "--data-dir", folder.string()};
        return engine::GameMain::Run(
            {"testgame", "Test game"}, args, [&composed](engine::GameStart&) { composed = true; }, out, err);
    }

    std::filesystem::path folder;
};

TEST_F(DataFolderLockTest, OneHolderAtATimeAndFreeAgainOnceReleased) {
    std::optional<DataFolderLock> first = DataFolderLock::Acquire(folder);
    ASSERT_TRUE(first);
    EXPECT_FALSE(DataFolderLock::Acquire(folder));
    const auto other = folder / "other";
    std::filesystem::create_directories(other);
    EXPECT_TRUE(DataFolderLock::Acquire(other)) << "another folder is another claim";
    DataFolderLock moved = std::move(*first);
    // Destroys the moved-from object, which must not release a claim that now belongs to another.
    first.reset();
    EXPECT_FALSE(DataFolderLock::Acquire(folder)) << "the moved lock still holds";
    { DataFolderLock gone = std::move(moved); }
    EXPECT_TRUE(DataFolderLock::Acquire(folder));
}

TEST_F(DataFolderLockTest, ACopyKilledWhileHoldingTheFolderDoesNotBlockTheNextStart) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports through the pipe whether it got the lock, then sleeps holding it. It
    // leaves by _exit or SIGKILL, so it never returns into the test runner and no destructor frees
    // the lock.
    if (child == 0) {
        ::close(ready[0]);
        auto lock = DataFolderLock::Acquire(folder);
        const char held = lock ? 1 : 0;
        if (::write(ready[1], &held, 1) != 1) _exit(3);
        while (true) ::pause();
    }
    ::close(ready[1]);
    char held = 0;
    // Blocks until the child has tried the lock, so the check below cannot run too early.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(held, 1);
    EXPECT_FALSE(DataFolderLock::Acquire(folder)) << "the living copy holds the folder";
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // waitpid has returned, so the child is gone and the system has closed its files.
    EXPECT_TRUE(DataFolderLock::Acquire(folder));
}

TEST_F(DataFolderLockTest, ASecondCopyOnTheFolderRefusesToStartAndNamesIt) {
    auto running = DataFolderLock::Acquire(folder);
    ASSERT_TRUE(running);
    std::ostringstream err;
    bool composed = false;
    EXPECT_EQ(RunGame(err, composed), 1);
    EXPECT_FALSE(composed);
    EXPECT_EQ(err.str(), "testgame: the data folder \"" + folder.string() +
                             "\" is in use by another copy of the game; close it first\n");

    // Released first, because the second run has to claim the same folder.
    running.reset();
    std::ostringstream none;
    EXPECT_EQ(RunGame(none, composed), 0) << none.str();
    EXPECT_TRUE(composed);
    EXPECT_TRUE(DataFolderLock::Acquire(folder)) << "a copy that ended let the folder go";
}

}  // namespace
