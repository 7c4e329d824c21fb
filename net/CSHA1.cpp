/*
 * Computes SHA-1 over input that may arrive in pieces of any length. Update gathers bytes in a
 * 64-byte buffer and runs transform on each full block, Final pads the rest and writes the digest,
 * and GetHash copies it out. Final leaves the state finished, so call Reset before hashing another
 * message.
 */
#include "net/CSHA1.h"

#include <cstring>

namespace Pawnloom {

namespace {

// Keep bits between 1 and 31, as a shift by 32 is undefined for this type.
std::uint32_t rotateLeft(std::uint32_t value, int bits) {
    return (value << bits) | (value >> (32 - bits));
}

std::uint32_t readBigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

}  // namespace

void CSHA1::Reset() {
    state_ = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u};
    buffered_ = 0;
    totalBytes_ = 0;
    digest_.fill(0);
}

void CSHA1::Update(const unsigned char* data, std::size_t length) {
    totalBytes_ += length;
    while (length > 0) {
        std::size_t take = BlockSize - buffered_;
        if (take > length) take = length;
        std::memcpy(buffer_.data() + buffered_, data, take);
        buffered_ += take;
        data += take;
        length -= take;
        if (buffered_ == BlockSize) {
            transform(buffer_.data());
            buffered_ = 0;
        }
    }
}

void CSHA1::Final() {
    // Taken before the padding, because Update counts the padding bytes too.
    const std::uint64_t bitLength = totalBytes_ * 8;
    const unsigned char one = 0x80;
    const unsigned char zero = 0x00;
    // Zeros follow until 8 bytes are left for the length. A 3-byte message needs 52 and fits one
    // block; a 60-byte one fills its block with 3, then adds 56 in a second.
    Update(&one, 1);
    while (buffered_ != BlockSize - 8) Update(&zero, 1);
    unsigned char lengthBytes[8];
    for (int i = 0; i < 8; ++i) lengthBytes[i] = static_cast<unsigned char>(bitLength >> (56 - 8 * i));
    Update(lengthBytes, 8);
    for (std::size_t i = 0; i < DigestSize; ++i) {
        digest_[i] = static_cast<unsigned char>(state_[i / 4] >> (24 - 8 * (i % 4)));
    }
}

void CSHA1::GetHash(unsigned char* out) const {
    std::memcpy(out, digest_.data(), DigestSize);
}

void CSHA1::transform(const unsigned char* block) {
    std::uint32_t w[80];
    for (int i = 0; i < 16; ++i) w[i] = readBigEndian32(block + 4 * i);
    // Stretches the block's 16 words to the 80 that the rounds use, one per round.
    for (int i = 16; i < 80; ++i) w[i] = rotateLeft(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);

    std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3], e = state_[4];
    for (int i = 0; i < 80; ++i) {
        std::uint32_t f, k;
        if (i < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999u;
        } else if (i < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1u;
        } else if (i < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDCu;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6u;
        }
        // Sums wrap modulo 2^32, as the algorithm requires.
        const std::uint32_t next = rotateLeft(a, 5) + f + e + k + w[i];
        e = d;
        d = c;
        c = rotateLeft(b, 30);
        b = a;
        a = next;
    }
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
    state_[4] += e;
}

}  // namespace Pawnloom
