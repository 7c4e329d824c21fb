/*
 * Journals each share request and answers it with the outcome that shareOutcome picks. The
 * response is built during share but goes out through the queue, so the listener hears it from a
 * later deliver. Two shares made before one deliver give two answers, in the order they were
 * posted.
 */
#include "kits/DesktopShareKit.h"

#include "engine/services/Journal.h"
#include "kits/KitQueue.h"
#include "kits/ShareInfo.h"
#include "kits/ShareListener.h"
#include "kits/ShareOutcome.h"

namespace kits {

DesktopShareKit::DesktopShareKit(KitQueue& queue, engine::Journal* journal,
                                 const engine::SettingsStore* store)
    : queue_(queue), journal_(journal), store_(store) {}

void DesktopShareKit::init() {
    if (journal_) journal_->record("share.init");
}

void DesktopShareKit::setListener(ShareListener* listener) {
    if (journal_) journal_->record("share.setListener");
    listener_ = listener;
}

void DesktopShareKit::removeListener() {
    if (journal_) journal_->record("share.removeListener");
    listener_ = nullptr;
}

void DesktopShareKit::share(const ShareInfo& info) {
    if (journal_) {
        journal_->record("share.share", {info.text, info.title, info.image, info.link, info.showDialog,
                                         static_cast<long long>(info.platform)});
    }
    ShareResponse response;
    switch (shareOutcome(store_)) {
        case ShareOutcome::Success:
            response.state = ShareResponse::kSuccess;
            break;
        case ShareOutcome::Failure:
            // Only a failure carries an error text; the other outcomes set the state and keep the
            // empty error.
            response = ShareResponse{ShareResponse::kFailure, "the share could not be completed", 0};
            break;
        case ShareOutcome::Cancel:
            response.state = ShareResponse::kCancelled;
            break;
    }
    // The response is captured by value because the local is gone when the call runs. The listener
    // is read then, so it is the one registered at that moment.
    queue_.post(0, [this, response] {
        if (listener_) listener_->onShareState(response);
    });
}

}  // namespace kits
