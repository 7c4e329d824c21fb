// The pictures the preloader makes ready for a match against the computer are pictures its first frame
// really shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScenePictures.h"
#include "engine/render/TextureCache.h"
#include "tests/offline/OfflineSceneFixture.h"

namespace {

TEST_F(OfflineSceneTest, ThePreloadedMatchPicturesAreThoseTheMatchShows) {
    engine::TextureCache::shared().clear();
    handOverComputer(4, "2-3-0-1");
    ASSERT_NE(start(), nullptr);
    std::vector<std::string> notShown;
    for (const std::string& picture : ScenePictures::offlineMatch()) {
        if (!engine::TextureCache::shared().contains(picture)) notShown.push_back(picture);
    }
    EXPECT_EQ(notShown, std::vector<std::string>{});
}

}  // namespace
