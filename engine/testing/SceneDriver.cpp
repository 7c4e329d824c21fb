/*
 * Lets a test operate the running scene: it finds nodes, sends touches and lists the tree. The
 * searches by name and text and records all go through walk, so they meet the nodes in the same
 * order. Touches reach the stage as begin, move and end under a single touch id. records flattens
 * the tree into a list, and dump prints that list, working out the depth from the parent ids.
 * Nothing found is cached, so nodes must be looked up again once the scene has changed.
 */
#include "engine/testing/SceneDriver.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Widget.h"

namespace engine {
namespace {

constexpr int kDriverTouchId = 9001;

Vec2 centreOf(const Rect& box) {
    return {box.midX(), box.midY()};
}

void walk(Node* node, const std::function<void(Node*, int depth)>& visitor, int depth = 0) {
    visitor(node, depth);
    for (Node* child : node->children()) walk(child, visitor, depth + 1);
}

std::string formatNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

}  // namespace

void SceneDriver::advanceFrames(int frames) {
    for (int i = 0; i < frames; ++i) stage_.advance(Stage::kTestFrame);
}

// Each step parses one number and goes down to that child. An empty path gives the scene itself
// and "12/" the same node as "12", while "12//3" gives null because an empty part is not a number.
Node* SceneDriver::findByTagPath(std::string_view path) const {
    Node* node = scene();
    while (node && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        int tag = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), tag);
        // The whole part must be a number, so "5x" is refused rather than read as 5.
        if (error != std::errc() || end != part.data() + part.size()) return nullptr;
        node = node->childByTag(tag);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return node;
}

Node* SceneDriver::findByTagPath(std::initializer_list<int> tags) const {
    Node* node = scene();
    for (int tag : tags) {
        if (!node) return nullptr;
        node = node->childByTag(tag);
    }
    return node;
}

Node* SceneDriver::findByName(std::string_view name) const {
    Node* found = nullptr;
    if (scene()) {
        walk(scene(), [&](Node* node, int) {
            // walk has no early exit, so the first match is kept by ignoring later ones.
            if (!found && node->name() == name) found = node;
        });
    }
    return found;
}

std::vector<Node*> SceneDriver::findAllByText(std::string_view text, bool visibleOnly) const {
    std::vector<Node*> found;
    if (!scene()) return found;
    walk(scene(), [&](Node* node, int) {
        if (node->describeText() == text && (!visibleOnly || node->isVisibleInTree())) found.push_back(node);
    });
    return found;
}

Node* SceneDriver::findByText(std::string_view text, bool visibleOnly) const {
    auto found = findAllByText(text, visibleOnly);
    return found.empty() ? nullptr : found.front();
}

bool SceneDriver::tap(Node* node) {
    if (!node || !node->isRunning()) return false;
    Vec2 centre = centreOf(node->worldBoundingBox());
    // The targets are taken before the tap, since handling it may change the scene.
    auto targets = stage_.touchTargetsAt(centre);
    bool reaches = std::any_of(targets.begin(), targets.end(),
                               [node](Widget* w) { return w == node || w->isAncestorOf(node); });
    // The touch is sent even when something covers the node, so a false result does not mean that
    // nothing was tapped.
    tapAt(centre);
    return reaches;
}

void SceneDriver::tapAt(Vec2 point) {
    stage_.touchBegan(kDriverTouchId, point);
    stage_.touchEnded(kDriverTouchId, point);
}

void SceneDriver::drag(Vec2 from, Vec2 to, int steps) {
    // At least one move is made, which also keeps the division below from a zero; 4 steps from x 0
    // to 100 move to 25, 50, 75 and 100.
    steps = std::max(steps, 1);
    stage_.touchBegan(kDriverTouchId, from);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        stage_.touchMoved(kDriverTouchId, from + (to - from) * t);
    }
    stage_.touchEnded(kDriverTouchId, to);
}

std::vector<NodeRecord> SceneDriver::records() const {
    std::vector<NodeRecord> list;
    if (!scene()) return list;
    std::vector<int> idAtDepth;
    walk(scene(), [&](Node* node, int depth) {
        NodeRecord r;
        r.id = static_cast<int>(list.size());
        // Shrinking drops the ids of the branch just left. With scene 0, its child 1, grandchild 2
        // and a second child 3, node 3 cuts the list to two entries and finds its parent 0 at
        // depth 0.
        idAtDepth.resize(static_cast<size_t>(depth) + 1);
        idAtDepth[static_cast<size_t>(depth)] = r.id;
        r.parentId = depth == 0 ? -1 : idAtDepth[static_cast<size_t>(depth) - 1];
        r.kind = node->kind();
        r.tag = node->tag();
        r.name = node->name();
        r.visible = node->isVisibleInTree();
        r.box = node->worldBoundingBox();
        auto targets = stage_.touchTargetsAt(centreOf(r.box));
        // Only the node itself counts here, whereas tap also accepts an ancestor.
        r.touchable = std::find(targets.begin(), targets.end(), node) != targets.end();
        r.text = node->describeText();
        r.picture = node->describePicture();
        r.node = node;
        list.push_back(std::move(r));
    });
    return list;
}

std::string SceneDriver::dump() const {
    std::string out;
    auto list = records();
    std::vector<int> depthOf(list.size(), 0);
    for (const NodeRecord& r : list) {
        // Parents come before their children, so the parent's depth is already filled in; ids work
        // as indexes because records numbers nodes by position.
        int depth = r.parentId < 0 ? 0 : depthOf[static_cast<size_t>(r.parentId)] + 1;
        depthOf[static_cast<size_t>(r.id)] = depth;
        out.append(static_cast<size_t>(depth) * 2, ' ');
        out += r.kind + " #" + std::to_string(r.id);
        if (r.tag != Node::kNoTag) out += " tag=" + std::to_string(r.tag);
        if (!r.name.empty()) out += " name=\"" + r.name + "\"";
        if (!r.text.empty()) out += " text=\"" + r.text + "\"";
        if (!r.picture.empty()) out += " picture=\"" + r.picture + "\"";
        out += " box=(" + formatNumber(r.box.minX()) + "," + formatNumber(r.box.minY()) + " " +
               formatNumber(r.box.size.width) + "x" + formatNumber(r.box.size.height) + ")";
        if (!r.visible) out += " hidden";
        if (r.touchable) out += " touchable";
        out += "\n";
    }
    return out;
}

}  // namespace engine
