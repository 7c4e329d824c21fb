#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/HostProcess.h"
#include "tests/support/JournalFile.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/TreeNode.h"

// The game program in control mode, driven the way a player would: it reads the screen through "tree",
// taps what it finds there and reads the store. The run ends with "quit", and a clean exit is expected
// (under the sanitizers that also means no report from the program).
class ControlModeSession {
  public:
    struct Options {
        std::string dataFolder{};  // empty: a fresh folder, removed after the run
        std::string program = PAWNLOOM_HOST_BINARY;
        bool drawing = false;
        std::optional<unsigned> seed{};
        std::string size{};       // "WxH"; empty: the program's own
        std::string server{};     // "HOST:PORT" of the game server; empty: the program's own
        bool journal = true;      // "journal.jsonl" in the data folder
        bool keepStderr = false;  // "stderr.txt" in the data folder, in place of the test's own output
    };
    using Match = std::function<bool(const TreeNode&, const std::vector<TreeNode>&)>;

    // How the program is started for OPTIONS, for tests that speak to it line by line themselves.
    static HostProcess::Launch launch(const Options& options);

    explicit ControlModeSession(const Options& options);
    ~ControlModeSession();
    ControlModeSession(const ControlModeSession&) = delete;
    ControlModeSession& operator=(const ControlModeSession&) = delete;

    bool started() const { return game_.started(); }
    const std::string& dataFolder() const { return folder_; }

    // The answer's lines without the final "ok"; a test failure for an error.
    std::vector<std::string> run(const std::string& command);
    // The stored value of KEY, empty when it has none.
    std::string get(const std::string& key);
    // The value a "get" answer's line holds; nothing for a line of another form.
    static std::optional<std::string> valueOf(const std::string& line);

    std::vector<TreeNode> tree();
    // Whether a visible node shows TEXT, or carries TAG; whether any node, shown or not, is of KIND.
    bool shows(const std::string& text);
    bool showsTag(int tag);
    bool hasKind(const std::string& kind);

    // Taps the first visible node that MATCHES; false when there is none or the tap did not reach it.
    bool tap(const Match& matches);
    bool tapText(const std::string& text);

    JournalFile journal() const { return JournalFile(folder_ + "/journal.jsonl"); }

  private:
    static Options withFolder(Options options, const ScratchDir* fresh);

    std::unique_ptr<ScratchDir> freshFolder_;
    std::string folder_;
    HostProcess game_;
};
