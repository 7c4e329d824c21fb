#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "FixtureFolder.h"
#include "OffscreenGl.h"
#include "Pixels.h"
#include "ScreenScale.h"
#include "engine/core/Stage.h"
#include "engine/render/Quad.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TileMap.h"

using namespace engine;

namespace {

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr int kSide = 40;
constexpr int kFrameHeight = 96;  // the offscreen frame's

// One-pixel black and white squares: any smaller copy of it is grey.
Image checker(int side = kSide) {
    Image image(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) image.setPixel(x, y, (x + y) % 2 == 0 ? kBlack : kWhite);
    return image;
}

class StoredResolution : public OffscreenGl {
  protected:
    // TEXTURE drawn into PLACE, the frame read back.
    Image draw(Texture& texture, Rect place, UvRect uv = {0, 0, 1, 1}) {
        begin();
        Quad quad = Quad::make(place, uv, Affine::identity(), kWhite);
        renderer->drawTriangles(&texture, BlendMode::Alpha, quad.vertices, Quad::kIndices);
        renderer->endFrame();
        return renderer->readPixels();
    }

    // The checker drawn at the size the screen shows it (RATIO screen pixels per picture pixel).
    Image drawAtNaturalSize(Texture& texture, float ratio) {
        return draw(texture, Rect(0, 0, kSide * ratio, kSide * ratio));
    }

    // Whether the lower-left kSide x kSide square shows the checker's every pixel, black or white as in the
    // file.
    bool showsTheChecker(const Image& frame) const {
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const Color4B p = at(frame, x, kSide - 1 - y);  // the picture's row y
                const int expected = (x + y) % 2 == 0 ? 0 : 255;
                if (std::abs(p.r - expected) > 8) return false;
            }
        return true;
    }
};

struct Case {
    std::string name;
    float ratio;
    bool fromFile;
    TextureFilter filter;
    float storedScale;
};

TEST_F(StoredResolution, AFilePictureGoesToGlNoLargerThanTheScreenShowsIt) {
    FixtureFolder folder;
    ASSERT_TRUE(folder.writeImage("checker.png", checker()));
    const std::vector<Case> cases = {
        {"half as many screen pixels", 0.5f, true, TextureFilter::Linear, 0.5f},
        {"the default window's 0.44", 0.44f, true, TextureFilter::Linear, 0.44f},
        {"just below the threshold", 0.85f, true, TextureFilter::Linear, 0.85f},
        {"just above it: nothing is resampled", 0.95f, true, TextureFilter::Linear, 1},
        {"never above its own resolution", 2, true, TextureFilter::Linear, 1},
        {"a nearest-filtered picture keeps every pixel", 0.5f, true, TextureFilter::Nearest, 1},
        {"a picture made in memory keeps every pixel", 0.5f, false, TextureFilter::Linear, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenScale screen(c.ratio);
        TextureCache cache;
        auto texture = c.fromFile ? cache.addImage("checker.png") : cache.addImage(checker(), "made");
        ASSERT_NE(texture, nullptr);
        texture->setFilter(c.filter);
        drawAtNaturalSize(*texture, c.ratio);
        EXPECT_NEAR(texture->storedScale(), c.storedScale, 1e-4);
        // Everything else still sees the file's picture.
        EXPECT_EQ(texture->pixelWidth(), kSide);
        EXPECT_EQ(texture->pixelHeight(), kSide);
        EXPECT_EQ(texture->image().pixel(1, 0), kWhite);
        EXPECT_EQ(texture->image().pixel(kSide - 1, kSide - 1), kBlack);
    }
}

TEST_F(StoredResolution, AWindowThatGrowsGetsASharperCopyAndOneThatShrinksKeepsItsOwn) {
    FixtureFolder folder;
    ASSERT_TRUE(folder.writeImage("checker.png", checker()));
    ScreenScale screen(0.25f);
    TextureCache cache;
    auto texture = cache.addImage("checker.png");
    drawAtNaturalSize(*texture, 0.25f);
    EXPECT_FLOAT_EQ(texture->storedScale(), 0.25f);
    screen.set(0.2f);
    drawAtNaturalSize(*texture, 0.2f);
    EXPECT_FLOAT_EQ(texture->storedScale(), 0.25f) << "shrinking keeps what is stored";
    screen.set(0.5f);
    drawAtNaturalSize(*texture, 0.5f);
    EXPECT_FLOAT_EQ(texture->storedScale(), 0.5f);
    EXPECT_FALSE(texture->holdsPixels()) << "decoded from its file again, then let go";
    screen.set(1);
    EXPECT_TRUE(showsTheChecker(drawAtNaturalSize(*texture, 1)));
}

// A page that shows a picture enlarged (a wheel at 1.7 times its size) gets it sharp; a pop that overshoots
// a little does not bring the whole picture back.
TEST_F(StoredResolution, APictureDrawnEnlargedPastItsSmallerCopyGetsEveryPixel) {
    FixtureFolder folder;
    ASSERT_TRUE(folder.writeImage("checker.png", checker()));
    ScreenScale screen(0.44f);
    TextureCache cache;
    auto texture = cache.addImage("checker.png");
    const float natural = kSide * 0.44f;
    draw(*texture, Rect(0, 0, natural * 1.1f, natural * 1.1f));
    EXPECT_FLOAT_EQ(texture->storedScale(), 0.44f);
    EXPECT_TRUE(showsTheChecker(draw(*texture, Rect(0, 0, kSide, kSide))))
        << "drawn at the file's size in the same frame it was first drawn so large";
    EXPECT_FLOAT_EQ(texture->storedScale(), 1);
}

// A sheet of two frames side by side, red (15 pixels wide) and blue (25): at half the size their seam would
// fall in the middle of a stored pixel, half red and half blue.
const char* kPairPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>red.png</key><dict><key>frame</key><string>{{0,0},{15,20}}</string></dict>
    <key>blue.png</key><dict><key>frame</key><string>{{15,0},{25,20}}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer>
    <key>textureFileName</key><string>pair.png</string></dict>
</dict></plist>
)";

Image pairPicture() {
    Image image(40, 20, kBlue);
    image.blit(Image(15, 20, kRed), 0, 0);
    return image;
}

// The most of the other colour in the column at X of the frame's square.
int mostOf(const Image& frame, int x, bool blue) {
    int most = 0;
    for (int y = 1; y < 9; ++y) {
        const Color4B p = frame.pixel(x, kFrameHeight - 1 - y);
        most = std::max(most, static_cast<int>(blue ? p.b : p.r));
    }
    return most;
}

TEST_F(StoredResolution, FramesOfASheetShowNoneOfTheirNeighbourAtTheSeam) {
    FixtureFolder folder;
    ASSERT_TRUE(folder.writeImage("pair.png", pairPicture()));
    folder.write("pair.plist", kPairPlist);
    ScreenScale screen(0.5f);
    TextureCache textures;
    SpriteFrameCache frames(textures);
    // Shown whole first, so stored small, then cut into frames.
    auto whole = textures.addImage("pair.png");
    draw(*whole, Rect(0, 0, 20, 10));
    ASSERT_LT(whole->storedScale(), 1);
    ASSERT_TRUE(frames.addSpriteFramesWithFile("pair.plist"));
    const SpriteFrame* red = frames.frame("red.png");
    const SpriteFrame* blue = frames.frame("blue.png");
    ASSERT_NE(red, nullptr);
    ASSERT_NE(blue, nullptr);
    // Each frame at the size the screen shows it, its edge half a pixel off the screen's pixels as a sprite
    // anywhere may stand: the screen pixel at its edge is its own colour.
    const Image redFrame = draw(*red->texture, Rect(0.5f, 0, 7.5f, 10), red->uv());
    EXPECT_COLOR(redFrame.pixel(3, kHeight - 5), kRed);
    EXPECT_LT(mostOf(redFrame, 7, true), 16) << "blue in the red frame's right edge";
    const Image blueFrame = draw(*blue->texture, Rect(0, 0, 12.5f, 10), blue->uv());
    EXPECT_COLOR(blueFrame.pixel(6, kHeight - 5), kBlue);
    EXPECT_LT(mostOf(blueFrame, 0, false), 16) << "red in the blue frame's left edge";
}

// Two tiles, red and blue, side by side in the tile set; the map shows the red one at half its size.
const char* kTileMap = R"(<map orientation="orthogonal" width="1" height="1" tilewidth="15" tileheight="20">
 <tileset firstgid="1" name="t" tilewidth="15" tileheight="20" columns="2"><image source="tiles.png" width="30" height="20"/></tileset>
 <layer name="board" width="1" height="1"><data encoding="csv">1</data></layer>
</map>)";

TEST_F(StoredResolution, TilesShowNoneOfTheirNeighbourAtTheSeam) {
    FixtureFolder folder;
    Image tiles(30, 20, kBlue);
    tiles.blit(Image(15, 20, kRed), 0, 0);
    ASSERT_TRUE(folder.writeImage("tiles.png", tiles));
    folder.write("board.tmx", kTileMap);
    ScreenScale screen(0.5f);
    TextureCache::shared().clear();
    Stage stage;
    stage.setContentScaleFactor(1);
    TileMap* map = TileMap::create("board.tmx");
    ASSERT_NE(map, nullptr);
    map->setScale(0.5f);
    map->setPosition(0.5f, 0);
    begin();
    map->visit(*renderer, Affine::identity());
    renderer->endFrame();
    const Image frame = renderer->readPixels();
    EXPECT_COLOR(frame.pixel(3, kHeight - 5), kRed);
    EXPECT_LT(mostOf(frame, 7, true), 16) << "blue in the red tile's right edge";
    TextureCache::shared().clear();
}

}  // namespace
