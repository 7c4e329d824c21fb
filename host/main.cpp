// The desktop host: reads the command line, sets up the platform, creates the game and runs it.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/services/Log.h"
#include "host/DesktopHost.h"
#include "host/DesktopRuntime.h"
#include "host/HostOptions.h"
#include "kits/DesktopKits.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = host::HostOptions::parse(args, &error);
    if (!options) {
        std::fprintf(stderr, "pawnloom: %s\n%s", error.c_str(), host::HostOptions::usage());
        return 2;
    }
    if (options->verbose) engine::setDebugLogging(true);
    if (options->help) {
        std::fputs(host::HostOptions::usage(), stdout);
        return 0;
    }
    auto desktop = host::DesktopHost::create(*options, &error);
    if (!desktop) {
        std::fprintf(stderr, "pawnloom: %s\n", error.c_str());
        return 2;
    }
    engine::Platform& platform = desktop->platform();
    // The desktop stand-ins answer for the plug-in kits; their callbacks reach the game inside the frame
    // loop.
    kits::DesktopKits desktopKits(&platform.journal(), &platform.settings());
    desktopKits.install();
    platform.stage().addFrameHook([&desktopKits](float dt) { desktopKits.deliver(dt); });
    desktop->addControlCommand(
        "kit", [&desktopKits](const std::vector<std::string>& words) { return desktopKits.command(words); });
    host::DesktopRuntime::configureClient(desktop->options(), platform.dataDir());
    engine::logDebug("starting");
    auto application = engine::createApplication();
    if (!desktop->launch(*application, &error)) {
        std::fprintf(stderr, "pawnloom: %s\n", error.c_str());
        return 1;
    }
    const int status = desktop->run();
    // The game's scenes may call the application while they go, so it outlives the platform's stage.
    desktop.reset();
    return status;
}
