#pragma once

// The scene manager and the frame loop.
//
// One stage is current at a time (`Stage::current()`); constructing a stage makes it current and
// destroying it tears down every scene and node it holds, so a test makes a fresh one per test.
//
// A frame: advance the clock by dt -> each node's update, timers and actions (in the order the nodes first
// got such work) -> frame hooks -> the pending scene replacement -> drawing the running scene -> destroying
// the nodes nobody took. Input entry points deliver at once and apply a pending replacement when they
// return, so a handler may replace its own scene or remove its own node and return normally; what was
// dropped is destroyed at the end of the next frame.
//
// Time: the host calls frame(dt) with real time; a test calls advance(seconds), which runs whole frames of
// 1/60 s and carries a remainder smaller than a frame to the next call. While the loop is stopped (the game
// is in the background) neither runs anything and the clock stands still.
//
// Screen: the fixed-width policy. The design width (480) spans the frame's full width; the visible height
// follows the frame's aspect ratio; the visible origin is (0,0). All positions and touches are design points.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Renderer.h"
#include "engine/core/TextInputTarget.h"
#include "engine/core/Touch.h"
#include "engine/core/WeakRef.h"

namespace engine {

class Node;
class Scene;
class Widget;

inline constexpr int kBackKeyCode = 6;

class Stage {
  public:
    using FrameHook = std::function<void(float dt)>;
    using HookId = uint64_t;
    using ListenerId = uint64_t;
    using KeyListener = std::function<void(int keyCode)>;
    static constexpr double kTestFrame = 1.0 / 60.0;

    Stage();
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // The stage made last and not yet destroyed; it must exist.
    static Stage& current();
    static Stage* currentOrNull();

    // --- scenes
    // The first scene enters at once; later calls replace.
    void runScene(Scene* scene);
    // No transition. Applied at the next safe point; when several come before it, the last one wins and the
    // others are destroyed without entering.
    void replaceScene(Scene* scene);
    Scene* runningScene() const { return running_; }
    Scene* pendingScene() const { return pending_; }
    // Ends the game: the running scene exits at the next safe point and the loop stops for good.
    void end();
    bool hasEnded() const { return ended_; }

    // --- frame loop
    void frame(double dt);
    void advance(double seconds);
    double time() const { return clock_; }
    uint64_t frameNumber() const { return frameNumber_; }
    void stopLoop() { loopRunning_ = false; }
    void startLoop() { loopRunning_ = true; }
    bool isRunning() const { return loopRunning_ && !ended_; }
    double frameInterval() const { return frameInterval_; }
    void setFrameInterval(double seconds) { frameInterval_ = seconds > 0 ? seconds : kTestFrame; }
    HookId addFrameHook(FrameHook hook);
    void removeFrameHook(HookId id);
    // Runs once a replaced scene is destroyed, before the scene that replaced it is first drawn: what only
    // the old one held (pictures in a cache) can go, and the new one's pictures load in its place.
    void setAfterSceneReplaced(std::function<void()> hook) { afterSceneReplaced_ = std::move(hook); }

    // A node that lives outside every scene yet runs (its update, timers and actions): the stage owns it
    // until dropDetached() or the stage's end.
    void keepDetached(Node* node);
    void dropDetached(Node* node);

    // --- screen
    static Size visibleSizeFor(Size framePixels, float designWidth);
    void setFrameSize(Size pixels);
    Size frameSize() const { return frameSize_; }
    // Only the width counts: the height follows the frame (fixed width).
    void setDesignResolution(Size design);
    Size designResolution() const { return design_; }
    Size visibleSize() const { return visibleSizeFor(frameSize_, design_.width); }
    Vec2 visibleOrigin() const { return {0, 0}; }
    Size winSize() const { return visibleSize(); }
    float contentScaleFactor() const { return contentScale_; }
    void setContentScaleFactor(float scale);
    // Runs after the frame size, the design resolution or the content scale factor was set.
    void setScreenChanged(std::function<void()> hook) { screenChanged_ = std::move(hook); }
    // A window pixel (origin top-left) to a design point (origin bottom-left).
    Vec2 designPointFromFrame(Vec2 pixel) const;

    // --- drawing
    // A frame visits the running scene once: layouts arrange themselves in the same visit that draws. By
    // default it goes to the stage's renderer (one that draws nothing unless set); a backend that shows
    // frames installs a presenter, which makes that one visit itself (through drawRunningScene, into its
    // own renderer, or into renderer() on a frame it does not show).
    using FramePresenter = std::function<void()>;
    void setFramePresenter(FramePresenter presenter) { presenter_ = std::move(presenter); }
    void setRenderer(std::unique_ptr<Renderer> renderer);
    Renderer& renderer() { return *renderer_; }
    void drawRunningScene(Renderer& renderer);

    // --- input (design points)
    void touchBegan(int id, Vec2 point);
    void touchMoved(int id, Vec2 point);
    void touchEnded(int id, Vec2 point);
    void touchCancelled(int id, Vec2 point);
    // A turn of the mouse wheel with the pointer at POINT: offered to the widgets a touch there would
    // reach, front to back, each with its containers, until one uses it (a scroll view under the pointer;
    // never one beneath a dialog that takes the touches).
    void mouseWheel(Vec2 point, Vec2 notches);
    // The widgets a touch at this point would be offered to, front to back, up to the first swallowing one.
    std::vector<Widget*> touchTargetsAt(Vec2 point) const;
    void keyReleased(int keyCode);
    // Key listeners fire in the order they were added while their owner is running; they die with it.
    ListenerId addKeyListener(Node* owner, KeyListener listener);
    void removeKeyListener(ListenerId id);
    void textInput(const std::string& text);
    void editingKey(EditingKey key);
    // What an input method is composing (not committed yet); an empty text ends the composition.
    void textComposition(const std::string& text, int cursor);
    // The text field that takes typed text; `owner` is its node, whose end clears the focus. A touch that
    // begins outside the owner's world box tells the field when it ends, after the widgets it landed on had
    // it, so a tapped button still sees its tap where it was.
    void setTextInputFocus(TextInputTarget* target, Node* owner);
    void clearTextInputFocus(const TextInputTarget* target);
    TextInputTarget* textInputFocus() const;

    NotificationCenter& notifications() { return notifications_; }

    // Called by nodes; not for game code.
    void addTickingNode(Node* node);
    void removeTickingNode(Node* node);
    void removeListenersOf(const Node* owner);

  private:
    struct Hook {
        HookId id;
        std::shared_ptr<FrameHook> hook;
    };
    struct KeyListenerEntry {
        ListenerId id;
        WeakRef<Node> owner;
        std::shared_ptr<KeyListener> listener;
    };
    struct ActiveTouch {
        Touch touch;
        std::vector<WeakRef<Widget>> owners;
        // The text focus this touch began outside of, told when it ends if it still has the focus.
        TextInputTarget* focusOutside = nullptr;
        WeakRef<Node> focusOutsideOwner;
    };

    void tickNodes(double dt);
    void runFrameHooks(float dt);
    void applyPendingScene();
    void releaseReplacedScene();
    void presentFrame();
    void afterInput();
    void collectWidgetsAt(Node* node, Vec2 point, std::vector<Widget*>& hits) const;
    ActiveTouch* findTouch(int id);
    void finishTouch(int id, Vec2 point, bool cancelled);
    void noteFocusOutside(ActiveTouch& active) const;
    void tellFocusTouchedOutside(const ActiveTouch& active);
    void exitAndRelease(Scene* scene);
    void compactTickingNodes();

    Stage* previous_ = nullptr;
    Scene* running_ = nullptr;
    Scene* pending_ = nullptr;
    bool endRequested_ = false;
    bool ended_ = false;
    bool loopRunning_ = true;
    int handlerDepth_ = 0;  // frames and input deliveries on the stack

    double clock_ = 0;
    double advanceRemainder_ = 0;
    double frameInterval_ = kTestFrame;
    uint64_t frameNumber_ = 0;

    Size frameSize_{450, 800};
    Size design_{480, 320};
    float contentScale_ = 1;

    std::unique_ptr<Renderer> renderer_;
    FramePresenter presenter_;
    std::function<void()> afterSceneReplaced_;
    std::function<void()> screenChanged_;
    bool sceneReplaced_ = false;
    std::vector<Node*> ticking_;
    std::vector<Node*> detached_;
    std::vector<Hook> hooks_;
    HookId nextHookId_ = 1;
    std::vector<KeyListenerEntry> keyListeners_;
    ListenerId nextListenerId_ = 1;
    std::vector<ActiveTouch> touches_;
    TextInputTarget* textFocus_ = nullptr;
    WeakRef<Node> textFocusOwner_;
    NotificationCenter notifications_;
};

}  // namespace engine
