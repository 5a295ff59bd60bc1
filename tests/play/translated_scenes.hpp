// SPDX-License-Identifier: GPL-3.0-or-later
// The game in each shipped language: the catalogues the build compiled, and the scenes every language is
// checked and pictured in (the board and its selectors, help, TOP 10, game over, the name entry).
#pragma once

#include "movie_fixture.hpp"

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
};

std::vector<Scene> scenes();

} // namespace play_test
