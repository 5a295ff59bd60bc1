// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/movie.hpp"

#include <stdexcept>

namespace movie {

// The random source is seeded in the initialiser; the ports and FSCommand handler are set before
// the library check, so a missing library throws before any flow is built.
Movie::Movie(MovieOptions options)
    : random_(options.seed ? *options.seed : engine::SeededRandom::systemSeed()) {
    stage_.setSoundPort(options.sounds);
    stage_.setUrlPort(options.urls);
    stage_.onFSCommand = std::move(options.onFSCommand);
    if (!options.library) throw std::invalid_argument("a movie needs a library of clips");
    options.library(stage_);
    flow_ = std::make_unique<flow::Flow>(stage_, game_, random_);
    stage_.load(flow_->root());
}

// Members go after this body, flow_ first of them.
Movie::~Movie() {
    stage_.unload();
}

// A count of zero or less steps nothing.
void Movie::tick(int frames) {
    for (int i = 0; i < frames; ++i)
        stage_.tick();
}

} // namespace movie
