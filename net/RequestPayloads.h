/*
 * Declares stateless builders that each return the JSON text of one request. The request code and
 * the session id are not part of that text; RequestFrame puts them in front.
 */
#pragma once

#include <string>
#include <string_view>

namespace Pawnloom {

// The JSON object of each request, members in the order the server reads them.
class RequestPayloads {
  public:
    static std::string joinRoom(std::string_view roomId, int goldenroom, int privatecode);
    static std::string sendChat(std::string_view message);
    static std::string joinRoomInUserRange(int minUsers, int maxUsers, bool maxPreferred, int goldenroom,
                                           int privatecode);
    static std::string subscribeRoom(std::string_view roomId, std::string_view playerId);
    // Takes the minimum before the maximum, as joinRoomInUserRange does.
    static std::string createTurnRoom(std::string_view roomName, int minUsers, int maxUsers, int turnTime,
                                      int goldenroom, int privatecode);
    // Four views of the same type: check the argument order at each call, since
    // updateLastTimeInPlayer takes the current turn's player before the room and this one after
    // it.
    static std::string sendMove(std::string_view moveData, std::string_view roomId,
                                std::string_view currentTurnPlayerId, std::string_view playerName);
    static std::string roomOnly(std::string_view roomId);
    static std::string signOut(std::string_view playerId, std::string_view roomId,
                               std::string_view playerName);
    static std::string updateScore(std::string_view playerId, int score, std::string_view roomId);
    static std::string updateLastTimeInPlayer(std::string_view playerId, std::string_view currentTurnPlayerId,
                                              std::string_view roomId);
};

}  // namespace Pawnloom
