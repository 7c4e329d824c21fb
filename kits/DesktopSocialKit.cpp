/*
 * Journals the share dialog and reports its end to the listener in one of two ways. shareDialog
 * takes the outcome from the switch and answers through the queue, while reportShared calls the
 * listener directly. Both drop the report when no listener is set.
 */
#include "kits/DesktopSocialKit.h"

#include "engine/services/Journal.h"
#include "kits/KitQueue.h"
#include "kits/ShareOutcome.h"
#include "kits/SocialListener.h"
#include "kits/SocialShare.h"

namespace kits {

DesktopSocialKit::DesktopSocialKit(KitQueue& queue, engine::Journal* journal,
                                   const engine::SettingsStore* store)
    : queue_(queue), journal_(journal), store_(store) {}

void DesktopSocialKit::init() {
    if (journal_) journal_->record("social.init");
}

void DesktopSocialKit::setListener(SocialListener* listener) {
    if (journal_) journal_->record("social.setListener");
    listener_ = listener;
}

void DesktopSocialKit::removeListener() {
    if (journal_) journal_->record("social.removeListener");
    listener_ = nullptr;
}

void DesktopSocialKit::shareDialog(const SocialShare& share) {
    if (journal_) {
        journal_->record("social.shareDialog", {static_cast<long long>(share.kind), share.link, share.title,
                                                share.text, share.image});
    }
    const ShareOutcome outcome = shareOutcome(store_);
    // The title is copied because the caller's share may be gone when the call runs. The outcome
    // is already fixed, so a later change of the switch affects only later dialogs.
    queue_.post(0, [this, outcome, title = share.title] {
        if (!listener_) return;
        switch (outcome) {
            case ShareOutcome::Success:
                listener_->onSharedSuccess("shared: " + title);
                break;
            case ShareOutcome::Failure:
                listener_->onSharedFailed("the post could not be published");
                break;
            case ShareOutcome::Cancel:
                listener_->onSharedCancel();
                break;
        }
    });
}

// Reports success whatever the switch says, and the listener runs before this returns. The journal
// gets its record even when the result is false.
bool DesktopSocialKit::reportShared() {
    if (journal_) journal_->record("social.shared");
    if (!listener_) return false;
    listener_->onSharedSuccess("shared");
    return true;
}

}  // namespace kits
