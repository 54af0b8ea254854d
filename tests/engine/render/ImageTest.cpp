/*
 * Covers the failure paths of reading and writing pictures, plus vertical flipping and pixel
 * bounds. The error tests use a temporary directory and require the message to contain the full
 * path that failed.
 */
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TempDir.h"

namespace {

using Engine::Image;

TEST(Image, ErrorsNameTheFile) {
    Testing::TempDir dir;
    const auto garbage = dir.path() / "garbage.png";
    std::ofstream(garbage) << "not a picture";
    // One path does not exist and the other holds bytes that are no picture, so failing to open
    // and failing to decode must both name the path.
    for (const auto& path : {dir.path() / "missing.png", garbage}) {
        try {
            Image::Load(path);
            ADD_FAILURE() << "read " << path;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
        }
    }
    const auto unwritable = dir.path() / "no-such-folder" / "out.png";
    try {
        Image(2, 2).SavePng(unwritable);
        ADD_FAILURE() << "wrote " << unwritable;
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(unwritable.string()), std::string::npos);
    }
    EXPECT_THROW(Image().SavePng(dir.path() / "empty.png"), std::invalid_argument);
}

TEST(Image, FlipMirrorsRowsAndPixelsAreBoundsChecked) {
    Image image(2, 3);
    image.pixel_set(1, 0, {1, 2, 3, 4});
    image.FlipVertically();
    // With a height of 3, row 0 lands on row 3 - 1 - 0 = 2. Column 1 must stay put, so mirroring
    // the columns as well would fail here.
    EXPECT_EQ(image.pixel(1, 2), (Image::Pixel{1, 2, 3, 4}));
    EXPECT_EQ(image.pixel(1, 0), (Image::Pixel{0, 0, 0, 0}));
    EXPECT_THROW(image.pixel(2, 0), std::out_of_range);
    EXPECT_THROW(image.pixel(0, -1), std::out_of_range);
}

}  // namespace
