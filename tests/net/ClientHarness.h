#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "RecordingListener.h"
#include "ScriptServer.h"
#include "net/Client.h"
#include "net/Globals.h"

namespace Pawnloom::Testing {

// A client talking to a scripted server on loopback, driven frame by frame on the test's thread.
class ClientHarness : public ::testing::Test {
  protected:
    static ClientConfig configFor(int port) {
        ClientConfig config;
        config.host = "127.0.0.1";
        config.port = port;
        config.secretKey = "k3y";
        config.packageId = "com.example.game";
        return config;
    }

    void SetUp() override {
        QuillnetSessionID = 0;
        accountID.clear();
        playerref = {};
        listener.registerWith(client);
    }

    // Runs frames until the condition holds or the time is up.
    bool pumpUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            client.update(1.0f / 60);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    void pumpFor(std::chrono::milliseconds duration) {
        pumpUntil([] { return false; }, duration);
    }

    void startConnect(const std::string& userName = "Ann") {
        client.connect(userName, "fb", "img", 5000, "device-1", false, true, 3, 1, 0, 2, "token", "1.0.0",
                       "IN");
    }

    // Connects, waits for the whole login frame and answers it with the given session.
    void logIn(int session = 321, std::size_t connection = 0) {
        startConnect();
        ASSERT_TRUE(server.waitForConnection(connection));
        ASSERT_TRUE(pumpUntil([&] { return client.socketState == SocketConnected; }));
        ASSERT_TRUE(pumpUntil([&] {
            const std::string login = server.received(connection);
            return !login.empty() && login.back() == '}';
        }));
        server.send("1000{\"playersessionid\":" + std::to_string(session) + ",\"playerid\":\"acc-1\"}",
                    connection);
        ASSERT_TRUE(pumpUntil([&] { return client.connectionState == StateConnected; }));
    }

    // What the server received on a connection after the login frame.
    std::string requestsAfterLogin(std::size_t connection = 0) {
        const std::string bytes = server.received(connection);
        const std::size_t end = bytes.find("}");
        return end == std::string::npos ? std::string() : bytes.substr(end + 1);
    }

    ScriptServer server;
    Client client{configFor(server.port())};
    RecordingListener listener;
};

}  // namespace Pawnloom::Testing
