/*
 * Reads and writes the game's settings by passing each call on to one engine store, which a
 * constructor or setshareInstance() must have bound first. The overloads that take a catalogue key
 * check its type and then pass its text to the plain-text overloads, where a null key is handled
 * and the store is reached. Every setter flushes after its write, so a run of writes costs one
 * flush per key.
 */
#include "app/StorageWrapper.h"

#include <cassert>

#include "app/SaturatingAdd.h"
#include "app/SettingsCatalogue.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"

namespace {

// A catalogue key used with another type than its own is a programming fault: the value would be read
// back as the wrong type's default.
void expectType(const app::SettingKey& key, app::SettingType type) {
    // The assert is compiled out under NDEBUG; the casts below then keep the parameters from being
    // reported as unused.
    assert(key.type == type && "a settings key is used with another type than its own");
    (void)key;
    (void)type;
}

}  // namespace

// Takes the store as an argument, so no bound wrapper is needed. Keys with shownBytes 0 get no
// limit; the four-name sequences, for example, get 4 * 256 + 3 = 1027 bytes.
void StorageWrapper::limitShownTexts(engine::SettingsStore& store) {
    for (const app::SettingKey& key : app::keys::all) {
        if (key.shownBytes > 0) store.limitText(key.name, key.shownBytes);
    }
}

void StorageWrapper::setshareInstance() {
    store_ = &engine::Services::settings();
}

engine::SettingsStore& StorageWrapper::store() const {
    assert(store_ && "StorageWrapper used before setshareInstance()");
    return *store_;
}

std::string StorageWrapper::getValueForKey(const char* key) const {
    return key ? store().getText(key) : std::string();
}

int StorageWrapper::getIntegerForKey(const char* key) const {
    return key ? store().getInt(key) : 0;
}

bool StorageWrapper::getBoolForKey(const char* key) const {
    return key && store().getBool(key);
}

// A null value is stored as an empty text, while a null key returns before the store is touched.
void StorageWrapper::setValueForKey(const char* key, const char* value) {
    if (!key) return;
    store().setText(key, value ? value : "");
    store().flush();
}

void StorageWrapper::setIntegerForKey(const char* key, int value) {
    if (!key) return;
    store().setInt(key, value);
    store().flush();
}

void StorageWrapper::setBoolForKey(const char* key, bool value) {
    if (!key) return;
    store().setBool(key, value);
    store().flush();
}

// Both the read and the write go through the checked overloads, so a key that is not Int trips the
// assert before anything is stored. A counter at 2147483640 raised by 50 is stored as 2147483647.
int StorageWrapper::addToIntegerForKey(const app::SettingKey& key, int amount) {
    const int sum = app::saturatingAdd(getIntegerForKey(key), amount);
    setIntegerForKey(key, sum);
    return sum;
}

// Passing key.name, not key, selects the plain-text overload; passing key would choose this same
// method and recurse without end. The other catalogue-key overloads depend on this too.
std::string StorageWrapper::getValueForKey(const app::SettingKey& key) const {
    expectType(key, app::SettingType::Text);
    return getValueForKey(key.name);
}

int StorageWrapper::getIntegerForKey(const app::SettingKey& key) const {
    expectType(key, app::SettingType::Int);
    return getIntegerForKey(key.name);
}

bool StorageWrapper::getBoolForKey(const app::SettingKey& key) const {
    expectType(key, app::SettingType::Bool);
    return getBoolForKey(key.name);
}

void StorageWrapper::setValueForKey(const app::SettingKey& key, const char* value) {
    expectType(key, app::SettingType::Text);
    setValueForKey(key.name, value);
}

void StorageWrapper::setIntegerForKey(const app::SettingKey& key, int value) {
    expectType(key, app::SettingType::Int);
    setIntegerForKey(key.name, value);
}

void StorageWrapper::setBoolForKey(const app::SettingKey& key, bool value) {
    expectType(key, app::SettingType::Bool);
    setBoolForKey(key.name, value);
}
