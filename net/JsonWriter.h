#pragma once

#include <string>
#include <string_view>

struct cJSON;

namespace Pawnloom {

// Builds one JSON object member by member, in the order of the calls, and prints it without whitespace.
class JsonWriter {
  public:
    JsonWriter();
    ~JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    JsonWriter& string(const char* name, std::string_view value);
    JsonWriter& integer(const char* name, int value);
    JsonWriter& boolean(const char* name, bool value);
    JsonWriter& flag(const char* name, bool value) { return integer(name, value ? 1 : 0); }

    std::string print() const;

  private:
    cJSON* root_;
};

}  // namespace Pawnloom
