#pragma once

#include <string>
#include <vector>

#include "kits/AdsKit.h"

// An ads kit that keeps what it is asked, so a test can see which listener it holds.
class RecordingAdsKit : public kits::AdsKit {
  public:
    kits::AdsListener* held = nullptr;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;

    bool init() override { return true; }
    void setListener(kits::AdsListener* next) override { held = next; }
    kits::AdsListener* listener() const override { return held; }
    void removeListener() override { held = nullptr; }
    void cache(const std::string&) override {}
    void show(const std::string& placement) override { shown.push_back(placement); }
    void hide(const std::string& placement) override { hidden.push_back(placement); }
};
