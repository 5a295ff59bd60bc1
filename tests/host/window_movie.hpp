// SPDX-License-Identifier: GPL-3.0-or-later
// A small movie for the main window's tests, built on the real player: a drag area that sends 104, 105 and
// 106 for every press, move and release over the movie, an enlarge button in the top-right corner, the
// variables vNS and vTS with a record of every read and write, an LStart script that records the texts it
// found and takes the kept game's text (unless told to refuse it), an LClose script that does what the game's
// close button does (send 100 with the texts in place), and a record of the keys that reached the movie.
#pragma once

#include "player/button.hpp"
#include "player/stage.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tarvel::host::testing {

struct WindowMovie {
    // Where the enlarge button sits on the stage.
    static constexpr player::Rect kEnlargeButton{430, 0, 40, 30};

    player::Stage stage;
    std::string names;  // vNS
    std::string scores; // vTS
    // "get vNS", "set vTS", ... in the order the host asked.
    std::vector<std::string> access;
    // The names and scores that LStart found, once per run of it.
    std::vector<std::pair<std::string, std::string>> starts;
    std::vector<int> keys;
    // vGame: the kept game's text; LStart records it and takes it, leaving it empty, unless refused.
    std::string game;
    bool refuseGame = false;
    std::vector<std::string> gamesFound;
    // vChoices: the player's choices; LStart records what it found and takes them, leaving it empty.
    std::string choices;
    std::vector<std::string> choicesFound;
    // How often the host ran LClose.
    int closeRuns = 0;
    // vEscapeInUse: whether a screen of the game takes Escape now.
    bool escapeInUse = false;

    WindowMovie() {
        auto root = std::make_shared<player::Clip>(3);
        root->setScript(1, [](player::Clip& self) { self.stop(); });
        root->addLabel("LStart", 2);
        root->setScript(2, [this](player::Clip&) {
            starts.emplace_back(names, scores);
            gamesFound.push_back(game);
            if (!refuseGame) game.clear();
            choicesFound.push_back(choices);
            choices.clear();
        });
        root->bindVariable(
            "vGame", [this] { return player::Value(game); },
            [this](const player::Value& v) { game = v.toString(); });
        root->bindVariable(
            "vChoices", [this] { return player::Value(choices); },
            [this](const player::Value& v) { choices = v.toString(); });
        root->addLabel("LClose", 3);
        root->setScript(3, [this](player::Clip& self) {
            ++closeRuns;
            self.fscommand("100", "");
        });
        root->bindVariable(
            "vEscapeInUse", [this] { return player::Value(escapeInUse); }, [](const player::Value&) {});
        bind(*root, "vNS", names);
        bind(*root, "vTS", scores);
        root->onMouseDown = [](player::Clip& self) { self.fscommand("104", ""); };
        root->onMouseMove = [](player::Clip& self) { self.fscommand("105", ""); };
        root->onMouseUp = [](player::Clip& self) { self.fscommand("106", ""); };
        root->onKeyDown = [this](player::Clip&, int key) { keys.push_back(key); };

        auto enlarge = std::make_shared<player::Button>();
        enlarge->setHitArea(
            player::HitShape::rect(kEnlargeButton.x, kEnlargeButton.y, kEnlargeButton.w, kEnlargeButton.h));
        enlarge->onRelease = [](player::Button& self) { self.parent()->getURL("FSCommand:102", "0"); };
        root->attach(enlarge, "enlarge", 140);

        stage.load(root);
        access.clear();
    }
    WindowMovie(const WindowMovie&) = delete;
    WindowMovie& operator=(const WindowMovie&) = delete;

    void send(const std::string& command) { stage.root().fscommand(command, ""); }

private:
    void bind(player::Clip& root, const std::string& name, std::string& text) {
        root.bindVariable(
            name,
            [this, name, &text] {
                access.push_back("get " + name);
                return player::Value(text);
            },
            [this, name, &text](const player::Value& value) {
                access.push_back("set " + name);
                text = value.toString();
            });
    }
};

} // namespace tarvel::host::testing
