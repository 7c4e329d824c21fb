#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// The length of the well-formed UTF-8 character at the start of TEXT, or 0 when there is none (a stray or
// missing continuation byte, an overlong form, a surrogate, a code point past U+10FFFF). PART is set to how
// many of its first bytes could still begin a well-formed character (at least 1): the maximal invalid part
// that one replacement character stands for.
inline std::size_t utf8Sequence(std::string_view text, std::size_t& part) {
    part = 1;
    if (text.empty()) return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= text.size()) return 0;
        const unsigned char next = byte(i);
        const unsigned char from = i == 1 ? low : 0x80;
        const unsigned char to = i == 1 ? high : 0xBF;
        if (next < from || next > to) return 0;
        part = i + 1;
    }
    return length;
}

}  // namespace engine
