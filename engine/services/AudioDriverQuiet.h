#pragma once

namespace engine {

// Without a sound device, the sound library the audio layer loads prints its own errors to standard error,
// eight lines and more, before the audio layer fails. The game says once that sound is off instead: this
// hands that library an error handler that keeps quiet, when the library is on the system at all. Call it
// before the audio subsystem starts.
class AudioDriverQuiet {
  public:
    static void install();
};

}  // namespace engine
