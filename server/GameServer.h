#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/InboundFrame.h"
#include "server/JsonObject.h"
#include "server/Outbox.h"
#include "server/PlayerState.h"
#include "server/Room.h"
#include "server/ServerOptions.h"
#include "server/Session.h"

namespace Pawnloom {
class JsonPayload;
}

namespace standin {

class PlayerStore;
class ServerLog;

// The game logic of the stand-in server: logins, players, rooms, seats, the match with its turns, captures
// and end, and the answers each request gets. It runs on the poll loop's thread only; the loop hands it
// every frame, every closed connection and the passing time, and it answers through the outbox.
class GameServer {
  public:
    using Clock = std::chrono::steady_clock;

    GameServer(const ServerOptions& options, PlayerStore& store, ServerLog& log, Outbox& outbox);

    void frameReceived(long long connection, const InboundFrame& frame, Clock::time_point now);
    // The connection is gone, by the client's close or ours; a seated player counts as signed out once its
    // recovery time has passed.
    void connectionClosed(long long connection, Clock::time_point now);
    // Runs what is due: delayed login replies and the sign-outs of vanished players.
    void tick(Clock::time_point now);
    std::optional<Clock::time_point> nextDeadline() const;

    std::size_t sessionCount() const { return sessions_.size(); }
    std::size_t roomCount() const { return rooms_.size(); }
    std::size_t playerCount() const { return players_.size(); }

  private:
    struct PendingDrop {
        Clock::time_point due;
        std::string playerId;
        long long room = 0;
    };
    struct DelayedMessage {
        Clock::time_point due;
        long long connection = 0;
        ServerMessage message;
        bool closeAfter = false;
    };

    // Sessions and players.
    void handleLogin(long long connection, const std::string& json, Clock::time_point now);
    void refuseLogin(long long connection, int result, Clock::time_point now);
    // The request's signature over its userName with the server's key; never for a request without one.
    bool isSigned(const Pawnloom::JsonPayload& request) const;
    // The login's player id names an account: a known one, or one to register under that id.
    bool isAccountId(const std::string& id) const;
    // Nothing for an id nobody holds; unreadable when the file could not tell.
    PlayerState* knownHuman(const std::string& id, bool& unreadable);
    PlayerState& newHuman(const Pawnloom::JsonPayload& login, const std::string& id);
    std::string uniquePlayerId();
    int newSessionId();
    JsonObject loginReply(const Session& session, const PlayerState& player,
                          const Pawnloom::JsonPayload& login) const;
    Session* sessionOf(long long connection);
    PlayerState* player(const std::string& id);
    void endSession(Session& session, Clock::time_point now);
    void forgetIfIdle(const std::string& playerId);
    bool ownsPlayer(const Session& session, const std::string& playerId) const;

    // Requests.
    void dispatch(Session& session, int code, const Pawnloom::JsonPayload& request, Clock::time_point now);
    void joinRoomInUserRange(Session& session, const Pawnloom::JsonPayload& request, Clock::time_point now);
    void createTurnRoom(Session& session, const Pawnloom::JsonPayload& request);
    void joinRoom(Session& session, const Pawnloom::JsonPayload& request, Clock::time_point now);
    // Whether the session may try a private code now; a wrong one then costs it one of its tries.
    bool mayTryCode(Session& session, Clock::time_point now);
    void subscribeRoom(Session& session, const Pawnloom::JsonPayload& request);
    void getLiveRoomInfo(Session& session, const Pawnloom::JsonPayload& request);
    void createSystemPlayer(Session& session, const Pawnloom::JsonPayload& request);
    void startGame(Session& session, const Pawnloom::JsonPayload& request, Clock::time_point now);
    void sendMove(Session& session, const Pawnloom::JsonPayload& request, Clock::time_point now);
    void updateLastTime(Session& session, const Pawnloom::JsonPayload& request);
    void updateScore(Session& session, const Pawnloom::JsonPayload& request);
    void signOut(Session& session, const Pawnloom::JsonPayload& request);
    void sendChat(Session& session, const Pawnloom::JsonPayload& request);

    // Rooms and matches.
    Room* findRoom(const std::string& id);
    Room& createRoom(const Pawnloom::JsonPayload& request);
    bool isMember(const Room& room, const std::string& playerId) const;
    void reserve(Room& room, PlayerState& player);
    Seat& seatPlayer(Room& room, PlayerState& player, int wantedColour);
    int freeColour(const Room& room, int wanted) const;
    void startMatch(Room& room, Clock::time_point now);
    void finishMatch(Room& room, int winnerSeat);
    // Takes the seat out of the room and tells the members; announceToLeaver sends the update to the
    // leaving player too (a player dropped by the server).
    void removeSeat(Room& room, int seat, bool announceToLeaver);
    void removeRoomIfEmpty(long long number);
    // The player no longer waits for a seat in the room; the room goes when nobody is left in it.
    void dropReservation(Room& room, const std::string& playerId);
    void leaveRoomList(PlayerState& player, long long room);
    // The computer player leaves the server's players and its owner's list.
    void forgetComputer(const std::string& id);
    void leaveAllRooms(PlayerState& player, Clock::time_point now, int recoverySeconds);
    void dropVanished(const PendingDrop& drop);

    // Messages.
    JsonObject roomMembers(const Room& room) const;
    JsonObject playerMembers(const Seat& seat) const;
    JsonObject reducedPlayerMembers(const Seat& seat) const;
    std::vector<JsonObject> seatedPlayers(const Room& room, bool reduced) const;
    JsonObject subscribeReply(const Room& room, const Seat& seat) const;
    std::vector<int> skippedTurns(const Room& room) const;
    void send(long long connection, const ServerMessage& message);
    void sendToPlayer(const std::string& playerId, const ServerMessage& message);
    void sendToMembers(const Room& room, const ServerMessage& message);
    void logEvent(long long connection, const std::string& what);

    const ServerOptions& options_;
    PlayerStore& store_;
    ServerLog& log_;
    Outbox& outbox_;

    std::unordered_map<std::string, PlayerState> players_;
    std::unordered_map<int, Session> sessions_;
    std::unordered_map<long long, int> sessionByConnection_;
    std::map<long long, Room> rooms_;
    std::vector<PendingDrop> drops_;
    std::vector<DelayedMessage> delayed_;
    static constexpr int kFirstSessionId = 1001;
    int nextSessionId_ = kFirstSessionId - 1;
    long long nextRoomNumber_ = 1;
    long long nextComputer_ = 1;
    std::mt19937_64 random_;
    Clock::time_point lastTick_{};
};

}  // namespace standin
