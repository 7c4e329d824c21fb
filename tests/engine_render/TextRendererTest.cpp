/*
 * Renders strings straight into pictures in memory and checks the sizes, lines and pixels that
 * come back. A test takes a style on the default font from styleOf, changes it field by field and
 * keeps those changes for its later renders, so the order of steps within a test matters. The two
 * picture helpers boil a result down to a box or a count, which lets the checks hold without
 * knowing exact glyph shapes. Content sizes are in points and pictures in pixels, and the two
 * agree directly only at scale 1.
 */
#include "engine/render/TextRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Pixels.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GlContext.h"

using namespace engine;

namespace {

LabelStyle styleOf(float size) {
    LabelStyle style;
    style.fontFile = FontLibrary::defaultFontPath();
    style.fontSize = size;
    return style;
}

// The bounding box of pixels at least half opaque, or an empty rect.
struct Ink {
    // The limits start inside out, so the first pixel found sets all four: a single one at (5, 7)
    // gives 5, 7, 5, 7. With no pixel found maxX stays -1, which is what any() looks at. Both ends
    // are inclusive.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool any() const { return maxX >= 0; }
};

// Coordinates are the picture's own, with row 0 at the top. The fainter pixels of smoothed glyph
// edges stay outside the box, so it can be slightly smaller than what is drawn.
Ink inkOf(const Image& image) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y).a >= 128) {
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
            }
    return ink;
}

// Counts nearly opaque pixels whose channels each lie less than 40 from the colour's, so blended
// edge pixels mostly drop out: against 255, a channel of 216 counts and 215 does not. The colour's
// own alpha is not compared.
int countColour(const Image& image, Color4B colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            Color4B p = image.pixel(x, y);
            if (p.a > 200 && std::abs(p.r - colour.r) < 40 && std::abs(p.g - colour.g) < 40 &&
                std::abs(p.b - colour.b) < 40)
                ++count;
        }
    return count;
}

}  // namespace

TEST(TextRenderer, MeasuresWithoutAnyGlContextInPointsOfTheContentScale) {
    ASSERT_FALSE(FontLibrary::defaultFontPath().empty());
    // Without this check the test could pass merely because a context happened to be live.
    ASSERT_EQ(GlContext::liveGeneration(), 0u);
    RenderedText atOne = TextRenderer::render("Ludo 25K", styleOf(20), 1);
    RenderedText atTwo = TextRenderer::render("Ludo 25K", styleOf(20), 2);
    EXPECT_GT(atOne.contentSize.width, 40);
    EXPECT_GT(atOne.contentSize.height, 15);
    EXPECT_EQ(atOne.image.width(), static_cast<int>(atOne.contentSize.width));
    // At scale 2 each point covers two pixels, so the picture doubles while the content size stays
    // in points.
    EXPECT_EQ(atTwo.image.height(), 2 * static_cast<int>(atTwo.contentSize.height));
    EXPECT_NEAR(atTwo.contentSize.width, atOne.contentSize.width, 2) << "the same points at any scale";
    EXPECT_TRUE(inkOf(atOne.image).any());
}

TEST(TextRenderer, LineBreaksAndWrappingMakeLinesAndTheHeightFollows) {
    LabelStyle style = styleOf(16);
    RenderedText one = TextRenderer::render("first", style, 1);
    RenderedText two = TextRenderer::render("first\nsecond", style, 1);
    ASSERT_EQ(two.lines.size(), 2u);
    EXPECT_EQ(two.lines[1], "second");
    EXPECT_NEAR(two.contentSize.height, 2 * one.contentSize.height, 1);

    // The width stays set for the long word below as well; the single-line height measured above
    // remains the unit for the wrapped height.
    style.width = 60;
    RenderedText wrapped = TextRenderer::render("one two three four five", style, 1);
    EXPECT_EQ(wrapped.contentSize.width, 60) << "the wrap width is the box's width";
    EXPECT_GE(wrapped.lines.size(), 3u);
    // The space at which a line was broken must not open the next one, or wrapped lines would look
    // indented.
    for (const auto& line : wrapped.lines) EXPECT_NE(line.front(), ' ') << line;
    EXPECT_NEAR(wrapped.contentSize.height, one.contentSize.height * wrapped.lines.size(), 1);

    RenderedText longWord = TextRenderer::render("Supercalifragilistic", style, 1);
    EXPECT_GE(longWord.lines.size(), 2u) << "a word wider than the box breaks between letters";
    EXPECT_LE(inkOf(longWord.image).maxX, 60);
}

TEST(TextRenderer, AlignmentPlacesLinesInsideTheBox) {
    LabelStyle style = styleOf(16);
    style.width = 200;
    style.height = 100;
    struct Case {
        TextAlignment h;
        VerticalAlignment v;
        bool left, top;  // expected side of the ink
    };
    const Case cases[] = {{TextAlignment::Left, VerticalAlignment::Top, true, true},
                          {TextAlignment::Right, VerticalAlignment::Bottom, false, false}};
    // The ink's far edge is held against the middle of the 200 by 100 box: left and top text ends
    // before column 100 and row 50, right and bottom text ends at or past them.
    for (const auto& c : cases) {
        style.alignment = c.h;
        style.verticalAlignment = c.v;
        RenderedText text = TextRenderer::render("Hi", style, 1);
        EXPECT_EQ(text.contentSize, Size(200, 100));
        Ink ink = inkOf(text.image);
        ASSERT_TRUE(ink.any());
        EXPECT_EQ(ink.maxX < 100, c.left);
        EXPECT_EQ(ink.maxY < 50, c.top);
    }
    style.alignment = TextAlignment::Center;
    style.verticalAlignment = VerticalAlignment::Center;
    Ink centred = inkOf(TextRenderer::render("Hi", style, 1).image);
    EXPECT_NEAR((centred.minX + centred.maxX) / 2.0, 100, 6);
    // The vertical slack is wider because "Hi" has no descender, so its ink need not sit at the
    // middle of its line.
    EXPECT_NEAR((centred.minY + centred.maxY) / 2.0, 50, 8);
}

TEST(TextRenderer, ColourAlphaOutlineAndShadowShowInThePicture) {
    LabelStyle style = styleOf(30);
    style.color = {255, 255, 0, 255};
    // This plain picture is the baseline for both the outline and the shadow checks.
    RenderedText plain = TextRenderer::render("O", style, 1);
    EXPECT_GT(countColour(plain.image, style.color), 20);

    style.outline = true;
    style.outlineColor = {0, 0, 255, 255};
    style.outlineWidth = 2;
    RenderedText outlined = TextRenderer::render("O", style, 1);
    EXPECT_EQ(outlined.contentSize.width, plain.contentSize.width + 4) << "two points on each side";
    EXPECT_GT(countColour(outlined.image, style.outlineColor), 20);
    EXPECT_GT(countColour(outlined.image, style.color), 20);

    // The outline goes off again so that the growth measured next comes from the shadow alone.
    style.outline = false;
    style.shadow = true;
    style.shadowColor = {255, 0, 0, 255};
    style.shadowOffset = {3, -3};
    RenderedText shadowed = TextRenderer::render("O", style, 1);
    // A negative y offset moves the shadow down, while picture rows count downwards, so -3 adds
    // three rows.
    EXPECT_EQ(shadowed.contentSize.height, plain.contentSize.height + 3);
    // The glyph's right edge in the shadow lies three pixels past the plain one, so the pixel
    // sampled two past it falls within the shadow's stroke, and three rows down is the shadow's
    // own middle.
    Ink text = inkOf(plain.image);
    // The shadow shows right of and below the glyph, where the plain text has nothing.
    Color4B lowerRight = shadowed.image.pixel(text.maxX + 2, (text.minY + text.maxY) / 2 + 3);
    EXPECT_COLOR(lowerRight, style.shadowColor);

    style.shadow = false;
    style.color = {255, 255, 0, 100};
    Ink faint = inkOf(TextRenderer::render("O", style, 1).image);
    EXPECT_FALSE(faint.any()) << "alpha 100 keeps every pixel under half opacity";
}

TEST(TextRenderer, BoldIsWiderAndEmojiComeFromTheFallbackFont) {
    ASSERT_FALSE(FontLibrary::fallbackFontPath().empty());
    LabelStyle style = styleOf(24);
    // A regular face: a face that is bold already is not made bolder.
    style.fontFile = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
    // No wrap width is set, so the content width follows the glyphs and can show the difference
    // bold makes.
    float regular = TextRenderer::render("WWWW", style, 1).contentSize.width;
    style.bold = true;
    EXPECT_GT(TextRenderer::render("WWWW", style, 1).contentSize.width, regular);

    style.bold = false;
    Ink emoji = inkOf(TextRenderer::render("\xF0\x9F\x98\x80", style, 1).image);  // U+1F600
    EXPECT_TRUE(emoji.any()) << "the grinning face is drawn, not left blank";
    EXPECT_GT(emoji.maxX - emoji.minX, 10);
}

TEST(TextRenderer, EmptyTextMissingFontAndBrokenUtf8AreSafe) {
    LabelStyle style = styleOf(16);
    RenderedText empty = TextRenderer::render("", style, 1);
    EXPECT_EQ(empty.contentSize, Size(0, 0));
    // With a box set, even an empty text takes up the whole box.
    style.width = 50;
    style.height = 20;
    EXPECT_EQ(TextRenderer::render("", style, 1).contentSize, Size(50, 20));

    LabelStyle missing = styleOf(16);
    missing.fontFile = "fonts/none such.ttf";
    EXPECT_TRUE(inkOf(TextRenderer::render("abc", missing, 1).image).any())
        << "falls back to the default font";

    // 0xC3 opens a two-byte character but "(" cannot continue it, and 0xFF never occurs in UTF-8.
    // The length is given explicitly to pass exactly these five bytes.
    RenderedText broken = TextRenderer::render(std::string("a\xC3\x28z\xFF", 5), styleOf(16), 1);
    ASSERT_EQ(broken.lines.size(), 1u);
    EXPECT_GT(broken.contentSize.width, 0);
}

// Fonts closed once the texts that used them have gone open again for the next text, which comes out as
// before: plain, bold, outlined, and with a glyph from the fallback font.
TEST(TextRenderer, TextsAfterTheFontsWereClosedComeOutAsBefore) {
    LabelStyle style = styleOf(20);
    style.bold = true;
    style.outline = true;
    style.outlineWidth = 2;
    const std::string text = "Ludo 25K \xF0\x9F\x98\x80";
    const RenderedText before = TextRenderer::render(text, style, 2);
    ASSERT_TRUE(inkOf(before.image).any());
    FontLibrary::shared().closeAll();
    const RenderedText after = TextRenderer::render(text, style, 2);
    ASSERT_EQ(after.image.width(), before.image.width());
    ASSERT_EQ(after.image.height(), before.image.height());
    // Four bytes a pixel. The sizes are asserted equal first because the comparison reads this
    // many bytes from both pictures.
    const size_t bytes = static_cast<size_t>(before.image.width()) * before.image.height() * 4;
    EXPECT_TRUE(std::equal(before.image.data(), before.image.data() + bytes, after.image.data()));
}
