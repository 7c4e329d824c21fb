#include "ludo/rules/MoveText.h"

#include <gtest/gtest.h>

#include <string>

namespace ludo::rules {
namespace {

TEST(MoveText, WritesTheEightFieldsInTheirOrder) {
    MoveText move;
    move.typeToken = 2;
    move.diceValue = 6;
    move.curPlayerTurnIndex = 1;
    move.destTokenIndex = 0;
    move.destTokenCoordX = 13;
    move.destTokenCoordY = 8;
    move.curTokenIndex = 3;
    move.playerIndex = 1;
    EXPECT_EQ(move.text(), "2|6|1|0|13|8|3|1");
    // A message without a token has -1 as destination and 100 as token index; parsing accepts
    // these two only as a pair.
    EXPECT_EQ(MoveText::withoutToken(0, 100, 1).text(), "0|100|1|-1|0|0|100|1");
    move.gameOver = true;
    EXPECT_EQ(move.text(), "2|6|1|0|13|8|3|1|1111|0");
}

TEST(MoveText, ReadsBackWhatItWrites) {
    for (const char* text : {"2|6|1|0|13|8|3|1", "0|3|0|-1|0|0|100|0", "3|100|1|-1|0|0|100|1",
                             "1|4|0|56|7|7|2|0|1111|0", "0|0|1|-1|0|0|100|1", "00|5|0|12|6|1|1|0"}) {
        const auto move = MoveText::parse(text, 2);
        ASSERT_TRUE(move) << text;
        EXPECT_EQ(MoveText::parse(move->text(), 2), move) << text;
    }
    EXPECT_TRUE(MoveText::parse("1|4|0|56|7|7|2|0|1111|0")->gameOver);
    // Only the mark ends the match: another server's last field is read as any integer.
    for (const char* last : {"1", "-3", "777"}) {
        const auto over = MoveText::parse(std::string("1|4|0|56|7|7|2|1|1111|") + last, 2);
        ASSERT_TRUE(over) << last;
        EXPECT_TRUE(over->gameOver);
        EXPECT_EQ(over->playerIndex, 1);
    }
    EXPECT_FALSE(MoveText::parse("1|4|0|56|7|7|2|1|1111|x", 2));
    EXPECT_FALSE(MoveText::parse("1|4|0|56|7|7|2|0")->gameOver);
}

TEST(MoveText, RefusesEveryFieldOutOfItsRange) {
    const char* refused[] = {
        "",                           // nothing
        "2|6|1|0|13|8|3",             // seven fields
        "2|6|1|0|13|8|3|1|1111",      // nine
        "2|6|1|0|13|8|3|1|1111|0|0",  // eleven
        "2|6|1|0|13|8|3|1|1112|0",    // not the game-over mark
        "4|6|1|0|13|8|3|1",           // colour
        "-1|6|1|0|13|8|3|1",
        "2|7|1|0|13|8|3|1",  // dice
        "2|99|1|0|13|8|3|1",
        "2|-1|1|0|13|8|3|1",
        "2|6|2|0|13|8|3|1",   // turn past the two seats
        "2|6|1|57|13|8|3|1",  // destination
        "2|6|1|-2|13|8|3|1",
        "2|6|1|0|15|8|3|1",                     // column
        "2|6|1|0|13|-1|3|1",                    // row
        "2|6|1|0|13|8|4|1",                     // token
        "2|6|1|0|13|8|3|2",                     // seat
        "2|6|1|-1|13|8|3|1",                    // a token without a destination
        "2|6|1|5|0|0|100|1",                    // a destination without a token
        "2|6|1|0|13|8|3|1|",                    // empty last field
        "2||1|0|13|8|3|1",                      // empty field
        "2|6|1|0|13|8|3| 1",                    // blank
        "2|6|1|0|13|8|3|+1",                    // sign
        "2|6|1|0|13|8|3|1x",                    // trailing letter
        "2|6|1|0|13|8|3|99999999999999999999",  // overflow
        "2,6,1,0,13,8,3,1",
    };
    for (const char* text : refused) EXPECT_FALSE(MoveText::parse(text, 2)) << '"' << text << '"';
}

TEST(MoveText, SeatsFollowTheRoomSize) {
    // Turn and seat are both 3, which needs four seats; the same text is refused for two.
    EXPECT_FALSE(MoveText::parse("2|6|3|0|13|8|3|3", 2));
    EXPECT_TRUE(MoveText::parse("2|6|3|0|13|8|3|3", 4));
}

}  // namespace
}  // namespace ludo::rules
