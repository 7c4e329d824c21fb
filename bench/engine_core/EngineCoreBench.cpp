/*
 * Measures what a frame, a hit test and a tap cost the engine. Each benchmark builds its own stage
 * and scene, fills it, advances one frame outside the timing, and then loops over just the
 * operation measured. The two touch benchmarks use the same widget grid, so their figures can be
 * compared.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Actions.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/core/Widget.h"

using namespace engine;

namespace {

// One frame of a busy scene: every node runs a looping move and a repeating timer.
void BM_FrameWithRunningActionsAndTimers(benchmark::State& state) {
    Stage stage;
    Scene* scene = Scene::create();
    stage.runScene(scene);
    const int count = static_cast<int>(state.range(0));
    long long timerFires = 0;
    for (int i = 0; i < count; ++i) {
        Node* node = Node::create();
        node->setPosition(static_cast<float>(i % 480), static_cast<float>(i / 480));
        scene->addChild(node);
        // Ten units out and ten back cancel, so positions do not drift however long the run.
        node->runAction(actions::repeatForever(
            actions::sequence(actions::moveBy(0.5f, {10, 0}), actions::moveBy(0.5f, {-10, 0}))));
        node->schedule(
            "tick", [&timerFires](float) { ++timerFires; }, 0.025f);
    }
    stage.advance(Stage::kTestFrame);
    for (auto _ : state) stage.frame(Stage::kTestFrame);
    benchmark::DoNotOptimize(timerFires);
    // One item is one node in one frame, whatever the node count.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithRunningActionsAndTimers)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Builds panels of 50 widgets each, as a long list would; returns a point over a widget near the back.
Vec2 buildWidgetGrid(Scene* scene, int count) {
    const int perPanel = 50;
    for (int p = 0; p * perPanel < count; ++p) {
        Widget* panel = Widget::create();
        panel->setPosition(0, 0);
        panel->setContentSize({480, 800});
        scene->addChild(panel);
        // The second condition cuts the last panel short: a count of 120 gives panels of 50, 50
        // and 20.
        for (int i = 0; i < perPanel && p * perPanel + i < count; ++i) {
            Widget* w = Widget::create();
            w->setTouchEnabled(true);
            w->setContentSize({40, 30});
            w->setAnchorPoint({0.5f, 0.5f});
            // Ten columns by five rows, shifted up one point per panel so that the panels' widgets
            // overlap. In panel coordinates (24, 20) lies on the first widget of panel 0, which
            // spans 5 to 35 in y, but below that of panel 20, which spans 25 to 55.
            w->setPosition(static_cast<float>(24 + (i % 10) * 48),
                           static_cast<float>(20 + (i / 10) * 40 + p));
            panel->addChild(w);
        }
    }
    return {24, 20};
}

void BM_HitTestAmongWidgets(benchmark::State& state) {
    Stage stage;
    Scene* scene = Scene::create();
    stage.runScene(scene);
    Vec2 point = buildWidgetGrid(scene, static_cast<int>(state.range(0)));
    stage.advance(Stage::kTestFrame);
    for (auto _ : state) {
        auto targets = stage.touchTargetsAt(point);
        benchmark::DoNotOptimize(targets.data());
    }
}
BENCHMARK(BM_HitTestAmongWidgets)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A full tap: hit test, began and ended delivered.
void BM_TapAmongWidgets(benchmark::State& state) {
    Stage stage;
    Scene* scene = Scene::create();
    stage.runScene(scene);
    Vec2 point = buildWidgetGrid(scene, static_cast<int>(state.range(0)));
    stage.advance(Stage::kTestFrame);
    for (auto _ : state) {
        stage.touchBegan(1, point);
        stage.touchEnded(1, point);
    }
}
BENCHMARK(BM_TapAmongWidgets)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
