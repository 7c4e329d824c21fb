#include "engine/platform/Platform.h"

#include <SDL2/SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/NullRenderer.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/ControlSession.h"
#include "engine/platform/SdlEventTranslator.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/Preloader.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/TextureCache.h"
#include "engine/services/DesktopHostBridge.h"
#include "engine/services/DeviceControls.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Journal.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"
#include "engine/services/SetClock.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/SoundEffects.h"
#include "engine/services/UrlOpener.h"

namespace engine {
namespace {

Platform* gCurrent = nullptr;

// A real-time frame never covers more than this, so that a stalled process does not jump the game ahead.
constexpr double kLongestFrame = 0.25;
// What a frame gives to making preloaded pictures resident: an eighth of a 60 Hz frame (one big picture
// may take more; it goes alone).
constexpr std::chrono::microseconds kPreloadBudget{2000};

double secondsNow() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

std::string defaultDataDir() {
    char* path = SDL_GetPrefPath("", "pawnloom");
    std::string dir = path ? path : "";
    SDL_free(path);
    return dir.empty() ? std::string(".pawnloom-data") : dir;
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

std::unique_ptr<Platform> Platform::create(HostOptions options, std::string* error) {
    std::unique_ptr<Platform> platform(new Platform(std::move(options)));
    if (!platform->openServices(error)) return nullptr;
    return platform;
}

Platform::Platform(HostOptions options) : options_(std::move(options)) {
    previous_ = gCurrent;
    gCurrent = this;
}

Platform::~Platform() {
    // The game's nodes go before the context they drew with, and the services after the nodes using them.
    translator_.reset();
    stage_.reset();
    ScreenCapture::setRenderer(nullptr);
    renderer_.reset();
    context_.reset();
    Services::install({});
    if (setClock_) Clock::install(nullptr);
    urls_.reset();
    device_.reset();
    hostBridge_.reset();
    sound_.reset();
    settings_.reset();
    journal_.reset();
    gCurrent = previous_;
}

void Platform::installSetClock(const CalendarTime& start) {
    if (setClock_) {
        setClock_->set(start);
        return;
    }
    setClock_ = std::make_shared<SetClock>(start, [stage = stage_.get()] { return stage->time(); });
    Clock::install(setClock_);
}

Platform& Platform::current() {
    return *gCurrent;
}

Platform* Platform::currentOrNull() {
    return gCurrent;
}

bool Platform::openServices(std::string* error) {
    if (!options_.resourcesDir.empty()) {
        if (!std::filesystem::is_directory(options_.resourcesDir)) {
            if (error) *error = "--resources: no folder " + options_.resourcesDir;
            return false;
        }
        Resources::setRoot(options_.resourcesDir);
    }
    if (options_.seed) {
        Random::shared().seed(*options_.seed);
    } else {
        Random::shared().seedFromEntropy();
    }
    stage_ = std::make_unique<Stage>();
    stage_->setRenderer(std::make_unique<NullRenderer>());
    stage_->setFrameSize({static_cast<float>(options_.width), static_cast<float>(options_.height)});
    if (options_.clockStart) installSetClock(*options_.clockStart);
    journal_ = std::make_unique<Journal>([stage = stage_.get()] { return stage->time(); });
    if (!options_.journalFile.empty() && !journal_->openFile(options_.journalFile)) {
        if (error) *error = "--journal: cannot append to " + options_.journalFile;
        return false;
    }
    dataDir_ = options_.dataDir.empty() ? defaultDataDir() : options_.dataDir;
    settings_ = std::make_unique<SettingsStore>(dataDir_);
    hostBridge_ = std::make_unique<DesktopHostBridge>(dataDir_, settings_.get(), journal_.get());
    if (options_.headless() && !SDL_getenv("SDL_AUDIODRIVER")) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    sound_ = std::make_unique<SoundEffects>(journal_.get());
    sound_->open();
    device_ = std::make_unique<DeviceControls>(journal_.get());
    urls_ = std::make_unique<UrlOpener>(journal_.get());
    Services::install({settings_.get(), sound_.get(), nullptr, hostBridge_.get(), device_.get(), urls_.get(),
                       journal_.get()});
    stage_->addFrameHook([](float) { Services::deliver(); });
    stage_->addFrameHook([](float) { Preloader::shared().makeResident(kPreloadBudget); });
    return true;
}

HostBridge& Platform::hostBridge() {
    return *hostBridge_;
}

bool Platform::launch(Application& application, std::string* error) {
    application_ = &application;
    if (!createBackend(application, error)) return false;
    updateFrameSize();
    translator_ = std::make_unique<SdlEventTranslator>(
        *stage_, SdlEventTranslator::Hooks{[this] { enterBackground(); }, [this] { enterForeground(); },
                                           [this](int, int) { updateFrameSize(); }});
    if (!application.didFinishLaunching()) {
        if (error) *error = "the game failed to start";
        return false;
    }
    return true;
}

bool Platform::createBackend(const Application& application, std::string* error) {
    // Pictures only the old scene showed leave memory with it (and the GPU with the texture); what was
    // preloaded for the new one is held by its nodes now.
    stage_->setAfterSceneReplaced([] {
        Preloader::shared().release();
        TextureCache::shared().removeUnused();
    });
    if (options_.backend == HostOptions::Backend::Logic) return true;
    GlContext::Options surface;
    surface.title = viewTitle_;
    surface.width = options_.width;
    surface.height = options_.height;
    surface.attributes = application.glContextAttributes();
    surface.surface = options_.backend == HostOptions::Backend::Window ? GlContext::Surface::Window
                                                                       : GlContext::Surface::Offscreen;
    // A composition longer than an event's fixed buffer comes whole instead of cut.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    std::string problem;
    context_ = GlContext::create(surface, &problem);
    if (context_) {
        context_->makeCurrent();
        renderer_ = GlesRenderer::create(&problem);
    }
    if (renderer_) {
        ScreenCapture::setRenderer(renderer_.get());
        // The game's own captures name a file only; they go to the data folder, never the working folder.
        renderer_->setCaptureFolder(dataDir_);
        // Each frame's one visit of the scene is the one that draws it. Commands advance the clock without
        // presenting frames (their visit only arranges layouts); a capture the game asks for still gets one.
        stage_->setFramePresenter([this] {
            if (!options_.commandDriven() || renderer_->hasPendingCapture()) {
                present();
            } else {
                stage_->drawRunningScene(stage_->renderer());
            }
        });
        if (context_->window()) SDL_SetWindowResizable(context_->window(), SDL_TRUE);
        return true;
    }
    context_.reset();
    if (options_.backend == HostOptions::Backend::Window) {
        if (error) *error = "no window: " + problem;
        return false;
    }
    log("headless: no offscreen GL ES context (%s); running without drawing", problem.c_str());
    return true;
}

void Platform::updateFrameSize() {
    if (!context_ || !context_->window()) return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(context_->window(), &width, &height);
    if (width > 0 && height > 0)
        stage_->setFrameSize({static_cast<float>(width), static_cast<float>(height)});
}

void Platform::setViewTitle(const std::string& title) {
    viewTitle_ = title;
    if (context_ && context_->window()) SDL_SetWindowTitle(context_->window(), title.c_str());
}

void Platform::enterBackground() {
    if (application_) application_->didEnterBackground();
}

void Platform::enterForeground() {
    if (application_) application_->willEnterForeground();
}

void Platform::present() {
    if (!renderer_) return;
    context_->makeCurrent();
    const Rect visible(stage_->visibleOrigin().x, stage_->visibleOrigin().y, stage_->visibleSize().width,
                       stage_->visibleSize().height);
    renderer_->beginFrame(context_->drawableWidth(), context_->drawableHeight(), visible);
    if (stage_->runningScene()) stage_->drawRunningScene(*renderer_);
    renderer_->endFrame();
    context_->swapBuffers();
    if (options_.readyFd) tellFirstFramePresented();
}

void Platform::tellFirstFramePresented() {
    const int fd = *options_.readyFd;
    options_.readyFd.reset();
    // For whoever launched the game and measures its start-up; nothing to do when it stopped listening.
    const char ready = '\n';
    if (::write(fd, &ready, 1) < 0) log("--ready-fd %d: %s", fd, std::strerror(errno));
    ::close(fd);
}

bool Platform::capture(const std::string& path, std::string* error) {
    if (!renderer_) {
        if (error) *error = "no frames are drawn: shot needs --headless with GL (not --no-gl) or a window";
        return false;
    }
    bool written = false;
    requestCapture(path, written);
    present();
    if (!written && error) *error = "could not write " + path;
    return written;
}

void Platform::finishScreenshot(bool& written) {
    std::string problem;
    if (!renderer_) {
        capture(options_.screenshotFile, &problem);
    } else if (renderer_->hasPendingCapture()) {
        written = capture(options_.screenshotFile, &problem);
    } else if (!written) {
        problem = "could not write " + options_.screenshotFile;
    }
    if (!written) log("--screenshot: %s", problem.c_str());
}

void Platform::requestCapture(const std::string& path, bool& written) {
    std::error_code failure;
    const std::string full = std::filesystem::absolute(path, failure).string();
    renderer_->captureNextFrame(failure ? path : full,
                                [&written](bool succeeded, const std::string&) { written = succeeded; });
}

int Platform::run() {
    return options_.commandDriven() ? runCommands() : runRealTime();
}

bool Platform::pumpEvents(bool deliverInput) {
    if (!context_) return true;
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

int Platform::runRealTime() {
    const double start = secondsNow();
    double last = start;
    bool screenshotWritten = options_.screenshotFile.empty();
    while (!stage_->hasEnded()) {
        if (!pumpEvents(true)) break;
        const double now = secondsNow();
        const double dt = std::min(now - last, kLongestFrame);
        last = now;
        const bool lastFrame = options_.exitAfter && now - start >= *options_.exitAfter;
        if (stage_->isRunning()) {
            // The frame presents itself; the screenshot is taken from the last one.
            const bool shoot = lastFrame && !screenshotWritten;
            if (shoot && renderer_) requestCapture(options_.screenshotFile, screenshotWritten);
            stage_->frame(dt);
            if (shoot) finishScreenshot(screenshotWritten);
        }
        if (lastFrame) return screenshotWritten ? 0 : 1;
        const double next = now + stage_->frameInterval();
        const double wait = next - secondsNow();
        if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
    return 0;
}

int Platform::runCommands() {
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
    ControlSession session(*this);
    int status = 0;
    std::string line;
    int lineNumber = 0;
    while (!stage_->hasEnded() && readLine(input, line)) {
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

}  // namespace engine
