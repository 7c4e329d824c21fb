#pragma once

#include <string>
#include <string_view>
#include <vector>

// Finds the resource names that source code spells out: string literals that end in a picture, sheet, map,
// font or sound extension. Comments are skipped; printf patterns ("dice%d.png") are kept as patterns.
class ResourceNameScanner {
  public:
    static std::vector<std::string> namesIn(std::string_view source);
    // True when the name holds a number placeholder such as %d, %i or %02d.
    static bool isPattern(std::string_view name);
    // The name with its one number placeholder filled in.
    static std::string expand(std::string_view pattern, int number);

  private:
    static std::vector<std::string> literalsIn(std::string_view source);
    static bool looksLikeResource(std::string_view literal);
};
