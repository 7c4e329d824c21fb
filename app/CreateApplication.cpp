// The game library's start-up hook: the host calls it once, with its platform ready.

#include "app/AppLifecycle.h"
#include "engine/services/Log.h"

std::unique_ptr<engine::Application> engine::createApplication() {
    engine::logDebugTagged("main", "creating the application");
    return std::make_unique<AppLifecycle>();
}
