#pragma once

// The actions a node can run. Durations are in seconds; every timed action consumes exactly its duration.
//
//   node->runAction(actions::sequence(actions::delay(1.0f), actions::call([this] { nextTurn(); })));

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Geometry.h"

namespace engine::actions {

ActionPtr delay(float seconds);
ActionPtr call(std::function<void()> function);

// One after the other; the time one leaves over goes to the next. An empty sequence does nothing.
ActionPtr sequence(std::vector<ActionPtr> steps);
template <class... A>
ActionPtr sequence(A&&... steps) {
    std::vector<ActionPtr> list;
    (list.push_back(std::forward<A>(steps)), ...);
    return sequence(std::move(list));
}
// All at once; done when the longest is.
ActionPtr spawn(std::vector<ActionPtr> parts);
template <class... A>
ActionPtr spawn(A&&... parts) {
    std::vector<ActionPtr> list;
    (list.push_back(std::forward<A>(parts)), ...);
    return spawn(std::move(list));
}
ActionPtr repeat(ActionPtr action, unsigned times);
// An instant action repeated forever runs once a frame.
ActionPtr repeatForever(ActionPtr action);

ActionPtr moveTo(float seconds, Vec2 position);
ActionPtr moveBy(float seconds, Vec2 delta);
// Hops along the straight line to the target, `jumps` times, each `height` high; ends exactly on the target.
ActionPtr jumpTo(float seconds, Vec2 position, float height, int jumps);
ActionPtr jumpBy(float seconds, Vec2 delta, float height, int jumps);
ActionPtr scaleTo(float seconds, float scale);
ActionPtr scaleTo(float seconds, float scaleX, float scaleY);
ActionPtr scaleBy(float seconds, float factor);
// Turns straight from the current rotation to `degrees` (clockwise), without taking the shorter way round.
ActionPtr rotateTo(float seconds, float degrees);
ActionPtr rotateBy(float seconds, float degrees);
ActionPtr fadeIn(float seconds);
ActionPtr fadeOut(float seconds);
ActionPtr fadeTo(float seconds, uint8_t opacity);
ActionPtr tintTo(float seconds, Color3B color);
ActionPtr show();
ActionPtr hide();
// Removes the node from its parent, with cleanup; the node is destroyed at the end of the frame.
ActionPtr removeSelf();
// Shows each named frame for `secondsPerFrame`; when `restoreOriginalFrame`, the frame shown before the
// animation comes back at its end.
ActionPtr frameAnimation(std::vector<std::string> frames, float secondsPerFrame, bool restoreOriginalFrame);
// The same with picture files in place of sheet frames.
ActionPtr pictureAnimation(std::vector<std::string> pictures, float secondsPerFrame,
                           bool restoreOriginalPicture);

}  // namespace engine::actions
