// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/flow/game_record.hpp"

#include "rules/record.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <system_error>
#include <tuple>

namespace flow {

namespace {

constexpr std::string_view kFormat = "tarvel-game";
constexpr std::string_view kChecksumKey = "check";
// Beyond any value a board can make: a ball taken is worth 10, and every further ball of the same chain three
// times the one before; the largest board (11 x 11) holds 120 balls, so no chain value reaches 10 x 3^120,
// and no score either (the balls are worth most all in one chain: 10 + 30 + ... + 10 x 3^119 < 10 x 3^120). A
// CHECKERS chain passes 10^15 already at thirty balls (10 x 3^30).
rules::Score largestValue() {
    rules::Score value = 10;
    for (int ball = 0; ball < 120; ++ball)
        value *= 3;
    return value;
}
const rules::Score kMaxNumber = largestValue();

std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string checksumText(std::string_view bytes) {
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(fnv1a(bytes)));
    return text;
}

std::string numberText(const rules::Score& value) {
    return rules::scoreText(value);
}

// Reads the lines of a record in order; the first failure sticks.
class Reader {
public:
    explicit Reader(std::string_view text) : rest_(text) {}

    bool ok() const { return ok_; }
    bool atEnd() const { return rest_.empty(); }
    void fail() { ok_ = false; }

    // The value of the next line, which must carry `key`.
    std::string_view value(std::string_view key) {
        if (!ok_) return {};
        const std::size_t end = rest_.find('\n');
        if (end == std::string_view::npos) return failed();
        const std::string_view line = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        if (line.substr(0, key.size()) != key) return failed();
        if (line.size() == key.size()) return {};
        if (line[key.size()] != ' ') return failed();
        return line.substr(key.size() + 1);
    }

    int integer(std::string_view key, int low, int high) {
        const std::string_view text = value(key);
        int number = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (!ok_ || text.empty() || error != std::errc() || end != text.data() + text.size() ||
            number < low || number > high)
            fail();
        return ok_ ? number : low;
    }

    // A whole, non-negative number no larger than a board can make, as every score and point value is:
    // digits, or the shortest form of a double in which earlier versions wrote large values ("2e+16"),
    // taken as written.
    rules::Score whole(std::string_view key) {
        const std::string_view text = value(key);
        const std::optional<rules::Score> number = rules::readScore(text, kMaxNumber);
        if (!ok_ || !number) fail();
        return ok_ ? *number : rules::Score(0);
    }

private:
    std::string_view failed() {
        ok_ = false;
        return {};
    }

    std::string_view rest_;
    bool ok_ = true;
};

// A journal text as the engine writes it: a count in as many digits as it needs, then per entry a
// cell of the board (three digits) and a colour (one).
bool validJournalText(std::string_view text, int cells) {
    if (text.empty()) return true;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    const std::size_t width = text.size() % 4;
    if (width == 0) return false;
    const std::size_t count = (text.size() - width) / 4;
    if (std::to_string(count) != text.substr(0, width)) return false;
    for (const engine::JournalEntry& entry : engine::Journal::entries(text))
        if (entry.index >= cells || entry.colour < 1 || entry.colour > rules::kColours) return false;
    return true;
}

bool validMemory(std::string_view text, int cells) {
    return text == "#" || validJournalText(text, cells);
}

} // namespace

bool GameRecord::operator==(const GameRecord& other) const {
    const auto journalFields = [](const engine::Journal& j) {
        return std::tie(j.undoneTaken, j.undonePut, j.taken, j.put, j.points, j.newBallCell, j.lastLanding,
                        j.chain);
    };
    return variant == other.variant && level == other.level && players == other.players &&
           turn == other.turn && score1 == other.score1 && score2 == other.score2 && chain == other.chain &&
           chainCell == other.chainCell && board == other.board &&
           journalFields(journal) == journalFields(other.journal) && supply.colours == other.supply.colours &&
           supply.cursor == other.supply.cursor && random == other.random && record == other.record;
}

GameRecord recordOf(const engine::Game& game, const engine::RandomSource& random) {
    GameRecord record;
    record.variant = game.board.variant;
    record.level = game.level;
    record.players = game.players;
    record.turn = game.turn;
    record.score1 = game.score1;
    record.score2 = game.score2;
    record.chain = game.board.chain;
    record.chainCell = game.board.lastLanding;
    for (int i = 0; i < game.cellCount(); ++i)
        record.board.push_back(game.board.colour[i]);
    record.journal = game.journal;
    record.supply = game.supply;
    record.random = random.state();
    if (game.recorded) {
        rules::Record kept = game.record;
        kept.score1 = game.score1;
        kept.score2 = game.score2;
        record.record = rules::recordText(kept);
    }
    return record;
}

bool gameInProgress(const engine::Game& game) {
    // A deal leaves the journal empty with no memory of a move taken back; a move fills it, and
    // taking the move back leaves that memory.
    return !game.journal.put.empty() || game.journal.undoneTaken != "#";
}

std::string writeGameRecord(const GameRecord& record) {
    std::string text;
    auto line = [&text](std::string_view key, const std::string& value) {
        text += key;
        text += ' ';
        text += value;
        text += '\n';
    };
    line(kFormat, std::to_string(kGameRecordVersion));
    line("variant", std::to_string(record.variant));
    line("level", std::to_string(record.level));
    line("players", std::to_string(record.players));
    line("turn", std::to_string(record.turn));
    line("score1", numberText(record.score1));
    line("score2", numberText(record.score2));
    line("chain", numberText(record.chain));
    line("chain-cell", std::to_string(record.chainCell));
    std::string board;
    for (int colour : record.board)
        board += static_cast<char>('0' + colour);
    line("board", board);
    const engine::Journal& j = record.journal;
    line("undo-taken", j.taken);
    line("undo-put", j.put);
    line("undo-points", numberText(j.points));
    line("undo-chain-cell", std::to_string(j.lastLanding));
    line("undo-chain", numberText(j.chain));
    line("undone-taken", j.undoneTaken);
    line("undone-put", j.undonePut);
    line("new-ball-cell", std::to_string(j.newBallCell));
    std::string supply;
    for (int colour : record.supply.colours)
        supply += static_cast<char>('0' + colour);
    line("supply", supply);
    line("supply-cursor", std::to_string(record.supply.cursor));
    line("random", record.random);
    line("record", record.record.empty() ? std::string("-") : record.record);
    line(kChecksumKey, checksumText(text));
    return text;
}

std::optional<GameRecord> readGameRecord(std::string_view text) {
    if (text.size() > kMaxGameRecordBytes) return std::nullopt;
    const std::size_t check = text.rfind("\n" + std::string(kChecksumKey) + " ");
    if (check == std::string_view::npos) return std::nullopt;
    const std::string_view body = text.substr(0, check + 1);
    if (text.substr(check + 1) != std::string(kChecksumKey) + " " + checksumText(body) + "\n")
        return std::nullopt;

    Reader in(body);
    GameRecord r;
    const int version = in.integer(kFormat, 1, kGameRecordVersion);
    if (!in.ok()) return std::nullopt;
    r.variant = in.integer("variant", 1, rules::kVariants);
    r.level = in.integer("level", 1, rules::kLevels);
    const int size = rules::sideOfLevel(r.level);
    const int cells = size * size;
    r.players = in.integer("players", 1, rules::kMaxPlayers);
    r.turn = in.integer("turn", 1, r.players);
    r.score1 = in.whole("score1");
    r.score2 = in.whole("score2");
    r.chain = in.whole("chain");
    r.chainCell = in.integer("chain-cell", -1, cells - 1);
    const std::string_view board = in.value("board");
    if (board.size() != static_cast<std::size_t>(cells)) in.fail();
    for (char c : board) {
        if (c < '0' || c > '0' + rules::kColours) in.fail();
        r.board.push_back(c - '0');
    }
    engine::Journal& j = r.journal;
    j.taken = in.value("undo-taken");
    j.put = in.value("undo-put");
    j.points = in.whole("undo-points");
    j.lastLanding = in.integer("undo-chain-cell", -1, cells - 1);
    j.chain = in.whole("undo-chain");
    j.undoneTaken = in.value("undone-taken");
    j.undonePut = in.value("undone-put");
    j.newBallCell = in.integer("new-ball-cell", -1, cells - 1);
    if (!validJournalText(j.taken, cells) || !validJournalText(j.put, cells) ||
        !validMemory(j.undoneTaken, cells) || !validMemory(j.undonePut, cells))
        in.fail();
    const std::string_view supply = in.value("supply");
    if (supply.size() != r.supply.colours.size()) in.fail();
    for (std::size_t i = 0; in.ok() && i < supply.size(); ++i) {
        if (supply[i] < '1' || supply[i] > '0' + rules::kColours) in.fail();
        r.supply.colours[i] = supply[i] - '0';
    }
    r.supply.cursor = in.integer("supply-cursor", 0, engine::ColourSupply::kSize - 1);
    r.random = in.value("random");
    // The game's source writes its state as numbers between spaces.
    for (char c : r.random)
        if (c != ' ' && (c < '0' || c > '9')) in.fail();
    if (version >= 2) {
        const std::string_view record = in.value("record");
        if (record != "-") {
            const rules::RecordReading reading = rules::readRecord(record);
            if (!reading.ok() || reading.record.variant != r.variant || reading.record.level != r.level ||
                reading.record.players != r.players)
                in.fail();
            r.record = record;
        }
    }
    if (!in.ok() || !in.atEnd()) return std::nullopt;
    // A board with no ball is no game in progress.
    bool anyBall = false;
    for (int colour : r.board)
        anyBall = anyBall || colour > 0;
    if (!anyBall) return std::nullopt;
    return r;
}

} // namespace flow
