#include "engine/services/AudioDriverQuiet.h"

#include <dlfcn.h>

namespace engine {

namespace {

// The library's error handler: file, line, function, error number, then a printf-style message.
using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetErrorHandler = int (*)(ErrorHandler);

void quiet(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void AudioDriverQuiet::install() {
    // The handle stays open: the audio layer opens the same library and keeps using the handler set here.
    static void* const library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!library) return;
    if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler"))) set(quiet);
}

}  // namespace engine
