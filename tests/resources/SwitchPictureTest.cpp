// The settings switches carry no labels of their own: "ON" and "OFF" are drawn into their pictures, so
// the words must sit in the middle of the pill, where a player expects a switch's caption.

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/resources/Picture.h"
#include "tests/resources/ResourceFolder.h"

namespace {

struct Ink {
    int top, bottom, left, right;
};

// The white caption's extent; the pill itself is green or grey.
Ink whiteInk(const Picture& picture) {
    Ink ink{picture.height(), -1, picture.width(), -1};
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const Picture::Rgba c = picture.at(x, y);
            if (c.r < 235 || c.g < 235 || c.b < 235 || c.a < 200) continue;
            ink = {std::min(ink.top, y), std::max(ink.bottom, y), std::min(ink.left, x),
                   std::max(ink.right, x)};
        }
    return ink;
}

class SwitchPicture : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override { IMG_Init(IMG_INIT_PNG); }
};

TEST_P(SwitchPicture, CaptionIsCentredInThePill) {
    const Picture picture = Picture::load(ResourceFolder::path(GetParam()));
    ASSERT_TRUE(picture.valid());
    const Ink ink = whiteInk(picture);
    ASSERT_GE(ink.bottom, ink.top) << "no caption in " << GetParam();
    // Within two percent of the picture's size of its middle, both ways.
    const double middleY = (ink.top + ink.bottom) / 2.0, middleX = (ink.left + ink.right) / 2.0;
    EXPECT_NEAR(middleY, (picture.height() - 1) / 2.0, 0.02 * picture.height()) << GetParam();
    EXPECT_NEAR(middleX, (picture.width() - 1) / 2.0, 0.02 * picture.width()) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Switches, SwitchPicture, ::testing::Values("On.png", "Off.png"));

}  // namespace
