#pragma once

#include "engine/services/SettingsStore.h"

namespace engine {

// Makes every set on STORE during its life one commit, durable when it ends: for code that writes many
// keys at once, which would otherwise pay one disk sync per key.
class SettingsBatch {
  public:
    explicit SettingsBatch(SettingsStore& store) : store_(store) { store_.beginBatch(); }
    ~SettingsBatch() { store_.endBatch(); }
    SettingsBatch(const SettingsBatch&) = delete;
    SettingsBatch& operator=(const SettingsBatch&) = delete;

  private:
    SettingsStore& store_;
};

}  // namespace engine
