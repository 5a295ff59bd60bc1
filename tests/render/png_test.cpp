// SPDX-License-Identifier: GPL-3.0-or-later
// The stage written to a PNG file: the size asked for, the stage's own by default, and a message
// instead of a file for sizes and places that cannot be had.
#include "player/render/canvas.hpp"
#include "player/render/png.hpp"
#include "player/render/renderer.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <tuple>
#include <unistd.h>

namespace {

struct WrittenStage : ::testing::Test {
    WrittenStage() {
        auto root = std::make_shared<player::Clip>(1);
        root->setDraw([](player::Canvas& canvas, const player::Clip&) {
            cairo_set_source_rgb(canvas.cr(), 0, 0, 1);
            cairo_rectangle(canvas.cr(), 0, 0, 250, 375);
            cairo_fill(canvas.cr());
        });
        stage.load(root);
    }
    std::string file =
        (std::filesystem::temp_directory_path() / ("stage-" + std::to_string(::getpid()) + ".png"));
    ~WrittenStage() override { std::remove(file.c_str()); }
    player::Stage stage;
};

TEST_F(WrittenStage, HasTheSizeAskedForOrTheStagesOwn) {
    for (auto [w, h, wantW, wantH] :
         {std::tuple{0, 0, 500, 375}, {1024, 768, 1024, 768}, {100, 50, 100, 50}}) {
        ASSERT_EQ(player::writeStagePng(stage, file, w, h), "");
        player::SurfacePtr read(cairo_image_surface_create_from_png(file.c_str()));
        ASSERT_EQ(cairo_surface_status(read.get()), CAIRO_STATUS_SUCCESS);
        EXPECT_EQ(cairo_image_surface_get_width(read.get()), wantW);
        EXPECT_EQ(cairo_image_surface_get_height(read.get()), wantH);
        // The stage is scaled to fit whole: its left half is blue at every size.
        EXPECT_EQ(player::pixelAt(read.get(), wantW / 2 - 10, wantH / 2), 0x0000FFu) << w;
    }
}

TEST_F(WrittenStage, RefusesWhatItCannotWrite) {
    EXPECT_NE(player::writeStagePng(stage, file, -5, 10), "");
    EXPECT_NE(player::writeStagePng(stage, file, 100000, 100000), "");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_NE(player::writeStagePng(stage, "/nonexistent-folder/stage.png", 50, 50), "");
}

} // namespace
