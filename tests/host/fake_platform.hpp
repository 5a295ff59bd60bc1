// SPDX-License-Identifier: GPL-3.0-or-later
// A desktop for the main window's tests: a screen and a cursor that the test sets, a left button that the
// test holds or lets go, and a record of what the window asked for. Posted mouse messages wait in a queue
// until the test delivers them, as the message loop would after the current handler has returned.
#pragma once

#include "host/fMain.hpp"
#include "host/platform.hpp"

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace tarvel::host::testing {

class FakePlatform : public Platform {
public:
    PixelRect window{0, 0, 196, 196};
    PixelRect screen{0, 0, 1280, 1024};
    std::optional<RoundedShape> shape;
    ScreenPoint cursor{600, 500};
    bool leftButton = false;
    bool visible = false;
    bool minimised = false;
    bool fullScreen = false;
    std::int32_t scale = 1;
    bool closed = false;
    int focusRequests = 0;
    bool handPointer = false;
    std::deque<PostedMouseEvent> posted;
    std::vector<std::string> errors;
    // Every call the window made, for tests that want to see that nothing happened.
    int calls = 0;

    // The longest side the desktop gives a window.
    std::int32_t largestSide = 4096;

    PixelRect windowBounds() const override { return window; }
    void setWindowBounds(const PixelRect& bounds) override {
        ++calls;
        window.left = bounds.left;
        window.top = bounds.top;
        if (bounds.width > 0 && bounds.height > 0) {
            window.width = std::min(bounds.width, largestSide);
            window.height = std::min(bounds.height, largestSide);
        }
    }
    void setWindowShape(const RoundedShape& s) override {
        ++calls;
        shape = s;
    }
    void setFullScreen(bool full) override {
        ++calls;
        fullScreen = full;
        // The desktop gives the whole screen at once; the window's own size comes back with the caller.
        if (full) window = screen;
    }
    void showWindow() override {
        ++calls;
        visible = true;
    }
    void minimise() override {
        ++calls;
        minimised = true;
    }
    void close() override {
        ++calls;
        closed = true;
    }
    void focusKeyboard() override {
        ++calls;
        ++focusRequests;
    }
    void setHandPointer(bool hand) override {
        ++calls;
        handPointer = hand;
    }
    void postMouseEvent(const PostedMouseEvent& event) override {
        ++calls;
        posted.push_back(event);
    }
    PixelRect screenBounds() const override { return screen; }
    std::int32_t desktopScale() const override { return scale; }
    ScreenPoint cursorPosition() const override { return cursor; }
    bool leftButtonDown() const override { return leftButton; }
    void showError(const std::string& message) override {
        ++calls;
        errors.push_back(message);
    }

    // Runs the message loop over what has been posted, in order.
    void deliverPosted(TfmMain& form) {
        while (!posted.empty()) {
            PostedMouseEvent event = posted.front();
            posted.pop_front();
            form.postedMouseEvent(event);
        }
    }
};

} // namespace tarvel::host::testing
