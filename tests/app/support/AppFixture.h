#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/NullRenderer.h"
#include "engine/core/Resources.h"
#include "engine/core/Stage.h"
#include "engine/services/Journal.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/SoundEffects.h"
#include "kits/DesktopKits.h"
#include "kits/Kits.h"
#include "tests/app/support/RecordingHostBridge.h"
#include "tests/support/ScratchDir.h"

// A headless stage on the virtual clock with the services and kits the game finds installed: a settings
// store in a fresh folder, a journal on the stage clock, a recording host and the desktop kit stand-ins.
class AppFixture : public ::testing::Test {
  protected:
    AppFixture() {
        engine::Resources::setRoot(PAWNLOOM_RESOURCES_DIR);
        stage.setRenderer(std::make_unique<engine::NullRenderer>());
        engine::Services::Set set;
        set.settings = store.get();
        set.host = &host;
        set.journal = &journal;
        set.sound = &sound;
        engine::Services::install(set);
        kits.install();
        stage.addFrameHook([this](float dt) { kits.deliver(dt); });
    }

    ~AppFixture() override {
        kits::Kits::install({});
        engine::Services::install({});
    }

    // Makes a store on the same file again, as a new run of the game would see it.
    void reopenStore() {
        store.reset();
        store = std::make_unique<engine::SettingsStore>(folder.path());
        engine::Services::Set set = engine::Services::installed();
        set.settings = store.get();
        engine::Services::install(set);
    }

    size_t journalled(const std::string& what) const { return journal.entriesFor(what).size(); }

    ScratchDir folder;
    engine::Stage stage;
    engine::Journal journal{[this] { return stage.time(); }};
    std::unique_ptr<engine::SettingsStore> store = std::make_unique<engine::SettingsStore>(folder.path());
    RecordingHostBridge host;
    // Never opened: every play is silent, and every call reaches the journal.
    engine::SoundEffects sound{&journal};
    kits::DesktopKits kits{&journal, nullptr};
};
