// Every frame visits the scene once, whether it is presented, drawn offscreen or only advanced: the visit
// that draws is the one in which layouts arrange themselves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "host/ControlSession.h"
#include "host/DesktopHost.h"
#include "tests/support/ScratchDir.h"

namespace {

// Adds one to a counter owned by the application for each visit, then lets the base class visit as
// usual. The counter is held by pointer, so it must outlive the node.
class CountingNode : public engine::Node {
  public:
    static CountingNode* create(int* visits) { return track(new CountingNode(visits)); }
    void visit(engine::Renderer& renderer, const engine::Affine& parentToWorld) override {
        ++*visits_;
        Node::visit(renderer, parentToWorld);
    }

  private:
    explicit CountingNode(int* visits) : visits_(visits) {}
    int* visits_;
};

// A scene with a visit counter.
class CountingApplication : public engine::Application {
  public:
    bool didFinishLaunching() override {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(CountingNode::create(&visits));
        engine::Platform::current().stage().runScene(scene);
        return true;
    }
    void didEnterBackground() override {}
    void willEnterForeground() override {}

    int visits = 0;
};

// Starts an application on a host with its own data folder and a fixed seed. The members are
// destroyed in reverse order, so the host goes first, while the application and the folder it uses
// still exist.
struct HostRun {
    ScratchDir scratch;
    CountingApplication app;
    std::unique_ptr<host::DesktopHost> desktop;

    explicit HostRun(host::HostOptions options) {
        options.dataDir = scratch.path();
        options.seed = 1;
        std::string error;
        desktop = host::DesktopHost::create(options, &error);
        // ADD_FAILURE marks the test as failed without a return, which the fatal checks would need
        // and a constructor does not allow. The tests then check the pointer before using it.
        if (!desktop || !desktop->launch(app, &error)) ADD_FAILURE() << error;
    }
};

host::HostOptions commands(host::HostOptions::Backend backend) {
    host::HostOptions options;
    options.backend = backend;
    options.control = true;
    return options;
}

TEST(FramePass, AdvancedFramesVisitTheSceneOnceEachWithOrWithoutDrawing) {
    for (auto backend : {host::HostOptions::Backend::Logic, host::HostOptions::Backend::Offscreen}) {
        HostRun run(commands(backend));
        ASSERT_TRUE(run.desktop);
        host::ControlSession session(*run.desktop);
        // Launching may already have visited the scene, so only the difference counts.
        const int before = run.app.visits;
        ASSERT_TRUE(session.execute("advance 1").ok());
        // One second of game time is 60 steps, and each gives one visit whichever backend runs.
        EXPECT_EQ(run.app.visits - before, 60) << "backend " << static_cast<int>(backend);
    }
}

TEST(FramePass, AShotDrawsTheSceneAsItStandsOnce) {
    HostRun run(commands(host::HostOptions::Backend::Offscreen));
    ASSERT_TRUE(run.desktop);
    if (!run.desktop->platform().hasView()) GTEST_SKIP() << "no offscreen GL ES context here";
    host::ControlSession session(*run.desktop);
    const std::string shot = (std::filesystem::path(run.scratch.path()) / "frame.png").string();
    const int before = run.app.visits;
    ASSERT_TRUE(session.execute("shot " + shot).ok());
    EXPECT_EQ(run.app.visits - before, 1) << "a shot draws the scene as it stands, once";
    EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST(FramePass, RealTimeFramesArePresentedFromTheirOnlyVisit) {
    host::HostOptions options;
    options.backend = host::HostOptions::Backend::Offscreen;
    options.exitAfter = 0.1;
    HostRun run(options);
    ASSERT_TRUE(run.desktop);
    if (!run.desktop->platform().hasView()) GTEST_SKIP() << "no offscreen GL ES context here";
    EXPECT_EQ(run.desktop->run(), 0);
    const auto frames = static_cast<int>(run.desktop->platform().stage().frameNumber());
    EXPECT_GT(frames, 1);
    // Counted from zero, both numbers must agree: a second visit in a frame would make visits
    // larger, a frame shown without one would make it smaller.
    EXPECT_EQ(run.app.visits, frames);
}

TEST(FramePass, TheFirstPresentedFrameIsToldToWhoeverWaitsForIt) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    host::HostOptions options;
    options.backend = host::HostOptions::Backend::Offscreen;
    options.exitAfter = 0.05;
    options.readyFd = ends[1];
    HostRun run(options);
    ASSERT_TRUE(run.desktop);
    if (!run.desktop->platform().hasView()) GTEST_SKIP() << "no offscreen GL ES context here";
    EXPECT_EQ(run.desktop->run(), 0);
    char bytes[4];
    // The buffer holds four bytes, so a result of 1 shows that nothing more was sent.
    EXPECT_EQ(::read(ends[0], bytes, sizeof bytes), 1) << "one byte, and the writing end closed after it";
    // A read of 0 means end of file, which comes only once the writing end is closed; were it
    // still open, this read would wait for ever.
    EXPECT_EQ(::read(ends[0], bytes, sizeof bytes), 0);
    ::close(ends[0]);
}

}  // namespace
