#pragma once

#include <string>
#include <string_view>

#include "net/JsonPayload.h"
#include "net/chat_struct.h"
#include "net/liveroom_struct.h"
#include "net/move_struct.h"
#include "net/notify_struct.h"
#include "net/player_struct.h"
#include "net/response_struct.h"
#include "net/room_struct.h"

namespace Pawnloom {

// Text from the server as the game stores and shows it: every string a decoder reads goes through this, so
// that an invalid UTF-8 sequence reaches no record, no stored key and no label (it becomes U+FFFD).
std::string readText(const JsonValue& value);
std::string readText(const JsonPayload& payload, const char* name);

// A count the login reply carries (a balance, games played or won): a whole number from 0 up. A member of
// another type or out of that range is logged by its name and reads as -1, as a missing one does, so that
// the value the device holds stays.
int readCount(const JsonValue& value, const char* name);
int readCount(const JsonPayload& payload, const char* name);

// Header of a server message: kind, type and result are the first three bytes minus '0', read unsigned;
// the fourth byte is the payload type; the rest is the payload. A message shorter than its header yields
// zero fields and an empty payload.
response_struct buildResponse(std::string_view message);
notify_struct buildNotify(std::string_view message);

// Whether a message is a reply ('1' in its first byte) rather than an update.
bool isReplyMessage(std::string_view message);

// The six room members, in the order the server writes them.
void buildRoomData(room_struct& room, const JsonObjectReader& object);
void buildRoomData(room_struct& room, const JsonPayload& payload);
void buildRoomData(room_struct& room, std::string_view payload);

move_struct buildMoveEvent(const JsonPayload& payload);
move_struct buildMoveEvent(std::string_view payload);

chat_struct buildChatEvent(const JsonPayload& payload);

// Which members each element of a "players" array carries.
enum class PlayerMembers { Full, Reduced };
void buildPlayers(liveroom_struct& room, const JsonPayload& payload, PlayerMembers members);

// The player of a subscribe reply, which names the player "username".
player_struct buildSubscribedPlayer(const JsonPayload& payload);

// Copies the login reply's members into the player record; fields the reply does not carry keep their values.
void buildLoginPlayer(player_struct& player, const JsonPayload& payload);

}  // namespace Pawnloom
