/*
 * Starts the game program with its options turned into command-line arguments, then exchanges
 * commands and answers with it over pipes. run() checks the closing "ok" and strips it, and get()
 * and tree() build on it. The screen queries and taps ask for the tree anew on each call, so they
 * see the screen as it is at that moment.
 */
#include "tests/support/ControlModeSession.h"

#include <gtest/gtest.h>

#include "tests/support/JsonFields.h"

HostProcess::Launch ControlModeSession::launch(const Options& options) {
    HostProcess::Launch how;
    how.program = options.program;
    how.args = {"--headless", "--control", "--data", options.dataFolder};
    // Goes in at index 1, giving --headless --no-gl --control and so on; the other options are
    // appended.
    if (!options.drawing) how.args.insert(how.args.begin() + 1, "--no-gl");
    if (options.seed) how.args.insert(how.args.end(), {"--seed", std::to_string(*options.seed)});
    if (options.journal)
        how.args.insert(how.args.end(), {"--journal", options.dataFolder + "/journal.jsonl"});
    if (!options.size.empty()) how.args.insert(how.args.end(), {"--size", options.size});
    if (!options.server.empty()) how.args.insert(how.args.end(), {"--server", options.server});
    if (options.keepStderr) how.stderrFile = options.dataFolder + "/stderr.txt";
    return how;
}

// Members are initialised in declaration order, so the fresh folder exists before the program is
// started with it, and it is removed only after the process is gone.
ControlModeSession::ControlModeSession(const Options& options)
    : freshFolder_(options.dataFolder.empty() ? std::make_unique<ScratchDir>() : nullptr),
      folder_(freshFolder_ ? freshFolder_->path() : options.dataFolder),
      game_(launch(withFolder(options, freshFolder_.get()))) {}

ControlModeSession::~ControlModeSession() {
    game_.command("quit");
    EXPECT_EQ(game_.wait(), 0);
}

ControlModeSession::Options ControlModeSession::withFolder(Options options, const ScratchDir* fresh) {
    if (fresh) options.dataFolder = fresh->path();
    return options;
}

// A wrong last line fails the test but is dropped all the same, and the caller gets what came
// before it.
std::vector<std::string> ControlModeSession::run(const std::string& command) {
    std::vector<std::string> lines = game_.command(command);
    EXPECT_FALSE(lines.empty()) << command;
    if (lines.empty()) return lines;
    EXPECT_EQ(lines.back(), "ok") << command;
    lines.pop_back();
    return lines;
}

std::string ControlModeSession::get(const std::string& key) {
    const std::vector<std::string> lines = run("get " + key);
    // An answer of "ok" alone leaves no lines, which reads as no stored value.
    if (lines.empty()) return {};
    EXPECT_EQ(lines.size(), 1u) << "get " << key;
    const std::optional<std::string> value = valueOf(lines.front());
    EXPECT_TRUE(value) << "get " << key << " answered " << lines.front();
    return value.value_or("");
}

std::optional<std::string> ControlModeSession::valueOf(const std::string& line) {
    constexpr std::string_view prefix = "value ";
    if (!line.starts_with(prefix)) return std::nullopt;
    const Json value = parseJson(line.substr(prefix.size()));
    // Text that does not parse gives a null item, for which cJSON_IsString() is false. So value
    // "12" yields 12, while value 12 without quotes yields nothing.
    if (!cJSON_IsString(value.get())) return std::nullopt;
    return std::string(value->valuestring);
}

std::vector<TreeNode> ControlModeSession::tree() {
    return TreeNode::fromLines(run("tree"));
}

bool ControlModeSession::shows(const std::string& text) {
    for (const TreeNode& node : tree()) {
        if (node.visible && node.text == text) return true;
    }
    return false;
}

bool ControlModeSession::showsTag(int tag) {
    for (const TreeNode& node : tree()) {
        if (node.visible && node.tag == tag) return true;
    }
    return false;
}

bool ControlModeSession::hasKind(const std::string& kind) {
    for (const TreeNode& node : tree()) {
        if (node.kind == kind) return true;
    }
    return false;
}

bool ControlModeSession::tap(const Match& matches) {
    const std::vector<TreeNode> nodes = tree();
    for (const TreeNode& node : nodes) {
        if (!node.visible || !matches(node, nodes)) continue;
        // Sent without run(), so that a refused tap returns false in place of failing the test;
        // later matches are not tried.
        const std::vector<std::string> answer = game_.command("tap " + std::to_string(node.id));
        return !answer.empty() && answer.back() == "ok";
    }
    return false;
}

bool ControlModeSession::tapText(const std::string& text) {
    return tap([&](const TreeNode& node, const std::vector<TreeNode>&) { return node.text == text; });
}
