// The pictures the preloader makes ready for an online match are pictures its first frame really shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScenePictures.h"
#include "engine/render/TextureCache.h"
#include "online/OnlineAlert.h"
#include "tests/online/OnlineSceneFixture.h"

namespace {

TEST_F(OnlineSceneTest, ThePreloadedMatchPicturesAreThoseTheMatchShows) {
    engine::TextureCache::shared().clear();
    handOverPublic();
    ASSERT_NE(start(), nullptr);
    // Without a server the match opens on the connection alert; the failed connect attempt is reported on
    // the first frame that finds its thread done, which a busy machine may leave for a later one.
    ASSERT_TRUE(runUntil([this] { return scene()->childByTag(OnlineAlert::kTag) != nullptr; }, 5));
    std::vector<std::string> notShown;
    for (const std::string& picture : ScenePictures::onlineMatch()) {
        if (!engine::TextureCache::shared().contains(picture)) notShown.push_back(picture);
    }
    EXPECT_EQ(notShown, std::vector<std::string>{});
}

}  // namespace
