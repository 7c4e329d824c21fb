/*
 * Builds the JSON bodies of the client's requests, one function for each body shape. Each call
 * fills its own JsonWriter and returns the printed text, so nothing carries over from one request
 * to the next. The text has no frame header, which RequestFrame::build puts in front of a
 * request's JSON. Arguments are written as given, without range checks.
 */
#include "net/RequestPayloads.h"

#include "net/JsonWriter.h"
#include "net/wire/Keys.h"

namespace Pawnloom {

namespace key = wire::key;

std::string RequestPayloads::joinRoom(std::string_view roomId, int goldenroom, int privatecode) {
    JsonWriter json;
    json.string(key::roomId, roomId)
        .integer(key::goldenRoom, goldenroom)
        .integer(key::privateCode, privatecode);
    return json.print();
}

// Carries only the text, although buildChatEvent also reads a sender and a sender's name from an
// incoming chat.
std::string RequestPayloads::sendChat(std::string_view message) {
    JsonWriter json;
    json.string(key::chat, message);
    return json.print();
}

// The two limits aren't compared or reordered, so the caller must pass the smaller one first.
std::string RequestPayloads::joinRoomInUserRange(int minUsers, int maxUsers, bool maxPreferred,
                                                 int goldenroom, int privatecode) {
    JsonWriter json;
    json.integer(key::minUser, minUsers)
        .integer(key::maxUser, maxUsers)
        .boolean(key::maxPreferred, maxPreferred)
        .integer(key::goldenRoom, goldenroom)
        .integer(key::privateCode, privatecode);
    return json.print();
}

std::string RequestPayloads::subscribeRoom(std::string_view roomId, std::string_view playerId) {
    JsonWriter json;
    json.string(key::roomId, roomId).string(key::playerId, playerId);
    return json.print();
}

// The parameters run minimum, maximum, turn time, but are written in another order. All are ints,
// so a swapped argument compiles unnoticed.
std::string RequestPayloads::createTurnRoom(std::string_view roomName, int minUsers, int maxUsers,
                                            int turnTime, int goldenroom, int privatecode) {
    JsonWriter json;
    json.string(key::roomOwner, roomName)
        .integer(key::turnTime, turnTime)
        .integer(key::maxUser, maxUsers)
        .integer(key::minUser, minUsers)
        .integer(key::isActive, 0)
        .string(key::creationDate, roomName)
        .integer(key::turnIndex, 0)
        .integer(key::privateCode, privatecode)
        .integer(key::goldenRoom, goldenroom);
    return json.print();
}

// All four parameters are string views, and the name that comes last here is written first, so
// check argument order at each call.
std::string RequestPayloads::sendMove(std::string_view moveData, std::string_view roomId,
                                      std::string_view currentTurnPlayerId, std::string_view playerName) {
    JsonWriter json;
    json.string(key::playerName, playerName)
        .string(key::moveDataSent, moveData)
        .string(key::roomId, roomId)
        .string(key::currentTurnPlayerId, currentTurnPlayerId);
    return json.print();
}

std::string RequestPayloads::roomOnly(std::string_view roomId) {
    JsonWriter json;
    json.string(key::roomId, roomId);
    return json.print();
}

std::string RequestPayloads::signOut(std::string_view playerId, std::string_view roomId,
                                     std::string_view playerName) {
    JsonWriter json;
    json.string(key::playerId, playerId).string(key::roomId, roomId).string(key::playerName, playerName);
    return json.print();
}

// The score sits between the two ids in the parameters but is written last. A negative score goes
// out unchanged, whereas readCount refuses one on the way in.
std::string RequestPayloads::updateScore(std::string_view playerId, int score, std::string_view roomId) {
    JsonWriter json;
    json.string(key::playerId, playerId).string(key::roomId, roomId).integer(key::score, score);
    return json.print();
}

// The player concerned and the player whose turn it is are separate members, and nothing here
// requires them to differ.
std::string RequestPayloads::updateLastTimeInPlayer(std::string_view playerId,
                                                    std::string_view currentTurnPlayerId,
                                                    std::string_view roomId) {
    JsonWriter json;
    json.string(key::playerId, playerId)
        .string(key::currentTurnPlayerId, currentTurnPlayerId)
        .string(key::roomId, roomId);
    return json.print();
}

}  // namespace Pawnloom
