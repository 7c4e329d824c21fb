/*
 * Turns the text of one server message into the records the game works with. The header builders
 * cut off the four leading bytes and leave the rest as payload, and the payload builders then look
 * up members by key and copy them into structs. Strings pass through readText and the counts of a
 * player's record through readCount, while the other numbers come straight from the JSON reader.
 * No state is kept between calls, so the builders depend on their arguments alone.
 */
#include "net/MessageDecoders.h"

#include <array>
#include <climits>
#include <cmath>
#include <optional>
#include <string_view>

#include "net/NetLog.h"
#include "net/TextCoding.h"
#include "net/wire/Frame.h"
#include "net/wire/Keys.h"

namespace Pawnloom {

namespace key = wire::key;

namespace {

using wire::MessageHeaderSize;

// The cast to unsigned keeps a byte of 0x80 or more from turning negative before the subtraction:
// '1' (49) gives 1, but a raw 0x02 gives -46, so a result outside 0 to 9 means the byte was no
// digit. The index must lie inside the message, which callers check first.
int headerDigit(std::string_view message, std::size_t index) {
    return static_cast<unsigned char>(message[index]) - '0';
}

// Fills the fields that replies and updates share. Byte 1 is left to the caller, because the two
// structs keep it under different names.
template <class Header>
Header buildHeader(std::string_view message) {
    Header header;
    // A message of exactly four bytes passes, and substr at its end yields an empty payload rather
    // than throwing.
    if (message.size() < MessageHeaderSize) return header;
    header.kind = headerDigit(message, 0);
    header.result = headerDigit(message, 2);
    header.payloadType = static_cast<unsigned char>(message[3]);
    header.payload = message.substr(MessageHeaderSize);
    header.payloadSize = static_cast<int>(header.payload.size());
    return header;
}

player_struct& buildArrayPlayer(player_struct& player, const JsonObjectReader& element,
                                PlayerMembers members) {
    static constexpr std::array<std::string_view, 10> Names{
        key::playerId,         key::playerName,       key::playerImageUrl, key::playerCountry,
        key::playerSessionId,  key::playerFacebookId, key::playerScore,    key::playerGameWin,
        key::playerGamePlayed, key::playerBoxType};
    // The bindings match Names by position alone. A key added or moved there must move here too,
    // or a value lands in the wrong field, with no compile error where the types agree.
    const auto [id, name, imageUrl, country, sessionId, facebookId, score, gamesWon, gamesPlayed, boxType] =
        element.members(Names);
    player.playerId = readText(id);
    player.name = readText(name);
    player.imageUrl = readText(imageUrl);
    player.country = readText(country);
    player.sessionId = sessionId.integer();
    player.facebookId = readText(facebookId);
    player.boxType = boxType.integer();
    // The reduced element (a computer seat) carries no record.
    if (members == PlayerMembers::Full) {
        player.score = readCount(score, key::playerScore);
        player.gamesWon = readCount(gamesWon, key::playerGameWin);
        player.gamesPlayed = readCount(gamesPlayed, key::playerGamePlayed);
    }
    return player;
}

}  // namespace

std::string readText(const JsonValue& value) {
    return validUtf8(value.string());
}

std::string readText(const JsonPayload& payload, const char* name) {
    return readText(payload.object().member(name));
}

int readCount(const JsonValue& value, const char* name) {
    constexpr int Missing = -1;
    // A missing member leaves before the log line, since absence is ordinary and only a wrong
    // value is worth reporting.
    if (!value.exists()) return Missing;
    const std::optional<double> number = value.number();
    const double amount = number.value_or(0);
    // A fraction is cut off, as every integer the client reads is.
    if (!number || !std::isfinite(amount) || amount < 0 || amount >= static_cast<double>(INT_MAX) + 1) {
        NetLog::write(std::string("a server reply's \"") + name +
                      "\" is not a count from 0 up; the value held stays");
        return Missing;
    }
    // The range test above has to come first: converting a double that doesn't fit an int is
    // undefined behaviour.
    return static_cast<int>(amount);
}

int readCount(const JsonPayload& payload, const char* name) {
    return readCount(payload.object().member(name), name);
}

response_struct buildResponse(std::string_view message) {
    response_struct header = buildHeader<response_struct>(message);
    // buildHeader's own length test doesn't cover this read, so it is repeated before byte 1 is
    // touched.
    if (message.size() >= MessageHeaderSize) header.requestType = headerDigit(message, 1);
    return header;
}

notify_struct buildNotify(std::string_view message) {
    notify_struct header = buildHeader<notify_struct>(message);
    if (message.size() >= MessageHeaderSize) header.updateType = headerDigit(message, 1);
    return header;
}

bool isReplyMessage(std::string_view message) {
    // The test for empty comes first because indexing an empty view is undefined.
    return !message.empty() && message[0] == wire::ReplyKind;
}

void buildRoomData(room_struct& room, const JsonObjectReader& object) {
    static constexpr std::array<std::string_view, 6> Names{key::roomId,   key::turnTime, key::minUser,
                                                           key::isActive, key::maxUser,  key::privateCode};
    // Four of the six are read as integers, so exchanging two names here would compile and quietly
    // swap, say, minUsers and maxUsers. Keep the order equal to Names.
    const auto [id, turnTime, minUsers, active, maxUsers, privateCode] = object.members(Names);
    room.roomId = readText(id);
    room.turnTime = turnTime.integer();
    room.minUsers = minUsers.integer();
    room.isActive = active.boolean();
    room.maxUsers = maxUsers.integer();
    room.privateCode = privateCode.integer();
}

void buildRoomData(room_struct& room, const JsonPayload& payload) {
    buildRoomData(room, payload.object());
}

void buildRoomData(room_struct& room, std::string_view payload) {
    buildRoomData(room, JsonPayload(payload));
}

// The move text is read under moveDataRelayed, not under the moveDataSent key that
// RequestPayloads::sendMove writes.
move_struct buildMoveEvent(const JsonPayload& payload) {
    static constexpr std::array<std::string_view, 6> Names{key::sender, key::nextTurn,  key::moveDataRelayed,
                                                           key::id,     key::emptyTurn, key::nextTurnIndex};
    const auto [sender, nextTurn, moveData, id, emptyTurn, nextTurnIndex] = payload.object().members(Names);
    move_struct move;
    move.sender = readText(sender);
    move.nextTurn = readText(nextTurn);
    move.moveData = readText(moveData);
    move.roomId = readText(id);
    move.emptyTurn = emptyTurn.integers();
    move.nextTurnIndex = nextTurnIndex.integer();
    return move;
}

move_struct buildMoveEvent(std::string_view payload) {
    // The temporary payload lives until the call returns, long enough for the members to be read
    // into the move.
    return buildMoveEvent(JsonPayload(payload));
}

chat_struct buildChatEvent(const JsonPayload& payload) {
    chat_struct chat;
    chat.chat = readText(payload, key::chat);
    chat.sender = readText(payload, key::sender);
    chat.senderName = readText(payload, key::senderName);
    return chat;
}

void buildPlayers(liveroom_struct& room, const JsonPayload& payload, PlayerMembers members) {
    const JsonValue players = payload.object().member(key::players);
    // Room for the whole array is made up front, so a room that starts without players isn't
    // reallocated while its records are filled.
    room.players.reserve(static_cast<std::size_t>(players.arraySize()));
    // One walk along the array (reading element i from the array's start each time is quadratic), and each
    // player built where it stays.
    JsonObjectReader::forEachElement(players, [&](const JsonObjectReader& element) {
        // Players are appended and earlier ones are not cleared, so a second call on the same room
        // adds to its list.
        buildArrayPlayer(room.players.emplace_back(), element, members);
    });
}

// Games won and games played are not read here and stay as player_struct initialises them.
player_struct buildSubscribedPlayer(const JsonPayload& payload) {
    player_struct player;
    player.playerId = readText(payload, key::playerId);
    player.sessionId = payload.integer(key::playerSessionId);
    player.name = readText(payload, key::subscriberName);
    player.facebookId = readText(payload, key::playerFacebookId);
    player.isVirtual = payload.integer(key::playerVirtual);
    player.imageUrl = readText(payload, key::playerImageUrl);
    player.country = readText(payload, key::playerCountry);
    player.score = readCount(payload, key::playerScore);
    player.boxType = payload.integer(key::playerBoxType);
    return player;
}

// Overwrites the given record in place. A count that is missing or unusable is stored as -1, which
// code using the record must tell apart from a real 0.
void buildLoginPlayer(player_struct& player, const JsonPayload& payload) {
    player.playerId = readText(payload, key::playerId);
    player.name = readText(payload, key::playerName);
    player.imageUrl = readText(payload, key::playerImageUrl);
    player.score = readCount(payload, key::playerScore);
    player.gamesPlayed = readCount(payload, key::playerGamePlayed);
    player.gamesWon = readCount(payload, key::playerGameWin);
    player.facebookId = readText(payload, key::playerFacebookId);
    player.country = readText(payload, key::playerCountry);
    player.gameVersion = readText(payload, key::playerGameVersion);
    player.deviceToken = readText(payload, key::playerDeviceToken);
    player.gameDescription = readText(payload, key::playerGameDesc);
    player.gamePackage = readText(payload, key::playerGamePackage);
    player.gamePlatform = readText(payload, key::playerGamePlatform);
    player.gameTitle = readText(payload, key::playerGameTitle);
    player.iosCurrentVersion = readText(payload, key::iosCurrentVersion);
    player.iosMinVersion = readText(payload, key::iosMinVersion);
    player.androidCurrentVersion = readText(payload, key::androidCurrentVersion);
    player.androidMinVersion = readText(payload, key::androidMinVersion);
    player.versionUpdateDisplay = readCount(payload, key::versionUpdateDisplayMsg);
    player.versionUpdateMessage = readText(payload, key::versionUpdateMsg);
    player.dailyBonus = readCount(payload, key::dailyBonus);
    // Has to follow the assignment of androidCurrentVersion, or it would copy the value from
    // before this reply.
    player.latestVersion = player.androidCurrentVersion;
}

}  // namespace Pawnloom
