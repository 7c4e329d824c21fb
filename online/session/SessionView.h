#pragma once

#include <functional>
#include <string>

// What the online session asks of the scene that runs it: requests to the game server, what to show,
// which of the scene's timers to run, what to store. The session decides; the scene draws and sends.
class SessionView {
  public:
    // The scene's repeating or one-off timers the session starts and stops.
    enum class Timer {
        ComputerSeat,  // asks for a computer opponent while the player sits alone in a public room
        RoomFull,      // once, on the next frame: the room has filled, the start check follows
        StartCheck,    // the start check, which stops itself on its first run
        Watchdog,      // the move watchdog
    };

    virtual ~SessionView() = default;

    // --- requests to the game server (none is sent without a client)
    virtual bool connected() const = 0;
    virtual void joinRoomInUserRange(int minUsers, int maxUsers, int stakeRoom, int privateCode) = 0;
    virtual void createTurnRoom(const std::string& owner, int minUsers, int maxUsers, int turnTime,
                                int stakeRoom, int privateCode) = 0;
    virtual void joinRoom(const std::string& roomId, int stakeRoom, int privateCode) = 0;
    virtual void subscribeRoom(const std::string& roomId, const std::string& playerId) = 0;
    virtual void getLiveRoomInfo(const std::string& roomId) = 0;
    virtual void requestStart(const std::string& roomId) = 0;
    virtual void signOut(const std::string& playerId, const std::string& roomId, const std::string& name) = 0;
    virtual void disconnect() = 0;
    // Signs in again on the next frame, outside the client's own report.
    virtual void reconnect() = 0;

    // --- the screen
    // Stores the profile of the login just accepted; answers the balance it leaves.
    virtual int storeLoginProfile() = 0;
    virtual void showAlert(const std::string& message) = 0;
    virtual void showToast(const std::string& text) = 0;
    // The dice and the top bar's Back stop taking touches.
    virtual void lockButtons() = 0;
    // Seat `seat` of the room's players has arrived: its search frame and its panel.
    virtual void showSeat(int seat) = 0;
    // The room's players are dealt again: the board and its seats start afresh.
    virtual void clearSeats() = 0;
    // The stake coins fly into the middle of the search screen.
    virtual void animateStakes() = 0;
    // The match has started: the search screen goes, the turn indicators and the chat come.
    virtual void beginMatch() = 0;
    // The entry fee leaves the stored balance; sendBalance then tells the server the balance stored.
    virtual void chargeEntryFee(int fee) = 0;
    virtual void sendBalance() = 0;
    virtual void showPot(int chips) = 0;
    virtual void showOwnBalance() = 0;
    // The connection is gone under the match: its clock and turns stop where they stand.
    virtual void haltMatch() = 0;
    // The scene stops listening to the kits; goToHome leaves for the menu.
    virtual void leaveKits() = 0;
    virtual void goToHome() = 0;

    // --- timers
    virtual void startTimer(Timer timer, float interval) = 0;
    virtual void stopTimer(Timer timer) = 0;
    // Runs STEP once SECONDS from now, unless the scene has gone.
    virtual void later(float seconds, std::function<void()> step) = 0;

    // --- the log: a trace line (shown when asked for) and a line that always shows
    virtual void trace(const std::string& line) = 0;
    virtual void warn(const std::string& line) = 0;

    // --- what is stored
    virtual void storeRoomId(const std::string& roomId) = 0;
    virtual void storeSignedOut(bool signedOut) = 0;
    virtual void storeComputerSeat(bool present) = 0;
};
