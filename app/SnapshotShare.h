#pragma once

#include <string>

// What every share of the game has in common, the menu's and the online match's alike: the capture is
// copied as a JPEG into the host's folder and handed to the native share sheet with the store links.
namespace app::snapshotshare {

inline constexpr const char* kCaptureFile = "Screenshot.png";
inline constexpr const char* kSnapshotFile = "snapshot.jpg";
// The game's own store pages: the share text carries them, and the menu's rate button opens the first.
inline constexpr const char* kStorePage =
    "https://play.pawnloom.example/store/apps/details?id=com.pawnloom.ludo";
inline constexpr const char* kIosStorePage = "https://apps.pawnloom.example/app/pawnloom-ludo/id1000000001";

// The two store pages as a share carries them.
std::string storeLinks();

// Copies the capture at CAPTURED to SNAPSHOT; the extension makes it a JPEG, which keeps no alpha. False,
// with a log line that names WHO, when the capture cannot be read or the copy not written.
bool saveSnapshot(const std::string& captured, const std::string& snapshot, const char* who);

// Opens the native share sheet with TEXT, TITLE and the store links, on the picture at IMAGE (none when
// empty).
void share(const std::string& text, const std::string& title, const std::string& image);

}  // namespace app::snapshotshare
