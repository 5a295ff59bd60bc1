// SPDX-License-Identifier: GPL-3.0-or-later
// Copies of the game that store their settings at the same instant, each its own keys (one its window size,
// one its display options, one its full screen), as at logout when every copy closes at once: every copy's
// keys are in "tq.ini" afterwards, with the lines that were there before. The first copy's disk is slow: its
// write sits between writing and flushing until the others have written (or a while has passed: under the
// lock they cannot, and wait for it), so a write that read the file before another's rename would lose it.
#include "host/settings_file.hpp"
#include "host/whole_file.hpp"

#include "temporary_folder.hpp"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace tarvel::host {
namespace {

using testing::TemporaryFolder;

// What each copy stores: the keys of one setting, through the function the game uses for it.
const std::function<void(const std::filesystem::path&)> kWriters[] = {
    [](const std::filesystem::path& file) {
        saveWindowSize(file, {1024, 768});
    },
    [](const std::filesystem::path& file) {
        saveDisplayOptions(file, {true, true});
    },
    [](const std::filesystem::path& file) { saveFullScreen(file, true); },
};

// Runs in the child: the exit status says whether the copy's write went through.
int writeAsACopy(const std::filesystem::path& file, int copy, int copies, std::atomic<int>* ready,
                 std::atomic<int>* written, int gate) {
    if (copy == 0)
        setFlushHookForTesting([&](const std::filesystem::path&) {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
            while (written->load() < copies - 1 && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::yield();
        });
    ++*ready;
    char byte;
    if (::read(gate, &byte, 1) != 0) return 3; // the gate opens by closing
    try {
        kWriters[copy](file);
    } catch (const std::exception&) {
        return 2;
    }
    ++*written;
    return 0;
}

class CopiesWritingSettingsAtOnce : public ::testing::TestWithParam<int> {};

TEST_P(CopiesWritingSettingsAtOnce, EveryCopysKeysAreKept) {
    const int copies = GetParam();
    constexpr int kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TemporaryFolder folder;
        testing::writeFile(folder / "tq.ini", "; by hand\n[SYSTEM]\nWIDTH=800\nHEIGHT=600\n[WEB]\nKEEP=1\n");
        // Counters in memory the children share with this process.
        void* shared = ::mmap(nullptr, 2 * sizeof(std::atomic<int>), PROT_READ | PROT_WRITE,
                              MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(shared, MAP_FAILED);
        auto* ready = new (shared) std::atomic<int>(0);
        auto* written = new (static_cast<std::atomic<int>*>(shared) + 1) std::atomic<int>(0);
        int gate[2];
        ASSERT_EQ(::pipe(gate), 0);
        std::vector<pid_t> children;
        for (int copy = 0; copy < copies; ++copy) {
            const pid_t child = ::fork();
            if (child == 0) {
                ::close(gate[1]);
                std::_Exit(writeAsACopy(folder / "tq.ini", copy, copies, ready, written, gate[0]));
            }
            children.push_back(child);
        }
        ::close(gate[0]);
        while (ready->load() < copies)
            std::this_thread::yield();
        ::close(gate[1]); // all through at once
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy's write failed: " << status;
        }
        ::munmap(shared, 2 * sizeof(std::atomic<int>));

        const std::string text = testing::readFile(folder / "tq.ini");
        EXPECT_EQ(readWindowSize(text), (WindowSize{1024, 768})) << text;
        EXPECT_EQ(readDisplayOptions(text), (DisplayOptions{true, true})) << text;
        EXPECT_EQ(readFullScreen(text), copies > 2) << text;
        EXPECT_NE(text.find("; by hand\n"), std::string::npos) << text;
        EXPECT_NE(text.find("[WEB]\nKEEP=1\n"), std::string::npos) << text;
        EXPECT_EQ(folder.names(), std::vector<std::string>{"tq.ini"}) << "a lock file was left";
        if (::testing::Test::HasFailure()) break;
    }
}

INSTANTIATE_TEST_SUITE_P(Races, CopiesWritingSettingsAtOnce, ::testing::Values(2, 3),
                         [](const auto& info) { return std::to_string(info.param) + "Copies"; });

} // namespace
} // namespace tarvel::host
