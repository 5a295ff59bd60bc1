// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/record.hpp"

#include "rules/match.hpp"
#include "rules/parameters.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace rules {

namespace {

// Each character's position in this string is its value, 'A' 0 to '_' 63, so one character carries
// six bits of a step and two carry twelve.
constexpr std::string_view kDigits64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// The largest twelve-bit value, written as two '_' characters; the static_asserts below keep every
// move's value under it, so a take-back can never be read as a move.
constexpr int kTakeBackValue = 4095;
// A step's value: from * kSlotsPerCell + the target's slot, slot 0..10 its column along the mover's row,
// 11..21 (kLineSlots + its row) along its column. The slots are the text form's own, fixed whatever the
// boards: a larger board than they hold, or a cell whose values reach the take-back's, needs a new version.
constexpr int kLineSlots = 11;
constexpr int kSlotsPerCell = 2 * kLineSlots;
// On the largest board, 11 x 11 cells times 22 slots make 2662 values, below 4095, so every move's
// value fits in two characters.
static_assert(kMaxSide <= kLineSlots, "a line of the largest board has more cells than a step has slots");
static_assert(kMaxSide * kMaxSide * kSlotsPerCell <= kTakeBackValue,
              "a step on the largest board reaches the value that takes a move back");
// Version, VLP, seed, date, the two scores, the step count and the steps: the eight dot-separated
// fields of the text form.
constexpr int kFields = 8;

// The value of each character in kDigits64, -1 for any other: a step's two characters are read with two
// look-ups rather than two searches.
constexpr std::array<std::int8_t, 256> kDigitValues = [] {
    std::array<std::int8_t, 256> values{};
    // Every byte starts at -1, so only the 64 characters of kDigits64 read as values and
    // readRecord refuses any other.
    values.fill(-1);
    for (std::size_t at = 0; at < kDigits64.size(); ++at)
        values[static_cast<unsigned char>(kDigits64[at])] = static_cast<std::int8_t>(at);
    return values;
}();

int digit64(char c) {
    // Casting to unsigned char keeps bytes above 127 from indexing below the table.
    return kDigitValues[static_cast<unsigned char>(c)];
}

int stepValue(const Step& step, int side) {
    // A move's from and to must share a row or a column: when the rows differ, the column form is
    // used. On side 7, from 10 (row 1, column 3) to 12 gives 10 x 22 + 5 = 225; to 24 (row 3)
    // gives 220 + 11 + 3 = 234.
    if (step.takeBack) return kTakeBackValue;
    const int from = step.move.from;
    const int to = step.move.to;
    const bool alongRow = from / side == to / side;
    return from * kSlotsPerCell + (alongRow ? to % side : kLineSlots + to / side);
}

bool isDecimal(std::string_view text, std::size_t longest) {
    // Digits only, one to `longest` of them, and no leading zero unless the text is "0", so each
    // number has a single spelling.
    if (text.empty() || text.size() > longest) return false;
    if (text.size() > 1 && text[0] == '0') return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

RecordReading refused(std::string reason) {
    RecordReading reading;
    reading.refusal = std::move(reason);
    return reading;
}

bool validDate(int date) {
    // The fields are split out and range-checked one by one; day 31 passes in every month.
    const int year = date / 10000;
    const int month = date / 100 % 100;
    const int day = date % 100;
    return year >= 2000 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

} // namespace

std::string recordText(const Record& record) {
    // record.level must be valid, since sideOfLevel indexes its table without checking.
    const int side = sideOfLevel(record.level);
    std::string text = std::to_string(kRecordVersion) + '.';
    text += std::to_string(record.variant) + std::to_string(record.level) + std::to_string(record.players);
    text += '.';
    static constexpr std::string_view hex = "0123456789abcdef";
    // Sixteen nibbles, highest first, so the seed always takes exactly 16 digits, zeros included.
    for (int shift = 60; shift >= 0; shift -= 4)
        text += hex[(record.seed >> shift) & 15];
    text += '.' + std::to_string(record.dailyDate);
    text += '.' + scoreText(record.score1);
    text += '.' + scoreText(record.score2);
    text += '.' + std::to_string(record.steps.size()) + '.';
    for (const Step& step : record.steps) {
        const int value = stepValue(step, side);
        // High six bits, then low six: value 225 gives 3 and 33, the characters "Dh".
        text += kDigits64[(value >> 6) & 63];
        text += kDigits64[value & 63];
    }
    return text;
}

RecordReading readRecord(std::string_view text) {
    // The length is checked before anything is split, so no text past the limit is ever scanned.
    if (text.size() > kMaxRecordText) return refused("the record is longer than any game's");
    std::array<std::string_view, kFields> field;
    int count = 0;
    for (std::string_view rest = text;;) {
        const std::size_t dot = rest.find('.');
        // The check comes before the store, so a ninth field is refused while the last field, the
        // one with no dot after it, is still taken.
        if (count == kFields) return refused("the record has more fields than its form");
        field[count++] = rest.substr(0, dot);
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    // The version is tested before the field count, so a text with a different version is refused
    // as unknown even if its other fields have another shape.
    if (field[0] != std::to_string(kRecordVersion))
        return refused(isDecimal(field[0], 4) ? "the record's version is unknown" : "this is not a record");
    if (count < kFields) return refused("the record is cut short: it lacks fields");

    RecordReading reading;
    Record& r = reading.record;
    const std::string_view game = field[1];
    // A character that is not a digit gives a value outside 1..3, which validVariant and
    // validLevel refuse.
    if (game.size() != 3 || !validVariant(game[0] - '0') || !validLevel(game[1] - '0') || game[2] < '1' ||
        game[2] > '0' + kMaxPlayers)
        return refused("the variant, level or number of players is out of range");
    r.variant = game[0] - '0';
    r.level = game[1] - '0';
    r.players = game[2] - '0';

    if (field[2].size() != 16) return refused("the seed is not 16 hexadecimal digits");
    // Only lowercase digits are read, the mirror of recordText, so an uppercase seed is refused.
    for (char c : field[2]) {
        const int value = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (value < 0) return refused("the seed is not 16 hexadecimal digits");
        r.seed = r.seed << 4 | static_cast<std::uint64_t>(value);
    }

    // "0" stands for no daily deal and leaves dailyDate at 0.
    if (field[3] != "0") {
        if (field[3].size() != 8 || !isDecimal(field[3], 8))
            return refused("the daily deal's date is not a date");
        std::from_chars(field[3].data(), field[3].data() + field[3].size(), r.dailyDate);
        if (!validDate(r.dailyDate)) return refused("the daily deal's date is not a date");
    }

    Score* const scores[] = {&r.score1, &r.score2};
    for (int k = 0; k < 2; ++k) {
        const std::string_view s = field[4 + k];
        // Digits only, and no more than the largest game makes.
        const std::optional<Score> score = isDecimal(s, kLongestScoreText) ? readScore(s) : std::nullopt;
        if (!score) return refused("a score is not a whole number a game can make");
        *scores[k] = *score;
    }

    const std::string_view countText = field[6];
    int steps = 0;
    if (!isDecimal(countText, 5)) return refused("the number of steps is not a number");
    std::from_chars(countText.data(), countText.data() + countText.size(), steps);
    // Five digits allow up to 99999; this limit cuts it to kMaxRecordSteps.
    if (steps > kMaxRecordSteps) return refused("the record has more steps than any game's");
    const std::string_view stepText = field[7];
    // Two characters per step, exactly: both fewer and more are refused.
    if (stepText.size() < 2 * static_cast<std::size_t>(steps))
        return refused("the record is cut short: it holds fewer steps than it says");
    if (stepText.size() > 2 * static_cast<std::size_t>(steps))
        return refused("the record holds more steps than it says");

    const int side = sideOfLevel(r.level);
    const int cells = side * side;
    r.steps.resize(static_cast<std::size_t>(steps));
    for (int k = 0; k < steps; ++k) {
        const int high = digit64(stepText[2 * k]);
        const int low = digit64(stepText[2 * k + 1]);
        if (high < 0 || low < 0) return refused("a step holds a character no step uses");
        const int value = high << 6 | low;
        Step& step = r.steps[static_cast<std::size_t>(k)];
        if (value == kTakeBackValue) {
            step.takeBack = true;
        } else {
            // Reverses stepValue: 234 gives from 10 and slot 14, a column slot, so to is row 3 in
            // from's column, 3 x 7 + 3 = 24.
            const int from = value / kSlotsPerCell;
            const int slot = value % kSlotsPerCell;
            const bool alongRow = slot < kLineSlots;
            const int to = alongRow ? from / side * side + slot : (slot - kLineSlots) * side + from % side;
            // The slots reach 11 whatever the board, so on a side of 7 a slot of 8 names no cell
            // and is refused, as is a step onto its own cell.
            const bool inside = alongRow ? slot < side : slot - kLineSlots < side;
            if (from >= cells || !inside || to == from)
                return refused("step " + std::to_string(k + 1) + " names no move on this board");
            // from is below cells, at most 121, and to is on the same board, so both fit a byte.
            step.move = Move{static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to)};
        }
    }
    return reading;
}

} // namespace rules
