// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows build's own file calls: the bounded reader over CreateFileW, setting a file aside without
// replacing another, and removing the temporary files of processes that have ended.
#include "host/bounded_file.hpp"
#include "host/file_error.hpp"
#include "host/whole_file.hpp"

#include "temporary_folder.hpp"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace tarvel::host {
namespace {

using testing::TemporaryFolder;
using testing::writeFile;

TEST(WindowsBoundedRead, ReadsUpToTheLimitAndTellsWhatIsNoFile) {
    TemporaryFolder folder;
    writeFile(folder / "at", std::string(100, 'a'));
    writeFile(folder / "above", std::string(101, 'a'));
    writeFile(folder / "empty", "");
    std::filesystem::create_directory(folder / "folder");

    const BoundedRead at = readBoundedFile(folder / "at", 100);
    EXPECT_EQ(at.outcome, BoundedRead::Outcome::Read);
    EXPECT_EQ(at.bytes, std::vector<std::uint8_t>(100, 'a'));
    const BoundedRead above = readBoundedFile(folder / "above", 100);
    EXPECT_EQ(above.outcome, BoundedRead::Outcome::TooLarge);
    EXPECT_TRUE(above.bytes.empty());
    EXPECT_EQ(readBoundedFile(folder / "empty", 100).outcome, BoundedRead::Outcome::Read);
    // A missing file, or a missing folder on its way, is nothing there: no error, as on other systems.
    EXPECT_EQ(readBoundedFile(folder / "missing", 100).outcome, BoundedRead::Outcome::Missing);
    EXPECT_EQ(readBoundedFile(folder / "missing" / "tq.sav", 100).outcome, BoundedRead::Outcome::Missing);
    const BoundedRead aFolder = readBoundedFile(folder / "folder", 100);
    EXPECT_EQ(aFolder.outcome, BoundedRead::Outcome::Unreadable);
    EXPECT_EQ(aFolder.reason, "it is not a regular file");
}

TEST(WindowsBoundedRead, AFileOpenForWritingElsewhereIsStillRead) {
    TemporaryFolder folder;
    writeFile(folder / "tq.ini", "[SYSTEM]\n");
    const HANDLE writer =
        CreateFileW((folder / "tq.ini").c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    const BoundedRead read = readBoundedFile(folder / "tq.ini", 100);
    CloseHandle(writer);
    EXPECT_EQ(read.outcome, BoundedRead::Outcome::Read);
    EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), "[SYSTEM]\n");
}

TEST(WindowsSetAside, TakesTheFirstFreeNameAndNeverReplacesAnEarlierFile) {
    TemporaryFolder folder;
    writeFile(folder / "tq.sav.bad", "first");
    writeFile(folder / "tq.sav", "second");
    EXPECT_EQ(setAsideWithoutReplacing(folder / "tq.sav"), folder / "tq.sav.2.bad");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"tq.sav.2.bad", "tq.sav.bad"}));
    EXPECT_EQ(testing::readFile(folder / "tq.sav.bad"), "first");
    EXPECT_EQ(testing::readFile(folder / "tq.sav.2.bad"), "second");
    EXPECT_THROW(setAsideWithoutReplacing(folder / "tq.sav"), FileError);
}

TEST(WindowsReplace, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    TemporaryFolder folder;
    writeFile(folder / "tq.ini", "an older and longer text");
    const std::string text = "[SYSTEM]\r\nWIDTH=800\r\n";
    replaceFileAtomically(folder / "tq.ini",
                          std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    EXPECT_EQ(testing::readFile(folder / "tq.ini"), text);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"tq.ini"});
}

// This test program started again to run no test, with the creation `flags` given; nullopt when it cannot be.
std::optional<PROCESS_INFORMATION> startThisProgram(DWORD flags) {
    std::wstring self(32768, L'\0');
    self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    std::wstring command = L"\"" + self + L"\" --gtest_filter=-*";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(self.c_str(), command.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr,
                        &startup, &process))
        return std::nullopt;
    return process;
}

void closeHandles(const PROCESS_INFORMATION& process) {
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

TEST(WindowsLeftoverTemporaries, OnlyThoseOfEndedProcessesAreRemoved) {
    TemporaryFolder folder;
    // A process that runs for sure while the folder is tidied: a suspended copy of this one, started first so
    // that the ended one cannot hand its id on to it.
    const auto sleeper = startThisProgram(CREATE_SUSPENDED);
    ASSERT_TRUE(sleeper.has_value());
    const std::string running = std::to_string(sleeper->dwProcessId);
    // An ended process's id stays taken while a handle to it is open: once closed, it is free, as after a
    // crash.
    const auto ended = startThisProgram(0);
    ASSERT_TRUE(ended.has_value());
    WaitForSingleObject(ended->hProcess, INFINITE);
    closeHandles(*ended);
    const std::string dead = std::to_string(ended->dwProcessId);
    for (const std::string& name :
         {"tq.sav." + dead + ".tmp", "tq.sav." + running + ".tmp",
          "tq.sav." + std::to_string(GetCurrentProcessId()) + ".tmp", std::string("tq.sav"),
          std::string("tq.sav.bad"), std::string("tq.sav.x1.tmp"), "tq.ini." + dead + ".tmp"})
        writeFile(folder / name, "x");

    removeLeftoverTemporaries(folder / "tq.sav");
    TerminateProcess(sleeper->hProcess, 0);
    closeHandles(*sleeper);

    std::vector<std::string> kept{"tq.ini." + dead + ".tmp", "tq.sav", "tq.sav." + running + ".tmp",
                                  "tq.sav.bad", "tq.sav.x1.tmp"};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(folder.names(), kept);
}

} // namespace
} // namespace tarvel::host
