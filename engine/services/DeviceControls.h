#pragma once

namespace engine {

class Journal;

// Vibration and keeping the screen awake: calls to the host. The desktop has no vibrator, so a
// vibration is only journalled; keeping the screen on holds off the screen saver while a window exists.
class DeviceControls {
  public:
    explicit DeviceControls(Journal* journal = nullptr) : journal_(journal) {}

    void vibrate(double seconds);
    void setKeepScreenOn(bool on);
    bool keepsScreenOn() const { return keepScreenOn_; }

  private:
    Journal* journal_;
    bool keepScreenOn_ = false;
};

}  // namespace engine
