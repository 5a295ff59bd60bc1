// SPDX-License-Identifier: GPL-3.0-or-later
// What could not be saved in this run, and when the player is to hear of it. A file that cannot be written
// after every move (a full disk, a folder taken away) is one problem, not one a move: the player is told
// the first time, and again only after a save of that file has worked in between. What is still unsaved when
// the program ends is what the close says and what the exit status reports.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace tarvel::host {

class SaveProblems {
public:
    // Saving `file` failed with `message`. True when the player is to be told now: the first failure of
    // that file in this run, or the first since a save of it worked.
    bool failed(const std::string& file, const std::string& message);
    // The player has been told of `file`'s problem in another way (a message at start): its next failure
    // is no news.
    void told(const std::string& file, const std::string& message);
    // The player has been told at start that `file` cannot be written: its failures are no news (though
    // they still count as unsaved) until a save of it works.
    void foretold(const std::string& file);
    // Saving `file` worked: a later failure is news again, and it is no longer unsaved.
    void succeeded(const std::string& file);

    // The messages of the files whose last save failed, in the order the files first failed.
    std::vector<std::string> unsaved() const;

private:
    struct Problem {
        std::string message;
        bool told = false;
        int order = 0;
    };
    std::map<std::string, Problem> problems_;
    std::set<std::string> foretold_;
    int next_ = 0;
};

} // namespace tarvel::host
