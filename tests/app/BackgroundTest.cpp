// Going to the background and coming back: the frame loop, the music and the sign-out from the online
// room through the multiplayer client, against a scripted server on loopback.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "app/AppLifecycle.h"
#include "app/StorageWrapper.h"
#include "net/Client.h"
#include "net/ConnectionState.h"
#include "tests/app/support/AppFixture.h"
#include "tests/net/ScriptServer.h"

namespace {

using Pawnloom::Client;

// The sign-out requests in BYTES, each as its JSON text.
std::vector<std::string> signOutsIn(const std::string& bytes) {
    std::vector<std::string> found;
    // The search resumes one character after each hit, so digits that happen to read 1300 inside a
    // session field or a JSON body are visited as well. The offset check further down drops them
    // unless a brace stands exactly 14 bytes on.
    for (size_t at = bytes.find("1300"); at != std::string::npos; at = bytes.find("1300", at + 1)) {
        const size_t open = bytes.find('{', at);
        const size_t close = bytes.find('}', open);
        // A frame whose JSON has not fully arrived has no closing brace, so the scan ends with the
        // complete requests found so far.
        if (open == std::string::npos || close == std::string::npos) break;
        // A request frame: code, two zeros, the session field, then the JSON at byte 14.
        if (open != at + 14) continue;
        // The text runs to the first closing brace, which is enough for flat JSON; a nested object
        // would be cut short.
        found.push_back(bytes.substr(open, close - open + 1));
    }
    return found;
}

// Points the client at the scripted server's port and seeds the stored ids that a sign-out has to
// carry, with "singout" cleared. Each test then drives the app's lifecycle calls and reads the
// outcome from the server's bytes, the stored flags and the journal.
class Background : public AppFixture {
  protected:
    Background() {
        Pawnloom::ClientConfig config;
        config.port = server.port();
        config.secretKey = "test-key";
        Client::setConfiguration(config);
        Client::initialize("");
        storage.setBoolForKey("singout", false);
        storage.setValueForKey("accountid", "player-7");
        storage.setValueForKey("roomid", "room-3");
        storage.setValueForKey("GET_USERNAME", "Ann");
        storage.setValueForKey("VPID", "computer-9");
    }

    ~Background() override {
        // The client is reached through a static getter and outlives the fixture, so a connection
        // left open would carry over into the next test. This body runs before the members are
        // destroyed, while the server still exists.
        if (Client* client = Client::getInstance()) client->disconnect();
    }

    // Steps the stage one frame at a time, with a real pause of a millisecond between steps, until
    // the condition holds or five seconds of wall-clock time have passed. Stage time therefore
    // runs ahead of real time: a step adds about 16.7 ms for roughly 1 ms slept.
    bool pumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            stage.advance(1.0 / 60);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One last look after the deadline, so a condition met during the final pause still
        // counts.
        return done();
    }

    // Connects the process's client and answers its login, as the online match would have it.
    void connectAs(std::size_t connection) {
        // The parameter is the server's index for the connection, counted from 0; a test that
        // connects a second time passes 1.
        Client* client = Client::getInstance();
        ASSERT_NE(client, nullptr);
        client->connect("Ann", "", "", 25000, "player-7", false, true, 0, 0, 0, 0, "", "1.0.0", "");
        ASSERT_TRUE(server.waitForConnection(connection));
        ASSERT_TRUE(pumpUntil([&] {
            const std::string login = server.received(connection);
            // The login counts as complete once the received bytes end in a closing brace.
            // Answering sooner could reply to half a request.
            return !login.empty() && login.back() == '}';
        }));
        server.send("1000{\"playersessionid\":77,\"playerid\":\"player-7\"}", connection);
        ASSERT_TRUE(pumpUntil([&] { return client->connectionState == Pawnloom::StateConnected; }));
    }

    std::string afterLogin(std::size_t connection) {
        const std::string bytes = server.received(connection);
        // Everything through the first closing brace belongs to the login and is cut off. If no
        // brace has arrived, npos + 1 wraps round to 0 and the whole text is returned.
        return bytes.substr(bytes.find('}') + 1);
    }

    Pawnloom::Testing::ScriptServer server;
    StorageWrapper storage{*store};
    AppLifecycle app;
};

// With "virtualplayer" on, one background call must send two requests in a fixed order, the
// player's first and the computer seat's second, both with the same room and player name.
TEST_F(Background, ConnectedWithAComputerSeatSignsOutBothThenCloses) {
    storage.setBoolForKey("virtualplayer", true);
    ASSERT_NO_FATAL_FAILURE(connectAs(0));

    app.didEnterBackground();

    // Waiting for the close first means that whatever the client sent before it can be read in one
    // go.
    ASSERT_TRUE(server.waitForClose(0));
    const std::vector<std::string> signOuts = signOutsIn(afterLogin(0));
    ASSERT_EQ(signOuts.size(), 2u) << afterLogin(0);
    EXPECT_NE(signOuts[0].find("\"playerid\":\"player-7\""), std::string::npos) << signOuts[0];
    EXPECT_NE(signOuts[1].find("\"playerid\":\"computer-9\""), std::string::npos) << signOuts[1];
    for (const std::string& signOut : signOuts) {
        EXPECT_NE(signOut.find("\"roomid\":\"room-3\""), std::string::npos) << signOut;
        EXPECT_NE(signOut.find("\"playername\":\"Ann\""), std::string::npos) << signOut;
    }
    EXPECT_TRUE(storage.getBoolForKey("singout"));
    EXPECT_EQ(Client::getInstance()->connectionState, Pawnloom::StateDisconnected);
    EXPECT_EQ(journalled("ads.removeListener"), 1u);
    EXPECT_EQ(journalled("games.removeListener"), 1u);
}

// The computer's id is still in storage here, so it is the flag and not the presence of an id that
// decides whether a second request goes out.
TEST_F(Background, WithoutAComputerSeatOnlyThePlayerSignsOut) {
    storage.setBoolForKey("virtualplayer", false);
    ASSERT_NO_FATAL_FAILURE(connectAs(0));

    app.didEnterBackground();

    ASSERT_TRUE(server.waitForClose(0));
    const std::vector<std::string> signOuts = signOutsIn(afterLogin(0));
    ASSERT_EQ(signOuts.size(), 1u) << afterLogin(0);
    EXPECT_NE(signOuts[0].find("\"playerid\":\"player-7\""), std::string::npos);
}

// The first background sets "singout", and while it stays set a later background leaves even a
// live connection alone: no request, no close, and the listener count stays at 1.
TEST_F(Background, ASecondBackgroundBeforeANewConnectionSignsOutNobody) {
    storage.setBoolForKey("virtualplayer", true);
    ASSERT_NO_FATAL_FAILURE(connectAs(0));
    app.didEnterBackground();
    ASSERT_TRUE(server.waitForClose(0));
    app.willEnterForeground();

    // A new connection while "singout" is still set (the online match clears it after its login).
    ASSERT_NO_FATAL_FAILURE(connectAs(1));
    app.didEnterBackground();
    // Nothing is expected to arrive, so there is no event to wait for; the fixed pause gives a
    // stray request time to show up.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(signOutsIn(afterLogin(1)).empty()) << afterLogin(1);
    EXPECT_EQ(Client::getInstance()->connectionState, Pawnloom::StateConnected);
    EXPECT_EQ(journalled("ads.removeListener"), 1u);
}

// Without a connection the sign-out steps are skipped and "singout" stays false, yet the frame
// loop still stops.
TEST_F(Background, AClientThatIsNotConnectedIsLeftAlone) {
    storage.setBoolForKey("virtualplayer", true);
    app.didEnterBackground();
    EXPECT_FALSE(storage.getBoolForKey("singout"));
    EXPECT_EQ(journalled("ads.removeListener"), 0u);
    EXPECT_FALSE(stage.isRunning());
}

TEST_F(Background, TheFrameLoopStopsAndRestarts) {
    stage.advance(0.5);
    const double before = stage.time();
    app.didEnterBackground();
    EXPECT_FALSE(stage.isRunning());
    // Advancing a stopped stage must not move its clock, so the full second asked for here leaves
    // the time where it was.
    stage.advance(1);
    EXPECT_DOUBLE_EQ(stage.time(), before);
    app.willEnterForeground();
    EXPECT_TRUE(stage.isRunning());
    stage.advance(1);
    EXPECT_GT(stage.time(), before);
    EXPECT_EQ(journalled("stage.stopLoop"), 1u);
    EXPECT_EQ(journalled("stage.startLoop"), 1u);
}

TEST_F(Background, MusicIsPausedAndResumedOnlyWhileSoundIsOn) {
    storage.setBoolForKey("sound", false);
    app.didEnterBackground();
    app.willEnterForeground();
    EXPECT_EQ(journalled("sound.pauseBackgroundMusic"), 0u);
    EXPECT_EQ(journalled("sound.resumeBackgroundMusic"), 0u);

    // The counts are totals since the start of the test. The round with sound off added nothing,
    // so 1 after this round comes from this round alone.
    storage.setBoolForKey("sound", true);
    app.didEnterBackground();
    app.willEnterForeground();
    EXPECT_EQ(journalled("sound.pauseBackgroundMusic"), 1u);
    EXPECT_EQ(journalled("sound.resumeBackgroundMusic"), 1u);
}

}  // namespace
