/*
 * Cuts texts at a separator and measures or shortens UTF-8 names. Length and prefix both step
 * through the text with characterWidth, so a name is cut by the same idea of a character as it is
 * counted by.
 */
#include "ludo/rules/Text.h"

namespace ludo::rules {
namespace {

bool isContinuationByte(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// How many bytes the character starting at TEXT[AT] takes; 1 for a byte that starts no valid sequence.
std::size_t characterWidth(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t width = 1;
    // 0xC0, 0xC1 and everything above 0xF4 never start a valid sequence, so they keep width 1, as
    // ASCII does.
    if (lead >= 0xC2 && lead <= 0xDF)
        width = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        width = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        width = 4;
    // A sequence cut off by the end of the text counts byte by byte; the test also keeps the loop
    // below inside the text.
    if (at + width > text.size()) return 1;
    for (std::size_t i = 1; i < width; ++i)
        if (!isContinuationByte(static_cast<unsigned char>(text[at + i]))) return 1;
    return width;
}

}  // namespace

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // "a,,b," gives "a", "" and "b": after the last comma start equals the size and the loop ends.
    while (start < text.size()) {
        const std::size_t stop = text.find(separator, start);
        if (stop == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            break;
        }
        parts.emplace_back(text.substr(start, stop - start));
        start = stop + 1;
    }
    return parts;
}

std::size_t utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += characterWidth(text, at)) ++count;
    return count;
}

std::string_view utf8Prefix(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    // A COUNT beyond the text's length gives the whole text, since no width reaches past its end.
    for (std::size_t taken = 0; taken < count && at < text.size(); ++taken) at += characterWidth(text, at);
    return text.substr(0, at);
}

std::string shortPlayerName(std::string_view name) {
    // Seven characters stay whole; "abcdefgh" becomes "abcdef..".
    if (utf8Length(name) <= 7) return std::string(name);
    return std::string(utf8Prefix(name, 6)) + "..";
}

}  // namespace ludo::rules
