// Launch and the splash scene, on a headless stage on the virtual clock.

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "app/AppLifecycle.h"
#include "app/InitialSceneFactory.h"
#include "engine/render/Sprite.h"
#include "engine/testing/SceneDriver.h"
#include "tests/app/support/AppFixture.h"
#include "tests/app/support/StandInInitialScene.h"

namespace {

class Launch : public AppFixture {
  protected:
    Launch() { InitialSceneFactory::set(&StandInInitialScene::createScene); }
    ~Launch() override { InitialSceneFactory::set(nullptr); }

    std::vector<std::string> journalWhats() const {
        std::vector<std::string> whats;
        for (const auto& entry : journal.entries()) whats.push_back(entry.what);
        return whats;
    }

    engine::SceneDriver driver{stage};
};

TEST_F(Launch, FirstStartNotifiesOnceAndNoLaterStartRepeatsIt) {
    {
        // The inner scope ends the first app before the second one starts, as two separate runs
        // would.
        AppLifecycle app;
        ASSERT_TRUE(app.didFinishLaunching());
    }
    ASSERT_EQ(host.notifications.size(), 1u);
    EXPECT_EQ(host.notifications[0].message, "Congratulation! You win 10,000 coins.");
    EXPECT_EQ(host.notifications[0].first, 5);
    EXPECT_EQ(host.notifications[0].second, 1);

    // The flag is on disk: a new run with a store opened afresh on the same file stays quiet.
    reopenStore();
    EXPECT_TRUE(store->getBool("islocalnotification"));
    AppLifecycle again;
    ASSERT_TRUE(again.didFinishLaunching());
    EXPECT_EQ(host.notifications.size(), 1u);
}

TEST_F(Launch, KitsStartInOrderBeforeTheNotification) {
    // The host writes to the same journal as the kits from here on, which makes the order between
    // them visible.
    host.journal = &journal;
    AppLifecycle app;
    ASSERT_TRUE(app.didFinishLaunching());
    const std::vector<std::string> whats = journalWhats();
    // Capping the range at the journal's length keeps it valid when fewer than four entries exist;
    // the comparison then fails with a readable list.
    const std::vector<std::string> kitsFirst(whats.begin(),
                                             whats.begin() + std::min<size_t>(4, whats.size()));
    EXPECT_EQ(kitsFirst,
              (std::vector<std::string>{"analytics.init", "share.init", "games.init", "social.init"}));
    const auto notification = std::find(whats.begin(), whats.end(), "host.showLocalNotification");
    ASSERT_NE(notification, whats.end()) << "a first launch asks for the notification";
    // Counting only the entries ahead of the notification shows that the last kit had started by
    // then.
    EXPECT_EQ(std::count(whats.begin(), notification, "social.init"), 1)
        << "the last kit starts before the notification is asked for";
}

// The visible width is held at 480 and the height follows the screen's shape: 450x800 gives 480 *
// 800 / 450 = 853.33, and 800x450 gives 270. The content scale is the same for all six screens.
TEST_F(Launch, ContentScaleAndDesignWidthHoldOnEveryScreen) {
    const engine::Size screens[] = {{450, 800},  {800, 450}, {1080, 1920},
                                    {768, 1024}, {320, 480}, {2000, 900}};
    for (const engine::Size screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        // The frame size is set before launch, so the scaling is worked out for this screen.
        stage.setFrameSize(screen);
        AppLifecycle app;
        ASSERT_TRUE(app.didFinishLaunching());
        stage.advance(0);
        EXPECT_NEAR(stage.contentScaleFactor(), 2.1333f, 1e-4);
        EXPECT_FLOAT_EQ(stage.visibleSize().width, 480);
        EXPECT_NEAR(stage.visibleSize().height, 480 * screen.height / screen.width, 1e-3);
        EXPECT_NEAR(stage.frameInterval(), 1.0 / 60, 1e-9);
    }
}

TEST_F(Launch, SplashPictureIsStretchedOverTheVisibleAreaOnBothAxes) {
    for (const engine::Size screen : {engine::Size{450, 800}, engine::Size{800, 450}}) {
        stage.setFrameSize(screen);
        AppLifecycle app;
        ASSERT_TRUE(app.didFinishLaunching());
        stage.advance(1.0 / 60);
        // The splash pointer refers into this list, so the list has to stay alive until the checks
        // are done.
        const std::vector<engine::NodeRecord> records = driver.records();
        const engine::NodeRecord* splash = nullptr;
        for (const auto& record : records) {
            if (record.picture == "splashScreen.png") splash = &record;
        }
        ASSERT_NE(splash, nullptr) << driver.dump();
        EXPECT_EQ(splash->kind, "Sprite");
        EXPECT_NEAR(splash->box.origin.x, 0, 0.01);
        EXPECT_NEAR(splash->box.origin.y, 0, 0.01);
        EXPECT_NEAR(splash->box.size.width, stage.visibleSize().width, 0.01);
        EXPECT_NEAR(splash->box.size.height, stage.visibleSize().height, 0.01);
        // The picture is taller than a landscape screen: the two axes scale differently.
        auto* sprite = dynamic_cast<engine::Sprite*>(splash->node);
        ASSERT_NE(sprite, nullptr);
        // Equal scales would mean the picture kept its proportions and could not fill both axes.
        EXPECT_NE(sprite->scaleX(), sprite->scaleY());
    }
}

TEST_F(Launch, SplashGivesWayToTheMenuAfterOneSecond) {
    AppLifecycle app;
    ASSERT_TRUE(app.didFinishLaunching());
    // One frame short of a second, the splash must still be up. The running scene is a plain Scene
    // with the splash as its first child.
    stage.advance(59.0 / 60);
    ASSERT_NE(stage.runningScene(), nullptr);
    EXPECT_EQ(std::string(stage.runningScene()->kind()), "Scene");
    EXPECT_EQ(std::string(stage.runningScene()->children().at(0)->kind()), "splashScreen");
    // This frame completes the second and brings in the menu.
    stage.advance(1.0 / 60);
    EXPECT_EQ(std::string(stage.runningScene()->kind()), "StandInInitialScene");
    // Nothing of the splash is left: the replacement is for good.
    stage.advance(2);
    EXPECT_EQ(std::string(stage.runningScene()->kind()), "StandInInitialScene");
    EXPECT_EQ(stage.runningScene()->childCount(), 0u);
}

TEST_F(Launch, WithoutARegisteredMenuTheSplashStays) {
    // Removes the menu that the fixture registered, leaving the splash with nothing to hand over
    // to.
    InitialSceneFactory::set(nullptr);
    AppLifecycle app;
    ASSERT_TRUE(app.didFinishLaunching());
    engine::Scene* splash = stage.runningScene();
    stage.advance(3);
    // Three seconds is well past the usual change. Comparing pointers shows that it is the very
    // same scene, not a new splash.
    EXPECT_EQ(stage.runningScene(), splash);
    EXPECT_EQ(std::string(splash->children().at(0)->kind()), "splashScreen");
}

}  // namespace
