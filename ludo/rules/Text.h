#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ludo::rules {

// Cuts a text at each separator the way reading it line by line with that separator does: two
// separators in a row give an empty part, a trailing separator gives no empty last part, and an empty
// text gives no part at all.
std::vector<std::string> split(std::string_view text, char separator);

// The number of characters in a UTF-8 text. A byte that starts no valid sequence counts as one
// character of its own, so a damaged name is still measured and cut without losing bytes.
std::size_t utf8Length(std::string_view text);
// The first COUNT characters of a UTF-8 text, never ending inside a character.
std::string_view utf8Prefix(std::string_view text, std::size_t count);

// A player's name as the panels show it: longer than 7 characters, it is cut to its first 6 followed
// by "..".
std::string shortPlayerName(std::string_view name);

}  // namespace ludo::rules
