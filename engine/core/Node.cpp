/*
 * Implements the scene graph's element: tree changes, transforms, draw order, and the per-frame
 * run of update, timers and actions. A node registers with the stage once it has something to run,
 * and tick() then does the three in that order, checking running_ in between because a callback
 * may take the node off the tree. Timers and actions are walked by index and only marked when
 * removed; the entries are erased after the outermost pass. Nodes with neither a parent nor a
 * retain wait in a shared list that destroyUnowned() empties.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/core/Action.h"
#include "engine/core/Stage.h"

namespace engine {
namespace {

// Frames of 1/60 s add up to a whole second only within rounding; a timer or an action that is short of
// its mark by less than this has reached it.
constexpr double kTimeEpsilon = 1e-6;

// Nodes that were made or removed and that nobody has taken yet.
std::vector<Node*>& unownedNodes() {
    // A slot turns null when its node is destroyed or collected; each waiting node knows its slot
    // through poolSlot_.
    static std::vector<Node*> nodes;
    return nodes;
}

// One counter serves all parents, so a later insertion anywhere gets a larger number. The first
// one is 1, which leaves 0 for a node that was never inserted.
uint64_t& arrivalCounter() {
    static uint64_t counter = 0;
    return counter;
}

// New work is stamped with this number and skipped while the frame still carries it, which is how
// it waits for the next frame. Without a stage the stamp is 0.
uint64_t currentFrame() {
    Stage* stage = Stage::currentOrNull();
    return stage ? stage->frameNumber() : 0;
}

// Adding 127 rounds to the nearest value, and 255 leaves the other factor unchanged: 200 with 200
// gives 40127 / 255 = 157, where plain division would give 156.
uint8_t multiplyChannel(uint8_t own, uint8_t inherited) {
    return static_cast<uint8_t>((static_cast<unsigned>(own) * inherited + 127) / 255);
}

// Any corner can become the extreme one under rotation, so all four are compared: a 2 by 1 box
// turned by 90 degrees comes out 1 wide and 2 high.
Rect boundsOf(const Affine& transform, Size size) {
    Vec2 corners[] = {transform.apply({0, 0}), transform.apply({size.width, 0}),
                      transform.apply({0, size.height}), transform.apply({size.width, size.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace

// The callback sits behind a shared_ptr because a running callback may schedule its own key again,
// which replaces this field; the caller's copy keeps the executing function alive.
struct Node::Timer {
    std::string key;
    std::shared_ptr<TimerCallback> callback;
    double interval = 0;
    double elapsed = 0;
    bool once = false;
    bool removed = false;
    uint64_t sinceFrame = 0;
};

// `stopped` marks an entry for compactActions(), since it cannot be erased while runActions() is
// walking the list.
struct Node::RunningAction {
    std::shared_ptr<Action> action;
    uint64_t sinceFrame = 0;
    bool stopped = false;
    void stop();
};

Node* Node::create() {
    return track(new Node());
}

Node::Node() = default;

Node::~Node() {
    if (life_) life_->node = nullptr;
    auto& unowned = unownedNodes();
    // The slot is cleared, not erased, because other waiting nodes hold indices into the same
    // vector.
    if (poolSlot_ != SIZE_MAX && poolSlot_ < unowned.size()) unowned[poolSlot_] = nullptr;
    if (tickStage_) tickStage_->removeTickingNode(this);
    if (hasListeners_) {
        if (Stage* stage = Stage::currentOrNull()) stage->removeListenersOf(this);
    }
    // The list is emptied before the first delete, so nothing that runs in a child's destructor
    // finds already deleted siblings in children_.
    std::vector<Node*> children;
    children.swap(children_);
    for (Node* child : children) {
        child->parent_ = nullptr;
        delete child;
    }
}

void Node::markFloating() {
    // A node that is still waiting keeps its slot; removing, adding and removing it again within a
    // frame does not list it twice.
    if (poolSlot_ != SIZE_MAX) return;
    auto& unowned = unownedNodes();
    poolSlot_ = unowned.size();
    unowned.push_back(this);
}

void Node::destroyUnowned() {
    auto& unowned = unownedNodes();
    // Destroying a node may free others (its children); indices stay valid because slots are only cleared.
    for (size_t i = 0; i < unowned.size(); ++i) {
        Node* node = unowned[i];
        if (!node) continue;
        unowned[i] = nullptr;
        // Reset before the check below, so a node that survives can be queued again later.
        node->poolSlot_ = SIZE_MAX;
        // Ownership is judged now, not when the node was queued: one that has gained a parent or a
        // retain since then just leaves the list.
        if (!node->parent_ && node->keepCount_ == 0) delete node;
    }
    unowned.clear();
}

// The last release does not delete: a parentless node is only queued, so it stays valid until the
// next destroyUnowned(). The count does not go below zero.
void Node::release() {
    if (keepCount_ > 0) --keepCount_;
    if (keepCount_ == 0 && !parent_) markFloating();
}

// Made on first request and shared by later ones; the destructor sets its `node` to null, which is
// how holders learn that the node is gone.
std::shared_ptr<NodeLife> Node::lifeToken() {
    if (!life_) life_ = std::make_shared<NodeLife>(NodeLife{this});
    return life_;
}

// --- tree

void Node::addChild(Node* child) {
    if (child) addChild(child, child->zOrder_, child->tag_);
}

void Node::addChild(Node* child, int zOrder) {
    if (child) addChild(child, zOrder, child->tag_);
}

// A refused child keeps its old z-order and tag. A node must leave its present parent before it
// can be placed again, and the ancestor test keeps the tree free of cycles.
void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child == this || child->parent_ || child->isAncestorOf(this)) {
        std::fprintf(stderr, "engine: addChild refused (null, already placed, or an ancestor)\n");
        return;
    }
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    insertChild(child);
    // When this node is not running yet, the child is entered later by this node's own onEnter().
    if (running_ && !child->running_) child->onEnter();
}

void Node::insertChild(Node* child) {
    child->arrival_ = ++arrivalCounter();
    // Lands behind all siblings of equal z: among z-orders 0, 0, 1 a new 0 goes to index 2. This
    // keeps children_ sorted, which both this search and visit() depend on.
    auto at = std::upper_bound(children_.begin(), children_.end(), child->zOrder_,
                               [](int z, const Node* other) { return z < other->zOrder_; });
    children_.insert(at, child);
    child->parent_ = this;
}

void Node::detachChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // The hooks run before the unlinking, so they still see the child in its place with its parent
    // set.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // The exit hooks may have moved the child already.
    it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    // A retained child is not queued here; release() does that when the last hold goes.
    if (child->keepCount_ == 0) child->markFloating();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child && child->parent_ == this) detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(childByTag(tag), cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // Each removal changes children_, so the walk uses a copy. removeChild() checks the parent
    // again and skips a child that a hook has already taken away.
    std::vector<Node*> children = children_;
    for (Node* child : children) removeChild(child, cleanup);
}

Node* Node::childByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::childByName(std::string_view name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

bool Node::isAncestorOf(const Node* other) const {
    // The walk starts at the parent, so a node does not count as its own ancestor, and null gives
    // false.
    for (const Node* p = other ? other->parent_ : nullptr; p; p = p->parent_) {
        if (p == this) return true;
    }
    return false;
}

void Node::setLocalZOrder(int zOrder) {
    zOrder_ = zOrder;
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // The node leaves the list first because insertChild() searches it as sorted. Setting an
    // unchanged z still moves the node in front of its equals.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_->insertChild(this);
}

// --- geometry

Affine Node::nodeToParentTransform() const {
    double radians = static_cast<double>(rotation_) * std::numbers::pi / 180.0;
    float cs = rotation_ == 0 ? 1.0f : static_cast<float>(std::cos(radians));
    float sn = rotation_ == 0 ? 0.0f : static_cast<float>(std::sin(radians));
    Affine t;
    // Clockwise in a y-up space.
    t.a = cs * scaleX_;
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    float ax = placedByLowerLeft_ ? 0 : anchor_.x * contentSize_.width;
    float ay = placedByLowerLeft_ ? 0 : anchor_.y * contentSize_.height;
    // Picks the offset that puts the scaled and rotated anchor on position_. Content 100 by 50,
    // anchor (0.5, 0.5), scale 2 and position (200, 100) give tx = 200 - 100 = 100 and ty = 100 -
    // 50 = 50.
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each ancestor multiplies from the left, so the innermost transform is applied first.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::boundingBox() const {
    return boundsOf(nodeToParentTransform(), contentSize_);
}

Rect Node::worldBoundingBox() const {
    return boundsOf(nodeToWorldTransform(), contentSize_);
}

// --- appearance

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

uint8_t Node::displayedOpacity() const {
    // The recursion climbs only while parents cascade. An opacity of 128 under a cascading parent
    // displayed at 128 shows as 64.
    if (parent_ && parent_->cascadeOpacity_) return multiplyChannel(opacity_, parent_->displayedOpacity());
    return opacity_;
}

Color3B Node::displayedColor() const {
    if (!parent_ || !parent_->cascadeColor_) return color_;
    Color3B inherited = parent_->displayedColor();
    return {multiplyChannel(color_.r, inherited.r), multiplyChannel(color_.g, inherited.g),
            multiplyChannel(color_.b, inherited.b)};
}

// --- drawing

void Node::draw(Renderer& renderer, const Affine& nodeToWorld) {
    (void)renderer;
    (void)nodeToWorld;
}

void Node::visit(Renderer& renderer, const Affine& parentToWorld) {
    if (!visible_) return;
    Affine toWorld = parentToWorld * nodeToParentTransform();
    size_t i = 0;
    // Relies on the sort by z: this loop stops at the first child with z of 0 or more, and the
    // loop after draw() goes on from the same index.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld);
}

// --- life in the running tree

void Node::onEnter() {
    // Set before the walk, so a child that a hook adds meanwhile is entered by addChild(); the
    // check in the loop then keeps it from being entered twice.
    running_ = true;
    std::vector<Node*> children = children_;
    for (Node* child : children) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    running_ = false;
    std::vector<Node*> children = children_;
    for (Node* child : children) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllTimers();
    unscheduleUpdate();
    if (hasListeners_) {
        if (Stage* stage = Stage::currentOrNull()) stage->removeListenersOf(this);
        hasListeners_ = false;
    }
    std::vector<Node*> children = children_;
    // Unlike the enter and exit walks, this one also reaches children that are not running.
    for (Node* child : children) child->cleanup();
}

// --- frame work

void Node::registerTickWork() {
    // A set tickStage_ means the node is already listed. Without a stage nothing is registered,
    // and the next work scheduled tries again.
    if (tickStage_) return;
    if (Stage* stage = Stage::currentOrNull()) stage->addTickingNode(this);
}

bool Node::hasTickWork() const {
    return updateScheduled_ || !timers_.empty() || !actions_.empty();
}

void Node::tick(double dt, uint64_t frameNumber) {
    if (!running_ || paused_) return;
    if (updateScheduled_ && updateSinceFrame_ != frameNumber) update(static_cast<float>(dt));
    if (!running_) return;
    if (!timers_.empty()) runTimers(dt, frameNumber);
    if (!running_) return;
    if (!actions_.empty()) runActions(dt, frameNumber);
}

void Node::scheduleUpdate() {
    // A repeated call keeps the first start frame, so it does not put the update off by another
    // frame.
    if (updateScheduled_) return;
    updateScheduled_ = true;
    updateSinceFrame_ = currentFrame();
    registerTickWork();
}

void Node::unscheduleUpdate() {
    // Only the flag changes; the node is not taken off the stage's list here.
    updateScheduled_ = false;
}

// --- timers

Node::Timer* Node::findTimer(const std::string& key) const {
    for (const auto& timer : timers_) {
        // A removed timer can linger until the pass ends, so its key already counts as free.
        if (!timer->removed && timer->key == key) return timer.get();
    }
    return nullptr;
}

void Node::addTimer(const std::string& key, TimerCallback callback, double interval, bool once) {
    // A negative interval becomes 0: every frame for a repeating timer, the next frame for a
    // single one.
    interval = std::max(0.0, interval);
    if (Timer* existing = findTimer(key)) {
        existing->callback = std::make_shared<TimerCallback>(std::move(callback));
        // The elapsed time stays: a timer 0.8 s into a 1 s interval that is changed to 0.5 s is
        // due on its next run.
        existing->interval = interval;
        existing->once = once;
        return;
    }
    auto timer = std::make_shared<Timer>();
    timer->key = key;
    timer->callback = std::make_shared<TimerCallback>(std::move(callback));
    timer->interval = interval;
    timer->once = once;
    timer->sinceFrame = currentFrame();
    timers_.push_back(std::move(timer));
    registerTickWork();
}

void Node::schedule(const std::string& key, TimerCallback callback, float interval) {
    addTimer(key, std::move(callback), interval, false);
}

void Node::scheduleOnce(const std::string& key, TimerCallback callback, float delay) {
    addTimer(key, std::move(callback), delay, true);
}

void Node::unschedule(const std::string& key) {
    if (Timer* timer = findTimer(key)) timer->removed = true;
    compactTimers();
}

void Node::unscheduleAllTimers() {
    for (auto& timer : timers_) timer->removed = true;
    compactTimers();
}

bool Node::isScheduled(const std::string& key) const {
    return findTimer(key) != nullptr;
}

void Node::compactTimers() {
    // Erasing during a pass would shift the indices runTimers() is walking. A depth count, unlike
    // a flag, also holds when passes nest.
    if (timerPassDepth_ > 0) return;
    std::erase_if(timers_, [](const auto& timer) { return timer->removed; });
}

void Node::runTimers(double dt, uint64_t frameNumber) {
    ++timerPassDepth_;
    // New timers are appended and start with the next frame, so a plain index walk is safe.
    for (size_t i = 0; i < timers_.size() && running_; ++i) {
        // The copy keeps the timer alive and reachable even if a callback appends timers and the
        // vector reallocates.
        std::shared_ptr<Timer> timer = timers_[i];
        if (timer->removed || timer->sinceFrame == frameNumber) continue;
        timer->elapsed += dt;
        if (timer->once) {
            if (timer->elapsed + kTimeEpsilon < timer->interval) continue;
            // Marked before the call, so a callback that schedules the same key gets a new timer
            // instead of altering this finished one.
            timer->removed = true;
            auto callback = timer->callback;
            (*callback)(static_cast<float>(timer->elapsed));
            continue;
        }
        if (timer->interval <= 0) {
            // Time does not pile up here, so a later change to a positive interval starts counting
            // from zero.
            timer->elapsed = 0;
            auto callback = timer->callback;
            (*callback)(static_cast<float>(dt));
            continue;
        }
        // Fire as often as the elapsed time holds and keep the remainder for the next frame.
        while (!timer->removed && running_ && timer->interval > 0 &&
               timer->elapsed + kTimeEpsilon >= timer->interval) {
            // Interval 0.1 with 0.25 elapsed fires twice and leaves 0.05. The subtraction comes
            // before the call because the callback may change the interval.
            timer->elapsed -= timer->interval;
            auto callback = timer->callback;
            (*callback)(static_cast<float>(timer->interval));
        }
    }
    --timerPassDepth_;
    compactTimers();
}

// --- actions

Action* Node::runAction(std::unique_ptr<Action> action) {
    if (!action) return nullptr;
    auto entry = std::make_shared<RunningAction>();
    entry->action = std::shared_ptr<Action>(std::move(action));
    entry->sinceFrame = currentFrame();
    // Started before it joins actions_, so a lookup or stop made during start() does not find it
    // yet.
    entry->action->start(this);
    actions_.push_back(entry);
    registerTickWork();
    return entry->action.get();
}

// Used when an action is stopped from outside; one that finishes by itself gets only the flag, set
// in runActions().
void Node::RunningAction::stop() {
    stopped = true;
    action->markStopped();
}

void Node::stopAction(const Action* action) {
    for (auto& entry : actions_) {
        if (entry->action.get() == action) entry->stop();
    }
    compactActions();
}

void Node::stopActionByTag(int tag) {
    for (auto& entry : actions_) {
        // Entries stopped earlier in the same pass may still be listed; passing over them lets the
        // call reach the first one that still runs.
        if (!entry->stopped && entry->action->tag() == tag) {
            entry->stop();
            break;
        }
    }
    compactActions();
}

void Node::stopAllActionsByTag(int tag) {
    for (auto& entry : actions_) {
        if (entry->action->tag() == tag) entry->stop();
    }
    compactActions();
}

void Node::stopAllActions() {
    for (auto& entry : actions_) entry->stop();
    compactActions();
}

Action* Node::actionByTag(int tag) const {
    for (const auto& entry : actions_) {
        if (!entry->stopped && entry->action->tag() == tag) return entry->action.get();
    }
    return nullptr;
}

size_t Node::runningActionCount() const {
    return static_cast<size_t>(
        std::count_if(actions_.begin(), actions_.end(), [](const auto& entry) { return !entry->stopped; }));
}

void Node::compactActions() {
    // Same rule as for timers: entries stay in place until the outermost runActions() is done.
    if (actionPassDepth_ > 0) return;
    std::erase_if(actions_, [](const auto& entry) { return entry->stopped; });
}

void Node::runActions(double dt, uint64_t frameNumber) {
    ++actionPassDepth_;
    for (size_t i = 0; i < actions_.size() && running_; ++i) {
        // Holds the action through its own step, which may stop it or append others to the list.
        std::shared_ptr<RunningAction> entry = actions_[i];
        if (entry->stopped || entry->sinceFrame == frameNumber) continue;
        entry->action->step(dt);
        if (entry->action->isDone()) entry->stopped = true;
    }
    --actionPassDepth_;
    compactActions();
}

}  // namespace engine
