#include "net/JsonPayload.h"

#include <cjson/cJSON.h>

#include <climits>
#include <cmath>

namespace Pawnloom {

namespace {

constexpr int MissingInt = -1;

int numberToInt(const cJSON* item) {
    if (!cJSON_IsNumber(item)) return 0;
    const double value = item->valuedouble;
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

std::string stringOf(const cJSON* item) {
    if (!cJSON_IsString(item) || item->valuestring == nullptr) return {};
    return item->valuestring;
}

const cJSON* memberOf(const cJSON* object, const char* name) {
    if (!cJSON_IsObject(object)) return nullptr;
    return cJSON_GetObjectItemCaseSensitive(object, name);
}

}  // namespace

JsonPayload::JsonPayload(std::string_view payload) {
    if (payload.empty()) return;
    cJSON* parsed = cJSON_ParseWithLength(payload.data(), payload.size());
    if (cJSON_IsObject(parsed)) {
        root_ = parsed;
    } else {
        cJSON_Delete(parsed);
    }
}

JsonPayload::~JsonPayload() {
    cJSON_Delete(root_);
}

const cJSON* JsonPayload::member(const char* name) const {
    return memberOf(root_, name);
}

const cJSON* JsonPayload::element(const char* array, int index) const {
    const cJSON* list = member(array);
    if (!cJSON_IsArray(list) || index < 0) return nullptr;
    return cJSON_GetArrayItem(list, index);
}

std::string JsonPayload::string(const char* name) const {
    return stringOf(member(name));
}

int JsonPayload::integer(const char* name) const {
    const cJSON* item = member(name);
    return item == nullptr ? MissingInt : numberToInt(item);
}

bool JsonPayload::boolean(const char* name) const {
    return cJSON_IsTrue(member(name));
}

int JsonPayload::arraySize(const char* array) const {
    const cJSON* list = member(array);
    return cJSON_IsArray(list) ? cJSON_GetArraySize(list) : 0;
}

std::string JsonPayload::stringFromArray(const char* array, const char* name, int index) const {
    return stringOf(memberOf(element(array, index), name));
}

int JsonPayload::integerFromArray(const char* array, const char* name, int index) const {
    const cJSON* item = memberOf(element(array, index), name);
    return item == nullptr ? MissingInt : numberToInt(item);
}

std::vector<int> JsonPayload::integerArray(const char* array) const {
    std::vector<int> values;
    const cJSON* list = member(array);
    if (!cJSON_IsArray(list)) return values;
    const cJSON* item = nullptr;
    cJSON_ArrayForEach(item, list) values.push_back(numberToInt(item));
    return values;
}

std::vector<std::vector<int>> JsonPayload::integerMatrix(const char* array) const {
    std::vector<std::vector<int>> rows;
    const cJSON* list = member(array);
    if (!cJSON_IsArray(list)) return rows;
    const cJSON* row = nullptr;
    cJSON_ArrayForEach(row, list) {
        std::vector<int>& values = rows.emplace_back();
        if (!cJSON_IsArray(row)) continue;
        const cJSON* item = nullptr;
        cJSON_ArrayForEach(item, row) values.push_back(numberToInt(item));
    }
    return rows;
}

std::vector<std::vector<bool>> JsonPayload::booleanMatrix(const char* array) const {
    std::vector<std::vector<bool>> rows;
    const cJSON* list = member(array);
    if (!cJSON_IsArray(list)) return rows;
    const cJSON* row = nullptr;
    cJSON_ArrayForEach(row, list) {
        std::vector<bool>& values = rows.emplace_back();
        if (!cJSON_IsArray(row)) continue;
        const cJSON* item = nullptr;
        cJSON_ArrayForEach(item, row) values.push_back(cJSON_IsTrue(item));
    }
    return rows;
}

}  // namespace Pawnloom
