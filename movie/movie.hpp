// The whole movie: a stage with the presentation's library, the game flow's main timeline and the
// rules engine, started as the game starts it. The host and the headless driver both hold one.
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

struct MovieOptions {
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
    // (the 7x7 board is built under the splash; the first tick deals the first game).
    explicit Movie(MovieOptions options = {});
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
