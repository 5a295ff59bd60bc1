// What the game flow keeps beside the engine's Game: the text forms exchanged with the host, the
// name memory, the score tables, the sound objects and whether the top-ten screen ends a game.
#pragma once

#include "movie/flow/name_memory.hpp"
#include "movie/flow/score_tables.hpp"

#include "player/sound.hpp"

#include <optional>
#include <string>

namespace flow {

struct FlowState {
    bool vTopShow = false;
    std::string vNS;
    std::string vTS;
    NameMemory vNames;
    ScoreTables vScore;
    std::optional<player::Sound> vsBang;
    std::optional<player::Sound> vsGO;
};

} // namespace flow
