/*
 * Fixed vectors, OpenSSL and complete signatures are the yardsticks here for the hashing, encoding
 * and timestamp helpers used to sign a login. Small adapters feed strings to them as raw bytes and
 * turn digests into hex text, so expected values can stand in the tables as plain strings. The
 * tests go from the single steps up to the signed text and the finished signature, so a failure in
 * an early one points to the step at fault.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

#include <random>
#include <string>
#include <vector>

#include "net/CHMAC_SHA1.h"
#include "net/CSHA1.h"
#include "net/LoginSignature.h"
#include "net/TextCoding.h"

namespace Pawnloom {
namespace {

// Writes two digits per byte, high half first, so a byte of 9 becomes "09" and a 20-byte digest
// has 40 characters.
std::string toHex(const unsigned char* bytes, std::size_t length) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (std::size_t i = 0; i < length; ++i) {
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 15];
    }
    return hex;
}

// Only reinterprets the pointer: the result is valid while the string lives and is not changed.
// Pass the length separately, since the data may hold zero bytes.
const unsigned char* bytes(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::string sha1Hex(const std::string& text) {
    CSHA1 sha;
    sha.Update(bytes(text), text.size());
    sha.Final();
    // A SHA-1 digest is 20 bytes long, which is the size used for each buffer and hex conversion
    // here.
    unsigned char digest[20];
    sha.GetHash(digest);
    return toHex(digest, 20);
}

std::string hmacHex(const std::string& key, const std::string& text) {
    unsigned char digest[20];
    // The call takes the message before the key, the reverse of this helper's own parameters.
    // Swapping them would still compile and give a different digest.
    CHMAC_SHA1().HMAC_SHA1(bytes(text), text.size(), bytes(key), key.size(), digest);
    return toHex(digest, 20);
}

TEST(Sha1, MatchesThePublishedVectors) {
    struct Case {
        std::string message;
        const char* digest;
    };
    const Case cases[] = {
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    // The message is cut to 20 characters in the failure text, which keeps the million-letter case
    // readable.
    for (const Case& c : cases) EXPECT_EQ(sha1Hex(c.message), c.digest) << c.message.substr(0, 20);
}

TEST(Sha1, FeedingInPiecesGivesTheSameDigest) {
    const std::string text(200, 'x');
    CSHA1 sha;
    // 200 bytes make 28 pieces of 7 and a last one of 4, which std::min limits to the text's end.
    // Since 7 does not divide the 64-byte block, the tenth piece covers bytes 63 to 69 and crosses
    // a block boundary.
    for (std::size_t i = 0; i < text.size(); i += 7)
        sha.Update(bytes(text) + i, std::min<std::size_t>(7, text.size() - i));
    sha.Final();
    unsigned char digest[20];
    sha.GetHash(digest);
    EXPECT_EQ(toHex(digest, 20), sha1Hex(text));
}

TEST(HmacSha1, MatchesRfc2202) {
    struct Case {
        std::string key;
        std::string data;
        const char* digest;
    };
    // The 80-byte keys exceed SHA-1's 64-byte block, which makes HMAC hash the key first; the
    // shorter keys are padded with zeros instead.
    const Case cases[] = {
        {std::string(20, '\x0b'), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {std::string(20, '\xaa'), std::string(50, '\xdd'), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14\x15"
                     "\x16\x17\x18\x19",
                     25),
         std::string(50, '\xcd'), "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
        {std::string(20, '\x0c'), "Test With Truncation", "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
        {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
         "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
    };
    for (const Case& c : cases) EXPECT_EQ(hmacHex(c.key, c.data), c.digest) << c.data;
}

TEST(Base64, MatchesRfc4648) {
    // The lengths 0 to 6 go through each remainder of 3: one byte left over gives two "=", two
    // give one, none gives no padding.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) EXPECT_EQ(base64_encode(bytes(plain), plain.size()), encoded);
}

// Random keys, messages and lengths around the block boundaries, checked against OpenSSL.
TEST(Signing, AgreesWithOpenSsl) {
    // The fixed seed yields the same keys and messages in each run, so a failure can be repeated.
    std::mt19937 random(7);
    // SHA-1 appends one marker byte and an 8-byte length. 55 + 9 = 64 still fits one block while
    // 56 needs a second; 119 and 120 are the same edge for two blocks.
    for (std::size_t length : {0u, 1u, 55u, 56u, 63u, 64u, 65u, 119u, 120u, 128u, 1000u}) {
        std::string message(length, '\0');
        for (char& c : message) c = static_cast<char>(random());
        // Key lengths run from 0 to 99, so they can fall on either side of the 64-byte block.
        std::string key(random() % 100, '\0');
        for (char& c : key) c = static_cast<char>(random());

        unsigned char expected[20];
        SHA1(bytes(message), message.size(), expected);
        EXPECT_EQ(sha1Hex(message), toHex(expected, 20)) << length;

        unsigned int hmacLength = 0;
        HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), bytes(message), message.size(), expected,
             &hmacLength);
        EXPECT_EQ(hmacHex(key, message), toHex(expected, hmacLength)) << length;

        // Four characters for each started group of three bytes, plus the zero byte
        // EVP_EncodeBlock appends: a length of 55 gives 4 * 19 + 1 = 77.
        std::vector<unsigned char> base64(4 * ((length + 2) / 3) + 1);
        // The returned count leaves out that final zero byte, so the string built from it has just
        // the encoded text.
        const int written = EVP_EncodeBlock(base64.data(), bytes(message), static_cast<int>(message.size()));
        EXPECT_EQ(base64_encode(bytes(message), message.size()),
                  std::string(reinterpret_cast<char*>(base64.data()), static_cast<std::size_t>(written)));
    }
}

TEST(UrlEncode, PassesUnreservedBytesAndEncodesTheRestInUpperCase) {
    EXPECT_EQ(urlencode("AZaz09-_.~"), "AZaz09-_.~");
    // A space must become "%20", not "+", and a real plus sign becomes "%2B", so the two stay
    // distinct.
    EXPECT_EQ(urlencode("a+b/c=d e"), "a%2Bb%2Fc%3Dd%20e");
    // The explicit length of 3 keeps the leading zero byte; built from the literal alone, the
    // string would be empty.
    EXPECT_EQ(urlencode(std::string("\x00\xff\x7f", 3)), "%00%FF%7F");
    EXPECT_EQ(urlencode("\xc3\xa9"), "%C3%A9");
}

TEST(Timestamp, PadsMonthAndDayButNotTheTime) {
    // The time fields carry no leading zero while month and day do. The signed text below contains
    // this string, so padding 7:4:9 to 07:04:09 would change the signature as well.
    const std::pair<std::time_t, const char*> cases[] = {
        {1709622249, "2024-03-05T7:4:9.000Z"},     // 5 March 2024, 07:04:09 UTC
        {1735151445, "2024-12-25T18:30:45.000Z"},  // 25 December 2024, 18:30:45 UTC
        {1735722303, "2025-01-01T9:5:3.000Z"},     // 1 January 2025, 09:05:03 UTC
        {0, "1970-01-01T0:0:0.000Z"},
    };
    for (const auto& [when, text] : cases) EXPECT_EQ(formatUTCTimestamp(when), text);
}

TEST(Signature, IsPercentEncodedBase64OfTheHmacOverTimestampAndName) {
    // Labels and values are joined without separators, in the order timestamp, name, version.
    EXPECT_EQ(buildSignedText("2024-03-05T7:4:9.000Z", "Ann"),
              "timeStamp2024-03-05T7:4:9.000ZuserAnnversion1.0");
    // A 20-byte HMAC encodes to 28 base64 characters ending in one "=", which shows up here as
    // "%3D"; a "/" inside shows up as "%2F".
    EXPECT_EQ(buildSignature("2024-03-05T7:4:9.000Z", "Ann", ""), "UKuuytkIXJ6bX6KPxiFm7QC%2FbpI%3D");
    EXPECT_EQ(buildSignature("2024-03-05T7:4:9.000Z", "Ann", "k3y"), "LehMxsEXT42zH2bDY7ECFyXDV28%3D");
    EXPECT_EQ(buildSignature("2025-01-01T9:5:3.000Z", "Bot 1", "k3y"), "%2FuDYX701Sv4boMJftPbP33nhaxg%3D");
}

}  // namespace
}  // namespace Pawnloom
