/*
 * Whole offline matches are played here from the first roll to the winner panel through taps on a
 * test stage, and then the ranking, score, sounds and leaderboard calls are checked. Each test
 * stores the match keys, seeds the shared random generator, starts the scene and leaves it to one
 * play loop, which taps for the humans and moves the stage on in tenths of a second. The finishers
 * the scene reports serve as the reference for the rows on the panel. The course of a match
 * depends on the seed and on which token the loop picks, so changing either one plays a different
 * match.
 */
#include <algorithm>
#include <set>

#include "OfflineSceneFixture.h"

namespace {

using engine::ui::Button;

class FullMatchTest : public OfflineSceneTest {
  protected:
    // Plays the human players' turns by tapping their dice and then their first pulsing token, until the
    // winner panel is on screen; the computers play by themselves.
    bool playToWinnerPanel(offlineGamePlayScene* match, bool onlyPlayerZeroIsHuman, double limitSeconds) {
        // The limit counts seconds on the stage's clock, not real time.
        const double started = stage.time();
        while (stage.time() - started < limitSeconds) {
            // The panel may not exist yet, or exist but still be hidden, so both are checked
            // before the match counts as finished.
            engine::ui::Layout* panel = match->winnerPanel();
            if (panel && panel->isVisibleInTree()) return true;
            const int turn = match->currentTurn();
            // The turn is -1 once the match has ended; the loop then just lets time run until the
            // panel shows. With one human, the turns from 1 up belong to computers and get no
            // taps.
            if (turn >= 0 && (!onlyPlayerZeroIsHuman || turn == 0)) {
                if (diceReady(match, turn)) {
                    // EXPECT is used because gtest's ASSERT macros need a function that returns
                    // void, and this one returns bool.
                    EXPECT_TRUE(tap(match->diceOf(turn))) << "the dice of player " << turn << " is covered";
                    ++taps;
                } else if (const auto tokens = touchableTokens(match, turn); !tokens.empty()) {
                    EXPECT_TRUE(tap(match->tokenButton(turn, tokens.front())))
                        << "token " << tokens.front() << " of player " << turn << " is covered";
                    ++taps;
                }
            }
            // At most one tap happens per step, and when neither dice nor token is ready the step
            // is simply a wait.
            advance(0.1);
        }
        return false;
    }

    // The texts and pictures of one winner row, in the order the row holds them.
    struct Row {
        std::string badge;
        std::string token;
        std::string name;
    };
    static std::vector<Row> rowsOf(offlineGamePlayScene* match) {
        std::vector<Row> rows;
        for (engine::Node* item : match->winnerList()->items()) {
            Row row;
            // Children are told apart by content, not by place: rfind with position 0 matches only
            // a prefix. A part the row lacks stays an empty string and fails the caller's
            // comparison.
            for (engine::Node* child : item->children()) {
                const std::string picture = child->describePicture();
                if (picture.rfind("winner", 0) == 0) row.badge = picture;
                if (picture.rfind("playtoken", 0) == 0) row.token = picture;
                if (!child->describeText().empty()) row.name = child->describeText();
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Collects the badges in the order of the tile map's children, so comparing the list with
    // first, second, third also checks the order they were added in.
    std::vector<std::string> badgesOnBoard(offlineGamePlayScene* match) const {
        std::vector<std::string> badges;
        for (engine::Node* child : match->tileMap()->children())
            if (child->describePicture().rfind("winner", 0) == 0) badges.push_back(child->describePicture());
        return badges;
    }

    // Every finisher can be read without scrolling: each row's pictures and name lie inside the list's
    // box, no two rows overlap and no name is shrunk below two thirds of its size.
    static void expectEveryRowShownWhole(offlineGamePlayScene* match) {
        const engine::Rect shown = match->winnerList()->worldBoundingBox();
        // Heights grow upwards and rows run from the top down, so the first row is measured
        // against the upper edge of the list.
        float previousBottom = shown.maxY();
        for (engine::Node* item : match->winnerList()->items()) {
            // The two start at the opposite edges and the children pull them apart. In a list from
            // 0 to 300, a row drawn from 210 to 290 ends with top 290 and bottom 210, and the next
            // row may then reach up to 210.5.
            float top = shown.minY();
            float bottom = shown.maxY();
            for (engine::Node* child : item->children()) {
                const engine::Rect drawn = child->worldBoundingBox();
                SCOPED_TRACE(child->describePicture() + child->describeText());
                EXPECT_GE(drawn.minY(), shown.minY() - 0.5f);
                EXPECT_LE(drawn.maxY(), shown.maxY() + 0.5f);
                top = std::max(top, drawn.maxY());
                bottom = std::min(bottom, drawn.minY());
                if (!child->describeText().empty()) {
                    // Compares the height on screen with the unscaled one: a name 30 high must be
                    // drawn at least 19.8 high.
                    EXPECT_GE(drawn.size.height, 0.66f * child->contentSize().height);
                }
            }
            EXPECT_LE(top, previousBottom + 0.5f) << "rows overlap";
            previousBottom = bottom;
        }
    }

    // gtest builds a new fixture for each test, so the count starts at 0 there; it is not reset
    // between the seeds of one test.
    int taps = 0;
};

TEST_F(FullMatchTest, FourLocalPlayersPlayToTheWinnerPanelWithThreeRankedRows) {
    handOverLocal(4, "", "Ana-Ben-Cai-Dee");
    engine::Random::shared().seed(11);
    offlineGamePlayScene* match = start();
    ASSERT_NE(match, nullptr);

    ASSERT_TRUE(playToWinnerPanel(match, false, 40000));
    // A three-figure number of taps shows that the match was really played and not cut short.
    EXPECT_GT(taps, 100);
    EXPECT_EQ(match->currentTurn(), -1);
    // Holds colours in finishing order, not turns or names.
    const std::vector<int> finishers = match->winnerArr();
    ASSERT_EQ(finishers.size(), 3u) << "the match ends when one player is left";

    const std::vector<std::string> names{"Ana", "Ben", "Cai", "Dee"};
    const auto rows = rowsOf(match);
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].badge, "winner" + std::to_string(i + 1) + ".png");
        // In a four-player local match colour c plays at turn c.
        EXPECT_EQ(rows[i].token, "playtoken_Game_User" + std::to_string(finishers[i] + 1) + ".png");
        // For example, a finisher of 2 must show "playtoken_Game_User3.png" and the name "Cai".
        EXPECT_EQ(rows[i].name, names[static_cast<std::size_t>(finishers[i])]);
    }
    EXPECT_EQ(badgesOnBoard(match), (std::vector<std::string>{"winner1.png", "winner2.png", "winner3.png"}));
    advance(0.5);
    expectEveryRowShownWhole(match);
    EXPECT_EQ(journalCount("sound", "Clap1.mp3"), 3) << "one applause per listed finisher";
    EXPECT_EQ(journalCount("games.submitScore"), 0) << "a local match is not on the leaderboard";
    EXPECT_EQ(settings.getIntegerForKey(app::keys::player_score_offline_mode), 0);

    // Back stops every applause and returns to the menu.
    engine::Node* back = match->winnerPanel()->childByTag(offlineGamePlayScene::kWinnerBackTag);
    ASSERT_TRUE(tap(back));
    EXPECT_EQ(journalCount("sound.stop"), 3);
    advance(0.1);
    EXPECT_TRUE(menuIsRunning());
}

TEST_F(FullMatchTest, OneAgainstOneComputerPlaysToTheEndAndScoresOnlyAHumanWin) {
    for (std::uint32_t seed : {3u, 4u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Set again for each seed, so a win in the first match cannot carry over: a human win must
        // give 300, a computer win must leave 200.
        settings.setIntegerForKey(app::keys::player_score_offline_mode, 200);
        handOverComputer(2, "2-0", "Karolina");
        engine::Random::shared().seed(seed);
        // Cleared before the start, so the counts below belong to this seed's match alone.
        journal.clear();
        offlineGamePlayScene* match = start();
        ASSERT_NE(match, nullptr);
        EXPECT_FALSE(settings.getBoolForKey(app::keys::hasVirtualPlayer)) << "the key serves one match";

        ASSERT_TRUE(playToWinnerPanel(match, true, 20000));
        const std::vector<int> finishers = match->winnerArr();
        ASSERT_EQ(finishers.size(), 1u);
        const auto rows = rowsOf(match);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].badge, "winner1.png");
        // The sequence "2-0" gives the human colour 2 and the computer colour 0, and finishers are
        // listed by colour.
        const bool humanWon = finishers[0] == 2;
        // The eight letters of "Karolina" are cut to the first six plus two dots.
        EXPECT_EQ(rows[0].name, humanWon ? "Karoli.." : "Computer");
        EXPECT_EQ(settings.getIntegerForKey(app::keys::player_score_offline_mode), humanWon ? 300 : 200);
        EXPECT_EQ(journalCount("games.submitScore", "Ludo Leaderboard VS System Player"), humanWon ? 1 : 0);
        // Running an empty scene takes the match off the stage; only then can the listener's
        // removal be counted.
        stage.runScene(engine::Scene::create());
        advance(0.1);
        EXPECT_EQ(journalCount("games.removeListener"), humanWon ? 1 : 0) << "the scene lets go of the kit";
    }
}

TEST_F(FullMatchTest, OneAgainstThreeComputersPlaysToTheWinnerPanelAndScoresOnlyAHumanFirst) {
    // Seeds of the game's dice: with 35 the human finishes first, with 5 a computer does.
    for (const auto& [seed, humanFirst] : {std::pair{35u, true}, std::pair{5u, false}}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        settings.setIntegerForKey(app::keys::player_score_offline_mode, 0);
        handOverComputer(4, "3-1-0-2", "Mo");
        engine::Random::shared().seed(seed);
        journal.clear();
        offlineGamePlayScene* match = start();
        ASSERT_NE(match, nullptr);

        ASSERT_TRUE(playToWinnerPanel(match, true, 40000));
        const std::vector<int> finishers = match->winnerArr();
        ASSERT_EQ(finishers.size(), 3u);
        // Both outcomes need covering, so this stops the test if a change to the dice or to the
        // tapping turns a seed's result around. A new seed is then needed.
        ASSERT_EQ(finishers[0] == 3, humanFirst) << "the seed no longer plays the match this test is about";
        const std::vector<std::string> names{"Mo", "Computer1", "Computer2", "Computer3"};
        // Index is the player and value the colour, as in the sequence handed over. A finisher of
        // 0 is found at index 2 and so must be listed as "Computer2".
        const std::vector<int> colours{3, 1, 0, 2};
        const auto rows = rowsOf(match);
        ASSERT_EQ(rows.size(), 3u);
        std::set<std::string> listed;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto player = static_cast<std::size_t>(
                std::find(colours.begin(), colours.end(), finishers[i]) - colours.begin());
            EXPECT_EQ(rows[i].name, names[player]);
            listed.insert(rows[i].name);
        }
        // A set drops repeats, so three entries mean that no player is listed twice.
        EXPECT_EQ(listed.size(), 3u);
        EXPECT_EQ(rows[0].name == "Mo", humanFirst);
        EXPECT_EQ(settings.getIntegerForKey(app::keys::player_score_offline_mode), humanFirst ? 100 : 0);
        const auto submitted = journal.entriesFor("games.submitScore");
        // Asserted before indexing, because submitted[0] exists only after a human win.
        ASSERT_EQ(submitted.size(), humanFirst ? 1u : 0u);
        if (humanFirst) {
            ASSERT_EQ(submitted[0].args.size(), 2u);
            EXPECT_EQ(std::get<std::string>(submitted[0].args[0]), "Ludo Leaderboard VS System Player");
            // The score is sent as the new total, here 0 + 100, and std::get throws if the
            // argument has another type.
            EXPECT_EQ(std::get<long long>(submitted[0].args[1]), 100);
        }
        stage.runScene(engine::Scene::create());
        advance(0.1);
    }
}

}  // namespace
