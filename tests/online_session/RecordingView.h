/*
 * Stands in for the scene and the client when an OnlineSession is tested, turning its calls into
 * text lines that a test can compare in order. Some calls also change the flags that the session
 * reads back, or call into the session before they return, so lines caused by such a callback come
 * after the line of the call itself. Delayed steps wait in a list until the test runs them, so no
 * real time has to pass. Without a session set, calls are still recorded but nothing is called
 * back.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "online/session/OnlineSession.h"
#include "online/session/SessionView.h"

// A view that writes down every ask of the session as one line, and answers as the scene and the client
// would: a disconnection is reported at once, the way home ends the session's phase there.
class RecordingView : public SessionView {
  public:
    // The delay is kept for a test to inspect; runPending() doesn't wait for it or sort by it.
    struct Later {
        float seconds;
        std::function<void()> step;
    };

    // A line is a name followed by its arguments, parted by single spaces. The name is mostly the
    // method's own, but requestStart writes "startGame", showAlert "alert" and showToast "toast".
    std::vector<std::string> asks;
    std::vector<Later> pending;
    // disconnect() clears this, while reconnect() only records its line, so a test that wants the
    // connection back sets it itself.
    bool isConnected = true;
    int balanceAfterLogin = 10000;
    // Not owned. It is null until a test sets it, and each callback checks for that first.
    OnlineSession* session = nullptr;
    // Stays at -1 until the first showClock(), which tells "no tick yet" from a clock at 0.
    float shownClock = -1;
    // Numbers for draw(), used up from the front.
    std::vector<int> draws;
    bool storedSignOut = false;
    bool searchUp = true;
    bool panelUp = false;

    bool connected() const override { return isConnected; }
    bool signedOut() const override { return storedSignOut; }
    bool searchScreenUp() const override { return searchUp; }
    bool winnerPanelUp() const override { return panelUp; }
    void stopTurnFlow() override { ask("stopTurnFlow"); }
    void showRankBadge(int colour, int rank) override { ask("showRankBadge " + join({colour, rank})); }
    void hideDiceBar() override { ask("hideDiceBar"); }
    // The winner panel holds the scene once it is up, as the scene's does.
    void renderWinnerLayout() override {
        ask("renderWinnerLayout");
        // Set before holdResult(), so a session that asks winnerPanelUp() during that call already
        // gets true.
        panelUp = true;
        if (session) session->holdResult();
    }
    void creditPot(int chips) override { ask("creditPot " + std::to_string(chips)); }
    void renderQuitLayout() override { ask("renderQuitLayout"); }
    void waitForServer(float delay) override { ask("waitForServer " + seconds(delay)); }
    void disconnectOrLeave() override {
        ask("disconnectOrLeave");
        // While connected, the way out goes through disconnect() and its report to the session;
        // otherwise it goes straight home. The lines therefore read "disconnectOrLeave" and then
        // either "disconnect" or "goToHome".
        if (isConnected)
            disconnect();
        else
            goToHome();
    }
    void storeWinnerReason(const std::string& reason) override { ask("storeWinnerReason " + reason); }
    // The message itself is left out of the line, so a test sees that one was stored but not its
    // wording.
    void storeDroppedMessage(const std::string&) override { ask("storeDroppedMessage"); }
    void joinRoomInUserRange(int minUsers, int maxUsers, int stakeRoom, int privateCode) override {
        ask("joinRoomInUserRange " + join({minUsers, maxUsers, stakeRoom, privateCode}));
    }
    void createTurnRoom(const std::string& owner, int minUsers, int maxUsers, int turnTime, int stakeRoom,
                        int privateCode) override {
        ask("createTurnRoom " + owner + " " + join({minUsers, maxUsers, turnTime, stakeRoom, privateCode}));
    }
    void joinRoom(const std::string& roomId, int stakeRoom, int privateCode) override {
        ask("joinRoom " + roomId + " " + join({stakeRoom, privateCode}));
    }
    void subscribeRoom(const std::string& roomId, const std::string& playerId) override {
        ask("subscribeRoom " + roomId + " " + playerId);
    }
    void getLiveRoomInfo(const std::string& roomId) override { ask("getLiveRoomInfo " + roomId); }
    void requestStart(const std::string& roomId) override { ask("startGame " + roomId); }
    void signOut(const std::string& playerId, const std::string& roomId, const std::string& name) override {
        ask("signOut " + playerId + " " + roomId + " " + name);
    }
    // The client reports its disconnection before the call returns.
    void disconnect() override {
        ask("disconnect");
        // The flag falls before the report, so the session finds connected() false while it
        // handles onDisconnectDone().
        isConnected = false;
        if (session) session->onDisconnectDone(true);
    }
    void reconnect() override { ask("reconnect"); }
    int storeLoginProfile() override {
        ask("storeLoginProfile");
        return balanceAfterLogin;
    }
    void showAlert(const std::string& message) override { ask("alert " + message); }
    void showToast(const std::string& text) override { ask("toast " + text); }
    void lockButtons() override { ask("lockButtons"); }
    // A seat's panel comes with its tokens on the board, as the scene deals them.
    void showSeat(int seat) override {
        ask("showSeat " + std::to_string(seat));
        // The colour comes from the session's own seating, so the seat must already be known there
        // when its panel is shown.
        if (session) session->seatOnBoard(session->seatColour(seat));
    }
    // The dice: the numbers scripted, then the lowest each time.
    int draw(int lo, int hi) override {
        // Draws leave no line in asks; a test sees them only through what the session does with
        // the number.
        if (draws.empty()) return lo;
        const int value = draws.front();
        draws.erase(draws.begin());
        // A scripted number outside the range is pulled to the nearer end and is still used up:
        // with a range of 1 to 6, a 9 gives 6 and a 0 gives 1.
        return value < lo ? lo : value > hi ? hi : value;
    }
    void moveToken(const ludo::rules::MoveResult& move) override {
        ask("moveToken " + join({move.player, move.token, move.to}));
    }
    void stopAnimatingPlayer(int seat) override { ask("stopAnimatingPlayer " + std::to_string(seat)); }
    void offerToken(int seat, int token) override { ask("offerToken " + join({seat, token})); }
    void showDiceFace(int dice) override { ask("showDiceFace " + std::to_string(dice)); }
    void clearSeats() override { ask("clearSeats"); }
    void animateStakes() override { ask("animateStakes"); }
    void beginMatch() override {
        ask("beginMatch");
        // From here on searchScreenUp() answers false, and nothing in this class raises the flag
        // again.
        searchUp = false;
    }
    void chargeEntryFee(int fee) override { ask("chargeEntryFee " + std::to_string(fee)); }
    void sendBalance() override { ask("sendBalance"); }
    void showPot(int chips) override { ask("showPot " + std::to_string(chips)); }
    void showOwnBalance() override { ask("showOwnBalance"); }
    void haltMatch() override { ask("haltMatch"); }
    void leaveKits() override { ask("leaveKits"); }
    void goToHome() override {
        ask("goToHome");
        // The line is written first, so whatever the session asks for in goHome() is listed after
        // it.
        if (session) session->goHome();
    }
    void startTimer(Timer timer, float interval) override {
        ask("startTimer " + timerName(timer) + " " + seconds(interval));
    }
    void stopTimer(Timer timer) override { ask("stopTimer " + timerName(timer)); }
    void later(float delay, std::function<void()> step) override {
        ask("later " + seconds(delay));
        // The step is only stored. It runs when the test calls runPending(), never by itself.
        pending.push_back({delay, std::move(step)});
    }
    // Log texts leave no line, so rewording them can't break a comparison of asks.
    void trace(const std::string&) override {}
    void warn(const std::string&) override {}
    void storeRoomId(const std::string& roomId) override { ask("storeRoomId " + roomId); }
    void storeSignedOut(bool signedOut) override {
        ask(std::string("storeSignedOut ") + (signedOut ? "1" : "0"));
        // Kept so that a later signedOut() answers with what the session last stored.
        storedSignOut = signedOut;
    }
    void sendMove(const std::string& text, const std::string& roomId, const std::string& moverId,
                  const std::string& moverName) override {
        ask("sendMove " + text + " " + roomId + " " + moverId + " " + moverName);
    }
    void updateLastTimeInPlayer(const std::string& playerId, const std::string& currentTurnPlayerId,
                                const std::string& roomId) override {
        ask("updateLastTimeInPlayer " + playerId + " " + currentTurnPlayerId + " " + roomId);
    }
    void showRelayedRoll(int dice) override { ask("showRelayedRoll " + std::to_string(dice)); }
    void updateEmptyTurnLayout(int seat, int count) override {
        ask("updateEmptyTurnLayout " + join({seat, count}));
    }
    void giveDiceTo(int seat) override { ask("giveDiceTo " + std::to_string(seat)); }
    void handOver(float wait) override { ask("handOver " + seconds(wait)); }
    void clearClock() override { ask("clearClock"); }
    // The clock shows on every tick; only the last percent shown is kept, not a line a tick.
    void showClock(float percent) override { shownClock = percent; }
    void stopTurnInput() override { ask("stopTurnInput"); }
    void resetArrow() override { ask("resetArrow"); }
    void takeVirtualPlayerTurn() override { ask("takeVirtualPlayerTurn"); }
    void showWaiting() override { ask("showWaiting"); }
    void hideWaiting() override { ask("hideWaiting"); }
    void storeComputerSeat(bool present) override {
        ask(std::string("storeComputerSeat ") + (present ? "1" : "0"));
    }

    // Runs the delayed steps asked for so far, in order, as the scene's clock would.
    void runPending() {
        // The list is swapped out first because a step may call later() again; adding to the
        // vector being walked could invalidate the loop. Such new steps wait for the next call.
        // Steps run in the order they were asked for, so one with a delay of 5 asked first runs
        // before one with a delay of 1.
        std::vector<Later> due;
        due.swap(pending);
        for (Later& step : due) step.step();
    }

  private:
    void ask(std::string line) { asks.push_back(std::move(line)); }
    static std::string join(std::initializer_list<int> values) {
        std::string text;
        // The space goes in front of each value but the first: 2 and 4 give "2 4", and an empty
        // list gives an empty text.
        for (int value : values) text += (text.empty() ? "" : " ") + std::to_string(value);
        return text;
    }
    static std::string seconds(float value) {
        std::string text = std::to_string(value);
        // std::to_string writes six decimals, so 1.5 arrives as "1.500000" and is cut to "1.5".
        // For 10 the cut stops at the point, leaving "10." with its own zero intact, and the next
        // line drops the point.
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        return text;
    }
    static std::string timerName(Timer timer) {
        switch (timer) {
            case Timer::ComputerSeat:
                return "ComputerSeat";
            case Timer::RoomFull:
                return "RoomFull";
            case Timer::StartCheck:
                return "StartCheck";
            case Timer::Watchdog:
                return "Watchdog";
            case Timer::TurnClock:
                return "TurnClock";
        }
        // Reached only for a value that none of the cases names; the function still has to return
        // a text then.
        return "?";
    }
};
