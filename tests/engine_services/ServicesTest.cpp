#include "engine/services/Services.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/services/DeviceControls.h"
#include "engine/services/HostBridge.h"
#include "engine/services/HttpClient.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/SoundEffects.h"
#include "engine/services/UrlOpener.h"
#include "tests/engine_services/LoopbackServer.h"
#include "tests/support/ScratchDir.h"

namespace engine {
namespace {

TEST(Services, InstalledServicesAreWhatTheGameReaches) {
    ScratchDir dir;
    SettingsStore store(dir.path());
    HttpClient http;
    // The slots are filled by position: settings first, sound second, HTTP third.
    Services::install(Services::Set{&store, nullptr, &http, nullptr, nullptr, nullptr, nullptr});
    EXPECT_EQ(&Services::settings(), &store);
    EXPECT_EQ(&Services::http(), &http);
    Services::install({});
    EXPECT_EQ(&Services::http(), &HttpClient::shared()) << "downloads work without an installed client";
}

// Without a host the game still calls sound, the device switches, URLs and the host bridge: they do
// nothing, start nothing and answer nothing.
TEST(Services, WithoutAHostTheServicesAreSilentStandIns) {
    Services::install({});
    EXPECT_EQ(Services::sound().play("diceSound.mp3"), 0u);
    EXPECT_FALSE(Services::sound().isOpen());
    Services::sound().stop(1);
    Services::device().setKeepScreenOn(true);
    Services::device().vibrate(0.5);
    EXPECT_FALSE(Services::urls().open("https://example.org/help")) << "no browser without a host";
    HostBridge& host = Services::host();
    EXPECT_EQ(host.getCurrentVersionName(), "");
    EXPECT_EQ(host.getDeviceId(), "");
    EXPECT_FALSE(host.isConnectionTypeFast());
    host.showLocalNotification("later", 1, 2);

    SoundEffects sound;
    Services::install(Services::Set{nullptr, &sound, nullptr, nullptr, nullptr, nullptr, nullptr});
    EXPECT_EQ(&Services::sound(), &sound) << "an installed service replaces its stand-in";
    Services::install({});
    EXPECT_NE(&Services::sound(), &sound);
}

TEST(Services, DeliverHandsOverHttpResponses) {
    LoopbackServer server;
    server.on("/x", {200, "text/plain", "hello", "", {}});
    HttpClient http;
    Services::install(Services::Set{nullptr, nullptr, &http, nullptr, nullptr, nullptr, nullptr});
    std::string body;
    http.send(HttpRequest::create(server.url("/x"), "x", [&](const HttpResponse& r) { body = r.body; }));
    // The request runs in the background, so the loop plays up to 500 frames of at least 5 ms,
    // some 2.5 seconds, and stops as soon as the body arrives. body is read here without a lock,
    // which relies on the callback running inside deliver() on this thread.
    for (int frame = 0; frame < 500 && body.empty(); ++frame) {
        Services::deliver();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Services::install({});
    EXPECT_EQ(body, "hello");
}

}  // namespace
}  // namespace engine
