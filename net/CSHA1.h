#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Pawnloom {

// SHA-1 as published in FIPS 180: feed bytes with Update, close with Final, read the 20-byte digest.
class CSHA1 {
  public:
    static constexpr std::size_t DigestSize = 20;
    static constexpr std::size_t BlockSize = 64;

    CSHA1() { Reset(); }

    void Reset();
    void Update(const unsigned char* data, std::size_t length);
    void Final();
    void GetHash(unsigned char* out) const;

  private:
    void transform(const unsigned char* block);

    std::array<std::uint32_t, 5> state_{};
    std::array<unsigned char, BlockSize> buffer_{};
    std::size_t buffered_ = 0;
    std::uint64_t totalBytes_ = 0;
    std::array<unsigned char, DigestSize> digest_{};
};

}  // namespace Pawnloom
