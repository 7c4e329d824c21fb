/*
 * Builds a scene from sheet sprites, text, a clipped layer and a progress timer, draws one frame
 * offscreen and checks colours at chosen points. The frame travels through the renderer's capture
 * to a PNG on disk and is read back from there, so the capture path is tested along with the
 * drawing. Nodes are placed in design points with y up, and one point is one pixel, which lets the
 * checks be worked out from positions and sizes.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "OffscreenGl.h"
#include "Pixels.h"
#include "SheetFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

using namespace engine;
using namespace sheet_fixture;

namespace {

constexpr Color4B kBlack{0, 0, 0, 255};

// Counts the pixels in the box whose colour channels each differ by less than 30 from the given
// colour. The box has y up while image rows run downwards, hence the flip by height; its upper and
// right edges are left out.
int countNear(const Image& frame, Rect box, Color4B colour, int height) {
    int count = 0;
    for (int y = static_cast<int>(box.minY()); y < static_cast<int>(box.maxY()); ++y)
        for (int x = static_cast<int>(box.minX()); x < static_cast<int>(box.maxX()); ++x) {
            Color4B p = frame.pixel(x, height - 1 - y);
            if (std::abs(p.r - colour.r) < 30 && std::abs(p.g - colour.g) < 30 &&
                std::abs(p.b - colour.b) < 30)
                ++count;
        }
    return count;
}

}  // namespace

// A small scene drawn offscreen: sprites from a sheet, a label, a circle-clipped layer and a radial timer at
// 25 %. Each must show where it stands; the frame is kept as an artifact.
TEST_F(OffscreenGl, SceneShowsSheetSpritesLabelClippedCircleAndRadialTimer) {
    FixtureFolder folder;
    writeTo(folder);
    folder.writeImage("bar.png", Image(20, 20, {255, 255, 255, 255}));
    Stage stage;
    stage.setContentScaleFactor(1);
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("tiles.plist"));
    Scene* scene = Scene::create();
    stage.runScene(scene);

    Sprite* red = Sprite::createWithSpriteFrameName("red.png");
    // Nearest filtering keeps the fivefold enlargement from blending neighbouring sheet pixels
    // into the colours checked below.
    red->texture()->setFilter(TextureFilter::Nearest);
    red->setPosition(12, 84);
    red->setScale(5);
    scene->addChild(red);
    Sprite* turned = Sprite::createWithSpriteFrameName("turned.png");
    turned->setPosition(44, 84);
    turned->setScale(5);
    scene->addChild(turned);

    LabelStyle style;
    style.fontFile = FontLibrary::defaultFontPath();
    style.fontSize = 18;
    style.color = {255, 255, 0, 255};
    Label* label = Label::create("Hi", style);
    label->setPosition(80, 84);
    scene->addChild(label);

    DrawNode* circle = DrawNode::create();
    circle->drawSolidCircle({0, 0}, 15, 0, 300, {255, 255, 255, 255});
    ClippingNode* clip = ClippingNode::create(circle);
    clip->setPosition(24, 30);
    LayerColor* green = LayerColor::create({0, 255, 0, 255}, 96, 96);
    // A layer is placed by its lower-left corner, so moving the 96 x 96 square by -48 centres it
    // on the clipping node and covers the whole circle.
    green->setPosition(-48, -48);
    clip->addChild(green);
    scene->addChild(clip);

    ProgressTimer* timer = ProgressTimer::create(Sprite::create("bar.png"));
    timer->setPercentage(25);
    timer->setPosition(70, 30);
    timer->setColor({0, 0, 255});
    scene->addChild(timer);

    std::filesystem::path artifacts = std::filesystem::path(PAWNLOOM_ARTIFACTS_DIR) / "engine_render";
    std::filesystem::create_directories(artifacts);
    renderer->setCaptureFolder(artifacts.string());
    std::string written;
    // The path stays empty if the capture fails, and the assertion after endFrame then stops the
    // test before it reads a file.
    renderer->captureNextFrame("scene.png", [&](bool ok, const std::string& path) {
        if (ok) written = path;
    });
    stage.advance(1.0 / 60);
    begin();
    stage.drawRunningScene(*renderer);
    renderer->endFrame();
    ASSERT_FALSE(written.empty());
    auto shot = Image::fromFile(written);
    ASSERT_TRUE(shot.has_value());
    const Image& frame = *shot;

    EXPECT_COLOR(at(frame, 12, 84), kRed);
    // The 4 x 2 picture at scale 5 covers x 34 to 54 and y 79 to 89: green lies above y 84, blue
    // below it, and the white column starts at x 49.
    EXPECT_COLOR(at(frame, 40, 87), kGreen) << "upper half of the turned frame";
    EXPECT_COLOR(at(frame, 40, 81), kBlue);
    EXPECT_COLOR(at(frame, 53, 84), kWhite) << "its right column";

    Rect labelBox(80 - label->contentSize().width / 2, 84 - label->contentSize().height / 2,
                  label->contentSize().width, label->contentSize().height);
    EXPECT_GT(countNear(frame, labelBox, style.color, kHeight), 15) << "the label's yellow text";
    EXPECT_EQ(countNear(frame, Rect(80, 60, 16, 10), style.color, kHeight), 0);

    EXPECT_COLOR(at(frame, 24, 30), kGreen);
    EXPECT_COLOR(at(frame, 24 + 13, 30), kGreen);
    EXPECT_COLOR(at(frame, 24, 30 - 13), kGreen);
    // The point (12, 12) from the centre is about 17 away, past the radius of 15.
    EXPECT_COLOR(at(frame, 24 + 12, 30 + 12), kBlack) << "inside the layer's square, outside the circle";
    EXPECT_COLOR(at(frame, 24 + 17, 30), kBlack);

    // The 20 x 20 bar covers x 60 to 80 and y 20 to 40; a quarter turn clockwise from straight up
    // fills its top right, and the tint turns white into blue.
    EXPECT_COLOR(at(frame, 75, 35), kBlue) << "the first quarter: top right";
    EXPECT_COLOR(at(frame, 65, 35), kBlack);
    EXPECT_COLOR(at(frame, 65, 25), kBlack);
    EXPECT_COLOR(at(frame, 75, 25), kBlack);

    const FrameStats& stats = renderer->lastFrameStats();
    EXPECT_GE(stats.drawCalls, 4);
    EXPECT_GE(stats.quads, 3);
    // The shared cache outlives this test, so its frames are dropped here.
    SpriteFrameCache::shared().clear();
}
