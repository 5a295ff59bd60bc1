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
constexpr double largestValue() {
    double value = 10;
    for (int ball = 0; ball < 120; ++ball)
        value *= 3;
    return value;
}
constexpr double kMaxNumber = largestValue();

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

std::string numberText(double value) {
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

int cellsOfLevel(int level) {
    return 5 + 2 * level;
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
    // digits, or the shortest form of a double, which writes large values with an exponent ("2e+16").
    double whole(std::string_view key) {
        const std::string_view text = value(key);
        double number = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (!ok_ || text.empty() || error != std::errc() || end != text.data() + text.size() ||
            !std::isfinite(number) || number < 0 || number > kMaxNumber || number != std::floor(number))
            fail();
        return ok_ ? number : 0;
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
        if (entry.index >= cells || entry.colour < 1 || entry.colour > 6) return false;
    return true;
}

bool validMemory(std::string_view text, int cells) {
    return text == "#" || validJournalText(text, cells);
}

} // namespace

bool GameRecord::operator==(const GameRecord& other) const {
    const auto journalFields = [](const engine::Journal& j) {
        return std::tie(j.SSOLD, j.SHOLD, j.SS, j.SH, j.SC, j.IND, j.LInd, j.SSS);
    };
    return variant == other.variant && level == other.level && players == other.players &&
           turn == other.turn && score1 == other.score1 && score2 == other.score2 && chain == other.chain &&
           chainCell == other.chainCell && board == other.board &&
           journalFields(journal) == journalFields(other.journal) && supply.COL == other.supply.COL &&
           supply.CNT == other.supply.CNT && random == other.random && record == other.record;
}

GameRecord recordOf(const engine::Game& game, const engine::RandomSource& random) {
    GameRecord record;
    record.variant = game.vGType;
    record.level = game.vLevel;
    record.players = game.vPlayer;
    record.turn = game.vPlayerS;
    record.score1 = game.vScore1;
    record.score2 = game.vScore2;
    record.chain = game.vSSS;
    record.chainCell = game.vLInd;
    for (const engine::Cell& cell : game.FF)
        record.board.push_back(cell.COL);
    record.journal = game.BACK;
    record.supply = game.COL;
    record.random = random.state();
    if (game.recorded) {
        rules::Record kept = game.record;
        kept.score1 = game.vScore1;
        kept.score2 = game.vScore2;
        record.record = rules::recordText(kept);
    }
    return record;
}

bool gameInProgress(const engine::Game& game) {
    // A deal leaves the journal empty with no memory of a move taken back; a move fills it, and
    // taking the move back leaves that memory.
    return !game.BACK.SH.empty() || game.BACK.SSOLD != "#";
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
    line("undo-taken", j.SS);
    line("undo-put", j.SH);
    line("undo-points", numberText(j.SC));
    line("undo-chain-cell", std::to_string(j.LInd));
    line("undo-chain", numberText(j.SSS));
    line("undone-taken", j.SSOLD);
    line("undone-put", j.SHOLD);
    line("new-ball-cell", std::to_string(j.IND));
    std::string supply;
    for (int colour : record.supply.COL)
        supply += static_cast<char>('0' + colour);
    line("supply", supply);
    line("supply-cursor", std::to_string(record.supply.CNT));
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
    r.variant = in.integer("variant", 1, 3);
    r.level = in.integer("level", 1, 3);
    const int size = cellsOfLevel(r.level);
    const int cells = size * size;
    r.players = in.integer("players", 1, 2);
    r.turn = in.integer("turn", 1, r.players);
    r.score1 = in.whole("score1");
    r.score2 = in.whole("score2");
    r.chain = in.whole("chain");
    r.chainCell = in.integer("chain-cell", -1, cells - 1);
    const std::string_view board = in.value("board");
    if (board.size() != static_cast<std::size_t>(cells)) in.fail();
    for (char c : board) {
        if (c < '0' || c > '6') in.fail();
        r.board.push_back(c - '0');
    }
    engine::Journal& j = r.journal;
    j.SS = in.value("undo-taken");
    j.SH = in.value("undo-put");
    j.SC = in.whole("undo-points");
    j.LInd = in.integer("undo-chain-cell", -1, cells - 1);
    j.SSS = in.whole("undo-chain");
    j.SSOLD = in.value("undone-taken");
    j.SHOLD = in.value("undone-put");
    j.IND = in.integer("new-ball-cell", -1, cells - 1);
    if (!validJournalText(j.SS, cells) || !validJournalText(j.SH, cells) || !validMemory(j.SSOLD, cells) ||
        !validMemory(j.SHOLD, cells))
        in.fail();
    const std::string_view supply = in.value("supply");
    if (supply.size() != r.supply.COL.size()) in.fail();
    for (std::size_t i = 0; in.ok() && i < supply.size(); ++i) {
        if (supply[i] < '1' || supply[i] > '6') in.fail();
        r.supply.COL[i] = supply[i] - '0';
    }
    r.supply.CNT = in.integer("supply-cursor", 0, engine::ColourSupply::kSize - 1);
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
