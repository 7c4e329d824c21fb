// The real program, driven over pipes in control mode and from scripts.

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "tests/support/ControlModeSession.h"
#include "tests/support/HostProcess.h"
#include "tests/support/ScratchDir.h"

namespace {

using Lines = std::vector<std::string>;

// Parses the line and looks for the keys; their values are not checked. Text that is not JSON
// parses to null, which counts as no object, so it gives false. The pointer's deleter frees the
// parsed tree on every return.
bool isJsonObjectWith(const std::string& line, std::initializer_list<const char*> keys) {
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> json(cJSON_Parse(line.c_str()), cJSON_Delete);
    if (!cJSON_IsObject(json.get())) return false;
    for (const char* key : keys) {
        if (!cJSON_HasObjectItem(json.get(), key)) return false;
    }
    return true;
}

// Splits at line ends, which are dropped. A closing line end adds no empty entry, but a blank line
// in the middle does.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// Any picture of a running game has more than one colour; a blank or failed frame has one.
bool showsSomething(const engine::Image& image) {
    const engine::Color4B first = image.pixel(0, 0);
    // Looks at every seventh pixel both ways, which keeps the work small: a 300 by 500 picture
    // needs at most 43 x 72 = 3096 looks instead of 150000. One sample unlike the top left corner
    // is enough.
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7) {
            if (!(image.pixel(x, y) == first)) return true;
        }
    }
    return false;
}

class HostProgram : public ::testing::Test {
  protected:
    // Logic only unless the test looks at frames: the GL driver's own allocations at exit would otherwise
    // drown the leak check of sanitizer builds.
    HostProcess::Launch headless(const std::vector<std::string>& more = {}, bool draw = false) {
        HostProcess::Launch how = ControlModeSession::launch(
            {.dataFolder = scratch.path(), .drawing = draw, .seed = 7, .journal = false});
        how.args.insert(how.args.end(), more.begin(), more.end());
        return how;
    }

    // One folder serves all processes of a test, which is how a second process can find what the
    // first one stored; a new test starts with a new folder.
    ScratchDir scratch;
};

TEST_F(HostProgram, AnswersEachCommandAndEndsOnQuit) {
    HostProcess game(headless());
    ASSERT_TRUE(game.started());

    // An answer is a list of lines whose last one is the status, so the tree's nodes are the lines
    // before it.
    const Lines tree = game.command("tree");
    ASSERT_GE(tree.size(), 2u);
    EXPECT_EQ(tree.back(), "ok");
    // Writing i + 1 < size leaves out the closing ok and avoids taking one from an unsigned size.
    for (size_t i = 0; i + 1 < tree.size(); ++i) {
        EXPECT_TRUE(isJsonObjectWith(tree[i], {"id", "parent", "kind", "tag", "name", "visible", "touchable",
                                               "x", "y", "w", "h", "text", "picture"}))
            << tree[i];
    }
    EXPECT_NE(tree.front().find("\"kind\":\"Scene\""), std::string::npos);

    EXPECT_EQ(game.command("advance 1.5"), Lines{"ok"});
    EXPECT_EQ(game.command("tap-at 240 200"), Lines{"ok"});
    EXPECT_EQ(game.command("set hostcheck int 41"), Lines{"ok"});
    EXPECT_EQ(game.command("get hostcheck"), (Lines{R"(value "41")", "ok"}));
    // A refused command does not end the session: the next ones are still answered and the final
    // status is 0.
    EXPECT_EQ(game.command("advance soon"), Lines{"error: advance wants SECONDS from 0 to 3600"});
    EXPECT_EQ(game.command("fly"), Lines{"error: unknown command \"fly\""});
    EXPECT_EQ(game.command("quit"), Lines{"ok"});
    EXPECT_EQ(game.wait(), 0);
}

TEST_F(HostProgram, SettingsOutliveTheProcess) {
    {
        HostProcess first(headless());
        // The text value runs to the end of the line, so the blank in the name belongs to it.
        EXPECT_EQ(first.command("set nickname text Ann Lee"), Lines{"ok"});
        // No quit is sent here, yet status 0 is expected. Waiting also makes sure that the first
        // process has finished before the second opens the folder.
        EXPECT_EQ(first.wait(), 0);
    }
    HostProcess second(headless());
    EXPECT_EQ(second.command("get nickname"), (Lines{R"(value "Ann Lee")", "ok"}));
}

TEST_F(HostProgram, ScriptStopsAtTheFirstErrorWithAFailingStatus) {
    // The comment and the blank lines give no output. The first set prints ok, bogus prints its
    // error, and the last set must not run.
    scratch.write("steps.txt",
                  "# set one value, fail, never set the next\nset before int 1\n\nbogus step\n"
                  "set after int 1\n");
    HostProcess script(
        {"--headless", "--no-gl", "--data", scratch.path(), "--script", scratch.file("steps.txt")});
    std::string line;
    Lines printed;
    while (script.readLine(line)) printed.push_back(line);
    EXPECT_EQ(printed, (Lines{"ok", "error: unknown command \"bogus\""}));
    EXPECT_EQ(script.wait(), 1);

    // A new process reads back what the script stored. A key that was not set answers ok with no
    // value line, which shows that the step after the error had no effect.
    HostProcess check(headless());
    EXPECT_EQ(check.command("get before"), (Lines{R"(value "1")", "ok"}));
    EXPECT_EQ(check.command("get after"), Lines{"ok"});
}

TEST_F(HostProgram, ScriptWithoutErrorsSucceeds) {
    scratch.write("steps.txt", "advance 0.5\ntree\nback\n");
    HostProcess script(
        {"--headless", "--no-gl", "--data", scratch.path(), "--script", scratch.file("steps.txt")});
    // The output of tree is not looked at; only the status tells whether a step failed.
    EXPECT_EQ(script.wait(), 0);
}

TEST_F(HostProgram, ShotWritesTheFrameAsAPngOfTheWindowSize) {
    HostProcess game(headless({"--size", "300x500"}, true));
    ASSERT_EQ(game.command("advance 0.2"), Lines{"ok"});
    const std::string file = scratch.file("frame.png");
    ASSERT_EQ(game.command("shot " + file), Lines{"ok"});
    // Reading the file back proves that it holds a picture that can be decoded, not just that a
    // file exists.
    const auto image = engine::Image::fromFile(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 300);
    EXPECT_EQ(image->height(), 500);
    EXPECT_TRUE(showsSomething(*image));
    // The parent folder does not exist, so the shot must report an error rather than ok; only the
    // beginning is compared, which leaves the wording free.
    EXPECT_EQ(game.command("shot " + scratch.file("no-such-folder/frame.png")).back().substr(0, 6), "error:");
}

TEST_F(HostProgram, ShotWithoutDrawingIsAnError) {
    HostProcess game(headless());
    const Lines answer = game.command("shot " + scratch.file("frame.png"));
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_TRUE(answer[0].starts_with("error: ")) << answer[0];
    EXPECT_FALSE(std::filesystem::exists(scratch.file("frame.png")));
}

TEST_F(HostProgram, JournalGetsOneJsonLineForEachPlatformCall) {
    const std::string journal = scratch.file("calls.jsonl");
    // A line from an earlier run is put there first; finding it unchanged at the top proves that
    // the program appends instead of starting the file anew.
    scratch.write("calls.jsonl", "{\"t\":0,\"what\":\"earlier run\",\"args\":[]}\n");
    HostProcess game(headless({"--journal", journal}));
    EXPECT_EQ(game.command("advance 0.1"), Lines{"ok"});
    EXPECT_EQ(game.command("quit"), Lines{"ok"});
    EXPECT_EQ(game.wait(), 0);
    const Lines lines = linesOf(scratch.read("calls.jsonl"));
    // One line is the earlier one, so two means that at least one call of this run was written.
    ASSERT_GE(lines.size(), 2u) << "the launch made no platform call";
    EXPECT_EQ(lines[0], "{\"t\":0,\"what\":\"earlier run\",\"args\":[]}");
    for (const std::string& line : lines) EXPECT_TRUE(isJsonObjectWith(line, {"t", "what", "args"})) << line;
}

TEST_F(HostProgram, BadOptionsEndTheStartWithAClearMessage) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--headless", "--server", "localhost:70000"}, "port"},
        {{"--headless", "--journal", "/nonexistent-folder/calls.jsonl"}, "--journal"},
        {{"--headless", "--resources", "/nonexistent-folder"}, "--resources"},
        {{"--headless", "--script", "/nonexistent-folder/steps.txt"}, "steps.txt"},
        {{"--headless", "--no-gl", "--script", "/tmp"}, "is a folder"},
        {{"--headless", "--screenshot", "/tmp/never.png"}, "--exit-after"},
        {{"--headless", "--server", "x:1:2"}, "--server"},
    };
    for (const auto& c : cases) {
        const std::string errors = scratch.file("stderr.txt");
        std::vector<std::string> args = c.args;
        // The data folder goes last, so an argument list in the table must not end with an option
        // still waiting for its value: it would take --data for it.
        args.insert(args.end(), {"--data", scratch.path()});
        HostProcess game(HostProcess::Launch{args, {}, PAWNLOOM_HOST_BINARY, errors});
        EXPECT_GT(game.wait(), 0) << c.args.back();
        EXPECT_NE(scratch.read("stderr.txt").find(c.message), std::string::npos)
            << scratch.read("stderr.txt");
    }
}

// The trace lines ("starting", the layout's sizes) show only when asked for, by option or by environment.
TEST_F(HostProgram, TraceLinesShowWithVerboseOrTheDebugVariableOnly) {
    const struct {
        std::vector<std::string> more;
        std::string debugVariable;
        bool traced;
    } cases[] = {{{}, "", false}, {{"--verbose"}, "", true}, {{}, "1", true}, {{}, "no", false}};
    for (const auto& c : cases) {
        const std::string errors = scratch.file("stderr.txt");
        HostProcess::Launch how = headless(c.more);
        // An empty value and the word no both leave the trace off; 1 turns it on.
        how.env["PAWNLOOM_DEBUG_LOG"] = c.debugVariable;
        how.stderrFile = errors;
        {
            HostProcess game(how);
            ASSERT_TRUE(game.started());
            EXPECT_EQ(game.command("advance 1.5"), Lines{"ok"});
            EXPECT_EQ(game.command("quit"), Lines{"ok"});
            EXPECT_EQ(game.wait(), 0);
        }
        const std::string logged = scratch.read("stderr.txt");
        // Comparing with the expected flag checks both ways: the line must be there when traced
        // and absent when not.
        EXPECT_EQ(logged.find("pawnloom: starting\n") != std::string::npos, c.traced) << logged;
        EXPECT_EQ(logged.find("factorw") != std::string::npos, c.traced) << logged;
    }
}

// The real sound driver on a machine without a sound device (as in a container) fails with eight lines of
// its own; the player reads one line saying that sound is off, and with a device no line at all.
TEST_F(HostProgram, WithoutASoundDeviceOneLineSaysThatSoundIsOff) {
    const std::string errors = scratch.file("stderr.txt");
    HostProcess::Launch how = headless();
    // Set after the common launch values, so it replaces any audio driver chosen there.
    how.env["SDL_AUDIODRIVER"] = "alsa";
    how.stderrFile = errors;
    {
        HostProcess game(how);
        ASSERT_TRUE(game.started());
        EXPECT_EQ(game.command("quit"), Lines{"ok"});
        EXPECT_EQ(game.wait(), 0);
    }
    int soundLines = 0;
    for (const std::string& line : linesOf(scratch.read("stderr.txt"))) {
        EXPECT_EQ(line.find("ALSA lib"), std::string::npos) << line;
        if (line.find("sound") != std::string::npos) {
            ++soundLines;
            EXPECT_TRUE(line.starts_with("pawnloom: sound is off: ")) << line;
        }
    }
    // Without the device folder the count must be exactly one. With it, zero or one is accepted,
    // because the folder may exist while no device can be opened.
    const bool device = std::filesystem::exists("/dev/snd");
    if (!device) {
        EXPECT_EQ(soundLines, 1);
    }
    EXPECT_LE(soundLines, 1);
}

TEST_F(HostProgram, WindowOpensAndDrawsUnderAVirtualDisplay) {
    const bool haveXvfb = std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
    if (!haveXvfb)
        GTEST_SKIP() << "xvfb-run is not installed: no X server can be started for the window test";
    const std::string file = scratch.file("window.png");
    const std::string errors = scratch.file("stderr.txt");
    // The window needs GL, whose driver's allocations at exit are not this program's to check.
    HostProcess game(HostProcess::Launch{{"-a", PAWNLOOM_HOST_BINARY, "--size", "450x800", "--data",
                                          scratch.path(), "--exit-after", "0.3", "--screenshot", file},
                                         {{"SDL_VIDEODRIVER", ""}, {"LSAN_OPTIONS", "detect_leaks=0"}},
                                         "xvfb-run",
                                         errors});
    const int status = game.wait();
    // xvfb-run passes on the status of the program it runs, so a failure alone does not say whose
    // it is. Its own error text means that the display did not start, and the test is skipped; any
    // other failure is reported below.
    if (status != 0 && scratch.read("stderr.txt").find("xvfb-run: error") != std::string::npos) {
        GTEST_SKIP() << "no X server could be started: " << scratch.read("stderr.txt");
    }
    ASSERT_EQ(status, 0) << scratch.read("stderr.txt");
    const auto image = engine::Image::fromFile(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 450);
    EXPECT_EQ(image->height(), 800);
    EXPECT_TRUE(showsSomething(*image));
}

}  // namespace
