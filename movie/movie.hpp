// SPDX-License-Identifier: GPL-3.0-or-later
// The whole movie: a stage with a library of clips, the game flow's main timeline and the rules engine,
// started as the game starts it. The host and the headless driver hold one on the presentation's library;
// the rules and flow tests on the flow's bare stand-ins, which show nothing and need no fonts.
#pragma once

#include "movie/engine/engine.hpp"
#include "movie/engine/random_source.hpp"
#include "movie/flow/flow.hpp"

#include "player/stage.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace movie {

// Puts every library clip of movie/names.hpp on the stage: presentation::registerLibrary, or
// flow::registerBareLibrary.
using LibraryRegistration = std::function<void(player::Stage&)>;

struct MovieOptions {
    // The library of clips; a movie without one is refused, so that a forgotten library is an error and
    // not a game of blank clips.
    LibraryRegistration library;
    // The seed of the random source; none: one from the system, as the game uses.
    std::optional<std::uint64_t> seed;
    player::SoundPort* sounds = nullptr;
    player::UrlPort* urls = nullptr;
    // The host's FSCommand event (command, args); it may call back into the stage.
    std::function<void(const std::string& command, const std::string& args)> onFSCommand;
};

class Movie {
public:
    // Registers the library, builds the main timeline and loads it: frame 1 has run when this returns
    // (the 7x7 board is built under the splash; the first tick deals the first game). Throws
    // std::invalid_argument when the options name no library.
    explicit Movie(MovieOptions options);
    // The stage lets go of the main timeline before the flow, whose objects its scripts call, goes.
    ~Movie();
    Movie(const Movie&) = delete;
    Movie& operator=(const Movie&) = delete;

    player::Stage& stage() { return stage_; }
    player::Clip& root() { return stage_.root(); }
    engine::Game& game() { return game_; }
    engine::Engine& engine() { return flow_->engine(); }
    flow::Flow& flow() { return *flow_; }
    flow::FlowState& state() { return flow_->state(); }
    engine::SeededRandom& random() { return random_; }

    // Steps the clock `frames` times.
    void tick(int frames = 1);

private:
    player::Stage stage_;
    engine::Game game_;
    engine::SeededRandom random_;
    std::unique_ptr<flow::Flow> flow_;
};

} // namespace movie
