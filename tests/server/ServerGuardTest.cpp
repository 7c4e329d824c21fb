// What the server refuses a client that does not keep the rules: private rooms without their code, codes
// guessed, turns pushed on before their time.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "DrivenClock.h"
#include "RawClient.h"
#include "RequestJson.h"
#include "ServerSteps.h"
#include "net/JsonPayload.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/StandInServer.h"

namespace Pawnloom::Testing {
namespace {

using namespace std::chrono_literals;

std::string joinJson(const std::string& room, int code) {
    return R"({"roomid":")" + room + R"(","goldenroom":0,"privatecode":)" + std::to_string(code) + "}";
}

TEST(ServerPrivateRooms, APrivateRoomIsJoinedOnlyWithItsCode) {
    StandInServer server;
    RawClient ann(server.port());
    RawClient eve(server.port());
    ASSERT_GT(ann.logIn("Ann"), 0);
    ASSERT_GT(eve.logIn("Eve"), 0);
    const std::string room = openRoom(ann, 0, 987654321);

    // Sent and awaited in two steps instead of through resultOf, because the reply's text is
    // needed below as well as its result.
    eve.request(2, joinJson(room, 0));
    const auto refused = eve.expect('1', 2);
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->result, 0);
    EXPECT_EQ(refused->json.find("987654321"), std::string::npos) << "the reply does not tell the code";
    EXPECT_NE(resultOf(eve, 2, joinJson(room, 987654320)), 0);
    EXPECT_NE(resultOf(eve, 5, subscribeJson(room, eve.playerId())), 0) << "nor does a bare subscription";
    EXPECT_NE(resultOf(eve, 4, joinInRangeJson()), 0) << "nor the public matching";
    // openRoom has already consumed the answers to Ann's own requests, so a message arriving now
    // would come from Eve's attempts.
    EXPECT_TRUE(ann.silentFor(100ms)) << "nobody sat down";

    EXPECT_EQ(resultOf(eve, 2, joinJson(room, 987654321)), 0);
    EXPECT_EQ(resultOf(eve, 5, subscribeJson(room, eve.playerId())), 0);
    // A successful subscription also reaches the player already seated, which is how Ann learns
    // who sat down.
    const auto seated = ann.expect('1', 5);
    ASSERT_TRUE(seated);
    EXPECT_EQ(JsonPayload(seated->json).string("playerid"), eve.playerId());
}

TEST(ServerPrivateRooms, WrongCodesAreLimitedPerConnectionAndComeBackWithTime) {
    ScratchDir folder;
    DrivenClock clock;
    auto options = StandInServer::testOptions();
    options.logPath = folder.file("server.jsonl");
    {
        // The inner scope ends the server before its log is read. Folder and clock are declared
        // outside it, so they outlive the server that uses them.
        StandInServer server(options, clock.function());
        RawClient ann(server.port());
        RawClient dan(server.port());
        RawClient mallory(server.port());
        RawClient carol(server.port());
        for (RawClient* client : {&ann, &dan, &mallory, &carol}) ASSERT_GT(client->logIn("Player"), 0);
        const std::string room = openRoom(ann, 0, 4242);
        // A second private room gives Carol a seat of her own. If she took the one beside Ann,
        // Mallory's right code at the end would find the room full.
        openRoom(dan, 0, 5151);

        // Wrong codes through either request count against the one limit.
        for (int code = 1; code <= 3; ++code) EXPECT_EQ(resultOf(mallory, 4, joinInRangeJson(0, code)), 2);
        // With the three searches above, this makes six wrong codes from one connection.
        for (int code = 1; code <= 3; ++code) EXPECT_NE(resultOf(mallory, 2, joinJson(room, code)), 0);
        // Past the limit even the right code is refused, or guessing would go on at full speed.
        for (int tries = 0; tries < 20; ++tries) EXPECT_EQ(resultOf(mallory, 4, joinInRangeJson(0, 4242)), 2);
        // Both open rooms are private, so a search without a code has nothing to match.
        EXPECT_EQ(resultOf(mallory, 4, joinInRangeJson()), 2) << "a public search is no code";
        // Another connection is not limited by this one's guesses.
        EXPECT_EQ(resultOf(carol, 4, joinInRangeJson(0, 5151)), 0);

        // A few tries a second come back.
        clock.advance(300ms);
        // Result 2 also answers a wrong code, so only the right code can show whether the limit
        // still holds.
        EXPECT_EQ(resultOf(mallory, 4, joinInRangeJson(0, 4242)), 2) << "still limited";
        clock.advance(1s);
        EXPECT_EQ(resultOf(mallory, 4, joinInRangeJson(0, 8)), 2);
        EXPECT_EQ(resultOf(mallory, 4, joinInRangeJson(0, 9)), 2);
        // 1.3 s after the guessing, two wrong codes and then the right one get through, so at
        // least three tries have come back.
        EXPECT_EQ(resultOf(mallory, 4, joinInRangeJson(0, 4242)), 0);
    }
    std::ifstream log(options.logPath);
    std::string line;
    int limited = 0;
    while (std::getline(log, line)) limited += line.find("refusing private codes") != std::string::npos;
    EXPECT_EQ(limited, 1) << "logged once for the whole episode";
}

TEST(ServerWatchdog, AnotherSessionsPushIsTakenOnlyOnceTheSeatOnTurnHadItsWholeTurnTime) {
    // Two turn times show that the wait follows the room's own setting and not one fixed number.
    for (const int turnTime : {30, 60}) {
        SCOPED_TRACE(turnTime);
        DrivenClock clock;
        auto options = StandInServer::testOptions();
        StandInServer server(options, clock.function());
        RawClient ann(server.port());
        RawClient bob(server.port());
        ASSERT_GT(ann.logIn("Ann"), 0);
        ASSERT_GT(bob.logIn("Bob"), 0);
        const std::string room = seatLoggedIn(ann, bob, true, 0, 0, turnTime);
        ASSERT_FALSE(room.empty());
        // Bob pushes Ann's turn on, as his watchdog does, with a timed-out dice.
        const std::string push = moveJson(room, ann.playerId(), "0|100|0|-1|0|0|100|0");
        // Out of the yard with a 6 is a move Ann herself could make, so the refusal below is due
        // to who sends it.
        const std::string tokenPush = moveJson(room, ann.playerId(), tokenMove(0, 6, 0, 0, 0).text());

        // The clock has stood still since the match began, so the elapsed time is also the age of
        // Ann's turn: 29.999 s of 30 in the first pass.
        clock.setElapsed(std::chrono::seconds(turnTime) - 1ms);
        EXPECT_EQ(resultOf(bob, 8, push), 4) << "just before the turn's end";
        clock.setElapsed(std::chrono::seconds(turnTime));
        EXPECT_EQ(resultOf(bob, 8, tokenPush), 4) << "a push never moves a token";
        const std::string misnamed = moveJson(room, bob.playerId(), "0|100|0|-1|0|0|100|0");
        EXPECT_EQ(resultOf(bob, 8, misnamed), 4) << "a push names the seat on turn";
        // Refused pushes are not relayed, and they leave the turn with Ann, so the same push is
        // still valid below.
        EXPECT_TRUE(ann.silentFor(50ms));
        EXPECT_EQ(resultOf(bob, 8, push), 0) << "at the turn's end";
        const auto relay = ann.expect('2', 8);
        ASSERT_TRUE(relay);
        const JsonPayload moved(relay->json);
        EXPECT_EQ(moved.integer("nextturnindex"), 1);
        // One count per seat: the push is booked as a missed turn for Ann in seat 0, not for Bob
        // who sent it.
        EXPECT_EQ(moved.integerArray("emptyturn"), (std::vector<int>{1, 0}));

        // The push began Bob's turn: Ann may push it on only after his whole turn.
        const std::string back = moveJson(room, bob.playerId(), "1|100|1|-1|0|0|100|1");
        // Counted on from the accepted push: with 30 s turns the clock now reads 59.999 s, and the
        // last millisecond completes Bob's turn at 60 s.
        clock.advance(std::chrono::seconds(turnTime) - 1ms);
        EXPECT_EQ(resultOf(ann, 8, back), 4);
        clock.advance(1ms);
        EXPECT_EQ(resultOf(ann, 8, back), 0);
    }
}

}  // namespace
}  // namespace Pawnloom::Testing
