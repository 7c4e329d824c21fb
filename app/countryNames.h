#pragma once

// The one table of countries, shared by the profile page's picker and the online seat panels, and the
// rule that ties an entry to its flag.

#include <array>
#include <string>
#include <string_view>

// Entry 0 is empty; entries 1 to 195 are the countries, spelt as players have always seen them. Entry n's
// flag is the frame "n.png" of the sheet "country_flags.plist".
extern const std::array<const char*, 196> countryNames;

namespace countries {

inline constexpr int kFirst = 1;
inline constexpr int kLast = 195;
// Shown for a player who has chosen no country yet, and for a stored country that names none.
inline constexpr int kFallback = 77;
inline constexpr const char* kFlagSheet = "country_flags.plist";
inline constexpr const char* kFlagTexture = "country_flags.png";

// "n.png" for entry n.
std::string flagFrameName(int number);

// The entry a stored flag frame name stands for: the number its text starts with ("12.png" is 12). An
// empty text, one without leading digits, or a number outside kFirst to kLast (however many digits it
// has) gives kFallback, so a damaged store can never index outside the table.
int countryNumberOf(std::string_view storedFrame);

// Adds the flag sheet's frames to the sprite-frame cache, unless they are there already.
void loadFlagSheet();
// Lets the sheet's frames go, for when no page that shows flags stands any more; its picture leaves
// memory with the last sprite that shows it.
void unloadFlagSheet();

// The frame to show for entry n: its own, or the fallback's when the sheet lacks it.
std::string shownFlagFrame(int number);

}  // namespace countries
