// SPDX-License-Identifier: GPL-3.0-or-later
// The player's choices kept between runs in the settings file "tq.ini", section OPTIONS beside the display
// options: LEVEL (1..3), VARIANT (1..3), PLAYERS (1..2) and SOUND (0 or 1). A file of an earlier version has
// none of them, and the game starts as it always has; a key missing or out of range takes its default alone.
#pragma once

#include "movie/choices.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tarvel::host {

// The choices `iniText` holds; nothing when it holds none of the four keys.
std::optional<movie::Choices> readGameChoices(std::string_view iniText);
// `iniText` with the four keys set, every other line kept.
std::string withGameChoices(std::string_view iniText, const movie::Choices& choices);
// The choices in the file at `path`; nothing when there is no file, it cannot be used, or it holds none.
std::optional<movie::Choices> loadGameChoices(const std::filesystem::path& path);
// Stores the choices in the file at `path`, keeping the rest of it, under the file's lock as every writer of
// it (saveSettingsValues). Throws FileError like saveWindowSize.
void saveGameChoices(const std::filesystem::path& path, const movie::Choices& choices);

} // namespace tarvel::host
