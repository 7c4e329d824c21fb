#pragma once

// The menu's configuration values: the analytics property and the two store pages it links to.
namespace menuconfig {

inline constexpr const char* kAnalyticsPropertyId = "UA-PAWNLOOM-1";
inline constexpr const char* kRateUrl =
    "https://play.pawnloom.example/store/apps/details?id=com.pawnloom.ludo";
inline constexpr const char* kOtherGameUrl =
    "https://play.pawnloom.example/store/apps/details?id=com.pawnloom.business";

}  // namespace menuconfig
