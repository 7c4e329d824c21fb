#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include "app/SettingsCatalogue.h"
#include "tests/net/ScriptServer.h"
#include "tests/online/OnlineSceneFixture.h"

namespace scripted {

// The room the scripted server seats the player in, and its two players: "Asha" (acc-own, this device,
// seat 0) and "Ravi" (p2, seat 1).
constexpr const char* kRoom =
    R"("roomid":"room-7","turntime":30,"minuser":2,"maxuser":2,"isactive":false,"privatecode":0)";
constexpr const char* kOwn =
    R"({"playerid":"acc-own","playername":"Asha","playerimageurl":"usr3.png","playercountry":"12.png","playerscore":10000,"playerboxtype":1})";
constexpr const char* kPeer =
    R"({"playerid":"p2","playername":"Ravi","playerimageurl":"usr5.png","playercountry":"40.png","playerscore":8000,"playerboxtype":2})";

// One frame the client sent: its request code and its JSON.
struct SentFrame {
    int code = -1;
    std::string json;
};

// Splits what the client sent into frames: the login ("0000" then JSON), then code, filler, JSON. A frame
// still on its way is left out.
inline std::vector<SentFrame> framesOf(const std::string& bytes) {
    std::vector<SentFrame> frames;
    std::size_t at = 0;
    while (at + 4 <= bytes.size()) {
        const int code = (bytes[at] - '0') * 10 + (bytes[at + 1] - '0');
        const std::size_t open = bytes.find('{', at);
        if (open == std::string::npos) break;
        int depth = 0;
        bool inText = false;
        std::size_t end = open;
        for (; end < bytes.size(); ++end) {
            const char c = bytes[end];
            if (inText) {
                if (c == '\\')
                    ++end;
                else if (c == '"')
                    inText = false;
            } else if (c == '"') {
                inText = true;
            } else if (c == '{') {
                ++depth;
            } else if (c == '}' && --depth == 0) {
                break;
            }
        }
        if (end >= bytes.size()) break;
        frames.push_back({code, bytes.substr(open, end - open + 1)});
        at = end + 1;
    }
    return frames;
}

}  // namespace scripted

// The online match against a loopback server that the test writes frame by frame, for what the stand-in
// server never sends and for frames the test must time itself. The player signs in as "Asha" (acc-own).
class ScriptedRoomTest : public OnlineSceneTest {
  protected:
    static constexpr std::size_t kNotSent = static_cast<std::size_t>(-1);

    ScriptedRoomTest() {
        pointClientAt(server.port());
        handOverPublic();
        settings.setValueForKey(app::keys::accountid, "acc-own");
    }

    std::vector<scripted::SentFrame> sent(std::size_t connection = 0) {
        return scripted::framesOf(server.received(connection));
    }
    // Where the first frame with CODE whose JSON holds PART stands among those sent, or kNotSent.
    std::size_t frameIndex(int code, const std::string& part = {}, std::size_t connection = 0) {
        const std::vector<scripted::SentFrame> frames = sent(connection);
        for (std::size_t i = 0; i < frames.size(); ++i)
            if (frames[i].code == code && frames[i].json.find(part) != std::string::npos) return i;
        return kNotSent;
    }
    bool hasSent(int code, const std::string& part = {}, std::size_t connection = 0) {
        return frameIndex(code, part, connection) != kNotSent;
    }
    // Runs frames until the server has the request; the server's thread gets 10 ms of real time a frame to
    // read it, so a loaded machine costs few virtual seconds.
    bool waitForRequest(int code, std::size_t connection = 0) {
        return runUntilAnswered([&] { return hasSent(code, {}, connection); }, 5);
    }
    // Whether a request the client has already written reaches the server: waits in real time and runs no
    // frame (the server's thread may be slow to read it on a loaded machine).
    bool received(int code, const std::string& part = {}, std::size_t connection = 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!hasSent(code, part, connection) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return hasSent(code, part, connection);
    }

    // Waits for the login on a connection and answers it with RESULT.
    void answerLogin(int result, std::size_t connection = 0) {
        ASSERT_TRUE(runUntilAnswered(
            [&] { return server.connections() > connection && hasSent(0, {}, connection); }, 5))
            << "no login on connection " << connection;
        if (result == 0)
            server.send(R"(1000{"result":0,"playersessionid":7,"playerid":"acc-own","playerscore":10000,)"
                        R"("playername":"Asha","playergamewin":2,"playergameplayed":5})",
                        connection);
        else
            server.send(std::string("10") + static_cast<char>('0' + result) +
                            "0{\"result\":" + std::to_string(result) + "}",
                        connection);
    }

    // Signs in and joins room-7 alone; the scene then subscribes.
    void joinAlone() {
        answerLogin(0);
        ASSERT_TRUE(waitForRequest(4));
        server.send(std::string("1400{") + scripted::kRoom + "}");
        ASSERT_TRUE(waitForRequest(5));
    }

    // Joined and subscribed alone; the scene then asks for the room's live information.
    void subscribeAlone() {
        joinAlone();
        server.send(std::string("1500{") + scripted::kRoom + R"(,"playerid":"acc-own","username":"Asha"})");
        ASSERT_TRUE(waitForRequest(10));
    }

    // The room filled with the peer in seat 1 and the match started.
    void startWithPeer() {
        subscribeAlone();
        server.send(std::string("1:00{") + scripted::kRoom + R"(,"players":[)" + scripted::kOwn + "," +
                    scripted::kPeer + "]}");
        ASSERT_TRUE(waitForRequest(9));
        server.send(
            R"(2400{"id":"room-7","sender":"acc-own","nextturn":"acc-own","nextturnindex":0,"playersize":2})");
        ASSERT_TRUE(runUntil([&] { return scene() && scene()->hasStarted(); }, 5));
        runFor(1.2);
    }

    Pawnloom::Testing::ScriptServer server;
};
