#include "net/MessageDecoders.h"

namespace Pawnloom {

namespace {

constexpr std::size_t MessageHeaderSize = 4;

int headerDigit(std::string_view message, std::size_t index) {
    return static_cast<unsigned char>(message[index]) - '0';
}

template <class Header>
Header buildHeader(std::string_view message) {
    Header header;
    if (message.size() < MessageHeaderSize) return header;
    header.kind = headerDigit(message, 0);
    header.result = headerDigit(message, 2);
    header.payloadType = static_cast<unsigned char>(message[3]);
    header.payload = message.substr(MessageHeaderSize);
    header.payloadSize = static_cast<int>(header.payload.size());
    return header;
}

player_struct buildArrayPlayer(const JsonPayload& payload, int index, PlayerMembers members) {
    player_struct player;
    player.playerId = payload.stringFromArray("players", "playerid", index);
    player.name = payload.stringFromArray("players", "playername", index);
    player.imageUrl = payload.stringFromArray("players", "playerimageurl", index);
    player.country = payload.stringFromArray("players", "playercountry", index);
    if (members == PlayerMembers::Reduced) {
        player.boxType = payload.integerFromArray("players", "playerboxtype", index);
        player.sessionId = payload.integerFromArray("players", "playersessionid", index);
        player.facebookId = payload.stringFromArray("players", "playerfacebookid", index);
        return player;
    }
    player.sessionId = payload.integerFromArray("players", "playersessionid", index);
    player.facebookId = payload.stringFromArray("players", "playerfacebookid", index);
    player.score = payload.integerFromArray("players", "playerscore", index);
    player.gamesWon = payload.integerFromArray("players", "playergamewin", index);
    player.gamesPlayed = payload.integerFromArray("players", "playergameplayed", index);
    player.boxType = payload.integerFromArray("players", "playerboxtype", index);
    return player;
}

}  // namespace

response_struct buildResponse(std::string_view message) {
    response_struct header = buildHeader<response_struct>(message);
    if (message.size() >= MessageHeaderSize) header.requestType = headerDigit(message, 1);
    return header;
}

notify_struct buildNotify(std::string_view message) {
    notify_struct header = buildHeader<notify_struct>(message);
    if (message.size() >= MessageHeaderSize) header.updateType = headerDigit(message, 1);
    return header;
}

bool isReplyMessage(std::string_view message) {
    return !message.empty() && message[0] == '1';
}

void buildRoomData(room_struct& room, const JsonPayload& payload) {
    room.roomId = payload.string("roomid");
    room.turnTime = payload.integer("turntime");
    room.minUsers = payload.integer("minuser");
    room.isActive = payload.boolean("isactive");
    room.maxUsers = payload.integer("maxuser");
    room.privateCode = payload.integer("privatecode");
}

void buildRoomData(room_struct& room, std::string_view payload) {
    buildRoomData(room, JsonPayload(payload));
}

move_struct buildMoveEvent(const JsonPayload& payload) {
    move_struct move;
    move.sender = payload.string("sender");
    move.nextTurn = payload.string("nextturn");
    move.moveData = payload.string("movedata");
    move.roomId = payload.string("id");
    move.emptyTurn = payload.integerArray("emptyturn");
    move.nextTurnIndex = payload.integer("nextturnindex");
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
    const int count = payload.arraySize("players");
    room.players.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) room.players.push_back(buildArrayPlayer(payload, i, members));
}

player_struct buildSubscribedPlayer(const JsonPayload& payload) {
    player_struct player;
    player.playerId = payload.string("playerid");
    player.sessionId = payload.integer("playersessionid");
    player.name = payload.string("username");
    player.facebookId = payload.string("playerfacebookid");
    player.isVirtual = payload.integer("playervirtual");
    player.imageUrl = payload.string("playerimageurl");
    player.country = payload.string("playercountry");
    player.score = payload.integer("playerscore");
    player.boxType = payload.integer("playerboxtype");
    return player;
}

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
    player.latestVersion = player.androidCurrentVersion;
}

}  // namespace Pawnloom
