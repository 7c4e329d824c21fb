/*
 * Steps a scene graph frame by frame, hands touches, wheel, keys and text to its nodes, and
 * changes the running scene once the handlers have returned. A frame ticks the nodes that have
 * work, runs the hooks, applies a requested scene change or end, destroys dropped nodes and then
 * draws. Input goes to widgets front to back, and a touch stays with those that accepted it. Both
 * paths share handlerDepth_: while it is above zero, a nested frame is ignored and nested input
 * leaves scene changes to the outer call.
 */
#include "engine/core/Stage.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/NullRenderer.h"
#include "engine/core/Scene.h"
#include "engine/core/Widget.h"

namespace engine {
namespace {

Stage*& currentStage() {
    static Stage* stage = nullptr;
    return stage;
}

}  // namespace

// Stages nest: each remembers the one that was current and its destructor puts that back, so they
// must be destroyed in the reverse order of their creation.
Stage::Stage() : previous_(currentStage()), renderer_(std::make_unique<NullRenderer>()) {
    currentStage() = this;
}

// The raised handlerDepth_ is not lowered again, so a callback run by the teardown can neither
// start a frame() nor, by delivering input, apply a scene change.
Stage::~Stage() {
    // Input callbacks and hooks may hold nodes; they go first, then every scene and node, leaving nothing.
    ++handlerDepth_;
    touches_.clear();
    hooks_.clear();
    keyListeners_.clear();
    textFocus_ = nullptr;
    if (pending_) {
        pending_->cleanup();
        pending_->release();
        pending_ = nullptr;
    }
    if (running_) {
        exitAndRelease(running_);
        running_ = nullptr;
    }
    std::vector<Node*> detached;
    // Swapped out first, so a callback that calls dropDetached() finds an empty list and can
    // neither upset this loop nor release a node twice.
    detached.swap(detached_);
    for (Node* node : detached) {
        node->onExit();
        node->cleanup();
        node->release();
    }
    Node::destroyUnowned();
    notifications_.clear();
    for (Node* node : ticking_) {
        if (node) node->tickStage_ = nullptr;
    }
    currentStage() = previous_;
}

Stage& Stage::current() {
    assert(currentStage() && "no stage");
    return *currentStage();
}

Stage* Stage::currentOrNull() {
    return currentStage();
}

// --- scenes

void Stage::runScene(Scene* scene) {
    if (!scene || ended_) return;
    // A scene enters at once only when none is running or waiting; otherwise it waits for
    // applyPendingScene(), since the caller may be part of the running scene.
    if (running_ || pending_) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    running_ = scene;
    scene->onEnter();
}

void Stage::replaceScene(Scene* scene) {
    if (!scene || ended_ || scene == pending_) return;
    if (pending_) {
        // Overtaken before it ever entered.
        pending_->cleanup();
        pending_->release();
    }
    pending_ = nullptr;
    // Asking for the running scene withdraws a waiting change: with A running and B pending,
    // replaceScene(A) drops B and keeps A.
    if (scene == running_) return;
    scene->retain();
    pending_ = scene;
}

void Stage::end() {
    endRequested_ = true;
}

void Stage::exitAndRelease(Scene* scene) {
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
    scene->release();
}

void Stage::applyPendingScene() {
    if (endRequested_ && !ended_) {
        // Set before the callbacks below, so a scene asked for while the old ones leave is
        // refused. An end also wins over a pending scene.
        ended_ = true;
        if (pending_) {
            pending_->cleanup();
            pending_->release();
            pending_ = nullptr;
        }
        if (running_) exitAndRelease(running_);
        running_ = nullptr;
        return;
    }
    if (!pending_) return;
    Scene* next = pending_;
    // Cleared before any callback, so a replaceScene() to yet another scene from onExit() or
    // onEnter() below stays as a fresh request for a later call.
    pending_ = nullptr;
    Scene* old = running_;
    running_ = next;
    if (old) {
        exitAndRelease(old);
        sceneReplaced_ = true;
    }
    next->onEnter();
}

// --- frame loop

void Stage::frame(double dt) {
    // A frame asked for from inside a handler does nothing, because it would destroy unowned nodes
    // that the handler may still be using.
    if (!isRunning() || handlerDepth_ > 0) return;
    dt = std::max(0.0, dt);
    ++handlerDepth_;
    ++frameNumber_;
    clock_ += dt;
    tickNodes(dt);
    runFrameHooks(static_cast<float>(dt));
    // Comes after the ticks and hooks, so a scene entered here is drawn in this frame but first
    // ticked in the next.
    applyPendingScene();
    // What the frame's handlers (and the input since the last frame) let go of goes before the frame is
    // drawn, a replaced scene with it, so what leaves and what comes never hold their pictures and texts
    // at the same time.
    Node::destroyUnowned();
    if (sceneReplaced_) releaseReplacedScene();
    if (running_) presentFrame();
    --handlerDepth_;
    Node::destroyUnowned();
    if (sceneReplaced_) releaseReplacedScene();
}

// After Node::destroyUnowned(), so the replaced scene is gone when the hook runs.
void Stage::releaseReplacedScene() {
    sceneReplaced_ = false;
    if (afterSceneReplaced_) afterSceneReplaced_();
}

void Stage::advance(double seconds) {
    if (!isRunning()) return;
    // Time short of a frame is carried over. At 60 frames a second, advance(0.025) is 1.5 frames:
    // one runs and about 0.0083 s stays; a second advance(0.025) makes 0.0333 s, which runs two.
    advanceRemainder_ += std::max(0.0, seconds);
    // Whole frames only; a hair under a frame counts as one, so advance(1.0) is exactly 60 frames.
    auto frames = static_cast<long long>(std::floor(advanceRemainder_ / kTestFrame + 1e-6));
    advanceRemainder_ = std::max(0.0, advanceRemainder_ - static_cast<double>(frames) * kTestFrame);
    for (long long i = 0; i < frames && isRunning(); ++i) frame(kTestFrame);
}

void Stage::tickNodes(double dt) {
    // Nodes that get work during the pass are appended; their work starts with the next frame.
    size_t count = ticking_.size();
    // Walked by index, because a tick may append to the list and move its storage; removal only
    // nulls a slot, so count stays within bounds.
    for (size_t i = 0; i < count; ++i) {
        if (Node* node = ticking_[i]) node->tick(dt, frameNumber_);
    }
    compactTickingNodes();
}

void Stage::addTickingNode(Node* node) {
    node->tickStage_ = this;
    node->tickSlot_ = ticking_.size();
    ticking_.push_back(node);
}

void Stage::removeTickingNode(Node* node) {
    // Nulling the slot keeps the other nodes' tickSlot_ and a running tickNodes() pass correct.
    // The comparison covers a node that is not on the list, whose slot number may belong to
    // another.
    if (node->tickSlot_ < ticking_.size() && ticking_[node->tickSlot_] == node)
        ticking_[node->tickSlot_] = nullptr;
    node->tickStage_ = nullptr;
}

void Stage::compactTickingNodes() {
    // Packs the list in place and renumbers the slots: A, null, B without work, C becomes A, C,
    // and C moves from slot 3 to 1. B must be added again to be ticked.
    size_t kept = 0;
    for (Node* node : ticking_) {
        if (!node) continue;
        if (!node->hasTickWork()) {
            node->tickStage_ = nullptr;
            continue;
        }
        node->tickSlot_ = kept;
        ticking_[kept++] = node;
    }
    ticking_.resize(kept);
}

Stage::HookId Stage::addFrameHook(FrameHook hook) {
    if (!hook) return 0;
    HookId id = nextHookId_++;
    hooks_.push_back({id, std::make_shared<FrameHook>(std::move(hook))});
    return id;
}

void Stage::removeFrameHook(HookId id) {
    // Only empties the entry, since a hook may remove itself while it runs: runFrameHooks() holds
    // a shared copy during the call and erases empty entries after the pass.
    for (auto& h : hooks_) {
        if (h.id == id) h.hook.reset();
    }
}

void Stage::runFrameHooks(float dt) {
    size_t count = hooks_.size();
    for (size_t i = 0; i < count && i < hooks_.size(); ++i) {
        std::shared_ptr<FrameHook> hook = hooks_[i].hook;
        if (hook) (*hook)(dt);
    }
    std::erase_if(hooks_, [](const Hook& h) { return !h.hook; });
}

void Stage::keepDetached(Node* node) {
    if (!node || node->parent() || std::find(detached_.begin(), detached_.end(), node) != detached_.end())
        return;
    node->retain();
    detached_.push_back(node);
    if (!node->isRunning()) node->onEnter();
}

void Stage::dropDetached(Node* node) {
    auto it = std::find(detached_.begin(), detached_.end(), node);
    if (it == detached_.end()) return;
    detached_.erase(it);
    node->onExit();
    node->cleanup();
    node->release();
}

// --- screen

Size Stage::visibleSizeFor(Size framePixels, float designWidth) {
    // The width is fixed and the height follows the screen's shape: 1080 by 1920 pixels with a
    // design width of 720 give 720 by 1280. An empty frame gets height 0 instead of a division by
    // zero.
    if (framePixels.width <= 0 || framePixels.height <= 0) return {designWidth, 0};
    return {designWidth, designWidth * framePixels.height / framePixels.width};
}

void Stage::setFrameSize(Size pixels) {
    if (pixels.width > 0 && pixels.height > 0) frameSize_ = pixels;
    if (screenChanged_) screenChanged_();
}

void Stage::setDesignResolution(Size design) {
    if (design.width > 0) design_ = design;
    if (screenChanged_) screenChanged_();
}

void Stage::setContentScaleFactor(float scale) {
    contentScale_ = scale > 0 ? scale : 1;
    if (screenChanged_) screenChanged_();
}

Vec2 Stage::designPointFromFrame(Vec2 pixel) const {
    // One scale serves both axes, and y is flipped because pixels count down from the top. With a
    // design width of 720 and a frame of 1080 by 1920 the scale is 2/3, so pixel (540, 480)
    // becomes (360, 960).
    float scale = design_.width / frameSize_.width;
    return {pixel.x * scale, (frameSize_.height - pixel.y) * scale};
}

// --- drawing

void Stage::setRenderer(std::unique_ptr<Renderer> renderer) {
    renderer_ = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
}

void Stage::presentFrame() {
    if (presenter_) {
        presenter_();
    } else {
        drawRunningScene(*renderer_);
    }
}

void Stage::drawRunningScene(Renderer& renderer) {
    if (running_) running_->visit(renderer, Affine::identity());
}

// --- input

namespace {

// When the outermost input delivery returns, the replacement a handler asked for happens; the nodes it
// dropped stay until the end of the frame like any others.
class InputScope {
  public:
    explicit InputScope(int& depth, std::function<void()> atOutermostEnd)
        : depth_(depth), atEnd_(std::move(atOutermostEnd)) {
        ++depth_;
    }
    ~InputScope() {
        if (--depth_ == 0) atEnd_();
    }
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;

  private:
    int& depth_;
    std::function<void()> atEnd_;
};

}  // namespace

void Stage::collectWidgetsAt(Node* node, Vec2 point, std::vector<Widget*>& hits) const {
    if (!node->isVisible()) return;
    const auto& children = node->children();
    size_t firstNonNegative = 0;
    // Hits are gathered in the reverse of the order visit() draws in, which relies on children()
    // being sorted by z. A node N with children at z -1, 0 and 2 gives 2, 0, N, -1.
    while (firstNonNegative < children.size() && children[firstNonNegative]->localZOrder() < 0)
        ++firstNonNegative;
    bool childrenReachable = node->passesTouchesToChildren(point);
    if (childrenReachable) {
        for (size_t i = children.size(); i > firstNonNegative; --i)
            collectWidgetsAt(children[i - 1], point, hits);
    }
    auto* widget = dynamic_cast<Widget*>(node);
    if (widget && widget->isTouchEnabled() && widget->hitTest(point)) hits.push_back(widget);
    if (childrenReachable) {
        for (size_t i = firstNonNegative; i > 0; --i) collectWidgetsAt(children[i - 1], point, hits);
    }
}

std::vector<Widget*> Stage::touchTargetsAt(Vec2 point) const {
    std::vector<Widget*> hits;
    if (running_) collectWidgetsAt(running_, point, hits);
    auto swallower =
        std::find_if(hits.begin(), hits.end(), [](Widget* w) { return w->isSwallowingTouches(); });
    // Keeps the first swallower and what lies in front of it. touchBegan() does not use this list,
    // because there a widget swallows only a touch it accepted.
    if (swallower != hits.end()) hits.erase(swallower + 1, hits.end());
    return hits;
}

Stage::ActiveTouch* Stage::findTouch(int id) {
    for (auto& t : touches_) {
        if (t.touch.id == id) return &t;
    }
    return nullptr;
}

void Stage::touchBegan(int id, Vec2 point) {
    if (ended_) return;
    InputScope scope(handlerDepth_, [this] { afterInput(); });
    if (findTouch(id)) finishTouch(id, point, true);
    ActiveTouch active;
    active.touch = {id, point, point, point};
    noteFocusOutside(active);
    std::vector<Widget*> hits;
    if (running_) collectWidgetsAt(running_, point, hits);
    // Nothing is destroyed while a handler runs, but an earlier handler may hide, disable or remove a later
    // one.
    for (Widget* widget : hits) {
        if (!widget->isRunning() || !widget->isTouchEnabled() || !widget->isVisibleInTree()) continue;
        // A widget that refuses the touch does not swallow it either; those behind it still get
        // their turn.
        if (!widget->onTouchBegan(active.touch)) continue;
        active.owners.emplace_back(widget);
        if (widget->isSwallowingTouches()) break;
    }
    if (!active.owners.empty() || active.focusOutside) touches_.push_back(std::move(active));
}

void Stage::noteFocusOutside(ActiveTouch& active) const {
    TextInputTarget* target = textInputFocus();
    Node* owner = textFocusOwner_.get();
    if (!target || !owner || owner->worldBoundingBox().contains(active.touch.location)) return;
    active.focusOutside = target;
    active.focusOutsideOwner = owner;
}

void Stage::tellFocusTouchedOutside(const ActiveTouch& active) {
    // The touch may have moved the focus elsewhere (a tap on another field); that one stays.
    Node* owner = active.focusOutsideOwner.get();
    // focusOutside is a bare pointer, so it is used only while its owner is alive and both are
    // still the ones in focus.
    if (!active.focusOutside || !owner || textInputFocus() != active.focusOutside ||
        textFocusOwner_.get() != owner)
        return;
    active.focusOutside->touchedOutside();
}

void Stage::touchMoved(int id, Vec2 point) {
    if (ended_) return;
    InputScope scope(handlerDepth_, [this] { afterInput(); });
    ActiveTouch* active = findTouch(id);
    if (!active) return;
    active->touch.previousLocation = active->touch.location;
    active->touch.location = point;
    // Copied, since a handler that begins or ends a touch changes touches_ and can leave the
    // active pointer invalid.
    Touch touch = active->touch;
    std::vector<WeakRef<Widget>> owners = active->owners;
    for (auto& owner : owners) {
        Widget* widget = owner.get();
        if (widget && widget->isRunning()) widget->onTouchMoved(touch);
    }
}

void Stage::mouseWheel(Vec2 point, Vec2 notches) {
    if (ended_) return;
    InputScope scope(handlerDepth_, [this] { afterInput(); });
    for (Widget* target : touchTargetsAt(point)) {
        // Each target passes the wheel up through its ancestors until a widget takes it; only when
        // the whole chain refuses does the next target get a turn.
        for (Node* at = target; at; at = at->parent()) {
            auto* widget = dynamic_cast<Widget*>(at);
            if (widget && widget->isTouchEnabled() && widget->onMouseWheel(point, notches)) return;
        }
    }
}

void Stage::touchEnded(int id, Vec2 point) {
    if (ended_) return;
    InputScope scope(handlerDepth_, [this] { afterInput(); });
    finishTouch(id, point, false);
}

void Stage::touchCancelled(int id, Vec2 point) {
    if (ended_) return;
    InputScope scope(handlerDepth_, [this] { afterInput(); });
    finishTouch(id, point, true);
}

void Stage::finishTouch(int id, Vec2 point, bool cancelled) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [id](const ActiveTouch& t) { return t.touch.id == id; });
    if (it == touches_.end()) return;
    ActiveTouch active = std::move(*it);
    // Taken off the list before any handler runs, so a nested end or cancel of this id finds
    // nothing and no owner is told twice.
    touches_.erase(it);
    active.touch.previousLocation = active.touch.location;
    active.touch.location = point;
    for (auto& owner : active.owners) {
        Widget* widget = owner.get();
        if (!widget || !widget->isRunning()) continue;
        if (!cancelled && widget->hitTest(point)) {
            widget->onTouchEnded(active.touch);
        } else {
            widget->onTouchCanceled(active.touch);
        }
    }
    // A touch the system took away is no tap of the player's.
    if (!cancelled) tellFocusTouchedOutside(active);
}

void Stage::keyReleased(int keyCode) {
    if (ended_) return;
    InputScope scope(handlerDepth_, [this] { afterInput(); });
    size_t count = keyListeners_.size();
    for (size_t i = 0; i < count && i < keyListeners_.size(); ++i) {
        std::shared_ptr<KeyListener> listener = keyListeners_[i].listener;
        Node* owner = keyListeners_[i].owner.get();
        if (listener && owner && owner->isRunning()) (*listener)(keyCode);
    }
    std::erase_if(keyListeners_, [](const KeyListenerEntry& e) { return !e.listener || !e.owner; });
}

Stage::ListenerId Stage::addKeyListener(Node* owner, KeyListener listener) {
    if (!owner || !listener) return 0;
    owner->markListenersOwned();
    ListenerId id = nextListenerId_++;
    keyListeners_.push_back({id, owner, std::make_shared<KeyListener>(std::move(listener))});
    return id;
}

void Stage::removeKeyListener(ListenerId id) {
    for (auto& e : keyListeners_) {
        if (e.id == id) e.listener.reset();
    }
}

void Stage::removeListenersOf(const Node* owner) {
    for (auto& e : keyListeners_) {
        if (e.owner.get() == owner) e.listener.reset();
    }
    notifications_.removeObserversOf(owner);
    if (textFocus_ && textFocusOwner_.get() == owner) {
        textFocus_ = nullptr;
        textFocusOwner_.reset();
    }
}

void Stage::setTextInputFocus(TextInputTarget* target, Node* owner) {
    if (!target || !owner) {
        textFocus_ = nullptr;
        textFocusOwner_.reset();
        return;
    }
    owner->markListenersOwned();
    // Only the owner is watched by a weak reference, so the target must live at least as long as
    // its owner.
    textFocus_ = target;
    textFocusOwner_ = owner;
}

void Stage::clearTextInputFocus(const TextInputTarget* target) {
    // Only the current holder can clear the focus: a field that gives it up late does not disturb
    // the one that took over.
    if (textFocus_ == target) {
        textFocus_ = nullptr;
        textFocusOwner_.reset();
    }
}

TextInputTarget* Stage::textInputFocus() const {
    Node* owner = textFocusOwner_.get();
    // A focus whose owner is not running counts as none but is kept, and works again once the
    // owner runs.
    return owner && owner->isRunning() ? textFocus_ : nullptr;
}

void Stage::textInput(const std::string& text) {
    if (ended_) return;
    InputScope scope(handlerDepth_, [this] { afterInput(); });
    if (TextInputTarget* target = textInputFocus()) target->insertText(text);
}

void Stage::editingKey(EditingKey key) {
    if (ended_) return;
    InputScope scope(handlerDepth_, [this] { afterInput(); });
    if (TextInputTarget* target = textInputFocus()) target->editingKey(key);
}

void Stage::textComposition(const std::string& text, int cursor) {
    if (ended_) return;
    InputScope scope(handlerDepth_, [this] { afterInput(); });
    if (TextInputTarget* target = textInputFocus()) target->setComposition(text, cursor);
}

void Stage::afterInput() {
    applyPendingScene();
}

}  // namespace engine
