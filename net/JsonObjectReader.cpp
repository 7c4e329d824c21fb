/*
 * Looks up members and array elements by walking cJSON's linked lists of children, handing out
 * views that point into the parsed tree and so must not outlive it.
 */
#include "net/JsonObjectReader.h"

#include <cjson/cJSON.h>

#include <cstring>

namespace Pawnloom {

JsonObjectReader::JsonObjectReader(const cJSON* object)
    : object_(JsonValue(object).isObject() ? object : nullptr) {}

JsonValue JsonObjectReader::member(const char* name) const {
    if (object_ == nullptr) return {};
    // What cJSON's case-sensitive lookup does, without its checks on every call.
    for (const cJSON* item = object_->child; item != nullptr; item = item->next) {
        if (item->string != nullptr && std::strcmp(item->string, name) == 0) return JsonValue(item);
    }
    return {};
}

// FOUND must arrive with all COUNT values absent, since a present one marks its name as taken.
// With names {a, b} and members b, a, b, the first b fills slot 1, a fills slot 0, and the walk
// stops before the second b.
void JsonObjectReader::findMembers(const std::string_view* names, JsonValue* found, std::size_t count) const {
    if (object_ == nullptr) return;
    std::size_t left = count;
    for (const cJSON* item = object_->child; item != nullptr && left > 0; item = item->next) {
        if (item->string == nullptr) continue;
        const std::string_view key(item->string);
        for (std::size_t i = 0; i < count; ++i) {
            // Only the first member with a name is taken.
            if (found[i].exists() || names[i] != key) continue;
            found[i] = JsonValue(item);
            --left;
            break;
        }
    }
}

JsonObjectReader JsonObjectReader::element(const char* array, int index) const {
    // Without this test a negative index would skip the loop below and yield the first element.
    if (index < 0) return JsonObjectReader(nullptr);
    const cJSON* item = firstElement(member(array));
    for (int i = 0; item != nullptr && i < index; ++i) item = nextElement(item);
    return JsonObjectReader(item);
}

const cJSON* JsonObjectReader::firstElement(JsonValue array) {
    return array.isArray() ? array.item()->child : nullptr;
}

// The item must not be null; callers test it before stepping on.
const cJSON* JsonObjectReader::nextElement(const cJSON* item) {
    return item->next;
}

}  // namespace Pawnloom
