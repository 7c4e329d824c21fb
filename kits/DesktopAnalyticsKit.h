/*
 * Declares an analytics kit whose whole state is one journal pointer, so its calls may come in any
 * order.
 */
#pragma once

#include "kits/AnalyticsKit.h"

namespace engine {
class Journal;
}

namespace kits {

// The desktop stand-in: every call goes to the journal and nowhere else.
class DesktopAnalyticsKit : public AnalyticsKit {
  public:
    explicit DesktopAnalyticsKit(engine::Journal* journal) : journal_(journal) {}

    void init() override;
    void createTracker(const std::string& propertyId) override;
    void enableTracker(const std::string& propertyId) override;
    void dispatchPeriodically(int seconds) override;
    void startSession() override;
    void logEvent(const std::string& event, const std::string& category, const std::string& label,
                  int value) override;
    void logScreen(const std::string& screen) override;
    void dispatchHits() override;

  private:
    // Not owned. Null turns recording off; otherwise the journal must outlive the last call made
    // on this kit.
    engine::Journal* journal_;
};

}  // namespace kits
