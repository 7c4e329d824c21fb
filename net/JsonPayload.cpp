#include "net/JsonPayload.h"

#include <cjson/cJSON.h>

#include <atomic>
#include <string>

#include "net/NetLog.h"

namespace Pawnloom {

JsonPayload::JsonPayload(std::string_view payload) : root_(parseObject(payload)), object_(root_) {}

JsonPayload::~JsonPayload() {
    cJSON_Delete(root_);
}

namespace {

const char* kindOf(const cJSON* parsed) {
    if (parsed == nullptr) return "not JSON";
    if (cJSON_IsArray(parsed)) return "an array";
    if (cJSON_IsString(parsed)) return "a string";
    if (cJSON_IsNumber(parsed)) return "a number";
    return "not an object";
}

std::atomic<unsigned long>& notObjectCount() {
    static std::atomic<unsigned long> count{0};
    return count;
}

// By its size and kind only: a payload may hold a session id. A server that keeps sending them would fill
// the log, so after the first ten only one in a thousand is written, with the count so far.
void reportNotAnObject(std::size_t size, const cJSON* parsed) {
    const unsigned long seen = ++notObjectCount();
    if (seen > JsonPayload::kReportedInFull && seen % 1000 != 0) return;
    std::string line = "a server payload of " + std::to_string(size) + " bytes is " + kindOf(parsed) +
                       ", not a JSON object; its fields read as defaults";
    if (seen > JsonPayload::kReportedInFull) line += " (" + std::to_string(seen) + " such payloads so far)";
    NetLog::write(line);
}

}  // namespace

void JsonPayload::restartReports() {
    notObjectCount() = 0;
}

// Every server message carries one JSON object; anything else is reported and reads as an object
// without members.
cJSON* JsonPayload::parseObject(std::string_view payload) {
    cJSON* parsed = payload.empty() ? nullptr : cJSON_ParseWithLength(payload.data(), payload.size());
    if (cJSON_IsObject(parsed)) return parsed;
    reportNotAnObject(payload.size(), parsed);
    cJSON_Delete(parsed);
    return nullptr;
}

}  // namespace Pawnloom
