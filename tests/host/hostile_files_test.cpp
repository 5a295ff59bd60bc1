// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever lies where the program's files belong must neither hang it nor swell it: a named pipe, a folder, a
// device, a file of gigabytes. Each read runs in a child process with an alarm and a limit on its address
// space, so that a reader that blocks or reads it all fails the test (killed) instead of hanging the run or
// the machine. Also here: the leftovers of a killed save, which a start removes.
#include "host/bounded_file.hpp"
#include "host/save_file.hpp"
#include "host/settings_file.hpp"
#include "host/whole_file.hpp"

#include "temporary_folder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvel::host {
namespace {

using testing::TemporaryFolder;
using testing::writeFile;

// Far more than any read needs, far less than reading a hostile file whole would take.
constexpr unsigned kSecondsAllowed = 20;
constexpr rlim_t kMoreMemoryAllowed = 256u * 1024 * 1024;

// The address space the process has now, from the kernel's own count.
rlim_t addressSpaceNow() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0) return std::stoull(line.substr(7)) * 1024;
    return 0;
}

// Runs `body` in a child that an alarm kills after kSecondsAllowed and that cannot map more than
// kMoreMemoryAllowed beyond what it has at its start; the test fails unless the child ends normally and
// without failed expectations.
[[noreturn]] void runBounded(const std::function<void()>& body) {
    ::alarm(kSecondsAllowed);
    rlimit limit{};
    limit.rlim_cur = addressSpaceNow() + kMoreMemoryAllowed;
    limit.rlim_max = RLIM_INFINITY;
    if (::setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(3);
    body();
    std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
}

void inBoundedChild(const std::function<void()>& body) {
    EXPECT_EXIT(runBounded(body), ::testing::ExitedWithCode(0), "");
}

// ---- hostile things where a file belongs
// --------------------------------------------------------------------

struct Hostile {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    // Whether the reader may set it aside as damaged (a regular file) or must leave it alone.
    bool regularFile;
};

void PrintTo(const Hostile& hostile, std::ostream* out) {
    *out << hostile.name;
}

const Hostile kHostiles[] = {
    // Opening one for reading waits for a writer that never comes, unless opened without blocking.
    {"NamedPipe", [](const std::filesystem::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, false},
    {"Folder", [](const std::filesystem::path& at) { std::filesystem::create_directory(at); }, false},
    // Endless zeros: a reader that reads to the end never ends.
    {"Device", [](const std::filesystem::path& at) { std::filesystem::create_symlink("/dev/zero", at); },
     false},
    // 8 GiB of nothing, holes in the file system: cheap to make, ruinous to read whole.
    {"HugeFile",
     [](const std::filesystem::path& at) {
         const int fd = ::open(at.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
         ASSERT_GE(fd, 0);
         ASSERT_EQ(::ftruncate(fd, off_t{8} << 30), 0);
         ::close(fd);
     },
     true},
};

class HostileSaveFile : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileSaveFile, IsLeftAloneOrSetAsideAndThePlayerTold) {
    TemporaryFolder folder;
    const std::filesystem::path path = folder / "tq.sav";
    GetParam().make(path);
    inBoundedChild([&] {
        const SaveFileRead read = readSaveFile(path);
        EXPECT_NE(read.message.find(path.string()), std::string::npos) << read.message;
        if (GetParam().regularFile) {
            EXPECT_EQ(read.outcome, SaveFileRead::Outcome::Damaged);
            EXPECT_EQ(folder.names(), std::vector<std::string>{"tq.sav.bad"});
        } else {
            EXPECT_EQ(read.outcome, SaveFileRead::Outcome::Unreadable);
            EXPECT_NE(read.message.find("not a regular file"), std::string::npos) << read.message;
            EXPECT_EQ(folder.names(), std::vector<std::string>{"tq.sav"});
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Things, HostileSaveFile, ::testing::ValuesIn(kHostiles),
                         [](const auto& info) { return std::string(info.param.name); });

class HostileSettingsFile : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileSettingsFile, GivesTheDefaultSizeAndThePlayerIsTold) {
    TemporaryFolder folder;
    const std::filesystem::path path = folder / "tq.ini";
    GetParam().make(path);
    inBoundedChild([&] {
        const SettingsRead read = loadSettingsFile(path);
        EXPECT_EQ(read.size, kDefaultWindowSize);
        EXPECT_NE(read.message.find(path.string()), std::string::npos) << read.message;
        EXPECT_EQ(read.outcome, GetParam().regularFile ? SettingsRead::Outcome::Damaged
                                                       : SettingsRead::Outcome::Unreadable);
        EXPECT_EQ(folder.names(), std::vector<std::string>{GetParam().regularFile ? "tq.ini.bad" : "tq.ini"});
        // Saving does not go through it either.
        if (!GetParam().regularFile) {
            EXPECT_THROW(saveWindowSize(path, {640, 480}), std::exception);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Things, HostileSettingsFile, ::testing::ValuesIn(kHostiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HostileSettingsFile, ManyBlankLinesUpToTheLimitReadInOnePassWithLittleMemory) {
    TemporaryFolder folder;
    const std::filesystem::path path = folder / "tq.ini";
    // A settings file near the largest size read (room for a longer width to be written back), all blank
    // lines but three: a reader that keeps a record per line needs many times the file's size.
    std::string text(kMaxSettingsFileBytes - 100, '\n');
    text += "[SYSTEM]\nWIDTH=800\nHEIGHT=600\n";
    writeFile(path, text);
    inBoundedChild([&] {
        const SettingsRead read = loadSettingsFile(path);
        EXPECT_EQ(read.outcome, SettingsRead::Outcome::Loaded);
        EXPECT_EQ(read.size, (WindowSize{800, 600}));
        saveWindowSize(path, {1024, 768});
        EXPECT_EQ(loadWindowSize(path), (WindowSize{1024, 768}));
    });
}

// ---- the bounded reader itself
// ------------------------------------------------------------------------------

TEST(BoundedRead, ReadsUpToTheLimitAndNoFurther) {
    TemporaryFolder folder;
    writeFile(folder / "at", std::string(100, 'a'));
    writeFile(folder / "above", std::string(101, 'a'));
    writeFile(folder / "empty", "");

    const BoundedRead at = readBoundedFile(folder / "at", 100);
    EXPECT_EQ(at.outcome, BoundedRead::Outcome::Read);
    EXPECT_EQ(at.bytes, std::vector<std::uint8_t>(100, 'a'));
    const BoundedRead above = readBoundedFile(folder / "above", 100);
    EXPECT_EQ(above.outcome, BoundedRead::Outcome::TooLarge);
    EXPECT_TRUE(above.bytes.empty());
    EXPECT_EQ(readBoundedFile(folder / "empty", 100).outcome, BoundedRead::Outcome::Read);
    EXPECT_EQ(readBoundedFile(folder / "missing", 100).outcome, BoundedRead::Outcome::Missing);
}

TEST(BoundedRead, APipeWithDataIsStillNoFile) {
    // A writer is there and has written: still refused, the reader never waits on what a pipe may bring.
    TemporaryFolder folder;
    const std::filesystem::path path = folder / "tq.sav";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const int writer = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "x", 1), 1);
    inBoundedChild([&] {
        const BoundedRead read = readBoundedFile(path, 100);
        EXPECT_EQ(read.outcome, BoundedRead::Outcome::Unreadable);
        EXPECT_EQ(read.reason, "it is not a regular file");
    });
    ::close(writer);
}

// ---- what a killed save leaves behind
// -----------------------------------------------------------------------

// The id of a process that has ended: no process runs under it (until the system hands it out again).
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) std::_Exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(LeftoverTemporaries, OnlyThoseOfEndedProcessesAreRemoved) {
    TemporaryFolder folder;
    const std::string dead = std::to_string(endedProcess());
    const std::string running = std::to_string(::getppid());
    for (const std::string& name :
         {"tq.sav." + dead + ".tmp", "tq.sav." + running + ".tmp",
          "tq.sav." + std::to_string(::getpid()) + ".tmp", std::string("tq.sav"), std::string("tq.sav.bad"),
          std::string("tq.sav.x1.tmp"), std::string("tq.sav..tmp"), "tq.ini." + dead + ".tmp",
          "other." + dead + ".tmp"})
        writeFile(folder / name, "x");

    removeLeftoverTemporaries(folder / "tq.sav");
    // Another copy of the game may be writing its own right now; this process's own is a leftover of an
    // earlier process that had the same id, since it has written none yet.
    std::vector<std::string> kept{"other." + dead + ".tmp",
                                  "tq.ini." + dead + ".tmp",
                                  "tq.sav",
                                  "tq.sav." + running + ".tmp",
                                  "tq.sav..tmp",
                                  "tq.sav.bad",
                                  "tq.sav.x1.tmp"};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(folder.names(), kept);
}

} // namespace
} // namespace tarvel::host
