#pragma once

// The addresses and texts the menu's settings and share pages send out. The addresses are configuration
// values: this is the one place they are kept.
namespace pagesconfig {

inline constexpr const char* kPrivacyPolicyUrl = "https://www.pawnloom.example/privacy-policy";
inline constexpr const char* kAndroidStorePage =
    "https://play.pawnloom.example/store/apps/details?id=com.pawnloom.ludo";
inline constexpr const char* kIosStorePage = "https://apps.pawnloom.example/app/pawnloom-ludo/id1000000001";

// What the menu's share sheet carries; the text keeps its trailing space.
inline constexpr const char* kShareText = "Ludo Fernquill - Multiplayer Game ";
inline constexpr const char* kShareTitle = "Ludo Tamberlit";
inline constexpr const char* kCaptureFile = "Screenshot.png";
inline constexpr const char* kSharedFile = "snapshot.jpg";

}  // namespace pagesconfig
