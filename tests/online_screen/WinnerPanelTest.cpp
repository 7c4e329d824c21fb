// The winner panel of an online match: rows in finishing order, the verdict and its reason, avatars, Back
// and Share.

#include <filesystem>
#include <string>

#include "app/RemoteSprite.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "online/ScreenShare.h"
#include "tests/online_screen/support/FrameCapture.h"
#include "tests/online_screen/support/WinnerFixture.h"
#include "tests/support/JpegHeader.h"

namespace {

// Both helpers read what the rows really hold in the node tree, so the tests compare drawn content
// and not the data handed to the panel. They work on the panel that show() returns, which has
// already been moved in and given 1.1 seconds.
class WinnerPanelTest : public WinnerFixture {
  protected:
    // The names of the rows, top to bottom.
    std::vector<std::string> rowNames(WinnerPanel* panel) const {
        // Only labels that are direct children of a row are collected, so a second label in a row
        // would add an entry and break the comparisons of the whole list.
        std::vector<std::string> names;
        for (engine::Node* row : panel->rowList()->items())
            for (engine::Node* child : row->children())
                if (auto* label = dynamic_cast<engine::Label*>(child)) names.push_back(label->string());
        return names;
    }
    // Lists a row's pictures in child order. A remote picture is looked for one level down, inside
    // a child, and is marked "clipped " so that it can't be mistaken for a bundled picture of the
    // row itself. A child that describes no picture is left out, though its inner nodes are still
    // searched.
    std::vector<std::string> rowPictures(engine::Node* row) const {
        std::vector<std::string> pictures;
        for (engine::Node* child : row->children()) {
            if (!child->describePicture().empty()) pictures.push_back(child->describePicture());
            for (engine::Node* inner : child->children())
                if (auto* remote = dynamic_cast<RemoteSprite*>(inner))
                    pictures.push_back("clipped " + remote->url());
        }
        return pictures;
    }
};

TEST_F(WinnerPanelTest, AWinShowsTheRowsInFinishingOrderAndWhyTheOpponentLost) {
    WinnerPanel* panel = show(true);
    EXPECT_TRUE(panel->playerWon());
    // The panel sits inside a node of its own, and that node is the last one added to the layer.
    EXPECT_EQ(layer->children().back()->children().front(), panel);
    // "Bartholomew" has eleven characters, so the row keeps the first six and adds two dots.
    EXPECT_EQ(rowNames(panel), (std::vector<std::string>{"Asha", "Bartho.."}));
    EXPECT_EQ(panel->titleLabel()->string(), "WINNER");
    // The line joins the loser's shortened name and the reason that show() passes by default.
    EXPECT_EQ(panel->reasonLabel()->string(), "Bartho.. has ran out!!");
    EXPECT_NE(driver.findByText("WINNER"), nullptr);
    // The pairs are colour and picture in the order the panel asked for them: Asha's colour 2
    // comes first as the winner, then the opponent's colour 0.
    EXPECT_EQ(badges, (std::vector<std::pair<int, std::string>>{{2, "winner1.png"}, {0, "winner2.png"}}));
    // The crown marks the first row only, and the first row stands above the second.
    const auto rows = panel->rowList()->items();
    ASSERT_EQ(rows.size(), 2u);
    const auto first = rowPictures(rows[0]);
    EXPECT_NE(std::find(first.begin(), first.end(), "crown.png"), first.end());
    const auto second = rowPictures(rows[1]);
    EXPECT_EQ(std::find(second.begin(), second.end(), "crown.png"), second.end());
    // World y grows upward, so the larger minY belongs to the higher row.
    EXPECT_GT(rows[0]->worldBoundingBox().minY(), rows[1]->worldBoundingBox().minY());
    // Where the match end moves it.
    EXPECT_NEAR(panel->position().x, visibleOrigin.x + 0.05f * visibleSize.width, 0.01);
    EXPECT_NEAR(panel->position().y, visibleOrigin.y + 0.2f * visibleSize.height, 0.01);
    EXPECT_EQ(journalCount("sound", "Clap1.mp3"), 1);
}

TEST_F(WinnerPanelTest, ALossShowsTheWinnerFirstAndNoCoinsAreTheirs) {
    WinnerPanel* panel = show(false);
    EXPECT_FALSE(panel->playerWon());
    EXPECT_EQ(rowNames(panel), (std::vector<std::string>{"Bartho..", "Asha"}));
    EXPECT_EQ(panel->titleLabel()->string(), "LOOSER");
    // show() passes "has ran out!!" here as well, but that reason explains a win; after a loss the
    // line names the winner instead.
    EXPECT_EQ(panel->reasonLabel()->string(), "Bartho.. has won the game!!");
    // The first badge follows the finishing order, so it now goes to the opponent's colour 0.
    EXPECT_EQ(badges.front(), std::make_pair(0, std::string("winner1.png")));
}

// A player the server never gave an id is no one's winner: an empty id matches nothing, not even the
// empty id of a row a hostile room list left without one.
TEST_F(WinnerPanelTest, AnEmptyOwnIdWinsNothing) {
    // The match is built by hand because show() always passes kOwnId. The badge and button
    // callbacks stay unset, so rendering has to manage without them.
    WinnerPanel::Match match;
    WinnerPanel::Row nameless = opponent;
    nameless.id.clear();
    // The nameless row finishes first while the own id is empty too, so a bare comparison of the
    // two ids would call this a win.
    match.finishingOrder = {nameless, own};
    match.ownId.clear();
    WinnerPanel* panel = WinnerPanel::renderWinnerLayout(layer, visibleSize, visibleOrigin, std::move(match));
    EXPECT_FALSE(panel->playerWon());
    EXPECT_EQ(panel->titleLabel()->string(), "LOOSER");
}

TEST_F(WinnerPanelTest, AWinByTokensHomeSaysTheOpponentLost) {
    // An empty reason selects the fallback text "has lost the game!!".
    WinnerPanel* panel = show(true, "");
    EXPECT_EQ(panel->reasonLabel()->string(), "Bartho.. has lost the game!!");
}

TEST_F(WinnerPanelTest, NamesAreCutAfterSevenCharactersWithoutSplittingOne) {
    struct Case {
        std::string name;
        std::string shown;
    };
    // Seven characters stay whole, and eight become six and two dots. The third name has eight
    // characters in 14 bytes, as each accented letter takes two; its first six characters take 10
    // bytes, where a cut after six bytes would leave only four characters.
    for (const Case& c :
         {Case{"Ashanti", "Ashanti"}, Case{"Ashantis", "Ashant.."},
          Case{"Zo\xC3\xAB\xC3\xAB\xC3\xAB\xC3\xAB\xC3\xAB\xC3\xAB", "Zo\xC3\xAB\xC3\xAB\xC3\xAB\xC3\xAB.."},
          Case{"", ""}}) {
        SCOPED_TRACE(c.name);
        layer->removeAllChildren();
        own.name = c.name;
        WinnerPanel* panel = show(true);
        // An empty name must still leave a label in the row, or front() would have no element to
        // read.
        EXPECT_EQ(rowNames(panel).front(), c.shown);
    }
}

TEST_F(WinnerPanelTest, OnlyHttpsPicturesAreFetchedAndOnlyBundledAvatarsShownAsNamed) {
    struct Case {
        std::string picture;
        std::vector<std::string> shown;
    };
    // The third address has https only inside its query, so the scheme must be matched at the
    // start of the text. For the https picture, user.png is expected as well, ahead of the clipped
    // one.
    for (const Case& c :
         {Case{"https://pictures.example/bart.png",
               {"user.png", "clipped https://pictures.example/bart.png"}},
          Case{"http://pictures.example/bart.png", {"user.png"}},
          Case{"http://pictures.example/go?to=https://pictures.example/bart.png", {"user.png"}},
          Case{"usr12.png", {"usr12.png"}}, Case{"../../secret.png", {"user.png"}},
          Case{"theme-logo.png", {"user.png"}}, Case{"", {"user.png"}}}) {
        SCOPED_TRACE(c.picture);
        layer->removeAllChildren();
        opponent.picture = c.picture;
        WinnerPanel* panel = show(false);
        // show(false) puts the opponent first, so row 0 holds the picture under test. That place
        // also earns the crown, which is taken out before the exact comparison.
        auto pictures = rowPictures(panel->rowList()->items().at(0));
        pictures.erase(std::remove(pictures.begin(), pictures.end(), "crown.png"), pictures.end());
        EXPECT_EQ(pictures, c.shown);
    }
}

TEST_F(WinnerPanelTest, BackStopsTheApplauseAndHandsTheLeavingOverWithoutAClick) {
    WinnerPanel* panel = show(true);
    ASSERT_TRUE(tap(panel->backButton()));
    EXPECT_EQ(events, (std::vector<std::string>{"back"}));
    EXPECT_EQ(journalCount("sound.stop"), 1);
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(journalCount("ads.hide", "ludo-multiplayer-banner"), 1);
    EXPECT_EQ(journalCount("ads.show", "ludo-multiplayer-interstitial"), 1);
}

TEST_F(WinnerPanelTest, WithSoundOffThereIsNoApplauseToStop) {
    // The setting has to change before show(), since the applause starts while the panel is being
    // shown.
    settings.setBoolForKey(app::keys::sound, false);
    WinnerPanel* panel = show(true);
    EXPECT_EQ(panel->applauseEffectId(), 0u);
    ASSERT_TRUE(tap(panel->backButton()));
    EXPECT_EQ(journalCount("sound.stop"), 0);
    EXPECT_EQ(journalCount("sound"), 0);
}

TEST_F(WinnerPanelTest, ThePanelLeavesTheBoardBelowItsButtonsToItsOwner) {
    int boardTaps = 0;
    engine::ui::Button* dice = engine::ui::Button::create("dice6.png");
    // The button's position is at 5% of the screen height, below the 20% where the panel comes to
    // rest.
    dice->setPosition(visibleSize.width * 0.5f, visibleSize.height * 0.05f);
    dice->setTouchCallback([&](engine::Widget*, engine::TouchPhase phase) {
        // A tap passes through several touch phases; counting only the end makes one tap count
        // once.
        if (phase == engine::TouchPhase::Ended) ++boardTaps;
    });
    layer->addChild(dice, 2);
    show(true);
    EXPECT_TRUE(tap(dice));
    EXPECT_EQ(boardTaps, 1);
}

class WinnerShare : public WinnerPanelTest {
  protected:
    WinnerShare() {
        // The trailing slash matters, because the file name is appended to this folder as plain
        // text.
        screenHost.appDir = (std::filesystem::path(dir.path()) / "snapshots").string() + "/";
        std::filesystem::create_directories(screenHost.appDir);
    }
    std::string shared() const { return screenHost.appDir + "snapshot.jpg"; }
    FrameCapture frames;
};

TEST_F(WinnerShare, ShareCapturesTheScreenAndSharesItAsAJpegWithTheFixedTexts) {
    ASSERT_TRUE(frames.ready()) << frames.error();
    frames.serveScreenCaptures();
    WinnerPanel* panel = show(true);
    ASSERT_TRUE(tap(panel->shareButton()));
    EXPECT_EQ(events, (std::vector<std::string>{"share"}));
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(journalCount("sound.stop"), 1);
    EXPECT_EQ(kits.share().listener(), panel->share());
    // The tap only asks for the capture; the picture is taken when a frame is drawn, so the file
    // is checked after this.
    frames.draw(stage);

    ASSERT_TRUE(std::filesystem::exists(shared()));
    // Three components mean colour without an alpha channel, which JPEG files don't carry.
    EXPECT_EQ(jpegComponents(shared()), 3);
    const auto copy = engine::Image::fromFile(shared());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->width(), FrameCapture::kWidth);
    const auto shares = journal.entriesFor("share.share");
    ASSERT_EQ(shares.size(), 1u);
    const auto& args = shares[0].args;
    // std::get throws when an argument is held as another type, so these lines check types as well
    // as values and order.
    EXPECT_EQ(std::get<std::string>(args[0]), "Ludo - Multiplayer Game ");
    EXPECT_EQ(std::get<std::string>(args[1]), "Ludo");
    EXPECT_EQ(std::get<std::string>(args[2]), shared());
    EXPECT_EQ(std::get<std::string>(args[3]), std::string("PlayStore Link ") + ScreenShare::kStorePage +
                                                  " & AppStore Link " + ScreenShare::kIosStorePage);
    EXPECT_EQ(std::get<bool>(args[4]), true);
    EXPECT_EQ(std::get<long long>(args[5]), 3);
    EXPECT_EQ(panel->share()->snapshotPath(), shared());

    // The sheet answers; when the panel goes with its scene, the kit has no listener left.
    advance(1);
    layer->removeAllChildren();
    advance(engine::Stage::kTestFrame);
    EXPECT_EQ(kits.share().listener(), nullptr);
}

TEST_F(WinnerShare, NothingIsSharedWhenAStepFails) {
    struct Case {
        const char* name;
        bool drawn;  // frames are drawn, so the capture can succeed
        bool hostNamesFolder;
        bool folderExists;
    };
    // Each case breaks one step and leaves the other two working, so a missing share can be traced
    // to that step.
    for (const Case c :
         {Case{"no frames drawn", false, true, true}, Case{"no folder named", true, false, true},
          Case{"folder gone", true, true, false}}) {
        SCOPED_TRACE(c.name);
        layer->removeAllChildren();
        journal.clear();
        // The folder is remembered because one case clears appDir; the file check and the
        // restoring at the end of the round both need the real path.
        const std::string folder = screenHost.appDir;
        if (!c.hostNamesFolder) screenHost.appDir.clear();
        if (!c.folderExists) std::filesystem::remove_all(folder);
        frames.serveScreenCaptures();
        // This must follow serveScreenCaptures(), which would otherwise register the renderer
        // again.
        if (!c.drawn) engine::ScreenCapture::setRenderer(nullptr);
        WinnerPanel* panel = show(true);
        ASSERT_TRUE(tap(panel->shareButton()));
        if (c.drawn) frames.draw(stage);
        advance(0.5);
        EXPECT_EQ(journalCount("share.share"), 0);
        EXPECT_FALSE(std::filesystem::exists(folder + "snapshot.jpg"));
        screenHost.appDir = folder;
        std::filesystem::create_directories(folder);
    }
}

}  // namespace
