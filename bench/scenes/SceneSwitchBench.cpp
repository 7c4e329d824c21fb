// The moments a player feels: the frame that replaces the splash with the menu, and the tap on COMPUTER.
// Each run starts the real game in process on a fresh data folder, headless with the offscreen GL ES
// context, presenting every frame, and steps it one 1/60 s frame at a time. Counters: the main thread's
// CPU and wall time of the switch frame (and of the frame after it), of the tap and of the frame after the
// tap, and the disk syncs of the menu's entry (the switch frame and the second after it) and of the tap.
//
// Peak memory: the same program run as a child up to the menu, or through COMPUTER, four players and a
// colour into a match, with every frame drawn; the child's peak resident size.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SyncCounter.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/services/SettingsStore.h"
#include "engine/testing/SceneDriver.h"
#include "host/DesktopHost.h"
#include "host/DesktopRuntime.h"
#include "kits/DesktopKits.h"
#include "menu/ColourPage.h"
#include "menu/InitialScene.h"
#include "menu/PlayerCountPage.h"

namespace {

struct Cost {
    double wall = 0;  // seconds
    double cpu = 0;   // seconds of this thread
    long syncs = 0;
};

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <class Work>
Cost measure(Work&& work) {
    const long syncs = sync_counter::count();
    const double cpu = threadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            threadCpuSeconds() - cpu, sync_counter::count() - syncs};
}

// The game as main() sets it up, on a fresh data folder, with the offscreen context and no commands.
class Game {
  public:
    Game() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pawnloom-bench-scenes-XXXXXX").string();
        if (mkdtemp(pattern.data())) data_ = pattern;
    }
    ~Game() {
        desktop_.reset();
        application_.reset();
        kits_.reset();
        // The next run decodes its pictures again, as a fresh process would.
        engine::SpriteFrameCache::shared().clear();
        engine::TextureCache::shared().clear();
        std::error_code ignored;
        std::filesystem::remove_all(data_, ignored);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    bool start(std::string& error) {
        host::HostOptions options;
        options.backend = host::HostOptions::Backend::Offscreen;
        options.dataDir = data_;
        options.seed = 1;
        desktop_ = host::DesktopHost::create(options, &error);
        if (!desktop_) return false;
        platform_ = &desktop_->platform();
        kits_ = std::make_unique<kits::DesktopKits>(&platform_->journal(), &platform_->settings());
        kits_->install();
        platform_->stage().addFrameHook([this](float dt) { kits_->deliver(dt); });
        host::DesktopRuntime::configureClient(options, platform_->dataDir());
        application_ = engine::createApplication();
        if (!desktop_->launch(*application_, &error)) return false;
        if (!platform_->hasView()) {
            error = "no offscreen GL ES context";
            return false;
        }
        // A returning player who has taken today's daily bonus: the menu opens on its main view.
        engine::SettingsStore& store = platform_->settings();
        store.setBool("isLogin", true);
        store.setBool("isFirstLaunch", true);
        store.setBool("isSetDailyBonusData", true);
        store.setInt("bonusId", 1000);
        const std::time_t now = std::time(nullptr);
        std::tm today{};
        localtime_r(&now, &today);
        store.setInt("dailyBonustime", today.tm_yday);
        store.setInt("dailyBonusyear", today.tm_year + 1900);
        return true;
    }

    engine::Stage& stage() { return platform_->stage(); }
    void frame() { stage().advance(engine::Stage::kTestFrame); }
    void frames(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) frame();
    }
    // Whether the running scene holds a node of KIND (scenes are plain scenes holding the game's layer).
    bool showing(const char* kind) const {
        const engine::Scene* scene = platform_->stage().runningScene();
        if (!scene) return false;
        if (std::strcmp(scene->kind(), kind) == 0) return true;
        for (const engine::Node* child : scene->children()) {
            if (std::strcmp(child->kind(), kind) == 0) return true;
        }
        return false;
    }

    // Frames until the menu replaces the splash (at most ten seconds); the cost of the frame that did it.
    bool frameIntoMenu(Cost& cost) {
        for (int i = 0; i < 600; ++i) {
            cost = measure([this] { frame(); });
            if (showing("InitialScene")) return true;
        }
        return false;
    }

    // Taps the first visible node tagged TAG that a touch reaches.
    bool tap(int tag) {
        engine::SceneDriver driver(stage());
        for (const engine::NodeRecord& record : driver.records()) {
            if (record.tag == tag && record.visible && record.touchable) return driver.tap(record.node);
        }
        return false;
    }

  private:
    std::string data_;
    std::unique_ptr<host::DesktopHost> desktop_;
    engine::Platform* platform_ = nullptr;
    std::unique_ptr<kits::DesktopKits> kits_;
    std::unique_ptr<engine::Application> application_;
};

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Samples {
    std::vector<double> values[10];
    void add(int slot, double value) { values[slot].push_back(value); }
    double at(int slot) const { return median(values[slot]); }
};

void BM_SplashToMenuAndTapOnComputer(benchmark::State& state) {
    enum { SwitchWall, SwitchCpu, NextFrameWall, MenuSyncs, TapWall, TapCpu, TapFrameWall, TapSyncs };
    Samples samples;
    for (auto _ : state) {
        Game game;
        std::string error;
        if (!game.start(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        Cost switchFrame;
        if (!game.frameIntoMenu(switchFrame)) {
            state.SkipWithError("the menu never came");
            return;
        }
        const Cost next = measure([&] { game.frame(); });
        const Cost settle = measure([&] { game.frames(1.0); });
        const Cost tap = measure([&] {
            if (!game.tap(InitialScene::kTagComputer)) state.SkipWithError("no COMPUTER button");
        });
        const Cost tapFrame = measure([&] { game.frame(); });
        samples.add(SwitchWall, switchFrame.wall);
        samples.add(SwitchCpu, switchFrame.cpu);
        samples.add(NextFrameWall, next.wall);
        samples.add(MenuSyncs, static_cast<double>(switchFrame.syncs + next.syncs + settle.syncs));
        samples.add(TapWall, tap.wall);
        samples.add(TapCpu, tap.cpu);
        samples.add(TapFrameWall, tapFrame.wall);
        samples.add(TapSyncs, static_cast<double>(tap.syncs + tapFrame.syncs));
        state.SetIterationTime(switchFrame.wall);
    }
    state.counters["switch_ms"] = samples.at(SwitchWall) * 1e3;
    state.counters["switch_cpu_ms"] = samples.at(SwitchCpu) * 1e3;
    state.counters["next_frame_ms"] = samples.at(NextFrameWall) * 1e3;
    state.counters["menu_syncs"] = samples.at(MenuSyncs);
    state.counters["tap_ms"] = samples.at(TapWall) * 1e3;
    state.counters["tap_cpu_ms"] = samples.at(TapCpu) * 1e3;
    state.counters["tap_frame_ms"] = samples.at(TapFrameWall) * 1e3;
    state.counters["tap_syncs"] = samples.at(TapSyncs);
}

// --- peak memory, in a child process of this same program

constexpr const char* kPeakOption = "--peak-of=";

// The child's side: plays SCENARIO ("menu" or "match") and exits with 0 when it got there.
int playScenario(const std::string& scenario) {
    Game game;
    std::string error;
    Cost ignored;
    if (!game.start(error) || !game.frameIntoMenu(ignored)) return 1;
    game.frames(1.0);
    if (scenario == "menu") return 0;
    for (int tag : {InitialScene::kTagComputer, menu::PlayerCountPage::kTagFourPlayerRadio,
                    menu::PlayerCountPage::kTagPlay, menu::ColourPage::kTagFirstColour + 2,
                    menu::ColourPage::kTagPlay}) {
        if (!game.tap(tag)) return 2;
        game.frames(0.5);
    }
    game.frames(3.0);
    return game.showing("offlineGamePlayScene") ? 0 : 3;
}

// Peak resident size in MiB of a child playing SCENARIO; negative when it failed.
double peakOfChild(const char* scenario) {
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string option = std::string(kPeakOption) + scenario;
        execl("/proc/self/exe", "bench_scenes", option.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void peakMemory(benchmark::State& state, const char* scenario) {
    std::vector<double> peaks;
    for (auto _ : state) {
        const double peak = peakOfChild(scenario);
        if (peak < 0) {
            state.SkipWithError("the child did not get there");
            return;
        }
        peaks.push_back(peak);
    }
    state.counters["peak_MiB"] = median(peaks);
}

void BM_PeakMemory_Menu(benchmark::State& state) {
    peakMemory(state, "menu");
}

void BM_PeakMemory_Match(benchmark::State& state) {
    peakMemory(state, "match");
}

BENCHMARK(BM_SplashToMenuAndTapOnComputer)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
BENCHMARK(BM_PeakMemory_Menu)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PeakMemory_Match)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (argc == 2 && std::strncmp(argv[1], kPeakOption, std::strlen(kPeakOption)) == 0)
        return playScenario(argv[1] + std::strlen(kPeakOption));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
