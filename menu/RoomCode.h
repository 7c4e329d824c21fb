#pragma once

#include <optional>
#include <string_view>

// A private room's code: a number of one to nine decimal digits that is not 0 (0 means no code).
class RoomCode {
  public:
    static constexpr int kMaxDigits = 9;

    // Nine digits drawn from the engine's random source, the first drawn the units; drawn again while the
    // result is 0.
    static int generate();
    // The code TEXT stands for: one to nine digits, leading zeros read as the number ("00042" is 42).
    // Nothing for an empty text, any other character, more digits, or a code of 0 ("0", "000").
    static std::optional<int> parse(std::string_view text);
    // Whether TEXT is one or more decimal digits and nothing else, whatever number they make.
    static bool isDigits(std::string_view text);
};
