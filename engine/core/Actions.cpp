/*
 * Steps a node's actions through time: each is started on a target, then given frame time until it
 * reports done. Timed actions turn elapsed seconds into a progress value and instant ones act once
 * without using time, while the containers (sequence, spawn, repeat) pass time to the actions they
 * own and hand any unused part onward. Start values are read from the node in start(), so it has
 * to come before step(), and running it again begins afresh from the node's current state.
 * Containers adopt their parts so that a stop on the outermost one is seen at every level. The
 * classes are private to the file; the functions at the end build them.
 */
#include "engine/core/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine::actions {
namespace {

// A timed action that is short of its end by less than this has reached it (frames of 1/60 s add up to
// whole seconds only within rounding).
constexpr double kTimeEpsilon = 1e-6;

// An action with a fixed duration; update(t) sets the state at progress t in [0, 1].
class TimedAction : public Action {
  public:
    // A negative duration counts as zero, so such an action ends on its first step and gives all
    // of its time back.
    explicit TimedAction(double duration) : duration_(std::max(0.0, duration)) {}

    void start(Node* target) override {
        Action::start(target);
        elapsed_ = 0;
        done_ = false;
    }
    double step(double dt) override {
        if (done_) return dt;
        // With a duration of 0.5, 0.4 already elapsed and a dt of 0.25, used is 0.1 and the
        // remaining 0.15 is returned for the next action.
        double used = std::min(dt, duration_ - elapsed_);
        elapsed_ += used;
        if (duration_ - elapsed_ <= kTimeEpsilon) {
            // Snapping to the full duration drops the rounding error. The final update gets
            // exactly 1.0, which subclasses test for to set their end value without interpolating.
            elapsed_ = duration_;
            done_ = true;
            update(1.0);
            return std::max(0.0, dt - used);
        }
        // The division is never by zero: a zero duration already meets the end test above.
        update(elapsed_ / duration_);
        return 0;
    }
    bool isDone() const override { return done_; }
    double duration() const override { return duration_; }

  protected:
    // Copies only the tag and the duration. Elapsed time and the done flag take their defaults, so
    // a clone is unstarted even when its source is halfway through.
    TimedAction(const TimedAction& other) : Action(other), duration_(other.duration_) {}
    virtual void update(double t) = 0;
    // For subclasses that need seconds and not progress, such as FrameAnimation when it picks a
    // frame.
    double elapsed() const { return elapsed_; }

  private:
    double duration_;
    double elapsed_ = 0;
    bool done_ = false;
};

// Done on its first step, taking no time.
class InstantAction : public Action {
  public:
    void start(Node* target) override {
        Action::start(target);
        done_ = false;
    }
    double step(double dt) override {
        if (!done_) {
            // Set before perform(), so the action already counts as done while its effect runs.
            done_ = true;
            perform();
        }
        // The whole dt goes back, so several instant steps in a row and the timed step after them
        // can share one frame.
        return dt;
    }
    bool isDone() const override { return done_; }
    double duration() const override { return 0; }

  protected:
    InstantAction() = default;
    InstantAction(const InstantAction& other) : Action(other) {}
    virtual void perform() = 0;

  private:
    bool done_ = false;
};

// Supplies clone() by passing Derived to its own copy constructor. A class derived further from
// Derived would be cut down to Derived when cloned, so the classes built on this are final;
// JumpBy, which has a subclass, writes its own clone().
template <class Derived, class Base>
class Cloneable : public Base {
  public:
    using Base::Base;
    ActionPtr clone() const override { return std::make_unique<Derived>(static_cast<const Derived&>(*this)); }
};

class Delay final : public Cloneable<Delay, TimedAction> {
  public:
    using Cloneable::Cloneable;

  private:
    void update(double) override {}
};

class Call final : public Cloneable<Call, InstantAction> {
  public:
    explicit Call(std::function<void()> function) : function_(std::move(function)) {}

  private:
    void perform() override {
        // A copy, so the function survives when the call stops its own node's actions.
        auto function = function_;
        // Because the copy is what runs, changes a mutable lambda makes to its by-value captures
        // are lost, and each repeat sees them as they were first given.
        if (function) function();
    }
    std::function<void()> function_;
};

// Deep copy for the containers: the pointers are unique, and each copy needs parts with their own
// progress. Entries must not be null.
std::vector<ActionPtr> cloneAll(const std::vector<ActionPtr>& actions) {
    std::vector<ActionPtr> copies;
    copies.reserve(actions.size());
    for (const auto& action : actions) copies.push_back(action->clone());
    return copies;
}

class Sequence final : public Action {
  public:
    explicit Sequence(std::vector<ActionPtr> steps) : steps_(std::move(steps)) { adoptAll(); }
    // The cloned parts have no container yet, so they must be adopted here; otherwise stopping the
    // copy would not reach them.
    Sequence(const Sequence& other) : Action(other), steps_(cloneAll(other.steps_)) { adoptAll(); }

    void start(Node* target) override {
        Action::start(target);
        current_ = 0;
        // Later steps are started only when their turn comes, so a move captures its origin after
        // the moves before it have finished.
        if (!steps_.empty()) steps_[0]->start(target);
    }
    double step(double dt) override {
        // One frame may cross several steps. With a delay of 0.1, a move of 0.5 and a dt of 0.25,
        // the delay returns 0.15, then the move starts and advances by 0.15 in the same call. An
        // empty sequence skips the loop and returns dt whole.
        while (current_ < steps_.size() && !isStopped()) {
            double rest = steps_[current_]->step(dt);
            if (!steps_[current_]->isDone()) return 0;
            ++current_;
            // The stop is checked again because the step just run may have been a call that
            // stopped the node's actions; the next one must then not even start.
            if (current_ < steps_.size() && !isStopped()) steps_[current_]->start(target_);
            dt = rest;
        }
        return dt;
    }
    bool isDone() const override { return current_ >= steps_.size(); }
    double duration() const override {
        double total = 0;
        // One endless step makes the total infinite.
        for (const auto& s : steps_) total += s->duration();
        return total;
    }
    ActionPtr clone() const override { return std::make_unique<Sequence>(*this); }

  private:
    void adoptAll() {
        for (auto& s : steps_) adopt(*s);
    }
    std::vector<ActionPtr> steps_;
    size_t current_ = 0;
};

class Spawn final : public Action {
  public:
    explicit Spawn(std::vector<ActionPtr> parts) : parts_(std::move(parts)) { adoptAll(); }
    // As in Sequence, the copy clones its parts and adopts them anew.
    Spawn(const Spawn& other) : Action(other), parts_(cloneAll(other.parts_)) { adoptAll(); }

    void start(Node* target) override {
        Action::start(target);
        for (auto& part : parts_) part->start(target);
    }
    double step(double dt) override {
        // The spawn ends with its last part, so its leftover is the smallest leftover of the parts.
        double rest = dt;
        for (auto& part : parts_) {
            // A finished part is skipped so that it can't run again or affect the leftover. The
            // stop is checked for each part, since an earlier one may have stopped the node's
            // actions during this same loop.
            if (part->isDone() || isStopped()) continue;
            rest = std::min(rest, part->step(dt));
        }
        // With parts of 0.1 and 0.3 and a dt of 0.5, the leftovers are 0.4 and 0.2, so 0.2 is
        // returned. While a part is still running, nothing is left over.
        return isDone() ? rest : 0;
    }
    bool isDone() const override {
        // True for no parts at all, so an empty spawn is done at once and returns its dt
        // untouched.
        return std::all_of(parts_.begin(), parts_.end(), [](const auto& p) { return p->isDone(); });
    }
    double duration() const override {
        double longest = 0;
        for (const auto& p : parts_) longest = std::max(longest, p->duration());
        return longest;
    }
    ActionPtr clone() const override { return std::make_unique<Spawn>(*this); }

  private:
    void adoptAll() {
        for (auto& p : parts_) adopt(*p);
    }
    std::vector<ActionPtr> parts_;
};

// Runs one action again and again by restarting the same object, not by cloning it for each round.
// The inner action must not be null.
class Repeat final : public Action {
  public:
    // times == 0 repeats forever.
    Repeat(ActionPtr inner, unsigned times) : inner_(std::move(inner)), times_(times) { adopt(*inner_); }
    Repeat(const Repeat& other) : Action(other), inner_(other.inner_->clone()), times_(other.times_) {
        adopt(*inner_);
    }

    void start(Node* target) override {
        Action::start(target);
        count_ = 0;
        inner_->start(target);
    }
    double step(double dt) override {
        // Leftover time flows into the next round: a 0.1 delay with a dt of 0.25 completes two
        // rounds and puts 0.05 into the third.
        while (!isDone() && !isStopped()) {
            double rest = inner_->step(dt);
            if (!inner_->isDone()) return 0;
            ++count_;
            // Tested before the restart, so a finished repeat does not start its body once more,
            // and the last round's leftover reaches the enclosing sequence.
            if (isDone()) return rest;
            inner_->start(target_);
            // An instant body repeated forever would never give the frame back: once a frame is enough.
            if (times_ == 0 && inner_->duration() <= 0) return 0;
            dt = rest;
        }
        return 0;
    }
    bool isDone() const override { return times_ != 0 && count_ >= times_; }
    double duration() const override { return times_ == 0 ? kForever : inner_->duration() * times_; }
    ActionPtr clone() const override { return std::make_unique<Repeat>(*this); }

  private:
    ActionPtr inner_;
    unsigned times_;
    unsigned count_ = 0;
};

class MoveTo final : public Cloneable<MoveTo, TimedAction> {
  public:
    MoveTo(double duration, Vec2 to) : Cloneable(duration), to_(to) {}
    void start(Node* target) override {
        Cloneable::start(target);
        from_ = target->position();
    }

  private:
    void update(double t) override {
        // The end position is assigned directly, so float rounding cannot leave the node slightly
        // off. Interpolation runs from the captured start, so moves made by others meanwhile are
        // overwritten, unlike in MoveBy.
        target_->setPosition(t >= 1 ? to_ : from_ + (to_ - from_) * static_cast<float>(t));
    }
    Vec2 to_, from_;
};

// Relative moves add up: whatever else moved the node meanwhile (another moveBy) is kept.
class MoveBy final : public Cloneable<MoveBy, TimedAction> {
  public:
    MoveBy(double duration, Vec2 delta) : Cloneable(duration), delta_(delta) {}
    void start(Node* target) override {
        Cloneable::start(target);
        from_ = previous_ = target->position();
    }

  private:
    void update(double t) override {
        // Shifts the origin by whatever moved the node since the last update. With a delta of 10
        // from 0, halfway sets 5; if something else then moves the node to 8, the origin becomes 3
        // and the end is 13.
        from_ = from_ + (target_->position() - previous_);
        previous_ = from_ + delta_ * static_cast<float>(t);
        target_->setPosition(previous_);
    }
    Vec2 delta_;
    Vec2 from_, previous_;
};

class JumpBy : public TimedAction {
  public:
    // At least one jump is made, whatever count is given.
    JumpBy(double duration, Vec2 delta, float height, int jumps)
        : TimedAction(duration), delta_(delta), height_(height), jumps_(std::max(1, jumps)) {}
    void start(Node* target) override {
        TimedAction::start(target);
        from_ = target->position();
    }
    ActionPtr clone() const override { return std::make_unique<JumpBy>(*this); }

  protected:
    // Protected because JumpTo works it out at each start.
    Vec2 delta_;

  private:
    void update(double t) override {
        if (t >= 1) {
            target_->setPosition(from_ + delta_);
            return;
        }
        // hop is the progress within the current jump, from 0 up to but not including 1. With two
        // jumps, t = 0.25 gives 0.5, the top of the first, and t = 0.5 gives 0, back on the line.
        double hop = std::fmod(t * jumps_, 1.0);
        // A parabola that is 0 at both ends of a hop; the factor 4 makes it reach exactly height_
        // at hop = 0.5, where hop * (1 - hop) is 0.25.
        double lift = height_ * 4.0 * hop * (1.0 - hop);
        Vec2 along = delta_ * static_cast<float>(t);
        target_->setPosition({from_.x + along.x, from_.y + along.y + static_cast<float>(lift)});
    }
    float height_;
    int jumps_;
    Vec2 from_;
};

class JumpTo final : public JumpBy {
  public:
    JumpTo(double duration, Vec2 to, float height, int jumps)
        : JumpBy(duration, {}, height, jumps), to_(to) {}
    void start(Node* target) override {
        // The distance depends on where the node is now, so it is computed on each start and not
        // in the constructor. A repeat that starts on the target therefore hops in place.
        delta_ = to_ - target->position();
        JumpBy::start(target);
    }
    ActionPtr clone() const override { return std::make_unique<JumpTo>(*this); }

  private:
    Vec2 to_;
};

// Interpolates one float property of the node from its start to an end value.
class FloatTo final : public Cloneable<FloatTo, TimedAction> {
  public:
    using Getter = float (*)(const Node&);
    using Setter = void (*)(Node&, float);
    // To: the end value is `amount`; Add: the start value plus `amount`.
    enum class Mode { To, Add };

    FloatTo(double duration, float amount, Mode mode, Getter get, Setter set)
        : Cloneable(duration), amount_(amount), mode_(mode), get_(get), set_(set) {}
    void start(Node* target) override {
        Cloneable::start(target);
        from_ = get_(*target);
        // Resolved at start, so a repeated Add builds on the value the previous round left, while
        // a repeated To heads for the same value each time.
        to_ = mode_ == Mode::To ? amount_ : from_ + amount_;
    }

  private:
    void update(double t) override {
        set_(*target_, t >= 1 ? to_ : from_ + (to_ - from_) * static_cast<float>(t));
    }
    float amount_;
    Mode mode_;
    Getter get_;
    Setter set_;
    float from_ = 0, to_ = 0;
};

class ScaleTo final : public Cloneable<ScaleTo, TimedAction> {
  public:
    // multiply: the end scale is the start scale times (sx, sy).
    ScaleTo(double duration, float sx, float sy, bool multiply)
        : Cloneable(duration), sx_(sx), sy_(sy), multiply_(multiply) {}
    void start(Node* target) override {
        Cloneable::start(target);
        fromX_ = target->scaleX();
        fromY_ = target->scaleY();
        // Each axis is multiplied on its own, so a node at (1, 3) scaled by 2 ends at (2, 6) and
        // keeps its proportions.
        toX_ = multiply_ ? fromX_ * sx_ : sx_;
        toY_ = multiply_ ? fromY_ * sy_ : sy_;
    }

  private:
    void update(double t) override {
        float f = static_cast<float>(t);
        target_->setScaleX(t >= 1 ? toX_ : fromX_ + (toX_ - fromX_) * f);
        target_->setScaleY(t >= 1 ? toY_ : fromY_ + (toY_ - fromY_) * f);
    }
    float sx_, sy_;
    bool multiply_;
    float fromX_ = 1, fromY_ = 1, toX_ = 1, toY_ = 1;
};

class FadeTo final : public Cloneable<FadeTo, TimedAction> {
  public:
    FadeTo(double duration, uint8_t to) : Cloneable(duration), to_(to) {}
    void start(Node* target) override {
        Cloneable::start(target);
        from_ = target->opacity();
    }

  private:
    void update(double t) override {
        double value = from_ + (static_cast<double>(to_) - from_) * t;
        // Rounds to the nearest step instead of cutting off: from 255 to 0, halfway is 127.5 and
        // becomes 128. The value stays between two bytes, so the cast cannot overflow.
        target_->setOpacity(t >= 1 ? to_ : static_cast<uint8_t>(std::lround(value)));
    }
    uint8_t to_;
    uint8_t from_ = 255;
};

class TintTo final : public Cloneable<TintTo, TimedAction> {
  public:
    TintTo(double duration, Color3B to) : Cloneable(duration), to_(to) {}
    void start(Node* target) override {
        Cloneable::start(target);
        from_ = target->color();
    }

  private:
    static uint8_t mix(uint8_t a, uint8_t b, double t) {
        // The subtraction is done in double, so a falling channel works too: 200 to 100 at t =
        // 0.25 gives 175.
        return static_cast<uint8_t>(std::lround(a + (static_cast<double>(b) - a) * t));
    }
    void update(double t) override {
        target_->setColor(
            t >= 1 ? to_ : Color3B{mix(from_.r, to_.r, t), mix(from_.g, to_.g, t), mix(from_.b, to_.b, t)});
    }
    Color3B to_;
    Color3B from_;
};

class SetVisible final : public Cloneable<SetVisible, InstantAction> {
  public:
    explicit SetVisible(bool visible) : visible_(visible) {}

  private:
    void perform() override { target_->setVisible(visible_); }
    bool visible_;
};

class RemoveSelf final : public Cloneable<RemoveSelf, InstantAction> {
  private:
    void perform() override { target_->removeFromParent(true); }
};

// Shows a list of frames for equal times, changing the picture only when the index moves on. The
// total duration is taken from the list before it is moved into the member, which holds because a
// base is initialised before members.
class FrameAnimation final : public Cloneable<FrameAnimation, TimedAction> {
  public:
    // Frames are sheet frame names, or picture files when FROM_FILES.
    FrameAnimation(std::vector<std::string> frames, double secondsPerFrame, bool restore, bool fromFiles)
        : Cloneable(secondsPerFrame * static_cast<double>(frames.size())),
          frames_(std::move(frames)),
          secondsPerFrame_(secondsPerFrame),
          restore_(restore),
          fromFiles_(fromFiles) {}
    void start(Node* target) override {
        Cloneable::start(target);
        // Read before the first frame is shown below, which would replace it.
        original_ = fromFiles_ ? target->describePicture() : target->displayFrameName();
        // SIZE_MAX means nothing shown yet, so a restarted animation sets its first frame again
        // even if it has only one.
        shown_ = SIZE_MAX;
        // The first frame shows from the start, not from the first step.
        if (!frames_.empty()) update(0);
    }

  private:
    void update(double t) override {
        if (frames_.empty()) return;
        if (t >= 1 && restore_) {
            show(original_);
            return;
        }
        size_t index = frames_.size() - 1;
        if (t < 1 && secondsPerFrame_ > 0) {
            // The small allowance keeps summed frame times from showing a frame late: at 0.1 per
            // frame, an elapsed 0.0999999999 already selects index 1. Without a positive time per
            // frame, the last frame is used.
            index = std::min(index, static_cast<size_t>((elapsed() + kTimeEpsilon) / secondsPerFrame_));
        }
        if (index != shown_) {
            shown_ = index;
            show(frames_[index]);
        }
    }
    void show(const std::string& frame) {
        // When no original was recorded, there is nothing to restore and the last frame stays.
        if (frame.empty()) return;
        if (fromFiles_) {
            target_->setDisplayPicture(frame);
        } else {
            target_->setDisplayFrameName(frame);
        }
    }
    std::vector<std::string> frames_;
    double secondsPerFrame_;
    bool restore_;
    bool fromFiles_;
    std::string original_;
    size_t shown_ = SIZE_MAX;
};

// Plain functions, since FloatTo stores function pointers.
float getRotation(const Node& n) {
    return n.rotation();
}
void setRotation(Node& n, float v) {
    n.setRotation(v);
}

}  // namespace

ActionPtr delay(float seconds) {
    return std::make_unique<Delay>(seconds);
}
ActionPtr call(std::function<void()> function) {
    return std::make_unique<Call>(std::move(function));
}
ActionPtr sequence(std::vector<ActionPtr> steps) {
    // Null entries are dropped here because Sequence dereferences every step, which lets callers
    // pass an optional step as null.
    std::erase(steps, nullptr);
    return std::make_unique<Sequence>(std::move(steps));
}
ActionPtr spawn(std::vector<ActionPtr> parts) {
    std::erase(parts, nullptr);
    return std::make_unique<Spawn>(std::move(parts));
}
ActionPtr repeat(ActionPtr action, unsigned times) {
    if (!action) return sequence(std::vector<ActionPtr>{});
    // Zero must be caught here: Repeat itself takes 0 to mean forever. The empty sequence is done
    // at once.
    if (times == 0) return sequence(std::vector<ActionPtr>{});
    return std::make_unique<Repeat>(std::move(action), times);
}
ActionPtr repeatForever(ActionPtr action) {
    if (!action) return sequence(std::vector<ActionPtr>{});
    return std::make_unique<Repeat>(std::move(action), 0);
}
ActionPtr moveTo(float seconds, Vec2 position) {
    return std::make_unique<MoveTo>(seconds, position);
}
ActionPtr moveBy(float seconds, Vec2 delta) {
    return std::make_unique<MoveBy>(seconds, delta);
}
ActionPtr jumpTo(float seconds, Vec2 position, float height, int jumps) {
    return std::make_unique<JumpTo>(seconds, position, height, jumps);
}
ActionPtr jumpBy(float seconds, Vec2 delta, float height, int jumps) {
    return std::make_unique<JumpBy>(seconds, delta, height, jumps);
}
ActionPtr scaleTo(float seconds, float scale) {
    return std::make_unique<ScaleTo>(seconds, scale, scale, false);
}
ActionPtr scaleTo(float seconds, float scaleX, float scaleY) {
    return std::make_unique<ScaleTo>(seconds, scaleX, scaleY, false);
}
ActionPtr scaleBy(float seconds, float factor) {
    // With multiply set, the factor applies to the scale at the start, so repeating it compounds.
    return std::make_unique<ScaleTo>(seconds, factor, factor, true);
}
ActionPtr rotateTo(float seconds, float degrees) {
    return std::make_unique<FloatTo>(seconds, degrees, FloatTo::Mode::To, getRotation, setRotation);
}
ActionPtr rotateBy(float seconds, float degrees) {
    return std::make_unique<FloatTo>(seconds, degrees, FloatTo::Mode::Add, getRotation, setRotation);
}
ActionPtr fadeIn(float seconds) {
    // Fades from the node's opacity at the start, not from 0, so a node already at 255 shows no
    // change.
    return std::make_unique<FadeTo>(seconds, 255);
}
ActionPtr fadeOut(float seconds) {
    return std::make_unique<FadeTo>(seconds, 0);
}
ActionPtr fadeTo(float seconds, uint8_t opacity) {
    return std::make_unique<FadeTo>(seconds, opacity);
}
ActionPtr tintTo(float seconds, Color3B color) {
    return std::make_unique<TintTo>(seconds, color);
}
ActionPtr show() {
    return std::make_unique<SetVisible>(true);
}
ActionPtr hide() {
    return std::make_unique<SetVisible>(false);
}
ActionPtr removeSelf() {
    return std::make_unique<RemoveSelf>();
}
ActionPtr frameAnimation(std::vector<std::string> frames, float secondsPerFrame, bool restoreOriginalFrame) {
    return std::make_unique<FrameAnimation>(std::move(frames), secondsPerFrame, restoreOriginalFrame, false);
}
ActionPtr pictureAnimation(std::vector<std::string> pictures, float secondsPerFrame,
                           bool restoreOriginalPicture) {
    return std::make_unique<FrameAnimation>(std::move(pictures), secondsPerFrame, restoreOriginalPicture,
                                            true);
}

}  // namespace engine::actions
