/*
 * Turns server messages into plain structs in two stages. The first splits a message into four
 * header bytes and the payload behind them; the second reads a JSON payload into room, move, chat
 * or player structs. Decoders for array elements, rooms and moves fetch their members in one call
 * on a JsonObject, the others ask the JsonPayload name by name. Some return a new struct, while
 * others fill one the caller passes and leave the members they don't name as they were.
 */
#include "net/MessageDecoders.h"

#include <array>
#include <string_view>

namespace Pawnloom {

namespace {

// Both the length check and the start of the payload rest on this value.
constexpr std::size_t MessageHeaderSize = 4;

// The caller must have checked that index lies within the message. The byte isn't checked to be a
// digit: '7' gives 7, but 'A' gives 17 and byte 0x02 gives -46. The cast keeps bytes from 0x80 up
// positive where char is signed.
int headerDigit(std::string_view message, std::size_t index) {
    return static_cast<unsigned char>(message[index]) - '0';
}

// Fills the parts that replies and notifications share. Byte 1 is left to the callers, since its
// meaning differs between the two.
template <class Header>
Header buildHeader(std::string_view message) {
    Header header;
    // A message too short for a header yields the header as constructed, with none of its members
    // set from the message.
    if (message.size() < MessageHeaderSize) return header;
    header.kind = headerDigit(message, 0);
    header.result = headerDigit(message, 2);
    // Byte 3 is kept as its raw code, unlike the digits before it: "1203{}" gives kind 1, result
    // 0, payload type 51 (the code of '3') and a payload of size 2.
    header.payloadType = static_cast<unsigned char>(message[3]);
    header.payload = message.substr(MessageHeaderSize);
    header.payloadSize = static_cast<int>(header.payload.size());
    return header;
}

player_struct& buildArrayPlayer(player_struct& player, const JsonObject& element, PlayerMembers members) {
    static constexpr std::array<std::string_view, 10> Names{
        "playerid",         "playername",  "playerimageurl", "playercountry",    "playersessionid",
        "playerfacebookid", "playerscore", "playergamewin",  "playergameplayed", "playerboxtype"};
    // The bindings match Names by position alone, so a name added or moved there needs the same
    // change here. The order isn't that of the assignments below: boxType comes last.
    const auto [id, name, imageUrl, country, sessionId, facebookId, score, gamesWon, gamesPlayed, boxType] =
        element.members(Names);
    player.playerId = id.string();
    player.name = name.string();
    player.imageUrl = imageUrl.string();
    player.country = country.string();
    player.sessionId = sessionId.integer();
    player.facebookId = facebookId.string();
    player.boxType = boxType.integer();
    // The reduced element (a computer seat) carries no record.
    if (members == PlayerMembers::Full) {
        // A reduced element leaves these three members at the values the player already had.
        player.score = score.integer();
        player.gamesWon = gamesWon.integer();
        player.gamesPlayed = gamesPlayed.integer();
    }
    return player;
}

}  // namespace

response_struct buildResponse(std::string_view message) {
    response_struct header = buildHeader<response_struct>(message);
    // buildHeader returns early on a short message without saying so, so the length is tested
    // again before byte 1 is read.
    if (message.size() >= MessageHeaderSize) header.requestType = headerDigit(message, 1);
    return header;
}

notify_struct buildNotify(std::string_view message) {
    notify_struct header = buildHeader<notify_struct>(message);
    // The byte that names the request in a reply names the kind of update here.
    if (message.size() >= MessageHeaderSize) header.updateType = headerDigit(message, 1);
    return header;
}

// Looks at the first byte only, so it also works on a message shorter than a header. It compares
// with the character '1', not the number 1, and an empty message is no reply.
bool isReplyMessage(std::string_view message) {
    return !message.empty() && message[0] == '1';
}

void buildRoomData(room_struct& room, const JsonObject& object) {
    static constexpr std::array<std::string_view, 6> Names{"roomid",   "turntime", "minuser",
                                                           "isactive", "maxuser",  "privatecode"};
    // Positions must agree with Names, as in buildArrayPlayer: maxUsers is fifth, after active.
    const auto [id, turnTime, minUsers, active, maxUsers, privateCode] = object.members(Names);
    room.roomId = id.string();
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
    // The temporary JsonPayload lives until the end of this full expression, so it outlasts the
    // nested call that reads from it.
    buildRoomData(room, JsonPayload(payload));
}

move_struct buildMoveEvent(const JsonPayload& payload) {
    static constexpr std::array<std::string_view, 6> Names{"sender", "nextturn",  "movedata",
                                                           "id",     "emptyturn", "nextturnindex"};
    // Matched to Names by position. The room's id arrives as plain "id" here, not as "roomid" as
    // in buildRoomData.
    const auto [sender, nextTurn, moveData, id, emptyTurn, nextTurnIndex] = payload.object().members(Names);
    move_struct move;
    move.sender = sender.string();
    move.nextTurn = nextTurn.string();
    move.moveData = moveData.string();
    move.roomId = id.string();
    // The one list in a move; the other members are single values.
    move.emptyTurn = emptyTurn.integers();
    move.nextTurnIndex = nextTurnIndex.integer();
    return move;
}

move_struct buildMoveEvent(std::string_view payload) {
    return buildMoveEvent(JsonPayload(payload));
}

chat_struct buildChatEvent(const JsonPayload& payload) {
    chat_struct chat;
    chat.chat = payload.string("chat");
    chat.sender = payload.string("sender");
    chat.senderName = payload.string("sendername");
    return chat;
}

void buildPlayers(liveroom_struct& room, const JsonPayload& payload, PlayerMembers members) {
    const JsonValue players = payload.object().member("players");
    // Sizes the vector once up front, so that an empty one doesn't reallocate and move its players
    // while it grows; a missing array reserves nothing. Players already in the room are kept and
    // the new ones go behind them, so a caller that wants a fresh list must clear it first.
    room.players.reserve(static_cast<std::size_t>(players.arraySize()));
    // One walk along the array (reading element i from the array's start each time is quadratic), and each
    // player built where it stays.
    JsonObject::forEachElement(players, [&](const JsonObject& element) {
        // The reference from emplace_back is used only within this call, since a later
        // emplace_back may move the players.
        buildArrayPlayer(room.players.emplace_back(), element, members);
    });
}

player_struct buildSubscribedPlayer(const JsonPayload& payload) {
    player_struct player;
    player.playerId = payload.string("playerid");
    player.sessionId = payload.integer("playersessionid");
    // The name comes from "username" here, while the array and login decoders read "playername".
    // The record of games isn't read at all.
    player.name = payload.string("username");
    player.facebookId = payload.string("playerfacebookid");
    player.isVirtual = payload.integer("playervirtual");
    player.imageUrl = payload.string("playerimageurl");
    player.country = payload.string("playercountry");
    player.score = payload.integer("playerscore");
    player.boxType = payload.integer("playerboxtype");
    return player;
}

// Refreshes a player in place: session id, box type and isVirtual aren't read from the login reply
// and keep their values.
void buildLoginPlayer(player_struct& player, const JsonPayload& payload) {
    player.playerId = payload.string("playerid");
    player.name = payload.string("playername");
    player.imageUrl = payload.string("playerimageurl");
    player.score = payload.integer("playerscore");
    player.gamesPlayed = payload.integer("playergameplayed");
    player.gamesWon = payload.integer("playergamewin");
    player.facebookId = payload.string("playerfacebookid");
    player.country = payload.string("playercountry");
    player.gameVersion = payload.string("playergameversion");
    player.deviceToken = payload.string("playerdevicetoken");
    player.gameDescription = payload.string("playergamedesc");
    player.gamePackage = payload.string("playergamepackage");
    player.gamePlatform = payload.string("playergameplatform");
    player.gameTitle = payload.string("playergametitle");
    player.iosCurrentVersion = payload.string("ios_current_version");
    player.iosMinVersion = payload.string("ios_min_version");
    player.androidCurrentVersion = payload.string("android_current_version");
    player.androidMinVersion = payload.string("android_min_version");
    player.versionUpdateDisplay = payload.integer("version_update_displaymsg");
    player.versionUpdateMessage = payload.string("version_update_msg");
    player.dailyBonus = payload.integer("daily_bonus");
    // Has to follow the read of androidCurrentVersion above, or it would copy the value from
    // before this reply. The iOS versions are stored but play no part in it.
    player.latestVersion = player.androidCurrentVersion;
}

}  // namespace Pawnloom
