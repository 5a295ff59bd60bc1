// SPDX-License-Identifier: GPL-3.0-or-later
// The lock that lets one copy of the game at a time read, merge and write a file: it excludes another holder
// (in another process or through another lock in this one), gives up after its patience with an error that
// names the file, leaves no lock file behind, and dies with a holder that is killed.
#include "host/file_lock.hpp"

#include "temporary_folder.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

namespace tarvel::host {
namespace {

using namespace std::chrono_literals;
using testing::TemporaryFolder;

// A child process that takes the lock of `file`, says so through a pipe and then holds it until killed.
pid_t holdInAChild(const std::filesystem::path& file) {
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        FileLock lock(file);
        const char byte = 1;
        if (::write(ready[1], &byte, 1) != 1) std::_Exit(1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    EXPECT_EQ(::read(ready[0], &byte, 1), 1) << "the child did not take the lock";
    ::close(ready[0]);
    return child;
}

void kill(pid_t child) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

TEST(FileLock, AnotherHolderIsWaitedForAWhileThenTheFileIsNamed) {
    TemporaryFolder folder;
    const pid_t holder = holdInAChild(folder / "tq.sav");
    try {
        FileLock lock(folder / "tq.sav", 50ms);
        ADD_FAILURE() << "the lock was had twice";
    } catch (const FileError& error) {
        EXPECT_EQ(error.path(), folder / "tq.sav");
        EXPECT_NE(std::string(error.what()).find("locked"), std::string::npos) << error.what();
    }
    kill(holder);
}

TEST(FileLock, AHolderThatIsKilledLetsGo) {
    TemporaryFolder folder;
    kill(holdInAChild(folder / "tq.sav"));
    // Its lock file may be left; the lock is not.
    FileLock lock(folder / "tq.sav", 0ms);
    SUCCEED();
}

TEST(FileLock, OneHolderAtATimeInOneProcessTooAndNoLockFileIsLeft) {
    TemporaryFolder folder;
    std::atomic<int> inside{0};
    std::atomic<int> most{0};
    auto take = [&] {
        for (int round = 0; round < 50; ++round) {
            FileLock lock(folder / "tq.game");
            most = std::max(most.load(), ++inside);
            std::this_thread::yield();
            --inside;
        }
    };
    std::thread a(take), b(take), c(take);
    a.join();
    b.join();
    c.join();
    EXPECT_EQ(most.load(), 1);
    EXPECT_TRUE(folder.names().empty()) << folder.names().front();
}

TEST(FileLock, LocksOfDifferentFilesDoNotWaitForEachOther) {
    TemporaryFolder folder;
    FileLock save(folder / "tq.sav");
    FileLock game(folder / "tq.game", 0ms);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"tq.game.lock", "tq.sav.lock"}));
}

TEST(FileLock, AFolderThatCannotBeWrittenIsTheWritingError) {
    TemporaryFolder folder;
    try {
        FileLock lock(folder / "missing" / "tq.sav");
        ADD_FAILURE() << "locked in a folder that is not there";
    } catch (const FileError& error) {
        EXPECT_EQ(error.path(), folder / "missing" / "tq.sav");
        EXPECT_NE(std::string(error.what()).find("No such file"), std::string::npos) << error.what();
    }
}

TEST(FileLock, ALinkedFileIsLockedBesideItsTarget) {
    TemporaryFolder folder;
    std::filesystem::create_directory(folder / "real");
    std::filesystem::create_symlink("real/mine.ini", folder / "tq.ini");
    EXPECT_EQ(FileLock::lockPathFor(folder / "tq.ini"), folder / "real/mine.ini.lock");
    const pid_t holder = holdInAChild(folder / "real" / "mine.ini");
    EXPECT_THROW(FileLock(folder / "tq.ini", 20ms), FileError);
    kill(holder);
}

} // namespace
} // namespace tarvel::host
