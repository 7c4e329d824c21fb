/*
 * Turns each analytics call into one journal record named after it, with the call's arguments in
 * their own order, and does nothing more. No method keeps state or relies on another having run,
 * so a call made before init is recorded just the same. With a null journal every call is a no-op.
 */
#include "kits/DesktopAnalyticsKit.h"

#include "engine/services/Journal.h"

namespace kits {

void DesktopAnalyticsKit::init() {
    if (journal_) journal_->record("analytics.init");
}

void DesktopAnalyticsKit::createTracker(const std::string& propertyId) {
    if (journal_) journal_->record("analytics.createTracker", {propertyId});
}

void DesktopAnalyticsKit::enableTracker(const std::string& propertyId) {
    if (journal_) journal_->record("analytics.enableTracker", {propertyId});
}

void DesktopAnalyticsKit::dispatchPeriodically(int seconds) {
    // The interval is only recorded: no timer starts here and dispatchHits is not called from it.
    if (journal_) journal_->record("analytics.dispatchPeriodically", {static_cast<long long>(seconds)});
}

void DesktopAnalyticsKit::startSession() {
    if (journal_) journal_->record("analytics.startSession");
}

void DesktopAnalyticsKit::logEvent(const std::string& event, const std::string& category,
                                   const std::string& label, int value) {
    if (journal_)
        journal_->record("analytics.logEvent", {event, category, label, static_cast<long long>(value)});
}

void DesktopAnalyticsKit::logScreen(const std::string& screen) {
    if (journal_) journal_->record("analytics.logScreen", {screen});
}

void DesktopAnalyticsKit::dispatchHits() {
    if (journal_) journal_->record("analytics.dispatchHits");
}

}  // namespace kits
