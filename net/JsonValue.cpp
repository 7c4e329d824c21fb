#include "net/JsonValue.h"

#include <cjson/cJSON.h>

#include <climits>
#include <cmath>

namespace Pawnloom {

namespace {

constexpr int MissingInt = -1;

// cJSON's own kind checks are calls into the library; these run many times a message.
bool hasKind(const cJSON* item, int kind) {
    return item != nullptr && (item->type & 0xFF) == kind;
}

}  // namespace

bool JsonValue::isObject() const {
    return hasKind(item_, cJSON_Object);
}

bool JsonValue::isArray() const {
    return hasKind(item_, cJSON_Array);
}

std::string JsonValue::string() const {
    if (!hasKind(item_, cJSON_String) || item_->valuestring == nullptr) return {};
    return item_->valuestring;
}

int JsonValue::integer() const {
    if (item_ == nullptr) return MissingInt;
    if (!hasKind(item_, cJSON_Number)) return 0;
    const double value = item_->valuedouble;
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

bool JsonValue::boolean() const {
    return hasKind(item_, cJSON_True);
}

int JsonValue::arraySize() const {
    return isArray() ? cJSON_GetArraySize(item_) : 0;
}

std::vector<int> JsonValue::integers() const {
    std::vector<int> values;
    if (!isArray()) return values;
    values.reserve(static_cast<std::size_t>(arraySize()));
    for (const cJSON* item = item_->child; item != nullptr; item = item->next)
        values.push_back(JsonValue(item).integer());
    return values;
}

std::vector<std::vector<int>> JsonValue::integerRows() const {
    std::vector<std::vector<int>> rows;
    if (!isArray()) return rows;
    for (const cJSON* row = item_->child; row != nullptr; row = row->next)
        rows.push_back(JsonValue(row).integers());
    return rows;
}

std::vector<std::vector<bool>> JsonValue::booleanRows() const {
    std::vector<std::vector<bool>> rows;
    if (!isArray()) return rows;
    for (const cJSON* row = item_->child; row != nullptr; row = row->next) {
        std::vector<bool>& values = rows.emplace_back();
        if (!hasKind(row, cJSON_Array)) continue;
        for (const cJSON* item = row->child; item != nullptr; item = item->next)
            values.push_back(hasKind(item, cJSON_True));
    }
    return rows;
}

}  // namespace Pawnloom
