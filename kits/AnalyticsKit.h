#pragma once

#include <string>

namespace kits {

// Usage analytics: a session, events and screens, sent in batches. It answers nothing, so it has no
// listener.
class AnalyticsKit {
  public:
    virtual ~AnalyticsKit() = default;

    virtual void init() = 0;
    virtual void createTracker(const std::string& propertyId) = 0;
    virtual void enableTracker(const std::string& propertyId) = 0;
    virtual void dispatchPeriodically(int seconds) = 0;
    virtual void startSession() = 0;
    virtual void logEvent(const std::string& event, const std::string& category, const std::string& label,
                          int value) = 0;
    virtual void logScreen(const std::string& screen) = 0;
    virtual void dispatchHits() = 0;
};

}  // namespace kits
