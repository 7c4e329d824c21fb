#pragma once

// The scene graph's element.
//
// Ownership: a node is owned by its parent. `create()` returns a node nobody owns yet; add it to a parent
// in the same frame or it is destroyed at the end of the frame (or when the stage goes). `retain()` keeps a
// node alive off the tree until the matching `release()`.
//
// Removal is deferred: a node removed from its parent (also from inside one of its own callbacks) stays a
// valid object until the end of the current frame, when it is destroyed unless it was added again. Removing
// with cleanup (the default) stops its actions, timers and listeners, and those of its whole subtree. Keep
// a `WeakRef` to a node you do not own: it turns null once the node is destroyed.
//
// Time: nothing here reads a clock. The stage's frame hands each node the frame's dt; timers keep their
// remainder, actions consume exactly the time they need and pass the rest on. Work added during a frame
// (timers, actions, the per-frame update) starts counting with the next frame. Timers, actions and the
// update run only while the node is running: inside the running scene, or kept detached by the stage.
//
// Coordinates: a node's position is measured in its parent's space from the parent's lower-left corner,
// whatever the parent's anchor point. Rotation is in degrees, clockwise positive, never wrapped. Opacity is
// 0..255; with cascade on, a node passes its displayed opacity (and likewise its tint) down to its children.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

class Action;
class Renderer;
class Stage;

// The shared token a WeakRef watches; it outlives the node and says whether the node still exists.
struct NodeLife {
    class Node* node = nullptr;
};

class Node {
  public:
    static constexpr int kNoTag = -1;
    using TimerCallback = std::function<void(float dt)>;

    static Node* create();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Introspection for tests and the control mode.
    virtual const char* kind() const { return "Node"; }
    virtual std::string describeText() const { return {}; }
    virtual std::string describePicture() const { return {}; }

    // --- tree
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* parent() const { return parent_; }
    // Children in draw order: by z-order, insertion order among equals.
    const std::vector<Node*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    // The first direct child with this tag or name, or null.
    Node* childByTag(int tag) const;
    Node* childByName(std::string_view name) const;
    template <class T>
    T* childByTag(int tag) const {
        return dynamic_cast<T*>(childByTag(tag));
    }
    bool isAncestorOf(const Node* other) const;

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int localZOrder() const { return zOrder_; }
    // Moves the node behind every sibling of a higher z and in front of every sibling of an equal one.
    void setLocalZOrder(int zOrder);

    // --- geometry
    Vec2 position() const { return position_; }
    void setPosition(Vec2 position) { position_ = position; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 anchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size size) { contentSize_ = size; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    float scale() const { return scaleX_; }
    void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    void setScaleX(float scale) { scaleX_ = scale; }
    void setScaleY(float scale) { scaleY_ = scale; }
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }

    // This node's space (lower-left of its content at the origin) to its parent's space.
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
    // The axis-aligned box around the content, in the parent's space and in the world.
    Rect boundingBox() const;
    Rect worldBoundingBox() const;

    // --- appearance
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    // Visible itself and every ancestor visible.
    bool isVisibleInTree() const;
    uint8_t opacity() const { return opacity_; }
    void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    // Own opacity times the displayed opacity of the parent when the parent cascades (0..255).
    uint8_t displayedOpacity() const;
    Color3B color() const { return color_; }
    void setColor(Color3B color) { color_ = color; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    Color3B displayedColor() const;

    // Frame animations show named frames; a picture-showing node overrides both.
    virtual void setDisplayFrameName(const std::string& frameName) { (void)frameName; }
    virtual std::string displayFrameName() const { return {}; }
    // A picture file in place of the shown picture, for nodes that show one (a picture animation's step).
    virtual void setDisplayPicture(const std::string& fileName) { (void)fileName; }

    // --- drawing
    // Draws this node only; children are drawn by visit().
    virtual void draw(Renderer& renderer, const Affine& nodeToWorld);
    // Children with z < 0, then the node, then the rest; nothing when invisible.
    virtual void visit(Renderer& renderer, const Affine& parentToWorld);

    // Whether a touch at this world point may reach the children; a clipping node says no outside its clip.
    virtual bool passesTouchesToChildren(Vec2 worldPoint) const {
        (void)worldPoint;
        return true;
    }

    // --- life in the running tree
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops the actions, timers and listeners of this node and its subtree.
    virtual void cleanup();
    void retain() { ++keepCount_; }
    void release();
    std::shared_ptr<NodeLife> lifeToken();

    // --- per-frame update and timers
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isUpdateScheduled() const { return updateScheduled_; }
    virtual void update(float dt) { (void)dt; }
    // Calls `callback` every `interval` seconds (every frame when 0) until unscheduled. One timer per key:
    // scheduling an existing key again changes its callback and interval and keeps the time already run.
    void schedule(const std::string& key, TimerCallback callback, float interval = 0);
    // Calls `callback` once, `delay` seconds from now (the next frame when 0).
    void scheduleOnce(const std::string& key, TimerCallback callback, float delay);
    void unschedule(const std::string& key);
    void unscheduleAllTimers();
    bool isScheduled(const std::string& key) const;
    // While paused, the node's update, timers and actions do not run and do not count time.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // --- actions
    Action* runAction(std::unique_ptr<Action> action);
    void stopAction(const Action* action);
    // Stops the first running action with this tag; stopAllActionsByTag stops every one.
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    void stopAllActions();
    Action* actionByTag(int tag) const;
    size_t runningActionCount() const;

    // Called by the stage's frame; not for game code.
    void tick(double dt, uint64_t frameNumber);
    bool hasTickWork() const;
    // Destroys every node that was created or removed and that nobody took: no parent, not retained.
    static void destroyUnowned();

  protected:
    Node();
    // A node placed by its lower-left corner whatever its anchor (a colour layer): the anchor moves neither
    // what it draws nor its children nor where touches and conversions find it.
    void setPlacedByLowerLeftCorner(bool on) { placedByLowerLeft_ = on; }
    // Hands a freshly made node to the end-of-frame collection until someone adds or retains it.
    template <class T>
    static T* track(T* node) {
        node->markFloating();
        return node;
    }

  private:
    struct Timer;
    struct RunningAction;
    friend class Stage;
    friend class NotificationCenter;

    void markFloating();
    void markListenersOwned() { hasListeners_ = true; }
    void insertChild(Node* child);
    void detachChild(Node* child, bool cleanup);
    void registerTickWork();
    void runTimers(double dt, uint64_t frameNumber);
    void runActions(double dt, uint64_t frameNumber);
    void compactTimers();
    void compactActions();
    Timer* findTimer(const std::string& key) const;
    void addTimer(const std::string& key, TimerCallback callback, double interval, bool once);

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    uint64_t arrival_ = 0;
    int tag_ = kNoTag;
    int zOrder_ = 0;
    std::string name_;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;

    bool placedByLowerLeft_ = false;
    bool visible_ = true;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;

    bool running_ = false;
    bool paused_ = false;
    bool hasListeners_ = false;
    int keepCount_ = 0;
    std::shared_ptr<NodeLife> life_;

    // Bookkeeping of the frame loop and the end-of-frame collection: indices into the stage's lists.
    Stage* tickStage_ = nullptr;
    size_t tickSlot_ = 0;
    size_t poolSlot_ = SIZE_MAX;

    bool updateScheduled_ = false;
    uint64_t updateSinceFrame_ = 0;
    std::vector<std::shared_ptr<Timer>> timers_;
    std::vector<std::shared_ptr<RunningAction>> actions_;
    int timerPassDepth_ = 0;
    int actionPassDepth_ = 0;
};

}  // namespace engine
