// SPDX-License-Identifier: GPL-3.0-or-later
// The program "tarvel": the movie in its borderless rounded window. Its command line only answers --help
// and --version; its settings and save files lie beside the program file, or in the user's XDG folders
// when the program's folder cannot be written (host/file_places.hpp).
#include "host/browser_urls.hpp"
#include "host/catalogue_setup.hpp"
#include "host/command_line.hpp"
#include "host/end_signals.hpp"
#include "host/fMain.hpp"
#include "host/file_places.hpp"
#include "host/font_setup.hpp"
#include "host/messages.hpp"
#include "host/program_folder.hpp"
#include "host/sdl/message_loop.hpp"
#include "host/sdl/sdl_platform.hpp"
#include "host/sdl/sdl_sounds.hpp"
#include "host/user_languages.hpp"

#include "movie/assets/sounds.hpp"
#include "movie/movie.hpp"
#include "movie/presentation/fonts.hpp"
#include "movie/presentation/library.hpp"

#include <SDL.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace {

tarvel::host::SoundData builtInSounds() {
    return [](std::string_view linkage) { return assets::soundData(linkage); };
}

int run() {
    using namespace tarvel::host;
    const std::filesystem::path folder = programFolder();
    // First, so that every message from here on is in the player's language.
    const i18n::CataloguePtr catalogue = openCatalogue(folder, userLanguages());
    setMessageCatalogue(catalogue);
    setUpFonts(folder);
    const FilePlaces places = chooseFilePlaces(folder, thisSystem());
    // Without its faces the movie would draw its captions in whatever font is at hand; say what to install.
    presentation::fonts::require();
    SdlPlatform platform("Tarvel");
    SdlSounds sounds(builtInSounds());
    BrowserUrls urls([&platform](const std::string& message) { platform.showError(message); });

    movie::MovieOptions options;
    options.library = [catalogue](player::Stage& stage) {
        presentation::registerLibraryIn(stage, catalogue);
    };
    options.sounds = &sounds;
    options.urls = &urls;
    movie::Movie movie(std::move(options));

    TfmMain fmMain(movie.stage(), platform, places);
    fmMain.setCatalogue(catalogue);
    // From here on an end signal saves the game; waking the loop is safe from the signal thread. A message
    // box on show would hold the loop until dismissed: the signal dismisses it.
    EndSignals endSignals([&platform] {
        wakeMessageLoop();
        platform.endMessageBox();
    });
    fmMain.Show();
    runMessageLoop(platform, fmMain, movie.stage());
    // Whoever started the program learns that something was lost, and what, even when nobody saw a box.
    const std::vector<std::string> unsaved = fmMain.unsaved();
    if (unsaved.empty()) return 0;
    std::string line = "not saved:";
    for (const std::string& problem : unsaved)
        line += " " + problem;
    std::fprintf(stderr, "tarvel: %s\n", line.c_str());
    return 1;
}

} // namespace

// SDL names the program's entry point itself on some systems (on Windows it becomes SDL_main, called from
// SDL's WinMain), which asks for the standard form with arguments.
int main(int argc, char** argv) {
    const tarvel::host::CommandLineAnswer answer =
        tarvel::host::readCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (!answer.runGame) {
        std::fputs(answer.text.c_str(), answer.status == 0 ? stdout : stderr);
        return answer.status;
    }
    try {
        int status = run();
        SDL_Quit();
        return status;
    } catch (const std::exception& error) {
        tarvel::host::showStartError(error.what());
    } catch (...) {
        tarvel::host::showStartError("An unknown error stopped the program.");
    }
    SDL_Quit();
    return 1;
}
