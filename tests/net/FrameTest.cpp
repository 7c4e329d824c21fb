/*
 * Pins the text of outgoing requests: the frame with its code and session field, the JSON payloads
 * for rooms, chat and moves, and the two long requests that log a player in or add a system
 * player. The tests call the builders directly and compare the result with literals, either whole
 * or at chosen offsets, so member order, escaping and the form of numbers and flags all matter. A
 * builder and its literal therefore have to change together. The tests share no state and can run
 * in any order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "net/LoginRequest.h"
#include "net/LoginSignature.h"
#include "net/RequestFrame.h"
#include "net/RequestPayloads.h"

namespace Pawnloom {
namespace {

// The session field is ten columns wide, so the JSON starts at offset 14 whatever the number. 123
// is followed by seven spaces, a minus sign takes up a column like a digit, and the ten digits of
// INT_MAX leave no padding.
TEST(RequestFrame, SessionFieldIsLeftAlignedAndPaddedWithSpaces) {
    const std::pair<int, const char*> cases[] = {
        {0,
         "0900"
         "0         "
         "{\"roomid\":\"r\"}"},
        {123,
         "0900"
         "123       "
         "{\"roomid\":\"r\"}"},
        {INT_MAX,
         "0900"
         "2147483647"
         "{\"roomid\":\"r\"}"},
        {-1,
         "0900"
         "-1        "
         "{\"roomid\":\"r\"}"},
        {-45,
         "0900"
         "-45       "
         "{\"roomid\":\"r\"}"},
    };
    for (const auto& [session, expected] : cases) {
        // The built frame is a std::string, so this compares text and not pointers. The streamed
        // session number tells which case failed.
        EXPECT_EQ(RequestFrame::build(9, session, "{\"roomid\":\"r\"}"), expected) << session;
    }
}

TEST(RequestFrame, NeverWritesPastTheSessionField) {
    // The one int with eleven characters is cut at the field's end rather than pushing the JSON along.
    const std::string frame = RequestFrame::build(31, INT_MIN, "{}");
    // Four characters of code, ten of session and two of JSON make 16. INT_MIN prints as
    // "-2147483648", which at full length would give 17 and move the JSON to offset 15.
    EXPECT_EQ(frame.size(), 16u);
    EXPECT_EQ(frame.substr(0, 4), "3100");
    EXPECT_EQ(frame.substr(14), "{}");
}

// The code fills the first two of the four leading characters and "00" follows it. A code below
// ten needs its leading zero: 2 becomes "02" and then "0200".
TEST(RequestFrame, CodesTravelAsTwoDigits) {
    EXPECT_EQ(RequestFrame::build(2, 7, "{}").substr(0, 4), "0200");
    EXPECT_EQ(RequestFrame::build(32, 7, "{}").substr(0, 4), "3200");
    EXPECT_EQ(RequestFrame::build(10, 7, "{}").substr(0, 4), "1000");
}

// A login's JSON starts at offset 4, so offsets that count on the session field do not apply to
// it.
TEST(RequestFrame, LoginHasNoSessionField) {
    EXPECT_EQ(RequestFrame::login("{\"a\":1}"), "0000{\"a\":1}");
}

TEST(RequestPayloads, MembersInOrderWithTheirValueTypes) {
    // Arguments and printed members differ in order and number. sendMove takes the move text first
    // but prints playername first, and createTurnRoom prints "abc" twice and 0 three times though
    // each is passed once. The flag maxpreferred prints as true or false, unlike the 0 and 1 of
    // the login flags.
    const std::pair<std::string, const char*> cases[] = {
        {RequestPayloads::joinRoom("room-1", 1000, 42),
         R"({"roomid":"room-1","goldenroom":1000,"privatecode":42})"},
        {RequestPayloads::sendChat("hi \"you\""), R"({"chat":"hi \"you\""})"},
        {RequestPayloads::joinRoomInUserRange(2, 2, true, 3000, 0),
         R"({"minuser":2,"maxuser":2,"maxpreferred":true,"goldenroom":3000,"privatecode":0})"},
        {RequestPayloads::joinRoomInUserRange(1, 4, false, 0, 7),
         R"({"minuser":1,"maxuser":4,"maxpreferred":false,"goldenroom":0,"privatecode":7})"},
        {RequestPayloads::subscribeRoom("r", "p"), R"({"roomid":"r","playerid":"p"})"},
        {RequestPayloads::createTurnRoom("abc", 2, 2, 30, 1000, 0),
         R"({"roomowner":"abc","turntime":30,"maxuser":2,"minuser":2,"isactive":0,"creationdate":"abc","turnindex":0,"privatecode":0,"goldenroom":1000})"},
        {RequestPayloads::sendMove("1,2,3", "r", "p2", "Ann"),
         R"({"playername":"Ann","moveData":"1,2,3","roomid":"r","currentturnplayerid":"p2"})"},
        {RequestPayloads::roomOnly("r9"), R"({"roomid":"r9"})"},
        {RequestPayloads::signOut("p", "r", "Ann"), R"({"playerid":"p","roomid":"r","playername":"Ann"})"},
        {RequestPayloads::updateScore("p", -20, "r"), R"({"playerid":"p","roomid":"r","score":-20})"},
        {RequestPayloads::updateLastTimeInPlayer("p", "q", "r"),
         R"({"playerid":"p","currentturnplayerid":"q","roomid":"r"})"},
    };
    for (const auto& [printed, expected] : cases) EXPECT_EQ(printed, expected);
}

// The user name fills both userName and playername, and accountId comes out as playerid. Its
// quotes show that both copies are escaped.
TEST(LoginRequest, PrintsTheTwentySixMembersInOrder) {
    LoginProfile profile;
    profile.userName = "Ann \"A\"";
    profile.imageUrl = "http://x/a.png";
    profile.facebookId = "fb1";
    profile.score = 5000;
    profile.gamesPlayed = 3;
    profile.gamesWon = 1;
    profile.token = 9;
    profile.country = "IN";
    profile.boxType = 2;
    profile.deviceToken = "dt";
    profile.gameVersion = "1.0.0";
    profile.accountId = "acc";
    profile.isRegistration = false;
    profile.isGuest = true;
    profile.recoveryTime = 60;
    profile.packageId = "com.example.game";
    const std::string expected =
        R"({"userName":"Ann \"A\"","playertimestamp":"2024-03-05T7:4:9.000Z","playername":"Ann \"A\"",)"
        R"("isRegistration":0,"playerid":"acc","isGuest":1,"playerfacebookid":"fb1",)"
        R"("playerimageurl":"http://x/a.png","playersignature":"SIG","playerscore":5000,"playercountry":"IN",)"
        R"("playerkeepalive":6,"playerrecoverytime":60,"playerlinecolor":"#FFFFFF","playergameplayed":3,)"
        R"("playergamewin":1,"playeractive":0,"playertoken":9,"playerboxtype":2,"playervirtual":0,)"
        R"("playerdevicetoken":"dt","playergametitle":"ludo","playergameplatform":"Android","playergamedesc":"",)"
        R"("playergamepackage":"com.example.game","playergameversion":"1.0.0"})";
    std::string printed = buildAuthRequest(profile, "2024-03-05T7:4:9.000Z", "k3y");
    // The user name is signed as it is, without the JSON escapes.
    const std::string signature = buildSignature("2024-03-05T7:4:9.000Z", "Ann \"A\"", "k3y");
    const std::size_t at = printed.find(signature);
    // This has to stop the test, because replace with npos as its position would throw
    // std::out_of_range.
    ASSERT_NE(at, std::string::npos);
    printed.replace(at, signature.size(), "SIG");
    EXPECT_EQ(printed, expected);
}

// The signature is a fixed literal here. The test above takes both sides from buildSignature and
// would still pass if its result changed. The ending %3D is a percent-encoded "=", so the
// signature enters the JSON already encoded.
TEST(LoginRequest, SignsWithTheKey) {
    LoginProfile profile;
    profile.userName = "Ann";
    const std::string printed = buildAuthRequest(profile, "2024-03-05T7:4:9.000Z", "k3y");
    EXPECT_NE(printed.find(R"("playersignature":"LehMxsEXT42zH2bDY7ECFyXDV28%3D")"), std::string::npos);
    // Only userName was set, so these values come from the defaults of LoginProfile: a guest, not
    // a registration, with an empty account id.
    EXPECT_NE(printed.find(R"("isRegistration":0,"playerid":"","isGuest":1)"), std::string::npos);
}

TEST(SystemPlayerRequest, PrintsTheTwentyMembersInOrder) {
    player_struct bot{};
    bot.name = "Bot 1";
    // Appended: assigning a two-letter literal here sets off a false -Wmaybe-uninitialized in optimised
    // builds.
    bot.country.append(1, 'U').append(1, 'S');
    bot.imageUrl = "img";
    bot.score = 1500;
    bot.lineColour = "#FF0000";
    bot.boxType = 3;
    // The expected text has playergameplayed at 0, so the 99 shows that the bot's own count is not
    // sent.
    bot.gamesPlayed = 99;
    const std::string expected =
        R"({"isRegistration":1,"userName":"Bot 1","playertimestamp":"2025-01-01T9:5:3.000Z","playername":"Bot 1",)"
        R"("isSystemPlayer":1,"isGuest":1,"playercountry":"US","playerimageurl":"img",)"
        R"("playersignature":"%2FuDYX701Sv4boMJftPbP33nhaxg%3D","playerscore":1500,"playerkeepalive":6,)"
        R"("playerfacebookid":"","playeractive":0,"playerrecoverytime":60,"playerlinecolor":"#FF0000",)"
        R"("roomid":"room-7","playergameplayed":0,"playergamewin":0,"playerboxtype":3,"playervirtual":1})";
    // The key comes before the timestamp here but after it in buildAuthRequest. Both are strings,
    // so a swap would compile and show up only in the output. The final 60 is printed as
    // playerrecoverytime.
    EXPECT_EQ(buildSystemPlayerInRoomRequest(bot, "room-7", "k3y", "2025-01-01T9:5:3.000Z", 60), expected);
}

}  // namespace
}  // namespace Pawnloom
