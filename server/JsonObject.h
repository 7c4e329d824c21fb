#pragma once

#include <string>
#include <string_view>
#include <vector>

struct cJSON;

namespace standin {

// One JSON object built member by member in call order and printed without whitespace; arrays of
// integers and of objects too, which the client's own writer has no need for.
class JsonObject {
  public:
    JsonObject();
    ~JsonObject();
    JsonObject(JsonObject&& other) noexcept;
    JsonObject& operator=(JsonObject&& other) noexcept;
    JsonObject(const JsonObject&) = delete;
    JsonObject& operator=(const JsonObject&) = delete;

    JsonObject& string(const char* name, std::string_view value);
    JsonObject& integer(const char* name, long long value);
    JsonObject& boolean(const char* name, bool value);
    JsonObject& integers(const char* name, const std::vector<int>& values);
    // Takes the objects over.
    JsonObject& objects(const char* name, std::vector<JsonObject> values);

    std::string print() const;

  private:
    cJSON* release();

    cJSON* root_;
};

}  // namespace standin
