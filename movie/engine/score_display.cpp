// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/engine/score_display.hpp"

#include "movie/names.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

void ShowScore(player::Clip* AN, double AD) {
    if (!AN) return;
    const double shown = std::clamp(std::floor(AD), 0.0, kCounterMaximum);
    const std::string text = std::to_string(static_cast<long>(shown));
    namespace n = movie::names;
    const int blanks = n::DigitPlaces - static_cast<int>(text.size());
    for (int place = 0; place < n::DigitPlaces; ++place) {
        player::Clip* digit = AN->childClip(n::digitPlace(place));
        if (!digit) continue;
        digit->gotoAndStop(place < blanks ? n::BlankDigitFrame : text[place - blanks] - '0' + 1);
    }
}

} // namespace engine
