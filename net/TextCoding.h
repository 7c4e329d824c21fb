#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Pawnloom {

// Base64 with the standard alphabet and "=" padding.
std::string base64_encode(const unsigned char* bytes, std::size_t length);

// The two upper-case hexadecimal digits of one byte.
std::string char2hex(unsigned char byte);

// Percent-encoding: letters, digits and "-_.~" pass, every other byte becomes %XX.
std::string urlencode(std::string_view text);

// Decimal text of an int.
std::string ItoA(int value);

// TEXT as valid UTF-8: each invalid sequence (a stray or missing continuation byte, an overlong form, a
// surrogate, a code point past U+10FFFF) becomes U+FFFD, one for each maximal invalid part.
std::string validUtf8(std::string_view text);

}  // namespace Pawnloom
