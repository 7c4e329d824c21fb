/*
 * Builds request bodies by joining strings, plus one token move as a struct. Arguments go in
 * unescaped, so ids, room names and move texts must hold no quote or backslash. The builders share
 * no state and add no frame: a caller passes the text on with a request code.
 */
#pragma once

#include <string>

#include "ludo/rules/Board.h"
#include "ludo/rules/MoveText.h"
#include "net/LoginSignature.h"

namespace Pawnloom::Testing {

// The JSON of the requests the server tests send, in the form the devices send them.

inline std::string createRoomJson(int stakeRoom = 0, int privateCode = 0, int turnTime = 30) {
    // Rooms are for exactly two players. With stakeRoom 0, privateCode 0 and turnTime 30, the text
    // holds "turntime":30, "privatecode":0 and "goldenroom":0.
    return R"({"roomowner":"Room-1","turntime":)" + std::to_string(turnTime) +
           R"(,"maxuser":2,"minuser":2,"isactive":0,"creationdate":"Room-1",)"
           R"("turnindex":0,"privatecode":)" +
           std::to_string(privateCode) + R"(,"goldenroom":)" + std::to_string(stakeRoom) + "}";
}

inline std::string joinInRangeJson(int stakeRoom = 0, int privateCode = 0) {
    return R"({"minuser":2,"maxuser":2,"maxpreferred":false,"goldenroom":)" + std::to_string(stakeRoom) +
           R"(,"privatecode":)" + std::to_string(privateCode) + "}";
}

inline std::string roomJson(const std::string& room) {
    return R"({"roomid":")" + room + R"("})";
}

inline std::string subscribeJson(const std::string& room, const std::string& playerId) {
    return R"({"roomid":")" + room + R"(","playerid":")" + playerId + R"("})";
}

inline std::string moveJson(const std::string& room, const std::string& mover, const std::string& text) {
    // The text is a move already in its written form, such as 0|3|0|-1|0|0|100|0. Only the mover's
    // id says whose turn is claimed; the name is a filler.
    return R"({"playername":"x","moveData":")" + text + R"(","roomid":")" + room +
           R"(","currentturnplayerid":")" + mover + R"("})";
}

// A computer player "Mina" for the sender's room, signed with KEY (request 32).
inline std::string computerJson(const std::string& room, const std::string& key = "") {
    // The signature covers the same "1" and "Mina" that stand in playertimestamp and userName, so
    // changing either means changing it in both places.
    return R"({"userName":"Mina","playertimestamp":"1","playersignature":")" +
           Pawnloom::buildSignature("1", "Mina", key) + R"(","roomid":")" + room +
           R"(","playername":"Mina","playerscore":25000,"playerboxtype":1})";
}

inline std::string scoreJson(const std::string& playerId, int score) {
    // The room is left empty, as the balance belongs to the player.
    return R"({"playerid":")" + playerId + R"(","roomid":"","score":)" + std::to_string(score) + "}";
}

inline std::string signOutJson(const std::string& room, const std::string& playerId) {
    return R"({"playerid":")" + playerId + R"(","roomid":")" + room + R"(","playername":"x"})";
}

// A token move of a seat whose colour is given.
inline ludo::rules::MoveText tokenMove(int colour, int dice, int seat, int destination, int token) {
    // Fields not set here keep the defaults of MoveText.
    ludo::rules::MoveText move;
    move.typeToken = colour;
    move.diceValue = dice;
    move.curPlayerTurnIndex = seat;
    move.destTokenIndex = destination;
    // The tile follows from colour and path index together, so the coordinates always agree with
    // destTokenIndex: the column becomes X and the row Y.
    const auto tile = ludo::rules::Board::pathTile(colour, destination);
    move.destTokenCoordX = tile.column;
    move.destTokenCoordY = tile.row;
    move.curTokenIndex = token;
    move.playerIndex = seat;
    return move;
}

}  // namespace Pawnloom::Testing
