/*
 * Registers the owner with the shared kit and withdraws it on destruction.
 */
#include "menu/ShareListenerSlot.h"

#include "kits/Kits.h"
#include "kits/ShareKit.h"

ShareListenerSlot::~ShareListenerSlot() {
    kits::Kits::share().removeListenerIf(owner_);
}

void ShareListenerSlot::take() {
    kits::Kits::share().setListener(owner_);
}
