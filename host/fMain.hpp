// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: a borderless window with rounded corners, filled by the movie player, that opens at
// the size kept in the settings file, steps between four sizes (larger on a screen with more pixels to the
// inch), drags by the movie's surface, goes full screen on F11 or a double click on the movie's title area,
// and carries out the commands the movie sends. It reaches the movie only through the player's host
// operations and the desktop only through the Platform port.
#pragma once

#include "host/file_places.hpp"
#include "host/platform.hpp"
#include "host/save_file.hpp"
#include "host/save_problems.hpp"
#include "host/settings_file.hpp"

#include "i18n/catalogue.hpp"
#include "player/stage.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // Tells the player at start when a folder the files go to cannot be written.
    void CheckFoldersWritable();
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
    // The program is asked to end from outside: the window manager's close, the end of the session. Runs
    // the close button's own path (names and scores, the game in progress, then the settings); the window
    // closes whatever could not be saved, after one message that says what.
    void CloseRequest();
    // The program is asked to end by a signal: the same path, with no message box (whoever sent the signal
    // does not wait for the player to read one); what could not be saved is left to unsaved().
    void EndRequest();
    // What could not be saved, one message each in the order it first failed; empty when all was.
    std::vector<std::string> unsaved() const { return problems_.unsaved(); }

    // --- window routines ---
    void SetWindowSize(std::int32_t width, std::int32_t height);
    void LoadSettings();
    void SaveSettings();
    // Reads the save file, telling the player when it cannot be read; true when it held the tables, which
    // are then kept in savedTexts_ for the movie.
    bool ReadSaveFile();
    // Applies this run's new names and scores to what the file holds now (what this run loaded, when the
    // file has gone or been damaged since), under the file's lock. Throws FileError.
    void WriteSaveFile();
    // Keeps the movie's game in progress in "tq.game", or removes the game this run took or wrote once the
    // movie has none, under the file's lock. Throws FileError.
    void KeepGameFile();
    // The records of the top-ten entries in "tq.rec" (movie/flow/score_records.hpp): read with the save file,
    // a file that holds no records set aside and the player told; written after it, merged under the file's
    // lock with what another copy kept, holding only the records of entries in `savedScores`. Throws
    // FileError.
    std::string ReadRecordFile();
    void WriteRecordFile(const std::string& savedScores);
    // The display options: handed to the movie when the window first shows, kept when switched.
    void LoadOptions();
    void SaveOptions();
    // The level, variant, players and sound the movie last chose, kept for the next start.
    void SaveChoices();
    // Hands the movie the sites PUBLISH and GAMES lead to (host/web_sites.hpp): the settings file's, else
    // the build's. Read when the window first shows; never written.
    void LoadWebSites();
    // The language of the window's own messages to the player; English until one is given.
    void setCatalogue(i18n::CataloguePtr catalogue) { catalogue_ = std::move(catalogue); }

    // --- what reaches the window from the platform, in window pixels ---
    // Keys go first to the window, then to the player when it has the focus.
    void keyPressed(int key, ShiftState shift);
    void textTyped(const std::string& utf8);
    // Presses on the player go to the movie, presses on the rest of the window to the window's own
    // handlers; moves and the release follow the press until the button is let go.
    // `clicks` counts the presses of a double (2) or triple click as the desktop counts them.
    void mousePressed(MouseButton button, ShiftState shift, std::int32_t x, std::int32_t y, int clicks = 1);
    void mouseMoved(ShiftState shift, std::int32_t x, std::int32_t y);
    void mouseReleased(MouseButton button, ShiftState shift, std::int32_t x, std::int32_t y);
    // A message the window posted to itself, now taken from its queue.
    void postedMouseEvent(const PostedMouseEvent& event);
    // Keeps the pointer a hand while it is over one of the movie's buttons; called after anything that
    // may have moved a button or the pointer.
    void updatePointer();

    // A double click on the title area (the panel and the strip above the board, off the movie's buttons)
    // switches full screen, as a title bar's does.
    // The window's size changed from outside (the desktop has carried out a full-screen request).
    void windowResized();

    // Full screen: the player as large as fits, centred, the stage's border colour around it, no rounded
    // corners and no dragging. Kept in the settings file.
    void SetFullScreen(bool full);
    bool fullScreen() const { return fullScreen_; }
    // The colour of the window around the player, as 0xRRGGBB.
    std::uint32_t aroundColour() const;
    // The multiple of the seed's size steps on this screen.
    std::int32_t sizeScale() const { return scale_; }

    // Where the player sits in the window, in window pixels.
    const PixelRect& playerBounds() const { return playerBounds_; }
    bool dragging() const { return Dragging; }
    std::filesystem::path settingsPath() const;
    std::filesystem::path savePath() const;
    std::filesystem::path gamePath() const;
    std::filesystem::path recordPath() const;

private:
    void runCommand(int code);
    // Runs `save`, which writes `file`: a FileError is a failure of that file, reported once (SaveProblems),
    // and a return its success.
    template <class Save> void saving(const std::filesystem::path& file, const char* what, Save&& save);
    // Tells the player `message`: at once, or in the one message of the close, or not at all when ending on
    // a signal.
    void tell(const std::string& message);
    void SaveAndQuit();
    void stepSize(bool up);
    void layOutFullScreen();
    static bool onTitleArea(player::Point at);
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
    // What the movie held right after its start, when the save file is left alone.
    SavedTexts startTexts_;
    // A file found unreadable at start is left alone: it may hold good data that this run never saw.
    bool saveFileWritable_ = true;
    bool settingsFileWritable_ = true;
    i18n::CataloguePtr catalogue_;
    bool gameFileWritable_ = true;
    // The game "tq.game" holds as far as this run knows: the one it took at start or last wrote. Only that
    // one is this run's to remove or to replace with an unchanged game; anything else there is another
    // copy's.
    std::optional<std::string> knownGame_;
    SaveProblems problems_;
    // Set while the close saves: what goes wrong is told in one message at its end.
    bool closing_ = false;
    std::vector<std::string> closingNotes_;
    // Set when a signal ends the program: nothing is shown.
    bool endingQuietly_ = false;
    // Who takes the mouse from a press until its button is let go: the player for a left press on it,
    // the window for any press on the rest of it.
    enum class MouseOwner { None, Player, Window };
    MouseOwner mouseOwner_ = MouseOwner::None;
    MouseButton mouseOwnerButton_ = MouseButton::Left;
    bool handPointer_ = false;
    std::int32_t scale_ = 1;
    bool fullScreen_ = false;
    // The size the window goes back to from full screen, and the one kept in the settings file meanwhile.
    WindowSize windowedSize_{};
    // The clicks of the press the player is taking now: a double click on the title area asks for full
    // screen rather than a drag.
    int pressClicks_ = 0;
    bool titleDoubleClick_ = false;
};

} // namespace tarvel::host
