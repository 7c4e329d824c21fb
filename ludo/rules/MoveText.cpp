/*
 * Turns a move of the online match into its bar-separated text and back. text() writes the fields
 * in a fixed order and parse() reads them by position, so the two must change together. parse()
 * converts every field before it checks the ranges, and gives either a complete valid move or
 * nothing.
 */
#include "ludo/rules/MoveText.h"

#include <array>
#include <charconv>

#include "ludo/rules/Board.h"

namespace ludo::rules {
namespace {

std::optional<int> parseInteger(std::string_view part) {
    // Six characters hold at most 999999 or -99999, so the value fits an int.
    if (part.empty() || part.size() > 6 || part.front() == '+') return std::nullopt;
    int value = 0;
    const char* end = part.data() + part.size();
    const auto [stop, error] = std::from_chars(part.data(), end, value);
    // The number must use up the whole part: "3a" stops at the a and is refused.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

bool inRange(int value, int low, int high) {
    return value >= low && value <= high;
}

}  // namespace

// The fields left at their defaults are what parse() demands of a move without a token.
MoveText MoveText::withoutToken(int colour, int dice, int turn) {
    MoveText move;
    move.typeToken = colour;
    move.diceValue = dice;
    move.curPlayerTurnIndex = turn;
    move.playerIndex = turn;
    return move;
}

std::string MoveText::text() const {
    std::string out = std::to_string(typeToken) + "|" + std::to_string(diceValue) + "|" +
                      std::to_string(curPlayerTurnIndex) + "|" + std::to_string(destTokenIndex) + "|" +
                      std::to_string(destTokenCoordX) + "|" + std::to_string(destTokenCoordY) + "|" +
                      std::to_string(curTokenIndex) + "|" + std::to_string(playerIndex);
    // parse() drops the last field, so a game-over text that ended in 5 is written again ending in
    // 0.
    if (gameOver) out += "|" + std::to_string(kGameOverMark) + "|0";
    return out;
}

std::optional<MoveText> MoveText::parse(std::string_view text, int seatCount) {
    std::array<int, kGameOverFieldCount> fields{};
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = text.find('|', start);
        const std::string_view part =
            text.substr(start, bar == std::string_view::npos ? text.npos : bar - start);
        // Tested before the store, so an eleventh part is refused instead of being written past
        // the array.
        if (count == fields.size()) return std::nullopt;
        const auto value = parseInteger(part);
        if (!value) return std::nullopt;
        fields[count++] = *value;
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    if (count != kFieldCount && count != kGameOverFieldCount) return std::nullopt;

    MoveText move;
    move.typeToken = fields[0];
    move.diceValue = fields[1];
    move.curPlayerTurnIndex = fields[2];
    move.destTokenIndex = fields[3];
    move.destTokenCoordX = fields[4];
    move.destTokenCoordY = fields[5];
    move.curTokenIndex = fields[6];
    move.playerIndex = fields[7];
    move.gameOver = count == kGameOverFieldCount;

    const int lastSeat = seatCount - 1;
    const int lastSquare = Board::kMapSize - 1;
    // The token field picks the rule for the destination: token 100 requires -1, any other value
    // must be a real token with a path position. With seatCount 2, seats 0 and 1 pass and seat 2
    // is refused.
    const bool valid =
        Board::isColour(move.typeToken) && (inRange(move.diceValue, 0, 6) || move.timedOut()) &&
        inRange(move.curPlayerTurnIndex, 0, lastSeat) && inRange(move.playerIndex, 0, lastSeat) &&
        inRange(move.destTokenCoordX, 0, lastSquare) && inRange(move.destTokenCoordY, 0, lastSquare) &&
        (move.hasToken()
             ? Board::isTokenIndex(move.curTokenIndex) && Board::isPathPosition(move.destTokenIndex)
             : move.destTokenIndex == -1) &&
        (!move.gameOver || fields[8] == kGameOverMark);
    if (!valid) return std::nullopt;
    return move;
}

}  // namespace ludo::rules
