#pragma once

#include <string>
#include <string_view>
#include <vector>

// The texts the menu hands a match: colour indexes or player names joined by "-", with no spaces and no
// "-" at either end ("2-3-0-1", "Ann-USER2").
class SequenceText {
  public:
    static constexpr char kSeparator = '-';

    SequenceText() = delete;

    static std::string ofColours(const std::vector<int>& colours);
    // A name cannot carry the separator, or the match would read one player as two: every "-" is dropped.
    // A name left empty becomes its placeholder.
    static std::string ofNames(const std::vector<std::string>& names,
                               const std::vector<std::string>& placeholders);
    static std::string withoutSeparator(std::string_view name);
};
