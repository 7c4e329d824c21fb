// Sharing the menu: a capture of the screen, copied as a JPEG into the host's folder, goes to the native
// share sheet with the game's text and store links.

#include "app/HostQueries.h"
#include "app/SnapshotShare.h"
#include "engine/core/WeakRef.h"
#include "engine/render/ScreenCapture.h"
#include "engine/services/Log.h"
#include "menu/InitialScene.h"
#include "menu/MenuConfiguration.h"

void InitialScene::appShareBtnClick(Sender /*sender*/, Phase phase) {
    if (phase != Phase::Ended) return;
    playSoundOnce(kClickSound);
    // The capture answers on a later frame; a menu gone by then is not called.
    engine::WeakRef<InitialScene> self(this);
    engine::ScreenCapture::captureScreen(menuconfig::kCaptureFile,
                                         [self](bool succeeded, const std::string& outputFile) {
                                             if (InitialScene* menu = self.get())
                                                 menu->afterCaptured(succeeded, outputFile);
                                         });
    shareListenerSlot_.take();
}

void InitialScene::afterCaptured(bool succeeded, const std::string& outputFile) {
    if (!succeeded) {
        engine::log("Screen capture failed");
        return;
    }
    // A host with no answer this time leaves the folder of an earlier share in place.
    const std::string directory = HostQueries::appDir("");
    if (!directory.empty()) {
        shareDirectory = directory;
        engine::logDebug(" callStaticStringMethodfilepath...%s", shareDirectory.c_str());
    }
    // Without a folder the copy would land wherever the game happens to run from.
    if (shareDirectory.empty()) {
        engine::log("menu share: the host names no folder for the snapshot; nothing is shared");
        return;
    }
    engine::logDebug("succeed");
    capturedPicturePath = outputFile;
    sharedPicturePath = shareDirectory + menuconfig::kSharedFile;
    if (!app::snapshotshare::saveSnapshot(capturedPicturePath, sharedPicturePath, "menu share")) return;
    app::snapshotshare::share(menuconfig::kShareText, menuconfig::kShareTitle, sharedPicturePath);
}

void InitialScene::onShareState(const kits::ShareResponse& response) {
    switch (response.state) {
        case kits::ShareResponse::kNone:
            engine::logDebug("share state: none");
            break;
        case kits::ShareResponse::kUnrecognised:
            engine::logDebug("share state: unrecognised");
            break;
        case kits::ShareResponse::kBegin:
            engine::logDebug("share state: begin");
            break;
        case kits::ShareResponse::kSuccess:
            engine::logDebug("share state: success");
            break;
        case kits::ShareResponse::kFailure:
            engine::log("share state: failure, %s", response.error.c_str());
            break;
        case kits::ShareResponse::kCancelled:
            engine::logDebug("share state: cancelled");
            break;
        case kits::ShareResponse::kPanelShown:
            engine::logDebug("share state: panel shown, %d", response.number);
            break;
        case kits::ShareResponse::kPanelItemSelected:
            engine::logDebug("share state: panel item selected, %d", response.number);
            break;
        case kits::ShareResponse::kPanelCancelled:
            engine::logDebug("share state: panel cancelled, %d", response.number);
            break;
        default:
            engine::logDebug("share state: %d", response.state);
            break;
    }
}

// The social network kit serves the menu only for its share reward; the rest of what it reports is logged.

void InitialScene::onSharedFailed(const std::string& message) {
    engine::log("onSharedFailed message : %s", message.c_str());
}

void InitialScene::onSharedCancel() {
    engine::logDebug("onSharedCancel");
}

void InitialScene::onApiResult(const std::string& key, const std::string& message) {
    engine::logDebug("onApiResult key : %s, message : %s", key.c_str(), message.c_str());
}

void InitialScene::onPermission(const std::string& message) {
    engine::logDebug("on permission message :%s", message.c_str());
}

void InitialScene::onFetchFriends(bool /*ok*/, const std::string& message) {
    engine::logDebug("onFetchFriends message :%s", message.c_str());
}

void InitialScene::onRequestInvitableFriends(const std::string& friendsJson) {
    engine::logDebug("onRequestInvitableFriends : %s", friendsJson.c_str());
}

void InitialScene::onInviteFriendsWithInviteIdsResult(bool result, const std::string& message) {
    engine::logDebug("onInviteFriendsWithInviteIdsResult result : %d, msg : %s", result ? 1 : 0,
                     message.c_str());
}

void InitialScene::onInviteFriendsResult(bool result, const std::string& message) {
    engine::logDebug("onInviteFriendsResult result : %d, msg : %s", result ? 1 : 0, message.c_str());
}
