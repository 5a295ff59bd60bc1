// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/driver.hpp"

#include "tools/json_text.hpp"

#include "movie/engine/modes.hpp"
#include "movie/names.hpp"
#include "movie/presentation/library.hpp"
#include "rules/parameters.hpp"

#include "host/save_file.hpp"
#include "host/settings_file.hpp"
#include "host/web_sites.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <istream>
#include <map>
#include <ostream>
#include <stdexcept>

namespace driver {

namespace {

namespace n = movie::names;

// A line's command word, or the word that follows, with the spaces around it removed.
std::string_view takeWord(std::string_view& rest) {
    // Leading spaces and tabs are skipped. When only blanks remain, both the word and rest come
    // back empty. After a word, exactly one separator is dropped, so "set a  b" gives "set", and
    // then rest is "a  b".
    std::size_t start = rest.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        rest = {};
        return {};
    }
    rest.remove_prefix(start);
    std::size_t end = rest.find_first_of(" \t");
    std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return word;
}

// The error for a malformed script line: execute reports it as an error line and goes on with the
// next line.
struct BadLine : std::runtime_error {
    using std::runtime_error::runtime_error;
};

double number(std::string_view word) {
    double value = 0;
    // The whole word must parse. "1.5x" fails because end stops short of the word's end, and an
    // empty word is rejected outright.
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || ec != std::errc() || end != word.data() + word.size())
        throw BadLine("not a number: \"" + std::string(word) + "\"");
    return value;
}

long whole(std::string_view word, long low, long high) {
    long value = 0;
    // Both bounds are inclusive. A value too large for long comes back as an error code, so it is
    // rejected like any other bad word.
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || ec != std::errc() || end != word.data() + word.size() || value < low || value > high)
        throw BadLine("not a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                      ": \"" + std::string(word) + "\"");
    return value;
}

// Root variables that index the game's tables and boards: `set` takes only the values the game itself gives
// them, as `select` and `step` take only cell names of the board.
struct RangedVariable {
    const char* name;
    long low;
    long high;
};
constexpr RangedVariable kRangedVariables[] = {
    {"vgtype", 1, rules::kVariants},
    {"vlevel", 1, rules::kLevels},
    {"vplayer", 1, rules::kMaxPlayers},
    {"vplayers", 1, rules::kMaxPlayers},
};

void checkRange(std::string_view path, std::string_view value) {
    // The name is folded to one case and a leading "_root." or "/:" is removed. For example,
    // "_ROOT.vGType" becomes "vgtype", whose value must then be a whole number from 1 to
    // kVariants. Any other name is not checked. Only the throw from whole matters here, so its
    // result is dropped.
    std::string name = player::foldCase(std::string(path));
    for (std::string_view root : {"_root.", "/:"})
        if (name.starts_with(root)) name.erase(0, root.size());
    for (const RangedVariable& variable : kRangedVariables)
        if (name == variable.name) whole(value, variable.low, variable.high);
}

// The point X Y that follows a command's name.
player::Point point(const std::vector<std::string>& words) {
    // Callers have already checked that exactly two words follow the command name, so both indexes
    // exist.
    return {number(words[1]), number(words[2])};
}

// Prints `items` as one JSON array, each item as `json` writes it, on a line of its own.
template <class Items, class Json> void printArray(std::ostream& out, const Items& items, Json json) {
    out << '[';
    for (std::size_t i = 0; i < items.size(); ++i)
        out << (i ? "," : "") << json(items[i]);
    out << "]\n";
}

int keyCode(const std::string& name) {
    static const std::map<std::string, int> named = {
        {"enter", player::keys::Enter},
        {"return", player::keys::Enter},
        {"escape", player::keys::Escape},
        {"esc", player::keys::Escape},
        {"backspace", player::keys::Backspace},
        {"tab", player::keys::Tab},
        {"left", player::keys::Left},
        {"right", player::keys::Right},
        {"up", player::keys::Up},
        {"down", player::keys::Down},
        {"home", player::keys::Home},
        {"end", player::keys::End},
        {"delete", player::keys::Delete},
        {"space", ' '},
        {"f1", player::keys::F1},
        {"f2", player::keys::F2},
        {"ctrl+z", player::keys::Control | 'Z'},
    };
    // Named keys are matched whatever their case. "space" has a name because a literal space could
    // never arrive as a word.
    auto it = named.find(player::foldCase(name));
    if (it != named.end()) return it->second;
    // Letters reach the movie as capitals, as the desktop program hands them on.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return name[0] - 'a' + 'A';
    // Any other single ASCII character is passed on as it stands, so "Q" and "q" both give 'Q',
    // while a lone non-ASCII byte is rejected.
    if (name.size() == 1 && static_cast<unsigned char>(name[0]) < 0x80) return name[0];
    throw BadLine("unknown key \"" + name + "\"");
}

// Which counts of words may follow a command's name: bit n allows n words, and the top bit any count from
// there on.
using Arity = std::uint32_t;
constexpr Arity exactly(int count) {
    // For example, exactly(2) is binary 100, so only two words are allowed.
    return Arity{1} << count;
}
constexpr Arity atLeast(int count) {
    // Every bit from count upward is set. atLeast(1) therefore allows one word or any larger
    // count.
    return ~Arity{0} << count;
}
constexpr Arity anyCount = atLeast(0);

bool allows(Arity arity, std::size_t count) {
    // Counts above 31 are clamped onto the top bit, which only atLeast sets. A "set" line with 40
    // words is allowed, while exactly(2) still refuses it.
    return (arity >> std::min<std::size_t>(count, 31)) & 1;
}

} // namespace

// tester_ reads options_.seed, so it depends on options_ already being initialised when tester_ is
// built; members are initialised in declaration order.
Driver::Driver(std::ostream& out, DriverOptions options)
    : out_(out), options_(std::move(options)),
      tester_(std::make_unique<movie_tester::MovieTester>(
          movie_tester::TesterOptions{options_.seed, presentation::registerLibrary})) {
    // The tester answers the splash's LoadSaved as the host does, with the saved tables when there are any.
    // The driver keeps no game file.
    tester_->savedTexts = [this]() -> std::optional<movie_tester::SaveFile> {
        // With no save directory, or with a file that did not load, the tester is told there is
        // nothing saved.
        if (options_.saveDir) {
            tarvel::host::SaveFileRead file =
                tarvel::host::readSaveFile(*options_.saveDir / tarvel::host::kSaveFileName);
            if (file.outcome == tarvel::host::SaveFileRead::Outcome::Loaded)
                return movie_tester::SaveFile{std::move(file.texts.names), std::move(file.texts.scores)};
        }
        return std::nullopt;
    };
    // Sites are taken in this order: built-in, then the settings file in the save directory, then
    // the driver's options. An option naming a site that isFinally not usable sets an empty site
    // rather than keeping the earlier one.
    tarvel::host::WebSites sites = tarvel::host::builtInWebSites();
    if (options_.saveDir)
        sites = tarvel::host::loadWebSites(*options_.saveDir / tarvel::host::kSettingsFileName, sites);
    const auto given = [](const std::optional<std::string>& site, std::string& into) {
        if (site) into = tarvel::host::isUsableSite(*site) ? *site : std::string();
    };
    given(options_.scoresSite, sites.scores);
    given(options_.gamesSite, sites.games);
    tester_->movie().root().setVariable(movie::names::ScoresSite, player::Value(sites.scores));
    tester_->movie().root().setVariable(movie::names::GamesSite, player::Value(sites.games));
}

Driver::~Driver() = default;

void Driver::run(std::istream& in) {
    std::string line;
    // The loop stops at the end of input, or at the first line for which execute returns false
    // ("quit").
    while (std::getline(in, line))
        if (!execute(line)) break;
}

bool Driver::execute(std::string_view line) {
    // A trailing carriage return is removed so that scripts with CRLF line endings work the same.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view rest = line;
    std::vector<std::string> words;
    std::string_view afterCommand;
    for (std::string_view word = takeWord(rest); !word.empty(); word = takeWord(rest)) {
        words.emplace_back(word);
        // afterCommand is everything after the command word and its one separator, spaces
        // included, which is what "text" and "set" need.
        if (words.size() == 1) afterCommand = rest;
    }
    // Blank lines and lines whose first word starts with '#' are skipped. words[0] is never empty,
    // because the loop stops at the first empty word.
    if (words.empty() || words[0][0] == '#') return true;
    if (words[0] == "quit") return false;
    // Only BadLine and PlayerError become error lines; any other exception leaves run. After a
    // reported error, the trimming and flush still happen.
    try {
        command(Line{words, afterCommand});
    } catch (const BadLine& e) {
        error(e.what());
    } catch (const player::PlayerError& e) {
        error(e.what());
    }
    forgetWhatNoScriptAsksFor();
    out_.flush();
    return true;
}

void Driver::forgetWhatNoScriptAsksFor() {
    // A script asks for the codes and arguments of the commands, never for the texts the tester reads back
    // with them (the game's text alone is kilobytes a move), and for the latest commands, sounds and
    // addresses: a bot playing thousands of games must not grow with every move.
    auto keepTheLatest = [](auto& records) {
        // Only the last kKeptRecords entries are kept; older ones are erased from the front.
        if (records.size() > kKeptRecords)
            records.erase(records.begin(), records.end() - static_cast<std::ptrdiff_t>(kKeptRecords));
    };
    for (movie_tester::Command& command : tester_->commands) {
        // Swapping with an empty string gives the memory back, which clear would not do.
        std::string().swap(command.vNS);
        std::string().swap(command.vTS);
        std::string().swap(command.vGame);
    }
    keepTheLatest(tester_->commands);
    keepTheLatest(tester_->sounds);
    keepTheLatest(tester_->addresses);
}

void Driver::error(std::string_view message) {
    out_ << "{\"error\":" << jsonString(message) << "}\n";
}

struct Driver::Command {
    std::string_view name;
    Arity arity;
    std::string_view misuse; // the error a line with any other count of words is told
    // A plain function pointer, so the command table can be constexpr; the lambdas in it capture
    // nothing and convert to this type.
    void (*run)(Driver& driver, const Line& line);
};

const Driver::Command* Driver::findCommand(std::string_view name) {
    // Names are matched exactly and case-sensitively by a linear scan. For commands that accept
    // any count of words, misuse is empty because it is never shown.
    static constexpr Command table[] = {
        {"seed", exactly(1), "usage: seed N",
         [](Driver& d, const Line& line) {
             // Negative seeds are rejected; the accepted range is 0 to LONG_MAX.
             d.tester_->movie().random().reseed(
                 static_cast<std::uint64_t>(whole(line.words[1], 0, LONG_MAX)));
         }},
        {"tick", exactly(0) | exactly(1), "usage: tick [N]",
         [](Driver& d, const Line& line) {
             // With no count given, the tester ticks once; the count is capped at one million.
             d.tester_->tick(line.words.size() == 2 ? static_cast<int>(whole(line.words[1], 0, 1000000)) : 1);
         }},
        {"press", exactly(2), "\"press\" wants X Y",
         [](Driver& d, const Line& line) { d.tester_->press(point(line.words)); }},
        {"move", exactly(2), "\"move\" wants X Y",
         [](Driver& d, const Line& line) { d.tester_->pointAt(point(line.words)); }},
        {"release", exactly(2), "\"release\" wants X Y",
         [](Driver& d, const Line& line) { d.tester_->release(point(line.words)); }},
        // The pointer comes over the point, presses and lets go there.
        {"click", exactly(2), "\"click\" wants X Y",
         [](Driver& d, const Line& line) { d.tester_->click(point(line.words)); }},
        {"key", exactly(1), "usage: key NAME",
         [](Driver& d, const Line& line) { d.tester_->pressKey(keyCode(line.words[1])); }},
        // The rest of the line as typed, spaces and all.
        {"text", anyCount, "", [](Driver& d, const Line& line) { d.tester_->type(line.rest); }},
        {"get", exactly(1), "usage: get PATH",
         [](Driver& d, const Line& line) {
             const std::string value = d.tester_->stage().GetVariable(line.words[1]);
             d.out_ << "{\"path\":" << jsonString(line.words[1]) << ",\"value\":" << jsonString(value)
                    << "}\n";
         }},
        // The value is the rest of the line after the path, spaces and all.
        {"set", atLeast(1), "usage: set PATH VALUE",
         [](Driver& d, const Line& line) {
             // line.rest starts just after the command word. Dropping the path leaves the value
             // after one separator, so "set _root.vlevel 3" sets "3". With no value, the value is
             // empty, and a ranged variable then refuses it.
             std::string_view value = line.rest;
             takeWord(value); // the path
             checkRange(line.words[1], value);
             d.tester_->stage().SetVariable(line.words[1], value);
         }},
        {"call", exactly(2), "usage: call TARGET LABEL",
         [](Driver& d, const Line& line) { d.tester_->stage().TCallLabel(line.words[1], line.words[2]); }},
        {"select", exactly(1), "usage: select NAME",
         [](Driver& d, const Line& line) {
             // The name is handed to the movie's SplashSet routine; "step" does the same with
             // Step.
             d.tester_->root().call(n::SplashSet, {player::Value(line.words[1])});
         }},
        {"step", exactly(1), "usage: step NAME",
         [](Driver& d, const Line& line) {
             d.tester_->root().call(n::Step, {player::Value(line.words[1])});
         }},
        {"undo", exactly(0), "usage: undo", [](Driver& d, const Line&) { d.tester_->root().call(n::Undo); }},
        {"board", anyCount, "", [](Driver& d, const Line&) { d.printBoard(); }},
        {"state", anyCount, "", [](Driver& d, const Line&) { d.printState(); }},
        {"commands", anyCount, "",
         [](Driver& d, const Line&) {
             printArray(d.out_, d.tester_->commands, [](const movie_tester::Command& command) {
                 return "{\"command\":" + jsonString(command.code) + ",\"args\":" + jsonString(command.args) +
                        '}';
             });
         }},
        {"urls", anyCount, "",
         [](Driver& d, const Line&) {
             printArray(d.out_, d.tester_->addresses, [](const movie_tester::Address& address) {
                 return "{\"url\":" + jsonString(address.url) + ",\"window\":" + jsonString(address.window) +
                        '}';
             });
         }},
        {"sounds", anyCount, "",
         [](Driver& d, const Line&) {
             printArray(d.out_, d.tester_->sounds,
                        [](const movie_tester::Sound& sound) { return jsonString(sound.linkage); });
         }},
        // The stage's own size, or W x H.
        {"png", exactly(1) | exactly(3), "usage: png FILE [W H]",
         [](Driver& d, const Line& line) {
             // png_ may be unset, in which case the line is an error rather than a crash.
             if (!d.png_) throw BadLine("png: this driver cannot draw");
             const bool sized = line.words.size() == 4;
             // Width and height are 0 when no size is given, which asks for the stage's own size;
             // otherwise each must be from 1 to 8192.
             const int width = sized ? static_cast<int>(whole(line.words[2], 1, 8192)) : 0;
             const int height = sized ? static_cast<int>(whole(line.words[3], 1, 8192)) : 0;
             // The drawer reports a failure as a non-empty message, and that message becomes the
             // error line.
             const std::string failure = d.png_(d.tester_->stage(), line.words[1], width, height);
             if (!failure.empty()) throw BadLine(failure);
         }},
    };
    for (const Command& command : table)
        if (command.name == name) return &command;
    return nullptr;
}

void Driver::command(const Line& line) {
    const std::string& name = line.words[0];
    const Command* command = findCommand(name);
    if (!command) throw BadLine("unknown command \"" + name + "\"");
    // The count checked is the words after the command name. For example, "press 3" has one word
    // where exactly two are needed, so it gets "\"press\" wants X Y".
    if (!allows(command->arity, line.words.size() - 1)) throw BadLine(std::string(command->misuse));
    command->run(*this, line);
}

void Driver::printBoard() {
    const engine::Game& game = tester_->game();
    // One JSON line gives the board's size and then one object per cell, in cell order, each with
    // its index.
    out_ << "{\"cH\":" << game.board.rows << ",\"cW\":" << game.board.columns << ",\"cells\":[";
    for (std::size_t i = 0; i < game.cells.size(); ++i) {
        const engine::CellView& cell = game.cells[i];
        out_ << (i ? "," : "") << "{\"i\":" << i << ",\"col\":" << cell.colour()
             << ",\"L\":" << jsonBool(cell.movable) << ",\"SP\":" << jsonBool(cell.selected)
             << ",\"BB\":" << jsonBool(cell.landing) << ",\"label\":" << jsonString(cell.requestedLabel())
             << ",\"playing\":" << jsonBool(cell.playing()) << '}';
    }
    out_ << "]}\n";
}

void Driver::printState() {
    const engine::Game& game = tester_->game();
    // An empty screen name is written as JSON null under "overlay".
    const std::string screen = tester_->movie().flow().screenOnShow();
    out_ << "{\"vCM\":" << game.mode << ",\"vAnim\":" << game.animations
         << ",\"vScore1\":" << rules::scoreText(game.score1)
         << ",\"vScore2\":" << rules::scoreText(game.score2)
         << ",\"vBonus1\":" << rules::scoreText(game.bonus1)
         << ",\"vBonus2\":" << rules::scoreText(game.bonus2) << ",\"vPlayerS\":" << game.turn
         << ",\"vGType\":" << game.board.variant << ",\"vLevel\":" << game.level
         << ",\"vPlayer\":" << game.players << ",\"vSSS\":" << rules::scoreText(game.board.chain)
         << ",\"vLInd\":" << game.board.lastLanding << ",\"vSound\":" << jsonBool(game.sound)
         << ",\"overlay\":" << (screen.empty() ? std::string("null") : jsonString(screen)) << "}\n";
}

} // namespace driver
