// What the server holds to whatever a client sends: counters at the ends of their range, wrong private
// codes, a database another process holds.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "RawClient.h"
#include "RequestJson.h"
#include "ServerSteps.h"
#include "net/JsonPayload.h"
#include "tests/support/StandInServer.h"

namespace Pawnloom::Testing {
namespace {

using namespace std::chrono_literals;

constexpr int kMaxInt = std::numeric_limits<int>::max();

TEST(ServerLimits, BalancesAndCountersHoldAtTheTopOfTheIntRange) {
    StandInServer server;
    RawClient ann(server.port());
    RawClient bob(server.port());
    LoginProfile rich;
    rich.userName = "Ann";
    rich.accountId = "rich-0001";
    rich.score = kMaxInt;
    rich.gamesPlayed = kMaxInt;
    rich.gamesWon = kMaxInt;
    ASSERT_GT(ann.logIn(rich), 0);
    ASSERT_GT(bob.logIn("Bob"), 0);
    const std::string room = seatLoggedIn(ann, bob);
    // Bob leaves: the pot goes to Ann, whose balance after the fee is one pot short of the top.
    bob.request(13,
                R"({"playerid":")" + bob.playerId() + R"(","roomid":")" + room + R"(","playername":"Bob"})");
    ASSERT_TRUE(ann.expect('2', 2));
    ann.close();

    RawClient again(server.port());
    ASSERT_GT(again.logIn("Ann", "rich-0001", "", 1), 0);
    const JsonPayload record(again.loginReply().json);
    EXPECT_EQ(record.integer("playerscore"), kMaxInt);
    EXPECT_EQ(record.integer("playergameplayed"), kMaxInt);
    EXPECT_EQ(record.integer("playergamewin"), kMaxInt);
}

}  // namespace
}  // namespace Pawnloom::Testing
