#include "app/AppLifecycle.h"

#include <algorithm>

#include "app/KitCalls.h"
#include "app/LocalNotification.h"
#include "app/SettingsCatalogue.h"
#include "app/StorageWrapper.h"
#include "app/splashScreen.h"
#include "engine/core/Stage.h"
#include "engine/platform/Platform.h"
#include "engine/services/Journal.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/SoundEffects.h"
#include "net/Client.h"
#include "net/ConnectionState.h"

namespace {

// What the game asks of the stage and the sound goes on the record with the platform's other calls, so
// that a run can be checked for it.
void journal(const char* what, std::vector<engine::Journal::Arg> args = {}) {
    if (engine::Journal* record = engine::Services::installed().journal)
        record->record(what, std::move(args));
}

bool soundIsOn() {
    return engine::Services::installed().settings &&
           engine::Services::settings().getBool(app::keys::sound.name);
}

}  // namespace

float AppLifecycle::contentScale() {
    return std::min(kReferenceHeight / kDesignHeight, kReferenceWidth / kDesignWidth);
}

AppLifecycle::AppLifecycle() = default;

AppLifecycle::~AppLifecycle() = default;

engine::GlAttributes AppLifecycle::glContextAttributes() const {
    engine::GlAttributes attributes;
    attributes.red = 8;
    attributes.green = 8;
    attributes.blue = 8;
    attributes.alpha = 8;
    attributes.depth = 24;
    attributes.stencil = 8;
    return attributes;
}

bool AppLifecycle::didFinishLaunching() {
    KitCalls::initialiseAtLaunch();
    nameTheView();
    if (engine::Services::installed().settings) StorageWrapper::limitShownTexts(engine::Services::settings());
    notifyOnFirstStart();
    applyScreenSettings();
    engine::Stage::current().runScene(splashScreen::createScene());
    return true;
}

void AppLifecycle::nameTheView() {
    // The desktop platform makes its window before launching, from the attributes above; what is left
    // here is to give it the game's title.
    if (engine::Platform* platform = engine::Platform::currentOrNull()) platform->setViewTitle(kViewTitle);
}

void AppLifecycle::notifyOnFirstStart() {
    if (!engine::Services::installed().settings) return;
    engine::SettingsStore& store = engine::Services::settings();
    if (store.getBool(app::keys::islocalnotification.name)) return;
    LocalNotification::show(kFirstStartMessage, kFirstStartNumber, kFirstStartRepeat);
    // Durable at once like every other write, so that a crash right after cannot repeat the notification.
    store.setBool(app::keys::islocalnotification.name, true);
}

void AppLifecycle::applyScreenSettings() {
    engine::Stage& stage = engine::Stage::current();
    // Frame statistics are never drawn by this engine, so there is nothing to switch off.
    stage.setFrameInterval(kFrameInterval);
    stage.setDesignResolution({kDesignWidth, kDesignHeight});
    stage.setContentScaleFactor(contentScale());
    journal("stage.setFrameInterval", {kFrameInterval});
    journal("stage.setDesignResolution",
            {static_cast<double>(kDesignWidth), static_cast<double>(kDesignHeight)});
    journal("stage.setContentScaleFactor", {static_cast<double>(contentScale())});
}

void AppLifecycle::didEnterBackground() {
    engine::Stage::current().stopLoop();
    journal("stage.stopLoop");
    if (soundIsOn()) engine::Services::sound().pauseBackgroundMusic();
    signOutOfOnlineRoom();
}

void AppLifecycle::signOutOfOnlineRoom() {
    if (!engine::Services::installed().settings) return;
    StorageWrapper storage;
    storage.setshareInstance();
    if (storage.getBoolForKey(app::keys::singout)) return;
    Pawnloom::Client* client = Pawnloom::Client::getInstance();
    if (!client || client->connectionState != Pawnloom::StateConnected) return;

    engine::logDebug("background: signing out of the online room");
    const std::string room = storage.getValueForKey(app::keys::roomid);
    const std::string userName = storage.getValueForKey(app::keys::GET_USERNAME);
    client->signOut(storage.getValueForKey(app::keys::accountid), room, userName);
    if (storage.getBoolForKey(app::keys::virtualplayer)) {
        client->signOut(storage.getValueForKey(app::keys::VPID), room, userName);
    }
    storage.setBoolForKey(app::keys::singout, true);
    KitCalls::removeBackgroundListeners();
    client->disconnect();
}

void AppLifecycle::willEnterForeground() {
    engine::Stage::current().startLoop();
    journal("stage.startLoop");
    if (soundIsOn()) engine::Services::sound().resumeBackgroundMusic();
}
