/*
 * Journals each request first, then passes only the screen one on to SDL.
 */
#include "engine/services/DeviceControls.h"

#include <SDL.h>

#include "engine/services/Journal.h"

namespace engine {

void DeviceControls::vibrate(double seconds) {
    if (journal_) journal_->record("vibrate", {seconds});
}

void DeviceControls::setKeepScreenOn(bool on) {
    if (journal_) journal_->record("keepScreenOn", {on});
    keepScreenOn_ = on;
    // Without the video subsystem the wish is still journalled and remembered, but SDL is not
    // called.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (on) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

}  // namespace engine
