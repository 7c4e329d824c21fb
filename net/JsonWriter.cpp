/*
 * Collects members in a cJSON object that the writer owns from construction to destruction, and
 * prints it on request without using it up. The adders return the writer so that calls can be
 * chained.
 */
#include "net/JsonWriter.h"

#include <cjson/cJSON.h>

#include <cstdlib>
#include <new>

namespace Pawnloom {

JsonWriter::JsonWriter() : root_(cJSON_CreateObject()) {
    if (root_ == nullptr) throw std::bad_alloc();
}

JsonWriter::~JsonWriter() {
    // Deleting the root frees the members added to it as well.
    cJSON_Delete(root_);
}

JsonWriter& JsonWriter::string(const char* name, std::string_view value) {
    // cJSON takes a zero-terminated string, which a view need not be, hence the temporary copy;
    // text after an embedded zero is lost. Adding a name twice yields two members, not a
    // replacement.
    cJSON_AddItemToObject(root_, name, cJSON_CreateString(std::string(value).c_str()));
    return *this;
}

JsonWriter& JsonWriter::integer(const char* name, int value) {
    cJSON_AddItemToObject(root_, name, cJSON_CreateNumber(value));
    return *this;
}

JsonWriter& JsonWriter::boolean(const char* name, bool value) {
    cJSON_AddItemToObject(root_, name, cJSON_CreateBool(value));
    return *this;
}

std::string JsonWriter::print() const {
    char* text = cJSON_PrintUnformatted(root_);
    if (text == nullptr) throw std::bad_alloc();
    std::string out(text);
    // The text was allocated by cJSON, so it goes back through cJSON's own release function.
    cJSON_free(text);
    return out;
}

}  // namespace Pawnloom
