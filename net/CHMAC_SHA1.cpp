/*
 * Computes a keyed SHA-1 digest in two passes over one hasher: the inner pass takes the padded key
 * and the text, the outer pass takes the key padded differently and the inner digest. The caller's
 * digest buffer must hold 20 bytes.
 */
#include "net/CHMAC_SHA1.h"

#include <array>
#include <cstring>

#include "net/CSHA1.h"

namespace Pawnloom {

namespace {

constexpr unsigned char InnerPad = 0x36;
constexpr unsigned char OuterPad = 0x5C;

}  // namespace

void CHMAC_SHA1::HMAC_SHA1(const unsigned char* text, std::size_t textLength, const unsigned char* key,
                           std::size_t keyLength, unsigned char* digest) {
    // Starts zeroed, which pads short keys: a 100-byte key becomes 20 hash bytes and 44 zeros.
    std::array<unsigned char, CSHA1::BlockSize> block{};
    CSHA1 sha;
    if (keyLength > CSHA1::BlockSize) {
        sha.Update(key, keyLength);
        sha.Final();
        sha.GetHash(block.data());
    } else if (keyLength > 0) {
        std::memcpy(block.data(), key, keyLength);
    }

    std::array<unsigned char, CSHA1::BlockSize> pad{};
    for (std::size_t i = 0; i < pad.size(); ++i) pad[i] = block[i] ^ InnerPad;
    // A long key has already gone through this hasher.
    sha.Reset();
    sha.Update(pad.data(), pad.size());
    sha.Update(text, textLength);
    sha.Final();
    std::array<unsigned char, CSHA1::DigestSize> inner{};
    sha.GetHash(inner.data());

    for (std::size_t i = 0; i < pad.size(); ++i) pad[i] = block[i] ^ OuterPad;
    sha.Reset();
    sha.Update(pad.data(), pad.size());
    sha.Update(inner.data(), inner.size());
    sha.Final();
    sha.GetHash(digest);
}

}  // namespace Pawnloom
