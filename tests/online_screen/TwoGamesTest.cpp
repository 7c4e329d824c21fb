// Two games against the real stand-in server: this one on the virtual clock in the test ("Asha", who opens
// private room 4242) and the program itself in control mode ("Ravi", who joins it from the menu). They
// chat with every emoji and a few templates, and when Ravi quits, Asha's winner panel shares the screen.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Label.h"
#include "menu/ColourPage.h"
#include "menu/InitialScene.h"
#include "menu/PrivateRoomPage.h"
#include "online/ChatBubbles.h"
#include "online/ChatPanel.h"
#include "online/ChatPhrases.h"
#include "online/QuitDialog.h"
#include "online/WinnerPanel.h"
#include "tests/app/support/RecordingHostBridge.h"
#include "tests/online/OnlineSceneFixture.h"
#include "tests/online_screen/support/BubbleText.h"
#include "tests/online_screen/support/FrameCapture.h"
#include "tests/support/ControlModeSession.h"
#include "tests/support/JpegHeader.h"
#include "tests/support/StandInServer.h"

namespace {

namespace keys = app::keys;
// Both games depend on this one number: Asha's settings carry it as the code of the room she
// opens, and Ravi types it digit for digit into the join page.
constexpr int kRoomCode = 4242;

// Matching on the tag alone is not enough for a tap: a node that carries the tag but takes no
// touches is passed over.
bool tagged(const TreeNode& node, int tag) {
    return node.tag == tag && node.touchable;
}

// Neither game moves by itself. The scene in the test advances through runFor() and the peer
// through its "advance" command, so whatever crosses between them is waited for with together(). A
// test calls meet() first, because the helpers that talk to the peer use it without a null check.
class TwoGames : public OnlineSceneTest {
  protected:
    TwoGames() {
        pointClientAt(server.port());
        handOverPublic("Asha", 1, 10000);
        settings.setBoolForKey(keys::hasmultiplayer, false);
        settings.setBoolForKey(keys::hasprivatemultiplayer, true);
        settings.setIntegerForKey(keys::room_private_mode, 0);
        settings.setIntegerForKey(keys::room_private_code, kRoomCode);
        settings.setIntegerForKey(keys::PRIVATE_MULTIPLAYER_COLOR, 1);
        settings.setValueForKey(keys::accountid, "acc-asha");
        shareHost.connectionFast = true;
        // The trailing slash is part of the value, because the share test appends the bare file
        // name to appDir.
        shareHost.appDir = (std::filesystem::path(dir.path()) / "snapshots").string() + "/";
        std::filesystem::create_directories(shareHost.appDir);
        // Start from the set already installed and replace the host alone, so the other services
        // stay as the base fixture left them.
        engine::Services::Set services = engine::Services::installed();
        services.host = &shareHost;
        engine::Services::install(services);
    }

    ControlModeSession::Options peerOptions() const {
        // Both peer sessions are built from these same options, so the second one starts on the
        // data folder the first one wrote to.
        ControlModeSession::Options options;
        options.dataFolder = peerData.path();
        options.server = server.address();
        return options;
    }

    // Ravi has a profile; the next start of the program shows him the main menu.
    void preparePeer() {
        // A local session: it ends with this function, before meet() starts the lasting one on the
        // same folder.
        ControlModeSession first(peerOptions());
        ASSERT_TRUE(first.started());
        first.run("set isLogin bool true");
        first.run("set isFirstLaunch bool true");
        first.run("set GET_USERNAME text Ravi");
        first.run("set playername text Ravi");
    }

    // Asha's room is open and waits; Ravi joins it by its code from the menu, and the server starts it.
    void meet() {
        ASSERT_NE(start(), nullptr);
        // Seated in its own room, as the live room information shows, before anyone can join it.
        ASSERT_TRUE(runUntil([&] { return scene()->roomPlayers().size() == 1; }, 10)) << "no room opened";
        preparePeer();
        peer = std::make_unique<ControlModeSession>(peerOptions());
        ASSERT_TRUE(peer->started());
        peer->run("advance 1.5");
        // The day's bonus comes first.
        if (peer->tapText("Get it!")) peer->run("advance 3");
        ASSERT_TRUE(peer->tap([](const TreeNode& n, auto&) { return tagged(n, InitialScene::kTagFriend); }));
        peer->run("advance 0.2");
        ASSERT_TRUE(peer->tap([](const TreeNode& n, auto&) { return tagged(n, PrivateRoomPage::kTagJoin); }));
        peer->run("advance 0.2");
        // The join page is searched by kind, and the field has to be tapped before "type" so that
        // the digits have somewhere to go.
        ASSERT_TRUE(peer->tap([](const TreeNode& n, auto&) { return n.kind == "TextField"; }));
        peer->run("type " + std::to_string(kRoomCode));
        ASSERT_TRUE(
            peer->tap([](const TreeNode& n, auto&) { return n.kind == "Button" && n.text == "JOIN ROOM"; }));
        peer->run("advance 0.2");
        ASSERT_TRUE(
            peer->tap([](const TreeNode& n, auto&) { return tagged(n, menu::ColourPage::kTagPlay); }));
        // Both sides have to be in the match: Asha's scene has started, and Ravi's tree holds the
        // chat bubbles' node, which shows that his program has left the menu for the match screen.
        const bool started =
            together([&] { return scene()->hasStarted() && peer->hasKind("ChatBubbles"); }, 20);
        ASSERT_TRUE(started) << "the two games never started their match";
        // A condition that never holds turns together() into a plain wait of 1.5 s that keeps both
        // games in step.
        together([] { return false; }, 1.5);
    }

    // Both games run, a little at a time, until CONDITION holds; false when it does not within LIMIT
    // virtual seconds.
    bool together(const std::function<bool()>& condition, double limit) {
        // The condition is asked before each step, so one that already holds costs no time, and
        // once more after the last step. A limit of 3 gives about 30 steps of 0.1 s, and the two
        // clocks are never more than one step apart.
        for (double run = 0; run < limit; run += 0.1) {
            if (condition()) return true;
            peer->run("advance 0.1");
            runFor(0.1);
        }
        return condition();
    }

    std::string ownBubble() const { return ::bubbleText(scene()); }

    // In both games, a name on a seat panel that a bubble on screen covers, one line each.
    void noteHiddenNames() {
        // Boxes that merely touch count as apart: one ending at x = 100 does not cover one
        // starting at x = 100.
        const auto apart = [](const engine::Rect& a, const engine::Rect& b) {
            return a.maxX() <= b.minX() || b.maxX() <= a.minX() || a.maxY() <= b.minY() ||
                   b.maxY() <= a.minY();
        };
        if (const gamePlayScene* own = scene()) {
            const ChatBubbles* bubbles = own->chatBubbles();
            if (engine::Node* bubble = bubbles ? bubbles->bubble() : nullptr)
                for (int seat = 0; seat < 2; ++seat) {
                    engine::ui::Layout* panel = own->seatPanel(seat);
                    engine::Node* name = panel ? panel->childByTag(gamePlayScene::kPanelNameTag) : nullptr;
                    if (name && !apart(bubble->worldBoundingBox(), name->worldBoundingBox()))
                        hiddenNames.push_back("Asha's game, seat " + std::to_string(seat) + ": " +
                                              ownBubble());
                }
        }
        // One snapshot of the peer's tree serves for bubbles and names alike, so the boxes
        // compared belong to the same moment.
        const std::vector<TreeNode> nodes = peer->tree();
        const auto box = [](const TreeNode& n) {
            return engine::Rect(static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.w),
                                static_cast<float>(n.h));
        };
        for (const TreeNode& bubble : nodes) {
            if (bubble.tag != ChatBubbles::kBubbleTag || !bubble.visible) continue;
            for (const TreeNode& name : nodes)
                if (name.tag == gamePlayScene::kPanelNameTag && name.visible && !name.text.empty() &&
                    !apart(box(bubble), box(name)))
                    hiddenNames.push_back("Ravi's game: \"" + bubble.text + "\" over " + name.text);
        }
    }
    // Filled step by step, so one overlap that lasts three steps is listed three times. The test
    // reads front() only in a failure message, which is built only when the list is not empty.
    std::vector<std::string> hiddenNames;
    ChatPanel* openOwnPanel() {
        auto* button = dynamic_cast<engine::ui::Button*>(scene()->childByTag(ChatPanel::kChatButtonTag));
        if (!button || !tap(button)) return nullptr;
        return scene()->childByTag<ChatPanel>(ChatPanel::kTag);
    }
    bool peerOpensChat() {
        if (!peer->tap([](const TreeNode& n, auto&) { return tagged(n, ChatPanel::kChatButtonTag); }))
            return false;
        // Gives the panel a step to open before the caller looks for something to tap in it.
        peer->run("advance 0.1");
        return true;
    }
    // The text must sit on a touchable node, so a plain label or bubble with the same words is not
    // tapped instead.
    bool peerChooses(const std::string& text) {
        return peerOpensChat() &&
               peer->tap([&](const TreeNode& n, auto&) { return n.touchable && n.text == text; });
    }
    // The emoji's cell where this game's own panel has it: both games draw the same screen.
    bool peerChoosesEmoji(int index) {
        ChatPanel* own = openOwnPanel();
        if (!own) return false;
        // The box is a copy, so it outlives the panel, which is closed again on the next line. The
        // result true means only that the tap was sent; whether it hit the emoji shows in the
        // bubble that arrives.
        const engine::Rect cell = own->emojiButton(index)->worldBoundingBox();
        tap(own->backButton());
        if (!peerOpensChat()) return false;
        peer->run("tap-at " + std::to_string(cell.midX()) + " " + std::to_string(cell.midY()));
        return true;
    }

    // Members are destroyed in reverse order, so the peer's session ends before its data folder
    // and the server go. Keep peer declared after them.
    Pawnloom::Testing::StandInServer server;
    ScratchDir peerData;
    RecordingHostBridge shareHost;
    // Null until meet() creates it.
    std::unique_ptr<ControlModeSession> peer;
};

TEST_F(TwoGames, EveryEmojiAndAFewTemplatesGoFromOneGameToTheOther) {
    FrameCapture frames;
    ASSERT_TRUE(frames.ready()) << frames.error();
    meet();
    // A failed ASSERT inside meet() returns from meet() alone, so the test has to stop here itself
    // before it uses the peer.
    ASSERT_FALSE(HasFatalFailure());
    for (const std::string& emoji : ChatPhrases::emoji()) {
        SCOPED_TRACE(emoji);
        ChatPanel* panel = openOwnPanel();
        ASSERT_NE(panel, nullptr);
        // The index is the distance from the first element, 2 for the third emoji. This holds only
        // while the loop variable is a reference and emoji() returns the same contiguous list at
        // each call.
        ASSERT_TRUE(tap(panel->emojiButton(static_cast<int>(&emoji - &ChatPhrases::emoji()[0]))));
        EXPECT_EQ(ownBubble(), "  " + emoji);
        EXPECT_TRUE(together([&] { return peer->shows("  " + emoji); }, 3)) << "Ravi never saw it";
        // The names are checked at every step while the emoji flies, and the wait ends when both
        // screens are clear, so the next round cannot mistake an old bubble for its own.
        together(
            [&] {
                noteHiddenNames();
                return ownBubble().empty() && !peer->showsTag(ChatBubbles::kBubbleTag);
            },
            4);
    }
    for (const char* text : {"Hii!!", "Let's play again!", "Play like a Pro!"}) {
        SCOPED_TRACE(text);
        ChatPanel* panel = openOwnPanel();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(tap(panel->templateButton(text)));
        // A template carries the sender's name where an emoji stands alone, and Ravi's screen must
        // show the very same line.
        EXPECT_EQ(ownBubble(), std::string("  Asha: ") + text);
        EXPECT_TRUE(together([&] { return peer->shows(std::string("  Asha: ") + text); }, 3));
        together([&] { return ownBubble().empty() && !peer->showsTag(ChatBubbles::kBubbleTag); }, 5);
    }
    // And back: Ravi's template and emoji reach Asha, named by his seat.
    ASSERT_TRUE(peerChooses("Well played!"));
    EXPECT_TRUE(together([&] { return ownBubble() == "  Ravi: Well played!"; }, 3));
    EXPECT_FALSE(frames.shoot(stage, "match-with-chat-bubble.png").empty());
    EXPECT_TRUE(together([&] { return ownBubble().empty() && !peer->showsTag(ChatBubbles::kBubbleTag); }, 8));
    ASSERT_TRUE(peerChoosesEmoji(11));
    EXPECT_TRUE(together([&] { return ownBubble() == "  " + ChatPhrases::emoji()[11]; }, 3));
    runFor(1.2);  // landed at the far side
    noteHiddenNames();
    EXPECT_FALSE(frames.shoot(stage, "match-with-emoji.png").empty());
    // Wherever an emoji flew, from either seat to the other, every seat's name stayed readable.
    EXPECT_TRUE(hiddenNames.empty()) << hiddenNames.size() << " times, first " << hiddenNames.front();
}

TEST_F(TwoGames, WhenTheOpponentQuitsTheWinnerPanelCreditsThePotAndSharesTheScreen) {
    FrameCapture frames;
    ASSERT_TRUE(frames.ready()) << frames.error();
    frames.serveScreenCaptures();
    meet();
    ASSERT_FALSE(HasFatalFailure());
    // Read after the match has begun, so the entry fee is no longer part of the difference: from
    // 9000, the win must lead to exactly 11000.
    const int balance = settings.getIntegerForKey(keys::availablechips);
    EXPECT_EQ(scene()->potLabel()->string(), "2000");

    ASSERT_TRUE(peer->tap([](const TreeNode& n, auto&) { return tagged(n, 2007); }));
    peer->run("advance 0.2");
    ASSERT_TRUE(peer->tap([](const TreeNode& n, auto&) { return n.kind == "Button" && n.text == "YES"; }));
    // The quit reaches Asha through the server, so both games run on until her panel stands.
    ASSERT_TRUE(together([&] { return scene() && scene()->winnerPanel(); }, 10));
    runFor(1.2);
    auto* panel = dynamic_cast<WinnerPanel*>(scene()->winnerPanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->playerWon());
    EXPECT_EQ(panel->titleLabel()->string(), "WINNER");
    EXPECT_EQ(panel->reasonLabel()->string(), "Ravi has left the game!!");
    EXPECT_EQ(settings.getIntegerForKey(keys::availablechips), balance + 2000);
    frames.shoot(stage, "two-games-winner.png");

    ASSERT_TRUE(tap(panel->shareButton()));
    // A frame is drawn between the tap and the wait, as the shared picture is a capture of the
    // screen.
    frames.draw(stage);
    runFor(0.5);
    const std::string shared = shareHost.appDir + "snapshot.jpg";
    ASSERT_TRUE(std::filesystem::exists(shared));
    // Three components mean a colour JPEG; a greyscale one has a single component.
    EXPECT_EQ(jpegComponents(shared), 3);
    const auto shares = journal.entriesFor("share.share");
    // A fatal check, because the next line indexes the first entry.
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(std::get<std::string>(shares[0].args[0]), "Ludo - Multiplayer Game ");
    // Sharing must leave the winner panel in place; only its back button leads to the menu.
    EXPECT_FALSE(menuIsRunning());
    ASSERT_TRUE(tap(panel->backButton()));
    EXPECT_TRUE(runUntil([&] { return menuIsRunning(); }, 3));
}

}  // namespace
