// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the reader of the kept game ("tq.game"), as the host hands the file's text to the
// movie. Reading must never crash or hang; a text it takes must be written back byte for byte, and the game
// it holds must go on in a movie: put on the board and played by its own clock.
#include "movie/flow/bare_library.hpp"
#include "movie/flow/flow.hpp"
#include "movie/flow/game_record.hpp"

#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct Movie {
    player::Stage stage;
    engine::Game game;
    engine::SeededRandom random{1};
    flow::Flow flow{stage, game, random};
    Movie() {
        flow::registerBareLibrary(stage);
        stage.load(flow.root());
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<flow::GameRecord> record = flow::readGameRecord(text);
    if (!record) return 0;
    // Today's form is written back byte for byte; an earlier version's comes back in today's form, which
    // must then read and write as itself.
    const std::string written = flow::writeGameRecord(*record);
    const std::string todays = "tarvel-game " + std::to_string(flow::kGameRecordVersion) + "\n";
    if (text.starts_with(todays) && written != text) std::abort();
    const std::optional<flow::GameRecord> again = flow::readGameRecord(written);
    if (!again || flow::writeGameRecord(*again) != written) std::abort();
    // A fresh movie for each game that reads, so that one input cannot depend on another.
    auto movie = std::make_unique<Movie>();
    movie->flow.state().vGame = std::string(text);
    movie->flow.LStart();
    for (int frame = 0; frame < 30; ++frame)
        movie->stage.tick();
    if (movie->game.cellCount() != static_cast<int>(record->board.size())) std::abort();
    return 0;
}
