/*
 * Reads one cJSON node as a C++ value, testing its kind first so that an absent or mismatched node
 * gives a default instead of an error. The array readers share one helper, and the row readers
 * apply the flat readers to each element.
 */
#include "net/JsonValue.h"

#include <cjson/cJSON.h>

#include <climits>
#include <cmath>

namespace Pawnloom {

namespace {

constexpr int MissingInt = -1;

// cJSON's own kind checks are calls into the library; these run many times a message.
bool hasKind(const cJSON* item, int kind) {
    // The low byte of cJSON's type holds the kind and higher bits hold flags such as
    // cJSON_IsReference, so the mask keeps a flagged node recognisable.
    return item != nullptr && (item->type & 0xFF) == kind;
}

// Each element of LIST as READ gives it; empty when LIST is absent or not an array.
template <class Read>
auto elements(const cJSON* list, Read read) -> std::vector<decltype(read(list))> {
    std::vector<decltype(read(list))> values;
    if (!hasKind(list, cJSON_Array)) return values;
    values.reserve(static_cast<std::size_t>(cJSON_GetArraySize(list)));
    for (const cJSON* item = list->child; item != nullptr; item = item->next) values.push_back(read(item));
    return values;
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

// Absent and wrong kind stay distinguishable: a missing member gives -1, a string "5" gives 0. A
// real -1 in the payload looks the same as a missing one.
int JsonValue::integer() const {
    if (item_ == nullptr) return MissingInt;
    if (!hasKind(item_, cJSON_Number)) return 0;
    const double value = item_->valuedouble;
    // NaN fails both range comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    // Clamping comes before the cast because converting an out-of-range double to int is
    // undefined: 3e9 gives INT_MAX, while -2.7 passes through and becomes -2.
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

std::optional<double> JsonValue::number() const {
    if (!hasKind(item_, cJSON_Number)) return std::nullopt;
    return item_->valuedouble;
}

bool JsonValue::boolean() const {
    return hasKind(item_, cJSON_True);
}

int JsonValue::arraySize() const {
    return isArray() ? cJSON_GetArraySize(item_) : 0;
}

std::vector<int> JsonValue::integers() const {
    return elements(item_, [](const cJSON* item) { return JsonValue(item).integer(); });
}

std::vector<bool> JsonValue::booleans() const {
    return elements(item_, [](const cJSON* item) { return hasKind(item, cJSON_True); });
}

std::vector<std::vector<int>> JsonValue::integerRows() const {
    // An element that is not an array becomes an empty row, so later rows keep their index:
    // [[1,2],5,[3]] gives {1,2}, {}, {3}.
    return elements(item_, [](const cJSON* row) { return JsonValue(row).integers(); });
}

std::vector<std::vector<bool>> JsonValue::booleanRows() const {
    return elements(item_, [](const cJSON* row) { return JsonValue(row).booleans(); });
}

}  // namespace Pawnloom
