// SPDX-License-Identifier: GPL-3.0-or-later
// Where the settings file "tq.ini" and the save file "tq.sav" live. A copy of the game in a folder its
// user can write (unpacked, carried on a stick) keeps them beside the program file, as it always did.
// An installed game, whose program folder belongs to the system, keeps them in the user's own folders
// of the XDG base directories: the settings in $XDG_CONFIG_HOME/tarvel, the save file in
// $XDG_DATA_HOME/tarvel (by default ~/.config/tarvel and ~/.local/share/tarvel).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tarvel::host {

struct FilePlaces {
    std::filesystem::path settingsFolder;
    std::filesystem::path saveFolder;

    FilePlaces() = default;
    FilePlaces(std::filesystem::path settings, std::filesystem::path save)
        : settingsFolder(std::move(settings)), saveFolder(std::move(save)) {}
    // Both files in one folder, as in a portable copy.
    FilePlaces(std::filesystem::path folder) : settingsFolder(folder), saveFolder(std::move(folder)) {}

    bool operator==(const FilePlaces&) const = default;
};

// What the choice asks of the system, so that tests can answer instead.
struct SystemQueries {
    // The value of an environment variable; nothing when it is not set.
    std::function<std::optional<std::string>(const std::string& name)> environment;
    // The user's home folder when $HOME is not set; nothing when there is none.
    std::function<std::optional<std::filesystem::path>()> passwordHome;
    // Whether this user may create and replace files in `folder`.
    std::function<bool(const std::filesystem::path& folder)> canWrite;
};

// The program folder when it can be written, otherwise the user's folders, which are created (only
// the user may enter them) when missing. A folder that cannot be created is left to the first write,
// whose error names the file. Throws std::runtime_error when the user has no home folder to use.
FilePlaces chooseFilePlaces(const std::filesystem::path& programFolder, const SystemQueries& system);

// The same choice asked of this process's environment and user.
SystemQueries thisSystem();

} // namespace tarvel::host
