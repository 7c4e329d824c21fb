#pragma once

#include <optional>
#include <string>
#include <vector>

struct cJSON;

namespace Pawnloom {

// A view of one value of a parsed payload (owned elsewhere), possibly absent, read with the defaults the
// decoders rely on.
class JsonValue {
  public:
    JsonValue() = default;
    explicit JsonValue(const cJSON* item) : item_(item) {}

    bool exists() const { return item_ != nullptr; }
    const cJSON* item() const { return item_; }
    bool isObject() const;
    bool isArray() const;

    // "" when absent or not a string.
    std::string string() const;
    // -1 when absent; 0 when not a number; otherwise truncated towards zero and clamped to the int range.
    int integer() const;
    // The number as it stands; nothing when absent or not a number.
    std::optional<double> number() const;
    // true only for the literal true.
    bool boolean() const;
    // 0 when absent or not an array.
    int arraySize() const;
    // Empty when absent or not an array; elements that are not numbers read as 0.
    std::vector<int> integers() const;
    // Empty when absent or not an array; true only for the literal true.
    std::vector<bool> booleans() const;
    std::vector<std::vector<int>> integerRows() const;
    std::vector<std::vector<bool>> booleanRows() const;

  private:
    const cJSON* item_ = nullptr;
};

}  // namespace Pawnloom
