// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/flow/control_panel.hpp"

#include "movie/commands.hpp"
#include "movie/flow/key_route.hpp"
#include "movie/flow/publishing.hpp"
#include "movie/flow/score_records.hpp"
#include "movie/flow/stage_items.hpp"
#include "movie/flow/web_services.hpp"
#include "movie/names.hpp"

#include "rules/parameters.hpp"

#include <functional>

namespace flow {

namespace {

// The next value of 1..count after `value`, or the one before it, wrapping round.
int stepRound(int value, int count, int step) {
    return (value - 1 + step + count) % count + 1;
}

} // namespace

void ControlPanel::send(movie::commands::Code command) {
    flow_.root()->fscommand(movie::commands::text(command), "");
}

void ControlPanel::confirmThen(std::function<void()> action) {
    if (!flow_.gameInProgress()) return action();
    // The question takes the overlay's place, so it is asked only with the board in view; under another
    // screen the game in progress stays.
    if (flow_.screenOnShow().empty()) overlays_.Ask(std::move(action));
}

void ControlPanel::Restart() {
    if (game().mode != engine::cmNothing) confirmThen([this] { flow_.engine().Start(); });
}

void ControlPanel::DailyDeal() {
    if (game().mode != engine::cmNothing) confirmThen([this] { flow_.DailyDeal(); });
}

void ControlPanel::DailyFromHelp() {
    // The question, if a game is in progress, needs the board in view.
    overlays_.HelpClose();
    DailyDeal();
}

void ControlPanel::Help() {
    if (game().mode != engine::cmNothing) overlays_.ShowHelp();
}

void ControlPanel::Top() {
    if (game().mode == engine::cmNothing) return;
    flow_.state().vTopShow = false;
    overlays_.ShowTop();
}

void ControlPanel::Games() {
    const std::string site = flow_.root()->getVariable(movie::names::GamesSite).toString();
    if (site.empty())
        send(movie::commands::NoGamesSite);
    else
        flow_.root()->getURL(gamesPageAddress(site), web::kBrowserWindow);
}

void ControlPanel::Close() {
    // A score whose entry is on show (or on its way) is kept as if the player had confirmed it.
    overlays_.EnterDueScore();
    // Names first, then scores: the host reads them back in that order and saves them.
    flow_.state().vNames.StrMake(flow_.state().vNS);
    flow_.state().vScore.StrMake(flow_.state().vTS);
    flow_.state().vRS = recordsText(flow_.state().vScore);
    // The game on the board is kept too, or forgotten when there is none in progress.
    flow_.state().vGame = flow_.keptGameText();
    send(movie::commands::SaveAndQuit);
}

void ControlPanel::Minimise() {
    send(movie::commands::Minimise);
}

void ControlPanel::Enlarge() {
    send(movie::commands::Enlarge);
}

void ControlPanel::Shrink() {
    send(movie::commands::Shrink);
}

void ControlPanel::SoundOff() {
    game().sound = false;
    flow_.keepChoices();
}

void ControlPanel::SoundOn() {
    game().sound = true;
    flow_.keepChoices();
}

void ControlPanel::ToggleSound() {
    game().sound = !game().sound;
    showSound(*flow_.root(), game().sound);
    flow_.keepChoices();
}

void ControlPanel::ToggleMoves() {
    flow_.root()->setVariable(movie::names::ShowMovesOption, player::Value(!flow_.state().vShowMoves));
    send(movie::commands::OptionsChanged);
}

void ControlPanel::ToggleSymbols() {
    flow_.root()->setVariable(movie::names::SymbolsOption, player::Value(!flow_.state().vSymbols));
    send(movie::commands::OptionsChanged);
}

void ControlPanel::LevelNext() {
    confirmThen([this] {
        flow_.engine().Init(stepRound(game().level, rules::kLevels, 1));
        flow_.keepChoices();
    });
}

void ControlPanel::LevelPrev() {
    confirmThen([this] {
        flow_.engine().Init(stepRound(game().level, rules::kLevels, -1));
        flow_.keepChoices();
    });
}

void ControlPanel::newChoice(int& choice, int count, int step) {
    // The selector shows its own new frame when this runs at once; after a question it is told here.
    confirmThen([this, &choice, count, step] {
        choice = stepRound(choice, count, step);
        flow_.engine().Start();
        showChoices(*flow_.root(), game().board.variant, game().players);
        flow_.keepChoices();
    });
}

void ControlPanel::VariantNext() {
    newChoice(game().board.variant, rules::kVariants, 1);
}

void ControlPanel::VariantPrev() {
    newChoice(game().board.variant, rules::kVariants, -1);
}

void ControlPanel::PlayersToggle() {
    newChoice(game().players, rules::kMaxPlayers, 1);
}

void ControlPanel::DragPress() {
    send(movie::commands::MousePress);
}

void ControlPanel::DragMove() {
    send(movie::commands::MouseMove);
}

void ControlPanel::DragRelease() {
    send(movie::commands::MouseRelease);
}

void ControlPanel::install(ControlPanel& panel, player::Clip& root) {
    namespace n = movie::names;
    const std::pair<const char*, void (ControlPanel::*)()> functions[] = {
        {n::Restart, &ControlPanel::Restart},
        {n::DailyDeal, &ControlPanel::DailyDeal},
        {n::HelpDaily, &ControlPanel::DailyFromHelp},
        {n::Help, &ControlPanel::Help},
        {n::Top, &ControlPanel::Top},
        {n::Games, &ControlPanel::Games},
        {n::Close, &ControlPanel::Close},
        {n::Minimise, &ControlPanel::Minimise},
        {n::Enlarge, &ControlPanel::Enlarge},
        {n::Shrink, &ControlPanel::Shrink},
        {n::SoundOff, &ControlPanel::SoundOff},
        {n::SoundOn, &ControlPanel::SoundOn},
        {n::ToggleSound, &ControlPanel::ToggleSound},
        {n::ToggleMoves, &ControlPanel::ToggleMoves},
        {n::ToggleSymbols, &ControlPanel::ToggleSymbols},
        {n::LevelNext, &ControlPanel::LevelNext},
        {n::LevelPrev, &ControlPanel::LevelPrev},
        {n::VariantNext, &ControlPanel::VariantNext},
        {n::VariantPrev, &ControlPanel::VariantPrev},
        {n::PlayersNext, &ControlPanel::PlayersToggle},
        {n::PlayersPrev, &ControlPanel::PlayersToggle},
        {n::DragPress, &ControlPanel::DragPress},
        {n::DragMove, &ControlPanel::DragMove},
        {n::DragRelease, &ControlPanel::DragRelease},
    };
    for (const auto& [name, member] : functions)
        root.setFunction(name,
                         [panel = &panel, action = member](player::Clip&, std::span<const player::Value>) {
                             std::invoke(action, *panel);
                             return player::Value();
                         });
}

} // namespace flow
