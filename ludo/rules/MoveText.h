#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ludo::rules {

// One move of an online match as it travels between the devices and the server: eight decimal integers
// joined by "|" (colour|dice|turn|destination|column|row|token|seat). A move without a token has
// destination -1, square (0, 0) and token 100; a turn the clock ran out has dice 100. The server's last
// move of a match adds two fields, 1111 and one more, and names the winner in field 7. Only the 1111 says
// the match is over: this server writes 0 after it, and whatever another writes there is read and not used.
struct MoveText {
    static constexpr int kNoToken = 100;
    static constexpr int kTimedOutDice = 100;
    static constexpr int kGameOverMark = 1111;
    static constexpr int kFieldCount = 8;
    static constexpr int kGameOverFieldCount = 10;

    int typeToken = 0;             // colour of the mover's seat, 0 to 3
    int diceValue = 0;             // 1 to 6, 100 for a timed-out turn (0 from a watchdog push)
    int curPlayerTurnIndex = 0;    // the seat on turn
    int destTokenIndex = -1;       // the token's new path index, 0 to 56; -1 without a token
    int destTokenCoordX = 0;       // tile column of the destination, 0 to 14
    int destTokenCoordY = 0;       // tile row of the destination, 0 to 14
    int curTokenIndex = kNoToken;  // 0 to 3; 100 without a token
    int playerIndex = 0;           // the mover's seat; the winner in the game-over form
    bool gameOver = false;

    bool hasToken() const { return curTokenIndex != kNoToken; }
    bool timedOut() const { return diceValue == kTimedOutDice; }

    // A move without a token for the seat on turn (a roll that moves nothing, or a timed-out turn).
    static MoveText withoutToken(int colour, int dice, int turn);

    std::string text() const;
    // Nothing unless the text is exactly 8 (or, for the game-over form, 10) integers, each in its range,
    // with the seats below seatCount; a token move has a destination and a token, a move without one has
    // neither. The game-over form's last field may hold any integer.
    static std::optional<MoveText> parse(std::string_view text, int seatCount = 4);

    bool operator==(const MoveText&) const = default;
};

}  // namespace ludo::rules
