#pragma once

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Pawnloom::wire {

// Finds the "}" that closes a message's JSON object, however the bytes are cut: braces inside strings and
// escapes do not count, and the count carries over from one call to the next. A quote before the first
// "{" starts no string, and a "}" there closes at once (a damaged message's end, as the client reads it).
// Both the client's reassembly and the server's frame reader count with it.
class BraceScanner {
  public:
    // Scans [from, to); the byte just past the closing "}" when the object closes there, else `to`.
    const char* scan(const char* from, const char* to);
    // Takes one byte; true when it closes the object.
    bool take(char c);
    void reset();

    bool closed() const { return closed_; }
    std::size_t depth() const { return depth_; }

  private:
    std::size_t depth_ = 0;
    bool inString_ = false;
    bool escaped_ = false;
    bool closed_ = false;
};

namespace detail {

// The first quote or backslash from p on, inside a string: long messages are mostly text, so this is
// where their time goes.
inline const char* skipStringBytes(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash));
        const int mask = _mm_movemask_epi8(hits);
        if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    while (p < end && *p != '"' && *p != '\\') ++p;
    return p;
}

}  // namespace detail

// Inlined where it is called, always: the reassembly calls it for every message, most messages are short,
// and a call per message costs the short ones a tenth of their time.
// The state lives in locals for the run: most objects close in one call, so the per-byte cost is that
// of a plain scan.
[[gnu::always_inline]] inline const char* BraceScanner::scan(const char* from, const char* to) {
    const char* p = from;
    std::size_t depth = depth_;
    bool inString = inString_;
    bool escaped = escaped_;
    bool closed = false;
    while (p < to) {
        if (inString) {
            if (escaped) {
                escaped = false;
                ++p;
                continue;
            }
            p = detail::skipStringBytes(p, to);
            if (p == to) break;
            if (*p++ == '\\') {
                escaped = true;
            } else {
                inString = false;
            }
            continue;
        }
        const char c = *p++;
        if (c == '"') {
            inString = depth > 0;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (depth > 0) --depth;
            if (depth == 0) {
                closed = true;
                break;
            }
        }
    }
    depth_ = depth;
    inString_ = inString;
    escaped_ = escaped;
    closed_ = closed;
    return p;
}

[[gnu::always_inline]] inline bool BraceScanner::take(char c) {
    if (inString_) {
        if (escaped_) {
            escaped_ = false;
        } else if (c == '\\') {
            escaped_ = true;
        } else if (c == '"') {
            inString_ = false;
        }
        return false;
    }
    if (c == '"' && depth_ > 0) {
        inString_ = true;
    } else if (c == '{') {
        ++depth_;
    } else if (c == '}') {
        if (depth_ > 0) --depth_;
        closed_ = depth_ == 0;
        return closed_;
    }
    return false;
}

inline void BraceScanner::reset() {
    depth_ = 0;
    inString_ = false;
    escaped_ = false;
    closed_ = false;
}

}  // namespace Pawnloom::wire
