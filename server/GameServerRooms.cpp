/*
 * Opens, finds and fills rooms, and builds the JSON that describes them. Creating or joining a
 * room gives a player a reservation, and subscribing turns it into a seat; a computer player is
 * seated directly beside the sender in a public room. Each reservation or seat is mirrored in the
 * player's own room list, so the two must change together. Private rooms are guarded by a code,
 * and wrong codes use up a per-session allowance. The const builders at the end only read state,
 * and handlers extend the objects they return.
 */
#include <algorithm>
#include <charconv>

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

constexpr int kResultNoRoom = 2;
// Starting balance of a computer player whose request gives a negative score.
constexpr int kComputerScore = 25000;
// Wrong private codes a connection gets back a second, after its first few: a guesser gets a few a second.
constexpr double kCodesPerSecond = 3;

// The refusal carries an empty room id where a success would carry the room's members.
ServerMessage noRoom(int type) {
    return ServerMessage::makeReply(type, kResultNoRoom, JsonObject().string(key::roomId, "").print());
}

}  // namespace

// The whole text must be one decimal number: "12" finds room 12, while "", "12x", " 12" and a
// number too large for long long find none. Leading zeros are accepted, so "012" also means room
// 12. The pointer is valid only until the room is erased.
Room* GameServer::findRoom(const std::string& id) {
    long long number = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
    if (id.empty() || error != std::errc() || end != id.data() + id.size()) return nullptr;
    const auto room = rooms_.find(number);
    return room == rooms_.end() ? nullptr : &room->second;
}

bool GameServer::isMember(const Room& room, const std::string& playerId) const {
    return room.seatOf(playerId) >= 0 || room.reservedFor(playerId);
}

// Does nothing for a player who already has a seat or reservation, so repeated joins leave one
// entry. It does not look at free seats; callers check that first.
void GameServer::reserve(Room& room, PlayerState& player) {
    if (isMember(room, player.record.id)) return;
    room.reservations.push_back(player.record.id);
    player.rooms.push_back(room.number);
}

// Gives the wanted colour if it is in range and free, otherwise the lowest free one: wanting 0
// while a seat has 0 yields 1. If every colour is taken, the result is 0.
int GameServer::freeColour(const Room& room, int wanted) const {
    const auto taken = [&](int colour) {
        return std::any_of(room.seats.begin(), room.seats.end(),
                           [&](const Seat& s) { return s.colour == colour; });
    };
    if (wanted >= 0 && wanted < ludo::rules::Board::kColourCount && !taken(wanted)) return wanted;
    for (int colour = 0; colour < ludo::rules::Board::kColourCount; ++colour) {
        if (!taken(colour)) return colour;
    }
    return 0;
}

// Turns a reservation into a seat, or seats a player who had none, as happens with computers. The
// returned reference points into the seat vector and is valid only until seats are added or
// removed.
Seat& GameServer::seatPlayer(Room& room, PlayerState& player, int wantedColour) {
    auto& reserved = room.reservations;
    reserved.erase(std::remove(reserved.begin(), reserved.end(), player.record.id), reserved.end());
    // A player with a reservation already lists this room; a second entry would be a duplicate.
    if (std::find(player.rooms.begin(), player.rooms.end(), room.number) == player.rooms.end()) {
        player.rooms.push_back(room.number);
    }
    Seat seat;
    seat.playerId = player.record.id;
    // The colour is chosen before the seat is added, so the new seat does not count as taking one.
    seat.colour = freeColour(room, wantedColour);
    seat.computer = player.computer;
    room.seats.push_back(seat);
    return room.seats.back();
}

// Numbers count up, and the id is the number in decimal, the form findRoom parses. The new room
// has no members, so the caller must reserve a place in it for its creator.
Room& GameServer::createRoom(const Pawnloom::JsonPayload& request) {
    const long long number = nextRoomNumber_++;
    Room& room = rooms_[number];
    room.number = number;
    room.id = std::to_string(number);
    room.name = PlayerProfile::cut(request.string(key::roomOwner));
    const int turnTime = request.integer(key::turnTime);
    // Turn times from 5 to 600 seconds are kept, both ends included; 4 or 601 becomes 30.
    room.turnTime = turnTime >= 5 && turnTime <= 600 ? turnTime : 30;
    room.stakeRoom = ludo::rules::stakeRoomOf(request.integer(key::goldenRoom));
    // Zero means a public room, so a negative code makes the room public too.
    room.privateCode = std::max(request.integer(key::privateCode), 0);
    return room;
}

// An allowance that refills at kCodesPerSecond up to kCodeBurst. It is only checked here; callers
// take one off when the code proves wrong, so right codes cost nothing. With 0.5 left, 0.2 seconds
// later there is 0.5 + 0.2 * 3 = 1.1, enough for one try.
bool GameServer::mayTryCode(Session& session, Clock::time_point now) {
    // A time earlier than the last try counts as no time passed, so the allowance never shrinks
    // here.
    const double elapsed = std::max(std::chrono::duration<double>(now - session.codeTriesAt).count(), 0.0);
    session.codeTriesAt = now;
    session.codeTries = std::min(Session::kCodeBurst, session.codeTries + elapsed * kCodesPerSecond);
    // codeLimited affects logging only. It is cleared when the allowance is full again, so a long
    // run of refusals writes one log line.
    if (session.codeLimited && session.codeTries >= Session::kCodeBurst) session.codeLimited = false;
    if (session.codeTries >= 1) return true;
    if (!session.codeLimited) {
        session.codeLimited = true;
        logEvent(session.connection, "refusing private codes for a while: too many wrong ones");
    }
    return false;
}

// Reserves a place in the first waiting room with the same stake and the same code. Without a code
// only public rooms can match, since the codes are compared even when zero.
void GameServer::joinRoomInUserRange(Session& session, const Pawnloom::JsonPayload& request,
                                     Clock::time_point now) {
    PlayerState* me = player(session.playerId);
    if (me == nullptr || options_.faults.joinFails) return send(session.connection, noRoom(4));
    const int stakeRoom = ludo::rules::stakeRoomOf(request.integer(key::goldenRoom));
    const int privateCode = std::max(request.integer(key::privateCode), 0);
    if (privateCode != 0 && !mayTryCode(session, now)) return send(session.connection, noRoom(4));
    for (auto& [number, room] : rooms_) {
        if (room.started || room.stakeRoom != stakeRoom || room.privateCode != privateCode) continue;
        // Exactly one human must be waiting. A room whose creator has not subscribed yet has no
        // seats and is passed over.
        if (room.seats.size() != 1 || room.hasComputer() || room.freeSeats() <= 0) continue;
        if (isMember(room, me->record.id)) continue;
        reserve(room, *me);
        return send(session.connection,
                    ServerMessage::makeReply(4, Pawnloom::ResultOk, roomMembers(room).print()));
    }
    // Finding no room for a code counts as a wrong try; a search for a public room is free.
    if (privateCode != 0) session.codeTries -= 1;
    send(session.connection, noRoom(4));
}

// The creator gets a reservation, not a seat, and that reservation keeps the room alive until they
// subscribe.
void GameServer::createTurnRoom(Session& session, const Pawnloom::JsonPayload& request) {
    PlayerState* me = player(session.playerId);
    if (me == nullptr) return;
    Room& room = createRoom(request);
    reserve(room, *me);
    send(session.connection,
         ServerMessage::makeUpdate(Pawnloom::UpdateRoomCreated, roomMembers(room).print()));
}

// Joins one room by id and takes a reservation in it. A member who asks again skips the seat and
// code checks and simply gets the room's data once more.
void GameServer::joinRoom(Session& session, const Pawnloom::JsonPayload& request, Clock::time_point now) {
    PlayerState* me = player(session.playerId);
    Room* room = findRoom(request.string(key::roomId));
    if (me == nullptr || room == nullptr || room->started || options_.faults.joinFails) {
        return send(session.connection, noRoom(2));
    }
    if (!isMember(*room, me->record.id)) {
        if (room->freeSeats() <= 0) return send(session.connection, noRoom(2));
        // A private room's id is no secret (ids count up); its code is.
        if (room->privateCode != 0) {
            // Asked before the codes are compared, so with the allowance used up even the right
            // code is refused.
            if (!mayTryCode(session, now)) return send(session.connection, noRoom(2));
            // A negative code becomes 0, which cannot match because the room's code is not zero
            // here.
            if (std::max(request.integer(key::privateCode), 0) != room->privateCode) {
                session.codeTries -= 1;
                logEvent(session.connection, "refused a join of a private room with a wrong code");
                return send(session.connection, noRoom(2));
            }
        }
        reserve(*room, *me);
    }
    send(session.connection, ServerMessage::makeReply(2, Pawnloom::ResultOk, roomMembers(*room).print()));
}

// Gives the sender a seat, using up the reservation if there is one. A public room also seats a
// player without a reservation while it has room.
void GameServer::subscribeRoom(Session& session, const Pawnloom::JsonPayload& request) {
    const std::string roomId = request.string(key::roomId);
    if (request.string(key::playerId) != session.playerId) {
        logEvent(session.connection, "dropped a subscription for another player");
        return;
    }
    PlayerState* me = player(session.playerId);
    Room* room = findRoom(roomId);
    const auto refuse = [&] {
        send(session.connection,
             ServerMessage::makeReply(
                 5, kResultNoRoom,
                 JsonObject().string(key::roomId, roomId).string(key::playerId, session.playerId).print()));
    };
    if (me == nullptr || room == nullptr) return refuse();
    // A repeated subscription must not add a second seat, so the existing one is described again,
    // to the sender alone.
    if (const int seat = room->seatOf(me->record.id); seat >= 0) {
        const ServerMessage again =
            ServerMessage::makeReply(5, Pawnloom::ResultOk, subscribeReply(*room, room->seats[seat]).print());
        return send(session.connection, again);
    }
    const bool reserved = room->reservedFor(me->record.id);
    // A private room seats only those its code let in (requests 2 and 4 reserve their seat).
    if (room->started || (!reserved && (room->freeSeats() <= 0 || room->privateCode != 0))) return refuse();
    // The profile's box type is only a wish; the seat may get another colour if that one is taken.
    const Seat& seat = seatPlayer(*room, *me, me->profile.boxType);
    // The other members learn of the newcomer from this same reply.
    sendToMembers(*room,
                  ServerMessage::makeReply(5, Pawnloom::ResultOk, subscribeReply(*room, seat).print()));
}

void GameServer::getLiveRoomInfo(Session& session, const Pawnloom::JsonPayload& request) {
    const Room* room = findRoom(request.string(key::roomId));
    // Someone outside the room gets the same answer as for a room that does not exist.
    if (room == nullptr || !isMember(*room, session.playerId)) {
        JsonObject none;
        none.string(key::roomId, "").objects(key::players, {});
        return send(session.connection, ServerMessage::makeReply(10, kResultNoRoom, none.print()));
    }
    JsonObject live = roomMembers(*room);
    live.objects(key::players,
                 options_.faults.emptyPlayerList ? std::vector<JsonObject>{} : seatedPlayers(*room, false));
    send(session.connection, ServerMessage::makeReply(10, Pawnloom::ResultOk, live.print()));
}

// Seats a computer opponent for a sender who waits alone in a public room. The computer belongs to
// the sender's session and is removed by forgetComputer when its seat goes or no human is left.
void GameServer::createSystemPlayer(Session& session, const Pawnloom::JsonPayload& request) {
    if (!isSigned(request)) {
        logEvent(session.connection, "refused a computer player with a bad signature");
        return;
    }
    Room* room = findRoom(request.string(key::roomId));
    if (room == nullptr || room->started || room->privateCode != 0 || room->seats.size() != 1 ||
        room->seatOf(session.playerId) != 0 || room->freeSeats() <= 0) {
        logEvent(session.connection, "no computer player: the room is not the sender's, open and public");
        return;
    }
    // Any id of three characters or more may be a human's account, so a computer's is one nobody holds.
    std::string id;
    // Ids held in memory or in the store are skipped: if "cpu7" is taken, the counter moves on and
    // "cpu8" is tried.
    do {
        id = "cpu" + std::to_string(nextComputer_++);
    } while (players_.count(id) != 0 || store_.find(id));
    PlayerState& computer = players_[id];
    computer.computer = true;
    computer.ownerId = session.playerId;
    computer.record.id = id;
    const int score = request.integer(key::playerScore);
    // A score of 0 is kept; only a negative one gets the default.
    computer.record.balance = score >= 0 ? score : kComputerScore;
    computer.profile.name = PlayerProfile::cut(request.string(key::playerName));
    computer.profile.imageUrl = PlayerProfile::cut(request.string(key::playerImageUrl));
    computer.profile.country = PlayerProfile::cut(request.string(key::playerCountry));
    computer.profile.boxType = request.integer(key::playerBoxType);
    // The owner's list must name the computer as well as players_; forgetComputer later removes it
    // from both.
    session.computers.push_back(id);
    const Seat& seat = seatPlayer(*room, computer, computer.profile.boxType);

    JsonObject created = roomMembers(*room);
    created.string(key::roomId, room->id).objects(key::players, seatedPlayers(*room, true));
    // Members first hear that the computer was created, then get the subscribe reply that a human
    // newcomer would cause.
    sendToMembers(*room, ServerMessage::makeUpdate(Pawnloom::UpdateSystemPlayerCreated, created.print()));
    sendToMembers(*room,
                  ServerMessage::makeReply(5, Pawnloom::ResultOk, subscribeReply(*room, seat).print()));
}

// Answers a member with the room's current data and changes nothing on the server.
void GameServer::updateLastTime(Session& session, const Pawnloom::JsonPayload& request) {
    const Room* room = findRoom(request.string(key::roomId));
    if (request.string(key::playerId) != session.playerId || room == nullptr ||
        !isMember(*room, session.playerId)) {
        return send(session.connection, noRoom(31));
    }
    send(session.connection, ServerMessage::makeReply(31, Pawnloom::ResultOk, roomMembers(*room).print()));
}

// The sender gets the OK before the text is passed on. The length limit counts bytes, so 511 pass
// and 512 are refused.
void GameServer::sendChat(Session& session, const Pawnloom::JsonPayload& request) {
    const std::string chat = request.string(key::chat);
    const PlayerState* me = player(session.playerId);
    const Room* room = nullptr;
    if (me != nullptr) {
        // No room is read from the request, so the latest one in the player's list where they hold
        // a seat is used. With rooms 3 and 7 listed and a seat in both, the chat goes to 7; a
        // reservation is not enough.
        for (auto it = me->rooms.rbegin(); it != me->rooms.rend() && room == nullptr; ++it) {
            const auto found = rooms_.find(*it);
            if (found != rooms_.end() && found->second.seatOf(me->record.id) >= 0) room = &found->second;
        }
    }
    if (room == nullptr) return send(session.connection, ServerMessage::resultOnly(3, kResultNoRoom));
    // The client never sends this much; a longer text would not fit one message.
    if (chat.size() >= 512)
        return send(session.connection, ServerMessage::resultOnly(3, Pawnloom::ResultBadRequest));
    send(session.connection, ServerMessage::resultOnly(3, Pawnloom::ResultOk));
    JsonObject update;
    update.string(key::chat, chat)
        .string(key::sender, me->record.id)
        .string(key::senderName, me->profile.name);
    sendToMembers(*room, ServerMessage::makeUpdate(Pawnloom::UpdateRoomChat, update.print()));
}

// The common head of the room replies. Members print in call order, so whatever a caller adds
// comes after these.
JsonObject GameServer::roomMembers(const Room& room) const {
    JsonObject members;
    members.string(key::roomId, room.id)
        .integer(key::turnTime, room.turnTime)
        .integer(key::minUser, room.minUsers)
        .boolean(key::isActive, room.started)
        .integer(key::maxUser, room.maxUsers)
        .integer(key::privateCode, room.privateCode);
    return members;
}

// The box type sent is the seat's colour, not the profile's wish, so clients see what freeColour
// chose. A player no longer held gives an empty object.
JsonObject GameServer::playerMembers(const Seat& seat) const {
    const auto held = players_.find(seat.playerId);
    JsonObject members;
    if (held == players_.end()) return members;
    const PlayerState& p = held->second;
    members.string(key::playerId, p.record.id)
        .string(key::playerName, p.profile.name)
        .string(key::playerImageUrl, p.profile.imageUrl)
        .string(key::playerCountry, p.profile.country)
        .integer(key::playerSessionId, p.sessionId)
        .string(key::playerFacebookId, p.profile.facebookId)
        .integer(key::playerScore, p.record.balance)
        .integer(key::playerGameWin, p.record.gamesWon)
        .integer(key::playerGamePlayed, p.record.gamesPlayed)
        .integer(key::playerBoxType, seat.colour);
    return members;
}

// Leaves out the balance, games won and games played, and puts the box type before the session id.
JsonObject GameServer::reducedPlayerMembers(const Seat& seat) const {
    const auto held = players_.find(seat.playerId);
    JsonObject members;
    if (held == players_.end()) return members;
    const PlayerState& p = held->second;
    members.string(key::playerId, p.record.id)
        .string(key::playerName, p.profile.name)
        .string(key::playerImageUrl, p.profile.imageUrl)
        .string(key::playerCountry, p.profile.country)
        .integer(key::playerBoxType, seat.colour)
        .integer(key::playerSessionId, p.sessionId)
        .string(key::playerFacebookId, p.profile.facebookId);
    return members;
}

// Keeps seat order with one object per seat, even an empty one, so positions match the seat
// indexes.
std::vector<JsonObject> GameServer::seatedPlayers(const Room& room, bool reduced) const {
    std::vector<JsonObject> list;
    for (const Seat& seat : room.seats)
        list.push_back(reduced ? reducedPlayerMembers(seat) : playerMembers(seat));
    return list;
}

// Describes the room and one seat together. If that player is not held, only the room's part is
// returned.
JsonObject GameServer::subscribeReply(const Room& room, const Seat& seat) const {
    JsonObject reply = roomMembers(room);
    const auto held = players_.find(seat.playerId);
    if (held == players_.end()) return reply;
    const PlayerState& p = held->second;
    reply.string(key::playerId, p.record.id)
        .integer(key::playerSessionId, p.sessionId)
        .string(key::subscriberName, p.profile.name)
        .string(key::playerFacebookId, p.profile.facebookId)
        .integer(key::playerVirtual, p.computer ? 1 : 0)
        .string(key::playerImageUrl, p.profile.imageUrl)
        .string(key::playerCountry, p.profile.country)
        .integer(key::playerScore, p.record.balance)
        .integer(key::playerBoxType, seat.colour);
    return reply;
}

// Entry i belongs to seat i, so the list must be read against the seats as they were when it was
// taken.
std::vector<int> GameServer::skippedTurns(const Room& room) const {
    std::vector<int> counts;
    for (const Seat& seat : room.seats) counts.push_back(seat.skippedTurns);
    return counts;
}

}  // namespace standin
