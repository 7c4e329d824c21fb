#pragma once

#include <cjson/cJSON.h>

#include <memory>
#include <string>

// Reading the program's JSON lines: a member that is missing or of another type reads as a default, so a
// test sees a failed comparison rather than a crash.
using Json = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

inline Json parseJson(const std::string& line) {
    return Json(cJSON_Parse(line.c_str()), cJSON_Delete);
}

inline std::string textOf(const cJSON* object, const char* member) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, member);
    return cJSON_IsString(item) ? item->valuestring : "";
}

inline double numberOf(const cJSON* object, const char* member) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, member);
    return cJSON_IsNumber(item) ? item->valuedouble : -1;
}

inline int wholeNumberOf(const cJSON* object, const char* member) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, member);
    return cJSON_IsNumber(item) ? item->valueint : -1;
}
