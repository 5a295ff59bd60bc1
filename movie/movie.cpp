#include "movie/movie.hpp"

#ifdef TARVEL_HAS_PRESENTATION
#include "movie/presentation/library.hpp"
#endif

namespace movie {

Movie::Movie(MovieOptions options)
    : random_(options.seed ? *options.seed : engine::SeededRandom::systemSeed()) {
    stage_.setSoundPort(options.sounds);
    stage_.setUrlPort(options.urls);
    stage_.onFSCommand = std::move(options.onFSCommand);
#ifdef TARVEL_HAS_PRESENTATION
    presentation::registerLibrary(stage_);
#endif
    flow_ = std::make_unique<flow::Flow>(stage_, game_, random_);
    stage_.load(flow_->root());
}

Movie::~Movie() {
    stage_.unload();
}

void Movie::tick(int frames) {
    for (int i = 0; i < frames; ++i)
        stage_.tick();
}

} // namespace movie
