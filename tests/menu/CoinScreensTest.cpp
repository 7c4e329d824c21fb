// The economy's pages drawn offscreen at the desktop window's size and kept as artifacts, each checked
// for being drawn at all: the daily bonus offer, the FREE COINS page, the wheel mid-spin and its prize
// alert, the stake rooms, the private page and both code pages.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/GlContext.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/Image.h"
#include "engine/services/Random.h"
#include "menu/ColourPage.h"
#include "menu/DailyBonusPage.h"
#include "menu/FreeCoinsPage.h"
#include "menu/PrivateRoomPage.h"
#include "menu/RoomCodePage.h"
#include "menu/SpinWheelPage.h"
#include "menu/StakeRoomsPage.h"
#include "tests/menu/support/EconomyFixture.h"

namespace {

namespace keys = app::keys;
constexpr int kWidth = 450;
constexpr int kHeight = 800;

class CoinScreens : public EconomyFixture {
  protected:
    // The order matters: the renderer's GL calls need a context, and the capture folder is created
    // before the renderer is pointed at it. The stage gets the same frame size as the context, so
    // the scene is laid out for the picture that is read back.
    void SetUp() override {
        // The room codes and the wheel's turn are drawn from the shared generator: seeded here, the pictures
        // are the same whichever tests ran before in this process.
        engine::Random::shared().seed(1);
        std::string error;
        engine::GlContext::Options options;
        options.width = kWidth;
        options.height = kHeight;
        options.surface = engine::GlContext::Surface::Offscreen;
        context_ = engine::GlContext::create(options, &error);
        ASSERT_NE(context_, nullptr) << error;
        renderer_ = engine::GlesRenderer::create(&error);
        ASSERT_NE(renderer_, nullptr) << error;
        stage.setFrameSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
        folder_ = std::filesystem::path(PAWNLOOM_ARTIFACTS_DIR) / "menu";
        std::filesystem::create_directories(folder_);
        renderer_->setCaptureFolder(folder_.string());
    }

    // Draws the running scene into FILE; the picture, checked to show more than one colour.
    void shoot(const std::string& file) {
        std::string written;
        // The capture is requested before the frame is drawn, and its callback must have run by
        // the time endFrame() returns. The path stays empty if the capture fails, which the check
        // after the frame reports.
        renderer_->captureNextFrame(file, [&](bool ok, const std::string& path) {
            if (ok) written = path;
        });
        const engine::Size visible = stage.visibleSize();
        renderer_->beginFrame(kWidth, kHeight, engine::Rect(0, 0, visible.width, visible.height));
        stage.drawRunningScene(*renderer_);
        renderer_->endFrame();
        ASSERT_FALSE(written.empty()) << file;
        const auto shot = engine::Image::fromFile(written);
        ASSERT_TRUE(shot.has_value()) << file;
        // The reference colour is taken from the middle of the picture, at pixel (225, 400).
        const engine::Color4B corner = shot->pixel(kWidth / 2, kHeight / 2);
        int differing = 0;
        // Every 16th pixel is sampled both ways, 29 columns by 50 rows, so 1450 points. More than
        // 50 must differ from the reference in red, green or blue; a picture filled with one
        // colour gives 0.
        for (int y = 0; y < kHeight; y += 16)
            for (int x = 0; x < kWidth; x += 16) {
                const engine::Color4B p = shot->pixel(x, y);
                if (p.r != corner.r || p.g != corner.g || p.b != corner.b) ++differing;
            }
        EXPECT_GT(differing, 50) << file << " looks blank";
    }

    // Members are destroyed in reverse order, so the renderer goes while its context still exists.
    // Swapping the two would break that.
    std::unique_ptr<engine::GlContext> context_;
    std::unique_ptr<engine::GlesRenderer> renderer_;
    std::filesystem::path folder_;
};

TEST_F(CoinScreens, TheDailyBonusOfferAndTheFreeCoinsPage) {
    store->setBool(keys::isSetDailyBonusData.name, true);
    store->setInt(keys::bonusId.name, 2500);
    // Day 100 of 2024 is in the past, so the offer opens with the menu.
    store->setInt(keys::dailyBonustime.name, 100);
    store->setInt(keys::dailyBonusyear.name, 2024);
    openMenu(25000, false);
    ASSERT_NE(menu()->dailyBonusPage.get(), nullptr);
    driver.advance(0.3);
    shoot("daily-bonus-offer.png");
    ASSERT_TRUE(tap(menu()->dailyBonusPage->getItButton()));
    // Long enough for the credit and the closing that follows it. The offer has to be gone before
    // the next tap, since it keeps touches from the menu beneath.
    driver.advance(1.5);
    ASSERT_EQ(menu()->dailyBonusPage.get(), nullptr);
    ASSERT_TRUE(tap(menu()->freeCoinButton.get()));
    driver.advanceFrames(2);
    shoot("free-coins-page.png");
}

TEST_F(CoinScreens, TheWheelMidSpinAndItsPrizeAlert) {
    store->setBool(keys::isSetSpinWheelData.name, true);
    store->setInt(keys::bonustime.name, 10);
    store->setInt(keys::bonusyear.name, 2024);
    openMenu(25000);
    ASSERT_TRUE(tap(menu()->spinButton.get()));
    ASSERT_TRUE(tap(menu()->spinWheelPage->spinButton()));
    // 0.8 seconds is still within the spin. With the further 1.4 the wheel has stopped and its
    // alert is up, which is checked before the second picture because shoot() cannot tell one page
    // from another.
    driver.advance(0.8);
    shoot("spin-wheel-mid-spin.png");
    driver.advance(1.4);
    ASSERT_NE(menu()->spinWheelPage->alertButton(), nullptr);
    shoot("spin-wheel-prize-alert.png");
}

TEST_F(CoinScreens, TheRoomPageThePrivatePageAndBothCodePages) {
    // 25000 coins are enough for the play button to lead to the stake rooms; with too few it would
    // open the FREE COINS page.
    openMenu(25000);
    ASSERT_TRUE(tap(menu()->onlineButton.get()));
    ASSERT_TRUE(tap(findTagged(colourLayout(), menu::ColourPage::kTagPlay)));
    driver.advanceFrames(2);
    ASSERT_NE(menu()->stakeRoomsPage.get(), nullptr);
    shoot("stake-rooms-page.png");

    // A new menu replaces the one whose stake rooms are open, so the private page is reached from
    // a menu with no page over it. The same is done before the join page.
    runMenu();
    ASSERT_TRUE(tap(menu()->friendButton.get()));
    driver.advanceFrames(2);
    shoot("private-room-page.png");
    ASSERT_TRUE(tap(findTagged(menu()->privateRoomPage->page(), PrivateRoomPage::kTagCreate)));
    driver.advanceFrames(2);
    shoot("create-room-page.png");

    runMenu();
    ASSERT_TRUE(tap(menu()->friendButton.get()));
    ASSERT_TRUE(tap(findTagged(menu()->privateRoomPage->page(), PrivateRoomPage::kTagJoin)));
    driver.advanceFrames(2);
    shoot("join-room-page.png");
}

}  // namespace
