/*
 * Wraps the caller's pointer and length in a string_view, builds a temporary JsonPayload over it,
 * asks it one question and returns the answer by value. Nothing is kept between calls, so two
 * readers on the same bytes build two JsonPayload objects.
 */
#include "net/JsonReaders.h"

#include <string_view>

#include "net/JsonPayload.h"

namespace Pawnloom {

// The length comes from size alone, so the view needs no terminating zero; a terminator counted in
// size would become part of the JSON text.
std::string getJSONString(const char* name, const char* payload, std::size_t size) {
    return JsonPayload(std::string_view(payload, size)).string(name);
}

int getJSONInt(const char* name, const char* payload, std::size_t size) {
    return JsonPayload(std::string_view(payload, size)).integer(name);
}

bool getJSONBool(const char* name, const char* payload, std::size_t size) {
    return JsonPayload(std::string_view(payload, size)).boolean(name);
}

int getJSONArraySize(const char* array, const char* payload, std::size_t size) {
    return JsonPayload(std::string_view(payload, size)).arraySize(array);
}

// The index is handed on unchecked, so the result for one outside the array is decided by
// JsonPayload.
std::string getJSONStringFromArray(const char* array, const char* name, int index, const char* payload,
                                   std::size_t size) {
    return JsonPayload(std::string_view(payload, size)).stringFromArray(array, name, index);
}

int getJSONIntFromArray(const char* array, const char* name, int index, const char* payload,
                        std::size_t size) {
    return JsonPayload(std::string_view(payload, size)).integerFromArray(array, name, index);
}

std::vector<int> getJSONObjectArray(const char* array, const char* payload, std::size_t size) {
    return JsonPayload(std::string_view(payload, size)).integerArray(array);
}

std::vector<std::vector<int>> getJSONObjectDoubleDimensionArray(const char* array, const char* payload,
                                                                std::size_t size) {
    return JsonPayload(std::string_view(payload, size)).integerMatrix(array);
}

// The rows are vector<bool>, which packs its bits, so an element can't be bound to a bool& as an
// int element can to an int&.
std::vector<std::vector<bool>> getJSONObjectDoubleDimensionBoolArray(const char* array, const char* payload,
                                                                     std::size_t size) {
    return JsonPayload(std::string_view(payload, size)).booleanMatrix(array);
}

}  // namespace Pawnloom
