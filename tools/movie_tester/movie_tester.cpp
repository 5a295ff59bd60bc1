// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/movie_tester/movie_tester.hpp"

#include "movie/commands.hpp"
#include "movie/load_saved.hpp"
#include "movie/names.hpp"

namespace movie_tester {

namespace n = movie::names;
namespace c = movie::commands;

// The pointer moves to the point first, so the stage sees the point hovered before the press and
// the release, in the order the host delivers a real click.
void clickAt(player::Stage& stage, player::Point p) {
    stage.mouseMove(p);
    stage.mouseDown(p);
    stage.mouseUp(p);
}

// movieOptions hands the movie this tester as its sound and URL ports and a callback into answer;
// movie_ is declared last, so those members already exist when frame 1 runs during its
// construction.
MovieTester::MovieTester(TesterOptions options) : movie_(movieOptions(*this, options)) {}

std::string counterText(const player::Clip* counter) {
    if (!counter) return "";
    const int frame = counter->currentFrame();
    std::string shown;
    // The counter's own frame says how many digit places it has; each place is a child clip whose
    // frame stands for one character.
    for (int place = 0; place < n::placesOfCounterFrame(frame); ++place) {
        const player::Clip* digit = counter->childClip(n::digitPlace(place));
        if (!digit) return "";
        // In the compact form the mantissa places come first and the exponent after, so the marker
        // goes in just before the first exponent place, as in "2.391x10^13".
        if (frame == n::CounterCompactFrame && place == n::CounterMantissaPlaces) shown += "x10^";
        const int f = digit->currentFrame();
        // Frames 1 to 10 are the digits 0 to 9 (frame 4 shows '3'); the point frame adds '.', and
        // any other frame, such as a blank, adds nothing.
        if (f <= 10)
            shown += static_cast<char>('0' + f - 1);
        else if (f == n::PointDigitFrame)
            shown += '.';
    }
    return shown;
}

movie::MovieOptions MovieTester::movieOptions(MovieTester& self, const TesterOptions& options) {
    movie::MovieOptions out;
    out.library = options.library;
    out.seed = options.seed;
    out.sounds = &self;
    out.urls = &self;
    // The callback holds a reference to the tester; the tester can be neither copied nor moved, so
    // the reference stays valid as long as the movie it owns.
    out.onFSCommand = [&self](const std::string& command, const std::string& args) {
        self.answer(command, args);
    };
    return out;
}

void MovieTester::play(std::string_view linkage, int volume, int pan) {
    sounds.push_back({std::string(linkage), volume, pan});
}

void MovieTester::open(std::string_view url, std::string_view window) {
    addresses.push_back({std::string(url), std::string(window)});
}

void MovieTester::answer(const std::string& code, const std::string& args) {
    Command command{code, args, {}, {}, {}};
    player::Stage& stage = movie_.stage();
    // With hostAnswersLoad off the command is only recorded and the movie gets no answer.
    if (code == c::text(c::LoadSaved) && hostAnswersLoad) {
        // As the host does: the saved texts when there is a save file, the kept game, then the start.
        const std::optional<SaveFile> saved = savedTexts ? savedTexts() : std::nullopt;
        movie::SavedForStart start;
        if (saved) {
            start.names = saved->vNS;
            start.scores = saved->vTS;
        }
        if (savedGame) start.game = *savedGame;
        // The choices are put on the stage before startWithSaved runs.
        if (savedChoices) stage.SetVariable(n::rootVariable(n::ChoicesText), *savedChoices);
        movie::startWithSaved(stage, start);
        // Read after startWithSaved, so whatever game text it left in place is what counts as
        // refused.
        refusedGame = stage.GetVariable(n::rootVariable(n::GameText));
    } else if (code == c::text(c::EntryMade)) {
        command.vNS = stage.GetVariable(n::rootVariable(n::NamesText));
        command.vTS = stage.GetVariable(n::rootVariable(n::ScoresText));
    } else if (code == c::text(c::SaveAndQuit)) {
        command.vNS = stage.GetVariable(n::rootVariable(n::NamesText));
        command.vTS = stage.GetVariable(n::rootVariable(n::ScoresText));
        command.vGame = stage.GetVariable(n::rootVariable(n::GameText));
        // keptGame follows whichever of 100 and 11 came last, so each overwrites what the other
        // kept.
        keptGame = command.vGame;
    } else if (code == c::text(c::ChoicesChanged)) {
        keptChoices = stage.GetVariable(n::rootVariable(n::ChoicesText));
    } else if (code == c::text(c::KeepGame)) {
        command.vGame = stage.GetVariable(n::rootVariable(n::GameText));
        keptGame = command.vGame;
    }
    // Every command is recorded, LoadSaved included, whose read-back fields stay empty.
    commands.push_back(std::move(command));
}

std::vector<std::string> MovieTester::commandCodes() const {
    std::vector<std::string> codes;
    for (const Command& command : commands)
        codes.push_back(command.code);
    return codes;
}

std::vector<std::string> MovieTester::soundNames() const {
    std::vector<std::string> names;
    for (const Sound& sound : sounds)
        names.push_back(sound.linkage);
    return names;
}

// Leaves out the drag area's press, move and release, so a test sees only the commands a click on
// the window's content sends besides them.
std::vector<Command> MovieTester::windowCommands() const {
    std::vector<Command> window;
    for (const Command& command : commands)
        if (command.code != c::text(c::MousePress) && command.code != c::text(c::MouseMove) &&
            command.code != c::text(c::MouseRelease))
            window.push_back(command);
    return window;
}

} // namespace movie_tester
