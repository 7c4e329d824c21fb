#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace Pawnloom {

// The timestamp text of the login, from the system clock in UTC.
std::string getODataUTCDateFilter();

// The same text for a given time: month and day with two digits, hour, minute and second without leading
// zeros, and always ".000Z".
std::string formatUTCTimestamp(std::time_t when);

// "timeStamp" + timestamp + "user" + name + "version1.0", the text the signature covers.
std::string buildSignedText(std::string_view timestamp, std::string_view name);

// Percent-encoded Base64 of the HMAC-SHA1 of the signed text under the key.
std::string buildSignature(std::string_view timestamp, std::string_view name, std::string_view key);

}  // namespace Pawnloom
