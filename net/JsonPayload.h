#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "net/JsonObjectReader.h"

struct cJSON;

namespace Pawnloom {

// A server payload parsed once, with the readers of JsonObjectReader over its top level: a payload that is
// not a JSON object reads as one without members.
class JsonPayload {
  public:
    explicit JsonPayload(std::string_view payload);
    ~JsonPayload();
    JsonPayload(const JsonPayload&) = delete;
    JsonPayload& operator=(const JsonPayload&) = delete;

    // Payloads that are not an object are logged: the first ones in full, then one in a thousand.
    static constexpr unsigned long kReportedInFull = 10;
    // Starts the count of such payloads again (a test that looks for the line).
    static void restartReports();

    bool isObject() const { return root_ != nullptr; }
    const JsonObjectReader& object() const { return object_; }

    std::string string(const char* name) const { return object_.string(name); }
    int integer(const char* name) const { return object_.integer(name); }
    bool boolean(const char* name) const { return object_.boolean(name); }
    int arraySize(const char* array) const { return object_.arraySize(array); }
    // "" and -1 when the index is outside the array or the element lacks the member.
    std::string stringFromArray(const char* array, const char* name, int index) const {
        return object_.element(array, index).string(name);
    }
    int integerFromArray(const char* array, const char* name, int index) const {
        return object_.element(array, index).integer(name);
    }
    std::vector<int> integerArray(const char* array) const { return object_.integerArray(array); }
    std::vector<std::vector<int>> integerMatrix(const char* array) const {
        return object_.integerMatrix(array);
    }
    std::vector<std::vector<bool>> booleanMatrix(const char* array) const {
        return object_.booleanMatrix(array);
    }

  private:
    static cJSON* parseObject(std::string_view payload);

    cJSON* root_;
    JsonObjectReader object_;
};

}  // namespace Pawnloom
