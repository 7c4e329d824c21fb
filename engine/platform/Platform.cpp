/*
 * Builds the stage, the services and the drawing backend in order of dependency, and takes them
 * down by hand in the destructor. create() opens the services with a NullRenderer on the stage;
 * launch() then makes the GL context and renderer, fits the stage to the window and calls the
 * application's launch hook. After that the stage's frame presenter either goes through present()
 * or only visits the scene. A null renderer_ is what tells the other methods that nothing is
 * drawn.
 */
#include "engine/platform/Platform.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <filesystem>

#include "engine/core/NullRenderer.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/MemoryRelease.h"
#include "engine/render/DisplayScale.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/Preloader.h"
#include "engine/render/ScreenCapture.h"
#include "engine/services/DeviceControls.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Journal.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"
#include "engine/services/SetClock.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/SilentHostBridge.h"
#include "engine/services/SoundEffects.h"
#include "engine/services/UrlOpener.h"

namespace engine {
namespace {

// The platform made last. Each one remembers its predecessor in previous_ and puts it back when
// destroyed, so nested platforms must go in reverse order of creation.
Platform* gCurrent = nullptr;

// What a frame gives to making preloaded pictures resident: an eighth of a 60 Hz frame (one big picture
// may take more; it goes alone).
constexpr std::chrono::microseconds kPreloadBudget{2000};

std::string defaultDataDir() {
    // SDL allocates this string and returns null on failure; the fallback is then a folder
    // relative to the working directory.
    char* path = SDL_GetPrefPath("", "pawnloom");
    std::string dir = path ? path : "";
    SDL_free(path);
    return dir.empty() ? std::string(".pawnloom-data") : dir;
}

}  // namespace

std::unique_ptr<Platform> Platform::create(PlatformOptions options, std::string* error,
                                           const HostBridgeMaker& makeBridge) {
    // Runs before the services allocate anything, so their big buffers already fall under the
    // fixed threshold.
    MemoryRelease::keepBigBuffersReturnable();
    std::unique_ptr<Platform> platform(new Platform(std::move(options)));
    // A failure destroys the half-built platform on return, so the destructor has to cope with
    // members that are still null.
    if (!platform->openServices(error, makeBridge)) return nullptr;
    return platform;
}

Platform::Platform(PlatformOptions options) : options_(std::move(options)) {
    previous_ = gCurrent;
    // Current from here on, before any service exists: code that openServices() calls can find the
    // platform, but its members may still be null.
    gCurrent = this;
}

Platform::~Platform() {
    // The game's nodes go before the context they drew with, and the services after the nodes using them.
    stage_.reset();
    DisplayScale::forgetScreen();
    // ScreenCapture was given a raw pointer, so it is cleared before the renderer is freed. The
    // renderer was created on the context and goes while that still exists.
    ScreenCapture::setRenderer(nullptr);
    renderer_.reset();
    context_.reset();
    // Services holds raw pointers to the members reset below, so it is emptied first.
    Services::install({});
    // If this platform never set a clock, whatever clock is installed stays in place.
    if (setClock_) Clock::install(nullptr);
    // The journal goes last and the settings just before it: sound, device and URL opener were
    // made with the journal's pointer, and the bridge maker was given references to both.
    urls_.reset();
    device_.reset();
    hostBridge_.reset();
    sound_.reset();
    settings_.reset();
    journal_.reset();
    gCurrent = previous_;
}

void Platform::installSetClock(const CalendarTime& start) {
    // A later call resets the clock already installed instead of replacing it. The first call
    // needs stage_ to exist, because the new clock reads the stage's time.
    if (setClock_) {
        setClock_->set(start);
        return;
    }
    setClock_ = std::make_shared<SetClock>(start, [stage = stage_.get()] { return stage->time(); });
    Clock::install(setClock_);
}

Platform& Platform::current() {
    // Needs a living platform; where there may be none, use currentOrNull().
    return *gCurrent;
}

Platform* Platform::currentOrNull() {
    return gCurrent;
}

bool Platform::openServices(std::string* error, const HostBridgeMaker& makeBridge) {
    if (!options_.resourcesDir.empty()) {
        if (!std::filesystem::is_directory(options_.resourcesDir)) {
            if (error) *error = "--resources: no folder " + options_.resourcesDir;
            return false;
        }
        Resources::setRoot(options_.resourcesDir);
    }
    // Tests whether a seed was given, not its value, so a seed of 0 still gives repeatable draws.
    if (options_.seed) {
        Random::shared().seed(*options_.seed);
    } else {
        Random::shared().seedFromEntropy();
    }
    stage_ = std::make_unique<Stage>();
    // Stays the stage's own renderer even after a GL backend is made; the frame presenter hands it
    // the visits that should draw nothing.
    stage_->setRenderer(std::make_unique<NullRenderer>());
    // Pictures go to the GPU at the size this screen shows them.
    stage_->setScreenChanged([stage = stage_.get()] {
        DisplayScale::setScreen(stage->frameSize(), stage->designResolution(), stage->contentScaleFactor());
    });
    // Comes after the hook above is set, so the first size can already reach DisplayScale.
    stage_->setFrameSize({static_cast<float>(options_.width), static_cast<float>(options_.height)});
    if (options_.clockStart) installSetClock(*options_.clockStart);
    journal_ = std::make_unique<Journal>([stage = stage_.get()] { return stage->time(); });
    if (!options_.journalFile.empty() && !journal_->openFile(options_.journalFile)) {
        if (error) *error = "--journal: cannot append to " + options_.journalFile;
        return false;
    }
    dataDir_ = options_.dataDir.empty() ? defaultDataDir() : options_.dataDir;
    settings_ = std::make_unique<SettingsStore>(dataDir_);
    if (makeBridge) hostBridge_ = makeBridge(dataDir_, *settings_, *journal_);
    // Covers both a missing maker and one that returned null, so hostBridge() can dereference
    // without a check.
    if (!hostBridge_) hostBridge_ = std::make_unique<SilentHostBridge>();
    // Has to precede open() below. A driver named in the environment is left to decide, even when
    // headless.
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
    // Only the pointer is kept, and the background and foreground calls use it later, so the
    // application must outlive those calls.
    application_ = &application;
    if (!createBackend(application, error)) return false;
    // The window may not have the size asked for, so the stage takes the real one before the
    // application builds its first scene.
    updateFrameSize();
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
        // The preloader lets go first; otherwise pictures held by it alone would still count as
        // used in the next call.
        Preloader::shared().release();
        MemoryRelease::releaseUnusedPictures();
    });
    // Leaves context_ and renderer_ null, while the release hook above works without drawing too.
    if (options_.backend == PlatformOptions::Backend::Logic) return true;
    GlContext::Options surface;
    surface.title = viewTitle_;
    surface.width = options_.width;
    surface.height = options_.height;
    surface.attributes = application.glContextAttributes();
    // Under commands frames are presented only for captures, so such a window shows at once.
    surface.hiddenUntilFirstFrame = !options_.virtualClock;
    surface.surface = options_.backend == PlatformOptions::Backend::Window ? GlContext::Surface::Window
                                                                           : GlContext::Surface::Offscreen;
    // A composition longer than an event's fixed buffer comes whole instead of cut.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    std::string problem;
    context_ = GlContext::create(surface, &problem);
    if (context_) {
        // GL calls go to the current context, so this must come before the renderer is created.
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
            // In real time each frame is presented. On the virtual clock, ten frames with a
            // capture requested before the last one give nine visits through the NullRenderer and
            // one real present().
            if (!options_.virtualClock || renderer_->hasPendingCapture()) {
                present();
            } else {
                stage_->drawRunningScene(stage_->renderer());
            }
        });
        if (context_->window()) SDL_SetWindowResizable(context_->window(), SDL_TRUE);
        return true;
    }
    // Reached with a context but no renderer, too. Dropping it keeps the two set or null together,
    // which is why present() checks only renderer_.
    context_.reset();
    if (options_.backend == PlatformOptions::Backend::Window) {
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
    // This is the size in window units, while present() asks for drawable pixels: on a
    // high-density screen a 450 x 800 window may have 900 x 1600 of them.
    SDL_GetWindowSize(context_->window(), &width, &height);
    // A zero width or height is ignored and the stage keeps its last size.
    if (width > 0 && height > 0)
        stage_->setFrameSize({static_cast<float>(width), static_cast<float>(height)});
}

void Platform::setViewTitle(const std::string& title) {
    // Remembered for createBackend(), which opens the window under the title set last.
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
    // Without a renderer the after-present hook is not called either.
    if (!renderer_) return;
    context_->makeCurrent();
    const Rect visible(stage_->visibleOrigin().x, stage_->visibleOrigin().y, stage_->visibleSize().width,
                       stage_->visibleSize().height);
    renderer_->beginFrame(context_->drawableWidth(), context_->drawableHeight(), visible);
    // With no running scene the frame is still begun, ended and swapped, so it comes out empty.
    if (stage_->runningScene()) stage_->drawRunningScene(*renderer_);
    renderer_->endFrame();
    context_->swapBuffers();
    if (afterPresent_) afterPresent_();
}

bool Platform::capture(const std::string& path, std::string* error) {
    if (!renderer_) {
        if (error) *error = "no frames are drawn: shot needs --headless with GL (not --no-gl) or a window";
        return false;
    }
    bool written = false;
    requestCapture(path, written);
    // Draws at once instead of waiting for the next frame, so the callback can fill in the local
    // flag before it is read.
    present();
    if (!written && error) *error = "could not write " + path;
    return written;
}

// The callback keeps a reference to `written`, so the caller's flag must live until the capture is
// done.
void Platform::requestCapture(const std::string& path, bool& written) {
    std::error_code failure;
    // Relative names would land in the renderer's capture folder. Made absolute, "shot.png" asked
    // for from /tmp/run becomes /tmp/run/shot.png; if that fails, the path goes on as given.
    const std::string full = std::filesystem::absolute(path, failure).string();
    renderer_->captureNextFrame(failure ? path : full,
                                [&written](bool succeeded, const std::string&) { written = succeeded; });
}

bool Platform::capturePending() const {
    return renderer_ && renderer_->hasPendingCapture();
}

}  // namespace engine
