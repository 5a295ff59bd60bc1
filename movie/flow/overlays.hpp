// SPDX-License-Identifier: GPL-3.0-or-later
// The four overlay screens as the game flow runs them: their openers, which attach the library clip
// at the overlay depth, centre it and fill it, and the actions of their buttons, which choose the
// next command mode and remove the screen.
#pragma once

#include "movie/flow/flow.hpp"

#include "player/clip.hpp"

#include <functional>
#include <memory>
#include <string>

namespace flow {

// Instance names of the screens on the root.
inline constexpr const char* kHelpName = movie::names::HelpScreenName;
inline constexpr const char* kGameOverName = movie::names::GameOverScreenName;
inline constexpr const char* kNameEntryName = movie::names::NameScreenName;
inline constexpr const char* kTopName = movie::names::TopScreenName;
inline constexpr const char* kAskName = movie::names::AskScreenName;

class Overlays {
public:
    explicit Overlays(Flow& flow) : flow_(flow) {}

    void ShowHelp();
    void GameOver();
    void EnterName();
    void ShowTop();

    void HelpClose();
    void HelpPrev();
    void HelpNext();
    void GameOverClose();
    void GameOverCloseTwoPlayers();
    void NameOk();
    void NameCancel();
    void NamePrev();
    void NameNext();
    void TopClose();
    void TopPublish();
    // The question before a game in progress is thrown away: `action` runs once the player says yes.
    void Ask(std::function<void()> action);
    void AskYes();
    void AskNo();
    void TopPrev();
    void TopNext();

    // The program is closing: a score whose entry is due (its game-over screen or name entry on show, or
    // on its way) goes into the table under the name the entry shows or would show, as its OK would put
    // it; the close that follows saves it. Returns whether an entry went in.
    bool EnterDueScore();

    // Defines the openers and the buttons' functions on the root, by their movie names; the flow owns
    // the object.
    static void install(Overlays& overlays, player::Clip& root);

private:
    player::Clip& root() { return *flow_.root(); }
    engine::Game& game() { return flow_.game(); }
    FlowState& state() { return flow_.state(); }
    // Attaches a screen at the overlay depth, replacing any other, and centres it on the stage.
    player::Clip* open(const char* linkage, const char* name);
    void centre(player::Clip& screen);
    void close(const char* name);
    // The help and top-ten screens from the panel interrupt a game; this is the mode it goes on in.
    void interruptGame();
    // The name entry's field shows `name`, selected, so that typing replaces it.
    void showName(const std::string& name);
    int tableNumber();
    // The top-ten screen shows the table `vTopTable` with the new entry lit when it is there.
    void fillTop(player::Clip& screen);
    void turnTop(int step);
    void turnHelp(int step);
    // The name the entry shows, or would show on opening: the last name used.
    std::string offeredName();
    // Puts the finished game's score into its table under `name` and remembers the name.
    void enterScore(const std::string& name);

    Flow& flow_;
    int resumeMode_ = engine::cmStepSelect;
    std::function<void()> pendingAction_;
};

} // namespace flow
