/*
 * Answers each colour lookup from a constant table indexed by the colour number, after one shared
 * range check. Entries at the same index in the three tables must therefore belong to the same
 * colour.
 */
#include "ludo/view/SeatColours.h"

#include <array>
#include <stdexcept>

#include "ludo/rules/Board.h"

namespace ludo {
namespace {

using rules::Board;

constexpr std::array<engine::Color3B, Board::kColourCount> kTints{
    {{0, 191, 255}, {255, 51, 51}, {0, 255, 0}, {255, 255, 0}}};
constexpr std::array<engine::Color3B, Board::kColourCount> kBlinkTints{
    {{0, 102, 204}, {153, 0, 0}, {102, 204, 0}, {153, 153, 0}}};
constexpr std::array<const char*, Board::kColourCount> kTokenPictures{
    "playtoken_Game_User1.png", "playtoken_Game_User2.png", "playtoken_Game_User3.png",
    "playtoken_Game_User4.png"};

// The check comes before the cast: -1 turned into a size_t would be a huge index, so it has to
// throw before a table is read.
std::size_t indexOf(int colour) {
    if (!Board::isColour(colour)) throw std::out_of_range("no such colour: " + std::to_string(colour));
    return static_cast<std::size_t>(colour);
}

}  // namespace

engine::Color3B SeatColours::tint(int colour) {
    return kTints[indexOf(colour)];
}

engine::Color3B SeatColours::blinkTint(int colour) {
    return kBlinkTints[indexOf(colour)];
}

std::string SeatColours::tokenPicture(int colour) {
    return kTokenPictures[indexOf(colour)];
}

}  // namespace ludo
