/*
 * Reads points, sizes and rectangles by collecting the numbers in the text, then checking their
 * count and, for extents, their sign. Braces and commas merely separate, so nesting is not checked
 * and "1 2" reads as a point just as "{1,2}" does.
 */
#include "engine/render/SheetGeometry.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// The numbers of the text in order; nothing when anything but numbers, braces, commas and spaces appears.
std::optional<std::vector<float>> numbers(std::string_view text) {
    std::vector<float> values;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '{' || c == '}' || c == ',' || c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        float value = 0;
        // Parsing ignores the locale and stops at the first character outside the number, which
        // the next turn judges; "3x" therefore fails at the x.
        auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value);
        // from_chars also accepts "inf" and "nan", which must not reach the geometry.
        if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
        values.push_back(value);
        i = static_cast<size_t>(end - text.data());
    }
    return values;
}

}  // namespace

std::optional<Vec2> SheetGeometry::point(std::string_view text) {
    auto values = numbers(text);
    if (!values || values->size() != 2) return std::nullopt;
    return Vec2((*values)[0], (*values)[1]);
}

std::optional<Size> SheetGeometry::size(std::string_view text) {
    auto values = numbers(text);
    if (!values || values->size() != 2 || (*values)[0] < 0 || (*values)[1] < 0) return std::nullopt;
    return Size((*values)[0], (*values)[1]);
}

std::optional<Rect> SheetGeometry::rect(std::string_view text) {
    auto values = numbers(text);
    if (!values || values->size() != 4 || (*values)[2] < 0 || (*values)[3] < 0) return std::nullopt;
    return Rect((*values)[0], (*values)[1], (*values)[2], (*values)[3]);
}

}  // namespace engine
