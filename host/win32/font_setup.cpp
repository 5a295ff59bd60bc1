// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows build draws its texts with the same FreeType and fontconfig stack as on Linux, so the
// lettering comes out alike: fontconfig reads "fonts.conf" beside the program (which names the shipped
// "fonts" folder relative to itself), and pango's FreeType font map replaces its Win32 one, which would
// look for the faces among the system's fonts. Doing this before any text is measured means fontconfig
// never goes looking for a system-wide configuration, which Windows does not have.
#include "host/font_setup.hpp"

#include "host/win32/windows_text.hpp"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <windows.h>

#include <stdexcept>
#include <string>

namespace tarvel::host {

namespace {

// fontconfig opens files by narrow names in the system's code page; the short form of a path avoids the
// characters that code page cannot hold.
std::string narrowPathFor(const std::filesystem::path& path) {
    const std::wstring wide = path.wstring();
    const DWORD needed = GetShortPathNameW(wide.c_str(), nullptr, 0);
    if (needed > 0) {
        std::wstring shortPath(needed, L'\0');
        const DWORD length = GetShortPathNameW(wide.c_str(), shortPath.data(), needed);
        if (length > 0 && length < needed) {
            shortPath.resize(length);
            return win32::utf8FromWide(shortPath);
        }
    }
    return win32::utf8FromWide(wide);
}

} // namespace

void setUpFonts(const std::filesystem::path& programFolder) {
    const std::filesystem::path configuration = programFolder / "fonts.conf";
    const std::string problem =
        "Tarvel cannot set up its fonts from \"" + win32::utf8FromWide(configuration.wstring()) + "\"";
    FcConfig* config = FcConfigCreate();
    if (!config) throw std::runtime_error(problem + ": out of memory.");
    const std::string name = narrowPathFor(configuration);
    if (!FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(name.c_str()), FcFalse) ||
        !FcConfigSetCurrent(config)) {
        FcConfigDestroy(config);
        throw std::runtime_error(problem + ": the file is missing or damaged. Unpack the game again.");
    }
    // The current configuration holds its own reference now.
    FcConfigDestroy(config);

    PangoFontMap* fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (!fontMap) throw std::runtime_error(problem + ": this build cannot draw FreeType fonts.");
    pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(fontMap));
    g_object_unref(fontMap);
}

} // namespace tarvel::host
