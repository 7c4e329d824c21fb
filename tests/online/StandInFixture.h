#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "OnlineSceneFixture.h"
#include "engine/services/Random.h"
#include "tests/support/StandInServer.h"

// The online match against the real stand-in server, in process on a free loopback port. By default the
// server turns on the test's thread after every frame of the stage and goes by the stage's clock, so its
// answers, pace and timers come on the frames a player's would, the same every run. A test that runs a
// second game (a child process) beside it keeps the server on a thread of its own (Turns::OwnThread).
class StandInMatchTest : public OnlineSceneTest {
  protected:
    using Turns = Pawnloom::Testing::StandInServer::Turns;

    StandInMatchTest() : StandInMatchTest(Pawnloom::Testing::StandInServer::testOptions()) {}
    explicit StandInMatchTest(const standin::ServerOptions& options, Turns turns = Turns::Caller)
        : server(std::make_unique<Pawnloom::Testing::StandInServer>(options, turns)) {
        pointClientAt(server->port());
        engine::Random::shared().seed(11);
        if (turns != Turns::Caller) return;
        serverTurnsWithFrames = true;
        const auto base = std::chrono::steady_clock::now();
        server->setClock([this, base] {
            return base + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(stage.time()));
        });
        stage.addFrameHook([this](float) { turnServer(); });
    }

    // One turn of the server after a frame; while the client's connect worker runs, the turn waits for
    // what it sends (it returns as soon as that is there).
    void turnServer() {
        const bool connecting = clientIsConnecting();
        if (server && server->running()) {
            server->turn(connecting ? std::chrono::milliseconds(2) : std::chrono::milliseconds(0));
        } else if (connecting) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Runs until the match has started and the first turn has been handed out.
    bool untilFirstTurn(gamePlayScene* match) {
        return runUntil([&] { return match->hasStarted(); }, 10) &&
               runUntil([&] { return turnRing(0) != nullptr; }, 3);
    }

    bool diceReady(gamePlayScene* match) const {
        engine::ui::Button* dice = match->diceButton();
        return dice && dice->isVisibleInTree() && dice->isTouchEnabled();
    }
    engine::ui::Button* touchableToken(gamePlayScene* match, int seat) const {
        for (int token = 0; token < 4; ++token) {
            engine::ui::Button* button = match->tokenButton(seat, token);
            if (button && button->isTouchEnabled()) return button;
        }
        return nullptr;
    }

    // Plays the own seat whenever it is its turn until the winner panel is up; false when it never is.
    // Counts the captures seen on the board and the sixes rolled on this device along the way.
    bool playToTheEnd(gamePlayScene* match, double limit = 3000) {
        std::array<std::array<int, 4>, 2> last{};
        for (auto& seat : last) seat.fill(-1);
        return runUntil(
            [&] {
                if (match->winnerPanel()) return true;
                for (int seat = 0; seat < 2; ++seat)
                    for (int token = 0; token < 4; ++token) {
                        const int now = match->match()->token(seat, token).pathPosition;
                        if (last[seat][token] >= 0 && now < 0) ++capturesSeen;
                        last[seat][token] = now;
                    }
                if (diceReady(match)) tap(match->diceButton());
                if (engine::ui::Button* token = touchableToken(match, match->ownSeat())) tap(token);
                return false;
            },
            limit);
    }

    int capturesSeen = 0;
    std::unique_ptr<Pawnloom::Testing::StandInServer> server;
};
