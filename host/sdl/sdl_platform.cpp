// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/sdl_platform.hpp"

#include "host/desktop_scale.hpp"
#include "host/end_signals.hpp"
#include "host/message_box_end.hpp"
#include "host/message_lines.hpp"
#include "host/rounded_shape.hpp"

#include <SDL_shape.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

namespace tarvel::host {

namespace {

constexpr const char* kMessageTitle = "Tarvel";
constexpr int kInitialSize = 196;
// The longest side the window may have: four times the largest size step, far below X's limit of 32767,
// with a picture of at most 64 MiB for each of the window's buffers.
constexpr int kLargestSide = 4096;

std::runtime_error sdlError(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

// The X server's resources, where a desktop sets Xft.dpi. Xlib is SDL's own (it loads it at run time), so
// the program asks it for the one function rather than linking a second copy.
std::optional<std::string> xResources(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    void* xlib = SDL_LoadObject("libX11.so.6");
    if (!xlib) return std::nullopt;
    using ResourceString = char* (*)(Display*);
    auto resourceString = reinterpret_cast<ResourceString>(SDL_LoadFunction(xlib, "XResourceManagerString"));
    std::optional<std::string> text;
    if (resourceString)
        if (const char* resources = resourceString(info.info.x11.display)) text = resources;
    SDL_UnloadObject(xlib);
    return text;
#else
    (void)window;
    return std::nullopt;
#endif
}

// SDL's box under X is drawn by a child process, which an X error ends before the player has read it. Says
// why on standard error, so the caller can show it once more rather than leave the player with nothing.
bool showBox(const std::string& message, SDL_Window* parent) {
    const std::string text = wrapMessage(message);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kMessageTitle, text.c_str(), parent) == 0) return true;
    std::fprintf(stderr, "tarvel: the message box did not show: %s\n", SDL_GetError());
    return false;
}

} // namespace

SdlPlatform::SdlPlatform(const char* title) {
    // Accelerated presenting makes SDL create the X window anew, which drops its shape; the plain
    // framebuffer keeps the window and presents faster at these sizes.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The window is dragged by the movie's surface: a press that activates it must reach the movie too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The program handles the end signals itself (EndSignals), SIGHUP included, and the window's close
    // request; SDL's own SIGINT and SIGTERM handling and its quit after the last window's close request
    // would only say the same a second time.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw sdlError("Cannot open the display");
    // Created at the origin, so that setting the first shape leaves the window where it is put; a shaped
    // window is kept off screen until it has a shape.
    window_ = SDL_CreateShapedWindow(title, 0, 0, kInitialSize, kInitialSize,
                                     SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw sdlError("Cannot create the window");
    }
    setWindowShape({kInitialSize, kInitialSize, 0});
    postedEventType_ = SDL_RegisterEvents(1);
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
}

SdlPlatform::~SdlPlatform() {
    if (hand_) SDL_FreeCursor(hand_);
    if (arrow_) SDL_FreeCursor(arrow_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

PixelRect SdlPlatform::windowBounds() const {
    PixelRect bounds;
    SDL_GetWindowPosition(window_, &bounds.left, &bounds.top);
    SDL_GetWindowSize(window_, &bounds.width, &bounds.height);
    return bounds;
}

void SdlPlatform::setWindowBounds(const PixelRect& bounds) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    // A size of zero or below cannot be shown and leaves the window as it is; a side beyond what X and
    // memory allow is cut down, so that a damaged settings file cannot end the program.
    if (bounds.width > 0 && bounds.height > 0) {
        int newWidth = std::min(bounds.width, kLargestSide),
            newHeight = std::min(bounds.height, kLargestSide);
        if (newWidth != width || newHeight != height) SDL_SetWindowSize(window_, newWidth, newHeight);
    }
    SDL_SetWindowPosition(window_, bounds.left, bounds.top);
}

void SdlPlatform::setWindowShape(const RoundedShape& shape) {
    // The mask must have exactly the window's size; SDL refuses any other.
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (width != shape.width || height != shape.height) return;
    // A full screen keeps the shape it was given on the way in: SDL would not size the mask to it.
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) return;
    SDL_Surface* mask = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!mask) return;
    SDL_LockSurface(mask);
    for (int y = 0; y < height; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(mask->pixels) + y * mask->pitch);
        for (int x = 0; x < width; ++x)
            row[x] = roundedShapeContains(shape, x, y) ? 0xFFFFFFFFu : 0u;
    }
    SDL_UnlockSurface(mask);
    SDL_WindowShapeMode mode;
    mode.mode = ShapeModeBinarizeAlpha;
    mode.parameters.binarizationCutoff = 128;
    // SDL moves a shaped window back to an older position when it gets a new shape; it stays where it is.
    int left = 0, top = 0;
    SDL_GetWindowPosition(window_, &left, &top);
    SDL_SetWindowShape(window_, mask, &mode);
    SDL_FreeSurface(mask);
    int movedLeft = 0, movedTop = 0;
    SDL_GetWindowPosition(window_, &movedLeft, &movedTop);
    if (movedLeft != left || movedTop != top) SDL_SetWindowPosition(window_, left, top);
}

void SdlPlatform::setFullScreen(bool full) {
    if (full) {
        // SDL sizes a shaped window's mask only when the program sets the window's size: a full screen
        // reached any other way would get a mask of the old size. The window takes the screen's size
        // first, so the desktop's full screen leaves the size as it is.
        const PixelRect screen = screenBounds();
        setWindowBounds(screen);
        setWindowShape({screen.width, screen.height, 0});
    }
    SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!full) {
        // Back from the desktop's full screen at whatever size it left: set again, which sizes the mask
        // buffer with it before the next shape.
        int width = 0, height = 0;
        SDL_GetWindowSize(window_, &width, &height);
        SDL_SetWindowSize(window_, width, height);
    }
}

void SdlPlatform::showWindow() {
    SDL_ShowWindow(window_);
    shown_ = true;
    if (focusWanted_) focusKeyboard();
}

void SdlPlatform::minimise() {
    SDL_MinimizeWindow(window_);
}

void SdlPlatform::focusKeyboard() {
    focusWanted_ = true;
    // X refuses the focus to a window that is not on the screen yet; it is given once the window shows.
    if (shown_) SDL_SetWindowInputFocus(window_);
}

void SdlPlatform::setHandPointer(bool hand) {
    SDL_Cursor* cursor = hand ? hand_ : arrow_;
    if (cursor) SDL_SetCursor(cursor);
}

void SdlPlatform::postMouseEvent(const PostedMouseEvent& event) {
    posted_.push_back(event);
    SDL_Event marker{};
    marker.type = postedEventType_;
    if (SDL_PushEvent(&marker) != 1) posted_.pop_back();
}

std::optional<PostedMouseEvent> SdlPlatform::takePosted() {
    if (posted_.empty()) return std::nullopt;
    PostedMouseEvent event = posted_.front();
    posted_.pop_front();
    return event;
}

PixelRect SdlPlatform::screenBounds() const {
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(0, &display) != 0) return {0, 0, 0, 0};
    return {0, 0, display.w, display.h};
}

std::int32_t SdlPlatform::desktopScale() const {
    ScaleHints hints;
    if (const char* gdk = std::getenv("GDK_SCALE")) hints.gdkScale = gdk;
    hints.xResources = xResources(window_);
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0) hints.displayDpi = dpi;
    return host::desktopScale(hints);
}

ScreenPoint SdlPlatform::cursorPosition() const {
    ScreenPoint cursor;
    SDL_GetGlobalMouseState(&cursor.x, &cursor.y);
    return cursor;
}

bool SdlPlatform::leftButtonDown() const {
    return (SDL_GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0;
}

void SdlPlatform::showError(const std::string& message) {
    std::fprintf(stderr, "tarvel: %s\n", message.c_str());
    boxShowing_ = true;
    // A signal that came before the flag was up found no box to end: none is shown then.
    if (EndSignals::requested()) {
        boxShowing_ = false;
        return;
    }
#ifndef _WIN32
    // SDL's box under X draws through an X font set, which follows the character classes of LC_CTYPE:
    // under the C library's default "C" it stops each line at its first letter beyond ASCII (an umlaut).
    // Only for the box: the main window's name, set under "C", stays the plain string window tools read.
    const std::string classes = std::setlocale(LC_CTYPE, nullptr);
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "");
#endif
    if (!showBox(message, shown_ ? window_ : nullptr) && !EndSignals::requested())
        showBox(message, shown_ ? window_ : nullptr);
#ifndef _WIN32
    std::setlocale(LC_CTYPE, classes.c_str());
#endif
    boxShowing_ = false;
}

void SdlPlatform::endMessageBox() {
    // The box may be on its way to the screen still; it is looked for until it has gone, a while at most.
    constexpr auto kLookEvery = std::chrono::milliseconds(20);
    constexpr int kLooks = 250;
    for (int look = 0; look < kLooks && boxShowing_; ++look) {
        endOwnMessageBoxes();
        std::this_thread::sleep_for(kLookEvery);
    }
}

void showStartError(const std::string& message) {
    std::fprintf(stderr, "tarvel: %s\n", message.c_str());
    if (!showBox(message, nullptr)) showBox(message, nullptr);
}

} // namespace tarvel::host
