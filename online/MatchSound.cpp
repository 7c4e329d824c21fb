/*
 * Puts the player's sound setting in front of the sound service; it is read again on every call,
 * so a change counts from the next one.
 */
#include "online/MatchSound.h"

#include "app/SettingsCatalogue.h"
#include "app/StorageWrapper.h"
#include "engine/services/Services.h"
#include "engine/services/SoundEffects.h"

bool MatchSound::isSoundOn() {
    // Without a settings store sound counts as off, and settings() is not reached.
    if (!engine::Services::installed().settings) return false;
    StorageWrapper storage(engine::Services::settings());
    return storage.getBoolForKey(app::keys::sound);
}

unsigned MatchSound::playSoundOnce(const std::string& file) {
    if (!isSoundOn()) return 0;
    engine::SoundEffects* sound = engine::Services::installed().sound;
    return sound ? sound->play(file, false, 1.0f, 0.0f, 1.0f) : 0;
}

void MatchSound::stopSound(unsigned id) {
    if (!isSoundOn()) return;
    if (engine::SoundEffects* sound = engine::Services::installed().sound) sound->stop(id);
}
