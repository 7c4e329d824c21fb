// The pictures the preloader makes ready for the menu's screens are pictures those screens really show: a
// list left behind by a change of a screen would decode files for nothing and leave the real ones to the
// frame that first draws them.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/ScenePictures.h"
#include "engine/render/Preloader.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "menu/PlayerCountPage.h"
#include "tests/menu/support/PagesFixture.h"

namespace {

class PreloadLists : public PagesFixture {
  protected:
    PreloadLists() { engine::TextureCache::shared().clear(); }
    std::vector<std::string> notShown(const std::vector<std::string>& pictures) const {
        std::vector<std::string> missing;
        for (const std::string& picture : pictures) {
            if (!engine::TextureCache::shared().contains(picture)) missing.push_back(picture);
        }
        return missing;
    }
};

TEST_F(PreloadLists, TheLoginPagesPicturesAreThoseItShows) {
    runMenu();
    EXPECT_EQ(notShown(ScenePictures::menu(false, false)), std::vector<std::string>{});
}

TEST_F(PreloadLists, TheMainMenusAndItsPagesPicturesAreThoseTheyShow) {
    showMainMenu();
    ASSERT_TRUE(tap(menu()->computerButton.get()));
    driver.advanceFrames(1);
    engine::Node* play = findTagged(menu(), menu::PlayerCountPage::kTagPlay);
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(driver.tap(play));
    driver.advanceFrames(1);
    EXPECT_EQ(notShown(ScenePictures::menu(true, true)), std::vector<std::string>{});
    EXPECT_EQ(notShown(ScenePictures::colourPage()), std::vector<std::string>{});
}

// The online match's pictures are decoded only on the way to an online match: a match against the computer
// never draws them, and they would sit in memory beside its own.
TEST_F(PreloadLists, TheWayToAComputerMatchLeavesTheOnlineMatchsPicturesAlone) {
    std::vector<std::string> onlineOnly;
    const std::vector<std::string> offline = ScenePictures::offlineMatch();
    const std::vector<std::string> shown = ScenePictures::menu(true, true);
    const std::vector<std::string> colours = ScenePictures::colourPage();
    for (const std::string& picture : ScenePictures::onlineMatch()) {
        const auto in = [&](const std::vector<std::string>& list) {
            return std::find(list.begin(), list.end(), picture) != list.end();
        };
        if (!in(offline) && !in(shown) && !in(colours)) onlineOnly.push_back(picture);
    }
    ASSERT_FALSE(onlineOnly.empty());
    showMainMenu();
    ASSERT_TRUE(tap(menu()->computerButton.get()));
    driver.advanceFrames(1);
    engine::Node* play = findTagged(menu(), menu::PlayerCountPage::kTagPlay);
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(driver.tap(play));
    // What the frames of the desktop host would make resident, all at once.
    ASSERT_TRUE(engine::Preloader::shared().waitForDecoding(std::chrono::seconds(10)));
    engine::Preloader::shared().makeResident(std::chrono::seconds(1));
    EXPECT_EQ(notShown(onlineOnly), onlineOnly);
}

}  // namespace

namespace {

// What the profile editor showed and the main menu does not leaves memory once the editor closes.
TEST_F(PreloadLists, TheProfileEditorsFlagsGoWithIt) {
    openFirstProfile();
    ASSERT_TRUE(engine::TextureCache::shared().contains("country_flags.png"));
    typeName("Ann Lee");
    ASSERT_TRUE(tap(profileGoButton()));
    driver.advanceFrames(3);
    ASSERT_NE(menu()->computerButton.get(), nullptr) << "the main menu stands";
    EXPECT_FALSE(engine::TextureCache::shared().contains("country_flags.png"));
    EXPECT_FALSE(engine::SpriteFrameCache::shared().hasFrame("1.png"));
}

}  // namespace
