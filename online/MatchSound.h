#pragma once

#include <string>

// The online match's sound effects. They play only while the player has sound on (the stored "sound"),
// once each: no loop, the recorded pitch, centred, at full gain.
class MatchSound {
  public:
    static constexpr const char* kClick = "click2.mp3";
    static constexpr const char* kApplause = "Clap1.mp3";

    // The play's id, or 0 when sound is off or nothing could play.
    static unsigned playSoundOnce(const std::string& file);
    // Stops a play started by playSoundOnce (0 stops nothing); nothing at all while sound is off.
    static void stopSound(unsigned id);
    static bool isSoundOn();
};
