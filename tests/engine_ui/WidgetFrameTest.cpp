#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "UiFixture.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlesRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Switch.h"
#include "engine/ui/TextField.h"

namespace engine {

inline std::ostream& operator<<(std::ostream& out, const Color4B& c) {
    return out << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
}

}  // namespace engine

using namespace engine;
using namespace engine::ui;

namespace {

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kOnGreen{0, 180, 0, 255};
constexpr Color4B kOffGrey{90, 90, 90, 255};
constexpr Color4B kThumbBlue{0, 0, 220, 255};
constexpr Color4B kPlaceholderYellow{255, 255, 0, 255};
constexpr Color4B kRowCyan{0, 160, 160, 255};

bool near(Color4B a, Color4B b) {
    return std::abs(a.r - b.r) < 30 && std::abs(a.g - b.g) < 30 && std::abs(a.b - b.b) < 30;
}

// A few widgets drawn into one offscreen frame, one design point per pixel, y up from the bottom:
//   a picture button with a white title    at (60, 200), 100 x 40
//   a switch off and a switch on           at (60, 130) and (180, 130), 80 x 30, thumb 30 x 30
//   a text field showing its placeholder   at (180, 200)
//   a list of four 180 x 24 rows, 4 apart  in (20, 10) .. (220, 90): the fourth row lies below the list
class WidgetFrameTest : public UiFixture {
  protected:
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 240;

    void SetUp() override {
        keepGlDriverLoaded();
        std::string error;
        GlContext::Options options;
        options.width = kWidth;
        options.height = kHeight;
        options.surface = GlContext::Surface::Offscreen;
        context = GlContext::create(options, &error);
        ASSERT_NE(context, nullptr) << error;
        renderer = GlesRenderer::create(&error);
        ASSERT_NE(renderer, nullptr) << error;
        stage.setContentScaleFactor(1);
        writePicture("switch_mask.png", 80, 30);
        writePicture("switch_on.png", 80, 30, kOnGreen);
        writePicture("switch_off.png", 80, 30, kOffGrey);
        writePicture("switch_thumb.png", 30, 30, kThumbBlue);
        writePicture("row.png", 180, 24, kRowCyan);
    }

    // The frame, written to the artifacts folder as `fileName` and read back from there.
    std::optional<Image> drawFrame(const std::string& fileName) {
        std::filesystem::path artifacts = std::filesystem::path(PAWNLOOM_ARTIFACTS_DIR) / "engine_ui";
        std::filesystem::create_directories(artifacts);
        renderer->setCaptureFolder(artifacts.string());
        std::string written;
        renderer->captureNextFrame(fileName, [&](bool ok, const std::string& path) {
            if (ok) written = path;
        });
        stage.advance(1.0 / 60);
        renderer->beginFrame(kWidth, kHeight, Rect(0, 0, kWidth, kHeight), kBlack);
        stage.drawRunningScene(*renderer);
        renderer->endFrame();
        if (written.empty()) return std::nullopt;
        return Image::fromFile(written);
    }

    static Color4B at(const Image& frame, int x, int y) { return frame.pixel(x, kHeight - 1 - y); }
    static ::testing::AssertionResult colourIs(const Image& frame, int x, int y, Color4B expected) {
        Color4B actual = at(frame, x, y);
        if (near(actual, expected)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << actual << ", expected " << expected;
    }
    static int countNear(const Image& frame, Rect box, Color4B colour) {
        int count = 0;
        for (int y = static_cast<int>(box.minY()); y < static_cast<int>(box.maxY()); ++y)
            for (int x = static_cast<int>(box.minX()); x < static_cast<int>(box.maxX()); ++x)
                if (near(at(frame, x, y), colour)) ++count;
        return count;
    }

    // SDL unloads the GL library with the last GL window, and the driver's own allocations then look leaked
    // to the leak checker; one reference held for the whole run keeps the driver in place.
    static void keepGlDriverLoaded() {
        static const bool loaded = [] {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
            return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
        }();
        (void)loaded;
    }

    std::unique_ptr<GlContext> context;
    std::unique_ptr<GlesRenderer> renderer;
};

}  // namespace

TEST_F(WidgetFrameTest, ButtonSwitchesTextFieldAndListShowTheirPicturesAndWords) {
    Button* button = Button::create("wide.png");
    button->setTitleFontSize(22);
    button->setTitleColor({255, 255, 255});
    button->setTitleText("PLAY");
    button->setPosition(60, 200);
    scene->addChild(button);

    Switch* off =
        Switch::create("switch_mask.png", "switch_on.png", "switch_off.png", "switch_thumb.png", "ON", "OFF");
    off->setPosition(60, 130);
    scene->addChild(off);
    Switch* on =
        Switch::create("switch_mask.png", "switch_on.png", "switch_off.png", "switch_thumb.png", "ON", "OFF");
    on->setOn(true);
    on->setPosition(180, 130);
    scene->addChild(on);

    TextField* field = TextField::create("NAME", "fonts/Arial Bold.ttf", 20);
    field->setPlaceholderColor(kPlaceholderYellow);
    field->setPosition(180, 200);
    scene->addChild(field);

    ListView* list = ListView::create();
    list->setContentSize({200, 80});
    list->setPosition(20, 10);
    list->setItemsMargin(4);
    for (const char* title : {"Row 1", "Row 2", "Row 3", "Row 4"}) {
        Button* row = Button::create("row.png");
        row->setTitleText(title);
        row->setTitleFontSize(14);
        list->pushBackItem(row);
    }
    scene->addChild(list);

    auto shot = drawFrame("widgets.png");
    ASSERT_TRUE(shot.has_value()) << "the frame was not captured";
    const Image& frame = *shot;

    // Button: its picture fills 10..110 x 180..220, the title's white is in the middle and nowhere else.
    Color4B picture = kPictureColor;
    EXPECT_TRUE(colourIs(frame, 12, 182, picture)) << "lower-left corner of the picture";
    EXPECT_TRUE(colourIs(frame, 108, 218, picture)) << "upper-right corner of the picture";
    EXPECT_TRUE(colourIs(frame, 8, 200, kBlack)) << "left of the button";
    EXPECT_TRUE(colourIs(frame, 60, 222, kBlack)) << "above the button";
    Size title = button->titleSize();
    Rect titleBox(60 - title.width / 2, 200 - title.height / 2, title.width, title.height);
    EXPECT_GT(countNear(frame, titleBox, kWhite), 40) << "the title's white letters";
    EXPECT_EQ(countNear(frame, Rect(10, 180, 100, 4), kWhite), 0) << "no white along the picture's bottom";

    // Switches: the state's picture, the thumb at the state's end, the caption in the middle.
    EXPECT_TRUE(colourIs(frame, 24, 130, kThumbBlue)) << "off: thumb at the left end";
    EXPECT_TRUE(colourIs(frame, 95, 130, kOffGrey)) << "off: the off picture at the right end";
    EXPECT_TRUE(colourIs(frame, 215, 130, kThumbBlue)) << "on: thumb at the right end";
    EXPECT_TRUE(colourIs(frame, 145, 130, kOnGreen)) << "on: the on picture at the left end";
    EXPECT_EQ(countNear(frame, Rect(20, 115, 80, 30), kOnGreen), 0) << "off shows nothing of the on picture";
    EXPECT_EQ(countNear(frame, Rect(140, 115, 80, 30), kOffGrey), 0) << "on shows nothing of the off picture";
    EXPECT_GT(countNear(frame, Rect(20, 115, 80, 30), kWhite), 10) << "the OFF caption";
    EXPECT_GT(countNear(frame, Rect(140, 115, 80, 30), kWhite), 10) << "the ON caption";

    // Text field: the placeholder's yellow inside the field's box only.
    Rect fieldBox = field->worldBoundingBox();
    ASSERT_GT(fieldBox.size.width, 20);
    EXPECT_GT(countNear(frame, fieldBox, kPlaceholderYellow), 30) << "the placeholder";
    EXPECT_EQ(countNear(frame, Rect(0, 0, kWidth, kHeight), kPlaceholderYellow),
              countNear(frame, fieldBox, kPlaceholderYellow))
        << "no yellow outside the field";

    // List: rows from the top of the list (y 90) down, 24 high and 4 apart, each with its title; the fourth
    // row (y -18 .. 6) and anything below the list stay clipped.
    for (int row = 0; row < 3; ++row) {
        int top = 90 - row * 28;
        EXPECT_TRUE(colourIs(frame, 22, top - 2, kRowCyan)) << "row " << row + 1 << " upper-left";
        EXPECT_TRUE(colourIs(frame, 198, top - 22, kRowCyan)) << "row " << row + 1 << " lower-right";
        EXPECT_GT(countNear(frame, Rect(70, static_cast<float>(top - 24), 80, 24), kWhite), 15)
            << "row " << row + 1 << " title";
    }
    EXPECT_TRUE(colourIs(frame, 22, 64, kBlack)) << "the margin between the first two rows";
    EXPECT_EQ(countNear(frame, Rect(0, 0, kWidth, 10), kRowCyan), 0) << "nothing drawn below the list";
    EXPECT_TRUE(colourIs(frame, 205, 50, kBlack)) << "right of the rows, inside the list";
}
