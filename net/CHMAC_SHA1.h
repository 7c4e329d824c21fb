#pragma once

#include <cstddef>

namespace Pawnloom {

// HMAC over SHA-1 (RFC 2104) with the 64-byte block: a key longer than a block is hashed first.
class CHMAC_SHA1 {
  public:
    void HMAC_SHA1(const unsigned char* text, std::size_t textLength, const unsigned char* key,
                   std::size_t keyLength, unsigned char* digest);
};

}  // namespace Pawnloom
