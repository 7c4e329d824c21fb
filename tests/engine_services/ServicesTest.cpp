#include "engine/services/Services.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/services/HttpClient.h"
#include "engine/services/SettingsStore.h"
#include "tests/engine_services/LoopbackServer.h"
#include "tests/support/ScratchDir.h"

namespace engine {
namespace {

TEST(Services, InstalledServicesAreWhatTheGameReaches) {
    ScratchDir dir;
    SettingsStore store(dir.path());
    HttpClient http;
    Services::install(Services::Set{&store, nullptr, &http, nullptr, nullptr, nullptr, nullptr});
    EXPECT_EQ(&Services::settings(), &store);
    EXPECT_EQ(&Services::http(), &http);
    Services::install({});
    EXPECT_EQ(&Services::http(), &HttpClient::shared()) << "downloads work without an installed client";
}

TEST(Services, DeliverHandsOverHttpResponses) {
    LoopbackServer server;
    server.on("/x", {200, "text/plain", "hello", "", {}});
    HttpClient http;
    Services::install(Services::Set{nullptr, nullptr, &http, nullptr, nullptr, nullptr, nullptr});
    std::string body;
    http.send(HttpRequest::create(server.url("/x"), "x", [&](const HttpResponse& r) { body = r.body; }));
    for (int frame = 0; frame < 500 && body.empty(); ++frame) {
        Services::deliver();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Services::install({});
    EXPECT_EQ(body, "hello");
}

}  // namespace
}  // namespace engine
