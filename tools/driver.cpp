#include "tools/driver.hpp"

#include "tools/json_text.hpp"

#include "movie/commands.hpp"
#include "movie/engine/modes.hpp"
#include "movie/names.hpp"

#ifdef TARVEL_DRIVER_HAS_SAVE_FILE
#include "host/save_file.hpp"
#endif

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

struct BadLine : std::runtime_error {
    using std::runtime_error::runtime_error;
};

double number(std::string_view word) {
    double value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || ec != std::errc() || end != word.data() + word.size())
        throw BadLine("not a number: \"" + std::string(word) + "\"");
    return value;
}

long whole(std::string_view word, long low, long high) {
    long value = 0;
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
    {"vgtype", 1, 3},
    {"vlevel", 1, 3},
    {"vplayer", 1, 2},
    {"vplayers", 1, 2},
};

void checkRange(std::string_view path, std::string_view value) {
    std::string name = player::foldCase(std::string(path));
    for (std::string_view root : {"_root.", "/:"})
        if (name.starts_with(root)) name.erase(0, root.size());
    for (const RangedVariable& variable : kRangedVariables)
        if (name == variable.name) whole(value, variable.low, variable.high);
}

player::Point point(const std::vector<std::string>& words) {
    if (words.size() != 3) throw BadLine("\"" + words[0] + "\" wants X Y");
    return {number(words[1]), number(words[2])};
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
    auto it = named.find(player::foldCase(name));
    if (it != named.end()) return it->second;
    // Letters reach the movie as capitals, as the desktop program hands them on.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return name[0] - 'a' + 'A';
    if (name.size() == 1 && static_cast<unsigned char>(name[0]) < 0x80) return name[0];
    throw BadLine("unknown key \"" + name + "\"");
}

} // namespace

// Keeps what the movie sent out: sounds started, addresses opened and commands to the host.
class Driver::Recorder : public player::SoundPort, public player::UrlPort {
public:
    void play(std::string_view linkage, int, int) override { sounds.emplace_back(linkage); }
    void open(std::string_view url, std::string_view window) override { urls.emplace_back(url, window); }

    std::vector<std::string> sounds;
    std::vector<std::pair<std::string, std::string>> urls;
    std::vector<std::pair<std::string, std::string>> commands;
};

Driver::Driver(std::ostream& out, DriverOptions options)
    : out_(out), options_(std::move(options)), recorder_(std::make_unique<Recorder>()) {
    movie::MovieOptions movieOptions;
    movieOptions.seed = options_.seed;
    movieOptions.sounds = recorder_.get();
    movieOptions.urls = recorder_.get();
    movieOptions.onFSCommand = [this](const std::string& command, const std::string& args) {
        onCommand(command, args);
    };
    movie_ = std::make_unique<movie::Movie>(std::move(movieOptions));
}

Driver::~Driver() = default;

void Driver::onCommand(const std::string& command, const std::string& args) {
    recorder_->commands.emplace_back(command, args);
    if (command != movie::commands::text(movie::commands::LoadSaved)) return;
    // As the host: hand over the saved texts, when there are any, then run LStart.
    player::Stage& stage = movie_->stage();
#ifdef TARVEL_DRIVER_HAS_SAVE_FILE
    if (options_.saveDir) {
        const tarvel::host::SaveFileRead file =
            tarvel::host::readSaveFile(*options_.saveDir / tarvel::host::kSaveFileName);
        if (file.outcome == tarvel::host::SaveFileRead::Outcome::Loaded) {
            stage.SetVariable(n::rootVariable(n::NamesText), file.texts.names);
            stage.SetVariable(n::rootVariable(n::ScoresText), file.texts.scores);
        }
    }
#endif
    stage.TCallLabel(n::RootPath, n::StartLabel);
}

void Driver::run(std::istream& in) {
    std::string line;
    while (std::getline(in, line))
        if (!execute(line)) break;
}

bool Driver::execute(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view rest = line;
    std::vector<std::string> words;
    std::string_view afterCommand;
    for (std::string_view word = takeWord(rest); !word.empty(); word = takeWord(rest)) {
        words.emplace_back(word);
        if (words.size() == 1) afterCommand = rest;
    }
    if (words.empty() || words[0][0] == '#') return true;
    if (words[0] == "quit") return false;
    try {
        command(words, afterCommand);
    } catch (const BadLine& e) {
        error(e.what());
    } catch (const player::PlayerError& e) {
        error(e.what());
    }
    out_.flush();
    return true;
}

void Driver::error(std::string_view message) {
    out_ << "{\"error\":" << jsonString(message) << "}\n";
}

void Driver::command(const std::vector<std::string>& words, std::string_view rest) {
    const std::string& name = words[0];
    player::Stage& stage = movie_->stage();
    player::Clip& root = movie_->root();
    auto want = [&](std::size_t count, const char* usage) {
        if (words.size() != count) throw BadLine("usage: " + std::string(usage));
    };

    if (name == "seed") {
        want(2, "seed N");
        movie_->random().reseed(static_cast<std::uint64_t>(whole(words[1], 0, LONG_MAX)));
    } else if (name == "tick") {
        if (words.size() > 2) throw BadLine("usage: tick [N]");
        movie_->tick(words.size() == 2 ? static_cast<int>(whole(words[1], 0, 1000000)) : 1);
    } else if (name == "press") {
        stage.mouseDown(point(words));
    } else if (name == "move") {
        stage.mouseMove(point(words));
    } else if (name == "release") {
        stage.mouseUp(point(words));
    } else if (name == "click") {
        const player::Point p = point(words);
        stage.mouseMove(p);
        stage.mouseDown(p);
        stage.mouseUp(p);
    } else if (name == "key") {
        want(2, "key NAME");
        stage.keyDown(keyCode(words[1]));
    } else if (name == "text") {
        stage.textInput(rest);
    } else if (name == "get") {
        want(2, "get PATH");
        const std::string value = stage.GetVariable(words[1]);
        out_ << "{\"path\":" << jsonString(words[1]) << ",\"value\":" << jsonString(value) << "}\n";
    } else if (name == "set") {
        if (words.size() < 2) throw BadLine("usage: set PATH VALUE");
        std::string_view value = rest;
        takeWord(value); // the path
        checkRange(words[1], value);
        stage.SetVariable(words[1], value);
    } else if (name == "call") {
        want(3, "call TARGET LABEL");
        stage.TCallLabel(words[1], words[2]);
    } else if (name == "select" || name == "step") {
        want(2, name == "select" ? "select NAME" : "step NAME");
        root.call(name == "select" ? movie::names::SplashSet : movie::names::Step, {player::Value(words[1])});
    } else if (name == "undo") {
        want(1, "undo");
        root.call(movie::names::Undo);
    } else if (name == "board") {
        printBoard();
    } else if (name == "state") {
        printState();
    } else if (name == "commands") {
        out_ << '[';
        for (std::size_t i = 0; i < recorder_->commands.size(); ++i)
            out_ << (i ? "," : "") << "{\"command\":" << jsonString(recorder_->commands[i].first)
                 << ",\"args\":" << jsonString(recorder_->commands[i].second) << '}';
        out_ << "]\n";
    } else if (name == "urls") {
        out_ << '[';
        for (std::size_t i = 0; i < recorder_->urls.size(); ++i)
            out_ << (i ? "," : "") << "{\"url\":" << jsonString(recorder_->urls[i].first)
                 << ",\"window\":" << jsonString(recorder_->urls[i].second) << '}';
        out_ << "]\n";
    } else if (name == "sounds") {
        out_ << '[';
        for (std::size_t i = 0; i < recorder_->sounds.size(); ++i)
            out_ << (i ? "," : "") << jsonString(recorder_->sounds[i]);
        out_ << "]\n";
    } else if (name == "png") {
        if (words.size() != 2 && words.size() != 4) throw BadLine("usage: png FILE [W H]");
        if (!png_) throw BadLine("png: this driver cannot draw");
        const int width = words.size() == 4 ? static_cast<int>(whole(words[2], 1, 8192)) : 0;
        const int height = words.size() == 4 ? static_cast<int>(whole(words[3], 1, 8192)) : 0;
        const std::string failure = png_(stage, words[1], width, height);
        if (!failure.empty()) throw BadLine(failure);
    } else {
        throw BadLine("unknown command \"" + name + "\"");
    }
}

void Driver::printBoard() {
    const engine::Game& game = movie_->game();
    out_ << "{\"cH\":" << game.cH << ",\"cW\":" << game.cW << ",\"cells\":[";
    for (std::size_t i = 0; i < game.FF.size(); ++i) {
        const engine::Cell& cell = game.FF[i];
        out_ << (i ? "," : "") << "{\"i\":" << i << ",\"col\":" << cell.COL << ",\"L\":" << jsonBool(cell.L)
             << ",\"SP\":" << jsonBool(cell.SP) << ",\"BB\":" << jsonBool(cell.BB)
             << ",\"label\":" << jsonString(cell.requestedLabel())
             << ",\"playing\":" << jsonBool(cell.playing()) << '}';
    }
    out_ << "]}\n";
}

void Driver::printState() {
    const engine::Game& game = movie_->game();
    const std::string screen = movie_->flow().screenOnShow();
    out_ << "{\"vCM\":" << game.vCM << ",\"vAnim\":" << game.vAnim
         << ",\"vScore1\":" << jsonNumber(game.vScore1) << ",\"vScore2\":" << jsonNumber(game.vScore2)
         << ",\"vBonus1\":" << jsonNumber(game.vBonus1) << ",\"vBonus2\":" << jsonNumber(game.vBonus2)
         << ",\"vPlayerS\":" << game.vPlayerS << ",\"vGType\":" << game.vGType
         << ",\"vLevel\":" << game.vLevel << ",\"vPlayer\":" << game.vPlayer
         << ",\"vSSS\":" << jsonNumber(game.vSSS) << ",\"vLInd\":" << game.vLInd
         << ",\"vSound\":" << jsonBool(game.vSound)
         << ",\"overlay\":" << (screen.empty() ? std::string("null") : jsonString(screen)) << "}\n";
}

} // namespace driver
