#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "net/Client.h"
#include "net/Globals.h"
#include "tests/net/RecordingListener.h"

namespace Pawnloom::Testing {

// One device's multiplayer client against the stand-in server. The client keeps its session in globals
// of the process, so each seat swaps its own copies in around everything it makes the client do; two
// seats then behave as two devices.
class ClientSeat {
  public:
    explicit ClientSeat(int port, const std::string& key = "") : client(configFor(port, key)) {
        listener.registerWith(client);
    }

    template <class Action>
    void act(Action&& action) {
        swapIn();
        action(client);
        swapOut();
    }
    void pump() {
        act([](Client& c) { c.update(1.0f / 60); });
    }
    void connect(const std::string& name, const std::string& accountId = "", int score = 10000,
                 int colour = 0) {
        act([&](Client& c) {
            c.connect(name, "", "usr1.png", score, accountId, accountId.size() < 3, false, 0, 0, 0, colour,
                      "", "1.0.0", "IN");
        });
    }
    bool called(const std::string& call) const {
        for (const auto& made : listener.calls) {
            if (made == call) return true;
        }
        return false;
    }
    int count(const std::string& call) const {
        int n = 0;
        for (const auto& made : listener.calls) n += made == call ? 1 : 0;
        return n;
    }

    const std::string& id() const { return account_; }
    int session() const { return session_; }

    Client client;
    RecordingListener listener;

  private:
    static ClientConfig configFor(int port, const std::string& key) {
        ClientConfig config;
        config.host = "127.0.0.1";
        config.port = port;
        config.secretKey = key;
        return config;
    }
    void swapIn() {
        QuillnetSessionID = session_;
        accountID = account_;
        playerref = ref_;
        RECOVERY_ALLOWANCE_TIME = 60;
    }
    void swapOut() {
        session_ = QuillnetSessionID;
        account_ = accountID;
        ref_ = playerref;
    }

    int session_ = 0;
    std::string account_;
    player_struct ref_;
};

// Pumps every seat until the condition holds or the time is up.
inline bool pumpUntil(const std::vector<ClientSeat*>& seats, const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        for (ClientSeat* seat : seats) seat->pump();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

}  // namespace Pawnloom::Testing
