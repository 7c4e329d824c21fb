#include "net/JsonPayload.h"

#include <cjson/cJSON.h>

namespace Pawnloom {

JsonPayload::JsonPayload(std::string_view payload) : root_(parseObject(payload)), object_(root_) {}

JsonPayload::~JsonPayload() {
    cJSON_Delete(root_);
}

cJSON* JsonPayload::parseObject(std::string_view payload) {
    if (payload.empty()) return nullptr;
    cJSON* parsed = cJSON_ParseWithLength(payload.data(), payload.size());
    if (cJSON_IsObject(parsed)) return parsed;
    cJSON_Delete(parsed);
    return nullptr;
}

}  // namespace Pawnloom
