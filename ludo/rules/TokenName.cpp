/*
 * Writes a token's name and reads it back, refusing whatever text() could not have written for
 * indexes 0 to 3 apart from leading zeros.
 */
#include "ludo/rules/TokenName.h"

#include <charconv>

#include "ludo/rules/Board.h"
#include "ludo/rules/Text.h"

namespace ludo::rules {
namespace {

// One bound, Board::kColourCount, serves the colour, the token and the player alike.
std::optional<int> parseSmallIndex(std::string_view part) {
    int value = 0;
    const char* end = part.data() + part.size();
    const auto [stop, error] = std::from_chars(part.data(), end, value);
    if (part.empty() || error != std::errc() || stop != end || value < 0 || value >= Board::kColourCount)
        return std::nullopt;
    return value;
}

}  // namespace

std::string TokenName::text() const {
    return std::to_string(colour) + "-" + std::to_string(token) + "-" + std::to_string(player);
}

std::optional<TokenName> TokenName::parse(std::string_view text) {
    // split gives no empty part after a trailing separator, so without this test "2-3-1-" would
    // pass as "2-3-1".
    if (!text.empty() && text.back() == '-') return std::nullopt;
    const auto parts = split(text, '-');
    if (parts.size() != 3) return std::nullopt;
    const auto colour = parseSmallIndex(parts[0]);
    const auto token = parseSmallIndex(parts[1]);
    const auto player = parseSmallIndex(parts[2]);
    if (!colour || !token || !player) return std::nullopt;
    return TokenName{*colour, *token, *player};
}

}  // namespace ludo::rules
