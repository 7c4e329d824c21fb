#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ludo::rules {

// A token's name, "colour-token-player" (2-3-1 is token 3 of the player at turn index 1, playing colour
// 2). Token buttons carry it, and the rules read the colour and the player back from it.
struct TokenName {
    int colour = 0;
    int token = 0;
    int player = 0;

    std::string text() const;
    // Nothing unless the text is exactly three decimal numbers joined by "-", each 0 to 3.
    static std::optional<TokenName> parse(std::string_view text);

    bool operator==(const TokenName&) const = default;
};

}  // namespace ludo::rules
