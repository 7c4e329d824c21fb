/*
 * Builds nodes on a Stage, mostly from pictures and maps written to a temporary FixtureFolder, and
 * checks their sizes, descriptions and drawing. Most drawing tests visit a node with a recording
 * renderer and compare the vertices it was handed, which needs no GL context; the clipping test
 * draws through the real renderer and reads pixels back. The texture cache, the sprite frame cache
 * and the capture renderer are shared by the whole process, so tests that depend on them set or
 * clear them explicitly.
 */
#include <gtest/gtest.h>

#include "OffscreenGl.h"
#include "Pixels.h"
#include "SheetFixture.h"
#include "engine/core/Actions.h"
#include "engine/core/NullRenderer.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/core/Widget.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DisplayScale.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TileMap.h"

using namespace engine;
using namespace sheet_fixture;

namespace {

// Records what nodes draw, in world coordinates.
class RecordingRenderer final : public Renderer {
  public:
    // One drawTriangles call. The texture is kept only to compare its address; the vertices are
    // copied because the span passed in does not own them.
    struct Call {
        const Texture* texture;
        std::vector<Vertex> vertices;
    };
    void drawTriangles(const Texture* texture, BlendMode, std::span<const Vertex> vertices,
                       std::span<const uint16_t>) override {
        // Blend mode and indices are dropped, so tests rely on call order, texture and vertex
        // order alone.
        calls.push_back({texture, {vertices.begin(), vertices.end()}});
    }
    // Clipping is ignored here: whatever a clipped node draws would be recorded in full. Tests of
    // clipping need real pixels.
    void beginClipMask() override {}
    void endClipMask(bool) override {}
    void popClip() override {}
    std::vector<Call> calls;
};

// Three columns by two rows, listed top row first. Tile ids start at 1 and 0 means an empty cell,
// so five of the six cells are filled.
const char* kBoardMap = R"(<map orientation="orthogonal" width="3" height="2" tilewidth="64" tileheight="64">
 <tileset firstgid="1" name="t" tilewidth="64" tileheight="64" columns="2"><image source="board.png" width="128" height="64"/></tileset>
 <layer name="Tile Layer 1" width="3" height="2"><data encoding="csv">1,2,1,2,1,0</data></layer>
</map>)";

}  // namespace

TEST(Nodes, SpriteSizeComesFromThePictureAtTheContentScaleWithoutGl) {
    FixtureFolder folder;
    folder.writeImage("dice.png", Image(64, 32, {1, 1, 1, 255}));
    writeTo(folder);
    Stage stage;
    stage.setContentScaleFactor(2.1333f);
    // Emptied so that a picture cached under the same name by another test cannot stand in for
    // this folder's.
    TextureCache::shared().clear();
    Sprite* sprite = Sprite::create("dice.png");
    EXPECT_STREQ(sprite->kind(), "Sprite");
    EXPECT_EQ(sprite->describePicture(), "dice.png");
    EXPECT_NEAR(sprite->contentSize().width, 64 / 2.1333f, 1e-3);
    EXPECT_NEAR(sprite->contentSize().height, 32 / 2.1333f, 1e-3);

    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("tiles.plist"));
    // The frame lies turned in the sheet, in a part 2 wide and 4 tall, but the sprite must report
    // the upright width: 4 / 2.1333, about 1.875.
    EXPECT_TRUE(sprite->setSpriteFrame("turned.png"));
    EXPECT_EQ(sprite->describePicture(), "turned.png");
    EXPECT_NEAR(sprite->contentSize().width, 4 / 2.1333f, 1e-4);
    EXPECT_FALSE(sprite->setTexture("missing.png"));
    EXPECT_EQ(sprite->describePicture(), "turned.png") << "a failed swap keeps the picture";

    // A missing picture still yields a node, with no picture and zero size, so callers get no null
    // to test for.
    Sprite* lost = Sprite::create("missing.png");
    EXPECT_FALSE(lost->hasPicture());
    EXPECT_EQ(lost->contentSize(), Size(0, 0));
    // The frames are process-wide; left in place, they would be found by name in later tests.
    SpriteFrameCache::shared().clear();
}

// A picture animation shows picture files, even where a sheet has a frame of the same name.
TEST(Nodes, PictureAnimationShowsPictureFilesNotSheetFrames) {
    FixtureFolder folder;
    folder.writeImage("idle.png", Image(8, 8, {1, 1, 1, 255}));
    folder.writeImage("1.png", Image(16, 16, {1, 1, 1, 255}));
    folder.writeImage("2.png", Image(32, 32, {1, 1, 1, 255}));
    Stage stage;
    stage.setContentScaleFactor(1);
    TextureCache::shared().clear();
    Scene* scene = Scene::create();
    stage.runScene(scene);
    Sprite* sprite = Sprite::create("idle.png");
    scene->addChild(sprite);
    // Two pictures at 0.1 each last 0.2. The frames below add up to 0.05, 0.15 and 0.25, so each
    // check falls well inside a picture's turn or past the end, not on a boundary.
    sprite->runAction(actions::pictureAnimation({"1.png", "2.png"}, 0.1f, true));
    stage.frame(0.05);
    EXPECT_EQ(sprite->describePicture(), "1.png");
    EXPECT_EQ(sprite->contentSize(), Size(16, 16));
    stage.frame(0.1);
    EXPECT_EQ(sprite->describePicture(), "2.png");
    EXPECT_EQ(sprite->contentSize(), Size(32, 32));
    stage.frame(0.1);
    EXPECT_EQ(sprite->describePicture(), "idle.png") << "restored at the end";
}

TEST(Nodes, SpriteDrawsItsTintOpacityAndFlip) {
    FixtureFolder folder;
    folder.writeImage("p.png", Image(10, 20, {1, 1, 1, 255}));
    Stage stage;
    Sprite* sprite = Sprite::create("p.png");
    sprite->setColor({255, 0, 128});
    sprite->setOpacity(100);
    sprite->setFlippedX(true);
    sprite->setPosition(50, 50);
    RecordingRenderer recorder;
    // Visited directly, without a scene, so world coordinates are the sprite's own. A 10 x 20
    // picture centred on (50, 50) has its lower-left corner at (45, 40), which is vertex 0. Tint
    // and opacity arrive together in the vertex colour, and the tint is not multiplied by the
    // opacity.
    sprite->visit(recorder, Affine::identity());
    ASSERT_EQ(recorder.calls.size(), 1u);
    const auto& v = recorder.calls[0].vertices;
    EXPECT_EQ(v[0].color, (Color4B{255, 0, 128, 100}));
    EXPECT_FLOAT_EQ(v[0].x, 45) << "anchored at its centre";
    EXPECT_FLOAT_EQ(v[0].y, 40);
    EXPECT_FLOAT_EQ(v[0].u, 1) << "flipped: the left corner shows the picture's right edge";
    Sprite::destroyUnowned();
}

// Nothing is drawn here: size and line count must be right straight after each setter, since
// layout code reads them before the first frame.
TEST(Nodes, LabelKnowsItsSizeAtOnceAndDescribesItsText) {
    Stage stage;
    Label* label = Label::create("25K", FontLibrary::defaultFontPath(), 20);
    EXPECT_STREQ(label->kind(), "Label");
    EXPECT_EQ(label->describeText(), "25K");
    Size before = label->contentSize();
    EXPECT_GT(before.width, 0);
    label->setString("250K coins");
    EXPECT_GT(label->contentSize().width, before.width);
    // A width of 40 is narrower than the text, so it wraps, and the label then reports the given
    // width, not that of its longest line.
    label->setDimensions(40, 0);
    EXPECT_EQ(label->contentSize().width, 40);
    EXPECT_GE(label->lineCount(), 2);
}

// Pages of scrolling lists and hidden pages build their labels up front: only the ones shown are drawn
// into the atlas, each as render() draws it, and a changed text gives its old place back at once.
TEST(Nodes, ALabelTakesAtlasPlaceOnlyOnceShownAndShowsWhatTheRendererDraws) {
    Stage stage;
    LabelStyle style;
    style.fontFile = FontLibrary::defaultFontPath();
    style.fontSize = 20;
    style.bold = true;
    style.outline = true;
    style.outlineWidth = 2;
    Label* shown = Label::create("Afghanistan", style);
    Label* hidden = Label::create("Zimbabwe", style);
    // Rendered independently with the same style and display scale, as the reference for both the
    // measured size and the drawn pixels.
    const RenderedText expected = TextRenderer::render("Afghanistan", style, DisplayScale::current());
    EXPECT_EQ(shown->contentSize(), expected.contentSize) << "measured as it will be drawn";
    EXPECT_FALSE(shown->holdsAtlasSlot());

    RecordingRenderer recorder;
    shown->visit(recorder, Affine::identity());
    ASSERT_EQ(recorder.calls.size(), 1u);
    ASSERT_TRUE(shown->holdsAtlasSlot());
    EXPECT_FALSE(hidden->holdsAtlasSlot()) << "never shown";
    // Valid only while the label holds its place; setString below gives the place up, so all reads
    // through this pointer come before it.
    const TextureAtlas::Slot* slot = shown->atlasSlot();
    EXPECT_EQ(recorder.calls[0].texture, slot->texture().get());
    // Both pictures are read over the slot's size, so the sizes must agree before the comparison
    // starts.
    ASSERT_EQ(slot->width(), expected.image.width());
    ASSERT_EQ(slot->height(), expected.image.height());
    const Image& page = slot->texture()->image();
    // Mismatches are counted so that a wrong rendering gives one failure with a number, not one
    // per pixel.
    int differing = 0;
    for (int y = 0; y < slot->height(); ++y) {
        for (int x = 0; x < slot->width(); ++x) {
            if (page.pixel(slot->x() + x, slot->y() + y) != expected.image.pixel(x, y)) ++differing;
        }
    }
    EXPECT_EQ(differing, 0);

    shown->setString("India");
    EXPECT_FALSE(shown->holdsAtlasSlot()) << "the old text's place is free at once";
    EXPECT_EQ(shown->contentSize(),
              TextRenderer::measure("India", style, DisplayScale::current()).contentSize);
    Label::destroyUnowned();
}

TEST(Nodes, LayerColorStandsOnItsLowerLeftCornerWhateverItsAnchor) {
    Stage stage;
    LayerColor* layer = LayerColor::create({10, 20, 30, 200}, 100, 50);
    // If the anchor counted, a 100 x 50 layer at (10, 10) would have its corner at (-40, -15); it
    // must stay at (10, 10).
    layer->setAnchorPoint({0.5f, 0.5f});
    layer->setPosition(10, 10);
    RecordingRenderer recorder;
    layer->visit(recorder, Affine::identity());
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_FLOAT_EQ(recorder.calls[0].vertices[0].x, 10);
    EXPECT_FLOAT_EQ(recorder.calls[0].vertices[0].y, 10);
    EXPECT_EQ(recorder.calls[0].vertices[0].color, (Color4B{10, 20, 30, 200}));
}

// What a player sees inside such a layer is also where touches find it: a widget drawn at a point takes
// the tap at that point, and its box in the world is the one drawn.
TEST(Nodes, TouchesFindWhatALayerColorDrawsWhateverItsAnchor) {
    Stage stage;
    Scene* scene = Scene::create();
    stage.runScene(scene);
    LayerColor* layer = LayerColor::create({0, 0, 0, 128}, 200, 100);
    layer->setAnchorPoint({0.5f, 0.5f});
    // The layer's corner is drawn at (100, 100), so the button at (10, 10) inside it covers 110 to
    // 130 on both axes and (120, 120) is its centre. Were the anchor applied, the 200 x 100 layer
    // would start at (0, 50) and the button's centre would be (20, 70), the point that must find
    // nothing.
    layer->setPosition(100, 100);
    scene->addChild(layer);
    Widget* button = Widget::create();
    button->setContentSize({20, 20});
    button->setPosition(10, 10);
    button->setTouchEnabled(true);
    layer->addChild(button);

    RecordingRenderer recorder;
    stage.drawRunningScene(recorder);
    ASSERT_FALSE(recorder.calls.empty());
    EXPECT_FLOAT_EQ(recorder.calls[0].vertices[0].x, 100);
    EXPECT_FLOAT_EQ(recorder.calls[0].vertices[0].y, 100);
    EXPECT_EQ(button->worldBoundingBox(), Rect(110, 110, 20, 20));
    const std::vector<Widget*> hits = stage.touchTargetsAt({120, 120});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits.front(), button);
    EXPECT_TRUE(stage.touchTargetsAt({20, 70}).empty()) << "where the anchor alone would have put it";
}

TEST(Nodes, ProgressTimerClampsPercentageAndDrawsNothingAtZero) {
    FixtureFolder folder;
    folder.writeImage("ring.png", Image(10, 10, {1, 1, 1, 255}));
    Stage stage;
    ProgressTimer* timer = ProgressTimer::create(Sprite::create("ring.png"));
    EXPECT_STREQ(timer->kind(), "ProgressTimer");
    EXPECT_EQ(timer->describePicture(), "ring.png");
    // Out-of-range values are clamped when set, as percentage() shows: 140 becomes 100 and -3
    // becomes 0. The visit below therefore draws at exactly zero, which must produce no call at
    // all, not an empty one.
    timer->setPercentage(140);
    EXPECT_EQ(timer->percentage(), 100);
    timer->setPercentage(-3);
    EXPECT_EQ(timer->percentage(), 0);
    RecordingRenderer recorder;
    timer->visit(recorder, Affine::identity());
    EXPECT_TRUE(recorder.calls.empty());
}

TEST(Nodes, TileMapLayersDrawBelowEveryChildAndTilesSitWhereThePositionSays) {
    FixtureFolder folder;
    folder.write("NewTileMap_64.tmx", kBoardMap);
    folder.writeImage("board.png", Image(128, 64, {1, 1, 1, 255}));
    Stage stage;
    // At a scale of 2 a 64-pixel tile is 32 points, so the map measures 3 * 32 by 2 * 32. Rows
    // count from the top while y grows upwards: cell (2, 0) has its lower-left corner at (2 * 32,
    // 1 * 32).
    stage.setContentScaleFactor(2);
    TileMap* map = TileMap::create("NewTileMap_64.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_STREQ(map->kind(), "TileMap");
    EXPECT_EQ(map->contentSize(), Size(96, 64));
    EXPECT_EQ(map->positionAt(2, 0), Vec2(64, 32));
    TileMapLayer* layer = map->layerNamed("Tile Layer 1");
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->texture(), nullptr);
    layer->texture()->setFilter(TextureFilter::Linear);
    EXPECT_EQ(layer->tileGidAt(1, 0), 2);

    Sprite* token = Sprite::create("board.png");
    map->addChild(token, -5);
    map->setScale(0.5f);
    RecordingRenderer recorder;
    map->visit(recorder, Affine::identity());
    ASSERT_EQ(recorder.calls.size(), 2u);
    // The whole layer is one call with four vertices per filled tile, 20 in all; the empty cell
    // adds none.
    EXPECT_EQ(recorder.calls[0].vertices.size(), 5u * 4) << "the five filled tiles first";
    EXPECT_EQ(recorder.calls[1].texture, token->texture().get())
        << "then the child, though its z is negative";
    // Tile (0, 0) is the top-left one: its lower-left corner at (0, 32) in the map, (0, 16) at half scale.
    EXPECT_FLOAT_EQ(recorder.calls[0].vertices[0].x, 0);
    EXPECT_FLOAT_EQ(recorder.calls[0].vertices[0].y, 16);
    // Unlike a sprite with a missing picture, a map whose file is missing gives null, so callers
    // must check.
    EXPECT_EQ(TileMap::create("absent.tmx"), nullptr);
}

// The same map is visited again after each change. Vertices kept from an earlier draw must not
// survive a new position, opacity or scale.
TEST(Nodes, TileMapFollowsAMoveAndAFadeAfterDrawingInPlace) {
    FixtureFolder folder;
    folder.write("NewTileMap_64.tmx", kBoardMap);
    folder.writeImage("board.png", Image(128, 64, {1, 1, 1, 255}));
    Stage stage;
    TileMap* map = TileMap::create("NewTileMap_64.tmx");
    ASSERT_NE(map, nullptr);
    // Draws the map into a fresh recorder and returns vertex 0 of its first call, the lower-left
    // corner of tile (0, 0).
    auto firstCorner = [&] {
        RecordingRenderer recorder;
        map->visit(recorder, Affine::identity());
        EXPECT_FALSE(recorder.calls.empty());
        // EXPECT_FALSE does not stop the lambda, and a fatal ASSERT cannot be used in a function
        // that returns a value, so an empty recording falls back to a zero vertex instead of being
        // indexed.
        return recorder.calls.empty() ? Vertex{} : recorder.calls[0].vertices[0];
    };
    // Tile (0, 0) is the top-left one: its lower-left corner at (0, 64).
    EXPECT_EQ(firstCorner().y, 64);
    EXPECT_EQ(firstCorner().y, 64) << "an unchanged map draws the same";
    map->setPosition({10, 20});
    Vertex moved = firstCorner();
    EXPECT_EQ(moved.x, 10);
    // The corner's 64 inside the map plus the map's own 20.
    EXPECT_EQ(moved.y, 84);
    map->setCascadeOpacityEnabled(true);
    map->setOpacity(128);
    EXPECT_EQ(firstCorner().color.a, 128);
    map->setScale(0.5f);
    // Scaling halves the offset inside the map, 64 to 32, but not the map's position, 20.
    EXPECT_EQ(firstCorner().y, 20 + 32);
}

TEST(Nodes, Scale9KeepsCornersAndStretchesTheMiddle) {
    FixtureFolder folder;
    folder.writeImage("panel.png", Image(30, 30, {1, 1, 1, 255}));
    Stage stage;
    // The rectangle marks the stretchable middle: 10 to 20 on both axes of a 30 x 30 picture,
    // leaving borders of 10. At 100 x 60 the borders stay, so the middle becomes 100 - 20 = 80 by
    // 60 - 20 = 40.
    Scale9Sprite* panel = Scale9Sprite::create("panel.png", Rect(10, 10, 10, 10));
    EXPECT_STREQ(panel->kind(), "Scale9Sprite");
    EXPECT_EQ(panel->contentSize(), Size(30, 30));
    panel->setPreferredSize({100, 60});
    panel->setAnchorPoint({0, 0});
    RecordingRenderer recorder;
    panel->visit(recorder, Affine::identity());
    ASSERT_EQ(recorder.calls.size(), 1u);
    const auto& v = recorder.calls[0].vertices;
    // Nine pieces of four vertices each. Piece 4, starting at vertex 16, is the centre; within a
    // piece, vertex 1 lies to the right of vertex 0 and vertex 2 above it.
    ASSERT_EQ(v.size(), 36u);
    // The top-left corner piece keeps 10 x 10 points; the centre piece spans 80 x 40.
    EXPECT_FLOAT_EQ(v[1].x - v[0].x, 10);
    EXPECT_FLOAT_EQ(v[2].y - v[0].y, 10);
    EXPECT_FLOAT_EQ(v[4 * 4 + 1].x - v[4 * 4].x, 80);
    EXPECT_FLOAT_EQ(v[4 * 4 + 2].y - v[4 * 4].y, 40);
}

TEST(Nodes, CaptureWithoutAGlRendererFailsOnTheNextFrame) {
    Stage stage;
    stage.runScene(Scene::create());
    // The renderer is process-wide, so it is cleared here in case another test has set one.
    ScreenCapture::setRenderer(nullptr);
    int calls = 0;
    // Starts as true so that the final false can only have come from the callback.
    bool succeeded = true;
    ScreenCapture::captureScreen("Screenshot.png", [&](bool ok, const std::string&) {
        ++calls;
        succeeded = ok;
    });
    // The callback must not run inside captureScreen itself, even though failure is already
    // certain; it comes while the stage advances, and only once over two steps.
    EXPECT_EQ(calls, 0);
    stage.advance(1.0 / 60);
    stage.advance(1.0 / 60);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(succeeded);
}

TEST_F(OffscreenGl, ClippingNodeWithAnInvisibleSpriteStencilClipsByItsQuad) {
    FixtureFolder folder;
    folder.writeImage("stencil.png", Image(20, 20, {255, 255, 255, 255}));
    Stage stage;
    stage.setContentScaleFactor(1);
    Scene* scene = Scene::create();
    stage.runScene(scene);
    Sprite* stencil = Sprite::create("stencil.png");
    // Invisible on screen, yet its quad must still mark the clip area: 20 x 20 centred on (48,
    // 48), so 38 to 58 on both axes.
    stencil->setOpacity(0);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setPosition(48, 48);
    LayerColor* fill = LayerColor::create({255, 0, 0, 255}, 96, 96);
    // Offset by the clip's own position, the fill covers the entire 96 x 96 frame. Whether a pixel
    // is red or the black of the clear then depends on the clip alone.
    fill->setPosition(-48, -48);
    clip->addChild(fill);
    scene->addChild(clip);
    ScreenCapture::setRenderer(renderer.get());
    begin();
    stage.drawRunningScene(*renderer);
    renderer->endFrame();
    Image frame = renderer->readPixels();
    EXPECT_COLOR(at(frame, 48, 48), kRed);
    // (57, 57) is just inside the quad's corner and (60, 48) just outside its right edge.
    EXPECT_COLOR(at(frame, 57, 57), kRed);
    EXPECT_COLOR(at(frame, 60, 48), (Color4B{0, 0, 0, 255}));

    // The same scene is drawn again with only the inversion changed, so red and black must swap
    // sides.
    clip->setInverted(true);
    begin();
    stage.drawRunningScene(*renderer);
    renderer->endFrame();
    frame = renderer->readPixels();
    EXPECT_COLOR(at(frame, 48, 48), (Color4B{0, 0, 0, 255}));
    EXPECT_COLOR(at(frame, 70, 48), kRed);
    // The fixture owns the renderer and destroys it after the test, so the shared pointer to it
    // has to be cleared first or it would dangle.
    ScreenCapture::setRenderer(nullptr);
}
