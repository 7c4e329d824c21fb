/*
 * Feeds hand-made SDL events to the translator and checks what comes out on the engine's side:
 * touches, wheel turns, key codes, text input and changes between background and foreground. The
 * fixture puts one touchable widget in a running scene and records its touch phases, the scene's
 * key codes and the translator's lifecycle callbacks in separate lists. A test passes events to
 * handle in the order a window would send them, then compares those lists. Positions go in as
 * window pixels counted from the top and arrive as design points counted from the bottom.
 */
#include "host/SdlEventTranslator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/NullRenderer.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/core/Widget.h"

namespace {

using engine::TouchPhase;

// Stands in for a text field and records what it is given. Typed text and unfinished compositions
// are kept apart, so a test can show that composing inserts nothing.
struct Field : engine::TextInputTarget {
    std::string text;
    std::vector<engine::EditingKey> keys;
    std::vector<std::pair<std::string, int>> compositions;
    void insertText(const std::string& typed) override { text += typed; }
    void editingKey(engine::EditingKey key) override { keys.push_back(key); }
    void setComposition(const std::string& composing, int cursor) override {
        compositions.emplace_back(composing, cursor);
    }
};

// A 450 x 800 window showing the 480-point-wide design: one window pixel is 480 / 450 points.
class SdlEventTranslatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        stage.setRenderer(std::make_unique<engine::NullRenderer>());
        stage.setFrameSize({450, 800});
        stage.setDesignResolution({480, 320});
        scene = engine::Scene::create();
        widget = engine::Widget::create();
        widget->setContentSize({96, 64});
        // The position is the widget's lower left corner here: with its size of 96 x 64 it covers
        // x 96 to 192 and y 64 to 128.
        widget->setPosition(96, 64);
        widget->setTouchEnabled(true);
        widget->setTouchCallback([this](engine::Widget*, TouchPhase phase) { phases.push_back(phase); });
        scene->addChild(widget);
        // The listener is registered for the scene, so it hears key codes that no text field has
        // taken.
        stage.addKeyListener(scene, [this](int code) { keys.push_back(code); });
        stage.runScene(scene);
    }

    // SDL_Event is a union, so the members filled in have to be those that belong to the type:
    // motion for a move, button for a press or release. Y counts down from the top of the window.
    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.x = x;
            event.button.y = y;
        }
        return event;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode code) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = code;
        return event;
    }
    static SDL_Event window(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return event;
    }

    engine::Stage stage;
    engine::Scene* scene = nullptr;
    engine::Widget* widget = nullptr;
    std::vector<TouchPhase> phases;
    std::vector<int> keys;
    std::vector<std::string> lifecycle;
    // Declared last, so the stage and the lists exist before the translator is handed the stage
    // and the callbacks, and it is destroyed before them.
    host::SdlEventTranslator translator{
        stage,
        {[this] { lifecycle.push_back("background"); }, [this] { lifecycle.push_back("foreground"); }, {}}};
};

TEST_F(SdlEventTranslatorTest, MouseButtonBecomesATouchInDesignPoints) {
    // Window pixel (100, 700) is design point (106.7, 106.7): inside the widget at 96..192 x 64..128.
    translator.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 700));
    // Pixel (110, 690) is design point (117.3, 117.3), still inside the widget, so the move and
    // the release are heard there too.
    translator.handle(mouse(SDL_MOUSEMOTION, 110, 690));
    translator.handle(mouse(SDL_MOUSEBUTTONUP, 110, 690));
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));

    phases.clear();
    // Pixel (80, 700) is design x 85.3, left of the widget.
    translator.handle(mouse(SDL_MOUSEBUTTONDOWN, 80, 700));
    // The release is inside the widget, yet it counts for nothing because the press was outside: a
    // touch belongs to the widget it began on.
    translator.handle(mouse(SDL_MOUSEBUTTONUP, 100, 700));
    EXPECT_TRUE(phases.empty());
}

// The widget of the fixture, hearing the wheel.
struct WheelProbe : engine::Widget {
    // Pairs of the pointer's position in design points and the turn in notches.
    std::vector<std::pair<engine::Vec2, engine::Vec2>> turns;
    bool onMouseWheel(engine::Vec2 point, engine::Vec2 notches) override {
        turns.emplace_back(point, notches);
        return true;
    }
};

TEST_F(SdlEventTranslatorTest, TheWheelGoesToTheWidgetUnderThePointerInNotchesUpPositive) {
    // The probe covers the same area as the fixture's widget and is added after it, so the wheel
    // finds the probe under the pointer.
    auto* probe = new WheelProbe;
    probe->setContentSize({96, 64});
    probe->setPosition(96, 64);
    probe->setTouchEnabled(true);
    scene->addChild(probe);
    const auto wheel = [](int x, int y, float dy, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        // The whole-number field loses fractions: 0.5 becomes 0 here and survives in preciseY
        // alone, so the fine turn below is heard only if preciseY is read.
        event.wheel.y = static_cast<Sint32>(dy);
        event.wheel.preciseY = dy;
        event.wheel.direction = direction;
        event.wheel.mouseX = x;
        event.wheel.mouseY = y;
        return event;
    };
    translator.handle(wheel(100, 700, -1));
    // A system with "natural" scrolling reports the same turn the other way round.
    translator.handle(wheel(100, 700, 1, SDL_MOUSEWHEEL_FLIPPED));
    // A fine wheel's part of a notch; the pointer left of the widget; a touch screen's copy.
    translator.handle(wheel(110, 690, 0.5f));
    // Pixel 80 is design x 85.3, short of the probe's left edge at 96.
    translator.handle(wheel(80, 700, -1));
    SDL_Event copy = wheel(100, 700, -1);
    copy.wheel.which = SDL_TOUCH_MOUSEID;
    translator.handle(copy);
    // Five events went in. The one left of the probe and the touch screen's copy are dropped,
    // which leaves three.
    ASSERT_EQ(probe->turns.size(), 3u);
    EXPECT_NEAR(probe->turns[0].first.x, 100 * 480.f / 450, 0.01);
    // Pixel y 700 is 100 pixels above the bottom of the 800-pixel window, hence the same 106.7
    // points as for x.
    EXPECT_NEAR(probe->turns[0].first.y, 100 * 480.f / 450, 0.01);
    EXPECT_EQ(probe->turns[0].second, engine::Vec2(0, -1));
    // The flipped event came in as +1 and has its sign turned, so both ways of reporting give -1.
    EXPECT_EQ(probe->turns[1].second, engine::Vec2(0, -1));
    EXPECT_EQ(probe->turns[2].second, engine::Vec2(0, 0.5f));
    EXPECT_TRUE(phases.empty());
}

TEST_F(SdlEventTranslatorTest, TouchScreenMouseCopiesAreIgnoredButFingersCount) {
    SDL_Event copy = mouse(SDL_MOUSEBUTTONDOWN, 100, 700);
    // SDL marks mouse events that it makes up from touches with this id. The finger sends its own
    // events, so counting the copies too would give two touches for one.
    copy.button.which = SDL_TOUCH_MOUSEID;
    translator.handle(copy);
    EXPECT_TRUE(phases.empty());

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 42;
    // Finger positions are fractions of the window, not pixels; these two stand for pixel (100,
    // 700), inside the widget.
    finger.tfinger.x = 100.0f / 450;
    finger.tfinger.y = 700.0f / 800;
    translator.handle(finger);
    finger.type = SDL_FINGERUP;
    translator.handle(finger);
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
}

TEST_F(SdlEventTranslatorTest, EscapeAndAcBackAreTheBackKeyOnRelease) {
    // The press alone must report nothing, otherwise one stroke of the key would go back twice.
    translator.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
    EXPECT_TRUE(keys.empty());
    translator.handle(key(SDL_KEYUP, SDLK_ESCAPE));
    translator.handle(key(SDL_KEYUP, SDLK_AC_BACK));
    translator.handle(key(SDL_KEYUP, SDLK_BACKSPACE));
    EXPECT_EQ(keys, (std::vector<int>{engine::kBackKeyCode, engine::kBackKeyCode}));
}

TEST_F(SdlEventTranslatorTest, TextAndEditingKeysGoToTheFocusedField) {
    Field field;
    stage.setTextInputFocus(&field, scene);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "Zoë");
    translator.handle(text);
    translator.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    translator.handle(key(SDL_KEYDOWN, SDLK_RETURN));
    EXPECT_EQ(field.text, "Zoë");
    EXPECT_EQ(field.keys,
              (std::vector<engine::EditingKey>{engine::EditingKey::Backspace, engine::EditingKey::Enter}));
    // With a field in focus, Backspace and Return go to the field and do not show up as key codes
    // in the scene.
    EXPECT_TRUE(keys.empty());
    // The field is local to the test while the stage belongs to the fixture, so the focus is given
    // up before the field goes.
    stage.clearTextInputFocus(&field);
}

TEST_F(SdlEventTranslatorTest, CompositionGoesToTheFocusedFieldAndAnEmptyOneEndsIt) {
    Field field;
    stage.setTextInputFocus(&field, scene);
    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;
    // Two characters in three bytes of UTF-8. The cursor position 1 counts characters and is
    // passed on as it came.
    std::snprintf(editing.edit.text, sizeof editing.edit.text, "%s", "n\xC3\xAF");
    editing.edit.start = 1;
    translator.handle(editing);
    // Longer than the short event holds: it comes with its text on the heap, which stays the caller's.
    const std::string longText(40, 'k');
    SDL_Event extended{};
    extended.type = SDL_TEXTEDITING_EXT;
    extended.editExt.text = SDL_strdup(longText.c_str());
    extended.editExt.start = 40;
    translator.handle(extended);
    // The text can be freed as soon as handle returns, because the field has stored its own copy
    // by then.
    SDL_free(extended.editExt.text);
    // An empty text is passed on as well, with cursor 0; without it the field would go on showing
    // the last composition.
    editing.edit.text[0] = '\0';
    editing.edit.start = 0;
    translator.handle(editing);
    EXPECT_EQ(field.compositions,
              (std::vector<std::pair<std::string, int>>{{"n\xC3\xAF", 1}, {longText, 40}, {"", 0}}));
    EXPECT_EQ(field.text, "");
    stage.clearTextInputFocus(&field);
}

TEST_F(SdlEventTranslatorTest, OnlyAWindowOutOfSightIsTheBackground) {
    translator.handle(window(SDL_WINDOWEVENT_FOCUS_LOST));
    translator.handle(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(lifecycle.empty()) << "clicking another window pauses nothing";
    // Minimizing gives "background", and the focus loss and hiding that follow add nothing.
    // Restoring gives "foreground", and the focus gain and showing add nothing. The last hiding
    // gives the second "background".
    translator.handle(window(SDL_WINDOWEVENT_MINIMIZED));
    translator.handle(window(SDL_WINDOWEVENT_FOCUS_LOST));
    translator.handle(window(SDL_WINDOWEVENT_HIDDEN));
    translator.handle(window(SDL_WINDOWEVENT_RESTORED));
    translator.handle(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    translator.handle(window(SDL_WINDOWEVENT_SHOWN));
    translator.handle(window(SDL_WINDOWEVENT_HIDDEN));
    EXPECT_EQ(lifecycle, (std::vector<std::string>{"background", "foreground", "background"}));
}

TEST_F(SdlEventTranslatorTest, GoingToTheBackgroundCancelsTheTouchInProgress) {
    translator.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 700));
    translator.handle(window(SDL_WINDOWEVENT_MINIMIZED));
    // The touch was already cancelled, so this release has nothing to end and no Ended follows.
    translator.handle(mouse(SDL_MOUSEBUTTONUP, 100, 700));
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Canceled}));
}

TEST_F(SdlEventTranslatorTest, FocusLossCancelsThePressWhoseReleaseGoesElsewhere) {
    translator.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 700));
    translator.handle(window(SDL_WINDOWEVENT_FOCUS_LOST));
    translator.handle(mouse(SDL_MOUSEBUTTONUP, 100, 700));
    // A cancelled press must not block the next one: pressing again begins a new touch.
    translator.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 700));
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Canceled, TouchPhase::Began}));
    EXPECT_TRUE(lifecycle.empty());
}

TEST_F(SdlEventTranslatorTest, OnlyTheCloseEventEndsTheGame) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The result of handle tells whether the game goes on: false for the quit event, true for an
    // ordinary window event.
    EXPECT_FALSE(translator.handle(quit));
    EXPECT_TRUE(translator.handle(window(SDL_WINDOWEVENT_SHOWN)));
}

}  // namespace
