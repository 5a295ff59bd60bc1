// SPDX-License-Identifier: GPL-3.0-or-later
// The host's answer to commands::LoadSaved, which the splash sends once it has shown: what earlier runs
// kept goes into the movie's root variables, then the main timeline goes to its start label, where the game
// begins with them. The desktop program and the driver both answer with this, so both start the same movie.
#pragma once

#include "movie/names.hpp"

#include "player/stage.hpp"

#include <optional>
#include <string_view>

namespace movie {

// What the host found of earlier runs. A part it has none of is left as the movie holds it.
struct SavedForStart {
    // The name memory's and the score tables' text forms, as the save file keeps them.
    std::optional<std::string_view> names;
    std::optional<std::string_view> scores;
    // The records of the tables' entries, as "tq.rec" keeps them.
    std::optional<std::string_view> records;
    // The text of the game in progress, as the game file keeps it ("" for none kept).
    std::optional<std::string_view> game;
};

inline void startWithSaved(player::Stage& stage, const SavedForStart& saved) {
    if (saved.names) stage.SetVariable(names::rootVariable(names::NamesText), *saved.names);
    if (saved.scores) stage.SetVariable(names::rootVariable(names::ScoresText), *saved.scores);
    if (saved.records) stage.SetVariable(names::rootVariable(names::RecordsText), *saved.records);
    if (saved.game) stage.SetVariable(names::rootVariable(names::GameText), *saved.game);
    stage.TCallLabel(names::RootPath, names::StartLabel);
}

} // namespace movie
