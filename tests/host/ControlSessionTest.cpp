/*
 * Checks the text commands that drive a program running in the desktop host, one command a line.
 * ControlSession acts on the host's stage, clock or settings and returns an answer with lines, an
 * error and a quit flag. A small application records what reaches it, so a test reads the answer
 * first and then what the application, the stage or the settings saw. Setup must create the host,
 * launch the application and then make the session. Time moves only when a test asks for it.
 */
#include "engine/services/Clock.h"
#include "host/ControlSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Widget.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/ScrollView.h"
#include "host/DesktopHost.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/TreeNode.h"

namespace {

using engine::TouchPhase;
using host::ControlSession;

// Stands in for a focused text field: typed text is joined into one string and editing keys are
// kept in the order they came, so the two can be checked apart.
struct TypedText : engine::TextInputTarget {
    std::string text;
    std::vector<engine::EditingKey> keys;
    void insertText(const std::string& typed) override { text += typed; }
    void editingKey(engine::EditingKey key) override { keys.push_back(key); }
};

// A scene with a button holding a label, a hidden branch, and a widget covered by another one.
class FixtureApplication : public engine::Application {
  public:
    // Builds a tree of seven nodes: the scene, the button (10) with its label (11), the hidden
    // node (20) with a widget (21), and two widgets in one place (30, 31). Tests find them by tag,
    // because the ids come from the session.
    bool didFinishLaunching() override {
        engine::Stage& stage = engine::Platform::current().stage();
        scene = engine::Scene::create();
        button = widgetAt(100, 100, 80, 40, 10);
        button->setTouchCallback(
            [this](engine::Widget*, TouchPhase phase) { buttonPhases.push_back(phase); });
        engine::Node* label = engine::Node::create();
        // The quotes and the line break must be escaped when the name is printed, since "tree"
        // gives one line a node.
        label->setName("say \"hi\"\nthere");
        label->setContentSize({20, 10});
        label->setPosition(10, 10);
        button->addChild(label, 0, 11);
        engine::Node* hidden = engine::Node::create();
        hidden->setVisible(false);
        scene->addChild(hidden, 0, 20);
        hidden->addChild(engine::Widget::create(), 0, 21);
        widgetAt(300, 100, 50, 50, 30)->setTouchCallback([this](engine::Widget*, TouchPhase) {
            ++coveredTouches;
        });
        // Same box and same z order as 30, but added later, so it lies on top and takes the
        // touches there.
        widgetAt(300, 100, 50, 50, 31);
        stage.addKeyListener(scene, [this](int code) { keys.push_back(code); });
        stage.runScene(scene);
        return true;
    }
    void didEnterBackground() override { lifecycle.push_back("background"); }
    void willEnterForeground() override { lifecycle.push_back("foreground"); }

    // Needs `scene` to be set. The position is the lower-left corner, so the button covers x 100
    // to 180 and y 100 to 140.
    engine::Widget* widgetAt(float x, float y, float w, float h, int tag) {
        engine::Widget* widget = engine::Widget::create();
        widget->setPosition(x, y);
        widget->setContentSize({w, h});
        widget->setTouchEnabled(true);
        scene->addChild(widget, 0, tag);
        return widget;
    }

    engine::Scene* scene = nullptr;
    engine::Widget* button = nullptr;
    std::vector<TouchPhase> buttonPhases;
    int coveredTouches = 0;
    std::vector<int> keys;
    std::vector<std::string> lifecycle;
};

class ControlSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host::HostOptions options;
        options.backend = host::HostOptions::Backend::Logic;
        options.dataDir = scratch.path();
        options.seed = 1;
        std::string error;
        desktop = host::DesktopHost::create(options, &error);
        // A fatal failure ends SetUp here, so the next line never uses a null host, and gtest
        // skips the test body, which would find no session.
        ASSERT_TRUE(desktop) << error;
        ASSERT_TRUE(desktop->launch(app, &error)) << error;
        session = std::make_unique<ControlSession>(*desktop);
    }

    ControlSession::Answer run(const std::string& line) { return session->execute(line); }

    // The nodes of "tree"; each line must be one.
    std::vector<TreeNode> tree() {
        const ControlSession::Answer answer = run("tree");
        EXPECT_TRUE(answer.ok()) << answer.error;
        std::vector<TreeNode> nodes;
        for (const std::string& line : answer.lines) {
            const std::optional<TreeNode> node = TreeNode::fromLine(line);
            EXPECT_TRUE(node) << line;
            // An unreadable line still adds an empty node, so nodes and lines keep the same count
            // and positions.
            nodes.push_back(node.value_or(TreeNode{}));
        }
        return nodes;
    }

    // Returns a reference into `nodes`, the first match if a tag repeats. With a temporary, as in
    // withTag(tree(), 11).id, it is valid only to the end of that full expression, so the id must
    // be copied out at once.
    static const TreeNode& withTag(const std::vector<TreeNode>& nodes, int tag) {
        for (const TreeNode& node : nodes) {
            if (node.tag == tag) return node;
        }
        ADD_FAILURE() << "no node with tag " << tag;
        // Static, so that the returned reference outlives the call.
        static const TreeNode none;
        return none;
    }

    // Members are destroyed from last to first: the session before the host it was made with, and
    // the host before the application it launched and the folder it was given for data.
    ScratchDir scratch;
    FixtureApplication app;
    std::unique_ptr<host::DesktopHost> desktop;
    std::unique_ptr<ControlSession> session;
};

TEST_F(ControlSessionTest, TreeListsEveryNodeWithItsParentBoxAndState) {
    const auto nodes = tree();
    ASSERT_EQ(nodes.size(), 7u);
    EXPECT_EQ(nodes[0].kind, "Scene");
    EXPECT_EQ(nodes[0].parent, -1);

    const TreeNode& button = withTag(nodes, 10);
    const TreeNode& label = withTag(nodes, 11);
    EXPECT_EQ(label.parent, button.id);
    // The box is in scene coordinates: the button's 100 plus the label's own 10.
    EXPECT_EQ(label.x, 110);
    EXPECT_EQ(label.y, 110);
    EXPECT_EQ(label.w, 20);
    EXPECT_EQ(label.name, "say \"hi\"\nthere");
    EXPECT_TRUE(button.touchable);

    const TreeNode& insideHidden = withTag(nodes, 21);
    // Only the parent was hidden; the listed state takes ancestors into account.
    EXPECT_FALSE(insideHidden.visible);
    EXPECT_FALSE(insideHidden.touchable);
    // Touch is enabled on 30 too, but 31 covers it.
    EXPECT_FALSE(withTag(nodes, 30).touchable);
    EXPECT_TRUE(withTag(nodes, 31).touchable);
}

// The label is a plain node. Its centre, (110 + 20 / 2, 110 + 10 / 2) = (120, 115), lies in the
// button, which takes the touch; a touch taken by the node's parent still counts as a success.
TEST_F(ControlSessionTest, TapOnAListedIdTouchesTheNodeAtItsCentre) {
    const int label = withTag(tree(), 11).id;
    EXPECT_TRUE(run("tap " + std::to_string(label)).ok());
    EXPECT_EQ(app.buttonPhases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
}

TEST_F(ControlSessionTest, TapReportsIdsItCannotUseAndTouchesThatGoElsewhere) {
    const auto nodes = tree();
    const int covered = withTag(nodes, 30).id;
    const int button = withTag(nodes, 10).id;
    EXPECT_NE(run("tap " + std::to_string(covered)).error.find("reached something else"), std::string::npos);
    EXPECT_EQ(app.coveredTouches, 0);
    EXPECT_NE(run("tap 99").error.find("no node 99"), std::string::npos);
    for (const char* bad : {"tap", "tap -1", "tap x", "tap 1 2"}) EXPECT_FALSE(run(bad).ok()) << bad;

    // The id was listed before the removal, so the session still knows it and says that the node
    // left, where 99 was never given out at all.
    app.button->removeFromParent();
    run("advance 0.02");
    EXPECT_NE(run("tap " + std::to_string(button)).error.find("left the scene"), std::string::npos);
}

TEST_F(ControlSessionTest, TapBeforeAnyTreeUsesAFreshWalk) {
    const std::string label = std::to_string(withTag(tree(), 11).id);
    // This session has listed no tree. The scene is unchanged, so its own walk must number the
    // label as the first session did.
    ControlSession fresh(*desktop);
    EXPECT_TRUE(fresh.execute("tap " + label).ok());
    EXPECT_EQ(app.buttonPhases.size(), 2u);
}

TEST_F(ControlSessionTest, TapAtTouchesWhateverIsAtTheDesignPoint) {
    // Half a point inside the button's upper-right corner, then one point past its right edge. The
    // second tap is no error but adds no phase, since a bare point names no node that must be
    // reached.
    EXPECT_TRUE(run("tap-at 179.5 139.5").ok());
    EXPECT_TRUE(run("tap-at 181 100").ok());
    EXPECT_EQ(app.buttonPhases.size(), 2u);
    for (const char* bad : {"tap-at", "tap-at 1", "tap-at a b", "tap-at 1 2 3", "tap-at nan 1"}) {
        EXPECT_FALSE(run(bad).ok()) << bad;
    }
}

TEST_F(ControlSessionTest, DragMovesOneTouchFromPointToPoint) {
    EXPECT_TRUE(run("drag 110 110 170 130").ok());
    std::vector<TouchPhase> inside{TouchPhase::Began};
    // A drag makes eight moves between press and release, so ten phases in all.
    inside.insert(inside.end(), 8, TouchPhase::Moved);
    inside.push_back(TouchPhase::Ended);
    EXPECT_EQ(app.buttonPhases, inside);

    app.buttonPhases.clear();
    EXPECT_TRUE(run("drag 110 110 400 400").ok());
    ASSERT_FALSE(app.buttonPhases.empty());
    EXPECT_EQ(app.buttonPhases.front(), TouchPhase::Began);
    EXPECT_EQ(app.buttonPhases.back(), TouchPhase::Canceled) << "released outside the button";

    for (const char* bad : {"drag", "drag 1 2 3", "drag 1 2 3 4 5", "drag a 2 3 4", "drag 1 2 inf 4"}) {
        EXPECT_FALSE(run(bad).ok()) << bad;
    }
}

TEST_F(ControlSessionTest, WheelScrollsTheViewUnderTheDesignPoint) {
    engine::ui::ScrollView* view = engine::ui::ScrollView::create();
    view->setContentSize({200, 100});
    view->setPosition(0, 300);
    // 500 high in a view 100 high leaves 400 to scroll, so the ends do not cut the steps below
    // short.
    view->setInnerContainerSize({200, 500});
    app.scene->addChild(view);
    EXPECT_TRUE(run("wheel 100 350 -2").ok());
    EXPECT_EQ(view->scrolledDistance().y, 2 * engine::ui::ScrollView::kWheelStep);
    EXPECT_TRUE(run("wheel 100 350 0.5").ok());
    EXPECT_EQ(view->scrolledDistance().y, 1.5f * engine::ui::ScrollView::kWheelStep);
    EXPECT_TRUE(run("wheel 300 350 -1").ok()) << "a wheel over no view is no error";
    EXPECT_EQ(view->scrolledDistance().y, 1.5f * engine::ui::ScrollView::kWheelStep);
    for (const char* bad : {"wheel", "wheel 1 2", "wheel 1 2 3 4", "wheel a 2 3", "wheel 1 2 inf"}) {
        EXPECT_FALSE(run(bad).ok()) << bad;
    }
}

TEST_F(ControlSessionTest, AdvanceRunsTheClockOnlyWhenAsked) {
    EXPECT_EQ(desktop->platform().stage().time(), 0);
    EXPECT_TRUE(run("advance 0.5").ok());
    EXPECT_NEAR(desktop->platform().stage().time(), 0.5, 1e-9);
    // Listing the tree must not run any time, or looking at the scene would change it.
    EXPECT_TRUE(run("tree").ok());
    EXPECT_NEAR(desktop->platform().stage().time(), 0.5, 1e-9);
    for (const char* bad :
         {"advance", "advance -1", "advance abc", "advance nan", "advance 3601", "advance 1 2"}) {
        EXPECT_FALSE(run(bad).ok()) << bad;
    }
    EXPECT_NEAR(desktop->platform().stage().time(), 0.5, 1e-9);
}

TEST_F(ControlSessionTest, ClockSetsTheWallClockThatRunsOnOnlyWithAdvance) {
    EXPECT_TRUE(run("clock 2024-12-31 23:59:50").ok());
    EXPECT_EQ(engine::Clock::current().localTime().year, 2024);
    // 50 + 5 = 55; six more seconds pass midnight to 00:00:01 on 1 January 2025, which is day 0
    // because days of the year count from zero.
    EXPECT_TRUE(run("advance 5").ok());
    EXPECT_EQ(engine::Clock::current().localTime().second, 55);
    EXPECT_TRUE(run("advance 6").ok());
    EXPECT_EQ(engine::Clock::current().localTime().year, 2025);
    EXPECT_EQ(engine::Clock::current().localTime().dayOfYear, 0);
    for (const char* bad : {"clock", "clock 2024-02-30 10:00:00", "clock 2024-12-31", "clock noon"})
        EXPECT_FALSE(run(bad).ok()) << bad;
    EXPECT_EQ(engine::Clock::current().localTime().year, 2025);
}

TEST_F(ControlSessionTest, ACommandTheHostRegisteredGetsItsWordsAndAnswers) {
    std::vector<std::string> heard;
    // The handler gets the command's own name as the first word, so "kit ads reward" is three
    // words. An empty string means success; other text becomes the error. It holds `heard` by
    // reference, so it must not run after this test body ends.
    desktop->addControlCommand("kit", [&](const std::vector<std::string>& words) {
        heard = words;
        return words.size() == 3 ? std::string() : std::string("kit wants two words");
    });
    EXPECT_TRUE(run("kit ads reward").ok());
    EXPECT_EQ(heard, (std::vector<std::string>{"kit", "ads", "reward"}));
    const ControlSession::Answer refused = run("kit ads");
    EXPECT_EQ(refused.error, "kit wants two words");
    // Names must match whole: "kit" does not answer for "kite".
    EXPECT_FALSE(run("kite").ok());
}

TEST_F(ControlSessionTest, BackReachesTheKeyListeners) {
    EXPECT_TRUE(run("back").ok());
    EXPECT_EQ(app.keys, std::vector<int>{engine::kBackKeyCode});
    EXPECT_FALSE(run("back now").ok());
}

TEST_F(ControlSessionTest, TypeAndKeysGoToTheFocusedFieldOnly) {
    // Nothing has the focus yet, so both lines are refused.
    EXPECT_NE(run("type hello").error.find("no text field"), std::string::npos);
    EXPECT_FALSE(run("key enter").ok());
    TypedText field;
    desktop->platform().stage().setTextInputFocus(&field, app.scene);
    // One space after the command separates, and the rest is text: the field gets a leading space,
    // both inner spaces, a tab for \t and one backslash for \\.
    EXPECT_TRUE(run("type  two  words\\t\\\\").ok());
    EXPECT_TRUE(run("key backspace").ok());
    EXPECT_TRUE(run("key enter").ok());
    EXPECT_FALSE(run("key escape").ok());
    // An unknown escape refuses the whole line: not even the "bad " before it is inserted.
    EXPECT_FALSE(run("type bad \\q escape").ok());
    EXPECT_EQ(field.text, " two  words\t\\");
    EXPECT_EQ(field.keys,
              (std::vector<engine::EditingKey>{engine::EditingKey::Backspace, engine::EditingKey::Enter}));
    // The field is a local and the stage outlives it, so the focus is taken back first.
    desktop->platform().stage().clearTextInputFocus(&field);
}

TEST_F(ControlSessionTest, EveryLifeCycleCommandReachesTheApplication) {
    // A repeated command is passed on again, not folded into the one before.
    for (const char* command : {"background", "background", "foreground"}) EXPECT_TRUE(run(command).ok());
    EXPECT_EQ(app.lifecycle, (std::vector<std::string>{"background", "background", "foreground"}));
}

// Text keeps its outer spaces: a single space after the type separates, so "text  Ann  Lee "
// stores " Ann  Lee ". The int case is the lowest 32-bit value.
TEST_F(ControlSessionTest, SetAndGetRoundTripEachType) {
    const struct {
        const char* set;
        const char* get;
        const char* printed;
    } cases[] = {
        {"set sound bool true", "get sound", R"(value "true")"},
        {"set availablechips int -2147483648", "get availablechips", R"(value "-2147483648")"},
        {"set GET_USERNAME text  Ann  Lee ", "get GET_USERNAME", R"(value " Ann  Lee ")"},
        {"set chat text one\\ntwo\\\\", "get chat", R"(value "one\ntwo\\")"},
        {"set empty text", "get empty", R"(value "")"},
        // Values that read like the end of an answer, or like a value line of their own.
        {"set reply text ok", "get reply", R"(value "ok")"},
        {"set reason text error: x", "get reason", R"(value "error: x")"},
        {"set quoted text value \"ok\"", "get quoted", R"(value "value \"ok\"")"},
        {"set lines text ok\\nerror: y", "get lines", R"(value "ok\nerror: y")"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(run(c.set).ok()) << c.set;
        const auto answer = run(c.get);
        EXPECT_TRUE(answer.ok());
        EXPECT_EQ(ControlSession::wireLines(answer), (std::vector<std::string>{c.printed, "ok"})) << c.set;
    }
    EXPECT_EQ(desktop->platform().settings().getText("chat"), "one\ntwo\\");
    EXPECT_EQ(desktop->platform().settings().getText("quoted"), "value \"ok\"");
    EXPECT_EQ(desktop->platform().settings().getInt("availablechips"), -2147483648);
    // A key never set gives no value line, unlike an empty text, which prints an empty pair of
    // quotes.
    EXPECT_TRUE(run("get neverset").lines.empty());
}

TEST_F(ControlSessionTest, SetRefusesBadValuesAndKeepsTheStoredOne) {
    ASSERT_TRUE(run("set coins int 25000").ok());
    // Must succeed first, so that the refused lines have a value and a type to leave alone.
    // 2147483648 is one more than a 32-bit int can hold.
    for (const char* bad :
         {"set coins int 2147483648", "set coins int 12abc", "set coins int", "set coins int 1 2",
          "set coins bool yes", "set coins float 1.5", "set coins", "set", "get", "get a b"}) {
        EXPECT_FALSE(run(bad).ok()) << bad;
    }
    EXPECT_EQ(desktop->platform().settings().getInt("coins"), 25000);
    // "set coins bool yes" named another type; a refused value must not change the key's type
    // either.
    EXPECT_EQ(desktop->platform().settings().typeOf("coins"), engine::SettingsStore::Type::Int);
}

TEST_F(ControlSessionTest, ShotNeedsADrawingBackend) {
    // The Logic backend draws nothing, so the command fails and leaves no file behind.
    const auto answer = run("shot " + scratch.file("frame.png"));
    EXPECT_NE(answer.error.find("no frames are drawn"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(scratch.file("frame.png")));
    EXPECT_FALSE(run("shot").ok());
}

TEST_F(ControlSessionTest, UnknownCommandsAreErrorsAndBlankLinesAreSkipped) {
    // The error quotes the command word alone, without its arguments.
    EXPECT_EQ(ControlSession::wireLines(run("jump 3")),
              std::vector<std::string>{"error: unknown command \"jump\""});
    // Skipped lines get no reply at all, not even "ok".
    EXPECT_TRUE(ControlSession::wireLines(run("   ")).empty());
    EXPECT_TRUE(ControlSession::wireLines(run("# a comment")).empty());
    EXPECT_EQ(ControlSession::wireLines(run("quit")), std::vector<std::string>{"ok"});
    // Quitting is a flag in the answer for the caller to act on; the session itself still answers
    // the next line. An extra word leaves the flag unset.
    EXPECT_TRUE(run("quit").quit);
    EXPECT_FALSE(run("quit now").quit);
}

}  // namespace
