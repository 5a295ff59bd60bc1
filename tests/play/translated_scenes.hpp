// SPDX-License-Identifier: GPL-3.0-or-later
// The game in each shipped language: the catalogues the build compiled, and the scenes every language is
// checked and pictured in (the splash, the board and its selectors, the help's pages, the question box,
// TOP 10, game over, the name entry), and every text each scene draws.
#pragma once

#include "movie_fixture.hpp"

#include "movie/presentation/lettering.hpp"

#include "i18n/catalogue.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace play_test {

// The languages the game ships, as the build lists them.
std::vector<std::string> shippedLanguages();
// The catalogue the build compiled for `language`; fails the test (and gives none) when it cannot be read.
i18n::CataloguePtr builtCatalogue(const std::string& language);

struct Scene {
    std::string name;
    // What the host finds in its save file.
    std::optional<SaveFile> saved;
    // Brings a movie whose splash has ended to the scene.
    std::function<void(MovieFixture&)> reach;
    // The scene is the splash itself: `reach` starts on the splash's first frame.
    bool onSplash = false;
    // Where the pointer rests once the scene is reached, for as long as a tooltip waits; none: off every
    // button.
    std::optional<player::Point> pointer = std::nullopt;
};

std::vector<Scene> scenes();
// English (no catalogue), then the shipped languages.
std::vector<std::string> languagesAndEnglish();
// The height of the display face's capitals as a share of its size, from the ink of a capital drawn large:
// "H" for the Latin letters, "\xD0\x9D" (Cyrillic En) for the Cyrillic ones its fallback face draws.
double capitalShare(const char* capital = "H");
// A movie brought to the scene, in the language of `catalogue`, the pointer where the scene says.
void reachScene(MovieFixture& movie, const Scene& scene);
// Every text the scene draws at `width` x `height` in the language of `catalogue`, with the picture cache
// off so that each text is measured where it lands (in device pixels); `inspect` sees the movie first.
std::vector<presentation::LetteringBox::Drawn>
drawScene(const Scene& scene, const i18n::CataloguePtr& catalogue, int width, int height,
          const std::function<void(MovieFixture&)>& inspect = {});

} // namespace play_test
