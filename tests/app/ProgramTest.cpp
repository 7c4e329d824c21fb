// The real game program in control mode, from a fresh data folder, with its journal.

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ControlModeSession.h"
#include "tests/support/HostProcess.h"
#include "tests/support/JournalFile.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/TreeNode.h"

namespace {

using Lines = std::vector<std::string>;

// The data folder belongs to the test, not to a process. A second launch in the same test
// therefore finds the settings and journal the earlier one left, and the folder outlives each game
// started in a test body.
class Program : public ::testing::Test {
  protected:
    // Only describes the process: nothing starts until a HostProcess is built from the result, so
    // a test can still add environment entries to it first.
    HostProcess::Launch launch(const std::string& program, const std::string& size = "450x800") {
        // No drawing: the tree and the journal say all these tests look at.
        return ControlModeSession::launch(
            {.dataFolder = data.path(), .program = program, .size = size, .keepStderr = true});
    }

    // The journal entries named WHAT, each as its parsed line.
    std::vector<Json> journalled(const std::string& what) const {
        // Opens the journal anew on each call, so the tests ask for it after wait() has returned,
        // when the game can add no more entries.
        return JournalFile(data.file("journal.jsonl")).entries(what);
    }

    static std::vector<TreeNode> treeOf(HostProcess& game) {
        return TreeNode::fromLines(game.command("tree"));
    }

    ScratchDir data;
};

TEST_F(Program, TheFirstStartNotifiesOnceAndTheNextStartsDoNot) {
    {
        HostProcess game(launch(PAWNLOOM_HOST_BINARY));
        ASSERT_TRUE(game.started());
        EXPECT_EQ(game.command("get islocalnotification"), (Lines{R"(value "true")", "ok"}));
        EXPECT_EQ(game.command("quit"), Lines{"ok"});
        EXPECT_EQ(game.wait(), 0);
    }
    std::vector<Json> notifications = journalled("host.showLocalNotification");
    // An assertion that stops the test, because the next line indexes the first entry.
    ASSERT_EQ(notifications.size(), 1u);
    const cJSON* args = cJSON_GetObjectItemCaseSensitive(notifications[0].get(), "args");
    ASSERT_EQ(cJSON_GetArraySize(args), 3);
    EXPECT_STREQ(cJSON_GetArrayItem(args, 0)->valuestring, "Congratulation! You win 10,000 coins.");
    EXPECT_EQ(cJSON_GetArrayItem(args, 1)->valueint, 5);
    EXPECT_EQ(cJSON_GetArrayItem(args, 2)->valueint, 1);

    HostProcess again(launch(PAWNLOOM_HOST_BINARY));
    EXPECT_EQ(again.command("quit"), Lines{"ok"});
    EXPECT_EQ(again.wait(), 0);
    // The journal still holds the entry of the first run, so a count of one means that the second
    // start added none.
    EXPECT_EQ(journalled("host.showLocalNotification").size(), 1u);
}

TEST_F(Program, TheSplashFillsTheVisibleAreaWithTheSameScaleOnEveryWindow) {
    for (const std::string size : {"450x800", "800x450", "1080x1920", "600x600"}) {
        SCOPED_TRACE(size);
        HostProcess game(launch(PAWNLOOM_HOST_BINARY, size));
        ASSERT_TRUE(game.started());
        const std::vector<TreeNode> nodes = treeOf(game);
        ASSERT_GE(nodes.size(), 3u);
        const TreeNode& scene = nodes[0];
        EXPECT_EQ(scene.kind, "Scene");
        EXPECT_DOUBLE_EQ(scene.w, 480);
        // Points into nodes, which is const and lives to the end of the loop body, so the pointer
        // stays valid for the checks below.
        const TreeNode* picture = nullptr;
        for (const TreeNode& node : nodes) {
            if (node.picture == "splashScreen.png") picture = &node;
        }
        ASSERT_NE(picture, nullptr);
        EXPECT_NEAR(picture->x, 0, 0.01);
        EXPECT_NEAR(picture->y, 0, 0.01);
        EXPECT_NEAR(picture->w, 480, 0.01);
        // The width is 480 on each window, but the height is compared with the scene's own, since
        // that one changes with the shape of the window.
        EXPECT_NEAR(picture->h, scene.h, 0.01);
        EXPECT_EQ(game.command("quit"), Lines{"ok"});
        EXPECT_EQ(game.wait(), 0);
    }
    const std::vector<Json> scales = journalled("stage.setContentScaleFactor");
    // Four runs wrote to one journal, one entry each. The loop below then asks the same factor of
    // each of them, whatever the window size was.
    ASSERT_EQ(scales.size(), 4u);
    for (const Json& scale : scales) {
        const cJSON* args = cJSON_GetObjectItemCaseSensitive(scale.get(), "args");
        EXPECT_NEAR(cJSON_GetArrayItem(args, 0)->valuedouble, 2.1333, 1e-4);
    }
}

TEST_F(Program, TheMenuRunsOneSecondAfterTheSplash) {
    HostProcess game(launch(PAWNLOOM_STAND_IN_BINARY));
    ASSERT_TRUE(game.started());
    EXPECT_EQ(game.command("advance 0.98"), Lines{"ok"});
    EXPECT_EQ(treeOf(game).at(1).kind, "splashScreen");
    EXPECT_EQ(game.command("advance 0.02"), Lines{"ok"});
    EXPECT_EQ(treeOf(game).at(0).kind, "StandInInitialScene");
    EXPECT_EQ(game.command("quit"), Lines{"ok"});
    EXPECT_EQ(game.wait(), 0);
}

TEST_F(Program, BackgroundAndForegroundStopAndRestartTheFrameLoopWithoutMusicWhileSoundIsOff) {
    HostProcess game(launch(PAWNLOOM_HOST_BINARY));
    ASSERT_TRUE(game.started());
    // Has to come before the background command: the empty music entries at the end are expected
    // only because sound is already off when the game is paused and resumed.
    EXPECT_EQ(game.command("set sound bool false"), Lines{"ok"});
    EXPECT_EQ(game.command("background"), Lines{"ok"});
    EXPECT_EQ(game.command("foreground"), Lines{"ok"});
    EXPECT_EQ(game.command("quit"), Lines{"ok"});
    EXPECT_EQ(game.wait(), 0);
    EXPECT_EQ(journalled("stage.stopLoop").size(), 1u);
    EXPECT_EQ(journalled("stage.startLoop").size(), 1u);
    EXPECT_TRUE(journalled("sound.pauseBackgroundMusic").empty());
    EXPECT_TRUE(journalled("sound.resumeBackgroundMusic").empty());
}

TEST_F(Program, TheSigningKeyNeverReachesTheLog) {
    HostProcess::Launch how = launch(PAWNLOOM_HOST_BINARY);
    // A recognisable value, so that any trace of it can be searched for in the two files the run
    // leaves.
    how.env["PAWNLOOM_LOGIN_KEY"] = "very-secret-login-key";
    // The trace lines too, the start-up line among them.
    how.env["PAWNLOOM_DEBUG_LOG"] = "1";
    {
        HostProcess game(how);
        ASSERT_TRUE(game.started());
        EXPECT_EQ(game.command("advance 1.5"), Lines{"ok"});
        EXPECT_EQ(game.command("quit"), Lines{"ok"});
        EXPECT_EQ(game.wait(), 0);
    }
    // The added newline lets the search below demand a whole line, even when the start-up line is
    // the very first in the file.
    const std::string logged = "\n" + data.read("stderr.txt");
    EXPECT_NE(logged.find("\nmain: creating the application\n"), std::string::npos)
        << "the start-up line is filed under the tag \"main\"";
    // Looks for the beginning of the key only, so a log line that cut the key short would be found
    // as well.
    EXPECT_EQ(data.read("stderr.txt").find("very-secret"), std::string::npos);
    EXPECT_EQ(data.read("journal.jsonl").find("very-secret"), std::string::npos);
}

}  // namespace
