#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ludo/rules/LudoMatch.h"

#include "ludo/rules/MoveText.h"
#include "net/liveroom_struct.h"
#include "net/move_struct.h"
#include "net/player_struct.h"
#include "net/room_struct.h"
#include "online/Player_C.h"
#include "online/session/SessionPhase.h"
#include "online/session/SessionView.h"

// How the player's device sets up its room: a public room of the stake room, or a private one by code.
struct SessionConfig {
    int stakeRoom = 0;
    // Public online play: a computer opponent is asked for while the player sits alone.
    bool publicRoom = false;
    // The player opens a private room of its own (rather than joining one by its code).
    bool opensPrivateRoom = false;
};

// The state of one online match on this device, from the sign-in to the way out, and the decisions the
// client's reports lead to. It holds no screen: what it decides, it asks of its view.
class OnlineSession {
  public:
    static constexpr int kMaxReconnections = 3;
    static constexpr int kMaxJoinRetries = 2;
    static constexpr int kStandardTurnSeconds = 30;
    static constexpr float kComputerSeatSeconds = 0.5f;
    static constexpr float kStartCheckSeconds = 0.2f;
    static constexpr float kStartWatchdogSeconds = 60;
    static constexpr float kTurnWatchdogSeconds = 40;
    static constexpr float kRelayedMoveSeconds = 0.95f;
    // The watchdog pushes the game on once this long has passed without a move.
    static constexpr double kSilentSeconds = 22;
    static constexpr int kClockPaused = 2;
    static constexpr const char* kConnectionFailed = "Server Connection Failed!!\n Try Again";
    // A move that cannot be sent has its own wording.
    static constexpr const char* kSendFailed = "Server Connection Failed!\nTry Again";

    explicit OnlineSession(SessionView& view) : view_(view) {}
    OnlineSession(const OnlineSession&) = delete;
    OnlineSession& operator=(const OnlineSession&) = delete;

    void configure(const SessionConfig& config);
    // The local player as the store describes it, and the private code it plays under.
    void setOwnPlayer(const Player_C& player, int privateCode);
    static Player_C playerFrom(const Pawnloom::player_struct& record);

    // --- signing in and finding the room
    void onConnectDone(int result);
    void reconnectStarted();
    void onJoinRoomDone(const Pawnloom::room_struct& room);
    void onRoomCreated(const Pawnloom::room_struct& room);
    void updateCurrentRoomInfo(const Pawnloom::room_struct& room);
    void onSubscribeRoomDone(const Pawnloom::room_struct& room, const Pawnloom::player_struct& player);
    void onGetLiveRoomInfoDone(const Pawnloom::liveroom_struct& room);

    // --- the computer seat
    // A computer opponent is asked for only while the player sits alone.
    bool sitsAlone() const { return _roomPlayerArr.size() == 1; }
    void computerSeatAsked();
    // Seat SEAT's player is the computer opponent this device asked for.
    void seatComputer(int seat, const std::string& id, const std::string& name);
    void signOutComputer();

    // --- the start; BALANCE is the stored balance when the server's notice arrives, NOW the scene's clock
    void ticktock();
    void startGameOnServer();
    void onGameStarted(int balance, double now);
    // The turn indicators are made: seat 0 is on turn and the clock may run.
    void renderGameTurnIndicatorResources();
    // The first turn is due a second after the start, unless a hand-over came first.
    bool firstTurnDue() const { return hasStarted() && handOvers_ == 0; }

    // --- the board model: the seats' colours as dealt and, once both are seated, the match of the rules
    static constexpr float kAutomaticMoveSeconds = 1.0f;
    void clearBoard();
    // Deals the next seat COLOUR; false when both seats are dealt already.
    bool seatOnBoard(int colour);
    int boardSeats() const { return static_cast<int>(seatColours_.size()); }
    const std::vector<int>& seatColours() const { return seatColours_; }
    const ludo::rules::LudoMatch* match() const { return match_ ? &*match_ : nullptr; }
    // A position set up by hand, for tests that start a match midway.
    void setMatch(ludo::rules::LudoMatch match) { match_ = std::move(match); }
    // The roll for SEAT with the dice rules of the seat: sixes in a row, the corrections of a long wait.
    int rollFor(int seat);
    // This device's own roll of VALUE: the tokens it may move pulse, one moves by itself, or none can move.
    void playRoll(int value);
    void tokenTapped(int seat, int token);
    void automaticMoveOneToken(int seat, int dice);
    // The computer seat's turn with the roll VALUE, decided by the rules' choice.
    void playComputerTurn(int value);
    void updatePlayerPositionOnBoard(int dest, int dice, int seat, int token);

    // --- turns, the move text and the clock; NOW is the scene's clock in seconds
    void onMoveCompleted(const Pawnloom::move_struct& move, double now);
    void movetonextturnwithindex(int nextTurn, int dest, int dice, double now);
    void sendData(const ludo::rules::MoveText& move, const std::string& moverId);
    void sendMoveWithoutToken(int dice);
    void sendTokenMove(int dice, int dest, int column, int row, int token, int seat);
    void runProgress();
    void checkLastMoveDataTime(double now);
    // Nothing in the scene starts a paused clock again.
    void pauseClock() { clockPause_ = kClockPaused; }
    void setDiceValue(int dice) { diceValue_ = dice; }

    // --- the end and the ways out
    static constexpr float kGameOverPanelSeconds = 0.7f;
    static constexpr float kComputerSignOutSeconds = 1.0f;
    static constexpr int kDroppingSkips = 3;
    void checkForTokenWinPosition(bool reachedHome, int finishedRank, int colour, int seat);
    void discloseWinner(int seat);
    void stopGame(int finishedCount);
    void endOnGameOver(const ludo::rules::MoveText& move);
    void onSignOutFromRoomDone(const Pawnloom::liveroom_struct& room, const std::string& leftPlayerId,
                               const std::string& leftPlayerName, int activePlayerCount);
    // The back key: the quit dialog once the search is over; during it, the way out.
    void onBackKey();
    // Leaving before the match has ended: the computer seat first and, a second later, the player.
    void signOutSeats();
    // The quit dialog's YES.
    void quitConfirmed();
    // The 60 s search limit's end, 0.9 s after its toast.
    void leaveSearch();
    // The winner panel's Back leaves for the menu; its Share signs out and keeps the panel up.
    void leaveResult();
    void shareResult();
    // The match is decided: the result comes on the screen.
    void decide();
    // The server took this player out of the room.
    void dropped();
    // The result holds the scene through the next disconnection (the game-over move, the winner panel).
    void holdResult();
    // The player leaves the result: the next disconnection leaves for the menu.
    void releaseResult();
    void signOutCurrentPlayer();
    // CLOSED_BY_US: this device ended the connection (a sign-out, an alert's OK); otherwise the server did.
    void onDisconnectDone(bool closedByUs);
    // True once: the scene leaves for the menu.
    bool goHome();

    // --- what the session holds
    SessionPhase phase() const { return phase_; }
    bool hasStarted() const { return phase_ == SessionPhase::Playing; }
    bool isOver() const;
    bool hasSignedOut() const;
    bool stayOnResult() const { return phase_ == SessionPhase::Over || phase_ == SessionPhase::Left; }
    bool seatsKnown() const;

    int stakeRoom() const { return config_.stakeRoom; }
    int entryFee() const { return entryFee_; }
    int pot() const { return collectChips; }
    // The pot for the winner, once: 0 when there is none or it has been taken.
    int takePot();
    // The balance expected once the fee is paid: the stored balance at the login less the fee.
    int expectedBalance() const { return currentScore; }
    int turnTime() const { return turnTime_; }
    float turnTimeF() const { return turnTimeF_; }
    int maxUsers() const { return maxUsers_; }
    int minUsers() const { return minUsers_; }
    int privateCode() const { return privateCode_; }
    const Pawnloom::room_struct& currentRoom() const { return currentRoom_; }
    void setRoomActive(bool active) { currentRoom_.isActive = active; }

    int currentTurn() const { return currentTurn_; }
    int localTurn() const { return localTurn_; }
    int diceValue() const { return diceValue_; }
    int sixRun() const { return sixRun_; }
    float turnClock() const { return player_timer; }
    bool clockPaused() const { return clockPause_ != 0; }
    double lastMoveTime() const { return lastMoveTime_; }
    const std::vector<int>& skippedTurns() const { return emptyTurns_; }
    const std::vector<int>& ranking() const { return ranking_; }

    const Player_C& ownPlayer() const { return ownPlayer_; }
    Player_C& ownPlayer() { return ownPlayer_; }
    const std::vector<Player_C>& roomPlayers() const { return _roomPlayerArr; }
    int ownSeat() const { return ownSeat_; }
    int otherSeat(int seat) const { return seat == 0 ? 1 : 0; }
    bool isSeat(int seat) const { return seat >= 0 && seat < static_cast<int>(_roomPlayerArr.size()); }
    // The colour a seat plays, 0 for a seat nobody holds.
    int seatColour(int seat) const { return isSeat(seat) ? _roomPlayerArr[seat].colour : 0; }

    bool computerSeatPresent() const { return computerSeatPresent_; }
    int computerSeat() const { return computerSeat_; }
    const std::string& computerId() const { return computerId_; }
    const std::string& computerName() const { return computerName_; }

  private:
    void rebuildSeats(const Pawnloom::liveroom_struct& room);
    void askForLiveRoomInfo();
    void connectionLost();
    bool acceptMove(const Pawnloom::move_struct& move, const ludo::rules::MoveText& text) const;

    SessionView& view_;
    SessionPhase phase_ = SessionPhase::Connecting;
    SessionConfig config_;

    // The room asked for and the room joined.
    int entryFee_ = 1000;
    int maxUsers_ = 2;
    int minUsers_ = 2;
    int privateCode_ = 0;
    int turnTime_ = kStandardTurnSeconds;
    float turnTimeF_ = kStandardTurnSeconds;
    Pawnloom::room_struct currentRoom_;
    int reconnectCount_ = 0;
    int joinRetries_ = 0;

    // The seats.
    Player_C ownPlayer_;
    std::vector<Player_C> _roomPlayerArr;
    int ownSeat_ = 0;
    bool computerSeatPresent_ = false;
    int computerSeat_ = 0;
    std::string computerId_;
    std::string computerName_;

    // The board model.
    std::vector<int> seatColours_;
    std::optional<ludo::rules::LudoMatch> match_;

    // The turns: the seat on turn as the server named it, the seat whose dice this device drives, the
    // last roll here, the clock in percent and its pause, the last move's time, the skipped turns per seat.
    int currentTurn_ = 0;
    int localTurn_ = 0;
    int diceValue_ = 0;
    int sixRun_ = 0;
    int handOvers_ = 0;
    float player_timer = 100;
    int clockPause_ = 0;
    double lastMoveTime_ = 0;
    std::vector<int> emptyTurns_{0, 0};

    // The end: the seats in finishing order, how many have finished, the last rank given.
    std::vector<int> ranking_;
    int finishedCount_ = 0;
    int rankCounter_ = 0;

    // The stakes: the balance expected after the fee, and the pot, credited to the winner once.
    enum class Pot { Empty, Staked, Taken };
    int currentScore = 0;
    int collectChips = 0;
    Pot potState_ = Pot::Empty;
};
