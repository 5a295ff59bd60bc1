// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/flow/overlays.hpp"

#include "movie/commands.hpp"
#include "movie/engine/score_display.hpp"
#include "movie/flow/publishing.hpp"
#include "movie/flow/score_records.hpp"
#include "movie/flow/score_tables.hpp"
#include "movie/names.hpp"

#include "player/stage.hpp"

#include <functional>

namespace flow {

namespace {

using player::Clip;
using player::Value;
namespace n = movie::names;

// Returns the first direct child of the screen that is an input text field, or null when the
// screen has none; nested clips are not searched.
player::TextField* inputFieldOf(Clip& screen) {
    for (const player::DisplayObjectPtr& child : screen.children())
        if (child->kind() == player::DisplayObject::Kind::TextField) {
            auto* field = static_cast<player::TextField*>(child.get());
            if (field->type() == player::TextField::Type::Input) return field;
        }
    return nullptr;
}

} // namespace

// The table follows the board's variant and the game's level at the moment of the call.
int Overlays::tableNumber() {
    return ScoreTables::tableNumber(game().board.variant, game().level);
}

// Attaches at the one overlay depth, so a screen already there gives way. When the attach fails,
// nothing is centred and `overlayShown` keeps its old value.
Clip* Overlays::open(const char* linkage, const char* name) {
    Clip* screen = root().attachMovie(linkage, name, kOverlayDepth);
    if (screen) {
        centre(*screen);
        state().overlayShown = name;
    }
    return screen;
}

void Overlays::centre(Clip& screen) {
    // Everything on the root spans the stage exactly (its background fills it), so this centres the
    // screen on the stage.
    screen.setPosition((root().width() - screen.width()) / 2, (root().height() - screen.height()) / 2);
}

// `overlayShown` is cleared only when it names this screen, so closing a screen that is not on
// show leaves the name of the one that is.
void Overlays::close(const char* name) {
    if (Clip* screen = root().childClip(name)) screen->removeMovieClip();
    if (state().overlayShown == name) state().overlayShown.clear();
}

void Overlays::interruptGame() {
    // Whatever the main loop had still to do goes on when the screen closes: a board still settling
    // recomputes its marks, a deal still due is dealt, and a game that has just ended (or whose
    // game-over screen has just closed) still reaches its game-over screen, name entry or table.
    const int mode = game().mode;
    // An idle mode is not saved as it stands. A game interrupted while already idle goes on at
    // cmStepSelect when the screen closes.
    resumeMode_ = mode == engine::cmNothing ? engine::cmStepSelect : mode;
    game().mode = engine::cmNothing;
}

void Overlays::ShowHelp() {
    interruptGame();
    open(movie::names::HelpScreen, kHelpName);
}

void Overlays::GameOver() {
    if (game().sound && state().vsGO) state().vsGO->start();
    Clip* screen = open(movie::names::GameOverScreen, kGameOverName);
    if (!screen) return;
    // One player: the bonus counter shows the bonus, and the total is score plus bonus.
    if (game().players == 1) {
        engine::ShowScore(screen->childClip(n::ScoreCounterName), game().score1);
        engine::ShowScore(screen->childClip(n::BonusCounterName), game().bonus1);
        engine::ShowScore(screen->childClip(n::TotalCounterName), game().score1 + game().bonus1);
        return;
    }
    // Two players: the bonus counter shows the second player's score instead, and the screen stops
    // on the verdict frame. For example, 120 against 90 picks the first-wins frame, and 90 against
    // 90 the draw frame.
    engine::ShowScore(screen->childClip(n::ScoreCounterName), game().score1);
    engine::ShowScore(screen->childClip(n::BonusCounterName), game().score2);
    const int verdict = game().score1 > game().score2   ? n::GameOverFirstWinsFrame
                        : game().score2 > game().score1 ? n::GameOverSecondWinsFrame
                                                        : n::GameOverDrawFrame;
    screen->gotoAndStop(verdict);
}

void Overlays::EnterName() {
    game().mode = engine::cmNothing;
    Clip* screen = open(movie::names::NameScreen, kNameEntryName);
    if (!screen) return;
    // The arrows step through the remembered names, so they are shown only when there is more than
    // one name to step to.
    if (Clip* arrows = screen->childClip(n::NameArrowsName)) arrows->setVisible(state().vNames.CNT > 1);
    showName(offeredName());
}

std::string Overlays::offeredName() {
    return state().vNames.Get(state().vNames.IND);
}

void Overlays::showName(const std::string& name) {
    Clip* screen = root().childClip(kNameEntryName);
    if (!screen) return;
    screen->setVariable(n::NameEntryText, Value(name));
    if (player::TextField* field = inputFieldOf(*screen)) {
        // Focus then select-all: a typed key replaces the offered name instead of adding to it.
        if (player::Stage* stage = screen->stage()) stage->setFocus(field);
        field->selectAll();
    }
}

void Overlays::ShowTop() {
    // When `vTopShow` is set, the table comes after a finished game's entry, and no game is
    // interrupted. TopClose then starts a new game instead of resuming.
    if (!state().vTopShow) interruptGame();
    game().mode = engine::cmNothing;
    Clip* screen = root().attachMovie(movie::names::TopScreen, kTopName, kOverlayDepth);
    if (!screen) return;
    state().overlayShown = kTopName;
    state().vTopTable = tableNumber();
    // Filled before it is centred, because fillTop moves the screen to its table's frame and the
    // centring should measure that frame.
    fillTop(*screen);
    centre(*screen);
}

void Overlays::fillTop(Clip& screen) {
    const int table = state().vTopTable;
    // A variant or level set from outside the game names no table: the screen shows empty rows.
    if (!ScoreTables::validTable(table)) return;
    screen.gotoAndStop(table + 1);
    const ScoreTables& tables = state().vScore;
    for (int rank = 0; rank < ScoreTables::kRanks; ++rank) {
        // Tables are stored one after another, `kRanks` entries each, so a rank of a table sits at
        // `table * kRanks + rank`.
        const auto entry = static_cast<std::size_t>(table * ScoreTables::kRanks + rank);
        screen.setVariable(n::topNameSlot(rank), Value(tables.N[entry]));
        screen.setVariable(n::topScoreSlot(rank),
                           Value(tables.S[entry] ? rules::scoreText(*tables.S[entry]) : std::string()));
    }
    if (Clip* highlight = screen.childClip(n::TopHighlight))
        highlight->gotoAndStop(
            table == state().vNewTable && state().vNewRank >= 0 ? n::topHighlightFrame(state().vNewRank) : 1);
}

void Overlays::turnTop(int step) {
    Clip* screen = root().childClip(kTopName);
    if (!screen) return;
    const int table = state().vTopTable;
    state().vTopTable =
        ScoreTables::validTable(table) ? (table + step + ScoreTables::kTables) % ScoreTables::kTables : 0;
    fillTop(*screen);
}

void Overlays::TopPrev() {
    turnTop(-1);
}

void Overlays::TopNext() {
    turnTop(1);
}

void Overlays::turnHelp(int step) {
    // One page a frame; the arrows go round.
    if (Clip* screen = root().childClip(kHelpName)) {
        const int pages = screen->totalFrames();
        // Frames count from 1. On frame 1 of 4, a step back gives (0 - 1 + 4) % 4 + 1 = 4, the
        // last page.
        screen->gotoAndStop((screen->currentFrame() - 1 + step + pages) % pages + 1);
    }
}

void Overlays::HelpPrev() {
    turnHelp(-1);
}

void Overlays::HelpNext() {
    turnHelp(1);
}

void Overlays::Ask(std::function<void()> action) {
    interruptGame();
    pendingAction_ = std::move(action);
    open(movie::names::AskScreen, kAskName);
}

void Overlays::AskYes() {
    game().mode = resumeMode_;
    close(kAskName);
    // The action is taken out before it runs, so an action that asks again can set a new pending
    // action that is not wiped. The reset then gives the moved-from function a defined empty
    // state.
    std::function<void()> action = std::move(pendingAction_);
    pendingAction_ = nullptr;
    if (action) action();
}

void Overlays::AskNo() {
    // The game goes on exactly where it was.
    game().mode = resumeMode_;
    // Dropping the action here means a later AskYes with no question open does nothing.
    pendingAction_ = nullptr;
    close(kAskName);
}

void Overlays::HelpClose() {
    game().mode = resumeMode_;
    close(kHelpName);
}

void Overlays::GameOverClose() {
    // The two-player close never enters a score. In the one-player close, a score that misses the
    // table clears `entryDue`, so EnterDueScore on closing leaves it out.
    const bool qualifies = state().vScore.qualifies(game().score1, tableNumber());
    if (!qualifies) state().entryDue = false;
    game().mode = qualifies ? engine::cmEnterName : engine::cmStart;
    close(kGameOverName);
}

void Overlays::GameOverCloseTwoPlayers() {
    game().mode = engine::cmStart;
    close(kGameOverName);
}

void Overlays::NameOk() {
    Clip* screen = root().childClip(kNameEntryName);
    // With no name-entry screen, the score goes in under an empty name.
    const std::string name = screen ? screen->getVariable(n::NameEntryText).toString() : std::string();
    enterScore(name);
    // Saved at once, as a move keeps the game: a crash or a kill from here on loses nothing.
    state().vNames.StrMake(state().vNS);
    state().vScore.StrMake(state().vTS);
    state().vRS = recordsText(state().vScore);
    // The host is told only after all three text forms are rebuilt, so it sees them together.
    root().fscommand(movie::commands::text(movie::commands::EntryMade), "");
    game().mode = engine::cmShowTop;
    close(kNameEntryName);
}

void Overlays::enterScore(const std::string& name) {
    state().entryDue = false;
    // The name just used is the one the field offers next time.
    state().vNames.IND = state().vNames.Add(name).value_or(0);
    state().vNewTable = tableNumber();
    state().vNewRank =
        state().vScore.AddRank(name, game().score1, tableNumber(), provenRecord(game())).value_or(-1);
}

bool Overlays::EnterDueScore() {
    // Only a one-player game has an entry due. The score is checked again against the table, since
    // the table may have changed since the game ended.
    if (!state().entryDue || game().players != 1) return false;
    if (!state().vScore.qualifies(game().score1, tableNumber())) {
        state().entryDue = false;
        return false;
    }
    Clip* entry = root().childClip(kNameEntryName);
    // With the entry open, the field's text is used, edits included; otherwise the name the field
    // would offer.
    enterScore(entry ? entry->getVariable(n::NameEntryText).toString() : offeredName());
    return true;
}

void Overlays::NameCancel() {
    state().entryDue = false;
    game().mode = engine::cmStart;
    close(kNameEntryName);
}

void Overlays::NamePrev() {
    showName(state().vNames.Prev());
}

void Overlays::NameNext() {
    showName(state().vNames.Next());
}

void Overlays::TopClose() {
    // After a game's entry, closing starts a new game and forgets the lit rank. From the panel, it
    // resumes the interrupted mode.
    if (state().vTopShow) {
        state().vTopShow = false;
        state().vNewRank = -1;
        game().mode = engine::cmStart;
    } else {
        game().mode = resumeMode_;
    }
    close(kTopName);
}

void Overlays::TopPublish() {
    const std::string site = root().getVariable(n::ScoresSite).toString();
    // With no site set, the host is told instead of opening an address.
    if (site.empty()) {
        root().fscommand(movie::commands::text(movie::commands::NoScoresSite), "");
        return;
    }
    // The table on show is the one published, whichever the arrows turned to.
    const int table = state().vTopTable;
    if (Clip* screen = root().childClip(kTopName); screen && ScoreTables::validTable(table))
        publishBestEntry(*screen, site, table / rules::kLevels + 1, table % rules::kLevels + 1,
                         state().vScore.R[table * ScoreTables::kRanks]);
}

void Overlays::install(Overlays& overlays, Clip& root) {
    const std::pair<const char*, void (Overlays::*)()> functions[] = {
        {"ShowHelp", &Overlays::ShowHelp},
        {routines::GameOver, &Overlays::GameOver},
        {routines::EnterName, &Overlays::EnterName},
        {routines::ShowTop, &Overlays::ShowTop},
        {n::HelpClose, &Overlays::HelpClose},
        {n::HelpPrev, &Overlays::HelpPrev},
        {n::AskYes, &Overlays::AskYes},
        {n::AskNo, &Overlays::AskNo},
        {n::HelpNext, &Overlays::HelpNext},
        {n::GameOverClose, &Overlays::GameOverClose},
        {n::GameOverCloseTwoPlayers, &Overlays::GameOverCloseTwoPlayers},
        {n::NameOk, &Overlays::NameOk},
        {n::NameCancel, &Overlays::NameCancel},
        {n::NamePrev, &Overlays::NamePrev},
        {n::NameNext, &Overlays::NameNext},
        {n::TopClose, &Overlays::TopClose},
        {n::TopPublish, &Overlays::TopPublish},
        {n::TopPrev, &Overlays::TopPrev},
        {n::TopNext, &Overlays::TopNext},
    };
    for (const auto& [name, member] : functions)
        root.setFunction(name, [overlays = &overlays, action = member](Clip&, std::span<const Value>) {
            std::invoke(action, *overlays);
            return Value();
        });
}

} // namespace flow
