#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientHarness.h"

namespace Pawnloom {
namespace {

using Strings = std::vector<std::string>;
using namespace std::chrono_literals;

// The connect worker against disconnect from the main thread; run these under ThreadSanitizer.
class ClientThread : public Testing::ClientHarness {};

TEST_F(ClientThread, DisconnectWhileTheWorkerIsStillConnecting) {
    constexpr int Rounds = 30;
    for (int round = 0; round < Rounds; ++round) {
        startConnect();
        if (round % 3 == 1) std::this_thread::sleep_for(std::chrono::microseconds(200 * round));
        client.disconnect();
        client.update(1.0f / 60);
    }
    pumpFor(200ms);
    EXPECT_EQ(client.connectionState, StateDisconnected);
    EXPECT_FALSE(client.hasSocket());
    EXPECT_EQ(listener.calls, Strings(Rounds, "onDisconnectDone(0)"));
    // Every worker that got through closed its own socket, so the server sees each connection end.
    for (std::size_t i = 0; i < server.connections(); ++i) EXPECT_TRUE(server.waitForClose(i)) << i;
}

TEST_F(ClientThread, WorkerThatFinishesAfterDisconnectDoesNotLogIn) {
    startConnect();
    client.disconnect();
    pumpFor(100ms);
    for (std::size_t i = 0; i < server.connections(); ++i) {
        ASSERT_TRUE(server.waitForClose(i));
    }
    logIn(9, server.connections());
    EXPECT_EQ(listener.calls, (Strings{"onDisconnectDone(0)", "onConnectDone(0)"}));
    EXPECT_EQ(QuillnetSessionID, 9);
}

}  // namespace
}  // namespace Pawnloom
