#include "movie/engine/score_display.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

void ShowScore(player::Clip* AN, double AD) {
    if (!AN) return;
    const double shown = std::clamp(std::floor(AD), 0.0, kCounterMaximum);
    const std::string text = std::to_string(static_cast<long>(shown));
    const int blanks = 7 - static_cast<int>(text.size());
    for (int place = 0; place < 7; ++place) {
        player::Clip* digit = AN->childClip("d" + std::to_string(place));
        if (!digit) continue;
        digit->gotoAndStop(place < blanks ? kBlankDigitFrame : text[place - blanks] - '0' + 1);
    }
}

} // namespace engine
