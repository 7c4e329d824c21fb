#include "menu/ShareListenerSlot.h"

#include "kits/Kits.h"
#include "kits/ShareKit.h"

kits::ShareListener* ShareListenerSlot::holder_ = nullptr;

ShareListenerSlot::~ShareListenerSlot() {
    if (holder_ != owner_) return;
    holder_ = nullptr;
    if (kits::Kits::installed()) kits::Kits::share().removeListener();
}

void ShareListenerSlot::take() {
    if (!kits::Kits::installed()) return;
    kits::Kits::share().setListener(owner_);
    holder_ = owner_;
}
