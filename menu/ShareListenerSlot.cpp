#include "menu/ShareListenerSlot.h"

#include "kits/Kits.h"
#include "kits/ShareKit.h"

ShareListenerSlot::~ShareListenerSlot() {
    if (kits::Kits::installed()) kits::Kits::share().removeListenerIf(owner_);
}

void ShareListenerSlot::take() {
    if (kits::Kits::installed()) kits::Kits::share().setListener(owner_);
}
