// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/font_setup.hpp"

namespace tarvel::host {

// fontconfig reads the system's configuration on first use, which lists the installed faces.
void setUpFonts(const std::filesystem::path&) {}

} // namespace tarvel::host
