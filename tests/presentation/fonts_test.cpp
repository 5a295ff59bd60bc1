// SPDX-License-Identifier: GPL-3.0-or-later
// The faces the movie draws with: each comes from a package that scripts/install-deps installs, and
// fontconfig finds each on a machine set up by it.
#include "movie/presentation/fonts.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

TEST(Fonts, ComeFromPackagesThatInstallDepsInstalls) {
    std::ifstream script(TARVEL_SOURCE_DIR "/scripts/install-deps");
    ASSERT_TRUE(script) << "scripts/install-deps";
    std::stringstream text;
    text << script.rdbuf();
    for (const auto& face : presentation::fonts::requirements())
        EXPECT_NE(text.str().find(" " + face.package), std::string::npos)
            << face.family << ": " << face.package;
}

TEST(Fonts, AreFoundOnThisMachine) {
    for (const auto& face : presentation::fonts::missing())
        ADD_FAILURE() << face.family << " is missing; scripts/install-deps installs " << face.package;
    EXPECT_NO_THROW(presentation::fonts::require());
}

} // namespace
