/*
 * Shares a picture of the screen in two steps, because the capture answers on a later frame.
 * captureAndShare asks for the capture and registers with the share kit; afterCaptured then finds
 * the folder, copies the picture and opens the share sheet, stopping at the first step that fails.
 * onShareState only logs what the kit reports.
 */
#include "online/ScreenShare.h"

#include "app/HostQueries.h"
#include "app/SnapshotShare.h"
#include "engine/core/WeakRef.h"
#include "engine/render/ScreenCapture.h"
#include "engine/services/Log.h"
#include "kits/Kits.h"
#include "kits/ShareKit.h"

ScreenShare* ScreenShare::create() {
    return track(new ScreenShare());
}

ScreenShare::~ScreenShare() {
    // listening_ turns true with the first capture, so a share that was never used leaves the kit
    // alone.
    if (listening_) kits::Kits::share().removeListenerIf(this);
}

void ScreenShare::captureAndShare() {
    // The capture answers on a later frame; a share gone by then is not called.
    engine::WeakRef<ScreenShare> self(this);
    engine::ScreenCapture::captureScreen(kCaptureFile, [self](bool succeeded, const std::string& outputFile) {
        if (ScreenShare* share = self.get()) share->afterCaptured(succeeded, outputFile);
    });
    kits::Kits::share().setListener(this);
    listening_ = true;
}

void ScreenShare::afterCaptured(bool succeeded, const std::string& outputFile) {
    if (!succeeded) {
        engine::log("Screen capture failed");
        return;
    }
    // A host with no answer this time leaves the folder of an earlier share in place.
    snapshotDirectory_ = HostQueries::appDir(snapshotDirectory_);
    if (snapshotDirectory_.empty()) {
        engine::log("match share: the host names no folder for the snapshot; nothing is shared");
        return;
    }
    capturedImagePath_ = outputFile;
    // The two parts are joined with no separator between them, so the folder has to bring its own.
    snapshotPath_ = snapshotDirectory_ + kSnapshotFile;
    // Both paths are already stored here, so a filled snapshotPath() does not prove that the copy
    // worked.
    if (!app::snapshotshare::saveSnapshot(capturedImagePath_, snapshotPath_, "match share")) return;
    app::snapshotshare::share(kText, kTitle, snapshotPath_);
}

void ScreenShare::onShareState(const kits::ShareResponse& response) {
    // A name's position is its state number, so the order matters: 0 gives "none", 8 "panel
    // cancelled", and -1 or 9 is logged as "other".
    static constexpr const char* kStates[] = {
        "none",        "unrecognised",        "begin",          "success", "failure", "cancelled",
        "panel shown", "panel item selected", "panel cancelled"};
    const bool known = response.state >= 0 && response.state < static_cast<int>(std::size(kStates));
    engine::logDebug("match share state: %s%s%s", known ? kStates[response.state] : "other",
                     response.state == kits::ShareResponse::kFailure ? ", " : "",
                     response.state == kits::ShareResponse::kFailure ? response.error.c_str() : "");
}
