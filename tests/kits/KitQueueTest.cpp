/*
 * Checks the queue that holds the kits' answers: calls are posted with a delay in seconds and run
 * from deliver, which moves the time on, not from post itself.
 */
#include "kits/KitQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kits {
namespace {

TEST(KitQueue, NoDelayMeansTheNextFrameNotTheCallItself) {
    KitQueue queue;
    int calls = 0;
    queue.post(0, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    queue.deliver(1.0f / 60);
    EXPECT_EQ(calls, 1);
    queue.deliver(1.0f / 60);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(queue.empty());
}

TEST(KitQueue, DelayedCallsRunInTheFrameTheyFallDueInOrder) {
    KitQueue queue;
    std::vector<std::string> order;
    queue.post(1.0, [&] { order.push_back("late"); });
    queue.post(0.5, [&] { order.push_back("first"); });
    queue.post(0.5, [&] { order.push_back("second"); });
    int frames = 0;
    // The frame limit ends the loop should the calls not come due.
    while (order.size() < 2 && frames < 200) {
        queue.deliver(0.25f);
        ++frames;
    }
    // Two steps of 0.25 reach 0.5. "late" was posted first but is due at 1.0, two steps further
    // on; equal delays keep their posting order.
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    queue.deliver(0.25f);
    EXPECT_EQ(order.size(), 2u);
    queue.deliver(0.25f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "late"}));
}

TEST(KitQueue, CallPostedWhileDeliveringWaitsForTheNextFrame) {
    KitQueue queue;
    int inner = 0;
    queue.post(0, [&] { queue.post(0, [&] { ++inner; }); });
    queue.deliver(0.016f);
    EXPECT_EQ(inner, 0);
    queue.deliver(0.016f);
    EXPECT_EQ(inner, 1);
}

}  // namespace
}  // namespace kits
