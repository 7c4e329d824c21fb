#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/SettingsCatalogue.h"
#include "engine/core/NullRenderer.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/core/Widget.h"
#include "engine/services/DeviceControls.h"
#include "engine/services/Journal.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/TestClock.h"
#include "engine/testing/SceneDriver.h"
#include "kits/DesktopKits.h"
#include "kits/Kits.h"
#include "menu/ColourPage.h"
#include "menu/InitialScene.h"
#include "menu/RulesPage.h"
#include "tests/menu/support/MenuHost.h"
#include "tests/support/RunningScene.h"

// A headless stage on the virtual clock with what the menu finds installed on a device: a settings store
// in a fresh folder, a journal on the stage clock, a host that answers what the test says, the desktop
// kit stand-ins and a calendar that stands still.
class MenuFixture : public ::testing::Test {
  protected:
    MenuFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pawnloom-menu-XXXXXX").string();
        folder_ = mkdtemp(pattern.data()) ? pattern : std::string();
        store = std::make_unique<engine::SettingsStore>(folder_);
        engine::Resources::setRoot(PAWNLOOM_RESOURCES_DIR);
        stage.setRenderer(std::make_unique<engine::NullRenderer>());
        // The game's content scale, so that pictures have the sizes they have on a device.
        stage.setContentScaleFactor(2.1333f);
        install();
        kits.install();
        stage.addFrameHook([this](float dt) { kits.deliver(dt); });
        engine::Clock::install(clock);
        host.deviceId = "device-0001";
        host.version = "1.0.0";
        host.pushToken = "token-0001";
    }

    ~MenuFixture() override {
        kits::Kits::install({});
        engine::Services::install({});
        engine::Clock::install(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // A store on the same file again, as the next start of the game sees it.
    void reopenStore() {
        store.reset();
        store = std::make_unique<engine::SettingsStore>(folder_);
        install();
    }

    // The login and profile are done, and today's daily bonus has been taken: the menu opens on its main
    // view with nothing over it.
    void markProfileComplete() {
        store->setBool(app::keys::isLogin.name, true);
        store->setBool(app::keys::isFirstLaunch.name, true);
        markDailyBonusTaken();
    }

    void markDailyBonusTaken() {
        const engine::CalendarTime today = clock->localTime();
        store->setBool(app::keys::isSetDailyBonusData.name, true);
        store->setInt(app::keys::bonusId.name, app::keys::bonusId.firstInt);
        store->setInt(app::keys::dailyBonustime.name, today.dayOfYear);
        store->setInt(app::keys::dailyBonusyear.name, today.year);
    }

    void runMenu() {
        stage.runScene(InitialScene::createScene());
        driver.advanceFrames(1);
    }

    void showMainMenu() {
        markProfileComplete();
        runMenu();
    }

    // The menu layer of the running scene, or null when another scene runs.
    InitialScene* menu() const { return runningSceneOf<InitialScene>(stage); }

    // The open colour page's layout, or null.
    engine::ui::Layout* colourLayout() const {
        menu::ColourPage* page = menu() ? menu()->colourPage() : nullptr;
        return page ? page->colorLayout() : nullptr;
    }

    // The open help page's layout, or null.
    engine::ui::Layout* helpLayout() const {
        RulesPage* page = menu() ? menu()->helpPage() : nullptr;
        return page ? page->helpLayout() : nullptr;
    }

    // Taps the node at this path of tags below the menu layer.
    bool tapPath(std::initializer_list<int> tags) {
        engine::Node* node = menu();
        for (int tag : tags) node = node ? node->childByTag(tag) : nullptr;
        if (!node) return false;
        return driver.tap(node);
    }

    // The first node tagged TAG below ROOT, depth first.
    static engine::Node* findTagged(engine::Node* root, int tag) {
        if (!root) return nullptr;
        for (engine::Node* child : root->children()) {
            if (child->tag() == tag) return child;
            if (engine::Node* found = findTagged(child, tag)) return found;
        }
        return nullptr;
    }

    // Taps the node where a player can reach it: the first point of a grid over its box where nothing in
    // front takes the touch. False when no part of it can be reached.
    bool tap(engine::Node* node) {
        if (!node) return false;
        const engine::Rect box = node->worldBoundingBox();
        for (int row = 1; row < 8; ++row) {
            for (int column = 1; column < 8; ++column) {
                const engine::Vec2 point{box.minX() + box.size.width * static_cast<float>(column) / 8,
                                         box.minY() + box.size.height * static_cast<float>(row) / 8};
                const std::vector<engine::Widget*> targets = stage.touchTargetsAt(point);
                // A picture or label is reached through the widget it belongs to; a widget only itself.
                const bool reached =
                    !targets.empty() && (targets.front() == node || (!dynamic_cast<engine::Widget*>(node) &&
                                                                     targets.front()->isAncestorOf(node)));
                if (!reached) continue;
                driver.tapAt(point);
                return true;
            }
        }
        return false;
    }

    const std::string& dataFolder() const { return folder_; }
    size_t journalled(const std::string& what) const { return journal.entriesFor(what).size(); }

    std::string text(const char* key) const { return store->getText(key); }
    int number(const char* key) const { return store->getInt(key); }
    bool flag(const char* key) const { return store->getBool(key); }

    engine::Stage stage;
    engine::SceneDriver driver{stage};
    engine::Journal journal{[this] { return stage.time(); }};
    std::unique_ptr<engine::SettingsStore> store;
    MenuHost host;
    engine::DeviceControls device{&journal};
    kits::DesktopKits kits{&journal, nullptr};
    std::shared_ptr<engine::TestClock> clock =
        std::make_shared<engine::TestClock>(engine::CalendarTime{2024, 6, 15, 166, 6, 12, 0, 0});

  private:
    void install() {
        engine::Services::Set set;
        set.settings = store.get();
        set.host = &host;
        set.journal = &journal;
        set.device = &device;
        engine::Services::install(set);
    }

    std::string folder_;
};
