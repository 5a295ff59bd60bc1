// SPDX-License-Identifier: GPL-3.0-or-later
// The presentation's entry point: every library clip of the movie (see movie/names.hpp), with its
// frames, labels, children, hit areas and looks, registered on a stage.
#pragma once

#include "i18n/catalogue.hpp"
#include "player/stage.hpp"

#include <memory>

namespace presentation {

class Looks;

// Fails with fonts::MissingFontError when fontconfig lacks one of the movie's faces. It is the library
// the game plays on (a movie::LibraryRegistration).
void registerLibrary(player::Stage& stage);
// The same with the caller's picture cache and lettering, which it may inspect or switch off.
// The same, every text shown through `catalogue` (the player's language; none for English).
void registerLibraryIn(player::Stage& stage, const i18n::CataloguePtr& catalogue);
void registerLibraryWithLooks(player::Stage& stage, const std::shared_ptr<Looks>& looks);

} // namespace presentation
