/*
 * Feeds SDL's window, mouse, finger, keyboard and text events into the stage, one for each call of
 * handle. Pointer positions are first converted by the stage's designPointFromFrame. The touches
 * in progress are remembered in mouseDown_ and fingers_, so a move or release without a known
 * press is dropped and open touches can be cancelled. Losing the focus only cancels them, while a
 * change between background and foreground also calls the matching hook.
 */
#include "host/SdlEventTranslator.h"

#include "engine/core/Stage.h"

namespace host {

using namespace engine;

// The stage is held by reference and must outlive the translator. A hook may be left empty; each
// is tested before it is called.
SdlEventTranslator::SdlEventTranslator(Stage& stage, Hooks hooks) : stage_(stage), hooks_(std::move(hooks)) {}

bool SdlEventTranslator::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window);
            break;
        // These application events and the window events below both end in setBackground, which
        // ignores a state it is already in, so getting both for one change does no harm.
        case SDL_APP_WILLENTERBACKGROUND:
            setBackground(true);
            break;
        case SDL_APP_WILLENTERFOREGROUND:
            setBackground(false);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            handleMouseButton(event.button);
            break;
        case SDL_MOUSEMOTION:
            handleMouseMotion(event.motion);
            break;
        case SDL_MOUSEWHEEL:
            handleMouseWheel(event.wheel);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(event.tfinger);
            break;
        case SDL_KEYDOWN:
            handleKeyDown(event.key);
            break;
        case SDL_KEYUP:
            handleKeyUp(event.key);
            break;
        case SDL_TEXTINPUT:
            stage_.textInput(event.text.text);
            break;
        case SDL_TEXTEDITING:
            stage_.textComposition(event.edit.text, event.edit.start);
            break;
        case SDL_TEXTEDITING_EXT:
            // Unlike the plain editing event, which carries its text in an array, this one has a
            // pointer, so it is tested for null.
            if (event.editExt.text) stage_.textComposition(event.editExt.text, event.editExt.start);
            break;
        default:
            break;
    }
    return true;
}

void SdlEventTranslator::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        // Only a window the player can no longer see is in the background: clicking another window
        // leaves the game running (and an online match signed in).
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            setBackground(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            setBackground(false);
            break;
        // The button's release goes to the other window, so the press would never end.
        case SDL_WINDOWEVENT_FOCUS_LOST:
            cancelTouches();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // For this event data1 and data2 are the new width and height.
            if (hooks_.resized) hooks_.resized(event.data1, event.data2);
            break;
        default:
            break;
    }
}

void SdlEventTranslator::handleMouseButton(const SDL_MouseButtonEvent& event) {
    // Touch screens also report each finger as a mouse; the finger events already carry it.
    if (event.which == SDL_TOUCH_MOUSEID || event.button != SDL_BUTTON_LEFT) return;
    const Vec2 point =
        stage_.designPointFromFrame({static_cast<float>(event.x), static_cast<float>(event.y)});
    // Keeps began and ended in pairs. After cancelTouches has cleared mouseDown_, the late release
    // of that button finds it false and is dropped.
    if (event.state == SDL_PRESSED && !mouseDown_) {
        mouseDown_ = true;
        stage_.touchBegan(kMouseTouchId, point);
    } else if (event.state == SDL_RELEASED && mouseDown_) {
        mouseDown_ = false;
        stage_.touchEnded(kMouseTouchId, point);
    }
}

void SdlEventTranslator::handleMouseMotion(const SDL_MouseMotionEvent& event) {
    // Movement with no button held is not a touch.
    if (event.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
    stage_.touchMoved(kMouseTouchId, stage_.designPointFromFrame(
                                         {static_cast<float>(event.x), static_cast<float>(event.y)}));
}

void SdlEventTranslator::handleMouseWheel(const SDL_MouseWheelEvent& event) {
    if (event.which == SDL_TOUCH_MOUSEID) return;
    // A system set to "natural" scrolling reports the wheel turned the other way round.
    const float sign = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
    // The precise values keep fractions of a notch, as smooth scrolling devices send them. A
    // flipped event with a preciseY of 0.5 becomes -0.5.
    const Vec2 notches{sign * event.preciseX, sign * event.preciseY};
    if (notches.x == 0 && notches.y == 0) return;
    const Vec2 pointer{static_cast<float>(event.mouseX), static_cast<float>(event.mouseY)};
    stage_.mouseWheel(stage_.designPointFromFrame(pointer), notches);
}

void SdlEventTranslator::handleFinger(const SDL_TouchFingerEvent& event) {
    const Size frame = stage_.frameSize();
    // SDL reports fingers as fractions of the window, so they are scaled to the frame first: a y
    // of 0.5 in a frame 800 high becomes 400.
    const Vec2 point = stage_.designPointFromFrame({event.x * frame.width, event.y * frame.height});
    if (event.type == SDL_FINGERDOWN) {
        if (fingers_.contains(event.fingerId)) return;
        // Touch ids count up from 1, as 0 is the mouse's, and are not reused even after a cancel.
        // SDL's own finger ids are 64 bits wide and would not fit an int.
        const int id = nextFingerTouchId_++;
        fingers_[event.fingerId] = id;
        stage_.touchBegan(id, point);
        return;
    }
    const auto finger = fingers_.find(event.fingerId);
    // The finger is unknown when its touch was cancelled while it was still down; the rest of its
    // events are ignored.
    if (finger == fingers_.end()) return;
    if (event.type == SDL_FINGERMOTION) {
        stage_.touchMoved(finger->second, point);
    } else {
        stage_.touchEnded(finger->second, point);
        // Erasing makes the iterator invalid, so it comes after the last use of the touch id.
        fingers_.erase(finger);
    }
}

// Holding Backspace goes on deleting through the key's repeats, while a held Enter counts once.
void SdlEventTranslator::handleKeyDown(const SDL_KeyboardEvent& event) {
    switch (event.keysym.sym) {
        case SDLK_BACKSPACE:
            stage_.editingKey(EditingKey::Backspace);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (event.repeat == 0) stage_.editingKey(EditingKey::Enter);
            break;
        default:
            break;
    }
}

// Acting on the release gives one back key for each press, however long the key is held.
void SdlEventTranslator::handleKeyUp(const SDL_KeyboardEvent& event) {
    if (event.keysym.sym == SDLK_ESCAPE || event.keysym.sym == SDLK_AC_BACK) stage_.keyReleased(kBackKeyCode);
}

// Ends each open touch as cancelled, at a made-up point since no event supplies one, and then
// forgets them all. Later events of those fingers find no entry and do nothing.
void SdlEventTranslator::cancelTouches() {
    const Vec2 nowhere{-1, -1};
    if (mouseDown_) stage_.touchCancelled(kMouseTouchId, nowhere);
    for (const auto& [finger, id] : fingers_) stage_.touchCancelled(id, nowhere);
    mouseDown_ = false;
    fingers_.clear();
}

void SdlEventTranslator::setBackground(bool background) {
    if (background == inBackground_) return;
    // Set before the hook runs, so a hook that asks inBackground() gets the new state.
    inBackground_ = background;
    // The touches in progress belong to a screen the player no longer sees.
    if (background) cancelTouches();
    const auto& hook = background ? hooks_.background : hooks_.foreground;
    if (hook) hook();
}

}  // namespace host
