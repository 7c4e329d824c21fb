/*
 * Checks Image::resampled on small pictures whose results can be worked out by hand. The helpers
 * build sources pixel by pixel, and a table of cases compares each result with expected rows,
 * allowing a step of rounding. The remaining tests cover what averaging alone does not settle: an
 * unchanged size, the colour stored in fully transparent pixels, and sizes below one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Pixels.h"
#include "engine/render/Image.h"

using namespace engine;

namespace {

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kClearGreen{0, 255, 0, 0};

// A picture from rows of pixels, top row first.
Image picture(const std::vector<std::vector<Color4B>>& rows) {
    // There must be at least one row, and the first row sets the width for all of them.
    Image image(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            image.setPixel(static_cast<int>(x), static_cast<int>(y), rows[y][x]);
    return image;
}

// Black lies where x + y is even, so each 2 x 2 block of a 4 x 4 checker holds two of each colour
// and averages to 127.5.
Image checker(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, (x + y) % 2 == 0 ? kBlack : kWhite);
    return image;
}

// Every channel, alpha included, within one step of rounding.
bool sameWithinRounding(Color4B a, Color4B b) {
    // Exact averages such as 127.5 fall between two channel values, so a result may land on either
    // side.
    return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1 &&
           std::abs(a.a - b.a) <= 1;
}

struct Case {
    std::string name;
    Image source;
    int width;
    int height;
    std::vector<std::vector<Color4B>> expected;  // rows, top first
};

TEST(ImageResample, EachPixelIsTheAlphaWeightedAverageOfItsFootprint) {
    const Color4B grey{128, 128, 128, 255};
    // Colour is weighted by alpha, while alpha is averaged by area alone. For red beside blue at
    // alpha 128, red is 255 * 255 / 383 = 170, blue is 255 * 128 / 383 = 85 and alpha is 383 / 2,
    // about 192. Three pixels into two gives footprints of 1.5 pixels: the first takes all of red
    // and half of green, so 255 / 1.5 = 170 and 127.5 / 1.5 = 85. The 3 x 3 checker has four white
    // pixels in nine: 4 * 255 / 9 = 113.
    const std::vector<Case> cases = {
        {"a checker averages to grey", checker(4, 4), 2, 2, {{grey, grey}, {grey, grey}}},
        {"all of it into one pixel", checker(3, 3), 1, 1, {{{113, 113, 113, 255}}}},
        {"opaque red beside transparent green stays red at half alpha",
         picture({{kRed, kClearGreen}}),
         1,
         1,
         {{{255, 0, 0, 128}}}},
        {"a third of a pixel at each side: three into two across",
         picture({{kRed, kGreen, kBlue}}),
         2,
         1,
         {{{170, 85, 0, 255}, {0, 85, 170, 255}}}},
        {"and down", picture({{kRed}, {kGreen}, {kBlue}}), 1, 2, {{{170, 85, 0, 255}}, {{0, 85, 170, 255}}}},
        {"a half-transparent pixel counts half",
         picture({{kRed, {0, 0, 255, 128}}}),
         1,
         1,
         {{{170, 0, 85, 192}}}},
        {"odd sizes: five by three into two by two, a plain colour stays itself",
         Image(5, 3, {10, 200, 30, 255}),
         2,
         2,
         {{{10, 200, 30, 255}, {10, 200, 30, 255}}, {{10, 200, 30, 255}, {10, 200, 30, 255}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Image result = c.source.resampled(c.width, c.height);
        // The sizes are asserted first because the loops below index both pictures by the case's
        // size.
        ASSERT_EQ(result.width(), c.width);
        ASSERT_EQ(result.height(), c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                EXPECT_TRUE(sameWithinRounding(result.pixel(x, y), c.expected[y][x]))
                    << "(" << x << "," << y << ") is " << result.pixel(x, y) << ", expected "
                    << c.expected[y][x];
    }
}

// Compared exactly, without the rounding allowance. Alpha weighting would give the transparent
// pixel no weight and lose its 9, 8, 7, so an equal size must not go through the average.
TEST(ImageResample, TheSameSizeIsThePictureUnchanged) {
    Image source = checker(5, 3);
    source.setPixel(2, 1, {9, 8, 7, 0});  // a transparent pixel keeps even its colour
    const Image same = source.resampled(5, 3);
    ASSERT_EQ(same.width(), 5);
    ASSERT_EQ(same.height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(same.pixel(x, y), source.pixel(x, y)) << x << "," << y;
}

// A linear filter drawing the edge of a picture blends with the transparent pixels beyond it: they carry the
// picture's own colour, so the edge fades out instead of darkening.
TEST(ImageResample, TransparentPixelsBesideThePictureCarryItsColour) {
    // Each result pixel covers two source pixels. The first is all red; the second covers only
    // transparent ones and takes red from its neighbour at alpha 0. The third touches only that
    // transparent neighbour, so it stays zero: colour spreads one pixel, no further.
    const Image source = picture({{kRed, kRed, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
    const Image result = source.resampled(3, 1);
    EXPECT_EQ(result.pixel(0, 0), kRed);
    EXPECT_EQ(result.pixel(1, 0), (Color4B{255, 0, 0, 0}));
    EXPECT_EQ(result.pixel(2, 0), (Color4B{0, 0, 0, 0})) << "nothing visible beside it";
}

TEST(ImageResample, NeverSmallerThanOnePixel) {
    // Zero and a negative size both come out as 1, on each axis separately.
    const Image result = checker(4, 4).resampled(0, -3);
    EXPECT_EQ(result.width(), 1);
    EXPECT_EQ(result.height(), 1);
}

}  // namespace
