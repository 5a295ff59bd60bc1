// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop through SDL2 on X11: one borderless shaped window, the primary display, the global mouse,
// message boxes, and the window's own queue for the mouse messages it posts to itself.
#pragma once

#include "host/platform.hpp"

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <optional>

namespace tarvel::host {

class SdlPlatform : public Platform {
public:
    // Starts SDL's video and creates the window, hidden. Throws std::runtime_error when there is no
    // display to open it on.
    explicit SdlPlatform(const char* title);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    PixelRect windowBounds() const override;
    void setWindowBounds(const PixelRect& bounds) override;
    void setWindowShape(const RoundedShape& shape) override;
    void setFullScreen(bool full) override;
    void showWindow() override;
    void minimise() override;
    void close() override { closeRequested_ = true; }
    void focusKeyboard() override;
    void setHandPointer(bool hand) override;
    void postMouseEvent(const PostedMouseEvent& event) override;
    PixelRect screenBounds() const override;
    std::int32_t desktopScale() const override;
    ScreenPoint cursorPosition() const override;
    bool leftButtonDown() const override;
    void showError(const std::string& message) override;

    // Ends the message box on show now, or the one about to show, as if the player had dismissed it: a
    // signal ends the program without waiting for the player. Safe from any thread.
    void endMessageBox();

    SDL_Window* window() const { return window_; }
    bool closeRequested() const { return closeRequested_; }
    // The SDL event type that marks a posted mouse message, and the message it stands for, in order.
    std::uint32_t postedEventType() const { return postedEventType_; }
    std::optional<PostedMouseEvent> takePosted();

private:
    SDL_Window* window_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    std::uint32_t postedEventType_ = 0;
    std::deque<PostedMouseEvent> posted_;
    bool shown_ = false;
    bool focusWanted_ = false;
    bool closeRequested_ = false;
    std::atomic<bool> boxShowing_{false};
};

// Shows `message` in a message box when a window cannot be had, and on the standard error stream too.
void showStartError(const std::string& message);

} // namespace tarvel::host
