/*
 * Turns typed arguments into the JSON text that travels behind a request's header. Each function
 * fills a writer of its own through chained calls and returns the printed text, so no state passes
 * from one call to the next and they may run in any order. The member names are protocol text, and
 * the chained calls keep the order the server reads, which often differs from the parameter order.
 */
#include "net/RequestPayloads.h"

#include "net/JsonWriter.h"

namespace Pawnloom {

std::string RequestPayloads::joinRoom(std::string_view roomId, int goldenroom, int privatecode) {
    JsonWriter json;
    json.string("roomid", roomId).integer("goldenroom", goldenroom).integer("privatecode", privatecode);
    return json.print();
}

std::string RequestPayloads::sendChat(std::string_view message) {
    JsonWriter json;
    json.string("chat", message);
    return json.print();
}

// The preference is written as a boolean, while the other four members are integers. The limits go
// out as given, with no check that the minimum stays below the maximum.
std::string RequestPayloads::joinRoomInUserRange(int minUsers, int maxUsers, bool maxPreferred,
                                                 int goldenroom, int privatecode) {
    JsonWriter json;
    json.integer("minuser", minUsers)
        .integer("maxuser", maxUsers)
        .boolean("maxpreferred", maxPreferred)
        .integer("goldenroom", goldenroom)
        .integer("privatecode", privatecode);
    return json.print();
}

std::string RequestPayloads::subscribeRoom(std::string_view roomId, std::string_view playerId) {
    JsonWriter json;
    json.string("roomid", roomId).string("playerid", playerId);
    return json.print();
}

// The two limits are written maximum first although the parameters take the minimum first; both
// are ints, so a swapped call still compiles. The active flag and the turn index are fixed at 0
// and cannot be set by the caller.
std::string RequestPayloads::createTurnRoom(std::string_view roomName, int minUsers, int maxUsers,
                                            int turnTime, int goldenroom, int privatecode) {
    JsonWriter json;
    json.string("roomowner", roomName)
        .integer("turntime", turnTime)
        .integer("maxuser", maxUsers)
        .integer("minuser", minUsers)
        .integer("isactive", 0)
        .string("creationdate", roomName)
        .integer("turnindex", 0)
        .integer("privatecode", privatecode)
        .integer("goldenroom", goldenroom);
    return json.print();
}

// The last parameter is written first. All four are string views, so the compiler does not notice
// swapped arguments. "moveData" is the one member name here with a capital letter and must keep
// it.
std::string RequestPayloads::sendMove(std::string_view moveData, std::string_view roomId,
                                      std::string_view currentTurnPlayerId, std::string_view playerName) {
    JsonWriter json;
    json.string("playername", playerName)
        .string("moveData", moveData)
        .string("roomid", roomId)
        .string("currentturnplayerid", currentTurnPlayerId);
    return json.print();
}

std::string RequestPayloads::roomOnly(std::string_view roomId) {
    JsonWriter json;
    json.string("roomid", roomId);
    return json.print();
}

std::string RequestPayloads::signOut(std::string_view playerId, std::string_view roomId,
                                     std::string_view playerName) {
    JsonWriter json;
    json.string("playerid", playerId).string("roomid", roomId).string("playername", playerName);
    return json.print();
}

// The score is the second parameter but the last member.
std::string RequestPayloads::updateScore(std::string_view playerId, int score, std::string_view roomId) {
    JsonWriter json;
    json.string("playerid", playerId).string("roomid", roomId).integer("score", score);
    return json.print();
}

std::string RequestPayloads::updateLastTimeInPlayer(std::string_view playerId,
                                                    std::string_view currentTurnPlayerId,
                                                    std::string_view roomId) {
    JsonWriter json;
    json.string("playerid", playerId)
        .string("currentturnplayerid", currentTurnPlayerId)
        .string("roomid", roomId);
    return json.print();
}

}  // namespace Pawnloom
