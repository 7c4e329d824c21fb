#pragma once

// Drives the running scene headless, the way a player would: advance time, find what is on screen, tap it,
// press back, type. Every call goes through the stage's own entry points.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Stage.h"

namespace engine {

class Node;
class Scene;

// One node of a tree walk. Ids are stable within one walk: depth first, parents before their children,
// children in draw order.
struct NodeRecord {
    int id = 0;
    int parentId = -1;  // -1 for the scene
    std::string kind;
    int tag = -1;
    std::string name;
    bool visible = false;    // the node and all its ancestors
    bool touchable = false;  // a tap at the centre of its box would reach this node
    Rect box;                // world bounding box, design points
    std::string text;
    std::string picture;
    Node* node = nullptr;
};

class SceneDriver {
  public:
    explicit SceneDriver(Stage& stage = Stage::current()) : stage_(stage) {}

    Stage& stage() const { return stage_; }
    Scene* scene() const { return stage_.runningScene(); }
    void advance(double seconds) { stage_.advance(seconds); }
    void advanceFrames(int frames);

    // Tags from the running scene down, one direct child per step: "12/5/3" or {12, 5, 3}.
    Node* findByTagPath(std::string_view path) const;
    Node* findByTagPath(std::initializer_list<int> tags) const;
    // The first node in walk order.
    Node* findByName(std::string_view name) const;
    // The first node whose text is `text`; by default only among nodes that are visible.
    Node* findByText(std::string_view text, bool visibleOnly = true) const;
    std::vector<Node*> findAllByText(std::string_view text, bool visibleOnly = true) const;

    // Touch began and ended at the centre of the node's world box. True when the touch reached the node or
    // one of its ancestors (a label inside a button); false for null or a node covered by something else.
    bool tap(Node* node);
    void tapAt(Vec2 point);
    // Touch began at FROM, STEPS moves along the straight line to TO, ended there; no time passes.
    void drag(Vec2 from, Vec2 to, int steps = 8);
    // The mouse wheel turned NOTCHES with the pointer at AT (positive: up, away from the player).
    void wheel(Vec2 at, float notches) { stage_.mouseWheel(at, {0, notches}); }
    void pressBack() { stage_.keyReleased(kBackKeyCode); }
    void type(const std::string& text) { stage_.textInput(text); }
    void pressBackspace() { stage_.editingKey(EditingKey::Backspace); }
    void pressEnter() { stage_.editingKey(EditingKey::Enter); }

    std::vector<NodeRecord> records() const;
    // One line a node, indented by depth: kind, tag, name, text, picture, box and state.
    std::string dump() const;

  private:
    Stage& stage_;
};

}  // namespace engine
