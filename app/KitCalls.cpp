/*
 * Bundles the kit calls that take several steps, so that their order is the same for each caller.
 * Kits are looked up at the moment of the call and no state is kept here.
 */
#include "app/KitCalls.h"

#include "kits/AdsKit.h"
#include "kits/AnalyticsKit.h"
#include "kits/GamesServicesKit.h"
#include "kits/Kits.h"
#include "kits/ShareKit.h"
#include "kits/SocialKit.h"

void KitCalls::initialiseAtLaunch() {
    kits::Kits::analytics().init();
    kits::Kits::share().init();
    kits::Kits::gamesServices().init();
    kits::Kits::social().init();
}

bool KitCalls::initialiseAds() {
    // The second init runs only when the first returns false.
    return kits::Kits::ads().init() || kits::Kits::ads().init();
}

void KitCalls::startTracker(const char* propertyId) {
    kits::AnalyticsKit& analytics = kits::Kits::analytics();
    analytics.createTracker(propertyId);
    // The tracker must be created under this id before it can be enabled.
    analytics.enableTracker(propertyId);
    analytics.dispatchPeriodically(app::kitnames::kDispatchSeconds);
}

void KitCalls::logClick(const app::kitnames::ClickEvent& click) {
    kits::AnalyticsKit& analytics = kits::Kits::analytics();
    analytics.logEvent(click.event, app::kitnames::kEventCategory, app::kitnames::kEventLabel,
                       app::kitnames::kEventValue);
    analytics.logScreen(click.screen);
    analytics.dispatchHits();
}

void KitCalls::removeBackgroundListeners() {
    kits::Kits::ads().removeListener();
    kits::Kits::gamesServices().removeListener();
}
