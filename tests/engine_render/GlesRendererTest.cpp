/*
 * Draws small scenes into an offscreen context, reads the pixels back and checks their colours.
 * Each test issues its draws between begin() and endFrame(), and only then asks for the pixels or
 * the frame's counts. Drawing and the at() helper measure y from the bottom, while an Image keeps
 * its top row first. Besides colours, the tests cover batching, clip masks, captures, the life of
 * a texture's pixels and when a window appears.
 */
#include "engine/render/GlesRenderer.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "FixtureFolder.h"
#include "OffscreenGl.h"
#include "Pixels.h"
#include "engine/render/Quad.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

// Without a texture the quad is plain colour. The transform is the identity, so the rectangle is
// already in the coordinates that the pixel checks use.
void drawRect(Renderer& renderer, Rect rect, Color4B color, const Texture* texture = nullptr,
              BlendMode blend = BlendMode::Alpha) {
    Quad quad = Quad::make(rect, {}, Affine::identity(), color);
    renderer.drawTriangles(texture, blend, quad.vertices, Quad::kIndices);
}

// Four 2x2 quadrants: red, green / blue, white (top row first).
Image quadrants() {
    Image image(2, 2);
    image.setPixel(0, 0, kRed);
    image.setPixel(1, 0, kGreen);
    image.setPixel(0, 1, kBlue);
    image.setPixel(1, 1, {255, 255, 255, 255});
    return image;
}

Texture quadrantTexture() {
    // Nearest sampling keeps each stretched pixel one pure colour. A smoothing filter would mix
    // neighbours and blur the colours the tests compare.
    return Texture(quadrants(), TextureFilter::Nearest);
}

}  // namespace

TEST_F(OffscreenGl, ContextHasTheRequestedBuffers) {
    GlAttributes bits = context->grantedAttributes();
    EXPECT_EQ(bits.red, 8);
    EXPECT_EQ(bits.alpha, 8);
    EXPECT_EQ(bits.depth, 24);
    EXPECT_EQ(bits.stencil, 8);
}

TEST_F(OffscreenGl, TexturedQuadShowsThePictureUprightWithTheTopRowAtTheTop) {
    Texture texture = quadrantTexture();
    begin();
    // Two pixels across 40 points make each quadrant 20 wide. The point (10, 30) is thus in the
    // upper left one, which is red, and (50, 50) lies outside the quad.
    drawRect(*renderer, Rect(0, 0, 40, 40), {255, 255, 255, 255}, &texture);
    renderer->endFrame();
    Image frame = renderer->readPixels();
    EXPECT_COLOR(at(frame, 10, 30), kRed);
    EXPECT_COLOR(at(frame, 30, 30), kGreen);
    EXPECT_COLOR(at(frame, 10, 10), kBlue);
    EXPECT_COLOR(at(frame, 50, 50), kBlack);
}

TEST_F(OffscreenGl, AFilePictureLeavesMemoryOnceUploadedAndIsDecodedAgainForANewContextOrAReader) {
    FixtureFolder folder;
    ASSERT_TRUE(folder.writeImage("quadrants.png", quadrants()));
    TextureCache cache;
    auto texture = cache.addImage("quadrants.png");
    ASSERT_NE(texture, nullptr);
    // The cache made this texture, so the filter that keeps the quadrants pure has to be set here.
    texture->setFilter(TextureFilter::Nearest);
    // Reaches renderer through the fixture on each call, so after SetUp() below it draws with the
    // new renderer and the same texture.
    auto drawAndCheck = [&](const char* when) {
        begin();
        drawRect(*renderer, Rect(0, 0, 40, 40), {255, 255, 255, 255}, texture.get());
        renderer->endFrame();
        Image frame = renderer->readPixels();
        EXPECT_COLOR(at(frame, 10, 30), kRed) << when;
        EXPECT_COLOR(at(frame, 30, 10), (Color4B{255, 255, 255, 255})) << when;
    };
    EXPECT_FALSE(texture->holdsPixels()) << "not decoded before it is first drawn";
    drawAndCheck("first upload");
    EXPECT_FALSE(texture->holdsPixels());
    EXPECT_EQ(texture->pixelWidth(), 2) << "the size outlives the pixels";

    // The renderer goes first, while the context its GL objects belong to still exists. The
    // texture outlives both, and its next draw has to upload it again from the file.
    renderer.reset();
    context.reset();
    SetUp();
    drawAndCheck("a new context");
    EXPECT_FALSE(texture->holdsPixels());

    // Asking for the image decodes the file once more, and from then on the pixels stay, even
    // after another draw.
    EXPECT_EQ(texture->image().pixel(1, 0), kGreen) << "a reader gets the picture back";
    drawAndCheck("after reading");
    EXPECT_TRUE(texture->holdsPixels()) << "a picture that is read keeps its pixels";
}

TEST_F(OffscreenGl, ADecodedPictureWithNoFileKeepsItsPixelsAfterUpload) {
    Texture texture = quadrantTexture();
    begin();
    drawRect(*renderer, Rect(0, 0, 40, 40), {255, 255, 255, 255}, &texture);
    renderer->endFrame();
    // There is no file to decode again from, so dropping the pixels would leave nothing for a
    // later upload or reader.
    EXPECT_TRUE(texture.holdsPixels());
    EXPECT_EQ(texture.image().pixel(0, 1), kBlue);
}

TEST_F(OffscreenGl, VertexColourTintsAndAlphaBlendsOverWhatIsBelow) {
    begin();
    drawRect(*renderer, Rect(0, 0, 40, 40), kBlue);
    drawRect(*renderer, Rect(0, 0, 40, 40), {255, 0, 0, 128});
    renderer->endFrame();
    // Alpha 128 keeps 128/255 of the red, which is 128, and lets through 127/255 of the blue
    // below, which is 127.
    EXPECT_COLOR(at(renderer->readPixels(), 20, 20), (Color4B{128, 0, 127, 255}));
}

TEST_F(OffscreenGl, QuadsSharingTextureAndBlendGoOutAsOneDrawCall) {
    Texture atlas = quadrantTexture();
    // The same picture in a second Texture object: batches are split by texture object, not by
    // content.
    Texture other = quadrantTexture();
    begin();
    for (int i = 0; i < 50; ++i) drawRect(*renderer, Rect(i, 0, 4, 4), kRed, &atlas);
    // The fifty quads are only gathered so far. They go out when the texture or blend mode
    // changes, or at the end of the frame.
    EXPECT_EQ(renderer->currentFrameStats().drawCalls, 0);
    drawRect(*renderer, Rect(0, 10, 4, 4), kRed, &other);
    drawRect(*renderer, Rect(0, 20, 4, 4), kRed, &other, BlendMode::Additive);
    drawRect(*renderer, Rect(0, 30, 4, 4), kRed, &atlas);
    renderer->endFrame();
    const FrameStats& stats = renderer->lastFrameStats();
    // Fifty quads from atlas, one from other, one from other with additive blending, and one from
    // atlas again: four calls for 50 + 3 = 53 quads.
    EXPECT_EQ(stats.drawCalls, 4);
    EXPECT_EQ(stats.quads, 53);
    EXPECT_EQ(stats.textureSwitches, 3);  // atlas, other (both blends), atlas again
}

// Skipping only the bad index would shift every later triangle of the call onto the wrong corners; the
// whole call goes instead, with a log line, and what the batch held before it is drawn as it was.
TEST_F(OffscreenGl, ADrawNamingAVertexItDoesNotHaveIsSkippedWhole) {
    begin();
    drawRect(*renderer, Rect(0, 0, 40, 40), kBlue);
    Quad quad = Quad::make(Rect(50, 0, 40, 40), {}, Affine::identity(), kRed);
    // The quad has four vertices, so index 7 names none. The first and last triangles are valid by
    // themselves, which shows whether the whole call is dropped or just a part of it.
    const std::array<uint16_t, 9> indices{0, 1, 2, 7, 1, 3, 2, 1, 3};
    testing::internal::CaptureStderr();
    renderer->drawTriangles(nullptr, BlendMode::Alpha, quad.vertices, indices);
    const std::string logged = testing::internal::GetCapturedStderr();
    renderer->endFrame();
    EXPECT_NE(logged.find("names vertex 7"), std::string::npos) << logged;
    const Image frame = renderer->readPixels();
    EXPECT_COLOR(at(frame, 20, 20), kBlue);
    EXPECT_COLOR(at(frame, 70, 30), kBlack) << "no triangle of the bad call is drawn";
    EXPECT_COLOR(at(frame, 55, 5), kBlack);
    // Only the blue quad counts; the skipped call adds nothing to the frame's figures.
    EXPECT_EQ(renderer->lastFrameStats().quads, 1);
}

TEST_F(OffscreenGl, ClipMaskIsTheWholeGeometryEvenWhenTransparent) {
    begin();
    renderer->beginClipMask();
    // Fully transparent, so it would draw nothing visible, yet its whole area must let later
    // drawing through: the mask follows the shape and not the alpha.
    drawRect(*renderer, Rect(20, 20, 20, 20), {255, 255, 255, 0});
    renderer->endClipMask(false);
    drawRect(*renderer, Rect(0, 0, 96, 96), kGreen);
    renderer->popClip();
    drawRect(*renderer, Rect(60, 60, 10, 10), kRed);
    renderer->endFrame();
    Image frame = renderer->readPixels();
    EXPECT_COLOR(at(frame, 30, 30), kGreen);
    EXPECT_COLOR(at(frame, 10, 10), kBlack) << "the mask itself never reaches the colour buffer";
    EXPECT_COLOR(at(frame, 50, 30), kBlack);
    EXPECT_COLOR(at(frame, 65, 65), kRed) << "drawing after popClip is not clipped";
}

TEST_F(OffscreenGl, InvertedAndNestedClipsCombine) {
    begin();
    renderer->beginClipMask();
    drawRect(*renderer, Rect(0, 0, 60, 96), kRed);  // left part
    renderer->endClipMask(false);
    renderer->beginClipMask();
    drawRect(*renderer, Rect(20, 0, 20, 96), kRed);  // a band to cut out
    // With true the mask keeps what lies outside it. Together with the outer clip, blue can appear
    // for x from 0 to 20 and from 40 to 60.
    renderer->endClipMask(true);
    drawRect(*renderer, Rect(0, 0, 96, 96), kBlue);
    // Takes off the inner clip only. The green strip therefore fills the band at x = 30 again, but
    // still ends at the outer clip's edge at 60.
    renderer->popClip();
    drawRect(*renderer, Rect(0, 80, 96, 16), kGreen);  // only the outer clip holds here
    renderer->popClip();
    renderer->endFrame();
    Image frame = renderer->readPixels();
    EXPECT_COLOR(at(frame, 10, 40), kBlue);
    EXPECT_COLOR(at(frame, 30, 40), kBlack);
    EXPECT_COLOR(at(frame, 50, 40), kBlue);
    EXPECT_COLOR(at(frame, 70, 40), kBlack);
    EXPECT_COLOR(at(frame, 30, 90), kGreen);
    EXPECT_COLOR(at(frame, 70, 90), kBlack);
}

TEST_F(OffscreenGl, SecondClipAtTheSameLevelForgetsTheFirstMask) {
    begin();
    for (float x : {0.0f, 50.0f}) {
        renderer->beginClipMask();
        drawRect(*renderer, Rect(x, 0, 20, 20), kRed);
        renderer->endClipMask(false);
        // Fills the full width each time, so the mask alone decides where the colour lands. Were
        // the first mask still in force in the second round, blue would cover the green at (10,
        // 10).
        drawRect(*renderer, Rect(0, 0, 96, 20), x == 0 ? kGreen : kBlue);
        renderer->popClip();
    }
    renderer->endFrame();
    Image frame = renderer->readPixels();
    EXPECT_COLOR(at(frame, 10, 10), kGreen);
    EXPECT_COLOR(at(frame, 60, 10), kBlue);
    EXPECT_COLOR(at(frame, 35, 10), kBlack);
}

TEST_F(OffscreenGl, CaptureWritesTheNextFrameAndReportsItsFullPath) {
    std::filesystem::path folder = std::filesystem::path(PAWNLOOM_ARTIFACTS_DIR) / "engine_render";
    std::filesystem::create_directories(folder);
    // A plain file name is placed in this folder, and the callback is given the absolute path.
    renderer->setCaptureFolder(folder.string());
    bool called = false;
    bool succeeded = false;
    std::string written;
    renderer->captureNextFrame("capture.png", [&](bool ok, const std::string& path) {
        called = true;
        succeeded = ok;
        written = path;
    });
    begin();
    drawRect(*renderer, Rect(0, 48, 96, 48), kRed);
    EXPECT_FALSE(called) << "the frame is captured once it is drawn";
    renderer->endFrame();
    ASSERT_TRUE(called);
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(std::filesystem::path(written),
              std::filesystem::absolute(folder / "capture.png").lexically_normal());
    auto saved = Image::fromFile(written);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->width(), kWidth);
    // Saved rows count from the top: the quad covers y from 48 up to 96, the upper half, so row 10
    // is red and row 80 is background.
    EXPECT_COLOR(saved->pixel(10, 10), kRed);
    EXPECT_COLOR(saved->pixel(10, 80), kBlack);

    // Cleared so that a second call of the callback in the next frame would show.
    called = false;
    begin();
    renderer->endFrame();
    EXPECT_FALSE(called) << "one request captures one frame";
}

TEST_F(OffscreenGl, CaptureIntoAMissingFolderReportsFailure) {
    bool succeeded = true;
    bool called = false;
    renderer->captureNextFrame("/nonexistent-folder/shot.png", [&](bool ok, const std::string&) {
        // The callback must come even when the file cannot be written, or a caller waiting for it
        // would never learn of the failure. Both flags start at the opposite of what is expected.
        called = true;
        succeeded = ok;
    });
    begin();
    renderer->endFrame();
    EXPECT_TRUE(called);
    EXPECT_FALSE(succeeded);
}

// The window is mapped with its first frame already in it, never empty before it.
TEST_F(OffscreenGl, AWindowHiddenUntilItsFirstFrameShowsWithThatFrame) {
    engine::GlContext::Options options;
    options.width = kWidth;
    options.height = kHeight;
    options.surface = engine::GlContext::Surface::Window;
    options.hiddenUntilFirstFrame = true;
    std::string error;
    auto window = engine::GlContext::create(options, &error);
    ASSERT_NE(window, nullptr) << error;
    // The GL calls below act on whichever context is current, so without this they would clear the
    // fixture's surface instead of the window.
    window->makeCurrent();
    EXPECT_NE(SDL_GetWindowFlags(window->window()) & SDL_WINDOW_HIDDEN, 0u);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_NE(SDL_GetWindowFlags(window->window()) & SDL_WINDOW_HIDDEN, 0u)
        << "drawing alone does not show it";
    // Presenting the first frame is what makes the window appear.
    window->swapBuffers();
    EXPECT_NE(SDL_GetWindowFlags(window->window()) & SDL_WINDOW_SHOWN, 0u);
    EXPECT_EQ(SDL_GetWindowFlags(window->window()) & SDL_WINDOW_HIDDEN, 0u);

    // The counterpart: with the option off, the window is already visible when create returns,
    // before any frame is drawn.
    options.hiddenUntilFirstFrame = false;
    auto shownAtOnce = engine::GlContext::create(options, &error);
    ASSERT_NE(shownAtOnce, nullptr) << error;
    EXPECT_NE(SDL_GetWindowFlags(shownAtOnce->window()) & SDL_WINDOW_SHOWN, 0u);
    // Hands the GL calls back to the fixture's own context before its objects are torn down, since
    // the test made the window's context current.
    context->makeCurrent();
}
