/*
 * Checks room numbers and fees: rooms 0 to 5 cost 1000 x (room + 1), and a number outside that
 * range, negative or huge, counts as room 0 before the fee is worked out.
 */
#include "ludo/rules/Stakes.h"

#include <gtest/gtest.h>

namespace ludo::rules {
namespace {

TEST(Stakes, EachRoomCostsAThousandMoreThanTheOneBeforeAndAnUnknownRoomIsTheFirst) {
    struct Case {
        int asked;
        int room;
        int fee;
    };
    const Case cases[] = {{0, 0, 1000}, {1, 1, 2000},  {4, 4, 5000},      {5, 5, 6000},
                          {6, 0, 1000}, {-1, 0, 1000}, {1 << 30, 0, 1000}};
    for (const Case& c : cases) {
        EXPECT_EQ(stakeRoomOf(c.asked), c.room) << c.asked;
        EXPECT_EQ(entryFee(c.asked), c.fee) << c.asked;
    }
}

}  // namespace
}  // namespace ludo::rules
