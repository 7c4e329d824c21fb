/*
 * The offline match scene is started here from stored keys and prepared dice, driven by taps and
 * the back key, and judged by its nodes, the settings and a journal of sound, ad and leaderboard
 * calls. A test first stores the keys and the rolls, then calls start(), and may place tokens with
 * resumeFrom() before the first tap. Delays are measured in stage time from the moment of the last
 * action, so an extra step between a tap and its wait changes the expected number. Token positions
 * count along a player's own path, from 0 at the entry to 56 at home, with a separate value for
 * the yard.
 */
#include "OfflineSceneFixture.h"

#include <climits>

namespace {

using ludo::rules::Board;
// Kept short for the position tables: {20, Y, Y, Y} is one token on square 20 and three in the
// yard.
constexpr int Y = Board::kYardPosition;
// Serves as the unit of tolerance for delays and as the small extra step that carries a test just
// past a due time.
constexpr double kFrame = engine::Stage::kTestFrame;

// One frame either way: work started inside a frame starts counting with the next one.
#define EXPECT_SECONDS(actual, expected) EXPECT_NEAR(actual, expected, 2 * kFrame)

class MatchSceneTest : public OfflineSceneTest {
  protected:
    // Reads the position in the match data, not the button's place on screen. Tests can therefore
    // check it right after a tap, while the wait for the next roll is still ahead.
    int positionOf(offlineGamePlayScene* match, int player, int token) const {
        return match->_playerArr()[static_cast<std::size_t>(player)]
            .tokens[static_cast<std::size_t>(token)]
            .pathPosition;
    }
    // A panel counts as blinking while its background runs the action with the blink tag. The
    // player must have a panel, as the result of panelOf is used unchecked.
    bool blinking(offlineGamePlayScene* match, int player) const {
        engine::Node* background =
            match->panelOf(player)->childByTag(offlineGamePlayScene::kPanelBackgroundTag);
        return background->actionByTag(offlineGamePlayScene::kBlinkActionTag) != nullptr;
    }
    // Gives null when no dialog is open instead of reaching through a null pointer.
    engine::Node* quitButton(offlineGamePlayScene* match, int tag) const {
        return match->quitDialog() ? match->quitDialog()->childByTag(tag) : nullptr;
    }
    // Counts rolls by their sound in the journal, for humans and computers together. Tests compare
    // the number before and after a step, and it says nothing once the sound service is removed.
    int diceRolls() const { return journalCount("sound", "diceSound.mp3"); }
};

// --- set-up

TEST_F(MatchSceneTest, LocalTwoPlayersGreenThenBlueUseTheirOwnCornerPanels) {
    // The sequence lists colours by turn: turn 0 plays colour 2 and turn 1 colour 0. With "-" for
    // the names, the labels are expected to read User1 and User2.
    handOverLocal(2, "2-0", "-");
    offlineGamePlayScene* match = start();
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->panelOf(0), match->cornerPanel(2)) << "turn 0 plays green, bottom right";
    EXPECT_EQ(match->panelOf(1), match->cornerPanel(0)) << "turn 1 plays blue, top left";
    EXPECT_TRUE(match->cornerPanel(2)->isVisible());
    EXPECT_TRUE(match->cornerPanel(0)->isVisible());
    // The corners of colours 1 and 3 have no player in this match and stay hidden.
    EXPECT_FALSE(match->cornerPanel(1)->isVisible());
    EXPECT_FALSE(match->cornerPanel(3)->isVisible());
    EXPECT_NE(driver.findByText("User1"), nullptr);
    EXPECT_NE(driver.findByText("User2"), nullptr);
    EXPECT_TRUE(diceReady(match, 0));
    // Only the player whose turn it is has a dice on show.
    EXPECT_FALSE(match->diceOf(1)->isVisible());
    EXPECT_EQ(match->diceOf(0)->color(), (engine::Color3B{0, 255, 0}));
    EXPECT_TRUE(blinking(match, 0));
    EXPECT_FALSE(blinking(match, 1));
    EXPECT_EQ(journalCount("ads.show", "ludo-local-banner"), 1);
    EXPECT_EQ(journalCount("ads.show", "ludo-on-game-load-interstitial"), 1);
}

TEST_F(MatchSceneTest, ThreeLocalPlayersStartWithTwelveUntouchableTokensInTheirYards) {
    handOverLocal(3, "0-1-2", "A-B-C");
    offlineGamePlayScene* match = start();
    ASSERT_NE(match, nullptr);
    int buttons = 0;
    for (int player = 0; player < 3; ++player) {
        for (int token = 0; token < 4; ++token) {
            engine::ui::Button* button = match->tokenButton(player, token);
            ASSERT_NE(button, nullptr);
            ++buttons;
            EXPECT_FALSE(button->isTouchEnabled());
            // In the sequence "0-1-2" colour and turn are equal, so token 3 of player 1 is named
            // "1-3-1".
            EXPECT_EQ(button->name(),
                      std::to_string(player) + "-" + std::to_string(token) + "-" + std::to_string(player));
            const auto yard = Board::yardTile(player, token);
            const engine::Vec2 corner = match->tileMap()->positionAt(yard.column, yard.row);
            const engine::Size tile = match->tileMap()->tileSize();
            // A token stands a little inside its tile: on a tile 40 wide and 40 high the offset
            // from the corner is 2 across and 12 up.
            EXPECT_FLOAT_EQ(button->position().x, corner.x + 0.05f * tile.width);
            EXPECT_FLOAT_EQ(button->position().y, corner.y + 0.3f * tile.height);
        }
    }
    EXPECT_EQ(buttons, 12);
    // Asking for a player beyond the three gives null, not a hidden button.
    EXPECT_EQ(match->tokenButton(3, 0), nullptr);
    EXPECT_EQ(match->_outOfHomePlayerCount(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(match->sixCountArray(), (std::vector<int>{0, 0, 0}));
}

TEST_F(MatchSceneTest, TheComputerKeyServesOneMatchOnly) {
    handOverComputer(2, "0-2");
    // The local keys are stored beside the computer's, so a different match is ready once the
    // computer key is used up.
    settings.setBoolForKey(app::keys::has2p, true);
    settings.setValueForKey(app::keys::TWO_PLAYER_SEQUENCE, "1-3");
    offlineGamePlayScene* first = start();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->versusComputer());
    // The flag is cleared by the first start, which is why the second start below reads the local
    // keys and plays colours 1 and 3.
    EXPECT_FALSE(settings.getBoolForKey(app::keys::hasVirtualPlayer));
    EXPECT_EQ(journalCount("ads.show", "ludo-computer-banner"), 1);

    offlineGamePlayScene* second = start();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->versusComputer());
    EXPECT_EQ(second->_roomPlayerAtt(), (std::vector<int>{1, 3}));
}

TEST_F(MatchSceneTest, KeysThatMakeNoMatchReturnToTheMenu) {
    // Both players ask for colour 0, which cannot make a match.
    handOverComputer(2, "0-0");
    offlineGamePlayScene* match = start();
    ASSERT_NE(match, nullptr);
    // The scene itself still exists, but without a match or dice, so these accessors give null
    // here.
    EXPECT_EQ(match->match(), nullptr);
    EXPECT_EQ(match->diceOf(0), nullptr);
    // The change to the menu is looked for only after the stage has moved on.
    advance(0.1);
    EXPECT_TRUE(menuIsRunning());
    EXPECT_EQ(journalCount("ads.removeListener"), 1);
}

TEST_F(MatchSceneTest, TheDuelShowsTheStoredAvatarOnlyWhenItIsAPictureOfTheGame) {
    // The two counts add up to 2 in each row, one picture for the human and one for the computer.
    // The computer shows the placeholder, so a refused avatar gives 0 and 2.
    const struct {
        const char* stored;
        int bundledShown;  // "usr7.png" in the human's panel
        int placeholdersShown;
    } cases[] = {
        {"usr7.png", 1, 1},
        {"https://pictures.example/asha.png", 0, 2},
        {"see https://pictures.example/asha.png", 0, 2},
        {"../../../etc/passwd", 0, 2},
        {"splashScreen.png", 0, 2},
        {"", 0, 2},
    };
    for (const auto& c : cases) {
        // Stored again in each round because a start uses up the computer key.
        handOverComputer(2, "0-2", "Asha");
        settings.setValueForKey(app::keys::user_img_name, c.stored);
        offlineGamePlayScene* match = start();
        ASSERT_NE(match, nullptr);
        EXPECT_NE(driver.findByText("Asha"), nullptr);
        EXPECT_NE(driver.findByText("Computer"), nullptr);
        int bundled = 0;
        int placeholders = 0;
        for (const auto& record : driver.records()) {
            // Hidden nodes are skipped, so the counts cover just what a player could see; each
            // comparison adds 0 or 1.
            if (!record.visible) continue;
            bundled += record.picture == "usr7.png";
            placeholders += record.picture == "user.png";
        }
        EXPECT_EQ(bundled, c.bundledShown) << c.stored;
        EXPECT_EQ(placeholders, c.placeholdersShown) << c.stored;
    }
}

// --- rolls, moves and the delays of the hand-over

TEST_F(MatchSceneTest, SixesGiveTheSamePlayerAnotherRollAfterEnteringAndAfterAMoveOnTheTrack) {
    handOverLocal(2, "0-1", "A-B");
    // The rolls must be set before start(); the first six brings a token in and the second moves
    // it along the track.
    seedRolls({6, 6});
    offlineGamePlayScene* match = start();
    ASSERT_TRUE(tap(match->diceOf(0)));
    EXPECT_FALSE(match->diceOf(0)->isTouchEnabled());
    // A six lets any token leave the yard, so all four can be chosen and none moves by itself.
    EXPECT_EQ(touchableTokens(match, 0), (std::vector<int>{0, 1, 2, 3}));
    ASSERT_TRUE(tap(match->tokenButton(0, 0)));
    // Entering uses up the whole six: the token stands on 0, not on 6.
    EXPECT_EQ(positionOf(match, 0, 0), 0);
    EXPECT_TRUE(touchableTokens(match, 0).empty());
    // Measured from the tap on the token: entering the board leads to the next roll sooner than
    // the six-square move below, which takes 4.0 seconds.
    EXPECT_SECONDS(secondsUntil([&] { return diceReady(match, 0); }), 1.2);

    ASSERT_TRUE(tap(match->diceOf(0)));
    EXPECT_EQ(touchableTokens(match, 0), (std::vector<int>{0, 1, 2, 3}));
    ASSERT_TRUE(tap(match->tokenButton(0, 0)));
    // The same token moves on from 0 to 6, though the other three could have entered instead.
    EXPECT_EQ(positionOf(match, 0, 0), 6);
    EXPECT_SECONDS(secondsUntil([&] { return diceReady(match, 0); }), 4.0);
    EXPECT_FALSE(diceReady(match, 1));
}

TEST_F(MatchSceneTest, AgainstTheComputerASixOnTheTrackRollsAgainAfterThreeAndAHalfSeconds) {
    handOverComputer(2, "0-2");
    seedRolls({6, 6});
    offlineGamePlayScene* match = start();
    ASSERT_TRUE(tap(match->diceOf(0)));
    ASSERT_TRUE(tap(match->tokenButton(0, 2)));
    EXPECT_SECONDS(secondsUntil([&] { return diceReady(match, 0); }), 1.2);
    ASSERT_TRUE(tap(match->diceOf(0)));
    ASSERT_TRUE(tap(match->tokenButton(0, 2)));
    // The same two sixes as in the local match, where this last wait is 4.0 seconds; entering
    // takes 1.2 seconds in both.
    EXPECT_SECONDS(secondsUntil([&] { return diceReady(match, 0); }), 3.5);
}

TEST_F(MatchSceneTest, ARollThatMovesNothingPassesTheDiceOneSecondLater) {
    handOverLocal(2, "0-1", "A-B");
    // With all tokens in the yard a three cannot bring one out, so there is no move to make.
    seedRolls({3});
    offlineGamePlayScene* match = start();
    ASSERT_TRUE(tap(match->diceOf(0)));
    EXPECT_SECONDS(secondsUntil([&] { return diceReady(match, 1); }), 1.0);
    // The dice, the turn and the blink must change hands together; any of them left behind would
    // show two players as active.
    EXPECT_FALSE(match->diceOf(0)->isVisible());
    EXPECT_EQ(match->currentTurn(), 1);
    EXPECT_TRUE(blinking(match, 1));
    EXPECT_FALSE(blinking(match, 0));
}

TEST_F(MatchSceneTest, TheOnlyTokenOutMovesByItselfAndTheDicePassesByTheValue) {
    struct Case {
        int roll;
        double pass;
    };
    // Both waits fit half a second per square plus another half: 2 gives 1.5 seconds and 5 gives
    // 3.0.
    for (const Case c : {Case{2, 1.5}, Case{5, 3.0}}) {
        SCOPED_TRACE(c.roll);
        handOverLocal(2, "0-1", "A-B");
        seedRolls({c.roll});
        offlineGamePlayScene* match = start();
        // Called after start(), since it places tokens in a match that already exists: one row per
        // player, four tokens in each.
        ASSERT_TRUE(match->resumeFrom({{20, Y, Y, Y}, {Y, Y, Y, Y}}));
        ASSERT_TRUE(tap(match->diceOf(0)));
        EXPECT_TRUE(touchableTokens(match, 0).empty()) << "nothing to choose";
        // The single token leaves square 20 one second after the dice is tapped, without a tap of
        // its own.
        EXPECT_SECONDS(secondsUntil([&] { return positionOf(match, 0, 0) != 20; }), 1.0);
        EXPECT_EQ(positionOf(match, 0, 0), 20 + c.roll);
        // This wait starts at the move, not at the dice tap, so the whole turn lasts one second
        // longer than the value in the table.
        EXPECT_SECONDS(secondsUntil([&] { return diceReady(match, 1); }), c.pass);
    }
}

TEST_F(MatchSceneTest, ACaptureByATappedTokenRollsAgainAfterFourSecondsAndSendsTheTokenHome) {
    handOverLocal(2, "0-1", "A-B");
    seedRolls({2});
    offlineGamePlayScene* match = start();
    // Red's path position 9 is ring square 22, blue's 22: two ahead of blue's token at 20.
    ASSERT_TRUE(match->resumeFrom({{20, 30, Y, Y}, {9, Y, Y, Y}}));
    ASSERT_TRUE(tap(match->diceOf(0)));
    // With two tokens on the track there is a choice to make, so the move waits for a tap.
    EXPECT_EQ(touchableTokens(match, 0), (std::vector<int>{0, 1}));
    ASSERT_TRUE(tap(match->tokenButton(0, 0)));
    // The captured token is back in the yard in the match data at once, and player 1 then has none
    // out.
    EXPECT_EQ(positionOf(match, 1, 0), Y);
    EXPECT_EQ(match->_outOfHomePlayerCount(), (std::vector<int>{2, 0}));
    EXPECT_SECONDS(secondsUntil([&] { return diceReady(match, 0); }), 4.0);
    EXPECT_EQ(journalCount("sound", "killSound.mp3"), 1);
    const auto yard = Board::yardTile(1, 0);
    const engine::Vec2 corner = match->tileMap()->positionAt(yard.column, yard.row);
    const engine::Size tile = match->tileMap()->tileSize();
    // Checked after the four seconds, when the button has reached the same spot in its yard tile
    // that it has at the start of a match.
    EXPECT_NEAR(match->tokenButton(1, 0)->position().x, corner.x + 0.05f * tile.width, 0.01);
    EXPECT_NEAR(match->tokenButton(1, 0)->position().y, corner.y + 0.3f * tile.height, 0.01);
}

TEST_F(MatchSceneTest, AnAutomaticMoveRollsAgainAfterThreePointTwoSecondsOnASixOrACapture) {
    struct Case {
        const char* what;
        std::vector<std::array<int, 4>> positions;
        int roll;
        int token;
        int movedTo;
    };
    // In the first case 52 + 6 = 58 would overshoot 56, so the token stays, yet the six still
    // earns a roll. In the second, 20 + 2 lands on ring square 22, where the other player's path
    // position 9 lies.
    const std::vector<Case> cases = {
        {"three home, the last at 52, a six: nothing moves", {{56, 56, 56, 52}, {Y, Y, Y, Y}}, 6, 3, 52},
        {"the only token out captures with a two", {{20, Y, Y, Y}, {9, Y, Y, Y}}, 2, 0, 22},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        handOverLocal(2, "0-1", "A-B");
        seedRolls({c.roll});
        offlineGamePlayScene* match = start();
        ASSERT_TRUE(match->resumeFrom(c.positions));
        ASSERT_TRUE(tap(match->diceOf(0)));
        // The automatic move is due one second after the tap; the added frame steps past it and is
        // taken off the 3.2 seconds below.
        advance(1.0 + kFrame);
        EXPECT_EQ(positionOf(match, 0, c.token), c.movedTo);
        EXPECT_SECONDS(secondsUntil([&] { return diceReady(match, 0); }), 3.2 - kFrame);
        EXPECT_EQ(match->currentTurn(), 0);
    }
}

TEST_F(MatchSceneTest, TheBlinkStopsOnTheEndedTurnWhenAFinishedPlayerIsSkipped) {
    handOverLocal(3, "0-1-2", "A-B-C");
    seedRolls({3});
    offlineGamePlayScene* match = start();
    // Player 1 has all four tokens home, so the turn goes from 0 straight to 2. The three moves
    // nothing, which keeps the wait at one second.
    ASSERT_TRUE(match->resumeFrom({{Y, Y, Y, Y}, {56, 56, 56, 56}, {Y, Y, Y, Y}}));
    ASSERT_TRUE(tap(match->diceOf(0)));
    EXPECT_SECONDS(secondsUntil([&] { return diceReady(match, 2); }), 1.0);
    EXPECT_EQ(match->currentTurn(), 2);
    EXPECT_TRUE(blinking(match, 2));
    EXPECT_FALSE(blinking(match, 0));
    EXPECT_FALSE(blinking(match, 1));
    // Besides losing the blink action, the panel of the ended turn must show its resting colour
    // again.
    EXPECT_EQ(match->panelOf(0)->childByTag(offlineGamePlayScene::kPanelBackgroundTag)->color(),
              (engine::Color3B{0, 191, 255}));
}

// --- the end of the match and play again

TEST_F(MatchSceneTest, TheFirstToFinishOfTwoWinsTheLeaderboardAndReplayStartsAFreshMatch) {
    settings.setIntegerForKey(app::keys::player_score_offline_mode, 300);
    handOverComputer(2, "1-3", "Asha");
    seedRolls({6});
    offlineGamePlayScene* match = start();
    // The last token needs exactly six, 50 + 6 = 56, so a single roll ends the match.
    ASSERT_TRUE(match->resumeFrom({{56, 56, 56, 50}, {10, Y, Y, Y}}));
    ASSERT_TRUE(tap(match->diceOf(0)));
    EXPECT_TRUE(touchableTokens(match, 0).empty()) << "the last token moves by itself";
    EXPECT_SECONDS(secondsUntil([&] { return match->currentTurn() == -1; }), 1.0);
    // Finishers are listed by colour: the human has turn 0 but plays colour 1 in the sequence
    // "1-3".
    EXPECT_EQ(match->winnerArr(), (std::vector<int>{1}));
    EXPECT_EQ(settings.getIntegerForKey(app::keys::player_score_offline_mode), 400);
    EXPECT_EQ(journalCount("games.submitScore", "Ludo Leaderboard VS System Player"), 1);
    EXPECT_FALSE(match->backButton()->isTouchEnabled());
    // Counted from the end of the match: the result is stored at once, the panel follows two
    // seconds later.
    EXPECT_SECONDS(secondsUntil([&] { return match->winnerPanel()->isVisibleInTree(); }), 2.0);
    const int rollsAtEnd = diceRolls();
    // Ten seconds are far longer than the computer's waits in these tests, so a roll still pending
    // would show up in the count.
    advance(10);
    EXPECT_EQ(diceRolls(), rollsAtEnd) << "no roll is scheduled once the match is over";
    ASSERT_EQ(match->winnerList()->itemCount(), 1u);
    driver.pressBack();
    // The back button is already disabled at this point; the back key comes in by another way and
    // must be refused as well.
    EXPECT_EQ(match->quitDialog(), nullptr) << "no quit dialog over the winner panel";

    ASSERT_TRUE(tap(match->winnerPanel()->childByTag(offlineGamePlayScene::kWinnerReplayTag)));
    EXPECT_EQ(match->winnerPanel(), nullptr);
    EXPECT_EQ(match->currentTurn(), 0);
    // The winning roll was a six, so a run that was not reset would be carried into the new match.
    EXPECT_EQ(match->match()->sixRun(), 0) << "the run of sixes of the last match is gone";
    EXPECT_TRUE(match->winnerArr().empty());
    // All eight tokens must be back in the yard, including the computer's token that stood on 10.
    for (int player = 0; player < 2; ++player)
        for (int token = 0; token < 4; ++token) EXPECT_EQ(positionOf(match, player, token), Y);
    EXPECT_TRUE(diceReady(match, 0));
    EXPECT_TRUE(match->backButton()->isTouchEnabled());
}

TEST_F(MatchSceneTest, AWinNearTheLargestScoreHoldsThereInsteadOfTurningNegative) {
    // A win adds 100, which from here would pass the largest int by 50.
    settings.setIntegerForKey(app::keys::player_score_offline_mode, INT_MAX - 50);
    handOverComputer(2, "1-3", "Asha");
    seedRolls({6});
    offlineGamePlayScene* match = start();
    ASSERT_TRUE(match->resumeFrom({{56, 56, 56, 50}, {10, Y, Y, Y}}));
    ASSERT_TRUE(tap(match->diceOf(0)));
    EXPECT_SECONDS(secondsUntil([&] { return match->currentTurn() == -1; }), 1.0);
    EXPECT_EQ(settings.getIntegerForKey(app::keys::player_score_offline_mode), INT_MAX);
    const auto submitted = journal.entriesFor("games.submitScore");
    ASSERT_EQ(submitted.size(), 1u);
    ASSERT_EQ(submitted[0].args.size(), 2u);
    // The submitted score must be the limited total too, although its type could hold a larger
    // number.
    EXPECT_EQ(std::get<long long>(submitted[0].args[1]), INT_MAX);
}

TEST_F(MatchSceneTest, AComputerWinIsNotScored) {
    handOverComputer(2, "0-2", "Asha");
    // The human's three moves nothing and hands over; the computer's six then takes its last token
    // from 50 to 56.
    seedRolls({3, 6});
    offlineGamePlayScene* match = start();
    ASSERT_TRUE(match->resumeFrom({{Y, Y, Y, Y}, {56, 56, 56, 50}}));
    ASSERT_TRUE(tap(match->diceOf(0)));
    // The exact time does not matter here, just that the match ends after some waiting.
    EXPECT_GT(secondsUntil([&] { return match->currentTurn() == -1; }), 0);
    // The computer has turn 1 but plays colour 2, and it is the colour that is listed.
    EXPECT_EQ(match->winnerArr(), (std::vector<int>{2}));
    EXPECT_EQ(journalCount("games.submitScore"), 0);
    EXPECT_EQ(settings.getIntegerForKey(app::keys::player_score_offline_mode), 0);
}

// --- the quit dialog and the back key

TEST_F(MatchSceneTest, NoRestoresTheTouchesThatHeldWhenTheDialogOpened) {
    handOverLocal(4, "", "A-B-C-D");
    // The six leaves a state worth keeping: the dice is spent and four tokens wait for a choice.
    // Turning on every control after the dialog would give a second roll.
    seedRolls({6});
    offlineGamePlayScene* match = start();
    ASSERT_TRUE(tap(match->diceOf(0)));
    ASSERT_EQ(touchableTokens(match, 0), (std::vector<int>{0, 1, 2, 3}));

    ASSERT_TRUE(tap(match->backButton()));
    EXPECT_TRUE(match->isPaused());
    ASSERT_NE(match->quitDialog(), nullptr);
    EXPECT_NE(driver.findByText("Do you want to quit?"), nullptr);
    // The open dialog takes the touches from the tokens and the back button, so nothing behind it
    // can be played.
    EXPECT_TRUE(touchableTokens(match, 0).empty());
    EXPECT_FALSE(match->backButton()->isTouchEnabled());
    EXPECT_EQ(journalCount("ads.show", "pawnloom_quit_banner"), 1);

    ASSERT_TRUE(tap(quitButton(match, offlineGamePlayScene::kNoTag)));
    EXPECT_FALSE(match->isPaused());
    EXPECT_EQ(match->quitDialog(), nullptr);
    EXPECT_EQ(touchableTokens(match, 0), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(match->diceOf(0)->isTouchEnabled()) << "the roll is spent; no second roll";
    // The other players' dice must not come to life either, since the turn has not changed.
    for (int player = 1; player < 4; ++player) EXPECT_FALSE(diceReady(match, player));
    EXPECT_TRUE(match->backButton()->isTouchEnabled());
    EXPECT_EQ(journalCount("ads.hide", "pawnloom_quit_banner"), 1);
}

TEST_F(MatchSceneTest, TheBackKeyOpensOneDialogAndIsIgnoredWhileItIsOpen) {
    handOverLocal(2, "0-1", "A-B");
    offlineGamePlayScene* match = start();
    driver.pressBack();
    ASSERT_NE(match->quitDialog(), nullptr);
    EXPECT_TRUE(match->isPaused()) << "the back key takes the back button's path";
    EXPECT_FALSE(match->diceOf(0)->isTouchEnabled());
    // Kept to compare addresses: the second press must neither close the dialog nor put a new one
    // in its place.
    engine::ui::Layout* dialog = match->quitDialog();
    driver.pressBack();
    EXPECT_EQ(match->quitDialog(), dialog);
    EXPECT_EQ(driver.findAllByText("Do you want to quit?").size(), 1u);

    ASSERT_TRUE(tap(quitButton(match, offlineGamePlayScene::kNoTag)));
    EXPECT_TRUE(diceReady(match, 0));
    // After "No" the key works again, so ignoring it was tied to the open dialog.
    driver.pressBack();
    EXPECT_NE(match->quitDialog(), nullptr);
}

TEST_F(MatchSceneTest, BackOnTheComputersTurnHoldsItsRollUntilNoThenItRollsOnceASecondLater) {
    handOverComputer(2, "0-2");
    // The first roll is the human's and the second the computer's; with all tokens in the yard
    // neither moves anything.
    seedRolls({3, 2});
    offlineGamePlayScene* match = start();
    ASSERT_TRUE(tap(match->diceOf(0)));
    EXPECT_EQ(match->currentTurn(), 1) << "a roll that moves nothing hands over at once";
    // Long enough to be well into the computer's turn, but still before its roll.
    advance(1.5);
    ASSERT_TRUE(tap(match->backButton()));
    const int rolls = diceRolls();
    advance(5);
    EXPECT_EQ(diceRolls(), rolls) << "the computer does not roll behind the dialog";

    ASSERT_TRUE(tap(quitButton(match, offlineGamePlayScene::kNoTag)));
    // The wait starts over: the roll comes a full second after "No", not after whatever was left
    // when the dialog opened.
    EXPECT_SECONDS(secondsUntil([&] { return diceRolls() > rolls; }), 1.0);
    EXPECT_SECONDS(secondsUntil([&] { return diceReady(match, 0); }), 0.4 + 1.0);
    EXPECT_EQ(match->currentTurn(), 0);
    advance(5);
    // Exactly one more roll: a held-back roll and a newly scheduled one together would make two.
    EXPECT_EQ(diceRolls(), rolls + 1);
}

TEST_F(MatchSceneTest, AHandOverThePauseHeldBackRunsOnceOnNo) {
    handOverComputer(2, "0-2");
    seedRolls({3, 2});
    offlineGamePlayScene* match = start();
    ASSERT_TRUE(tap(match->diceOf(0)));
    const int rolls = diceRolls();
    // Waits for the computer's roll to begin, so the dialog opens between the roll and what
    // follows from it.
    ASSERT_GT(secondsUntil([&] { return diceRolls() > rolls; }), 0);
    // The computer's dice is rolling: its move comes while the dialog is open.
    ASSERT_TRUE(tap(match->backButton()));
    advance(5);
    // Even after five seconds the turn has not passed on, because the hand-over waits for the
    // dialog to close.
    EXPECT_EQ(match->currentTurn(), 1);
    EXPECT_FALSE(match->diceOf(0)->isTouchEnabled());

    ASSERT_TRUE(tap(quitButton(match, offlineGamePlayScene::kNoTag)));
    // "No" lets the held-back hand-over run, and the human's dice is ready one second later.
    EXPECT_SECONDS(secondsUntil([&] { return diceReady(match, 0); }), 1.0);
    EXPECT_EQ(match->currentTurn(), 0);
    advance(5);
    EXPECT_EQ(diceRolls(), rolls + 1) << "no unearned roll for the computer";
}

TEST_F(MatchSceneTest, YesLeavesForTheMenuLetsGoOfTheKitsAndAsksForTheInterstitial) {
    handOverComputer(4, "0-1-2-3");
    offlineGamePlayScene* match = start();
    ASSERT_TRUE(tap(match->backButton()));
    // Cleared after the dialog has opened, so the counts below cover only what "Yes" sets off.
    journal.clear();
    ASSERT_TRUE(tap(quitButton(match, offlineGamePlayScene::kYesTag)));
    EXPECT_EQ(journalCount("ads.removeListener"), 1);
    EXPECT_EQ(journalCount("ads.show", "ludo-computer-interstitial"), 1);
    EXPECT_EQ(journalCount("ads.hide", "ludo-computer-banner"), 1);
    // Two banners have to go: the one of the match and the one the dialog brought up.
    EXPECT_EQ(journalCount("ads.hide", "pawnloom_quit_banner"), 1);
    advance(3);
    EXPECT_TRUE(menuIsRunning());
}

// A platform without kits, sound or device switches: the match plays to its end and its win is still
// stored, the quit dialog still leads to the menu.
TEST_F(MatchSceneTest, WithoutKitsSoundOrDeviceTheMatchStillPlaysAndStoresAWin) {
    // Kits and services are taken away before start(), so the scene meets their absence from its
    // first step.
    kits::Kits::install({});
    // Starts from the installed set and removes two entries, which leaves the other services the
    // test relies on in place.
    engine::Services::Set bare = engine::Services::installed();
    bare.sound = nullptr;
    bare.device = nullptr;
    engine::Services::install(bare);
    settings.setIntegerForKey(app::keys::player_score_offline_mode, 300);
    handOverComputer(2, "1-3", "Asha");
    seedRolls({6});
    offlineGamePlayScene* match = start();
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(match->resumeFrom({{56, 56, 56, 50}, {10, Y, Y, Y}}));
    ASSERT_TRUE(tap(match->diceOf(0)));
    EXPECT_SECONDS(secondsUntil([&] { return match->currentTurn() == -1; }), 1.0);
    EXPECT_SECONDS(secondsUntil([&] { return match->winnerPanel()->isVisibleInTree(); }), 2.0);
    // The same win as in the test with everything present, from 300 to 400: storing it must not
    // depend on a leaderboard call.
    EXPECT_EQ(settings.getIntegerForKey(app::keys::player_score_offline_mode), 400);
    EXPECT_TRUE(journal.entriesFor("sound").empty());
    // Leaving goes through the winner panel's back button, which must also work without sounds to
    // stop.
    ASSERT_TRUE(tap(match->winnerPanel()->childByTag(offlineGamePlayScene::kWinnerBackTag)));
    advance(1);
    EXPECT_TRUE(menuIsRunning());
}

}  // namespace
