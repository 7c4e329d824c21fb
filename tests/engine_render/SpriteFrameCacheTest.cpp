/*
 * Loads the small fixture sheet into a SpriteFrameCache and checks the frames that result, from
 * lookup by name to a frame drawn on screen. Each test makes its own folder, TextureCache and
 * SpriteFrameCache, with the frame cache built on the texture cache, so no frames carry over
 * between tests. The fixture has one picture file and one frame with the same name but different
 * sizes, which lets texture widths tell the two apart.
 */
#include "engine/render/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include "OffscreenGl.h"
#include "Pixels.h"
#include "SheetFixture.h"
#include "engine/render/TextureCache.h"

using namespace engine;
using namespace sheet_fixture;

TEST(SpriteFrameCache, ReadsFramesWithTheirPlaceRotationAndTrim) {
    FixtureFolder folder;
    writeTo(folder, "sheets/");
    TextureCache textures;
    SpriteFrameCache frames(textures);
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheets/tiles.plist"));

    const SpriteFrame* red = frames.frame("red.png");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->rect, Rect(0, 0, 4, 4));
    EXPECT_FALSE(red->rotated);
    ASSERT_NE(red->texture, nullptr);
    EXPECT_EQ(red->texture->pixelWidth(), 12) << "the texture named by the metadata, beside the sheet";
    // The sheet's texture is registered in the texture cache handed in, under the sheet's own
    // folder joined with the name in the metadata.
    EXPECT_EQ(textures.get("sheets/tiles.png"), red->texture);

    const SpriteFrame* turned = frames.frame("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->rotated);
    EXPECT_EQ(turned->originalSize, Size(4, 2));
    UvRect uv = turned->uv();
    // The part starts at x 4 of the 12-pixel sheet and, lying on its side, is 2 wide and 4 tall,
    // so it ends at x 6 and reaches the sheet's full height.
    EXPECT_FLOAT_EQ(uv.left, 4.0f / 12);
    EXPECT_FLOAT_EQ(uv.right, 6.0f / 12) << "a turned part is as wide as the picture is tall";
    EXPECT_FLOAT_EQ(uv.bottom, 1.0f);

    const SpriteFrame* trimmed = frames.frame("trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    // The offset (1,-1) moves the 2 x 2 part's centre from (2,2) to (3,1) in the 4 x 4 picture, so
    // it covers (2,0) to (4,2) with y up; dividing by the scale of 2 gives the expected rectangle.
    EXPECT_EQ(trimmed->trimmedRectInPoints(2), Rect(1, 0, 1, 1)) << "the lower-right quarter, at half scale";
    EXPECT_EQ(trimmed->originalSizeInPoints(2), Size(2, 2));

    // It would run from x 10 to 14 on a texture 12 pixels wide.
    EXPECT_FALSE(frames.hasFrame("outside.png")) << "a frame reaching past the texture is skipped";
}

TEST(SpriteFrameCache, FrameNamesNeverShadowPictureFiles) {
    FixtureFolder folder;
    writeTo(folder);
    TextureCache textures;
    SpriteFrameCache frames(textures);
    ASSERT_TRUE(frames.addSpriteFramesWithFile("tiles.plist"));
    auto file = textures.addImage("red.png");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->pixelWidth(), 3) << "the file, not the frame of the same name";
    EXPECT_EQ(frames.frame("red.png")->texture->pixelWidth(), 12);
    EXPECT_FALSE(frames.hasFrame("tiles.png"));
}

TEST(SpriteFrameCache, FailsWithoutAddingWhenSheetOrTextureIsMissing) {
    FixtureFolder folder;
    folder.write("lonely.plist", kPlist);  // names tiles.png, which is not there
    folder.write("broken.plist", "<plist><dict>");
    TextureCache textures;
    SpriteFrameCache frames(textures);
    EXPECT_FALSE(frames.addSpriteFramesWithFile("missing.plist"));
    EXPECT_FALSE(frames.addSpriteFramesWithFile("broken.plist"));
    EXPECT_FALSE(frames.addSpriteFramesWithFile("lonely.plist"));
    // A sheet that parses but lacks its texture must not leave frames behind either.
    EXPECT_EQ(frames.size(), 0u);
}

TEST(SpriteFrameCache, RemovingASheetForgetsOnlyItsFrames) {
    FixtureFolder folder;
    writeTo(folder);
    TextureCache textures;
    SpriteFrameCache frames(textures);
    ASSERT_TRUE(frames.addSpriteFramesWithFile("tiles.plist"));
    // This frame is added by hand from a picture file, so it does not belong to the sheet being
    // removed.
    frames.addFrame("own.png", SpriteFrame::wholeTexture(textures.addImage("red.png")));
    frames.removeSpriteFramesFromFile("tiles.plist");
    EXPECT_FALSE(frames.hasFrame("red.png"));
    EXPECT_TRUE(frames.hasFrame("own.png"));
}

TEST_F(OffscreenGl, TurnedFrameDrawsUpright) {
    FixtureFolder folder;
    writeTo(folder);
    TextureCache textures;
    SpriteFrameCache frames(textures);
    ASSERT_TRUE(frames.addSpriteFramesWithFile("tiles.plist"));
    const SpriteFrame* turned = frames.frame("turned.png");
    ASSERT_NE(turned, nullptr);
    // With nearest filtering each picture pixel becomes a plain 10 x 10 block, so the points below
    // hit unmixed colours.
    turned->texture->setFilter(TextureFilter::Nearest);
    // Scaled up ten times: 40 x 20 points.
    Quad quad = Quad::make(Rect(0, 0, 40, 20), turned->uv(), Affine::identity(), kWhite, turned->rotated);
    begin();
    renderer->drawTriangles(turned->texture.get(), BlendMode::Alpha, quad.vertices, Quad::kIndices);
    renderer->endFrame();
    Image frame = renderer->readPixels();
    // The picture's top row fills y 10 to 20 and its bottom row y 0 to 10; the white column starts
    // at x 30.
    EXPECT_COLOR(at(frame, 5, 15), kGreen);   // top-left
    EXPECT_COLOR(at(frame, 5, 5), kBlue);     // bottom-left
    EXPECT_COLOR(at(frame, 35, 15), kWhite);  // right column
    EXPECT_COLOR(at(frame, 25, 5), kBlue);
}
