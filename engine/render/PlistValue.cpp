/*
 * Reads a stored value as the kind the caller asks for, converting between text, number and truth
 * value where possible and otherwise returning the fallback. Containers are not converted: asking
 * for the wrong one gives a reference to a static empty container, so chained lookups through
 * absent keys stay valid.
 */
#include "engine/render/PlistValue.h"

#include <cstdlib>
#include <sstream>

namespace engine {
namespace {

const PlistValue& emptyValue() {
    static const PlistValue empty;
    return empty;
}

}  // namespace

std::string PlistValue::text(std::string_view fallback) const {
    if (auto* s = std::get_if<std::string>(&value_)) return *s;
    if (auto* n = std::get_if<double>(&value_)) {
        std::ostringstream out;
        // Default stream precision is six significant digits: 0.5 gives "0.5", 1234567 gives
        // "1.23457e+06".
        out << *n;
        return out.str();
    }
    if (auto* b = std::get_if<bool>(&value_)) return *b ? "true" : "false";
    return std::string(fallback);
}

double PlistValue::number(double fallback) const {
    if (auto* n = std::get_if<double>(&value_)) return *n;
    if (auto* b = std::get_if<bool>(&value_)) return *b ? 1 : 0;
    if (auto* s = std::get_if<std::string>(&value_)) {
        char* end = nullptr;
        double parsed = std::strtod(s->c_str(), &end);
        // A leading number is enough, so "12px" gives 12; when nothing was parsed, end has not
        // moved and the fallback applies.
        if (end != s->c_str()) return parsed;
    }
    return fallback;
}

bool PlistValue::truth(bool fallback) const {
    if (auto* b = std::get_if<bool>(&value_)) return *b;
    if (auto* n = std::get_if<double>(&value_)) return *n != 0;
    if (auto* s = std::get_if<std::string>(&value_)) {
        // Spelling and case must match exactly; "yes" or an empty text gives the fallback.
        if (*s == "true" || *s == "YES" || *s == "1") return true;
        if (*s == "false" || *s == "NO" || *s == "0") return false;
    }
    return fallback;
}

const PlistValue::Array& PlistValue::array() const {
    static const Array empty;
    auto* a = std::get_if<Array>(&value_);
    return a ? *a : empty;
}

const PlistValue::Dictionary& PlistValue::dictionary() const {
    static const Dictionary empty;
    auto* d = std::get_if<Dictionary>(&value_);
    return d ? *d : empty;
}

const PlistValue& PlistValue::operator[](std::string_view key) const {
    const Dictionary& entries = dictionary();
    auto found = entries.find(key);
    return found == entries.end() ? emptyValue() : found->second;
}

bool PlistValue::has(std::string_view key) const {
    return dictionary().contains(key);
}

}  // namespace engine
