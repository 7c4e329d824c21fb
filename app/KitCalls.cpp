#include "app/KitCalls.h"

#include "kits/AdsKit.h"
#include "kits/AnalyticsKit.h"
#include "kits/GamesServicesKit.h"
#include "kits/Kits.h"
#include "kits/ShareKit.h"
#include "kits/SocialKit.h"

void KitCalls::initialiseAtLaunch() {
    if (!kits::Kits::installed()) return;
    kits::Kits::analytics().init();
    kits::Kits::share().init();
    kits::Kits::gamesServices().init();
    kits::Kits::social().init();
}

bool KitCalls::initialiseAds() {
    if (!kits::Kits::installed()) return false;
    return kits::Kits::ads().init() || kits::Kits::ads().init();
}

void KitCalls::startTracker(const char* propertyId) {
    if (!kits::Kits::installed()) return;
    kits::AnalyticsKit& analytics = kits::Kits::analytics();
    analytics.createTracker(propertyId);
    analytics.enableTracker(propertyId);
    analytics.dispatchPeriodically(app::kitnames::kDispatchSeconds);
}

void KitCalls::logClick(const app::kitnames::ClickEvent& click) {
    if (!kits::Kits::installed()) return;
    kits::AnalyticsKit& analytics = kits::Kits::analytics();
    analytics.logEvent(click.event, app::kitnames::kEventCategory, app::kitnames::kEventLabel,
                       app::kitnames::kEventValue);
    analytics.logScreen(click.screen);
    analytics.dispatchHits();
}

void KitCalls::removeBackgroundListeners() {
    if (!kits::Kits::installed()) return;
    kits::Kits::ads().removeListener();
    kits::Kits::gamesServices().removeListener();
}
