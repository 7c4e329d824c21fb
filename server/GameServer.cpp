/*
 * Turns client frames into logins, sessions and routed requests, and governs how long players and
 * sessions live. A login finds or creates the player and ties connection, session and player
 * together; any other frame must pass the session checks before dispatch picks its handler. Ending
 * a session undoes those ties and passes the player on to the room-leaving logic. Delayed work
 * waits in two lists that tick drains, while nextDeadline tells the loop when to call again.
 * Messages leave through send, which checks their size and logs them before the outbox gets them.
 */
#include "server/GameServer.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "net/JsonPayload.h"
#include "net/LoginSignature.h"
#include "net/wire/Keys.h"
#include "net/wire/RequestCode.h"
#include "net/wire/ResultCode.h"
#include "server/PlayerStore.h"
#include "server/ServerLog.h"

namespace standin {

namespace key = Pawnloom::wire::key;

namespace {

// Only quoted in the login reply; loginReply adds nothing to the balance for it.
constexpr int kDailyBonus = 1000;
constexpr int kMaxRecoverySeconds = 3600;
constexpr std::size_t kShortestAccountId = 3;
constexpr auto kStoreRetry = std::chrono::milliseconds(100);

int nonNegative(int value) {
    return std::max(value, 0);
}

}  // namespace

// Options, store, log and outbox are held by reference, so the caller must keep all four alive as
// long as the server.
GameServer::GameServer(const ServerOptions& options, PlayerStore& store, ServerLog& log, Outbox& outbox)
    : options_(options), store_(store), log_(log), outbox_(outbox), random_(std::random_device{}()) {}

// Logs the frame before any check, so dropped requests show up in the log too. The checks run from
// cheap to costly: the JSON is parsed only once the connection has a session and the frame carries
// its id.
void GameServer::frameReceived(long long connection, const InboundFrame& frame, Clock::time_point now) {
    log_.frameIn(connection, frame.code, frame.json);
    if (frame.login) {
        handleLogin(connection, frame.json, now);
        return;
    }
    Session* session = sessionOf(connection);
    if (session == nullptr) {
        logEvent(connection, "dropped request " + std::to_string(frame.code) + " sent before the login");
        return;
    }
    // A session field that did not parse counts as foreign, just like a wrong number. The client
    // has to send back the id it got in its login reply.
    if (!frame.session || *frame.session != session->id) {
        logEvent(connection,
                 "dropped request " + std::to_string(frame.code) + " with a foreign session field");
        return;
    }
    // Request codes come from two digits, so they lie between 0 and 99 and the default of -1
    // matches none. Logins have returned earlier and are not affected by this switch.
    if (frame.code == options_.faults.silentCloseOn) {
        logEvent(connection, "closing silently on request " + std::to_string(frame.code));
        outbox_.closeNow(connection);
        return;
    }
    const Pawnloom::JsonPayload request(frame.json);
    if (!request.isObject()) {
        logEvent(connection, "dropped request " + std::to_string(frame.code) + " whose JSON does not parse");
        return;
    }
    dispatch(*session, frame.code, request, now);
}

// A code without a case gets a log line but no answer, and the session goes on.
void GameServer::dispatch(Session& session, int code, const Pawnloom::JsonPayload& request,
                          Clock::time_point now) {
    switch (code) {
        case Pawnloom::RequestJoinRoom:
            return joinRoom(session, request, now);
        case Pawnloom::RequestSendChat:
            return sendChat(session, request);
        case Pawnloom::RequestJoinRoomInUserRange:
            return joinRoomInUserRange(session, request, now);
        case Pawnloom::RequestSubscribeRoom:
            return subscribeRoom(session, request);
        case Pawnloom::RequestCreateTurnRoom:
            return createTurnRoom(session, request);
        case Pawnloom::RequestSendMove:
            return sendMove(session, request, now);
        case Pawnloom::RequestStartGame:
            return startGame(session, request, now);
        case Pawnloom::RequestGetLiveRoomInfo:
            return getLiveRoomInfo(session, request);
        case Pawnloom::RequestSignOut:
            return signOut(session, request);
        case Pawnloom::RequestUpdateScore:
            return updateScore(session, request);
        case Pawnloom::RequestUpdateLastTimeInPlayer:
            return updateLastTime(session, request);
        case Pawnloom::RequestCreateSystemPlayer:
            return createSystemPlayer(session, request);
        default:
            logEvent(session.connection, "dropped request " + std::to_string(code) + ", which has no use");
    }
}

void GameServer::handleLogin(long long connection, const std::string& json, Clock::time_point now) {
    if (options_.faults.loginSilent) return;
    if (sessionOf(connection) != nullptr) {
        logEvent(connection, "dropped a second login on one connection");
        return;
    }
    const Pawnloom::JsonPayload login(json);
    const std::string userName = login.string(key::userName);
    // Checked before any player is looked up, so a login with a bad signature can neither push out
    // a running session nor create a player.
    if (!isSigned(login)) {
        logEvent(connection, "refused a login with a bad signature");
        refuseLogin(connection, Pawnloom::ResultBadRequest, now);
        return;
    }
    if (options_.faults.loginResult != Pawnloom::ResultOk) {
        refuseLogin(connection, options_.faults.loginResult, now);
        return;
    }

    const std::string askedId = login.string(key::playerId);
    const bool account = isAccountId(askedId);
    if (const PlayerState* held = account ? player(askedId) : nullptr;
        held != nullptr && held->sessionId != 0) {
        if (auto old = sessions_.find(held->sessionId); old != sessions_.end()) {
            // Copied first, because endSession erases the session that old points to. It also
            // unlinks the old connection, so a later connectionClosed for it finds no session and
            // does not end anything twice.
            const long long oldConnection = old->second.connection;
            logEvent(oldConnection, "closed: the player logged in again");
            endSession(old->second, now);
            outbox_.closeNow(oldConnection);
        }
    }
    // The account is the id whether or not the login calls itself a registration: the menu's balance
    // sync always does, and a new row for each sync would strand what the server paid the old one.
    bool unreadable = false;
    // Looked up afresh instead of reusing held: endSession may have erased that player through
    // forgetIfIdle. An id that is no account skips the lookup and leads to a new player with a
    // generated id.
    PlayerState* found = account ? knownHuman(askedId, unreadable) : nullptr;
    if (unreadable) {
        // Taken for a new player, the account would start again from what the device claims.
        logEvent(connection, "refused a login: the player database cannot be read now");
        refuseLogin(connection, Pawnloom::ResultConnectionError, now);
        return;
    }
    PlayerState& player = found != nullptr ? *found : newHuman(login, account ? askedId : uniquePlayerId());
    if (found != nullptr) {
        // The login never lowers what the server counted, and never takes the client's balance.
        const PlayerRecord before = player.record;
        player.record.gamesPlayed = std::max(player.record.gamesPlayed, login.integer(key::playerGamePlayed));
        player.record.gamesWon = std::max(player.record.gamesWon, login.integer(key::playerGameWin));
        // Saves only when a count rose. With 12 games stored, a login claiming 10 keeps 12 and
        // writes nothing, while one claiming 15 stores 15.
        if (player.record.gamesPlayed != before.gamesPlayed || player.record.gamesWon != before.gamesWon) {
            store_.save(player.record);
        }
    }

    // The profile is overwritten by each accepted login and is not part of the record handed to
    // the store. An empty player name falls back to the user name.
    PlayerProfile& profile = player.profile;
    profile.name =
        PlayerProfile::cut(login.string(key::playerName).empty() ? userName : login.string(key::playerName));
    profile.imageUrl = PlayerProfile::cut(login.string(key::playerImageUrl));
    profile.facebookId = PlayerProfile::cut(login.string(key::playerFacebookId));
    profile.country = PlayerProfile::cut(login.string(key::playerCountry));
    profile.boxType = login.integer(key::playerBoxType);
    // A claimed 5000 becomes 3600 and a claimed -5 becomes 0.
    profile.recoverySeconds = std::clamp(login.integer(key::playerRecoveryTime), 0, kMaxRecoverySeconds);

    const int sessionId = newSessionId();
    // The links set from here on must agree: sessionOf goes from connection to id to session, and
    // sendToPlayer from player to session to connection. endSession takes them all apart again, so
    // a new link needs its counterpart there.
    Session& session = sessions_[sessionId];
    session.connection = connection;
    session.id = sessionId;
    session.playerId = player.record.id;
    session.recoverySeconds = profile.recoverySeconds;
    session.codeTriesAt = now;
    sessionByConnection_[connection] = session.id;
    player.sessionId = session.id;

    ServerMessage reply =
        ServerMessage::makeReply(0, Pawnloom::ResultOk, loginReply(session, player, login).print());
    // The session is already live while its reply waits. Should it end before the reply is due,
    // endSession removes the queued message.
    if (options_.faults.loginDelayMs > 0) {
        delayed_.push_back({now + std::chrono::milliseconds(options_.faults.loginDelayMs), connection,
                            std::move(reply), false});
        return;
    }
    send(connection, reply);
}

// The result is sent before the close is asked for, at once or later through tick, where the true
// in the delayed entry stands for that close.
void GameServer::refuseLogin(long long connection, int result, Clock::time_point now) {
    ServerMessage reply = ServerMessage::resultOnly(0, result);
    if (options_.faults.loginDelayMs > 0) {
        delayed_.push_back({now + std::chrono::milliseconds(options_.faults.loginDelayMs), connection,
                            std::move(reply), true});
        return;
    }
    send(connection, reply);
    outbox_.closeAfterSending(connection);
}

bool GameServer::isSigned(const Pawnloom::JsonPayload& request) const {
    const std::string userName = request.string(key::userName);
    if (userName.empty()) return false;
    // The signature covers the timestamp and the user name only; the other login fields are not
    // part of it.
    const std::string expected =
        Pawnloom::buildSignature(request.string(key::playerTimestamp), userName, options_.key);
    const std::string given = request.string(key::playerSignature);
    // In constant time, so the answer's timing tells nothing about how much of a guess was right.
    return expected.size() == given.size() && CRYPTO_memcmp(expected.data(), given.data(), given.size()) == 0;
}

bool GameServer::isAccountId(const std::string& id) const {
    // Shorter ids are what a device sends before it has an id of its own; a longer one would not fit the
    // messages that list players; a computer player's id is never a human's account.
    if (id.size() < kShortestAccountId || id.size() > PlayerProfile::kMaxText) return false;
    const auto held = players_.find(id);
    // An id not in memory passes as well: it may be in the store, or be about to be registered.
    return held == players_.end() || !held->second.computer;
}

// Looks in memory first and loads from the store only on a miss, keeping the loaded player in
// players_. The pointer stays good until that entry is erased, even when other players are added.
PlayerState* GameServer::knownHuman(const std::string& id, bool& unreadable) {
    unreadable = false;
    if (auto held = players_.find(id); held != players_.end()) {
        return held->second.computer ? nullptr : &held->second;
    }
    const std::optional<PlayerRecord> stored = store_.find(id, &unreadable);
    // Null covers both an unknown id and a failed read, so the caller has to test unreadable
    // before it treats null as a new player.
    if (!stored) return nullptr;
    PlayerState& player = players_[id];
    player.record = *stored;
    return &player;
}

// The one step of a login that takes the balance the client claims, since a new player has none on
// the server. Negative numbers become 0, and the record is saved at once.
PlayerState& GameServer::newHuman(const Pawnloom::JsonPayload& login, const std::string& id) {
    PlayerState& player = players_[id];
    player.record.id = id;
    player.record.balance = nonNegative(login.integer(key::playerScore));
    player.record.gamesPlayed = nonNegative(login.integer(key::playerGamePlayed));
    player.record.gamesWon = nonNegative(login.integer(key::playerGameWin));
    store_.save(player.record);
    return player;
}

int GameServer::newSessionId() {
    // Ids count up and start again at the first once the int range is used up, past those still held.
    do {
        // The counter starts one below kFirstSessionId, so the first id is 1001. After the largest
        // int it returns to 1001, and if that is still held the loop moves on to 1002. No id is
        // ever 0, which marks a player without a session.
        nextSessionId_ =
            nextSessionId_ < std::numeric_limits<int>::max() ? nextSessionId_ + 1 : kFirstSessionId;
    } while (sessions_.count(nextSessionId_) != 0);
    return nextSessionId_;
}

std::string GameServer::uniquePlayerId() {
    while (true) {
        char text[24];
        // The mask keeps 48 bits, exactly the twelve hex digits printed: 255 gives
        // "pl0000000000ff". With the prefix and the closing null that is 15 of the 24 bytes.
        std::snprintf(text, sizeof text, "pl%012llx",
                      static_cast<unsigned long long>(random_() & 0xFFFFFFFFFFFFULL));
        // Both places are asked, as forgetIfIdle drops idle players from memory while their
        // records stay in the store.
        if (players_.count(text) == 0 && !store_.find(text)) return text;
    }
}

// Balance and game counts come from the server's record, not from the login, so the client learns
// here what the server holds. Device and game fields are echoed from the login after a cut.
JsonObject GameServer::loginReply(const Session& session, const PlayerState& player,
                                  const Pawnloom::JsonPayload& login) const {
    const PlayerProfile& profile = player.profile;
    const std::string version = PlayerProfile::cut(login.string(key::playerGameVersion));
    JsonObject reply;
    reply.integer(key::playerSessionId, session.id)
        .string(key::playerId, player.record.id)
        .integer(key::playerScore, player.record.balance)
        .string(key::playerName, profile.name)
        .string(key::playerImageUrl, profile.imageUrl)
        .integer(key::playerGamePlayed, player.record.gamesPlayed)
        .integer(key::playerGameWin, player.record.gamesWon)
        .string(key::playerFacebookId, profile.facebookId)
        .string(key::playerCountry, profile.country)
        .string(key::playerGameVersion, version)
        .string(key::playerDeviceToken, PlayerProfile::cut(login.string(key::playerDeviceToken)))
        .string(key::playerGameDesc, PlayerProfile::cut(login.string(key::playerGameDesc)))
        .string(key::playerGamePackage, PlayerProfile::cut(login.string(key::playerGamePackage)))
        .string(key::playerGamePlatform, PlayerProfile::cut(login.string(key::playerGamePlatform)))
        .string(key::playerGameTitle, PlayerProfile::cut(login.string(key::playerGameTitle)))
        // The player's own version is the current one: the stand-in never asks anybody to update.
        .string(key::iosCurrentVersion, version)
        .string(key::iosMinVersion, version)
        .string(key::androidCurrentVersion, version)
        .string(key::androidMinVersion, version)
        .integer(key::versionUpdateDisplayMsg, 0)
        .string(key::versionUpdateMsg, "")
        .integer(key::dailyBonus, kDailyBonus);
    return reply;
}

// Null means the connection has not logged in or its session has ended. The pointer is good only
// until endSession erases the session.
Session* GameServer::sessionOf(long long connection) {
    const auto id = sessionByConnection_.find(connection);
    if (id == sessionByConnection_.end()) return nullptr;
    const auto session = sessions_.find(id->second);
    return session == sessions_.end() ? nullptr : &session->second;
}

PlayerState* GameServer::player(const std::string& id) {
    const auto found = players_.find(id);
    return found == players_.end() ? nullptr : &found->second;
}

// A session may act for its own player and for the ids in its computers list.
bool GameServer::ownsPlayer(const Session& session, const std::string& playerId) const {
    return playerId == session.playerId ||
           std::find(session.computers.begin(), session.computers.end(), playerId) != session.computers.end();
}

void GameServer::connectionClosed(long long connection, Clock::time_point now) {
    Session* session = sessionOf(connection);
    if (session == nullptr) {
        // Reached by connections that never logged in and by those whose session ended before the
        // close was reported.
        sessionByConnection_.erase(connection);
        return;
    }
    logEvent(connection, "closed without a sign-out");
    endSession(*session, now);
}

void GameServer::endSession(Session& session, Clock::time_point now) {
    // An option of 0 or more overrides what the client asked for, and 0 itself means no recovery
    // time; only a negative option lets the session's own value count.
    const int recovery = options_.recoverySeconds >= 0 ? options_.recoverySeconds : session.recoverySeconds;
    // This and the recovery time are copied out because the session reference is dead after
    // sessions_.erase, yet both are needed below it.
    const std::string playerId = session.playerId;
    sessionByConnection_.erase(session.connection);
    // Has to run before the session is erased, as the predicate reads session.connection.
    delayed_.erase(
        std::remove_if(delayed_.begin(), delayed_.end(),
                       [&](const DelayedMessage& m) { return m.connection == session.connection; }),
        delayed_.end());
    sessions_.erase(session.id);
    if (PlayerState* gone = player(playerId)) {
        // Cleared before the rooms are left, so sendToPlayer already skips this player while the
        // others are told.
        gone->sessionId = 0;
        leaveAllRooms(*gone, now, recovery);
    }
    forgetIfIdle(playerId);
}

void GameServer::forgetIfIdle(const std::string& playerId) {
    const PlayerState* held = player(playerId);
    // A player still in a room is kept, for example during recovery time, and so is one with a
    // session. Anyone else can go, as a later login loads the record through knownHuman.
    if (held != nullptr && !held->computer && held->sessionId == 0 && held->rooms.empty()) {
        players_.erase(playerId);
    }
}

void GameServer::tick(Clock::time_point now) {
    // Remembered for nextDeadline, which counts the store retry from here.
    lastTick_ = now;
    for (std::size_t i = 0; i < delayed_.size();) {
        if (delayed_[i].due > now) {
            ++i;
            continue;
        }
        // Moved out before the erase, which shifts the next entry into slot i; that is why i does
        // not advance on this path. An entry due exactly now is handled in this pass.
        const DelayedMessage due = std::move(delayed_[i]);
        delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(i));
        send(due.connection, due.message);
        if (due.closeAfter) outbox_.closeAfterSending(due.connection);
    }
    std::vector<PendingDrop> due;
    // Puts the waiting drops first and the due ones behind them. partition does not keep the
    // order, so drops due together may run in any sequence.
    const auto notDue =
        std::partition(drops_.begin(), drops_.end(), [&](const PendingDrop& d) { return d.due > now; });
    due.assign(notDue, drops_.end());
    // The due drops are copied and removed before any of them runs, so the loop below does not
    // walk drops_ while dropVanished works.
    drops_.erase(notDue, drops_.end());
    for (const PendingDrop& drop : due) dropVanished(drop);
}

// Gives the earliest moment at which tick has something to do, or nothing when no work is waiting.
// With a message due in 300 ms and a drop in 200 ms it is the drop's time, unless unstored saves
// bring it forward to 100 ms after the last tick.
std::optional<GameServer::Clock::time_point> GameServer::nextDeadline() const {
    std::optional<Clock::time_point> next;
    const auto consider = [&](Clock::time_point t) {
        if (!next || t < *next) next = t;
    };
    for (const auto& message : delayed_) consider(message.due);
    for (const auto& drop : drops_) consider(drop.due);
    // Saves a busy file refused go with the loop's next commit, which this wakes it for.
    if (store_.hasUnstored()) consider(lastTick_ + kStoreRetry);
    return next;
}

void GameServer::send(long long connection, const ServerMessage& message) {
    // The limit applies to header and JSON together. A message above it is logged and dropped, and
    // the caller is not told.
    if (ServerMessage::kHeaderSize + message.json.size() > ServerMessage::kMaxSize) {
        logEvent(connection, "did not send an answer of " + std::to_string(message.json.size()) + " bytes");
        return;
    }
    log_.frameOut(connection, message.reply, message.type, message.result, message.json);
    outbox_.send(connection, message);
}

// Computer players and players without a session are skipped silently, so callers need not check
// who is online.
void GameServer::sendToPlayer(const std::string& playerId, const ServerMessage& message) {
    const PlayerState* target = player(playerId);
    if (target == nullptr || target->computer || target->sessionId == 0) return;
    const auto session = sessions_.find(target->sessionId);
    if (session != sessions_.end()) send(session->second.connection, message);
}

// No seat is left out for being the sender's: a seated player whose own request caused the message
// gets it too.
void GameServer::sendToMembers(const Room& room, const ServerMessage& message) {
    for (const Seat& seat : room.seats) {
        if (!seat.computer) sendToPlayer(seat.playerId, message);
    }
}

void GameServer::logEvent(long long connection, const std::string& what) {
    log_.event(connection, what);
}

}  // namespace standin
