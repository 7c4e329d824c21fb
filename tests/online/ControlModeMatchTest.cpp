// The game program in control mode plays a whole online match against the computer seat, from its menu's
// online PLAY, against the stand-in server; a frame of the match in progress is kept as an artifact, and
// what the program wrote on its standard error from its start to its quit is what a player would read.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "StandInFixture.h"
#include "menu/ColourPage.h"
#include "menu/InitialScene.h"
#include "menu/StakeRoomsPage.h"
#include "online/WinnerPanel.h"
#include "tests/menu/support/MenuSession.h"
#include "tests/support/ScratchDir.h"

namespace {

bool tokenOnTrack(const std::vector<TreeNode>& nodes, const std::vector<TreeNode>& yard) {
    for (const TreeNode& node : nodes) {
        if (node.name.size() != 5 || node.name.back() != '0') continue;
        for (const TreeNode& start : yard)
            // A pulsing token grows a little in place; one on the track stands squares away.
            if (start.name == node.name && std::abs((start.x + start.w / 2) - (node.x + node.w / 2)) +
                                                   std::abs((start.y + start.h / 2) - (node.y + node.h / 2)) >
                                               40)
                return true;
    }
    return false;
}

void playAWholeMatchAgainstTheComputerSeat(MenuSession& game) {
    ASSERT_TRUE(game.started());
    game.openMainMenu();
    // The profile editor's name, which the login needs.
    game.run("set GET_USERNAME text Meera");
    ASSERT_TRUE(game.tap(InitialScene::kTagOnline, InitialScene::kTagMainView));
    ASSERT_TRUE(game.tap(menu::ColourPage::kTagFirstColour + 1, menu::ColourPage::kTagPage));
    ASSERT_TRUE(game.tap(menu::ColourPage::kTagPlay, menu::ColourPage::kTagPage));
    game.run("advance 0.5");
    ASSERT_TRUE(game.tap(StakeRoomsPage::kRoomTags[0], StakeRoomsPage::kTagPage));
    game.run("advance 0.1");
    ASSERT_TRUE(game.hasKind("gamePlayScene")) << [&] {
        std::string kinds;
        for (const TreeNode& node : game.tree())
            if (node.visible && (node.tag > 1000 || !node.text.empty()))
                kinds += node.kind + ":" + std::to_string(node.tag) + ":" + node.text + " ";
        std::ifstream log(game.dataFolder() + "/stderr.txt");
        return kinds + "\n" + std::string(std::istreambuf_iterator<char>(log), {});
    }();

    // The computer seat comes and the match starts.
    bool started = false;
    for (int step = 0; step < 100 && !started; ++step) {
        game.run("advance 0.2");
        started = !game.showsTag(gamePlayScene::kSearchLayerTag) && game.get("playedgame") == "1";
    }
    ASSERT_TRUE(started);
    EXPECT_EQ(game.get("virtualplayer"), "true");
    EXPECT_EQ(game.get("availablechips"), "24000");
    const std::vector<TreeNode> yard = game.tree();

    // Play the own seat until the winner panel is up; keep a frame once a token is on the track.
    const std::string artifact = std::string(PAWNLOOM_ARTIFACTS_DIR) + "/online-match-in-progress.png";
    std::filesystem::remove(artifact);
    bool shot = false;
    bool over = false;
    for (int step = 0; step < 6000 && !over; ++step) {
        game.run("advance 0.25");
        const std::vector<TreeNode> nodes = game.tree();
        for (const TreeNode& node : nodes) {
            if (node.tag == WinnerPanel::kTag && node.visible) over = true;
        }
        if (over) break;
        if (!shot && tokenOnTrack(nodes, yard)) {
            game.run("shot " + artifact);
            shot = true;
        }
        for (const TreeNode& node : nodes) {
            const bool dice = node.kind == "Button" && node.picture.rfind("dice", 0) == 0;
            const bool ownToken = node.kind == "Button" && node.name.size() == 5 && node.name.back() == '0';
            if (node.visible && node.touchable && (dice || ownToken)) {
                game.run("tap " + std::to_string(node.id));
                break;
            }
        }
    }
    ASSERT_TRUE(over);
    EXPECT_TRUE(shot);
    EXPECT_TRUE(std::filesystem::exists(artifact));
    const std::string chips = game.get("availablechips");
    EXPECT_TRUE(chips == "26000" || chips == "24000") << chips;
    // A win is counted by the server and reaches the device at its next login.
    EXPECT_EQ(game.get("playergamewin"), "0");
    EXPECT_EQ(game.get("virtualplayer"), "false");
}

// The lines a player is shown by default in a run without trouble: the one about the signing key (the
// stand-in server here takes logins signed with no key). Trace lines ("Turn Index", "seconds since the last
// move", the button tags) wait for PAWNLOOM_DEBUG_LOG or --verbose.
std::vector<std::string> unexpectedLines(const std::string& logged) {
    std::vector<std::string> unexpected;
    std::istringstream lines(logged);
    for (std::string line; std::getline(lines, line);)
        if (!line.starts_with("pawnloom: no login signing key is set")) unexpected.push_back(line);
    return unexpected;
}

TEST(OnlineControlMode, AWholeMatchAgainstTheComputerSeatFromTheMenusOnlinePlay) {
    Pawnloom::Testing::StandInServer server;
    ScratchDir data;
    {
        MenuSession game(ControlModeSession::Options{.dataFolder = data.path(),
                                                     .drawing = true,
                                                     .seed = 7,
                                                     .server = server.address(),
                                                     .keepStderr = true});
        playAWholeMatchAgainstTheComputerSeat(game);
    }
    const std::string logged = data.read("stderr.txt");
    EXPECT_EQ(unexpectedLines(logged), std::vector<std::string>{}) << logged;
}

}  // namespace
