// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/replay.hpp"

#include "rules/match.hpp"

#include <charconv>

namespace rules {

namespace {

std::string wholeText(const Score& value) {
    // Scores appear in reasons in the same decimal form that recordText writes.
    return scoreText(value);
}

} // namespace

Replay replay(const Record& record) {
    // The Match is built from the record's seed, variant, level and players, so it deals the same
    // board; steps are applied in order until the first one refused.
    Replay out;
    Match match(record.seed, record.variant, record.level, record.players);
    for (const Step& step : record.steps) {
        const Refusal refusal = step.takeBack ? match.takeBack() : match.move(step.move);
        if (refusal != Refusal::None) {
            out.legal = false;
            // stepsPlayed counts the steps made so far, so the refused one is the next, 1-based.
            out.illegalStep = out.stepsPlayed + 1;
            out.reason =
                "step " + std::to_string(out.illegalStep) + " (" +
                (step.takeBack ? std::string("take back")
                               : std::to_string(step.move.from) + " to " + std::to_string(step.move.to)) +
                "): " + describe(refusal);
            break;
        }
        ++out.stepsPlayed;
    }
    // Read after the loop, so on an illegal step these are the values left by the last legal one.
    out.score1 = match.score(1);
    out.score2 = match.score(2);
    out.bonus1 = match.bonus(1);
    out.bonus2 = match.bonus(2);
    out.over = match.over();
    // Checked only when every step passed, so an illegal step's reason is kept; the bonuses play
    // no part in this test.
    if (out.legal && (out.score1 != record.score1 || out.score2 != record.score2)) {
        out.legal = false;
        out.reason = "the record claims " + wholeText(record.score1) + " and " + wholeText(record.score2) +
                     " but its moves score " + wholeText(out.score1) + " and " + wholeText(out.score2);
    }
    return out;
}

std::string checkPublished(std::string_view text, int table, const Score& score) {
    const RecordReading reading = readRecord(text);
    if (!reading.ok()) return reading.refusal;
    return checkPublished(reading.record, table, score);
}

std::string checkPublished(const Record& record, int table, const Score& score) {
    // The cheap checks on table and players come first; only then is the whole game replayed.
    if (tableNumber(record.variant, record.level) != table)
        return "the record is a game of table " + std::to_string(tableNumber(record.variant, record.level)) +
               ", not of table " + std::to_string(table);
    if (record.players != 1) return "a two-player game enters no table";
    const Replay result = replay(record);
    if (!result.legal) return result.reason;
    if (!result.over) return "the game is not over: a ball can still move";
    // Only score1, without the bonus, is compared against the score sent.
    if (result.score1 != score)
        return "the score sent is " + wholeText(score) + " but the record's game scores " +
               wholeText(result.score1);
    return {};
}

} // namespace rules
