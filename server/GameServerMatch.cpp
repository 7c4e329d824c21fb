/*
 * Carries a room from its start requests through the moves to the payout and the clearing away of
 * seats, computer players and the room itself. A move is checked against the seat on turn and the
 * board, relayed to the members, and after that may end the match or cost a seat. Sign-outs,
 * skipped turns and lost connections all take a seat away through removeSeat, which settles a
 * running match before it erases the seat. Balances live in the players' records and are saved
 * after a change. Removing a seat or reservation can erase the room, so callers must not use their
 * Room reference afterwards.
 */
#include <algorithm>

#include "engine/core/SaturatingAdd.h"
#include "ludo/rules/MoveText.h"
#include "ludo/rules/Stakes.h"
#include "net/JsonPayload.h"
#include "net/wire/Keys.h"
#include "net/wire/RequestCode.h"
#include "net/wire/ResultCode.h"
#include "server/GameServer.h"
#include "server/PlayerStore.h"

namespace standin {

namespace key = Pawnloom::wire::key;

namespace {

constexpr int kResultNotReady = 2;
// sendMove only raises a seat's count, so a good move in between does not clear earlier skips.
constexpr int kSkippedTurnsToDrop = 3;

using ludo::rules::MoveText;

}  // namespace

// Starting is a vote: the match begins when every human seat has asked, and computer seats count
// as agreed. The OK goes out before the votes are counted, so it means the request was taken, not
// that the match is on. A request for a started room gets the same OK and changes nothing.
void GameServer::startGame(Session& session, const Pawnloom::JsonPayload& request, Clock::time_point now) {
    Room* room = findRoom(request.string(key::roomId));
    if (room == nullptr || room->seatOf(session.playerId) < 0 ||
        static_cast<int>(room->seats.size()) < Room::kSeatCount) {
        return send(session.connection, ServerMessage::resultOnly(9, kResultNotReady));
    }
    send(session.connection, ServerMessage::resultOnly(9, Pawnloom::ResultOk));
    if (room->started) return;
    auto& asked = room->startAsked;
    // A repeated request must not add a second entry for the same player.
    if (std::find(asked.begin(), asked.end(), session.playerId) == asked.end())
        asked.push_back(session.playerId);
    for (const Seat& seat : room->seats) {
        if (!seat.computer && std::find(asked.begin(), asked.end(), seat.playerId) == asked.end()) return;
    }
    // Swapping with an empty temporary also gives back the list's memory, which clear() would
    // keep.
    std::vector<std::string>().swap(asked);
    startMatch(*room, now);
}

void GameServer::startMatch(Room& room, Clock::time_point now) {
    room.started = true;
    room.turn = 0;
    room.lastMove = now;
    // The fee is fixed here so that the charge below and the payout in finishMatch use the same
    // amount.
    room.entryFee = ludo::rules::entryFee(room.stakeRoom);
    std::vector<int> colours;
    for (Seat& seat : room.seats) {
        colours.push_back(seat.colour);
        PlayerState* p = player(seat.playerId);
        if (seat.computer || p == nullptr) continue;
        // The server mirrors the fee the client takes, so a lost balance push loses nothing.
        p->record.gamesPlayed = engine::saturatingAdd(p->record.gamesPlayed, 1);
        // A player who cannot cover the fee still plays, but without a stake, and finishMatch then
        // pays nothing for a win. With a fee of 500, a balance of 500 drops to 0 and is marked
        // paid, while a balance of 300 stays 300.
        seat.paidFee = p->record.balance >= room.entryFee;
        if (seat.paidFee) p->record.balance = engine::saturatingAdd(p->record.balance, -room.entryFee);
        store_.save(p->record);
    }
    // The colours are in seat order, so a seat's index is also its player index in the match, as
    // sendMove relies on.
    room.match.emplace(colours);

    JsonObject started;
    started.string(key::id, room.id)
        .string(key::sender, room.seats[0].playerId)
        .string(key::nextTurn, room.seats[0].playerId)
        .integer(key::nextTurnIndex, 0)
        .integer(key::playerSize, static_cast<int>(room.seats.size()));
    const ServerMessage update = ServerMessage::makeUpdate(Pawnloom::UpdateGameStarted, started.print());
    sendToMembers(room, update);
    if (options_.faults.duplicateStart) sendToMembers(room, update);
}

// Works in stages: check the sender and the text, check the turn, play the move on the server's
// board, advance the turn, answer, relay, and last settle the end of the match or a dropped seat.
// A refusal is logged and answered with a bad-request result.
void GameServer::sendMove(Session& session, const Pawnloom::JsonPayload& request, Clock::time_point now) {
    const auto refuse = [&](const char* why) {
        logEvent(session.connection, std::string("refused a move: ") + why);
        send(session.connection, ServerMessage::resultOnly(8, Pawnloom::ResultBadRequest));
    };
    Room* room = findRoom(request.string(key::roomId));
    if (room == nullptr || room->seatOf(session.playerId) < 0) return refuse("not a member of the room");
    if (!room->started || room->finished || !room->match) return refuse("the match is not on");
    const std::string text = request.string(key::moveDataSent);
    const std::optional<MoveText> move = MoveText::parse(text, Room::kSeatCount);
    if (!move || move->gameOver) return refuse("not a move text");

    const int turn = room->turn;
    const std::string moverId = request.string(key::currentTurnPlayerId);
    // The request names the mover separately from the session, so it must both match the seat on
    // turn and belong to this session.
    const bool onTurn = moverId == room->seats[turn].playerId && ownsPlayer(session, moverId);
    if (!onTurn) {
        // The other seat's watchdog may push a stalled turn on, but only with a move without a token, and
        // only once the seat on turn has had its whole turn time.
        const int quiet = options_.watchdogSeconds >= 0 ? options_.watchdogSeconds : room->turnTime;
        // A negative watchdogSeconds selects the room's own turn time. With 30 seconds, a push
        // after 29 is refused and one after 30 is accepted.
        const bool stalled = now - room->lastMove >= std::chrono::seconds(quiet);
        if (move->hasToken() || !stalled || moverId != room->seats[turn].playerId) {
            return refuse("not this seat's turn");
        }
    }
    // The text carries the seat twice, and both indexes must agree with the server's turn.
    if (move->curPlayerTurnIndex != turn || move->playerIndex != turn) return refuse("names another seat");

    bool again = false;
    bool over = false;
    Seat& seat = room->seats[turn];
    if (move->hasToken()) {
        const auto& token = room->match->token(turn, move->curTokenIndex);
        // A token in the yard has no path position, so -1 marks it. It may leave only with a six
        // and only to position 0; elsewhere the dice must explain the whole step, so from 10 with
        // a 4 only 14 is accepted.
        const int from = token.inYard() ? -1 : token.pathPosition;
        const bool consistent = from < 0
                                    ? move->diceValue == 6 && move->destTokenIndex == 0
                                    : move->diceValue >= 1 && from + move->diceValue == move->destTokenIndex;
        if (!consistent) return refuse("inconsistent with the board");
        const ludo::rules::MoveResult result =
            room->match->moveToken(turn, move->curTokenIndex, move->diceValue);
        if (!result.moved || result.to != move->destTokenIndex) return refuse("inconsistent with the board");
        over = result.matchOver || room->match->homeCount(turn) == ludo::rules::Board::kTokenCount;
        // A six, a capture or a token reaching home earns another turn, unless the match has just
        // ended.
        again = !over && (move->diceValue == 6 || result.captured.has_value() || result.reachedHome);
    } else if (move->timedOut()) {
        // Only a text that reports a timeout counts as a skip; other moves without a token just
        // pass the turn.
        ++seat.skippedTurns;
    }

    // The modulo wraps from the last seat to the first: with two seats, seat 1 is followed by (1 +
    // 1) % 2 = 0.
    const int next = again ? turn : (turn + 1) % static_cast<int>(room->seats.size());
    room->turn = next;
    // Restarts the quiet period that the stalled-turn check measures.
    room->lastMove = now;
    send(session.connection, ServerMessage::resultOnly(8, Pawnloom::ResultOk));

    MoveText relayed = *move;
    std::string movedata = text;
    // Clients may not declare the end themselves, since such texts are refused above. The server
    // rewrites the winning move with the game-over mark and the winner's seat; other moves are
    // relayed word for word.
    if (over) {
        relayed.gameOver = true;
        relayed.playerIndex = turn;
        movedata = relayed.text();
    }
    JsonObject update;
    update.string(key::sender, session.playerId)
        .string(key::nextTurn, room->seats[next].playerId)
        .string(key::moveDataRelayed, movedata)
        .string(key::id, room->id)
        .integers(key::emptyTurn, skippedTurns(*room))
        .integer(key::nextTurnIndex, next);
    if (!options_.faults.withholdRelay)
        sendToMembers(*room, ServerMessage::makeUpdate(Pawnloom::UpdateMoveCompleted, update.print()));

    if (over) {
        finishMatch(*room, turn);
    } else if (seat.skippedTurns >= kSkippedTurnsToDrop) {
        logEvent(session.connection, "dropped a seat after three skipped turns");
        // This must stay last: it erases the seat that the local reference names and may erase the
        // room too.
        removeSeat(*room, turn, true);
    }
}

// Setting finished comes first, even for a computer winner, because it makes sendMove refuse more
// moves and keeps removeSeat from awarding the match again. A winner who paid gets twice the fee,
// so a fee of 500 returns 1000.
void GameServer::finishMatch(Room& room, int winnerSeat) {
    room.finished = true;
    const Seat& seat = room.seats[winnerSeat];
    PlayerState* winner = player(seat.playerId);
    if (seat.computer || winner == nullptr) return;
    winner->record.gamesWon = engine::saturatingAdd(winner->record.gamesWon, 1);
    if (seat.paidFee)
        winner->record.balance = engine::saturatingAdd(winner->record.balance, 2 * room.entryFee);
    store_.save(winner->record);
}

// The pushed value replaces the balance and is not added to it, so a repeated push changes
// nothing. Refused pushes are only logged and get no reply.
void GameServer::updateScore(Session& session, const Pawnloom::JsonPayload& request) {
    PlayerState* me = player(session.playerId);
    const int score = request.integer(key::score);
    if (me == nullptr || request.string(key::playerId) != session.playerId) {
        return logEvent(session.connection, "dropped a balance push for another player");
    }
    if (score < 0) return logEvent(session.connection, "dropped a negative balance push");
    me->record.balance = score;
    store_.save(me->record);
}

void GameServer::signOut(Session& session, const Pawnloom::JsonPayload& request) {
    const std::string leaver = request.string(key::playerId);
    if (!ownsPlayer(session, leaver)) {
        return logEvent(session.connection, "dropped a sign-out for another player");
    }
    Room* room = findRoom(request.string(key::roomId));
    if (room == nullptr) return logEvent(session.connection, "dropped a sign-out from an unknown room");
    const int seat = room->seatOf(leaver);
    if (seat >= 0) return removeSeat(*room, seat, false);
    dropReservation(*room, leaver);
}

void GameServer::removeSeat(Room& room, int seatIndex, bool announceToLeaver) {
    // A copy, because the erase below would leave a reference pointing at another seat or past the
    // end.
    const Seat leaving = room.seats[static_cast<std::size_t>(seatIndex)];
    // Taken before the erase, so the update still lists the leaver's count at its old index.
    const std::vector<int> emptyTurns = skippedTurns(room);
    if (room.started && !room.finished && room.seats.size() == Room::kSeatCount) {
        // The remaining seat wins a running match: if seat 0 leaves, 1 - 0 names seat 1. This has
        // to precede the erase, which shifts the indexes.
        finishMatch(room, 1 - seatIndex);
    }
    PlayerState* gone = player(leaving.playerId);
    const std::string leaverName = gone != nullptr ? gone->profile.name : std::string();
    room.seats.erase(room.seats.begin() + seatIndex);
    // Keeps the turn a valid index: with turn 1 and one seat left, it goes back to 0.
    if (room.turn >= static_cast<int>(room.seats.size())) room.turn = 0;

    JsonObject update = roomMembers(room);
    update.string(key::leftUserPlayerId, leaving.playerId)
        .string(key::roomId, room.id)
        .string(key::playerName, leaverName)
        .integer(key::activePlayerCount, static_cast<int>(room.seats.size()))
        .objects(key::players, seatedPlayers(room, false))
        .integers(key::emptyTurn, emptyTurns);
    const ServerMessage message = ServerMessage::makeUpdate(Pawnloom::UpdateSignOutFromRoom, update.print());
    // The leaver no longer has a seat here, so the message goes to them by player id.
    if (announceToLeaver && !leaving.computer) sendToPlayer(leaving.playerId, message);
    sendToMembers(room, message);

    if (gone != nullptr) {
        // The room list is edited before the player may be forgotten, since forgetComputer erases
        // the entry that gone points to.
        leaveRoomList(*gone, room.number);
        if (gone->computer) {
            forgetComputer(leaving.playerId);
        } else {
            forgetIfIdle(leaving.playerId);
        }
    }
    removeRoomIfEmpty(room.number);
}

// A room stays while a human is seated or a reservation is held. Once only computers remain, they
// are forgotten along with it. An unknown number is ignored, so calling this again after the erase
// does nothing.
void GameServer::removeRoomIfEmpty(long long number) {
    const auto found = rooms_.find(number);
    if (found == rooms_.end()) return;
    Room& room = found->second;
    if (room.humanCount() > 0 || !room.reservations.empty()) return;
    for (const Seat& seat : room.seats) {
        if (seat.computer) forgetComputer(seat.playerId);
    }
    rooms_.erase(found);
}

void GameServer::dropReservation(Room& room, const std::string& playerId) {
    auto& reserved = room.reservations;
    reserved.erase(std::remove(reserved.begin(), reserved.end(), playerId), reserved.end());
    if (PlayerState* p = player(playerId)) leaveRoomList(*p, room.number);
    removeRoomIfEmpty(room.number);
}

void GameServer::leaveRoomList(PlayerState& player, long long room) {
    player.rooms.erase(std::remove(player.rooms.begin(), player.rooms.end(), room), player.rooms.end());
}

void GameServer::forgetComputer(const std::string& id) {
    const PlayerState* computer = player(id);
    if (computer == nullptr) return;
    // A session id of 0 is skipped, as indexing sessions_ with it could create an entry for no
    // session.
    if (const PlayerState* owner = player(computer->ownerId); owner != nullptr && owner->sessionId != 0) {
        auto& owned = sessions_[owner->sessionId].computers;
        owned.erase(std::remove(owned.begin(), owned.end(), id), owned.end());
    }
    players_.erase(id);
}

void GameServer::leaveAllRooms(PlayerState& leaver, Clock::time_point now, int recoverySeconds) {
    const std::string id = leaver.record.id;
    // Copied because dropReservation edits the player's own list while this loop runs.
    const std::vector<long long> rooms = leaver.rooms;
    for (const long long number : rooms) {
        const auto found = rooms_.find(number);
        if (found == rooms_.end()) continue;
        Room& room = found->second;
        if (room.seatOf(id) >= 0) {
            // A seat is held for the recovery time and queued for dropVanished, while a mere
            // reservation is given up at once.
            drops_.push_back({now + std::chrono::seconds(recoverySeconds), id, number});
            continue;
        }
        dropReservation(room, id);
    }
    // With no recovery time the queued drops are already due, so tick runs now.
    if (recoverySeconds == 0) tick(now);
}

void GameServer::dropVanished(const PendingDrop& drop) {
    // Room and seat are looked up afresh, since either may have gone during the wait; then there
    // is nothing left to do.
    const auto found = rooms_.find(drop.room);
    if (found == rooms_.end()) return;
    const int seat = found->second.seatOf(drop.playerId);
    if (seat < 0) return;
    // A device that comes back never takes its old seat up again, so the seat goes even after a new login.
    logEvent(0, "a vanished player's recovery time ran out: signed out");
    removeSeat(found->second, seat, false);
}

}  // namespace standin
