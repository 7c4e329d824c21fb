#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "net/JsonValue.h"

struct cJSON;

namespace Pawnloom {

// A view of one JSON object of a parsed payload (owned elsewhere). Readers never fail: a value that is not
// an object reads as one without members, and a missing member or one of the wrong kind yields JsonValue's
// default. Names are compared exactly and the first member with the name counts.
class JsonObjectReader {
  public:
    explicit JsonObjectReader(const cJSON* object);
    explicit JsonObjectReader(JsonValue value) : JsonObjectReader(value.item()) {}

    bool isObject() const { return object_ != nullptr; }

    JsonValue member(const char* name) const;
    // Several members found in one walk of the object: element i is the member NAMES[i]. For a decoder
    // that reads a whole record, where one lookup per name would walk the object again each time.
    template <std::size_t N>
    std::array<JsonValue, N> members(const std::array<std::string_view, N>& names) const {
        std::array<JsonValue, N> found;
        findMembers(names.data(), found.data(), N);
        return found;
    }

    std::string string(const char* name) const { return member(name).string(); }
    int integer(const char* name) const { return member(name).integer(); }
    bool boolean(const char* name) const { return member(name).boolean(); }
    int arraySize(const char* array) const { return member(array).arraySize(); }
    std::vector<int> integerArray(const char* array) const { return member(array).integers(); }
    std::vector<std::vector<int>> integerMatrix(const char* array) const {
        return member(array).integerRows();
    }
    std::vector<std::vector<bool>> booleanMatrix(const char* array) const {
        return member(array).booleanRows();
    }

    // Calls `visit` with each element of the array member, in order (an element that is not an object reads
    // as one without members); nothing when the member is missing or not an array.
    template <class Visit>
    static void forEachElement(JsonValue array, Visit&& visit) {
        for (const cJSON* item = firstElement(array); item != nullptr; item = nextElement(item))
            visit(JsonObjectReader(item));
    }
    // The element at `index` of the array member; one without members when there is none.
    JsonObjectReader element(const char* array, int index) const;

  private:
    void findMembers(const std::string_view* names, JsonValue* found, std::size_t count) const;
    static const cJSON* firstElement(JsonValue array);
    static const cJSON* nextElement(const cJSON* item);

    const cJSON* object_;
};

}  // namespace Pawnloom
