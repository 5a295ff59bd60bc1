// SPDX-License-Identifier: GPL-3.0-or-later
// The loop's sleep between frames ends when the display's connection has something to read or another
// thread wakes it, and only then before its time. A pipe stands in for the display's connection; the real
// connection is the end-to-end tests' business.
#include "host/sdl/event_wait.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

using tarvel::host::EventWait;
using namespace std::chrono_literals;

// Longer than any test may run: a wait that ends found what ended it, not its time.
constexpr auto kForever = std::chrono::milliseconds(std::chrono::hours(1));

class EventWaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(::pipe2(connection_, O_CLOEXEC | O_NONBLOCK), 0);
        // A wake-up left by an earlier test is no part of this one.
        EventWait(connection_[0]).wait(0ms);
    }
    void TearDown() override {
        ::close(connection_[0]);
        ::close(connection_[1]);
    }
    void sendOnConnection() const { ASSERT_EQ(::write(connection_[1], "e", 1), 1); }

    int connection_[2] = {-1, -1};
};

TEST_F(EventWaitTest, EndsWhenTheConnectionHasSomethingToRead) {
    EventWait wait(connection_[0]);
    ASSERT_TRUE(wait.direct());
    sendOnConnection();
    EXPECT_EQ(wait.wait(kForever), EventWait::Woken::Connection);
    // What was sent stays for its reader (SDL's pump): the next wait ends at once too.
    EXPECT_EQ(wait.wait(kForever), EventWait::Woken::Connection);
}

TEST_F(EventWaitTest, AnotherThreadWakesAWaitOnce) {
    EventWait wait(connection_[0]);
    std::thread waker([] { EventWait::wake(); });
    EXPECT_EQ(wait.wait(kForever), EventWait::Woken::Wake);
    waker.join();
    // Taken by the wait it ended (or, woken before it began, by that wait): none is left for the next.
    EXPECT_EQ(wait.wait(0ms), EventWait::Woken::TimedOut);
}

TEST_F(EventWaitTest, SeveralWakesBeforeAWaitEndOnlyThatWait) {
    EventWait wait(connection_[0]);
    EventWait::wake();
    EventWait::wake();
    EXPECT_EQ(wait.wait(kForever), EventWait::Woken::Wake);
    EXPECT_EQ(wait.wait(0ms), EventWait::Woken::TimedOut);
}

TEST_F(EventWaitTest, WithNothingToReadItWaitsItsTime) {
    EXPECT_EQ(EventWait(connection_[0]).wait(1ms), EventWait::Woken::TimedOut);
}

// SDL's dummy video driver has no connection to wait on: the loop waits in SDL there.
TEST(EventWaitWindow, OtherVideoDriversWaitInSdl) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("wait", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    EXPECT_FALSE(EventWait(window).direct());
    SDL_DestroyWindow(window);
    SDL_Quit();
}

} // namespace
