// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: a borderless window with rounded corners, filled by the movie player, that opens at
// the size kept in the settings file, steps between four sizes, drags by the movie's surface, and carries
// out the commands the movie sends. It reaches the movie only through the player's host operations and
// the desktop only through the Platform port.
#pragma once

#include "host/file_places.hpp"
#include "host/platform.hpp"
#include "host/save_file.hpp"

#include "player/stage.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tarvel::host {

// Virtual-key codes the window looks at.
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyRight = 39;

// Which modifier keys were held with a key or mouse event.
struct ShiftState {
    bool shift = false;
    bool control = false;
    bool alt = false;
};

enum class MouseButton { Left, Right, Middle };

class TfmMain {
public:
    // `sf` is the player that fills the window; the window takes over its FSCommand event. The settings
    // and save files live in the folders of `places` (a single folder gives both).
    TfmMain(player::Stage& sf, Platform& platform, FilePlaces places);
    ~TfmMain();
    TfmMain(const TfmMain&) = delete;
    TfmMain& operator=(const TfmMain&) = delete;

    // Shows the window for the first time: FormShow sizes it from the settings file, then it is centred
    // on the screen, kept from starting above or left of it, and made visible.
    void Show();

    // --- handlers ---
    void FormShow();
    // Turns Tab, with or without Shift, into Right arrow before the player sees the key; a key held with
    // Control reaches the player with player::keys::Control added.
    void FormKeyDown(int& key, ShiftState shift);
    // x and y: where the press happened in the window. The drag starts from there, not from where the
    // pointer is by the time the press is handled, which on a busy machine may be a step or two further.
    void FormMouseDown(MouseButton button, ShiftState shift, std::int32_t x, std::int32_t y);
    void FormMouseMove(ShiftState shift, std::int32_t x, std::int32_t y);
    void FormMouseUp(MouseButton button, ShiftState shift, std::int32_t x, std::int32_t y);
    // The player's FSCommand event: the one entry from the movie into the host.
    void sfFSCommand(const std::string& command, const std::string& args);
    // The program is asked to end from outside: the window manager's close, a signal, the end of the
    // session. Runs the close button's own path (names and scores, then the settings, then the window
    // closes); on failure the window stays open, as after the close button, with the error shown.
    void CloseRequest();

    // --- window routines ---
    void SetWindowSize(std::int32_t width, std::int32_t height);
    void LoadSettings();
    void SaveSettings();
    // Reads the save file, telling the player when it cannot be read; true when it held the tables, which
    // are then kept in savedTexts_ for the movie.
    bool ReadSaveFile();
    void WriteSaveFile();
    // The game in progress: read from "tq.game" for the movie before it starts ("" for none), kept or
    // forgotten when the movie says so.
    std::string ReadGameFile();
    void KeepGameFile();
    // The display options: handed to the movie when the window first shows, kept when switched.
    void LoadOptions();
    void SaveOptions();

    // --- what reaches the window from the platform, in window pixels ---
    // Keys go first to the window, then to the player when it has the focus.
    void keyPressed(int key, ShiftState shift);
    void textTyped(const std::string& utf8);
    // Presses on the player go to the movie, presses on the rest of the window to the window's own
    // handlers; moves and the release follow the press until the button is let go.
    void mousePressed(MouseButton button, ShiftState shift, std::int32_t x, std::int32_t y);
    void mouseMoved(ShiftState shift, std::int32_t x, std::int32_t y);
    void mouseReleased(MouseButton button, ShiftState shift, std::int32_t x, std::int32_t y);
    // A message the window posted to itself, now taken from its queue.
    void postedMouseEvent(const PostedMouseEvent& event);
    // Keeps the pointer a hand while it is over one of the movie's buttons; called after anything that
    // may have moved a button or the pointer.
    void updatePointer();

    // Where the player sits in the window, in window pixels.
    const PixelRect& playerBounds() const { return playerBounds_; }
    bool dragging() const { return Dragging; }
    std::filesystem::path settingsPath() const;
    std::filesystem::path savePath() const;
    std::filesystem::path gamePath() const;

private:
    void runCommand(int code);
    void stepSize(bool up);
    void postCursor(PostedMouse kind);
    player::Point stagePoint(std::int32_t x, std::int32_t y) const;

    // Named after the window's original fields, so the handlers read against the steps they follow; these
    // four alone keep the original's spelling:
    player::Stage& sf;            // the player that fills the window and plays the movie
    bool Dragging = false;        // the window follows the mouse: a drag of its surface is under way
    std::int32_t LastCursorX = 0; // the screen point of the mouse at the drag's last step, across
    std::int32_t LastCursorY = 0; // and down

    // The window's own state, in the project's style (lower camel case, a trailing underscore):
    Platform& platform_;
    FilePlaces places_;
    PixelRect playerBounds_;
    // The screen point of the last press on the window, which the movie's drag command starts from.
    std::optional<ScreenPoint> pressedAt_;
    bool shownOnce_ = false;
    // Set once the saved tables have been handed to the movie; before that the movie holds only its
    // start-up tables, and saving them would replace the names and scores of earlier runs.
    bool tablesLoaded_ = false;
    // What the save file held when it was loaded or last written: saving applies only the changes made
    // since then to what the file holds by then (see flow/text_form_merge.hpp).
    SavedTexts savedTexts_;
    // A file found unreadable at start is left alone: it may hold good data that this run never saw.
    bool saveFileWritable_ = true;
    bool settingsFileWritable_ = true;
    // Who takes the mouse from a press until its button is let go: the player for a left press on it,
    // the window for any press on the rest of it.
    enum class MouseOwner { None, Player, Window };
    MouseOwner mouseOwner_ = MouseOwner::None;
    MouseButton mouseOwnerButton_ = MouseButton::Left;
    bool handPointer_ = false;
};

} // namespace tarvel::host
