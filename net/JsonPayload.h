#pragma once

#include <string>
#include <string_view>
#include <vector>

struct cJSON;

namespace Pawnloom {

// A server payload parsed once, with readers that never fail: a payload that is not a JSON object, a
// missing member or a member of the wrong kind yields the reader's default. Names are compared exactly and
// the first member with the name counts.
class JsonPayload {
  public:
    explicit JsonPayload(std::string_view payload);
    ~JsonPayload();
    JsonPayload(const JsonPayload&) = delete;
    JsonPayload& operator=(const JsonPayload&) = delete;

    bool isObject() const { return root_ != nullptr; }

    // "" when missing or not a string.
    std::string string(const char* name) const;
    // -1 when missing; 0 when not a number; otherwise truncated towards zero and clamped to the int range.
    int integer(const char* name) const;
    // true only for the literal true.
    bool boolean(const char* name) const;
    // 0 when missing or not an array.
    int arraySize(const char* array) const;
    // "" and -1 when the index is outside the array or the element lacks the member.
    std::string stringFromArray(const char* array, const char* name, int index) const;
    int integerFromArray(const char* array, const char* name, int index) const;
    std::vector<int> integerArray(const char* array) const;
    std::vector<std::vector<int>> integerMatrix(const char* array) const;
    std::vector<std::vector<bool>> booleanMatrix(const char* array) const;

  private:
    const cJSON* member(const char* name) const;
    const cJSON* element(const char* array, int index) const;

    cJSON* root_ = nullptr;
};

}  // namespace Pawnloom
