#pragma once

#include <string>

#include "app/SettingKey.h"
#include "engine/services/SettingsStore.h"

// The typed handle through which the game reaches its settings store. It keeps nothing of its own: every
// read and write goes straight to the one store, so any number of wrappers see the same values, and every
// write is durable when it returns.
//
// Bind it with setshareInstance() before any other call. Keys are the texts of the settings catalogue
// (app/SettingsCatalogue.h); a catalogue key passed as such is also checked against the type it is used with.
class StorageWrapper {
  public:
    StorageWrapper() = default;
    // Bound to STORE at once; for tests and for code that holds a store of its own.
    explicit StorageWrapper(engine::SettingsStore& store) : store_(&store) {}

    // Binds the wrapper to the game's settings store.
    void setshareInstance();
    bool isBound() const { return store_ != nullptr; }

    std::string getValueForKey(const char* key) const;
    int getIntegerForKey(const char* key) const;
    bool getBoolForKey(const char* key) const;
    void setValueForKey(const char* key, const char* value);
    void setValueForKey(const char* key, const std::string& value) { setValueForKey(key, value.c_str()); }
    void setIntegerForKey(const char* key, int value);
    void setBoolForKey(const char* key, bool value);

    std::string getValueForKey(const app::SettingKey& key) const;
    int getIntegerForKey(const app::SettingKey& key) const;
    bool getBoolForKey(const app::SettingKey& key) const;
    void setValueForKey(const app::SettingKey& key, const char* value);
    void setValueForKey(const app::SettingKey& key, const std::string& value) {
        setValueForKey(key, value.c_str());
    }
    void setIntegerForKey(const app::SettingKey& key, int value);
    void setBoolForKey(const app::SettingKey& key, bool value);
    // Adds AMOUNT to a counter (coins, a score, games played or won), held at the int's limits instead of
    // wrapping; returns the value stored.
    int addToIntegerForKey(const app::SettingKey& key, int amount);

    // Caps what is read of each text the game shows (see the catalogue); once, before the first scene.
    static void limitShownTexts(engine::SettingsStore& store);

  private:
    engine::SettingsStore& store() const;

    engine::SettingsStore* store_ = nullptr;
};
