// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/fMain.hpp"

#include "host/bounded_file.hpp"
#include "host/file_error.hpp"
#include "host/file_lock.hpp"
#include "host/game_choices.hpp"
#include "host/game_file.hpp"
#include "host/messages.hpp"
#include "host/save_file.hpp"
#include "host/settings_file.hpp"
#include "host/size_steps.hpp"
#include "host/web_sites.hpp"
#include "host/whole_file.hpp"

#include "movie/commands.hpp"
#include "movie/flow/score_records.hpp"
#include "movie/flow/text_form_merge.hpp"
#include "movie/load_saved.hpp"
#include "movie/names.hpp"
#include "movie/presentation/palette.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>
#include <utility>

namespace tarvel::host {

namespace {

// The window's size before the settings file has been read, and the player's inside it.
constexpr PixelRect kDesignWindow{0, 0, 196, 196};
constexpr PixelRect kDesignPlayer{0, 0, 192, 192};
// The window's own background beside the player, and around it on a full screen the stage's border.
constexpr std::uint32_t kWindowGrey = 0xF0F0F0;
constexpr std::uint32_t kStageBorder = presentation::kFace;
// The title area on the stage: the panel right of the board, and the strip above the board.
constexpr double kTitlePanelLeft = 370, kTitleStripBottom = 6;

namespace commands = movie::commands;
namespace names = movie::names;
using i18n::N_;

const std::string kNamesVariable = names::rootVariable(names::NamesText);
const std::string kScoresVariable = names::rootVariable(names::ScoresText);
const std::string kGameVariable = names::rootVariable(names::GameText);
const std::string kChoicesVariable = names::rootVariable(names::ChoicesText);
const std::string kRecordsVariable = names::rootVariable(names::RecordsText);
const std::string kShowMovesVariable = names::rootVariable(names::ShowMovesOption);
const std::string kSymbolsVariable = names::rootVariable(names::SymbolsOption);
const std::string kEscapeVariable = names::rootVariable(names::EscapeInUse);
constexpr std::string_view kStartTarget = names::RootPath;
constexpr std::string_view kCloseLabel = names::CloseLabel;

// The code in a command's text: a decimal integer and nothing else. The movie sends no other text, so
// anything else is not a command at all.
std::optional<int> commandCode(std::string_view text) {
    int code = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, code, 10);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return code;
}

// What PUBLISH or GAMES tells the player when no site is set for it: `english` in the player's language,
// then the settings file it speaks of.
std::string noSiteMessage(const i18n::Catalogue* catalogue, const char* english,
                          const std::filesystem::path& settings) {
    return std::string(i18n::translate(catalogue, english)) + "\n\n" + settings.string();
}

} // namespace

TfmMain::TfmMain(player::Stage& player, Platform& platform, FilePlaces places)
    : sf(player), platform_(platform), places_(std::move(places)), playerBounds_(kDesignPlayer) {
    sf.onFSCommand = [this](const std::string& command, const std::string& args) {
        sfFSCommand(command, args);
    };
    sf.setViewSize(playerBounds_.width, playerBounds_.height);
    PixelRect screen = platform_.screenBounds();
    platform_.setWindowBounds({(screen.width - kDesignWindow.width) / 2,
                               (screen.height - kDesignWindow.height) / 2, kDesignWindow.width,
                               kDesignWindow.height});
}

TfmMain::~TfmMain() {
    sf.onFSCommand = nullptr;
}

std::filesystem::path TfmMain::settingsPath() const {
    return places_.settingsFolder / kSettingsFileName;
}
std::filesystem::path TfmMain::savePath() const {
    return places_.saveFolder / kSaveFileName;
}
std::filesystem::path TfmMain::recordPath() const {
    return places_.saveFolder / kRecordFileName;
}

std::filesystem::path TfmMain::gamePath() const {
    return places_.saveFolder / kGameFileName;
}

// ---- start-up and size ------------------------------------------------------------------------------------

void TfmMain::Show() {
    if (shownOnce_) return;
    shownOnce_ = true;
    // A copy killed between writing a temporary file and renaming it left that file behind.
    removeLeftoverTemporaries(savePath());
    removeLeftoverTemporaries(settingsPath());
    removeLeftoverTemporaries(gamePath());
    CheckFoldersWritable();
    FormShow();
    // Centred once more at the new size; a window larger than the screen starts at its top-left corner
    // rather than with its edges, and the movie's window buttons, out of reach.
    PixelRect screen = platform_.screenBounds();
    PixelRect bounds = platform_.windowBounds();
    bounds.left = std::max<std::int32_t>(0, (screen.width - bounds.width) / 2);
    bounds.top = std::max<std::int32_t>(0, (screen.height - bounds.height) / 2);
    platform_.setWindowBounds(bounds);
    platform_.showWindow();
    if (loadFullScreen(settingsPath())) SetFullScreen(true);
}

void TfmMain::CheckFoldersWritable() {
    // Told now, once, rather than at the first move whose save fails: the player decides whether to play on.
    std::vector<std::filesystem::path> saved{savePath(), gamePath()};
    std::vector<std::filesystem::path> settings{settingsPath()};
    if (places_.settingsFolder == places_.saveFolder) {
        saved.push_back(settingsPath());
        settings.clear();
    }
    std::string reasons;
    for (const auto& files : {saved, settings}) {
        if (files.empty()) continue;
        try {
            checkReplaceable(files.front());
        } catch (const FileError& error) {
            reasons += (reasons.empty() ? "" : "; ") + std::string(error.what());
            for (const std::filesystem::path& file : files)
                problems_.foretold(file.string());
        }
    }
    if (!reasons.empty())
        tell(host::message(
            N_("Your scores and settings cannot be kept: {reason}. You can play, but what you change "
               "will be lost when the game closes."),
            {{"reason", reasons}}));
}

void TfmMain::FormShow() {
    LoadSettings();
    LoadOptions();
    LoadWebSites();
}

void TfmMain::LoadWebSites() {
    const WebSites sites = loadWebSites(settingsPath(), builtInWebSites());
    sf.SetVariable(names::rootVariable(names::ScoresSite), sites.scores);
    sf.SetVariable(names::rootVariable(names::GamesSite), sites.games);
}

void TfmMain::LoadOptions() {
    const DisplayOptions options = loadDisplayOptions(settingsPath());
    sf.SetVariable(kShowMovesVariable, options.showMoves ? "true" : "false");
    sf.SetVariable(kSymbolsVariable, options.symbols ? "true" : "false");
}

void TfmMain::SaveOptions() {
    // Settings found unreadable at start are left alone (the player has been told).
    if (!settingsFileWritable_) return;
    const auto on = [this](std::string_view variable) {
        const std::string value = sf.GetVariable(variable);
        return value == "true" || value == "1";
    };
    saveDisplayOptions(settingsPath(), {on(kShowMovesVariable), on(kSymbolsVariable)});
}

void TfmMain::SaveChoices() {
    if (!settingsFileWritable_) return;
    if (const std::optional<movie::Choices> choices = movie::readChoices(sf.GetVariable(kChoicesVariable)))
        saveGameChoices(settingsPath(), *choices);
}

void TfmMain::LoadSettings() {
    const SettingsRead settings = loadSettingsFile(settingsPath());
    settingsFileWritable_ = settings.outcome != SettingsRead::Outcome::Unreadable;
    if (!settings.message.empty()) platform_.showError(settings.message);
    // Whatever the file says, the window opens at a size the size buttons give, whole on the screen, and
    // that is the size written back.
    const PixelRect screen = platform_.screenBounds();
    scale_ = stepScale(platform_.desktopScale(), {screen.width, screen.height});
    const WindowSize size = nearestSizeStep(settings.size, {screen.width, screen.height}, scale_);
    SetWindowSize(size.width, size.height);
}

void TfmMain::SaveSettings() {
    if (!settingsFileWritable_) return;
    PixelRect bounds = platform_.windowBounds();
    saveWindowSize(settingsPath(), fullScreen_ ? windowedSize_ : WindowSize{bounds.width, bounds.height});
}

void TfmMain::SetWindowSize(std::int32_t width, std::int32_t height) {
    sf.setShown(false);
    windowedSize_ = {width, height};
    PixelRect screen = platform_.screenBounds();
    platform_.setWindowBounds({(screen.width - width) / 2, (screen.height - height) / 2, width, height});
    std::int32_t ellipse = cornerEllipse(width, scale_);
    // Shape and player follow the size the window got, which differs from the one asked for only when the
    // settings file asked for one the desktop cannot give.
    PixelRect client = platform_.windowBounds();
    windowedSize_ = {client.width, client.height};
    platform_.setWindowShape({client.width, client.height, ellipse});
    // One pixel narrower than the window: a column of the window's own background stays at its right edge.
    playerBounds_ = {0, 0, client.width - 1, client.height};
    sf.setViewSize(playerBounds_.width, playerBounds_.height);
    sf.setShown(true);
    sf.setHostFocus(true);
    platform_.focusKeyboard();
}

void TfmMain::stepSize(bool up) {
    // A full screen has no size to step; the window keeps the one it goes back to.
    if (fullScreen_) return;
    PixelRect bounds = platform_.windowBounds();
    std::optional<WindowSize> next = up ? sizeStepUp(bounds.width, platform_.screenBounds().width, scale_)
                                        : sizeStepDown(bounds.width, scale_);
    if (next) SetWindowSize(next->width, next->height);
}

void TfmMain::SetFullScreen(bool full) {
    if (full == fullScreen_) return;
    fullScreen_ = full;
    Dragging = false;
    if (full) {
        platform_.setFullScreen(true);
        layOutFullScreen();
    } else {
        platform_.setFullScreen(false);
        SetWindowSize(windowedSize_.width, windowedSize_.height);
    }
    if (settingsFileWritable_) {
        try {
            saveFullScreen(settingsPath(), full);
        } catch (const std::exception& error) {
            platform_.showError(error.what());
        }
    }
}

void TfmMain::layOutFullScreen() {
    // The screen is what the window gets; until the desktop has given it, the shape waits for the size
    // (windowResized lays out again).
    const PixelRect screen = platform_.screenBounds();
    const PixelRect window = platform_.windowBounds();
    platform_.setWindowShape({window.width, window.height, 0});
    playerBounds_ = fullScreenPlayer({screen.width, screen.height});
    sf.setViewSize(playerBounds_.width, playerBounds_.height);
    sf.setShown(true);
    sf.setHostFocus(true);
    platform_.focusKeyboard();
}

void TfmMain::windowResized() {
    if (fullScreen_) layOutFullScreen();
}

std::uint32_t TfmMain::aroundColour() const {
    return fullScreen_ ? kStageBorder : kWindowGrey;
}

// ---- keys
// ---------------------------------------------------------------------------------------------------

void TfmMain::FormKeyDown(int& key, ShiftState) {
    if (key == kKeyTab) key = kKeyRight;
}

void TfmMain::keyPressed(int key, ShiftState shift) {
    if (key == player::keys::F11) return SetFullScreen(!fullScreen_);
    // Escape is the game's while any of its screens takes it; otherwise it leaves full screen.
    if (key == player::keys::Escape && fullScreen_ && sf.GetVariable(kEscapeVariable) != "true")
        return SetFullScreen(false);
    FormKeyDown(key, shift);
    if (shift.control) key |= player::keys::Control;
    if (sf.hostFocus()) sf.keyDown(key);
}

void TfmMain::textTyped(const std::string& utf8) {
    if (sf.hostFocus()) sf.textInput(utf8);
}

// ---- dragging ---------------------------------------------------------------------------------------------

void TfmMain::FormMouseDown(MouseButton, ShiftState, std::int32_t x, std::int32_t y) {
    // A full screen stays where it is.
    if (fullScreen_) return;
    const PixelRect bounds = platform_.windowBounds();
    LastCursorX = bounds.left + x;
    LastCursorY = bounds.top + y;
    Dragging = true;
}

void TfmMain::FormMouseMove(ShiftState, std::int32_t, std::int32_t) {
    if (!Dragging) return;
    // The physical button, not the events: a release that never reached the window ends the drag here.
    Dragging = platform_.leftButtonDown();
    if (!Dragging) return;
    ScreenPoint cursor = platform_.cursorPosition();
    if (cursor.x != LastCursorX || cursor.y != LastCursorY) {
        PixelRect bounds = platform_.windowBounds();
        bounds.left += cursor.x - LastCursorX;
        bounds.top += cursor.y - LastCursorY;
        platform_.setWindowBounds(bounds);
    }
    LastCursorX = cursor.x;
    LastCursorY = cursor.y;
}

void TfmMain::FormMouseUp(MouseButton, ShiftState, std::int32_t, std::int32_t) {
    Dragging = false;
}

void TfmMain::postCursor(PostedMouse kind) {
    // The movie asks for a drag from its press: the press's own point, taken before the pointer moved on.
    if (kind == PostedMouse::Down && pressedAt_) {
        platform_.postMouseEvent({kind, *pressedAt_});
        return;
    }
    platform_.postMouseEvent({kind, platform_.cursorPosition()});
}

void TfmMain::postedMouseEvent(const PostedMouseEvent& event) {
    // Like a real press of the left button at the posted screen point; the moves read the cursor themselves.
    switch (event.kind) {
    case PostedMouse::Down: {
        const PixelRect bounds = platform_.windowBounds();
        FormMouseDown(MouseButton::Left, {}, event.cursor.x - bounds.left, event.cursor.y - bounds.top);
        break;
    }
    case PostedMouse::Move:
        FormMouseMove({}, event.cursor.x, event.cursor.y);
        break;
    case PostedMouse::Up:
        FormMouseUp(MouseButton::Left, {}, event.cursor.x, event.cursor.y);
        break;
    }
}

// ---- the mouse over the window
// ------------------------------------------------------------------------------

bool TfmMain::onTitleArea(player::Point at) {
    // The panel beside the board and the strip above it: the parts of the stage a player drags the
    // window by.
    return at.x >= kTitlePanelLeft || at.y < kTitleStripBottom;
}

player::Point TfmMain::stagePoint(std::int32_t x, std::int32_t y) const {
    // The centre of the window pixel, in the player's own pixels, then on the stage.
    return sf.viewTransform().invert({x - playerBounds_.left + 0.5, y - playerBounds_.top + 0.5});
}

void TfmMain::mousePressed(MouseButton button, ShiftState shift, std::int32_t x, std::int32_t y, int clicks) {
    if (mouseOwner_ != MouseOwner::None) return;
    const PixelRect bounds = platform_.windowBounds();
    pressedAt_ = ScreenPoint{bounds.left + x, bounds.top + y};
    if (playerBounds_.contains(x, y)) {
        // The player has no menu: only the left button means anything to the movie.
        if (button != MouseButton::Left) return;
        mouseOwner_ = MouseOwner::Player;
        pressClicks_ = clicks;
        titleDoubleClick_ = false;
        const player::Point at = stagePoint(x, y);
        sf.mouseDown(at);
        pressClicks_ = 0;
        // The movie asked for a drag (its title area) on the second press of a double click, and no button
        // took the press: the window's title bar, as a desktop's, switches full screen.
        if (titleDoubleClick_ && onTitleArea(at) && !sf.wantsHandCursor()) SetFullScreen(!fullScreen_);
        titleDoubleClick_ = false;
    } else {
        mouseOwner_ = MouseOwner::Window;
        mouseOwnerButton_ = button;
        FormMouseDown(button, shift, x, y);
    }
    updatePointer();
}

void TfmMain::mouseMoved(ShiftState shift, std::int32_t x, std::int32_t y) {
    bool toPlayer = mouseOwner_ == MouseOwner::Player ||
                    (mouseOwner_ == MouseOwner::None && playerBounds_.contains(x, y));
    if (toPlayer)
        sf.mouseMove(stagePoint(x, y));
    else
        FormMouseMove(shift, x, y);
    updatePointer();
}

void TfmMain::mouseReleased(MouseButton button, ShiftState shift, std::int32_t x, std::int32_t y) {
    switch (mouseOwner_) {
    case MouseOwner::Player:
        if (button != MouseButton::Left) return;
        mouseOwner_ = MouseOwner::None;
        sf.mouseUp(stagePoint(x, y));
        break;
    case MouseOwner::Window:
        if (button != mouseOwnerButton_) return;
        mouseOwner_ = MouseOwner::None;
        FormMouseUp(button, shift, x, y);
        break;
    case MouseOwner::None:
        if (!playerBounds_.contains(x, y)) FormMouseUp(button, shift, x, y);
        break;
    }
    updatePointer();
}

void TfmMain::updatePointer() {
    bool hand = sf.wantsHandCursor();
    if (hand == handPointer_) return;
    handPointer_ = hand;
    platform_.setHandPointer(hand);
}

// ---- the command channel ----------------------------------------------------------------------------------

void TfmMain::sfFSCommand(const std::string& command, const std::string&) {
    std::optional<int> code = commandCode(command);
    if (!code) return;
    // An error ends the command at the step that failed; it is the user's to see, not the movie's.
    try {
        runCommand(*code);
    } catch (const std::exception& error) {
        tell(error.what());
    }
}

void TfmMain::tell(const std::string& message) {
    if (endingQuietly_) return;
    if (closing_)
        closingNotes_.push_back(message);
    else
        platform_.showError(message);
}

template <class Save> void TfmMain::saving(const std::filesystem::path& file, const char* what, Save&& save) {
    try {
        save();
        problems_.succeeded(file.string());
    } catch (const FileError& error) {
        const std::string message = host::message(what, {{"reason", error.what()}});
        // A disk that is full stays full for a while: one message, until a save of the file works again.
        if (problems_.failed(file.string(), message) && !closing_) tell(message);
    }
}

void TfmMain::CloseRequest() {
    // Through the movie, so that the names and scores are taken exactly as the close button takes them.
    try {
        sf.TCallLabel(kStartTarget, kCloseLabel);
    } catch (const std::exception& error) {
        const std::string message =
            host::message(N_("The game could not be saved: {reason}"), {{"reason", error.what()}});
        problems_.failed("the game", message);
        tell(message);
    }
    // Asked from outside, the program ends whatever the movie's close did.
    platform_.close();
}

void TfmMain::EndRequest() {
    endingQuietly_ = true;
    CloseRequest();
}

void TfmMain::SaveAndQuit() {
    closing_ = true;
    if (tablesLoaded_) {
        saving(savePath(), N_("The names and scores could not be saved: {reason}."),
               [this] { WriteSaveFile(); });
        saving(gamePath(), N_("The game in progress could not be saved: {reason}."),
               [this] { KeepGameFile(); });
    }
    saving(settingsPath(), N_("The window size could not be saved: {reason}."), [this] { SaveSettings(); });
    closing_ = false;
    // The program ends whatever could not be saved: one message says what, and the exit status tells too.
    platform_.close();
    std::vector<std::string> lines = std::move(closingNotes_);
    closingNotes_.clear();
    for (const std::string& problem : problems_.unsaved())
        lines.push_back(problem);
    if (lines.empty()) return;
    std::string message;
    for (const std::string& line : lines)
        message += (message.empty() ? "" : "\n") + line;
    tell(message);
}

void TfmMain::runCommand(int code) {
    switch (code) {
    case commands::LoadSaved: {
        movie::SavedForStart saved;
        std::string records;
        if (ReadSaveFile()) {
            saved.names = savedTexts_.names;
            saved.scores = savedTexts_.scores;
            records = ReadRecordFile();
            saved.records = records;
        }
        const GameFileRead game = readGameFile(gamePath());
        gameFileWritable_ = game.outcome != GameFileRead::Outcome::Unusable;
        if (!game.message.empty()) {
            problems_.told(gamePath().string(), game.message);
            if (gameFileWritable_) problems_.succeeded(gamePath().string());
            tell(game.message);
        }
        saved.game = game.text;
        // The game starts on the player's last choices, when the settings keep any.
        if (const std::optional<movie::Choices> choices = loadGameChoices(settingsPath()))
            sf.SetVariable(kChoicesVariable, movie::choicesText(*choices));
        movie::startWithSaved(sf, saved);
        tablesLoaded_ = true;
        // A save file left alone loses only what this run adds to the tables it started with.
        if (!saveFileWritable_)
            startTexts_ = {sf.GetVariable(kNamesVariable), sf.GetVariable(kScoresVariable)};
        // The movie takes the game it can go on with and leaves the text of one it cannot read.
        if (!sf.GetVariable(kGameVariable).empty()) {
            tell(setGameFileAside(gamePath(), "the game cannot go on from what it holds"));
            sf.SetVariable(kGameVariable, "");
        } else if (!game.text.empty()) {
            knownGame_ = game.text;
        }
        break;
    }
    case commands::KeepGame:
        // Before the saved tables are in, the game on the board is the one dealt under the splash.
        if (tablesLoaded_)
            saving(gamePath(), N_("The game in progress could not be saved: {reason}."),
                   [this] { KeepGameFile(); });
        break;
    case commands::EntryMade:
        // Kept at once, as the game is after every move, with the same merge as at the close.
        if (tablesLoaded_)
            saving(savePath(), N_("The names and scores could not be saved: {reason}."),
                   [this] { WriteSaveFile(); });
        break;
    case commands::ChoicesChanged:
        saving(settingsPath(), N_("The game's choices could not be saved: {reason}."),
               [this] { SaveChoices(); });
        break;
    case commands::OptionsChanged:
        saving(settingsPath(), N_("The display options could not be saved: {reason}."),
               [this] { SaveOptions(); });
        break;
    case commands::NoScoresSite:
        tell(
            noSiteMessage(catalogue_.get(),
                          N_("The publish button sends the best score of the table on show to a score "
                             "service, and none is set. Put its address in the settings file below, in "
                             "section [WEB], as a line such as SCORES=https://scores.example.org, then start "
                             "the game again."),
                          settingsPath()));
        break;
    case commands::NoGamesSite:
        tell(noSiteMessage(catalogue_.get(),
                           N_("GAMES opens the tables page of a score service, and none is set. Put its "
                              "address in the settings file below, in section [WEB], as a line such as "
                              "GAMES=https://scores.example.org, then start the game again."),
                           settingsPath()));
        break;
    case commands::SaveAndQuit:
        SaveAndQuit();
        break;
    case commands::Minimise:
        platform_.minimise();
        break;
    case commands::Enlarge:
        stepSize(true);
        break;
    case commands::Shrink:
        stepSize(false);
        break;
    case commands::MousePress:
        // The movie sends this for a press it leaves to the window; the second press of a double click is
        // no drag (mousePressed decides whether it switches full screen).
        if (pressClicks_ == 2)
            titleDoubleClick_ = true;
        else if (!fullScreen_)
            postCursor(PostedMouse::Down);
        break;
    case commands::MouseMove:
        if (!fullScreen_) postCursor(PostedMouse::Move);
        break;
    case commands::MouseRelease:
        if (!fullScreen_) postCursor(PostedMouse::Up);
        break;
    default:
        break; // nothing in the movie sends any other code
    }
}

// ---- the save file ----------------------------------------------------------------------------------------

bool TfmMain::ReadSaveFile() {
    SaveFileRead file = readSaveFile(savePath());
    saveFileWritable_ = file.outcome != SaveFileRead::Outcome::Unreadable;
    if (!file.message.empty()) {
        // Told now; what this run then cannot save is no news to the player.
        if (!saveFileWritable_) problems_.told(savePath().string(), file.message);
        tell(file.message);
    }
    if (file.outcome != SaveFileRead::Outcome::Loaded) return false;
    savedTexts_ = std::move(file.texts);
    return true;
}

void TfmMain::KeepGameFile() {
    if (!gameFileWritable_)
        throw FileError(gamePath(), "cannot write",
                        host::message(N_("it could not be read at start and is left as it is")));
    const std::string text = sf.GetVariable(kGameVariable);
    withFileLock(gamePath(), [&] {
        const std::optional<std::string> onDisk = currentGameText(gamePath());
        if (text.empty()) {
            // The game ended or was dealt anew. Only the game this run took or wrote is its to remove: a copy
            // that never moved finds another copy's game there.
            if (onDisk && onDisk == knownGame_) removeGameFile(gamePath());
            knownGame_.reset();
            return;
        }
        if (onDisk == text) {
            knownGame_ = text;
            return;
        }
        // Not moved on here, while another copy has kept a game of its own since: that one is newer.
        if (onDisk && knownGame_ == text) return;
        writeGameFile(gamePath(), text);
        knownGame_ = text;
    });
}

void TfmMain::WriteSaveFile() {
    const SavedTexts texts{sf.GetVariable(kNamesVariable), sf.GetVariable(kScoresVariable)};
    if (!saveFileWritable_) {
        if (texts == startTexts_) return; // nothing of this run's to lose
        throw FileError(savePath(), "cannot write",
                        host::message(N_("it could not be read at start and is left as it is")));
    }
    // One copy at a time reads, merges and writes: another copy saving at the same moment waits, then merges
    // onto this one's result, so neither loses the other's entries.
    withFileLock(savePath(), [&] {
        SaveFileRead onDisk = readSaveFile(savePath());
        if (onDisk.outcome == SaveFileRead::Outcome::Unreadable)
            throw FileError(savePath(), "cannot save into", onDisk.message);
        // A file gone, emptied or damaged since the start holds nothing to keep beyond what this run loaded
        // from it. (The game never writes an empty file: its tables are never an empty text.)
        const bool kept = onDisk.outcome == SaveFileRead::Outcome::Loaded && onDisk.texts != SavedTexts{};
        const SavedTexts& theirs = kept ? onDisk.texts : savedTexts_;
        if (onDisk.outcome == SaveFileRead::Outcome::Damaged)
            tell(host::message(
                N_("The names and scores in \"{file}\" were damaged when the game saved them: that "
                   "file has been kept as \"{aside}\", and the names and scores this game holds were "
                   "saved in its place."),
                {{"file", pathText(savePath())}, {"aside", pathText(onDisk.setAsideAs)}}));
        const flow::TextForms merged =
            flow::mergeOwnChanges({savedTexts_.names, savedTexts_.scores}, {texts.names, texts.scores},
                                  {theirs.names, theirs.scores});
        // Nothing written when the file holds it all already: a full disk then costs nothing.
        if (!kept || merged.names != theirs.names || merged.scores != theirs.scores)
            writeSaveFile(savePath(), {merged.names, merged.scores});
        // Inside the save file's lock, so that the records follow the tables they belong to.
        saving(recordPath(), N_("The records of the top-ten games could not be saved: {reason}."),
               [&] { WriteRecordFile(merged.scores); });
    });
    // From now on only what changes after this save is this run's own.
    savedTexts_ = texts;
}

std::string TfmMain::ReadRecordFile() {
    const BoundedRead file = readBoundedFile(recordPath(), kMaxRecordFileBytes);
    std::string reason;
    switch (file.outcome) {
    case BoundedRead::Outcome::Missing:
        return {};
    case BoundedRead::Outcome::Unreadable:
        reason = "it cannot be read: " + file.reason;
        break;
    case BoundedRead::Outcome::TooLarge:
        reason = "it is " + file.reason;
        break;
    case BoundedRead::Outcome::Read: {
        std::string text(file.bytes.begin(), file.bytes.end());
        if (flow::wholeRecordsText(text)) return text;
        reason = "it does not hold the records of games";
        break;
    }
    }
    tell(setGameFileAside(recordPath(), reason));
    return {};
}

void TfmMain::WriteRecordFile(const std::string& savedScores) {
    const std::string mine = sf.GetVariable(kRecordsVariable);
    withFileLock(recordPath(), [&] {
        const BoundedRead file = readBoundedFile(recordPath(), kMaxRecordFileBytes);
        const std::string onDisk = file.outcome == BoundedRead::Outcome::Read
                                       ? std::string(file.bytes.begin(), file.bytes.end())
                                       : "";
        std::string merged = flow::mergeRecords(onDisk, mine, savedScores);
        if (merged.empty()) {
            if (file.outcome == BoundedRead::Outcome::Missing) return;
            merged = std::string(flow::kRecordsHeader) + "\n";
        }
        if (merged == onDisk) return;
        replaceFileAtomically(recordPath(),
                              std::span(reinterpret_cast<const std::uint8_t*>(merged.data()), merged.size()));
    });
}

} // namespace tarvel::host
