#pragma once

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/core/Widget.h"

// Small nodes that let tests see what the engine did to them.
namespace probes {

// Counts entering and leaving, and records the order it was drawn in.
class TraceNode : public engine::Node {
  public:
    static TraceNode* create(std::vector<std::string>* drawLog = nullptr, std::string label = {}) {
        auto* node = track(new TraceNode());
        node->drawLog_ = drawLog;
        node->label_ = std::move(label);
        return node;
    }
    void onEnter() override {
        // The base runs first in both hooks, so a count rises only after the engine's own work for
        // that step is done.
        Node::onEnter();
        ++enters;
    }
    void onExit() override {
        Node::onExit();
        ++exits;
    }
    void draw(engine::Renderer&, const engine::Affine&) override {
        // Without a log, drawing leaves no trace, so tests that care only about labels or counts
        // can pass null.
        if (drawLog_) drawLog_->push_back(label_);
    }
    void update(float dt) override {
        ++updates;
        updateTime += dt;
    }
    std::string describeText() const override { return label_; }
    void setDisplayFrameName(const std::string& frame) override {
        frame_ = frame;
        // Keeps each name in the order it was set, repeats included, while the getter returns only
        // the latest.
        shownFrames.push_back(frame);
    }
    std::string displayFrameName() const override { return frame_; }

    int enters = 0;
    int exits = 0;
    int updates = 0;
    double updateTime = 0;
    std::vector<std::string> shownFrames;

  private:
    // Not owned: the test's vector must stay alive for as long as the node may be drawn.
    std::vector<std::string>* drawLog_ = nullptr;
    std::string label_;
    std::string frame_;
};

class TraceScene : public engine::Scene {
  public:
    static TraceScene* create() { return track(new TraceScene()); }
    void onEnter() override {
        Scene::onEnter();
        ++enters;
    }
    void onExit() override {
        Scene::onExit();
        ++exits;
    }
    int enters = 0;
    int exits = 0;
};

// A widget that takes touches, with a box of its own and a log of the phases it saw.
class Pad : public engine::Widget {
  public:
    static Pad* create(engine::Rect box, std::string label = {}) {
        auto* pad = track(new Pad());
        pad->setPosition(box.origin);
        pad->setContentSize(box.size);
        // Turned on here so that a new pad takes touches at once. Tests switch it off to get a
        // disabled widget.
        pad->setTouchEnabled(true);
        pad->label_ = std::move(label);
        return pad;
    }
    std::string describeText() const override { return label_; }
    const char* kind() const override { return "Pad"; }

  private:
    std::string label_;
};

// The tests compare these words exactly, so changing a spelling breaks their expected logs.
inline const char* phaseName(engine::TouchPhase phase) {
    switch (phase) {
        case engine::TouchPhase::Began:
            return "began";
        case engine::TouchPhase::Moved:
            return "moved";
        case engine::TouchPhase::Ended:
            return "ended";
        case engine::TouchPhase::Canceled:
            return "canceled";
    }
    // Reached only by a value outside the four phases handled above.
    return "?";
}

}  // namespace probes
