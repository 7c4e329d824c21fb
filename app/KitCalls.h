#pragma once

#include "app/KitNames.h"

// The calls into the plug-in kits that several places make the same way. Every call is skipped while no
// kits are installed (a test stage without them), so the game runs on without its kits.
class KitCalls {
  public:
    KitCalls() = delete;

    // At launch: analytics, native share, games services, then the social network.
    static void initialiseAtLaunch();
    // The ads kit, tried once more when the first init fails; true when one of the two succeeded.
    static bool initialiseAds();
    // The analytics tracker under PROPERTY_ID, enabled and dispatching every second.
    static void startTracker(const char* propertyId);
    // One button press: the event (name, "Click", "", 1), then its screen, then an immediate dispatch.
    static void logClick(const app::kitnames::ClickEvent& click);
    // Going to the background: the ads and games-services listeners go.
    static void removeBackgroundListeners();
};
