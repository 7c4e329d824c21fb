/*
 * Walks UTF-8 text one character at a time and counts, filters or cuts it at character boundaries.
 * Everything rests on sequenceLength(), which validates the bytes at one position and answers 0
 * for malformed ones; its callers then step over a single byte, so their loops always advance.
 */
#include "engine/ui/Utf8.h"

#include <cstdint>

namespace engine::ui {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

// `at` must be below text.size(), since the lead byte is read unchecked. For C3 A9 the lead gives
// length 2 and bits 0x03, and the second byte makes (0x03 << 6) | 0x29 = 0xE9.
size_t Utf8::sequenceLength(std::string_view text, size_t at) {
    auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    uint32_t codePoint = 0;
    if (lead < 0x80) return 1;
    // C0 and C1 are left out because they could only encode values below 0x80, so two-byte forms
    // need no overlong check later.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        auto byte = static_cast<unsigned char>(text[at + i]);
        if (!isContinuation(byte)) return 0;
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are not characters.
    bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
    bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (overlong || surrogate || codePoint > 0x10FFFF) return 0;
    return length;
}

size_t Utf8::length(std::string_view text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); ++count) {
        size_t step = sequenceLength(text, at);
        at += step == 0 ? 1 : step;
    }
    return count;
}

std::string Utf8::sanitize(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        size_t step = sequenceLength(text, at);
        if (step == 0) {
            ++at;
            continue;
        }
        auto lead = static_cast<unsigned char>(text[at]);
        // Newline and tab fall below 0x20 too, so they are dropped with the other controls.
        bool control = step == 1 && (lead < 0x20 || lead == 0x7F);
        if (!control) clean.append(text.substr(at, step));
        at += step;
    }
    return clean;
}

std::string_view Utf8::prefix(std::string_view text, size_t characters) {
    size_t at = 0;
    for (size_t count = 0; count < characters && at < text.size(); ++count) {
        size_t step = sequenceLength(text, at);
        at += step == 0 ? 1 : step;
    }
    // The result is a view into the caller's buffer and must not outlive it.
    return text.substr(0, at);
}

std::string_view Utf8::withoutLast(std::string_view text) {
    if (text.empty()) return text;
    size_t start = text.size() - 1;
    // Backs up over at most three continuation bytes, as a character has no more than four bytes.
    // For 61 C3 A9, start goes from 2 to 1, the sequence there is 2 bytes long, and 61 remains.
    while (start > 0 && isContinuation(static_cast<unsigned char>(text[start])) && text.size() - start < 4) {
        --start;
    }
    // Only a whole, well-formed character ending the text is removed as one; a stray byte goes alone.
    if (sequenceLength(text, start) != text.size() - start) start = text.size() - 1;
    return text.substr(0, start);
}

}  // namespace engine::ui
