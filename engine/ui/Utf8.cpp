/*
 * Steps through UTF-8 text one code point at a time, leaving it to utf8Sequence to judge what is
 * well formed. Counting and cutting both let a malformed byte stand as one character, so a limit
 * checked with length() and a cut made with prefix() agree. Results returned as views point into
 * the caller's text and must not outlive it.
 */
#include "engine/ui/Utf8.h"

#include "engine/core/Utf8Sequence.h"

namespace engine::ui {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

size_t Utf8::sequenceLength(std::string_view text, size_t at) {
    size_t part = 1;
    return utf8Sequence(text.substr(at), part);
}

size_t Utf8::length(std::string_view text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); ++count) {
        size_t step = sequenceLength(text, at);
        // A malformed byte has length 0; stepping 1 instead keeps the loop moving and counts that
        // byte.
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
    return text.substr(0, at);
}

std::string_view Utf8::withoutLast(std::string_view text) {
    if (text.empty()) return text;
    size_t start = text.size() - 1;
    // For text ending in C3 A9, start backs up from A9 to C3, whose sequence of 2 reaches the end,
    // so both bytes go.
    while (start > 0 && isContinuation(static_cast<unsigned char>(text[start])) && text.size() - start < 4) {
        --start;
    }
    // Only a whole, well-formed character ending the text is removed as one; a stray byte goes alone.
    if (sequenceLength(text, start) != text.size() - start) start = text.size() - 1;
    return text.substr(0, start);
}

}  // namespace engine::ui
