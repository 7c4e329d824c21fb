#pragma once

#include <functional>
#include <string>

#include "ludo/rules/MoveResult.h"
#include "ludo/rules/MoveText.h"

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
        TurnClock,     // the turn clock's tick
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
    virtual void sendMove(const std::string& text, const std::string& roomId, const std::string& moverId,
                          const std::string& moverName) = 0;
    virtual void updateLastTimeInPlayer(const std::string& playerId, const std::string& currentTurnPlayerId,
                                        const std::string& roomId) = 0;

    // --- the screen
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

    // --- the turns on the screen
    // Another device's roll: its sound and the dice turning to its face.
    virtual void showRelayedRoll(int dice) = 0;
    // A token's move on the board: its hops, a capture's walk back, the landing sounds.
    virtual void moveToken(const ludo::rules::MoveResult& move) = 0;
    // SEAT's tokens stop pulsing and taking touches; offerToken makes one pulse and take touches.
    virtual void stopAnimatingPlayer(int seat) = 0;
    virtual void offerToken(int seat, int token) = 0;
    virtual void showDiceFace(int dice) = 0;
    // The toast and the panel's marker of a skipped turn.
    virtual void updateEmptyTurnLayout(int seat, int count) = 0;
    // The dice button serves SEAT.
    virtual void giveDiceTo(int seat) = 0;
    // After WAIT seconds the seat on turn gets its dice, arrow and ring.
    virtual void handOver(float wait) = 0;
    // The ring of the seat that was on turn empties and hides.
    virtual void clearClock() = 0;
    virtual void showClock(float percent) = 0;
    // The seat on turn's dice and tokens stop taking touches and its arrow goes back above the dice.
    virtual void stopTurnInput() = 0;
    virtual void resetArrow() = 0;
    virtual void takeVirtualPlayerTurn() = 0;
    virtual void showWaiting() = 0;
    virtual void hideWaiting() = 0;

    // --- the end and the ways out
    virtual bool searchScreenUp() const = 0;
    virtual bool winnerPanelUp() const = 0;
    // The turn flow stops: the clock, the watchdog, the hand-over, the dice, the pulsing, the overlay.
    virtual void stopTurnFlow() = 0;
    virtual void showRankBadge(int colour, int rank) = 0;
    virtual void hideDiceBar() = 0;
    // The winner panel from the ranking, moving into place.
    virtual void renderWinnerLayout() = 0;
    // The pot goes to the stored balance and the server hears of it.
    virtual void creditPot(int chips) = 0;
    virtual void renderQuitLayout() = 0;
    // The main thread waits, so the server takes the computer's sign-out before the player's.
    virtual void waitForServer(float seconds) = 0;
    // The client disconnects, or, without a connection to end, the scene leaves at once.
    virtual void disconnectOrLeave() = 0;
    virtual void storeWinnerReason(const std::string& reason) = 0;
    virtual void storeDroppedMessage(const std::string& message) = 0;

    // The connection is gone under the match (the session has paused its clock): its turns stop where they
    // stand.
    virtual void haltMatch() = 0;
    // The scene stops listening to the kits; goToHome leaves for the menu.
    virtual void leaveKits() = 0;
    virtual void goToHome() = 0;

    // --- timers and chance
    virtual void startTimer(Timer timer, float interval) = 0;
    virtual void stopTimer(Timer timer) = 0;
    // Runs STEP once SECONDS from now, unless the scene has gone.
    virtual void later(float seconds, std::function<void()> step) = 0;
    // A whole number from LO to HI, both included: the dice's only chance.
    virtual int draw(int lo, int hi) = 0;

    // --- the log: a trace line (shown when asked for) and a line that always shows
    virtual void trace(const std::string& line) = 0;
    virtual void warn(const std::string& line) = 0;

    // --- what is stored
    // Stores the profile of the login just accepted; answers the balance it leaves.
    virtual int storeLoginProfile() = 0;
    // The stored sign-out: this player left a room and has not signed in again since.
    virtual bool signedOut() const = 0;
    virtual void storeRoomId(const std::string& roomId) = 0;
    virtual void storeSignedOut(bool signedOut) = 0;
    virtual void storeComputerSeat(bool present) = 0;
};
