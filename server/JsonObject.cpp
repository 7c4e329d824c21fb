/*
 * Builds a JSON object on a cJSON tree that it owns until the tree is moved away or handed to a
 * parent array by release(). The adders return the object itself, so calls can be chained, and
 * print() leaves the tree intact.
 */
#include "server/JsonObject.h"

#include <cjson/cJSON.h>

#include <new>
#include <utility>

namespace standin {

JsonObject::JsonObject() : root_(cJSON_CreateObject()) {
    if (root_ == nullptr) throw std::bad_alloc();
}

JsonObject::~JsonObject() {
    cJSON_Delete(root_);
}

// The source is left with a null root, which its destructor can pass to cJSON_Delete without
// effect.
JsonObject::JsonObject(JsonObject&& other) noexcept : root_(std::exchange(other.root_, nullptr)) {}

JsonObject& JsonObject::operator=(JsonObject&& other) noexcept {
    if (this != &other) {
        cJSON_Delete(root_);
        root_ = std::exchange(other.root_, nullptr);
    }
    return *this;
}

JsonObject& JsonObject::string(const char* name, std::string_view value) {
    // A string_view need not end in a NUL, so it is copied into a string first.
    cJSON_AddItemToObject(root_, name, cJSON_CreateString(std::string(value).c_str()));
    return *this;
}

JsonObject& JsonObject::integer(const char* name, long long value) {
    // cJSON numbers are doubles, exact for integers up to 2^53.
    cJSON_AddItemToObject(root_, name, cJSON_CreateNumber(static_cast<double>(value)));
    return *this;
}

JsonObject& JsonObject::boolean(const char* name, bool value) {
    cJSON_AddItemToObject(root_, name, cJSON_CreateBool(value));
    return *this;
}

JsonObject& JsonObject::integers(const char* name, const std::vector<int>& values) {
    cJSON* array = cJSON_CreateArray();
    for (const int value : values) cJSON_AddItemToArray(array, cJSON_CreateNumber(value));
    cJSON_AddItemToObject(root_, name, array);
    return *this;
}

JsonObject& JsonObject::objects(const char* name, std::vector<JsonObject> values) {
    cJSON* array = cJSON_CreateArray();
    // release() empties each value, so its destructor does not free a node the array now owns.
    for (JsonObject& value : values) cJSON_AddItemToArray(array, value.release());
    cJSON_AddItemToObject(root_, name, array);
    return *this;
}

cJSON* JsonObject::release() {
    return std::exchange(root_, nullptr);
}

std::string JsonObject::print() const {
    char* text = cJSON_PrintUnformatted(root_);
    if (text == nullptr) throw std::bad_alloc();
    std::string out(text);
    cJSON_free(text);
    return out;
}

}  // namespace standin
