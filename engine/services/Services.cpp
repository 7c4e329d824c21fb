#include "engine/services/Services.h"

#include <cassert>

#include "engine/services/DeviceControls.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Log.h"
#include "engine/services/SilentHostBridge.h"
#include "engine/services/SoundEffects.h"
#include "engine/services/UrlOpener.h"

namespace engine {

namespace {
Services::Set& current() {
    static Services::Set set;
    return set;
}

template <typename Service>
Service& required(Service* service) {
    // A service used before the host installed it is a start-up ordering fault.
    assert(service && "a service is used before the host installed it");
    return *service;
}

// The stand-ins of a game run without a host: sound that is never opened plays nothing, the device
// switches only remember their state, no browser starts and the host bridge answers nothing.
SoundEffects& silentSound() {
    static SoundEffects sound;
    return sound;
}
DeviceControls& silentDevice() {
    static DeviceControls device;
    return device;
}
UrlOpener& silentUrls() {
    static UrlOpener urls(nullptr, [](const std::string& url) {
        log("no host to open %s", url.c_str());
        return false;
    });
    return urls;
}
HostBridge& silentHost() {
    static SilentHostBridge host;
    return host;
}
}  // namespace

void Services::install(const Set& set) {
    current() = set;
}

const Services::Set& Services::installed() {
    return current();
}

SettingsStore& Services::settings() {
    return required(current().settings);
}
SoundEffects& Services::sound() {
    return current().sound ? *current().sound : silentSound();
}
HttpClient& Services::http() {
    return current().http ? *current().http : HttpClient::shared();
}
HostBridge& Services::host() {
    return current().host ? *current().host : silentHost();
}
DeviceControls& Services::device() {
    return current().device ? *current().device : silentDevice();
}
UrlOpener& Services::urls() {
    return current().urls ? *current().urls : silentUrls();
}

void Services::deliver() {
    http().poll();
}

}  // namespace engine
