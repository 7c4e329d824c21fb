// A player alone in a public room: the computer seat, the start, the stakes, the turns and the end, against
// the real stand-in server.

#include "StandInFixture.h"

namespace {

namespace keys = app::keys;

TEST_F(StandInMatchTest, TheSearchScreenShowsThePlayerAndSearchesForTheOpponent) {
    handOverPublic("Ashwathamaa", 1);
    gamePlayScene* match = start();
    ASSERT_NE(match, nullptr);
    engine::Node* search = match->childByTag(gamePlayScene::kSearchLayerTag);
    ASSERT_NE(search, nullptr);
    EXPECT_NE(text("Searching for player.."), nullptr);
    EXPECT_NE(text("Only 2 Player Supported"), nullptr);
    // Eleven characters: the search frame cuts to ten and "..".
    EXPECT_NE(text("Ashwathama.."), nullptr);
    for (int coin : {gamePlayScene::kOwnStakeCoinTag, gamePlayScene::kOwnStakeCoinTag + 1}) {
        ASSERT_NE(search->childByTag(coin), nullptr);
        EXPECT_FALSE(search->childByTag(coin)->isVisible());
    }
    EXPECT_FALSE(match->backButton()->isTouchEnabled());
    EXPECT_FALSE(match->diceButton()->isTouchEnabled());
    // The own seat panel shows the whole eleven characters once the room lists the player.
    ASSERT_TRUE(runUntil([&] { return match->seatPanel(0)->isVisible(); }, 5));
    EXPECT_EQ(match->seatPanel(0)->childByTag<engine::Label>(gamePlayScene::kPanelNameTag)->string(),
              "Ashwathamaa");
}

TEST_F(StandInMatchTest, NoOpponentInSixtySecondsShowsTheToastSignsOutAndGoesToTheMenu) {
    // A private room the player opens: nobody else comes and no computer seat is made.
    handOverPublic();
    settings.setBoolForKey(keys::hasmultiplayer, false);
    settings.setBoolForKey(keys::hasprivatemultiplayer, true);
    settings.setIntegerForKey(keys::room_private_mode, 0);
    settings.setIntegerForKey(keys::room_private_code, 5150);
    gamePlayScene* match = start();
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(runUntil([&] { return match->seatPanel(0)->isVisible(); }, 5));
    runUntil([&] { return stage.time() >= gamePlayScene::kSearchLimitSeconds - 0.1; }, 70);
    EXPECT_EQ(text("Internet is too slow!"), nullptr);
    EXPECT_FALSE(match->computerSeatPresent());
    ASSERT_TRUE(runUntil([&] { return text("Internet is too slow!") != nullptr; }, 0.5));
    const double toast = stage.time();
    ASSERT_TRUE(runUntil([&] { return menuIsRunning(); }, 3));
    EXPECT_NEAR(stage.time() - toast, 0.9, 0.1);
    EXPECT_TRUE(settings.getBoolForKey(keys::singout));
}

TEST_F(StandInMatchTest, AlonePlayerGetsTheComputerSeatAndTheMatchStarts) {
    handOverPublic("Asha", 1, 10000);
    gamePlayScene* match = start();
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(
        runUntil([&] { return match->roomPlayers().size() == 1 && match->seatPanel(0)->isVisible(); }, 5));
    const double alone = stage.time();
    ASSERT_TRUE(runUntil([&] { return match->computerSeatPresent(); }, 2));
    EXPECT_NEAR(stage.time() - alone, gamePlayScene::kComputerSeatSeconds, 0.05);
    EXPECT_TRUE(settings.getBoolForKey(keys::virtualplayer));

    ASSERT_TRUE(runUntil([&] { return match->roomPlayers().size() == 2; }, 3));
    EXPECT_EQ(match->computerSeat(), 1);
    EXPECT_EQ(settings.getValueForKey(keys::VPID), match->roomPlayers()[1].id);
    const int computerColour = match->roomPlayers()[1].colour;
    EXPECT_TRUE(computerColour == 0 || computerColour == 2) << computerColour;
    // The computer's panel shows a made-up balance between 7K and 25K.
    const std::string shown =
        match->seatPanel(1)->childByTag<engine::Label>(gamePlayScene::kPanelCoinTag)->string();
    EXPECT_EQ(shown.back(), 'K') << shown;
    EXPECT_GE(std::stod(shown), 7);
    EXPECT_LE(std::stod(shown), 25);

    // The stake coins fly to the middle coin and go.
    engine::Node* search = match->childByTag(gamePlayScene::kSearchLayerTag);
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(runUntil(
        [&] {
            return match->hasStarted() || (search->childByTag(gamePlayScene::kOwnStakeCoinTag) &&
                                           search->childByTag(gamePlayScene::kOwnStakeCoinTag)->isVisible());
        },
        5));
    ASSERT_TRUE(runUntil([&] { return match->hasStarted(); }, 5));
    const double started = stage.time();
    EXPECT_EQ(match->childByTag(gamePlayScene::kSearchLayerTag), nullptr);
    EXPECT_NE(text("Game Started..!!"), nullptr);
    EXPECT_EQ(settings.getIntegerForKey(keys::availablechips), 9000);
    EXPECT_EQ(match->pot(), 2000);
    EXPECT_EQ(match->potLabel()->string(), "2000");
    EXPECT_EQ(match->seatPanel(0)->childByTag<engine::Label>(gamePlayScene::kPanelCoinTag)->string(), "9K");
    EXPECT_EQ(settings.getIntegerForKey(keys::playedgame), 1);
    EXPECT_TRUE(match->backButton()->isTouchEnabled());
    EXPECT_NE(match->childByTag(gamePlayScene::kChatButtonTag), nullptr);

    // The first turn goes to seat 0 a second later, with the ring running.
    ASSERT_TRUE(runUntil([&] { return turnRing(0) != nullptr; }, 2));
    EXPECT_NEAR(stage.time() - started, gamePlayScene::kFirstTurnSeconds, 0.05);
    EXPECT_TRUE(diceReady(match));
    EXPECT_TRUE(match->turnArrow()->isVisible());
}

TEST_F(StandInMatchTest, TheComputerPlaysThreeSecondsIntoItsTurnAndTheMatchIsPlayedToTheEnd) {
    // Dice that bring a capture on the way.
    engine::Random::shared().seed(5);
    handOverPublic("Asha", 1, 10000);
    gamePlayScene* match = start();
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(untilFirstTurn(match));

    // The player's first roll; then the computer's turn runs its ring three seconds before it moves.
    tap(match->diceButton());
    ASSERT_TRUE(runUntil([&] { return turnRing(1) != nullptr || touchableToken(match, 0); }, 5));
    if (engine::ui::Button* token = touchableToken(match, 0)) tap(token);
    ASSERT_TRUE(runUntil([&] { return turnRing(1) != nullptr; }, 8));
    const double computerTurn = stage.time();
    // The computer's roll hides the dice while its frames run.
    ASSERT_TRUE(runUntil([&] { return !match->diceButton()->isVisible(); }, 8));
    EXPECT_NEAR(stage.time() - computerTurn, 3.0, 0.05);

    ASSERT_TRUE(playToTheEnd(match));
    ASSERT_EQ(match->ranking().size(), 2u);
    // A whole match sends tokens home to their yards on the way.
    EXPECT_GT(capturesSeen, 0);
    const int winner = match->ranking()[0];
    for (int token = 0; token < 4; ++token)
        EXPECT_EQ(match->match()->token(winner, token).pathPosition, 56) << "token " << token;
    EXPECT_FALSE(match->hasStarted());
    EXPECT_FALSE(match->diceButton()->isTouchEnabled());
    // The turn flow has ended: no ring, no alert over the panel, no hand-over later on.
    runFor(45);
    EXPECT_EQ(turnRing(0), nullptr);
    EXPECT_EQ(turnRing(1), nullptr);
    EXPECT_EQ(match->alertPanel(), nullptr)
        << (match->alertPanel() ? match->alertPanel()->alertMessageLabel()->string() : "");
    EXPECT_FALSE(menuIsRunning());
    const bool won = match->ranking()[0] == match->ownSeat();
    EXPECT_EQ(settings.getIntegerForKey(keys::availablechips), won ? 11000 : 9000);
    // The server counts a win; the device's count comes from its next login.
    EXPECT_EQ(settings.getIntegerForKey(keys::playergamewin), 0);
    EXPECT_EQ(settings.getIntegerForKey(keys::playedgame), 1);
}

}  // namespace
