#include "host/DesktopHost.h"

#include <SDL2/SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/Stage.h"
#include "engine/platform/Application.h"
#include "engine/services/Log.h"
#include "host/ControlSession.h"
#include "host/DesktopHostBridge.h"
#include "host/SdlEventTranslator.h"

namespace host {
namespace {

using engine::log;

// A real-time frame never covers more than this, so that a stalled process does not jump the game ahead.
constexpr double kLongestFrame = 0.25;

double secondsNow() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Protocol answers go to the real standard output; whatever the game itself prints there goes to
// standard error instead, so that it cannot be taken for an answer.
std::FILE* takeOverStandardOutput() {
    std::fflush(stdout);
    const int protocol = dup(STDOUT_FILENO);
    if (protocol < 0) return stdout;
    dup2(STDERR_FILENO, STDOUT_FILENO);
    std::FILE* out = fdopen(protocol, "w");
    return out ? out : stdout;
}

bool readLine(std::FILE* input, std::string& line) {
    line.clear();
    int c = 0;
    while ((c = std::fgetc(input)) != EOF && c != '\n') line += static_cast<char>(c);
    if (c == EOF && line.empty()) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

}  // namespace

std::unique_ptr<DesktopHost> DesktopHost::create(HostOptions options, std::string* error) {
    std::unique_ptr<DesktopHost> host(new DesktopHost(std::move(options)));
    host->platform_ = engine::Platform::create(
        host->options_.platform(), error,
        [](const std::string& dataDir, const engine::SettingsStore& store, engine::Journal& journal) {
            return std::make_unique<DesktopHostBridge>(dataDir, &store, &journal);
        });
    if (!host->platform_) return nullptr;
    if (host->options_.readyFd)
        host->platform_->setAfterPresent([raw = host.get()] { raw->tellFirstFramePresented(); });
    return host;
}

DesktopHost::DesktopHost(HostOptions options) : options_(std::move(options)) {}

DesktopHost::~DesktopHost() {
    // The translator holds the stage; the platform's stage and services go after it.
    translator_.reset();
    platform_.reset();
}

bool DesktopHost::launch(engine::Application& application, std::string* error) {
    if (!platform_->launch(application, error)) return false;
    engine::Platform& platform = *platform_;
    translator_ = std::make_unique<SdlEventTranslator>(
        platform.stage(), SdlEventTranslator::Hooks{[&platform] { platform.enterBackground(); },
                                                    [&platform] { platform.enterForeground(); },
                                                    [&platform](int, int) { platform.updateFrameSize(); }});
    return true;
}

void DesktopHost::tellFirstFramePresented() {
    if (!options_.readyFd) return;
    const int fd = *options_.readyFd;
    options_.readyFd.reset();
    // For whoever launched the game and measures its start-up; nothing to do when it stopped listening.
    const char ready = '\n';
    if (::write(fd, &ready, 1) < 0) log("--ready-fd %d: %s", fd, std::strerror(errno));
    ::close(fd);
}

void DesktopHost::finishScreenshot(bool& written) {
    std::string problem;
    if (!platform_->hasView()) {
        platform_->capture(options_.screenshotFile, &problem);
    } else if (platform_->capturePending()) {
        written = platform_->capture(options_.screenshotFile, &problem);
    } else if (!written) {
        problem = "could not write " + options_.screenshotFile;
    }
    if (!written) log("--screenshot: %s", problem.c_str());
}

int DesktopHost::run() {
    return options_.commandDriven() ? runCommands() : runRealTime();
}

bool DesktopHost::pumpEvents(bool deliverInput) {
    if (!platform_->hasView()) return true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) return false;
        const bool goOn = !deliverInput || translator_->handle(event);
        // SDL hands a long composition's text to whoever polls it.
        if (event.type == SDL_TEXTEDITING_EXT) SDL_free(event.editExt.text);
        if (!goOn) return false;
    }
    return true;
}

int DesktopHost::runRealTime() {
    engine::Stage& stage = platform_->stage();
    const double start = secondsNow();
    double last = start;
    bool screenshotWritten = options_.screenshotFile.empty();
    while (!stage.hasEnded()) {
        if (!pumpEvents(true)) break;
        const double now = secondsNow();
        const double dt = std::min(now - last, kLongestFrame);
        last = now;
        const bool lastFrame = options_.exitAfter && now - start >= *options_.exitAfter;
        if (stage.isRunning()) {
            // The frame presents itself; the screenshot is taken from the last one.
            const bool shoot = lastFrame && !screenshotWritten;
            if (shoot && platform_->hasView())
                platform_->requestCapture(options_.screenshotFile, screenshotWritten);
            stage.frame(dt);
            if (shoot) finishScreenshot(screenshotWritten);
        }
        if (lastFrame) return screenshotWritten ? 0 : 1;
        const double next = now + stage.frameInterval();
        const double wait = next - secondsNow();
        if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
    return 0;
}

int DesktopHost::runCommands() {
    std::FILE* input = stdin;
    if (!options_.scriptFile.empty()) {
        input = std::fopen(options_.scriptFile.c_str(), "r");
        if (!input) {
            log("--script: cannot read %s", options_.scriptFile.c_str());
            return 2;
        }
        // A folder opens like a file and then reads as empty, which would pass for a script that did it all.
        struct stat about {};
        if (fstat(fileno(input), &about) != 0 || S_ISDIR(about.st_mode)) {
            log("--script: %s is a folder, not a file of commands", options_.scriptFile.c_str());
            std::fclose(input);
            return 2;
        }
    }
    std::FILE* out = takeOverStandardOutput();
    const engine::Stage& stage = platform_->stage();
    ControlSession session(*this);
    int status = 0;
    std::string line;
    int lineNumber = 0;
    while (!stage.hasEnded() && readLine(input, line)) {
        ++lineNumber;
        // Commands are the only input here; the window's own events are drained unread.
        if (!pumpEvents(false)) break;
        const ControlSession::Answer answer = session.execute(line);
        for (const std::string& text : ControlSession::wireLines(answer))
            std::fprintf(out, "%s\n", text.c_str());
        std::fflush(out);
        if (!answer.ok() && !options_.scriptFile.empty()) {
            log("--script %s:%d: %s", options_.scriptFile.c_str(), lineNumber, answer.error.c_str());
            status = 1;
            break;
        }
        if (answer.quit) break;
    }
    if (status == 0 && std::ferror(input)) {
        log("reading the commands from %s failed after line %d",
            options_.scriptFile.empty() ? "standard input" : options_.scriptFile.c_str(), lineNumber);
        status = 2;
    }
    if (input != stdin) std::fclose(input);
    if (out != stdout) std::fclose(out);
    return status;
}

}  // namespace host
