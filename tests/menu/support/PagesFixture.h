#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/services/Services.h"
#include "engine/services/SoundEffects.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextField.h"
#include "menu/ProfilePage.h"
#include "tests/menu/support/MenuFixture.h"
#include "tests/menu/support/MenuHost.h"

// A host that also names a folder for snapshots, as the desktop host does.
class PagesHost : public MenuHost {
  public:
    std::string appDir;
    int appDirQuestions = 0;
    std::string createAppDir() override {
        ++appDirQuestions;
        return appDir;
    }
};

// The menu fixture with what the login, profile, settings, help and share pages also reach: sound effects
// and an address opener that journal their calls, and a host with a snapshot folder.
class PagesFixture : public MenuFixture {
  protected:
    PagesFixture() {
        const std::filesystem::path folder = std::filesystem::path(snapshots) / "app";
        std::filesystem::create_directories(folder);
        pagesHost.appDir = folder.string() + "/";
        installPageServices();
    }
    ~PagesFixture() override {
        std::error_code ignored;
        std::filesystem::remove_all(snapshots, ignored);
    }

    void installPageServices() {
        engine::Services::Set set = engine::Services::installed();
        set.host = &pagesHost;
        set.sound = &sound;
        set.urls = &urls;
        engine::Services::install(set);
    }

    // The next start of the game on the same store.
    void restart() {
        reopenStore();
        installPageServices();
        runMenu();
    }

    // The profile page of a player who has logged in but has no profile yet.
    void openFirstProfile() {
        store->setBool(app::keys::isLogin.name, true);
        runMenu();
    }

    std::vector<std::string> clicks() const {
        std::vector<std::string> played;
        for (const auto& entry : journal.entriesFor("sound"))
            played.push_back(std::get<std::string>(entry.args[0]));
        return played;
    }

    // The scene's direct children with this tag, or showing this picture.
    size_t sceneChildrenTagged(int tag) const {
        size_t count = 0;
        for (engine::Node* child : menu()->children()) count += child->tag() == tag ? 1 : 0;
        return count;
    }
    size_t sceneChildrenShowing(const std::string& picture) const {
        size_t count = 0;
        for (engine::Node* child : menu()->children()) count += child->describePicture() == picture ? 1 : 0;
        return count;
    }

    // The open profile editor's parts, or null while none is open.
    menu::ProfilePage* profilePage() const { return menu()->profileLayout.get(); }
    engine::ui::TextField* profileNameField() const {
        return profilePage() ? profilePage()->nameTextField() : nullptr;
    }
    engine::ui::Button* profileGoButton() const {
        return profilePage() ? profilePage()->goButton() : nullptr;
    }
    engine::ui::Button* profileCountryButton() const {
        return profilePage() ? profilePage()->countryButton() : nullptr;
    }
    engine::Sprite* profileCountryFlag() const {
        return profilePage() ? profilePage()->countryFlag() : nullptr;
    }
    engine::Sprite* profileAvatar() const { return profilePage() ? profilePage()->profileAvatar() : nullptr; }

    // Text typed into the profile page's name field, as a player does: tap it, type, press enter.
    void typeName(const std::string& name) {
        ASSERT_NE(profileNameField(), nullptr);
        ASSERT_TRUE(tap(profileNameField()));
        driver.type(name);
        driver.pressEnter();
    }

    std::string snapshots = makeSnapshotsFolder();
    PagesHost pagesHost;
    engine::SoundEffects sound{&journal};
    std::vector<std::string> opened;
    engine::UrlOpener urls{&journal, [this](const std::string& url) {
                               opened.push_back(url);
                               return true;
                           }};

  private:
    static std::string makeSnapshotsFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pawnloom-pages-XXXXXX").string();
        return mkdtemp(pattern.data()) ? pattern : std::string();
    }
};
