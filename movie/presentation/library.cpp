// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/presentation/library.hpp"

#include "movie/names.hpp"
#include "movie/presentation/ball_clip.hpp"
#include "movie/presentation/clips.hpp"
#include "movie/presentation/fonts.hpp"
#include "movie/presentation/looks.hpp"
#include "movie/presentation/screens.hpp"

#include "rules/parameters.hpp"

namespace presentation {

// Each call makes its own Looks with no catalogue, so every text is shown in English and nothing
// is shared with another stage's library.
void registerLibrary(player::Stage& stage) {
    registerLibraryWithLooks(stage, std::make_shared<Looks>());
}

// The catalogue is set before any clip is registered, so every factory below already shows texts
// through it.
void registerLibraryIn(player::Stage& stage, const i18n::CataloguePtr& catalogue) {
    auto looks = std::make_shared<Looks>();
    looks->lettering().setCatalogue(catalogue);
    registerLibraryWithLooks(stage, looks);
}

void registerLibraryWithLooks(player::Stage& stage, const LooksPtr& looks) {
    // Checks the faces before anything is added, so a missing font fails here and leaves the stage
    // without part of a library.
    fonts::require();
    namespace n = movie::names;
    // Each factory captures the shared looks by value, so they stay alive as long as the stage
    // keeps any factory; the clip itself is built only when the stage calls it.
    auto add = [&stage, looks](const char* linkage, player::ClipPtr (*make)(const LooksPtr&)) {
        stage.addToLibrary(linkage, [looks, make] { return make(looks); });
    };
    add(n::DragArea, makeDragArea);
    add(n::PanelBackground, makePanelBackground);
    add(n::BoardTray, makeBoardTray);
    add(n::ScorePanel1, makeScorePanel1);
    add(n::ScorePanel2, makeScorePanel2);
    add(n::TurnMarker, makeTurnMarker);
    add(n::SoundToggle, makeSoundToggle);
    add(n::ScoreCounter, makeCounter);
    add(n::CounterDigit, makeDigit);
    add(n::Ball, ball::make);
    add(n::KeyCursor, makeKeyCursor);
    add(n::HintRing, makeHintRing);

    const std::pair<const char*, Selector> selectors[] = {{n::LevelSelector, Selector::Level},
                                                          {n::VariantSelector, Selector::Variant},
                                                          {n::PlayersSelector, Selector::Players}};
    // The init-capture copies the bound enum into each factory, so every selector keeps its own
    // kind.
    for (auto [linkage, which] : selectors)
        stage.addToLibrary(linkage, [looks, which = which] { return makeSelector(looks, which); });

    const std::pair<const char*, PanelButton> buttons[] = {
        {n::RestartButton, PanelButton::Restart}, {n::HelpButton, PanelButton::Help},
        {n::TopButton, PanelButton::Top},         {n::GamesButton, PanelButton::Games},
        {n::CloseButton, PanelButton::Close},     {n::MinimiseButton, PanelButton::Minimise},
        {n::EnlargeButton, PanelButton::Enlarge}, {n::ShrinkButton, PanelButton::Shrink},
        {n::HintButton, PanelButton::Hint}};
    // Same pattern as the selectors: each panel button's factory holds its own PanelButton value.
    for (auto [linkage, which] : buttons)
        stage.addToLibrary(linkage, [looks, which = which] { return makePanelButton(looks, which); });

    // Levels run from 1, the names from 0: level 1 is BoardOfLevel[0]. The side is worked out once
    // here and stored in the capture, not on every make.
    for (int level = 1; level <= rules::kLevels; ++level)
        stage.addToLibrary(n::BoardOfLevel[level - 1],
                           [looks, cells = rules::sideOfLevel(level)] { return makeBoard(looks, cells); });

    // The screens are registered last, with the same looks as every other clip.
    registerScreens(stage, looks);
}

} // namespace presentation
