// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/presentation/screens.hpp"

#include "movie/names.hpp"

namespace presentation {

void registerScreens(player::Stage& stage, const LooksPtr& looks) {
    namespace n = movie::names;
    // Each linkage name is paired with the function that builds its screen.
    const std::pair<const char*, player::ClipPtr (*)(const LooksPtr&)> screens[] = {
        {n::HelpScreen, makeHelpScreen}, {n::GameOverScreen, makeGameOverScreen},
        {n::NameScreen, makeNameScreen}, {n::TopScreen, makeTopScreen},
        {n::AskScreen, makeAskScreen},   {n::Splash, makeSplash}};
    for (const auto& [linkage, maker] : screens)
        stage.addToLibrary(linkage, [looks, make = maker] { return make(looks); });
}

} // namespace presentation
