/*
 * Stateless text conversions, each building a new string and returning it: Base64,
 * percent-encoding, decimal text and UTF-8 repair. urlencode takes its escapes from char2hex, and
 * validUtf8 relies on the engine's sequence reader to tell good bytes from bad ones.
 */
#include "net/TextCoding.h"

#include "engine/core/Utf8Sequence.h"

namespace Pawnloom {

namespace {

constexpr char Base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char HexDigits[] = "0123456789ABCDEF";

bool passesUnencoded(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

}  // namespace

std::string base64_encode(const unsigned char* bytes, std::size_t length) {
    std::string out;
    out.reserve((length + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        // Three bytes form 24 bits, cut into four 6-bit indices from the top: "Man" gives 19, 22,
        // 5 and 46, which is "TWFu".
        const unsigned group = (unsigned{bytes[i]} << 16) | (unsigned{bytes[i + 1]} << 8) | bytes[i + 2];
        out += Base64Alphabet[(group >> 18) & 63];
        out += Base64Alphabet[(group >> 12) & 63];
        out += Base64Alphabet[(group >> 6) & 63];
        out += Base64Alphabet[group & 63];
    }
    // One or two bytes may be left over. Their missing bits count as zero, so "M" alone becomes
    // "TQ==".
    const std::size_t rest = length - i;
    if (rest > 0) {
        unsigned group = unsigned{bytes[i]} << 16;
        if (rest == 2) group |= unsigned{bytes[i + 1]} << 8;
        out += Base64Alphabet[(group >> 18) & 63];
        out += Base64Alphabet[(group >> 12) & 63];
        out += rest == 2 ? Base64Alphabet[(group >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string char2hex(unsigned char byte) {
    return {HexDigits[byte >> 4], HexDigits[byte & 15]};
}

std::string urlencode(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (passesUnencoded(c)) {
            out += ch;
        } else {
            out += '%';
            out += char2hex(c);
        }
    }
    return out;
}

std::string ItoA(int value) {
    return std::to_string(value);
}

std::string validUtf8(std::string_view text) {
    static constexpr char Replacement[] = "\xEF\xBF\xBD";
    std::string out;
    // Only a first guess: a single bad byte grows to the three bytes of the replacement.
    out.reserve(text.size());
    while (!text.empty()) {
        std::size_t part = 1;
        // A length of 0 means that the text starts with an invalid part, whose size is then in
        // `part`.
        const std::size_t length = engine::utf8Sequence(text, part);
        if (length > 0) {
            out.append(text.substr(0, length));
            text.remove_prefix(length);
        } else {
            out.append(Replacement);
            text.remove_prefix(part);
        }
    }
    return out;
}

}  // namespace Pawnloom
