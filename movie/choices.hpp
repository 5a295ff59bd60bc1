// SPDX-License-Identifier: GPL-3.0-or-later
// The player's choices kept between runs: level, variant, number of players and the sound switch. The movie
// writes them as one text in "_root.vChoices" before it sends commands::ChoicesChanged; the host keeps them
// and hands the same text back before the start label, where the game starts with them (a kept game goes on
// with its own level, variant and players). The text is the four numbers between spaces: "3 2 1 0" is the
// 11 x 11 board, COLOR LIFE, one player, sound off.
#pragma once

#include "rules/parameters.hpp"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace movie {

struct Choices {
    int level = 1;   // 1..3
    int variant = 1; // 1..3
    int players = 1; // 1..2
    bool sound = true;

    bool operator==(const Choices&) const = default;
};

inline std::string choicesText(const Choices& choices) {
    return std::to_string(choices.level) + " " + std::to_string(choices.variant) + " " +
           std::to_string(choices.players) + " " + (choices.sound ? "1" : "0");
}

// The choices of a text choicesText wrote; nothing for any other text, so that a hand-edited value out of
// range starts the game as it always starts.
inline std::optional<Choices> readChoices(std::string_view text) {
    int values[4] = {};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (at == end || *at != ' ') return std::nullopt;
            ++at;
        }
        auto [next, error] = std::from_chars(at, end, values[i]);
        if (error != std::errc() || next == at) return std::nullopt;
        at = next;
    }
    if (at != end) return std::nullopt;
    const Choices choices{values[0], values[1], values[2], values[3] != 0};
    if (!rules::validLevel(choices.level) || !rules::validVariant(choices.variant) || choices.players < 1 ||
        choices.players > rules::kMaxPlayers || values[3] < 0 || values[3] > 1)
        return std::nullopt;
    return choices;
}

} // namespace movie
