#pragma once

#include "app/SnapshotShare.h"

// The menu's configuration values, kept in this one place: the analytics property, the pages it links
// to, and what its share sheet carries.
namespace menuconfig {

inline constexpr const char* kAnalyticsPropertyId = "UA-PAWNLOOM-1";
// The game's own store page: the rate button opens it and the share text carries it.
inline constexpr const char* kStorePage = app::snapshotshare::kStorePage;
inline constexpr const char* kIosStorePage = app::snapshotshare::kIosStorePage;
inline constexpr const char* kOtherGameUrl =
    "https://play.pawnloom.example/store/apps/details?id=com.pawnloom.business";
inline constexpr const char* kPrivacyPolicyUrl = "https://www.pawnloom.example/privacy-policy";

// What the menu's share sheet carries; the text keeps its trailing space.
inline constexpr const char* kShareText = "Ludo Fernquill - Multiplayer Game ";
inline constexpr const char* kShareTitle = "Ludo Tamberlit";
inline constexpr const char* kCaptureFile = app::snapshotshare::kCaptureFile;
inline constexpr const char* kSharedFile = app::snapshotshare::kSnapshotFile;

// The social post that earns coins on the FREE COINS page.
inline constexpr const char* kShortLink = "https://pawnloom.example/get";
inline constexpr const char* kPostImage = "https://www.pawnloom.example/share/pawnloom-post.png";
inline constexpr const char* kPostTitle = "i win 80000$ chips today!!!";
inline constexpr const char* kPostText =
    "Hello Friends, Join me in worlds largest Pawnloom and win free chips.I win 800000$ chips just "
    "now!!!Install "
    "Ludo Fernquill and give me challenge.";

}  // namespace menuconfig
