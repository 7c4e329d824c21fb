#include "engine/services/Services.h"

#include <cassert>

#include "engine/services/HttpClient.h"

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
    return required(current().sound);
}
HttpClient& Services::http() {
    return current().http ? *current().http : HttpClient::shared();
}
HostBridge& Services::host() {
    return required(current().host);
}
DeviceControls& Services::device() {
    return required(current().device);
}
UrlOpener& Services::urls() {
    return required(current().urls);
}

void Services::deliver() {
    http().poll();
}

}  // namespace engine
