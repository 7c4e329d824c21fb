/*
 * Drives a text field through the stage's touches, typed text, editing keys and compositions, and
 * checks its text, focus, displayed labels and reports. The field's events, the text input hook
 * and the keyboard notifications append to one log, so a test can compare their order as well as
 * their presence. Typed text reaches a field only while it holds the stage's focus, so a field has
 * to be attached before it is typed into. Tests that look at a single step clear the log just
 * before it, to keep entries from attaching or earlier typing out of the comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Utf8.h"

using namespace engine;
using namespace engine::ui;

namespace {

const char* eventName(TextFieldEvent event) {
    switch (event) {
        case TextFieldEvent::Attach:
            return "attach";
        case TextFieldEvent::Detach:
            return "detach";
        case TextFieldEvent::Insert:
            return "insert";
        case TextFieldEvent::Delete:
            return "delete";
    }
    // Reached only by a value outside the four cases, and keeps a string coming back on every
    // path.
    return "?";
}

// A name field of at most 10 characters, 200 x 40 at the middle of the screen, with its events, the text
// input hook and the keyboard notifications all written to one log.
class TextFieldTest : public UiFixture {
  protected:
    TextFieldTest() {
        // The hook is set on the class, not on one field, so it serves every field a test makes.
        // It captures this fixture, which is why the destructor has to reset it.
        TextField::setTextInputHook(
            [this](bool active, Rect) { log.push_back(active ? "input on" : "input off"); });
        field = makeField("ENTER YOUR NAME", {240, 200});
        observer = Node::create();
        scene->addChild(observer);
        for (const char* name : {TextField::kKeyboardShown, TextField::kKeyboardHidden}) {
            stage.notifications().addObserver(observer, name, [this, name](const std::any& payload) {
                // any_cast throws if the payload holds another type, so the sender must pass
                // exactly a TextField pointer. A null pointer gets a suffix in the log, which
                // makes a comparison with the plain name fail.
                bool fromField = std::any_cast<TextField*>(payload) != nullptr;
                log.push_back(std::string(name) + (fromField ? "" : " without field"));
            });
        }
    }
    ~TextFieldTest() override {
        // The stage outlives the log: nothing may write to it while the scene is torn down.
        TextField::resetTextInputHook();
        stage.notifications().clear();
    }

    TextField* makeField(const std::string& placeholder, Vec2 position) {
        TextField* made = TextField::create(placeholder, "fonts/Arial Bold.ttf", 18);
        made->setMaxLengthEnabled(true);
        made->setMaxLength(10);
        made->setContentSize({200, 40});
        made->setPosition(position);
        made->setEventCallback([this](TextField* sender, TextFieldEvent event) {
            // The placeholder opens each entry, so a test with two fields must give them different
            // placeholders to tell their events apart.
            log.push_back(sender->placeholder() + " " + eventName(event));
        });
        scene->addChild(made);
        return made;
    }

    struct Shown {
        std::string text;
        Color4B color;
        bool operator==(const Shown&) const = default;
    };
    // The texts a player sees in the field, left to right, each in its colour.
    static std::vector<Shown> shownIn(const TextField* shownField) {
        std::vector<std::pair<float, Shown>> found;
        for (Node* child : shownField->children()) {
            auto* label = dynamic_cast<Label*>(child);
            // Hidden and empty labels are left out, as they put no words on the screen.
            if (!label || !label->isVisible() || label->string().empty()) continue;
            found.push_back({label->worldBoundingBox().minX(), {label->string(), label->style().color}});
        }
        // Sorting by the left edge makes the result follow the screen and not the order of the
        // children. The x value serves only this sort and is dropped below.
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Shown> shown;
        for (const auto& [x, piece] : found) shown.push_back(piece);
        return shown;
    }

    static constexpr Color4B kTyped{255, 255, 255, 255};
    // The tests expect this grey for the placeholder as well as for a composition, so the two are
    // told apart by their words.
    static constexpr Color4B kPending{127, 127, 127, 255};

    TextField* field = nullptr;
    Node* observer = nullptr;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(TextFieldTest, TapAttachesTypingInsertsAndEnterDetaches) {
    tapAt({240, 200});
    EXPECT_TRUE(field->isAttached());
    EXPECT_EQ(stage.textInputFocus(), field);
    stage.textInput("Ann");
    stage.editingKey(EditingKey::Enter);
    EXPECT_FALSE(field->isAttached());
    EXPECT_EQ(stage.textInputFocus(), nullptr);
    // In both directions the hook comes first, the notification second and the field's own event
    // last. "Ann" arrives as one piece of input and gives one insert, not one for each letter.
    std::vector<std::string> expected{
        "input on",  "keyboard_shown",  "ENTER YOUR NAME attach", "ENTER YOUR NAME insert",
        "input off", "keyboard_hidden", "ENTER YOUR NAME detach"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(field->text(), "Ann");
}

TEST_F(TextFieldTest, MaximumLengthCountsCharactersAndNeverSplitsOne) {
    field->attachWithIME();
    stage.textInput("J\xC3\xBCrgen");                 // 6 characters, 7 bytes
    stage.textInput("\xF0\x9F\x98\x81\xE2\x8F\xB3");  // two emoji: 8 characters
    stage.textInput("abc");                           // only "ab" fits
    // The literal is broken before "ab" because a and b are hex digits and would otherwise be read
    // as part of the escape.
    EXPECT_EQ(field->text(),
              "J\xC3\xBCrgen\xF0\x9F\x98\x81\xE2\x8F\xB3"
              "ab");
    // These 10 characters take 7 + 7 + 2 = 16 bytes, so a limit counted in bytes would have cut
    // the text earlier.
    EXPECT_EQ(Utf8::length(field->text()), 10u);
    log.clear();
    stage.textInput("z");  // full: nothing goes in, nothing is reported
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Utf8::length(field->text()), 10u);
}

TEST_F(TextFieldTest, BackspaceDeletesOneWholeCharacter) {
    field->attachWithIME();
    stage.textInput("a\xF0\x9F\x98\x81");
    log.clear();
    // The emoji is four bytes long. Taking away fewer would leave a broken sequence behind the
    // "a".
    stage.editingKey(EditingKey::Backspace);
    EXPECT_EQ(field->text(), "a");
    stage.editingKey(EditingKey::Backspace);
    stage.editingKey(EditingKey::Backspace);  // empty: nothing to delete, nothing reported
    EXPECT_EQ(field->text(), "");
    std::vector<std::string> expected{"ENTER YOUR NAME delete", "ENTER YOUR NAME delete"};
    EXPECT_EQ(log, expected);
}

TEST_F(TextFieldTest, ShowsThePlaceholderOnlyWhileEmpty) {
    EXPECT_EQ(field->describeText(), "ENTER YOUR NAME");
    field->setString("Bo");
    EXPECT_EQ(field->describeText(), "Bo");
    field->setString("");
    EXPECT_EQ(field->describeText(), "ENTER YOUR NAME");
}

TEST_F(TextFieldTest, SetStringIsCutToTheMaximumAndCleaned) {
    // The literal is broken after \x01 because d, e and f are hex digits and would be read as part
    // of the escape.
    field->setString(
        "abc\x01"
        "defghijklmnop\xFF");
    // Cleaning has to come before cutting: the letters a to j make up all ten characters. Cutting
    // first would count \x01 as one of the ten and leave only "abcdefghi".
    EXPECT_EQ(field->text(), "abcdefghij");
    log.clear();
    field->setString("x");
    EXPECT_TRUE(log.empty());  // code changes report nothing
}

TEST_F(TextFieldTest, TypedLineBreakDetachesAfterInsertingWhatCameBefore) {
    field->attachWithIME();
    log.clear();
    // "Al" goes in, the break lets the keyboard go, and "rest" is dropped with it.
    stage.textInput("Al\nrest");
    EXPECT_EQ(field->text(), "Al");
    EXPECT_FALSE(field->isAttached());
    EXPECT_EQ(log.front(), "ENTER YOUR NAME insert");
    EXPECT_EQ(log.back(), "ENTER YOUR NAME detach");
}

TEST_F(TextFieldTest, TypingReachesOnlyTheAttachedField) {
    // No field is attached yet, so this text has nowhere to go.
    stage.textInput("lost");
    EXPECT_EQ(field->text(), "");
    TextField* second = makeField("USER2", {240, 100});
    field->attachWithIME();
    second->attachWithIME();
    stage.textInput("Zo");
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(second->text(), "Zo");
    EXPECT_FALSE(field->isAttached());
    // The first field let go before the second took the keyboard.
    auto detach = std::find(log.begin(), log.end(), "ENTER YOUR NAME detach");
    auto attach = std::find(log.begin(), log.end(), "USER2 attach");
    ASSERT_NE(detach, log.end());
    // Entries are appended as things happen, so an earlier position in the log means an earlier
    // event.
    EXPECT_LT(detach, attach);
}

TEST_F(TextFieldTest, ProgrammaticDetachAndRemovalReleaseTheKeyboard) {
    field->attachWithIME();
    field->detachWithIME();
    EXPECT_EQ(log.back(), "ENTER YOUR NAME detach");
    field->detachWithIME();  // a second detach does nothing
    // The log has not been cleared since the fixture was built, so this counts both detach calls
    // together.
    EXPECT_EQ(std::count(log.begin(), log.end(), "input off"), 1);

    field->attachWithIME();
    log.clear();
    // Removal gives up the focus and the keyboard but, unlike detachWithIME, reports no detach
    // event, as the expected log shows. The pointer is not used after this line, because the test
    // holds no reference of its own.
    field->removeFromParent();
    EXPECT_EQ(stage.textInputFocus(), nullptr);
    std::vector<std::string> expected{"input off", "keyboard_hidden"};
    EXPECT_EQ(log, expected);
}

TEST_F(TextFieldTest, FontSizeIsAWholeNumber) {
    field->setFontSize(24);
    EXPECT_EQ(field->fontSize(), 24);
    // Zero is not kept as a size; it becomes 1.
    field->setFontSize(0);
    EXPECT_EQ(field->fontSize(), 1);
}

TEST_F(TextFieldTest, CompositionIsShownAfterTheTextButIsNotTyped) {
    field->attachWithIME();
    stage.textComposition("ni", 2);
    // Nothing typed yet: the composition takes the placeholder's place.
    EXPECT_EQ(shownIn(field), (std::vector<Shown>{{"ni", kPending}}));
    stage.textInput("Ann");
    log.clear();
    stage.textComposition("ha", 1);
    EXPECT_EQ(shownIn(field), (std::vector<Shown>{{"Ann", kTyped}, {"ha", kPending}}));
    // Both text() and describeText() leave the composition out, so code that reads the field sees
    // committed text only.
    EXPECT_EQ(field->text(), "Ann");
    EXPECT_EQ(field->describeText(), "Ann");
    EXPECT_TRUE(log.empty());  // composing reports nothing
    // An empty composition ends composing without committing anything: "ha" disappears and "Ann"
    // stays.
    stage.textComposition("", 0);
    EXPECT_EQ(shownIn(field), (std::vector<Shown>{{"Ann", kTyped}}));
    EXPECT_TRUE(log.empty());
}

TEST_F(TextFieldTest, CommittedTextReplacesTheComposition) {
    field->attachWithIME();
    stage.textInput("Li ");
    stage.textComposition("nihao", 5);
    log.clear();
    // What is committed need not match what was composed: five Latin letters were on show, two
    // characters of three bytes each go in, and nothing of "nihao" remains.
    stage.textInput("\xE4\xBD\xA0\xE5\xA5\xBD");
    EXPECT_EQ(field->text(), "Li \xE4\xBD\xA0\xE5\xA5\xBD");
    EXPECT_EQ(field->composition(), "");
    EXPECT_EQ(shownIn(field), (std::vector<Shown>{{"Li \xE4\xBD\xA0\xE5\xA5\xBD", kTyped}}));
    // Replacing the composition counts as a single insert, with no delete reported for the letters
    // that vanish.
    EXPECT_EQ(log, (std::vector<std::string>{"ENTER YOUR NAME insert"}));
}

TEST_F(TextFieldTest, CompositionCountsAgainstNoMaximumButItsCommitDoes) {
    field->attachWithIME();
    stage.textInput("abcdefgh");
    stage.textComposition("wxyz", 4);  // longer than the two characters left, shown whole
    EXPECT_EQ(field->text(), "abcdefgh");
    EXPECT_EQ(shownIn(field), (std::vector<Shown>{{"abcdefgh", kTyped}, {"wxyz", kPending}}));
    // The commit is in capitals so the result shows that it, and not the composition, went in.
    // Eight of ten places are taken, so only "WX" of "WXYZ" fits.
    stage.textInput("WXYZ");
    EXPECT_EQ(field->text(), "abcdefghWX");

    // A full field still shows a composition, and its commit goes nowhere yet clears it.
    stage.textComposition("q", 1);
    EXPECT_EQ(shownIn(field), (std::vector<Shown>{{"abcdefghWX", kTyped}, {"q", kPending}}));
    log.clear();
    stage.textInput("Q");
    EXPECT_EQ(field->text(), "abcdefghWX");
    EXPECT_EQ(shownIn(field), (std::vector<Shown>{{"abcdefghWX", kTyped}}));
    EXPECT_TRUE(log.empty());
}

TEST_F(TextFieldTest, EditingKeysBelongToTheInputMethodWhileItComposes) {
    field->attachWithIME();
    stage.textInput("Bo");
    stage.textComposition("ka", 2);
    log.clear();
    // With "ka" still pending the field must leave both keys alone. Otherwise Backspace would
    // shorten "Bo" and Enter would detach the field.
    stage.editingKey(EditingKey::Backspace);
    stage.editingKey(EditingKey::Enter);
    EXPECT_EQ(field->text(), "Bo");
    EXPECT_TRUE(field->isAttached());
    EXPECT_TRUE(log.empty());
    // Ending the composition hands the keys back to the field, so the next Backspace turns "Bo"
    // into "B".
    stage.textComposition("", 0);
    stage.editingKey(EditingKey::Backspace);
    EXPECT_EQ(field->text(), "B");
}

TEST_F(TextFieldTest, DetachOrRemovalClearsTheComposition) {
    field->attachWithIME();
    stage.textComposition("ni", 2);
    field->detachWithIME();
    EXPECT_EQ(field->composition(), "");
    // With neither text nor composition left, the placeholder returns.
    EXPECT_EQ(shownIn(field), (std::vector<Shown>{{"ENTER YOUR NAME", kPending}}));
    stage.textComposition("late", 4);  // nobody has the focus now
    EXPECT_EQ(shownIn(field), (std::vector<Shown>{{"ENTER YOUR NAME", kPending}}));

    field->attachWithIME();
    stage.textComposition("ni", 2);
    // Removal ends the parent's hold on the field. This extra reference keeps the field alive for
    // the check that follows, and the release at the end balances it.
    field->retain();
    field->removeFromParent();
    EXPECT_EQ(field->composition(), "");
    field->release();
}

TEST_F(TextFieldTest, TapOutsideDetachesAfterTheTappedButtonHadItsTap) {
    Button* button = Button::create("wide.png");
    button->setPosition(240, 100);
    button->setTouchCallback([&](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended) log.push_back("button tapped");
    });
    scene->addChild(button);
    // Like a page that rises for the keyboard: letting the keyboard go moves the button from under the
    // finger.
    field->setEventCallback([&](TextField*, TextFieldEvent event) {
        if (event == TextFieldEvent::Detach) {
            // This callback has replaced the one from makeField, so the entry carries no
            // placeholder.
            log.push_back("detach");
            // The button is 40 high, so this move takes it from y 80..120 to y 10..50. If the
            // field let go before the button handled the release at y 100, the finger would no
            // longer be over the button and "button tapped" would be missing from the log.
            button->setPosition(240, 30);
        }
    });
    field->attachWithIME();
    log.clear();
    tapAt({240, 100});
    EXPECT_FALSE(field->isAttached());
    EXPECT_EQ(stage.textInputFocus(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"button tapped", "input off", "keyboard_hidden", "detach"}));
}

TEST_F(TextFieldTest, OnlyAFinishedTouchOutsideTheFieldDetachesIt) {
    field->attachWithIME();
    // The field covers x 140 to 340 and y 180 to 220, so this point is away from the middle but
    // still on it.
    tapAt({300, 210});  // inside the field
    EXPECT_TRUE(field->isAttached());

    stage.touchBegan(1, {20, 20});
    EXPECT_TRUE(field->isAttached());  // not while the finger is down
    stage.touchCancelled(1, {20, 20});
    EXPECT_TRUE(field->isAttached());  // a touch the system took is no tap

    stage.touchBegan(1, {20, 20});  // on nothing at all
    // The finger lifts in the middle of the field, yet the field detaches: what counts is where
    // the touch began, not where it ended.
    stage.touchEnded(1, {240, 200});
    EXPECT_FALSE(field->isAttached());
}

TEST_F(TextFieldTest, TapOnAnotherFieldLeavesThatOneAttached) {
    TextField* second = makeField("USER2", {240, 100});
    field->attachWithIME();
    // This one tap is outside the first field and inside the second, so it ends one attachment and
    // starts another. Letting the first field go must not take the focus away from the second,
    // whichever of the two handles the tap first.
    tapAt({240, 100});
    EXPECT_FALSE(field->isAttached());
    EXPECT_TRUE(second->isAttached());
    EXPECT_EQ(stage.textInputFocus(), second);
}
