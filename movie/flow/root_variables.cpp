// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/flow/root_variables.hpp"

#include "movie/engine/modes.hpp"
#include "movie/names.hpp"

#include "player/stage.hpp"
#include "rules/score.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <utility>

namespace flow {

namespace {

using player::Value;
namespace n = movie::names;

// Beyond every score and chain value a board can make (the chain's value can pass the largest score).
const rules::Score kLargestValue = rules::largestScore() * 3;

int toInt(const Value& value) {
    const double number = value.toNumber();
    if (!std::isfinite(number)) return 0;
    return static_cast<int>(std::clamp(std::trunc(number), double(INT_MIN), double(INT_MAX)));
}

void bind(player::Clip& root, const char* name, int& field) {
    root.bindVariable(
        name, [&field] { return Value(field); }, [&field](const Value& v) { field = toInt(v); });
}

// A score shows as its digits; anything written to it is read as a whole number, 0 when it is none.
void bind(player::Clip& root, const char* name, rules::Score& field) {
    root.bindVariable(
        name, [&field] { return Value(rules::scoreText(field)); },
        [&field](const Value& v) { field = rules::readScore(v.toString(), kLargestValue).value_or(0); });
}

void bind(player::Clip& root, const char* name, bool& field) {
    root.bindVariable(
        name, [&field] { return Value(field); }, [&field](const Value& v) { field = v.toBool(); });
}

void bind(player::Clip& root, const char* name, std::string& field) {
    root.bindVariable(
        name, [&field] { return Value(field); }, [&field](const Value& v) { field = v.toString(); });
}

// Constants read as their value; writes to them are dropped. The board size is one of them for the
// movie: only building a board may change it, since every cell index depends on it.
void constant(player::Clip& root, const char* name, int value) {
    root.bindVariable(
        name, [value] { return Value(value); }, [](const Value&) {});
}

template <typename T> void readOnly(player::Clip& root, const char* name, const T& field) {
    root.bindVariable(
        name, [&field] { return Value(field); }, [](const Value&) {});
}

} // namespace

void bindRootVariables(player::Clip& root, engine::Game& game, FlowState& state) {
    readOnly(root, "cW", game.board.columns);
    readOnly(root, "cH", game.board.rows);
    readOnly(root, "cN", game.boardName);
    constant(root, "cmNothing", engine::cmNothing);
    constant(root, "cmStart", engine::cmStart);
    constant(root, "cmLightSet", engine::cmLightSet);
    constant(root, "cmStepSelect", engine::cmStepSelect);
    constant(root, "cmGameOver", engine::cmGameOver);
    constant(root, "cmEnterName", engine::cmEnterName);
    constant(root, "cmShowTop", engine::cmShowTop);

    bind(root, "vSplR", game.selectedRow);
    bind(root, "vSplC", game.selectedColumn);
    bind(root, "vCM", game.mode);
    bind(root, "vScore1", game.score1);
    bind(root, "vScore2", game.score2);
    bind(root, "vBonus1", game.bonus1);
    // What the board shows of a daily deal: its date; empty for any other deal.
    root.bindVariable(
        movie::names::DailyText,
        [&game] {
            const int date = game.recorded ? game.record.dailyDate : 0;
            if (date == 0) return Value(std::string());
            char text[40];
            std::snprintf(text, sizeof text, "DAILY DEAL %04d-%02d-%02d", date / 10000, date / 100 % 100,
                          date % 100);
            return Value(std::string(text));
        },
        [](const Value&) {});
    root.bindVariable(
        movie::names::DailyOption, [&game] { return Value(game.dailyDate != 0); }, [](const Value&) {});
    bind(root, "vBonus2", game.bonus2);
    bind(root, "vSSS", game.board.chain);
    bind(root, "vLInd", game.board.lastLanding);
    bind(root, "vTopShow", state.vTopShow);
    bind(root, n::LevelVariable, game.level);
    bind(root, n::VariantVariable, game.board.variant);
    bind(root, n::PlayersVariable, game.players);
    bind(root, "vPlayerS", game.turn);
    bind(root, n::AnimationCounter, game.animations);
    bind(root, "vSound", game.sound);
    bind(root, n::NamesText, state.vNS);
    bind(root, n::ScoresText, state.vTS);
    bind(root, n::RecordsText, state.vRS);
    bind(root, n::GameText, state.vGame);
    bind(root, n::ChoicesText, state.vChoices);
    bind(root, "vKeyR", state.vKeyR);
    bind(root, "vKeyC", state.vKeyC);
    // The options change what the board shows: a new value is a new picture.
    for (const auto& option : {std::pair{movie::names::ShowMovesOption, &state.vShowMoves},
                               std::pair{movie::names::SymbolsOption, &state.vSymbols}}) {
        bool* field = option.second;
        root.bindVariable(
            option.first, [field] { return Value(*field); },
            [field, &root](const Value& v) {
                *field = v.toBool();
                if (player::Stage* stage = root.stage()) stage->markChanged();
            });
    }
}

} // namespace flow
