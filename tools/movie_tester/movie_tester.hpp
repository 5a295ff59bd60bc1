// SPDX-License-Identifier: GPL-3.0-or-later
// The movie tester: the whole movie held the way the host holds it, for the tests that play it and for
// the headless driver. It steps the clock, puts the mouse and the keyboard on stage points, records
// what the movie sends out (commands to the host, sounds started, addresses opened) and answers the
// splash's command 10 as the host does. It draws nothing: pixel_probe.hpp is the part that does, for
// the tests that look at pixels, so the others link no drawing library.
#pragma once

#include "movie/movie.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace movie_tester {

// The two text forms of a save file, as the host hands them to the movie.
struct SaveFile {
    std::string vNS;
    std::string vTS;
};

// A command the movie sent to its host.
struct Command {
    std::string code;
    std::string args;
    // What the host read back while handling it: both text forms on close (100) and on an entry made
    // (13), the game text on close and on 11; empty otherwise.
    std::string vNS, vTS;
    std::string vGame;
};

struct Sound {
    std::string linkage;
    int volume, pan;
};

struct Address {
    std::string url, window;
};

struct TesterOptions {
    // The seed of the movie's random source; none: one from the system, as the game uses.
    std::optional<std::uint64_t> seed;
    // The library of clips: presentation::registerLibrary for tests that look or click, or
    // flow::registerBareLibrary for the rules and flow tests, which then link no drawing library.
    movie::LibraryRegistration library;
};

// Input as the host hands it to the player, at stage coordinates: the pointer moves to the point,
// presses and lets go there.
void clickAt(player::Stage& stage, player::Point p);

// What a score counter shows, read back from its digit clips: the digits without the blanks in front
// ("" when it shows none), or the short form of a long number as "2.391x10^13".
std::string counterText(const player::Clip* counter);

class MovieTester : private player::SoundPort, private player::UrlPort {
public:
    explicit MovieTester(TesterOptions options = {});
    MovieTester(const MovieTester&) = delete;
    MovieTester& operator=(const MovieTester&) = delete;

    movie::Movie& movie() { return movie_; }
    engine::Game& game() { return movie_.game(); }
    engine::Engine& engine() { return movie_.engine(); }
    flow::FlowState& state() { return movie_.state(); }
    player::Stage& stage() { return movie_.stage(); }
    player::Clip& root() { return movie_.root(); }

    // The clock: `frames` steps of the main timeline.
    void tick(int frames = 1) { movie_.tick(frames); }

    // The mouse and the keyboard at stage coordinates.
    void click(player::Point p) { clickAt(stage(), p); }
    void press(player::Point p) { stage().mouseDown(p); }
    void pointAt(player::Point p) { stage().mouseMove(p); }
    void release(player::Point p) { stage().mouseUp(p); }
    void pressKey(int key) { stage().keyDown(key); }
    void type(std::string_view text) { stage().textInput(text); }

    // The host's part in command 10. Off, the host never answers it (the splash then stays).
    bool hostAnswersLoad = true;
    // What the host finds in its save file when it answers command 10; none: no save file.
    std::function<std::optional<SaveFile>()> savedTexts;
    // The game text the host hands over with command 10, as from "tq.game"; none: the host leaves
    // "_root.vGame" alone.
    std::optional<std::string> savedGame;
    // The player's choices the host hands over with command 10, as from "tq.ini"; none: the host leaves
    // "_root.vChoices" alone.
    std::optional<std::string> savedChoices;
    // What the host last kept of the player's choices (command 14); nothing before the first.
    std::optional<std::string> keptChoices;
    // What the host last kept for "tq.game" (commands 11 and 100); nothing before the first.
    std::optional<std::string> keptGame;
    // The game text the movie left in "_root.vGame" after LStart: one it could not take.
    std::string refusedGame;

    // What the movie sent out, in order.
    std::vector<Command> commands;
    std::vector<Sound> sounds;
    std::vector<Address> addresses;
    std::vector<std::string> commandCodes() const;
    std::vector<std::string> soundNames() const;
    // The commands other than the drag area's press, move and release, which every click sends too.
    std::vector<Command> windowCommands() const;

private:
    static movie::MovieOptions movieOptions(MovieTester& self, const TesterOptions& options);
    void play(std::string_view linkage, int volume, int pan) override;
    void open(std::string_view url, std::string_view window) override;
    void answer(const std::string& code, const std::string& args);

    // Last: frame 1 runs while it is built, and may already use the ports and the records above.
    movie::Movie movie_;
};

} // namespace movie_tester
