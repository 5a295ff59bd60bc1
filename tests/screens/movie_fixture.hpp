// The whole movie on the real player, driven the way a user and the host drive it: clicks, keys and
// typing at stage coordinates, the host's answer to the splash's command 10, and recorders for the
// sounds, the addresses opened and the commands sent.
#pragma once

#include "movie/movie.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace screens_test {

// The two text forms of a save file, as the host hands them to the movie.
struct SaveFile {
    std::string vNS;
    std::string vTS;
};

// A score table's text form with these entries first in table `table` and every other entry empty.
std::string tablesText(int table, const std::vector<std::pair<std::string, std::string>>& entries);

class MovieFixture {
public:
    struct Command {
        std::string code;
        // What the host reads back while handling the command.
        std::string vNS, vTS;
        // The game text the host keeps on 11 and 100.
        std::string vGame;
    };
    struct Sound {
        std::string linkage;
        int volume, pan;
    };
    struct Address {
        std::string url, window;
    };

    // A movie with a fixed seed; `saved` is what the host finds in its save file on command 10.
    explicit MovieFixture(std::optional<SaveFile> saved = std::nullopt, std::uint64_t seed = 7);
    MovieFixture(const MovieFixture&) = delete;
    MovieFixture& operator=(const MovieFixture&) = delete;

    movie::Movie& movie() { return movie_; }
    engine::Game& game() { return movie_.game(); }
    flow::FlowState& state() { return movie_.state(); }
    player::Stage& stage() { return movie_.stage(); }
    player::Clip& root() { return movie_.root(); }

    // Off, the host never answers command 10 (the splash then stays).
    bool hostAnswersLoad = true;
    // The game text the host hands over on command 10, as from "tq.game"; empty: none.
    std::string savedGame;
    // What the host last kept for "tq.game" (commands 11 and 100); nothing before the first.
    std::optional<std::string> keptGame;
    // The game text the movie left in "_root.vGame" after LStart: one it could not take.
    std::string refusedGame;
    std::vector<Sound> sounds;
    std::vector<Address> addresses;
    std::vector<Command> commands;
    std::vector<std::string> commandCodes() const;
    // The commands other than the drag area's 104 to 106, which every click sends as well.
    std::vector<Command> windowCommands() const;

    void tick(int frames = 1) { movie_.tick(frames); }
    // Plays the splash to its command 10, which the host answers; the game is then in view.
    void finishSplash();
    // Ticks until the board has settled (a move, undo or deal recomputed) or `limit` frames passed.
    void settle(int limit = 200);
    // Ticks until the screen of this instance name is on show (empty: none); false after `limit`.
    bool waitForScreen(const std::string& name, int limit = 50);

    // Input at stage coordinates, as the host hands it to the player.
    void click(player::Point p);
    void pressKey(int key) { stage().keyDown(key); }
    // Presses arrows until the keyboard's cursor stands on the cell (the first key shows it).
    void cursorTo(int row, int column);
    // The keyboard's cursor on show, or null.
    player::Clip* cursor();
    void type(const std::string& text) { stage().textInput(text); }

    // The instance name of the overlay (or splash) on show; empty when the board is in view.
    std::string screen();
    player::Clip* overlay();
    // A point of an overlay, given in its own coordinates, on the stage.
    player::Point onOverlay(double x, double y);
    // The number a score counter shows (blank places skipped); -1 when it shows none.
    static long counterValue(player::Clip* counter);

    // Puts a position on the 7x7 board and marks its movable balls, as if a game had come to it.
    void setBoard(const std::string& rows);
    // The stage centre of a cell of the board on show.
    player::Point cellCentre(int row, int column);
    // A move by clicks on the two cells' hot-spots; the board then settles.
    void move(int fromRow, int fromColumn, int toRow, int toColumn);
    int ballsOnBoard();
    // Clicks a movable ball and then its first landing cell, as a player would; the board is left
    // settling.
    void playAnyMove();
    // Whether every ball carries the movable mark exactly when it can move now.
    bool marksAreCurrent();
    // A clip that frame 1 placed at `depth` (the selectors and toggle have no instance name).
    player::Clip* placedAt(int depth);

private:
    static movie::MovieOptions options(MovieFixture& self, std::uint64_t seed);
    void answer(const std::string& code);

    class Sounds : public player::SoundPort {
    public:
        explicit Sounds(std::vector<Sound>& out) : out_(out) {}
        void play(std::string_view linkage, int volume, int pan) override {
            out_.push_back({std::string(linkage), volume, pan});
        }

    private:
        std::vector<Sound>& out_;
    };
    class Urls : public player::UrlPort {
    public:
        explicit Urls(std::vector<Address>& out) : out_(out) {}
        void open(std::string_view url, std::string_view window) override {
            out_.push_back({std::string(url), std::string(window)});
        }

    private:
        std::vector<Address>& out_;
    };

    std::optional<SaveFile> saved_;
    Sounds soundPort_{sounds};
    Urls urlPort_{addresses};
    movie::Movie movie_;
};

// Where the screens stand on the stage and where their buttons and the panel's controls are.
namespace at {
inline constexpr player::Point kHelp{22.5, 25}, kGameOver{122.5, 85}, kNameEntry{97.5, 125}, kTop{22.5, 25};
// Centres of pill buttons placed at (x, y) inside a screen.
inline player::Point pill(player::Point screen, double x, double y) {
    return {screen.x + x + 30, screen.y + y + 15};
}
inline const player::Point helpClose = pill(kHelp, 382, 283);
inline const player::Point gameOverClose = pill(kGameOver, 95, 160);
inline const player::Point nameOk = pill(kNameEntry, 85, 80);
inline const player::Point nameCancel = pill(kNameEntry, 155, 80);
inline const player::Point namePrev{kNameEntry.x + 151 - 131.2, kNameEntry.y + 56};
inline const player::Point nameNext{kNameEntry.x + 151 + 128.8, kNameEntry.y + 56};
inline const player::Point topPublish = pill(kTop, 305, 282);
inline const player::Point topClose = pill(kTop, 370, 282);

inline constexpr player::Point restart{398, 310}, help{462, 310}, top{398, 344}, games{462, 344};
inline constexpr player::Point close{483.75, 11.75}, minimise{463.75, 11.75}, enlarge{443.75, 11.75},
    shrink{423.75, 11.75};
inline constexpr player::Point sound{428, 268}, hint{460, 268};
inline constexpr player::Point levelPrev{375.75, 169.75}, levelNext{484.75, 169.75};
inline constexpr player::Point variantPrev{375.75, 199.75}, variantNext{484.75, 199.75};
inline constexpr player::Point playersPrev{374.25, 228.75}, playersNext{483.25, 228.75};
} // namespace at

} // namespace screens_test
