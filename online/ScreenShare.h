#pragma once

#include <string>

#include "app/SnapshotShare.h"
#include "engine/core/Node.h"
#include "kits/ShareListener.h"

// Shares a picture of the online match: the screen is captured, copied as a JPEG into the folder the host
// names for snapshots and handed to the native share sheet with the game's text and store links. Nothing
// is shared unless the capture and the copy both worked and the host named a folder. While it lives it is
// the share kit's listener; when it goes (with its scene) it lets the kit go, unless a newer listener has
// taken over.
class ScreenShare : public engine::Node, public kits::ShareListener {
  public:
    static constexpr const char* kCaptureFile = app::snapshotshare::kCaptureFile;
    static constexpr const char* kSnapshotFile = app::snapshotshare::kSnapshotFile;
    static constexpr const char* kText = "Ludo - Multiplayer Game ";
    static constexpr const char* kTitle = "Ludo";
    static constexpr const char* kStorePage = app::snapshotshare::kStorePage;
    static constexpr const char* kIosStorePage = app::snapshotshare::kIosStorePage;

    static ScreenShare* create();
    ~ScreenShare() override;
    const char* kind() const override { return "ScreenShare"; }

    // Captures the next frame; the rest follows in afterCaptured.
    void captureAndShare();
    void afterCaptured(bool succeeded, const std::string& outputFile);
    void onShareState(const kits::ShareResponse& response) override;

    const std::string& capturedImagePath() const { return capturedImagePath_; }
    const std::string& snapshotPath() const { return snapshotPath_; }

  protected:
    ScreenShare() = default;

  private:
    std::string snapshotDirectory_;
    std::string capturedImagePath_;
    std::string snapshotPath_;
    bool listening_ = false;
};
