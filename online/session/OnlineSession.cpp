/*
 * Runs an online match for two seats as a state machine: signing in, finding or making a room,
 * seating, play, the result and the ways out. Server answers arrive in the on... methods, which
 * check phase_, update the seats and the board, and tell view_ what to send, show or time. A move
 * made here goes through match_ and out as move text; its echo in onMoveCompleted hands the turn
 * on. Phases are compared by order, and a phase must be set before a call that can report back at
 * once, such as disconnect. configure and setOwnPlayer must precede the sign-in answer.
 */
#include "online/session/OnlineSession.h"

#include <algorithm>
#include <stdexcept>

#include "ludo/rules/Stakes.h"

namespace {

// Results the server answers carry. onConnectDone tells all four apart and treats any other value
// as a failed connection; onJoinRoomDone asks only whether the result is kResultOk.
constexpr int kResultOk = 0;
constexpr int kLoginRefused = 4;
constexpr int kLoginLocked = 9;
constexpr int kConnectionRecoverable = 10;
constexpr float kStakesSeconds = 0.9f;
constexpr float kLeaveAfterNoRoomSeconds = 1.0f;
constexpr float kLeaveAfterEmptyRoomSeconds = 10;
// The next four are on the scale of player_timer, which restarts at 100 for each turn and loses
// one step a tick; they are not seconds.
constexpr float kClockStep = 0.5f;
constexpr float kClockRunningOut = 3;
constexpr float kTimeoutMoveAt = -1;
// Reached on the 20th tick of a turn: 100 - 20 * 0.5 = 90.
constexpr float kComputerPlaysAt = 90;

}  // namespace

// Names a phase for messages. With no default case, a compiler can warn when a phase is added
// without a name; the "?" after the switch covers a value outside the enumeration.
const char* phaseName(SessionPhase phase) {
    switch (phase) {
        case SessionPhase::Connecting:
            return "connecting";
        case SessionPhase::Reconnecting:
            return "reconnecting";
        case SessionPhase::Joining:
            return "joining";
        case SessionPhase::CreatingRoom:
            return "creating room";
        case SessionPhase::JoiningOwnRoom:
            return "joining own room";
        case SessionPhase::Subscribing:
            return "subscribing";
        case SessionPhase::Seating:
            return "seating";
        case SessionPhase::Searching:
            return "searching";
        case SessionPhase::Starting:
            return "starting";
        case SessionPhase::Playing:
            return "playing";
        case SessionPhase::Over:
            return "over";
        case SessionPhase::Left:
            return "left";
        case SessionPhase::Closing:
            return "closing";
        case SessionPhase::Leaving:
            return "leaving";
        case SessionPhase::Gone:
            return "gone";
    }
    return "?";
}

// The fee is worked out here once and then used for the login balance, the charge at the start and
// the pot, so a change of stake room needs another call.
void OnlineSession::configure(const SessionConfig& config) {
    config_ = config;
    entryFee_ = ludo::rules::entryFee(config.stakeRoom);
}

// The id kept here tells this player's seat, moves and sign-out notices from the opponent's. The
// code goes out with the join and create requests until onRoomCreated replaces it with the room's
// own.
void OnlineSession::setOwnPlayer(const Player_C& player, int privateCode) {
    ownPlayer_ = player;
    privateCode_ = privateCode;
}

// Turns the server's record into a seat. The names differ on the two sides: score becomes coins,
// and boxType becomes the colour that acceptMove later holds a sender's token moves to.
Player_C OnlineSession::playerFrom(const Pawnloom::player_struct& record) {
    Player_C player;
    player.name = record.name;
    player.isVirtual = record.isVirtual;
    player.id = record.playerId;
    player.coins = record.score;
    player.extraInt2 = record.extraInt1;
    player.colour = record.boxType;
    player.lineColour = record.lineColour;
    player.picture = record.imageUrl;
    player.socialId = record.facebookId;
    player.idCopy = record.playerId;
    player.country = record.country;
    return player;
}

// Leaving is not counted: it means this device signed out before there was a result. Closing is
// counted, though hasSignedOut leaves it out, since a dropped player has not sent a sign-out.
bool OnlineSession::isOver() const {
    return phase_ == SessionPhase::Over || phase_ == SessionPhase::Left || phase_ == SessionPhase::Closing ||
           phase_ == SessionPhase::Gone;
}

bool OnlineSession::hasSignedOut() const {
    return phase_ == SessionPhase::Left || phase_ == SessionPhase::Leaving || phase_ == SessionPhase::Gone;
}

// Rests on the order of the phases: rebuildSeats raises the phase to Searching as it fills the
// seats, and each phase from there on counts as seated. A phase inserted in the enumeration has to
// respect this.
bool OnlineSession::seatsKnown() const {
    return phase_ >= SessionPhase::Searching;
}

// --- signing in

void OnlineSession::onConnectDone(int result) {
    switch (result) {
        case kResultOk: {
            // reconnectStarted puts the phase back to Connecting, so the answer to a repeated
            // sign-in passes this test while a late or doubled one does not start a second search
            // for a room.
            if (phase_ != SessionPhase::Connecting) {
                view_.warn("online match: a login answer after the sign-in is ignored");
                return;
            }
            const int balance = view_.storeLoginProfile();
            currentScore = balance - entryFee_;
            phase_ = SessionPhase::Joining;
            view_.joinRoomInUserRange(minUsers_, maxUsers_, config_.stakeRoom, privateCode_);
            return;
        }
        case kLoginRefused:
            // The disconnection reports at once; while reconnecting, its report is not the way out.
            if (reconnectCount_ < kMaxReconnections) {
                // The phase is set before the disconnect because onDisconnectDone runs inside that
                // call and returns early for Reconnecting. With the retries used up the phase
                // stays as it is, and the same report leads out to the menu.
                ++reconnectCount_;
                phase_ = SessionPhase::Reconnecting;
                view_.disconnect();
                view_.reconnect();
            } else {
                view_.disconnect();
            }
            return;
        case kLoginLocked:
            view_.lockButtons();
            // Without a way out the screen would be dead: the alert's OK leaves for the menu.
            view_.showAlert(kConnectionFailed);
            return;
        case kConnectionRecoverable:
            view_.warn("\nonConnectDone .. FAILED..connection_error_recoverable\n");
            view_.showAlert(kConnectionFailed);
            return;
        default:
            view_.showAlert(kConnectionFailed);
            return;
    }
}

// Other phases are left alone, so a late start notice cannot throw a session that has moved on
// back to signing in.
void OnlineSession::reconnectStarted() {
    if (phase_ == SessionPhase::Reconnecting) phase_ = SessionPhase::Connecting;
}

// --- the room

void OnlineSession::onJoinRoomDone(const Pawnloom::room_struct& room) {
    // A range test on the phase order: Joining, CreatingRoom and JoiningOwnRoom pass.
    if (phase_ < SessionPhase::Joining || phase_ > SessionPhase::JoiningOwnRoom) {
        view_.warn("online match: a join answer outside the search for a room is ignored");
        return;
    }
    if (room.result != kResultOk) {
        if (config_.publicRoom || config_.opensPrivateRoom) {
            // One room a scene: a failed join of the room this device made does not make another.
            if (phase_ != SessionPhase::Joining) {
                view_.showAlert(kConnectionFailed);
                return;
            }
            phase_ = SessionPhase::CreatingRoom;
            view_.createTurnRoom(ownPlayer_.name, minUsers_, maxUsers_, turnTime_, config_.stakeRoom,
                                 privateCode_);
            return;
        }
        // The phase stays Joining through these retries, so each new answer passes the range test
        // above.
        if (joinRetries_ < kMaxJoinRetries) {
            ++joinRetries_;
            view_.joinRoomInUserRange(minUsers_, maxUsers_, config_.stakeRoom, privateCode_);
            return;
        }
        view_.showAlert("Sorry! Room code is invalid.");
        return;
    }
    // An accepted join without a room id cannot be subscribed to, and the id is needed for every
    // later request, so it counts as a failure.
    if (room.roomId.empty()) {
        view_.showAlert(kConnectionFailed);
        return;
    }
    phase_ = SessionPhase::Subscribing;
    view_.subscribeRoom(room.roomId, ownPlayer_.id);
    updateCurrentRoomInfo(room);
}

// Creating a room does not seat its maker, so the room is joined in a second step. The code is
// taken from the answer first, because that join has to carry it.
void OnlineSession::onRoomCreated(const Pawnloom::room_struct& room) {
    if (phase_ != SessionPhase::CreatingRoom) {
        view_.warn("online match: a room this scene did not ask for is ignored");
        return;
    }
    phase_ = SessionPhase::JoiningOwnRoom;
    privateCode_ = room.privateCode;
    view_.joinRoom(room.roomId, config_.stakeRoom, privateCode_);
    updateCurrentRoomInfo(room);
}

// Copies the room's settings and brings the turn time into range. A room with a turn time of 0
// gets kStandardTurnSeconds, and the integer, the float and the room's own copy all take the
// corrected value.
void OnlineSession::updateCurrentRoomInfo(const Pawnloom::room_struct& room) {
    currentRoom_.roomId = room.roomId;
    view_.storeRoomId(room.roomId);
    currentRoom_.name = room.name;
    currentRoom_.maxUsers = room.maxUsers;
    currentRoom_.minUsers = room.minUsers;
    // A turn time of 0 or less would stop the clock's ticks; the standard turn stands in.
    turnTime_ = room.turnTime > 0 ? room.turnTime : kStandardTurnSeconds;
    turnTimeF_ = static_cast<float>(turnTime_);
    currentRoom_.turnTime = turnTime_;
}

// Called for this player's own subscription and for each player who comes in later. Another player
// is added at the next free seat; the seats are provisional until rebuildSeats replaces them with
// the server's list.
void OnlineSession::onSubscribeRoomDone(const Pawnloom::room_struct& room,
                                        const Pawnloom::player_struct& player) {
    if (player.playerId != ownPlayer_.id) {
        currentRoom_.roomId = room.roomId;
        if (static_cast<int>(_roomPlayerArr.size()) < maxUsers_) {
            _roomPlayerArr.push_back(playerFrom(player));
            view_.showSeat(static_cast<int>(_roomPlayerArr.size()) - 1);
            // Enough players are in, so the wait for a computer opponent ends and the room-full
            // step is due at once.
            if (static_cast<int>(_roomPlayerArr.size()) >= currentRoom_.minUsers) {
                view_.stopTimer(SessionView::Timer::ComputerSeat);
                // An empty computerId_ means the computer was asked for but has not been seated.
                // If a person arrives in that gap the request is dropped, or the person's moves
                // would be taken for the computer's and not shown.
                if (!player.isVirtual && computerSeatPresent_ && computerId_.empty()) {
                    // A person took the seat the computer was asked for: there is no computer in the room.
                    computerSeatPresent_ = false;
                    view_.storeComputerSeat(false);
                }
                view_.startTimer(SessionView::Timer::RoomFull, 0);
            }
        }
    }
    // The room's players are asked for once, after the first subscription.
    if (phase_ == SessionPhase::Subscribing) {
        phase_ = SessionPhase::Seating;
        currentRoom_.maxUsers = room.maxUsers;
        view_.getLiveRoomInfo(currentRoom_.roomId);
    }
}

// The room's list is the authority on who sits where. Before play it rebuilds the seats and sets
// the timers for what comes next; from Playing on it may not touch the seats, since turns, colours
// and the ranking all refer to them by index.
void OnlineSession::onGetLiveRoomInfoDone(const Pawnloom::liveroom_struct& room) {
    if (room.players.empty()) {
        view_.showToast("Player isn't available!!");
        view_.later(kLeaveAfterEmptyRoomSeconds, [this] { signOutCurrentPlayer(); });
        return;
    }
    // Once the match is under way the seats stand; the room's list only says whether it is active.
    if (phase_ >= SessionPhase::Playing) {
        currentRoom_.isActive = room.room.isActive;
        return;
    }
    // A failure here returns before any timer is started, so a half-filled room cannot go on to a
    // start.
    try {
        rebuildSeats(room);
    } catch (const std::exception& error) {
        view_.warn(std::string("online match: the room's players cannot be seated: ") + error.what());
        view_.showAlert(kConnectionFailed);
        return;
    }
    currentRoom_.isActive = room.room.isActive;
    // Alone in a public room: the wait for a computer opponent begins, unless one has been asked
    // for already.
    if (_roomPlayerArr.size() == 1 && config_.publicRoom && !computerSeatPresent_)
        view_.startTimer(SessionView::Timer::ComputerSeat, kComputerSeatSeconds);
    if (static_cast<int>(_roomPlayerArr.size()) == currentRoom_.minUsers)
        view_.startTimer(SessionView::Timer::StartCheck, kStartCheckSeconds);
}

// Seats are indexes into the server's list, so the list, the board and the view are emptied
// together and filled in that order. For players A and B with B on this device, ownSeat_ becomes
// 1.
void OnlineSession::rebuildSeats(const Pawnloom::liveroom_struct& room) {
    _roomPlayerArr.clear();
    clearBoard();
    view_.clearSeats();
    // Raised only from earlier phases, so a list that arrives while the match is Starting does not
    // set it back.
    if (phase_ < SessionPhase::Searching) phase_ = SessionPhase::Searching;
    for (std::size_t i = 0; i < room.players.size(); ++i) {
        _roomPlayerArr.push_back(playerFrom(room.players.at(i)));
        if (_roomPlayerArr.back().id == ownPlayer_.id) ownSeat_ = static_cast<int>(i);
        view_.showSeat(static_cast<int>(i));
    }
}

// Asks again for a list that did not come. Searching is set beforehand, so from here the seats
// count as known even though the answer is still on its way.
void OnlineSession::askForLiveRoomInfo() {
    phase_ = SessionPhase::Searching;
    view_.trace("not subscribed");
    view_.getLiveRoomInfo(currentRoom_.roomId);
}

// --- the computer seat

void OnlineSession::computerSeatAsked() {
    computerSeatPresent_ = true;
    view_.storeComputerSeat(true);
    view_.stopTimer(SessionView::Timer::ComputerSeat);
}

void OnlineSession::seatComputer(int seat, const std::string& id, const std::string& name) {
    computerSeat_ = seat;
    computerId_ = id;
    computerName_ = name;
}

// The id and name are cleared after the sign-out that needs them. This must run before
// signOutCurrentPlayer, which disconnects, and callers test computerSeatPresent_, which it resets,
// so the computer leaves once.
void OnlineSession::signOutComputer() {
    view_.trace("Manually sign out from room");
    view_.trace("virtual player id : " + computerId_);
    view_.trace(computerName_ + " has been signedOUT");
    view_.signOut(computerId_, currentRoom_.roomId, computerName_);
    computerSeat_ = -1;
    view_.storeComputerSeat(false);
    computerId_.clear();
    computerName_.clear();
    computerSeatPresent_ = false;
}

// --- the start

void OnlineSession::ticktock() {
    view_.trace("player size inside ticktock : " + std::to_string(_roomPlayerArr.size()));
    if (phase_ < SessionPhase::Playing && _roomPlayerArr.size() == 2 && seatsKnown()) {
        startGameOnServer();
        view_.later(kStakesSeconds, [this] {
            view_.trace("coin animated");
            // The phase is looked at again after the delay: if the room was gone, the match
            // already began or the player left meanwhile, the stakes are not animated.
            if (phase_ == SessionPhase::Starting) view_.animateStakes();
        });
    } else if (!seatsKnown()) {
        askForLiveRoomInfo();
    }
    view_.stopTimer(SessionView::Timer::StartCheck);
}

void OnlineSession::startGameOnServer() {
    view_.trace("game start request called " + currentRoom_.roomId);
    if (currentRoom_.roomId.empty()) {
        if (phase_ == SessionPhase::Starting) phase_ = SessionPhase::Searching;
        view_.showToast("Opponent has left!");
        view_.later(kLeaveAfterNoRoomSeconds, [this] { signOutCurrentPlayer(); });
        return;
    }
    view_.requestStart(currentRoom_.roomId);
    // Set after the request and only from earlier phases, so a start answered during the call is
    // not pulled back from Playing.
    if (phase_ < SessionPhase::Starting) phase_ = SessionPhase::Starting;
}

// Begins play on the server's notice: seat 0 has the first turn, the silence clock starts from
// now, and the fee goes into the pot. With fewer than two players the phase stays put and no fee
// is taken.
void OnlineSession::onGameStarted(int balance, double now) {
    // A repeated notice would hand the first turn out again and count a second game.
    if (phase_ >= SessionPhase::Playing) {
        view_.trace("online match: the match has already started");
        return;
    }
    view_.startTimer(SessionView::Timer::Watchdog, kStartWatchdogSeconds);
    if (_roomPlayerArr.size() > 1 && seatsKnown()) {
        phase_ = SessionPhase::Playing;
        currentRoom_.isActive = true;
        currentTurn_ = 0;
        lastMoveTime_ = now;
        view_.beginMatch();
        view_.trace("Game Has Started. balance " + std::to_string(balance));
        // The fee is charged once a match, and only from a balance that covers it.
        const bool charge = potState_ == Pot::Empty && balance >= entryFee_;
        if (charge) {
            potState_ = Pot::Staked;
            ownPlayer_.coins -= entryFee_;
            view_.chargeEntryFee(entryFee_);
        }
        if (potState_ != Pot::Empty) {
            collectChips = 2 * entryFee_;
            view_.showPot(collectChips);
        }
        view_.showOwnBalance();
        // The balance is sent after the fee has come off, and not at all when nothing was charged.
        if (charge) view_.sendBalance();
        return;
    }
    if (!seatsKnown()) askForLiveRoomInfo();
    view_.trace("Opponent Player has left..!!");
}

void OnlineSession::renderGameTurnIndicatorResources() {
    currentTurn_ = 0;
    clockPause_ = 0;
}

// --- the board model and the moves made here

void OnlineSession::clearBoard() {
    seatColours_.clear();
    match_.reset();
}

// Collects the seats' colours in seat order and sets up the board when the second one arrives. A
// third seat gets false. Two seats with unusable colours still get true, but match_ stays empty
// and a warning is logged.
bool OnlineSession::seatOnBoard(int colour) {
    if (seatColours_.size() >= 2) return false;
    seatColours_.push_back(colour);
    if (seatColours_.size() == 2) {
        if (ludo::rules::LudoMatch::validColours(seatColours_))
            match_.emplace(seatColours_);
        else
            view_.warn("online match: the room's seats share a colour; the board cannot be set");
    }
    return true;
}

// Draws 1 to 6, then lets the rules have the last word: match_->roll gets the natural value and a
// way to draw more, and its answer is what counts. Without a board or for an unknown seat the
// natural value stands.
int OnlineSession::rollFor(int seat) {
    const int natural = view_.draw(1, 6);
    if (!match_ || !match_->isPlayer(seat)) return natural;
    const ludo::rules::Draw draw = [this](int lo, int hi) { return view_.draw(lo, hi); };
    return match_->roll(seat, natural, ludo::rules::Roller::Human, draw).value;
}

// Acts on this player's own roll; a roll that comes when the turn is elsewhere is dropped. The
// plan decides between a delayed automatic move, waiting for tokenTapped on one of the offered
// tokens, and passing the dice on.
void OnlineSession::playRoll(int value) {
    if (!match_ || localTurn_ != ownSeat_) return;
    using ludo::rules::RollPlan;
    const RollPlan plan = match_->planRoll(localTurn_, value);
    switch (plan.kind) {
        case RollPlan::Kind::AutomaticMove: {
            view_.trace("player_timer : " + std::to_string(player_timer) + ".....inside diceClicked");
            // The seat is copied for the delayed call, because localTurn_ may have changed by the
            // time it runs.
            const int turn = localTurn_;
            view_.later(kAutomaticMoveSeconds, [this, turn, value] { automaticMoveOneToken(turn, value); });
            return;
        }
        case RollPlan::Kind::ChooseToken:
            for (int token : plan.highlighted) view_.offerToken(localTurn_, token);
            return;
        case RollPlan::Kind::PassDice:
            view_.showDiceFace(value);
            if (view_.connected())
                sendMoveWithoutToken(value);
            else
                view_.showAlert(kConnectionFailed);
            return;
    }
}

// Plays the token the player chose. Taps are refused once the match is over, out of turn or for a
// seat without a place on the board.
void OnlineSession::tokenTapped(int seat, int token) {
    if (!match_ || isOver() || localTurn_ != seat || !match_->isPlayer(seat)) return;
    view_.stopAnimatingPlayer(seat);
    const ludo::rules::MoveResult move = match_->moveToken(seat, token, diceValue_);
    // The roll is spent by the first tap, whether or not the rules let that token move.
    diceValue_ = 0;
    if (!move.moved) return;
    view_.moveToken(move);
    // Sent before the win is checked: a last token home stops the turn flow and brings up the
    // panel, and the server needs the move first.
    sendTokenMove(move.dice, move.to, move.tile.column, move.tile.row, move.token, seat);
    checkForTokenWinPosition(move.reachedHome, move.finishedRank, move.colour, seat);
}

// A token that would pass home is reported only when nothing else could move: a second move for the
// same turn would be refused by the server after the first had already handed the turn on.
void OnlineSession::automaticMoveOneToken(int seat, int dice) {
    // The match may have ended during the delay since the roll, so this is tested again here.
    if (!match_ || isOver()) return;
    view_.stopAnimatingPlayer(seat);
    const ludo::rules::AutomaticMove automatic = match_->automaticMoveOneToken(seat, dice);
    if (automatic.move.moved) {
        const ludo::rules::MoveResult& move = automatic.move;
        view_.moveToken(move);
        sendTokenMove(move.dice, move.to, move.tile.column, move.tile.row, move.token, seat);
        checkForTokenWinPosition(move.reachedHome, move.finishedRank, move.colour, seat);
        return;
    }
    if (view_.connected())
        sendMoveWithoutToken(dice);
    else
        view_.showAlert(kConnectionFailed);
}

// The computer decides with the shared rules' choice, hunting the player's tokens, and its move travels
// to the server like a person's.
void OnlineSession::playComputerTurn(int value) {
    if (!match_) return;
    bool computerMoved = false;
    // No choice, or a choice the board refuses, falls through to a move without a token, so the
    // computer's turn is always reported one way or the other while the connection lasts.
    if (const auto choice = match_->computerPlayerChoice(computerSeat_, value, ownSeat_)) {
        const ludo::rules::MoveResult move = match_->moveToken(computerSeat_, choice->token, value);
        if (move.moved) {
            view_.moveToken(move);
            sendTokenMove(move.dice, move.to, move.tile.column, move.tile.row, move.token, computerSeat_);
            computerMoved = true;
        }
    }
    if (computerMoved) return;
    if (view_.connected())
        sendMoveWithoutToken(value);
    else
        view_.showAlert("Opponent has left!");
}

// Puts the opponent's move on this device's board. Nothing is sent and no win is checked here: the
// end of a match won on the other device comes with the server's game-over move.
void OnlineSession::updatePlayerPositionOnBoard(int dest, int, int seat, int token) {
    if (!match_ || !match_->isPlayer(seat)) return;
    const ludo::rules::MoveResult move = match_->applyRelayedMove(seat, token, dest);
    if (!move.moved) {
        view_.warn("online match: relayed move of seat " + std::to_string(seat) + " token " +
                   std::to_string(token) + " to " + std::to_string(dest) + " does not fit the board");
        return;
    }
    view_.moveToken(move);
}

// --- turns and the move text

void OnlineSession::sendData(const ludo::rules::MoveText& move, const std::string& moverId) {
    if (!view_.connected()) {
        view_.showAlert(kSendFailed);
        return;
    }
    view_.sendMove(move.text(), currentRoom_.roomId, moverId,
                   isSeat(localTurn_) ? _roomPlayerArr[localTurn_].name : "");
}

// Reports a turn in which nothing moved: a passed roll, a timeout or a silent seat. It speaks for
// whoever holds currentTurn_, which can be the computer or the opponent as well as this player.
void OnlineSession::sendMoveWithoutToken(int dice) {
    if (!isSeat(currentTurn_)) return;
    const Player_C& mover = _roomPlayerArr[currentTurn_];
    sendData(ludo::rules::MoveText::withoutToken(mover.colour, dice, currentTurn_), mover.id);
}

// The turn's seat and the token's seat are separate fields: the colour and playerIndex follow the
// seat that moved, the turn index and sender id follow currentTurn_.
void OnlineSession::sendTokenMove(int dice, int dest, int column, int row, int token, int seat) {
    if (!isSeat(currentTurn_)) return;
    ludo::rules::MoveText move;
    move.typeToken = seatColour(seat);
    move.diceValue = dice;
    move.curPlayerTurnIndex = currentTurn_;
    move.destTokenIndex = dest;
    move.destTokenCoordX = column;
    move.destTokenCoordY = row;
    move.curTokenIndex = token;
    move.playerIndex = seat;
    sendData(move, _roomPlayerArr[currentTurn_].id);
}

// A move is taken only from this room and from a player seated in it, and a token move only for the
// sender's own seat and colour; the player's own moves and the computer's come back with this device's id.
bool OnlineSession::acceptMove(const Pawnloom::move_struct& move, const ludo::rules::MoveText& text) const {
    if (move.roomId != currentRoom_.roomId) return false;
    const int seats = static_cast<int>(_roomPlayerArr.size());
    // Checked first because the turn index is used afterwards to pick seats, and an index from
    // outside the room would read past them.
    if (move.nextTurnIndex < 0 || move.nextTurnIndex >= seats) return false;
    if (text.curPlayerTurnIndex >= seats || text.playerIndex >= seats) return false;
    if (move.sender == ownPlayer_.id) return true;
    const auto seat = std::find_if(_roomPlayerArr.begin(), _roomPlayerArr.end(),
                                   [&](const Player_C& player) { return player.id == move.sender; });
    if (seat == _roomPlayerArr.end()) return false;
    const int senderSeat = static_cast<int>(seat - _roomPlayerArr.begin());
    // The other device's watchdog moves the turn on for a seat gone quiet; a token moves only for its own.
    if (text.gameOver || !text.hasToken()) return true;
    return text.playerIndex == senderSeat && text.typeToken == seat->colour;
}

// The one place where the turn changes hands. A move is parsed and checked, shown if it was made
// elsewhere, its skipped turns are counted, and then the next seat gets the dice. This device's
// own moves pass through here too, so its turn ends on the echo and not on sending.
void OnlineSession::onMoveCompleted(const Pawnloom::move_struct& move, double now) {
    using ludo::rules::MoveText;
    // The parser gets at least two seats, even while the list is shorter; acceptMove then checks
    // the indexes against the real number.
    const auto text = MoveText::parse(move.moveData, std::max(2, static_cast<int>(_roomPlayerArr.size())));
    if (!text || !acceptMove(move, *text)) {
        view_.warn("online match: move refused from " + move.sender + ": " + move.moveData);
        return;
    }
    if (isOver()) {
        // The winner is already on the screen; the server's last word still takes the seats out.
        if (text->gameOver) endOnGameOver(*text);
        return;
    }
    lastMoveTime_ = now;
    // Moves made here, the computer's included, are already on the board, so showing them again
    // would play them twice. A timed-out turn has no roll to show.
    if (move.sender != ownPlayer_.id && !text->timedOut() && !computerSeatPresent_) {
        const int dice = text->diceValue;
        view_.showRelayedRoll(dice);
        if (text->hasToken()) {
            const int dest = text->destTokenIndex;
            const int seat = text->playerIndex;
            const int token = text->curTokenIndex;
            // The token waits until the dice has been seen. The values are copied, since the
            // parsed text is gone by the time this runs.
            view_.later(kRelayedMoveSeconds, [this, dest, dice, seat, token] {
                updatePlayerPositionOnBoard(dest, dice, seat, token);
            });
        }
    }
    if (text->gameOver) {
        endOnGameOver(*text);
        return;
    }
    // Compared before the counts are overwritten below. If seat 1 has the turn and its count goes
    // from 1 to 2, its layout is updated with 2; an unchanged count shows nothing. Both lists may
    // be shorter than the turn index, hence the range tests.
    if (currentTurn_ >= 0 && currentTurn_ < static_cast<int>(move.emptyTurn.size()) &&
        currentTurn_ < static_cast<int>(emptyTurns_.size()) &&
        move.emptyTurn[currentTurn_] > emptyTurns_[currentTurn_])
        view_.updateEmptyTurnLayout(currentTurn_, move.emptyTurn[currentTurn_]);
    for (std::size_t seat = 0; seat < emptyTurns_.size() && seat < move.emptyTurn.size(); ++seat)
        emptyTurns_[seat] = move.emptyTurn[seat];
    // The run of sixes belongs to one turn holder and ends when the turn moves on. When the same
    // player rolls again it is kept, and the board's turn needs no change.
    if (move.nextTurnIndex != currentTurn_) {
        sixRun_ = 0;
        if (match_ && match_->isPlayer(move.nextTurnIndex)) match_->passTurnTo(move.nextTurnIndex);
    }
    currentTurn_ = move.nextTurnIndex;
    if (hasStarted()) {
        localTurn_ = move.nextTurnIndex;
        view_.giveDiceTo(move.nextTurnIndex);
        movetonextturnwithindex(move.nextTurnIndex, text->destTokenIndex, text->diceValue, now);
    }
}

void OnlineSession::movetonextturnwithindex(int nextTurn, int dest, int dice, double now) {
    // The rings are made when the match starts; a move that beats this device's first turn still hands on.
    if (!hasStarted()) return;
    ++handOvers_;
    view_.trace("Turn Index " + std::to_string(nextTurn));
    currentTurn_ = nextTurn;
    view_.trace("seconds since the last move: " + std::to_string(now - lastMoveTime_));
    lastMoveTime_ = now;
    // A timer started again keeps the time it has run; the watchdog starts its 40 s afresh.
    view_.stopTimer(SessionView::Timer::Watchdog);
    view_.startTimer(SessionView::Timer::Watchdog, kTurnWatchdogSeconds);
    // The wait lets the token finish walking. A move with no destination takes 0.15; otherwise a
    // dice of 2 gives 1.4, 4 gives 2.0 and 6 gives 2.9.
    const float wait = dest == 0 ? 0.15f : dice < 3 ? 1.4f : dice < 5 ? 2.0f : 2.9f;
    view_.handOver(wait);
    view_.clearClock();
    view_.stopTimer(SessionView::Timer::TurnClock);
    // The clock is refilled last, after the old turn's clock has been cleared and stopped.
    player_timer = 100;
}

// --- the turn clock and the watchdog

void OnlineSession::runProgress() {
    if (clockPause_ != 0) return;
    player_timer -= kClockStep;
    if (player_timer < kClockRunningOut) view_.stopTurnInput();
    if (player_timer < 0) {
        // Every value 100 - 0.5 n is exact in a float: the timeout move goes once, on the tick that reaches
        // -1.
        if (player_timer == kTimeoutMoveAt && currentTurn_ == ownSeat_) {
            if (view_.connected())
                sendMoveWithoutToken(ludo::rules::MoveText::kTimedOutDice);
            else
                view_.showAlert(kConnectionFailed);
        }
    } else if (currentTurn_ == computerSeat_ && player_timer == kComputerPlaysAt && computerSeatPresent_) {
        view_.resetArrow();
        view_.takeVirtualPlayerTurn();
    }
    view_.showClock(std::max(0.0f, player_timer));
}

// Looks for a match gone quiet. With a turn time of 30, the waiting notice appears 15 seconds
// after the last move; at kSilentSeconds a move without a token is sent for the seat whose turn it
// is, to get the turn moving.
void OnlineSession::checkLastMoveDataTime(double now) {
    if (isOver()) return;
    const double elapsed = now - lastMoveTime_;
    if (elapsed >= turnTime_ * 0.5) {
        if (isSeat(ownSeat_))
            view_.updateLastTimeInPlayer(ownPlayer_.id, _roomPlayerArr[ownSeat_].id, currentRoom_.roomId);
        view_.showWaiting();
    }
    if (elapsed >= kSilentSeconds) {
        view_.hideWaiting();
        sendMoveWithoutToken(diceValue_);
        view_.trace("server timeout");
    }
}

// Hands the pot out once. Moving from Staked to Taken means a second call gets 0, so a win noticed
// both here and by the server's game-over move is not paid twice; a match without a stake also
// gets 0.
int OnlineSession::takePot() {
    if (potState_ != Pot::Staked || collectChips <= 0) return 0;
    potState_ = Pot::Taken;
    return collectChips;
}

// --- the end and the ways out

void OnlineSession::checkForTokenWinPosition(bool reachedHome, int finishedRank, int colour, int seat) {
    if (!reachedHome || finishedRank == 0) return;
    ++rankCounter_;
    view_.showRankBadge(colour, rankCounter_);
    // The ranking must be in place before stopGame, because the panel reads its rows from it.
    ranking_ = {seat, otherSeat(seat)};
    ++finishedCount_;
    stopGame(finishedCount_);
}

// Names a winner who did not finish on this board: the opponent left, or the server said so. The
// panel guard matters because the delayed call from endOnGameOver may find the result already
// shown.
void OnlineSession::discloseWinner(int seat) {
    if (view_.winnerPanelUp()) return;
    ranking_ = {seat, otherSeat(seat)};
    ++finishedCount_;
    view_.hideDiceBar();
    stopGame(finishedCount_);
}

// The match ends when one player is left.
void OnlineSession::stopGame(int finishedCount) {
    // With two seats the first finisher gives 2 - 1 = 1 and ends the match; a second count gives 0
    // and is ignored.
    if (static_cast<int>(_roomPlayerArr.size()) - finishedCount != 1) return;
    decide();
    view_.stopTurnFlow();
    view_.renderWinnerLayout();
}

// The server's last move names the winner: the turn flow ends at once, the seats sign out, and the panel
// follows once the board has shown the move.
void OnlineSession::endOnGameOver(const ludo::rules::MoveText& move) {
    view_.trace("GAME OVERRRR");
    const int winner = move.playerIndex;
    // Read before the calls below, so the panel is scheduled on what the screen showed when the
    // move arrived.
    const bool panelUp = view_.winnerPanelUp();
    decide();
    // After decide, this matters for a player who was dropped: Closing becomes Left, so the result
    // can still be shown.
    holdResult();
    view_.stopTurnFlow();
    if (winner == ownSeat_) {
        const int pot = takePot();
        if (pot > 0) view_.creditPot(pot);
    }
    if (!panelUp) view_.later(kGameOverPanelSeconds, [this, winner] { discloseWinner(winner); });
    // This method can run again for a result already on the screen; the test keeps the sign-outs
    // from being sent twice. The computer goes first, while there is still a connection.
    if (!view_.signedOut()) {
        if (computerSeatPresent_) signOutComputer();
        signOutCurrentPlayer();
    }
}

// Handles three cases: the server put this player out, the opponent left before play, or the
// opponent left during the match, which makes this player the winner.
void OnlineSession::onSignOutFromRoomDone(const Pawnloom::liveroom_struct& room,
                                          const std::string& leftPlayerId, const std::string& leftPlayerName,
                                          int activePlayerCount) {
    // Notices for another room, or after this device has signed out itself, change nothing here.
    if (hasSignedOut() || room.room.roomId != currentRoom_.roomId) {
        view_.trace("online match: a sign-out notice for another room is ignored");
        return;
    }
    view_.stopTimer(SessionView::Timer::Watchdog);
    view_.trace(leftPlayerName + " (" + leftPlayerId + ") left; own id " + ownPlayer_.id + "; " +
                std::to_string(activePlayerCount) + " in the room");
    auto skipped = [&room](int seat) {
        // A seat the list does not cover counts as having skipped nothing.
        return seat >= 0 && seat < static_cast<int>(room.emptyTurn.size()) ? room.emptyTurn[seat] : 0;
    };
    if (leftPlayerId == ownPlayer_.id) {
        view_.storeDroppedMessage("Sorry! You have skipped two or \n more turn.You are disconnected.");
        if (computerSeatPresent_) signOutComputer();
        // The phase becomes Closing before the alert appears, so later moves and taps find the
        // match over.
        dropped();
        view_.stopTurnFlow();
        if (skipped(ownSeat_) >= kDroppingSkips) {
            view_.updateEmptyTurnLayout(ownSeat_, kDroppingSkips);
            view_.showAlert("Sorry! You have skipped 3 \n turns.You are disconnected.");
        }
        view_.lockButtons();
        return;
    }
    const int other = otherSeat(ownSeat_);
    if (!isSeat(other) || _roomPlayerArr[other].id != leftPlayerId) {
        view_.trace("online match: a sign-out notice for a player who is not the opponent is ignored");
        return;
    }
    if (skipped(other) >= kDroppingSkips) {
        view_.updateEmptyTurnLayout(other, kDroppingSkips);
        view_.showToast("Opponent has skipped 3 turns!");
    }
    // Before play there is nothing to win; after a moment to read the notice the player signs out
    // too.
    if (phase_ < SessionPhase::Playing) {
        view_.showToast("Opponent Player has left!");
        view_.later(kLeaveAfterNoRoomSeconds, [this] { signOutCurrentPlayer(); });
    }
    if (computerSeatPresent_) signOutComputer();
    if (hasStarted() && !view_.searchScreenUp()) {
        view_.stopTimer(SessionView::Timer::TurnClock);
        // Stored before the winner is disclosed, because the panel reads the reason while it is
        // being built.
        view_.storeWinnerReason(skipped(other) >= kDroppingSkips ? "has ran out!!" : "has left the game!!");
        view_.trace("inside signout \ncurrent playerindex  : " + std::to_string(ownSeat_) +
                    " \ncurrent turnindex  : " + std::to_string(currentTurn_));
        // The order matters: disclosing sets Over, so the sign-out below turns it into Left and
        // its disconnection keeps the panel. Signing out first would give Leaving, and the scene
        // would go to the menu.
        discloseWinner(ownSeat_);
        holdResult();
        signOutCurrentPlayer();
    }
}

void OnlineSession::onBackKey() {
    if (!view_.searchScreenUp()) {
        // Once the search is over every screen, the winner panel and the alerts included, has this way out.
        view_.renderQuitLayout();
        return;
    }
    // During the search a second press, after the sign-out has gone, does nothing.
    if (view_.signedOut()) return;
    signOutSeats();
}

// The computer is signed out first because the player's own sign-out closes the connection.
// Without a connection no report will follow, so the scene goes to the menu directly.
void OnlineSession::signOutSeats() {
    if (computerSeatPresent_) {
        signOutComputer();
        view_.waitForServer(kComputerSignOutSeconds);
    }
    if (view_.connected())
        signOutCurrentPlayer();
    else
        view_.goToHome();
}

void OnlineSession::quitConfirmed() {
    if (phase_ == SessionPhase::Gone) return;
    pauseClock();
    // YES leaves for the menu from every screen: the winner panel's hold on the scene ends here.
    releaseResult();
    // Once signed out there is nothing more to tell the server; otherwise the seats are signed out
    // first.
    if (view_.signedOut() || hasSignedOut())
        view_.disconnectOrLeave();
    else
        signOutSeats();
}

// One way out: the sign-outs, and the disconnection's report takes the scene to the menu; with no
// connection there is no report, so the scene goes itself.
void OnlineSession::leaveSearch() {
    if (view_.signedOut() || !view_.connected()) {
        view_.goToHome();
        return;
    }
    if (computerSeatPresent_) signOutComputer();
    signOutCurrentPlayer();
}

// The hold must end first, or the report of the disconnection would be absorbed for the panel's
// sake and the scene would stay.
void OnlineSession::leaveResult() {
    releaseResult();
    view_.disconnectOrLeave();
}

// The panel keeps the scene through this sign-out's disconnection.
void OnlineSession::shareResult() {
    if (!view_.signedOut()) signOutCurrentPlayer();
}

// Phases from Over on are left as they are, so a result that comes twice cannot undo a sign-out
// already made.
void OnlineSession::decide() {
    if (phase_ < SessionPhase::Over) phase_ = SessionPhase::Over;
}

void OnlineSession::dropped() {
    if (phase_ < SessionPhase::Over) phase_ = SessionPhase::Closing;
}

// Marks the result as on show. A match still running becomes Over, and a dropped player's Closing
// becomes Left; Left itself stays, so holding twice changes nothing.
void OnlineSession::holdResult() {
    if (phase_ < SessionPhase::Over) phase_ = SessionPhase::Over;
    if (phase_ == SessionPhase::Closing) phase_ = SessionPhase::Left;
}

void OnlineSession::releaseResult() {
    if (stayOnResult()) phase_ = SessionPhase::Closing;
}

void OnlineSession::signOutCurrentPlayer() {
    view_.trace(ownPlayer_.userName + " has signedOUT");
    // Without a connection the phase is not touched and no sign-out is recorded; leaving is then
    // up to the caller.
    if (!view_.connected()) {
        view_.warn("Can not connect to server");
        return;
    }
    // The disconnection reports at once: the phase says beforehand what that report means.
    if (phase_ == SessionPhase::Over) phase_ = SessionPhase::Left;
    if (phase_ < SessionPhase::Over) phase_ = SessionPhase::Leaving;
    view_.signOut(ownPlayer_.id, currentRoom_.roomId, ownPlayer_.userName);
    // Recorded before the disconnect, because code run by its report may ask whether the player
    // has signed out.
    view_.storeSignedOut(true);
    view_.disconnect();
}

// The server closed or reset the connection: nothing can be sent any more, so the match stops where it
// stands and the alert's OK leaves for the menu. The computer seat leaves with the room. Over the winner
// panel its Back is the way out, and this loss counts as the disconnection that ends the panel's hold.
void OnlineSession::connectionLost() {
    view_.warn("online match: the server is gone");
    releaseResult();
    pauseClock();
    view_.haltMatch();
    if (computerSeatPresent_) signOutComputer();
    view_.showAlert(kConnectionFailed);
}

// Decides what the end of a connection means: nothing while signing in again, an alert when the
// server closed it, and otherwise the panel or the menu.
void OnlineSession::onDisconnectDone(bool closedByUs) {
    if (phase_ == SessionPhase::Reconnecting) {
        view_.trace("online match: disconnected to sign in again");
        return;
    }
    if (!closedByUs) {
        connectionLost();
        return;
    }
    view_.leaveKits();
    // One disconnection uses up the hold: the phase becomes Closing and the scene waits for Back.
    if (stayOnResult()) {
        phase_ = SessionPhase::Closing;
        view_.trace("ondisconnectdone else called");
        return;
    }
    view_.trace("ondisconnectdone if called");
    view_.goToHome();
}

// Answers true the first time and false afterwards, so several ways out that meet can lead to one
// change of scene. Gone is final: none of the methods here moves the phase on from it.
bool OnlineSession::goHome() {
    if (phase_ == SessionPhase::Gone) return false;
    phase_ = SessionPhase::Gone;
    return true;
}
