// The match configuration, the seat records and the room name, read from the store and the server's
// records the way the scene reads them.

#include <ctime>

#include "OnlineSceneFixture.h"
#include "tests/net/ScriptServer.h"

namespace {

namespace keys = app::keys;

// Gives each scene test a local server to connect to, then checks what the match scene makes of
// stored settings and server records. The tests fill the store first and call start() afterwards,
// so a value set later needs another start(). None of them sends a reply through the server: the
// records and profiles are handed to the scene's methods directly.
class SeatRecords : public OnlineSceneTest {
  protected:
    // The port can be read here because members are built before the constructor's body runs.
    SeatRecords() { pointClientAt(server.port()); }
    Pawnloom::Testing::ScriptServer server;
};

TEST_F(SeatRecords, TheStakeRoomSetsTheEntryFeeAndAnythingElseGivesTheFirstRoom) {
    const struct {
        int stakeRoom;
        // Rooms 0 to 5 follow (room + 1) * 1000 in the cases tried, so 5 gives 6000. Just past
        // either end, 6 and -1 fall back to room 0's 1000.
        int fee;
    } cases[] = {{0, 1000}, {2, 3000}, {5, 6000}, {6, 1000}, {-1, 1000}};
    for (const auto& c : cases) {
        handOverPublic("Asha", 1, 10000, c.stakeRoom);
        gamePlayScene* match = start();
        ASSERT_NE(match, nullptr);
        EXPECT_EQ(match->entryFee(), c.fee) << "stake room " << c.stakeRoom;
        EXPECT_EQ(match->pot(), 0);
    }
}

TEST_F(SeatRecords, TheOwnSeatComesFromTheStoreAndAPrivateMatchTakesThePrivateColour) {
    handOverPublic("Asha", 3);
    // Differs from the public colour 3 and is stored before the first start, so the first check
    // shows that a stored private colour alone changes nothing.
    settings.setIntegerForKey(keys::PRIVATE_MULTIPLAYER_COLOR, 2);
    settings.setValueForKey(keys::accountid, "acc-own");
    settings.setIntegerForKey(keys::room_private_code, 4321);
    gamePlayScene* match = start();
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->ownPlayer().colour, 3);
    EXPECT_EQ(match->ownPlayer().id, "acc-own");
    EXPECT_EQ(match->ownPlayer().coins, 10000);
    EXPECT_EQ(match->ownPlayer().lineColour, "#ffff");
    EXPECT_EQ(match->ownPlayer().socialId, "0");

    // Only the two mode flags change before the second start; both colours stay stored, so the
    // flags decide which one is taken.
    settings.setBoolForKey(keys::hasmultiplayer, false);
    settings.setBoolForKey(keys::hasprivatemultiplayer, true);
    match = start();
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->ownPlayer().colour, 2);
}

TEST_F(SeatRecords, AServerRecordBecomesASeatWithItsOwnFieldsAndNoUserName) {
    handOverPublic();
    gamePlayScene* match = start();
    ASSERT_NE(match, nullptr);
    Pawnloom::player_struct record;
    record.playerId = "p2";
    // A marker text: copied into either name field, it would fail the checks below.
    record.userName = "should-not-show";
    record.score = 25000;
    record.isVirtual = 1;
    record.boxType = 2;
    record.country = "40.png";
    record.imageUrl = "usr4.png";
    const Player_C seat = match->convertPlayerStructToClass(record);
    EXPECT_EQ(seat.name, "");
    EXPECT_EQ(seat.userName, "");
    EXPECT_EQ(seat.id, "p2");
    EXPECT_EQ(seat.idCopy, "p2");
    EXPECT_EQ(seat.coins, 25000);
    EXPECT_EQ(seat.isVirtual, 1);
    EXPECT_EQ(seat.colour, 2);
    EXPECT_EQ(seat.country, "40.png");
    EXPECT_EQ(seat.picture, "usr4.png");
}

TEST(SeatRecordsText, SplitCutsLikeALineReadAndTheRoomNameHasNoPadding) {
    EXPECT_EQ(gamePlayScene::split("2|6|1|0|1|8|0|1", '|').size(), 8u);
    EXPECT_TRUE(gamePlayScene::split("", '|').empty());
    // A trailing separator adds no empty last part, while an empty part between two separators is
    // kept.
    EXPECT_EQ(gamePlayScene::split("a|", '|'), (std::vector<std::string>{"a"}));
    EXPECT_EQ(gamePlayScene::split("a||b", '|'), (std::vector<std::string>{"a", "", "b"}));
    std::tm when{};
    when.tm_year = 2024 - 1900;
    // Months count from 0 in std::tm, so 4 is printed as 5.
    when.tm_mon = 4;
    when.tm_mday = 3;
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_sec = 7;
    // Hour and minute stand together without a separator: 9 and 5 become "95".
    EXPECT_EQ(gamePlayScene::generateRoomName(when), "Room-2024-5-3-95-7");
}

TEST_F(SeatRecords, ALoginStoresTheServersProfileAndADailyBonusOfZeroStoresTheDefault) {
    handOverPublic();
    // Must be stored before start(), since the scene's login carries the registration flag.
    settings.setValueForKey(keys::accountid, "ab");
    gamePlayScene* match = start();
    ASSERT_NE(match, nullptr);
    // Two characters of account id count as a first login: the login asks to register.
    ASSERT_TRUE(server.waitForBytes(10));
    // The first bytes may be only part of the login; its closing brace shows that the flag can be
    // searched for.
    ASSERT_TRUE(runUntilAnswered([&] { return server.received().find('}') != std::string::npos; }, 5));
    EXPECT_NE(server.received().find("\"isRegistration\":1"), std::string::npos) << server.received();
    match->savePlayerSettings("acc-9", 4200, 7, 3, "Asha", "https://x/y.png", 3, "40.png", "msg", "2.0", 1,
                              0);
    EXPECT_EQ(settings.getValueForKey(keys::accountid), "acc-9");
    EXPECT_EQ(settings.getIntegerForKey(keys::availablechips), 4200);
    EXPECT_EQ(settings.getIntegerForKey(keys::playedgame), 7);
    EXPECT_EQ(settings.getIntegerForKey(keys::playergamewin), 3);
    // The last argument was 0, so 1000 is stored; the second call passes 5, which replaces it
    // unchanged.
    EXPECT_EQ(settings.getIntegerForKey(keys::bonusId), 1000);
    EXPECT_EQ(settings.getIntegerForKey(keys::playerboxtype), 1);
    match->savePlayerSettings("acc-9", 4200, 7, 3, "Asha", "", 3, "40.png", "msg", "2.0", 1, 5);
    EXPECT_EQ(settings.getIntegerForKey(keys::bonusId), 5);
}

}  // namespace
