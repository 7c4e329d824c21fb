#pragma once

#include <SDL2/SDL_events.h>

#include <functional>
#include <map>

namespace engine {
class Stage;
}

namespace host {

// Turns the window's events into the stage's input and the application's life cycle: the mouse and
// fingers into touches, the mouse wheel into the stage's wheel at the pointer, Escape and the AC Back key
// into the back key, Backspace and Enter into editing keys of the focused text field, typed text and an input
// method's composition into that field, minimise or focus loss into the background and restore or focus gain
// into the foreground. The text of a long composition's event stays the caller's to free.
class SdlEventTranslator {
  public:
    struct Hooks {
        std::function<void()> background;
        std::function<void()> foreground;
        std::function<void(int width, int height)> resized;
    };
    static constexpr int kMouseTouchId = 0;

    SdlEventTranslator(engine::Stage& stage, Hooks hooks);

    // False for the event that ends the game (the window was closed).
    bool handle(const SDL_Event& event);
    bool inBackground() const { return inBackground_; }

  private:
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleMouseButton(const SDL_MouseButtonEvent& event);
    void handleMouseMotion(const SDL_MouseMotionEvent& event);
    void handleMouseWheel(const SDL_MouseWheelEvent& event);
    void handleFinger(const SDL_TouchFingerEvent& event);
    void handleKeyDown(const SDL_KeyboardEvent& event);
    void handleKeyUp(const SDL_KeyboardEvent& event);
    // A minimise is often followed by a focus loss: the application hears of each change once.
    void setBackground(bool background);
    void cancelTouches();

    engine::Stage& stage_;
    Hooks hooks_;
    bool mouseDown_ = false;
    bool inBackground_ = false;
    std::map<SDL_FingerID, int> fingers_;
    int nextFingerTouchId_ = kMouseTouchId + 1;
};

}  // namespace host
