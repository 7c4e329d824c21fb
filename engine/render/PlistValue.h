#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// One value of a property list: text, number, truth value, array or dictionary. Reading a missing key or a
// value of another kind gives an empty value or the default, never an error.
class PlistValue {
  public:
    using Array = std::vector<PlistValue>;
    using Dictionary = std::map<std::string, PlistValue, std::less<>>;

    PlistValue() = default;
    explicit PlistValue(std::string text) : value_(std::move(text)) {}
    explicit PlistValue(double number) : value_(number) {}
    explicit PlistValue(bool truth) : value_(truth) {}
    explicit PlistValue(Array array) : value_(std::move(array)) {}
    explicit PlistValue(Dictionary dictionary) : value_(std::move(dictionary)) {}

    bool isEmpty() const { return std::holds_alternative<std::monostate>(value_); }
    bool isDictionary() const { return std::holds_alternative<Dictionary>(value_); }
    bool isArray() const { return std::holds_alternative<Array>(value_); }

    // Text as written; a number or truth value as text too.
    std::string text(std::string_view fallback = {}) const;
    double number(double fallback = 0) const;
    bool truth(bool fallback = false) const;
    const Array& array() const;
    const Dictionary& dictionary() const;
    // The value under `key` of a dictionary, or an empty value.
    const PlistValue& operator[](std::string_view key) const;
    bool has(std::string_view key) const;

  private:
    std::variant<std::monostate, std::string, double, bool, Array, Dictionary> value_;
};

}  // namespace engine
