/*
 * Produces the login timestamp and the signature that covers it. The signing path joins timestamp
 * and name into one text, takes its HMAC-SHA1 under the key, then encodes the digest as Base64 and
 * percent-encodes that. The timestamp used for signing must be the very text that is sent, as a
 * second clock reading could differ.
 */
#include "net/LoginSignature.h"

#include <string>

#include "net/CHMAC_SHA1.h"
#include "net/CSHA1.h"
#include "net/TextCoding.h"

namespace Pawnloom {

namespace {

// Keeps the last two decimal digits of a non-negative value: 7 gives "07" and 123 gives "23".
std::string twoDigits(int value) {
    std::string text(2, '0');
    text[0] = static_cast<char>('0' + value / 10 % 10);
    text[1] = static_cast<char>('0' + value % 10);
    return text;
}

// The pointer is valid only as long as the viewed text lives, and the length has to travel
// separately.
const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

std::string getODataUTCDateFilter() {
    return formatUTCTimestamp(std::time(nullptr));
}

std::string formatUTCTimestamp(std::time_t when) {
    std::tm parts{};
    // gmtime_r fails when the year doesn't fit an int; the epoch in the same format stands in.
    if (gmtime_r(&when, &parts) == nullptr) return "1970-01-01T0:0:0.000Z";
    // tm_year counts from 1900 and tm_mon from 0, so 5 March 2024, 07:04:09 gives
    // "2024-03-05T7:4:9.000Z".
    std::string text = ItoA(parts.tm_year + 1900);
    text += '-';
    text += twoDigits(parts.tm_mon + 1);
    text += '-';
    text += twoDigits(parts.tm_mday);
    text += 'T';
    text += ItoA(parts.tm_hour);
    text += ':';
    text += ItoA(parts.tm_min);
    text += ':';
    text += ItoA(parts.tm_sec);
    text += ".000Z";
    return text;
}

std::string buildSignedText(std::string_view timestamp, std::string_view name) {
    std::string text = "timeStamp";
    text += timestamp;
    text += "user";
    text += name;
    text += "version1.0";
    return text;
}

std::string buildSignature(std::string_view timestamp, std::string_view name, std::string_view key) {
    const std::string text = buildSignedText(timestamp, name);
    unsigned char digest[CSHA1::DigestSize];
    CHMAC_SHA1 hmac;
    hmac.HMAC_SHA1(bytesOf(text), text.size(), bytesOf(key), key.size(), digest);
    // The 20 digest bytes become 28 Base64 characters, where "+", "/" and "=" may occur;
    // percent-encoding must come second to cover them.
    return urlencode(base64_encode(digest, sizeof digest));
}

}  // namespace Pawnloom
