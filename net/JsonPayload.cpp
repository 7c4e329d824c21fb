#include "net/JsonPayload.h"

#include <cjson/cJSON.h>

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

}  // namespace

// Every server message carries one JSON object. Anything else is reported (by its size and kind only:
// a payload may hold a session id) and reads as an object without members.
cJSON* JsonPayload::parseObject(std::string_view payload) {
    cJSON* parsed = payload.empty() ? nullptr : cJSON_ParseWithLength(payload.data(), payload.size());
    if (cJSON_IsObject(parsed)) return parsed;
    NetLog::write("a server payload of " + std::to_string(payload.size()) + " bytes is " + kindOf(parsed) +
                  ", not a JSON object; its fields read as defaults");
    cJSON_Delete(parsed);
    return nullptr;
}

}  // namespace Pawnloom
