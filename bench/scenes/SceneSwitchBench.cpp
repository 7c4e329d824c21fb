// The moments a player feels, each timed in a fresh process as a player gets them: this program runs
// itself as a child that starts the real game headless (offscreen GL ES, every frame drawn and presented,
// frames paced at 60 a second as the host's loop paces them) on a data folder of its own, and reports.
//
// Switch: from the splash's last presented frame to the menu's first, on a fresh folder (the menu opens on
// the login page) and on a returning player's (main view): the main thread's CPU and wall time of the
// switch frame, the time from the one present to the next, and the disk syncs counted from process start,
// by phase: the splash, the switch frame, the menu's first second, the tap on COMPUTER and its frame. A
// warm switch (a second splash in the same process, everything already decoded) stands beside it.
//
// Peak memory: a child run up to the menu, or through COMPUTER, four players and a colour into a match
// (for a returning player, and on a first run after the guest login and the profile editor), with every
// frame drawn; the child's peak resident size, beside the bare SDL2 program's showing the splash picture.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "SyncCounter.h"
#include "app/splashScreen.h"
#include "bench/support/Interleaved.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "engine/services/SettingsStore.h"
#include "engine/testing/SceneDriver.h"
#include "host/DesktopHost.h"
#include "host/DesktopRuntime.h"
#include "kits/DesktopKits.h"
#include "menu/ColourPage.h"
#include "menu/InitialScene.h"
#include "menu/PlayerCountPage.h"
#include "menu/ProfilePage.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Cost {
    double wall = 0;  // seconds
    double cpu = 0;   // seconds of this thread
    long syncs = 0;
    Clock::time_point end;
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
    const auto start = Clock::now();
    work();
    const auto end = Clock::now();
    return {std::chrono::duration<double>(end - start).count(), threadCpuSeconds() - cpu,
            sync_counter::count() - syncs, end};
}

std::string freshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pawnloom-bench-scenes-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

// The game as main() sets it up, on the data folder DATA, with the offscreen context and no commands.
class Game {
  public:
    explicit Game(std::string data) : data_(std::move(data)) {}
    ~Game() {
        desktop_.reset();
        application_.reset();
        kits_.reset();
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
        next_ = Clock::now();
        return true;
    }

    // What a returning player's folder holds: logged in, a profile, today's daily bonus taken, so the
    // menu opens on its main view.
    void makeReturning() {
        engine::SettingsStore& store = platform_->settings();
        store.setBool("isLogin", true);
        store.setBool("isFirstLaunch", true);
        takeTodaysBonus();
    }
    // Today's daily bonus counts as offered already, so no offer stands over the main menu.
    void takeTodaysBonus() {
        engine::SettingsStore& store = platform_->settings();
        store.setBool("isSetDailyBonusData", true);
        store.setInt("bonusId", 1000);
        const std::time_t now = std::time(nullptr);
        std::tm today{};
        localtime_r(&now, &today);
        store.setInt("dailyBonustime", today.tm_yday);
        store.setInt("dailyBonusyear", today.tm_year + 1900);
        store.flush();
    }

    engine::Stage& stage() { return platform_->stage(); }
    // One frame, started no sooner than a 60th of a second after the one before, as the host's loop does.
    Cost frame() {
        std::this_thread::sleep_until(next_);
        next_ = std::max(Clock::now(), next_ + std::chrono::microseconds(16667));
        return measure([this] { stage().frame(engine::Stage::kTestFrame); });
    }
    Cost frames(double seconds) {
        Cost total;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            const Cost one = frame();
            total.wall += one.wall;
            total.cpu += one.cpu;
            total.syncs += one.syncs;
        }
        return total;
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

    // Frames until the menu replaces the splash (at most ten seconds): the last splash frame and the
    // frame that switched.
    bool frameIntoMenu(Cost& lastSplash, Cost& switchFrame) {
        for (int i = 0; i < 600; ++i) {
            const Cost cost = frame();
            if (showing("InitialScene")) {
                switchFrame = cost;
                return true;
            }
            lastSplash = cost;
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
    Clock::time_point next_;
};

double ms(double seconds) {
    return seconds * 1e3;
}

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// --- the child's side

constexpr const char* kChildOption = "--child=";

// Starts the game on DATA and leaves it a returning player's folder.
int prepareReturning(const std::string& data) {
    Game game(data);
    std::string error;
    Cost splash;
    Cost into;
    if (!game.start(error)) return 1;
    game.makeReturning();
    if (!game.frameIntoMenu(splash, into)) return 1;
    game.frames(0.5);
    return game.showing("InitialScene") ? 0 : 1;
}

// One cold start on DATA: the switch, the menu's first second, on a returning folder the tap on COMPUTER
// and then a warm switch; the figures as "name value" lines on standard output.
int timeSwitch(const std::string& data, bool returning) {
    Game game(data);
    std::string error;
    if (!game.start(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    Cost lastSplash;
    Cost switchFrame;
    if (!game.frameIntoMenu(lastSplash, switchFrame)) return 2;
    const long splashSyncs = sync_counter::count() - switchFrame.syncs;
    const Cost firstSecond = game.frames(1.0);
    std::map<std::string, double> out;
    out["switch_cpu_ms"] = ms(switchFrame.cpu);
    out["switch_ms"] = ms(switchFrame.wall);
    out["present_to_present_ms"] = msBetween(lastSplash.end, switchFrame.end);
    out["syncs_splash"] = static_cast<double>(splashSyncs);
    out["syncs_switch"] = static_cast<double>(switchFrame.syncs);
    out["syncs_menu_1s"] = static_cast<double>(firstSecond.syncs);
    if (returning) {
        const Cost tap = measure([&] {
            if (!game.tap(InitialScene::kTagComputer)) error = "no COMPUTER button";
        });
        if (!error.empty()) return 3;
        const Cost tapFrame = game.frame();
        out["tap_cpu_ms"] = ms(tap.cpu);
        out["tap_frame_cpu_ms"] = ms(tapFrame.cpu);
        out["tap_frame_ms"] = ms(tapFrame.wall);
        out["syncs_tap"] = static_cast<double>(tap.syncs + tapFrame.syncs);
        game.frames(0.5);
        // Warm: a second splash in this process, its pictures and the menu's already decoded once.
        game.stage().replaceScene(splashScreen::createScene());
        Cost warmSplash;
        Cost warmSwitch;
        if (!game.frameIntoMenu(warmSplash, warmSwitch)) return 4;
        out["warm_switch_cpu_ms"] = ms(warmSwitch.cpu);
    }
    for (const auto& [name, value] : out) std::printf("%s %.4f\n", name.c_str(), value);
    return 0;
}

// Into a match against three computers from the main menu: COMPUTER, four players, a colour, PLAY.
bool playComputerMatch(Game& game) {
    for (int tag : {InitialScene::kTagComputer, menu::PlayerCountPage::kTagFourPlayerRadio,
                    menu::PlayerCountPage::kTagPlay, menu::ColourPage::kTagFirstColour + 2,
                    menu::ColourPage::kTagPlay}) {
        if (!game.tap(tag)) return false;
        game.frames(0.5);
    }
    game.frames(3.0);
    return game.showing("offlineGamePlayScene");
}

// A first run from the login page: the guest login, a name in the profile editor, GO.
bool playFirstRun(Game& game) {
    engine::SceneDriver driver(game.stage());
    if (!driver.tap(driver.findByText("Guest Login"))) return false;
    game.frames(0.5);
    engine::SceneDriver editor(game.stage());
    if (!game.tap(menu::ProfilePage::kTagName)) return false;
    editor.type("Ann");
    editor.pressEnter();
    game.frames(0.5);
    engine::SceneDriver profile(game.stage());
    if (!profile.tap(profile.findByText("GO"))) return false;
    game.frames(1.0);
    return true;
}

// Plays SCENARIO on a fresh folder and exits with 0 when it got there: "menu" (a returning player's main
// menu), "match" (from there into a match against three computers) or "first-run-match" (the same after
// the guest login and the profile editor).
int playScenario(const std::string& scenario) {
    const std::string data = freshFolder();
    Game game(data);
    std::string error;
    Cost splash;
    Cost into;
    int status = 0;
    if (!game.start(error)) return 1;
    if (scenario == "first-run-match") {
        game.takeTodaysBonus();
    } else {
        game.makeReturning();
    }
    if (!game.frameIntoMenu(splash, into)) return 1;
    game.frames(1.0);
    if (scenario == "first-run-match" && !playFirstRun(game)) status = 2;
    if (status == 0 && scenario != "menu" && !playComputerMatch(game)) status = 3;
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return status;
}

int runChild(const std::vector<std::string>& args) {
    const std::string& what = args.at(0);
    if (what == "prepare") return prepareReturning(args.at(1));
    if (what == "fresh") return timeSwitch(args.at(1), false);
    if (what == "returning") return timeSwitch(args.at(1), true);
    if (what == "peak") return playScenario(args.at(1));
    return 64;
}

// --- the parent's side

struct ChildResult {
    bool ok = false;
    std::string output;
    double peakMiB = 0;
};

ChildResult runSelf(const std::vector<std::string>& args) {
    int ends[2];
    ChildResult result;
    if (pipe(ends) != 0) return result;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(ends[1], STDOUT_FILENO);
        close(ends[0]);
        close(ends[1]);
        std::string joined = kChildOption;
        for (std::size_t i = 0; i < args.size(); ++i) joined += (i ? "," : "") + args[i];
        execl("/proc/self/exe", "bench_scenes", joined.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ends[1]);
    if (pid < 0) {
        close(ends[0]);
        return result;
    }
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(ends[0], buffer, sizeof buffer)) > 0)
        result.output.append(buffer, static_cast<size_t>(got));
    close(ends[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return result;
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return result;
}

// Every figure a child reported, prefixed, gathered over the runs.
struct Figures {
    std::map<std::string, std::vector<double>> values;
    bool add(const std::string& prefix, const std::string& output) {
        std::istringstream lines(output);
        std::string name;
        double value = 0;
        bool any = false;
        while (lines >> name >> value) {
            values[prefix + name].push_back(value);
            any = true;
        }
        return any;
    }
    void report(benchmark::State& state) const {
        for (const auto& [name, samples] : values) state.counters[name] = bench_support::medianOf(samples);
    }
};

void BM_ColdSplashToMenu(benchmark::State& state) {
    Figures figures;
    for (auto _ : state) {
        // Fresh and returning folders alternate, so both see the same load on the machine.
        const std::string fresh = freshFolder();
        const std::string returning = freshFolder();
        const bool prepared = runSelf({"prepare", returning}).ok;
        const ChildResult first = runSelf({"fresh", fresh});
        const ChildResult again = prepared ? runSelf({"returning", returning}) : ChildResult{};
        std::error_code ignored;
        std::filesystem::remove_all(fresh, ignored);
        std::filesystem::remove_all(returning, ignored);
        if (!first.ok || !again.ok || !figures.add("fresh_", first.output) ||
            !figures.add("returning_", again.output)) {
            state.SkipWithError("a child did not get to the menu");
            return;
        }
        state.SetIterationTime(figures.values["returning_switch_cpu_ms"].back() / 1e3);
    }
    figures.report(state);
}

// The peak resident size in MiB of the bare SDL2 program (bench/host/BareFirstFrame.cpp) showing the splash
// picture; negative when it failed.
double bareProgramPeak() {
    int ends[2];
    if (pipe(ends) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        const std::string fd = std::to_string(ends[1]);
        const std::string picture = std::string(PAWNLOOM_RESOURCES_DIR) + "/splashScreen.png";
        execl(BARE_FIRST_FRAME_BINARY, "bare_first_frame", picture.c_str(), fd.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ends[1]);
    char byte = 0;
    const bool said = pid > 0 && read(ends[0], &byte, 1) == 1;
    close(ends[0]);
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !said || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_PeakMemory_Menu(benchmark::State& state) {
    std::vector<double> peaks;
    for (auto _ : state) {
        const ChildResult child = runSelf({"peak", "menu"});
        if (!child.ok) {
            state.SkipWithError("the child did not get there");
            return;
        }
        peaks.push_back(child.peakMiB);
    }
    state.counters["peak_MiB"] = bench_support::medianOf(peaks);
}

// A match against three computers on both paths, beside the bare SDL2 program, the three in turns.
void BM_PeakMemory_Match(benchmark::State& state) {
    std::vector<double> returning;
    std::vector<double> firstRun;
    std::vector<double> bare;
    for (auto _ : state) {
        const ChildResult again = runSelf({"peak", "match"});
        const ChildResult first = runSelf({"peak", "first-run-match"});
        const double program = bareProgramPeak();
        if (!again.ok || !first.ok || program < 0) {
            state.SkipWithError("a child did not get there");
            return;
        }
        returning.push_back(again.peakMiB);
        firstRun.push_back(first.peakMiB);
        bare.push_back(program);
    }
    const double bareMedian = bench_support::medianOf(bare);
    state.counters["returning_MiB"] = bench_support::medianOf(returning);
    state.counters["first_run_MiB"] = bench_support::medianOf(firstRun);
    state.counters["bare_sdl_MiB"] = bareMedian;
    state.counters["returning_vs_bare"] = bench_support::medianOf(returning) / bareMedian;
    state.counters["first_run_vs_bare"] = bench_support::medianOf(firstRun) / bareMedian;
}

BENCHMARK(BM_ColdSplashToMenu)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
BENCHMARK(BM_PeakMemory_Menu)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PeakMemory_Match)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (argc == 2 && std::strncmp(argv[1], kChildOption, std::strlen(kChildOption)) == 0) {
        std::vector<std::string> args;
        std::istringstream words(argv[1] + std::strlen(kChildOption));
        for (std::string word; std::getline(words, word, ',');) args.push_back(word);
        return args.empty() ? 64 : runChild(args);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
