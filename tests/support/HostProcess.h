/*
 * Spawns a program with two pipes and talks to it in lines. The constructor starts it, send()
 * writes a line, and readLine() collects output in buffer_ until a whole line is there; command()
 * joins the two into one question and answer. wait() closes the input before it waits for the
 * exit, so it comes after the last command. The destructor kills a program that has not been seen
 * to exit.
 */
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

extern char** environ;

// The real `pawnloom` program, run with pipes on its standard input and output.
class HostProcess {
  public:
    // Applies to each readLine() and to wait() by itself, so a command with several lines of
    // answer may take longer in all.
    static constexpr int kTimeoutMs = 20000;

    struct Launch {
        std::vector<std::string> args;
        // Entries replace (or, with an empty value, remove) variables of this process's environment.
        std::map<std::string, std::string> env;
        std::string program = PAWNLOOM_HOST_BINARY;  // looked up in PATH when it has no "/"
        std::string stderrFile;                      // empty: the test's own standard error
    };

    explicit HostProcess(const std::vector<std::string>& args)
        : HostProcess(Launch{args, {}, PAWNLOOM_HOST_BINARY, {}}) {}
    // When a pipe or the start fails, pid_ is -1 and started() returns false.
    explicit HostProcess(const Launch& launch) {
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
        // Comes after the dup2 actions, as the actions run in the order they were added. A child
        // left holding the write end of its own input would never see that input end.
        for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) {
            posix_spawn_file_actions_addclose(&actions, fd);
        }
        if (!launch.stderrFile.empty()) {
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, launch.stderrFile.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
        }
        // argv points into these strings, so the list is completed before the pointers are taken
        // and outlives the spawn call.
        std::vector<std::string> argStore{launch.program};
        argStore.insert(argStore.end(), launch.args.begin(), launch.args.end());
        std::vector<char*> argv;
        for (std::string& arg : argStore) argv.push_back(arg.data());
        argv.push_back(nullptr);
        std::vector<std::string> envStore = environment(launch.env);
        std::vector<char*> envp;
        for (std::string& entry : envStore) envp.push_back(entry.data());
        envp.push_back(nullptr);
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        // If this end stayed open here, read() would not report the end of output when the program
        // exits.
        close(fromChild[1]);
        in_ = toChild[1];
        out_ = fromChild[0];
    }

    ~HostProcess() {
        closeInput();
        if (out_ >= 0) close(out_);
        // A process that wait() has reaped is left alone, since its number may belong to another
        // by now.
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    bool started() const { return pid_ > 0; }

    void send(const std::string& line) {
        const std::string text = line + "\n";
        if (in_ >= 0 && write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            closeInput();
    }

    // Sends COMMAND and returns every line of its answer, the last one "ok" or "error: ..." (or nothing
    // more when the program stops answering).
    std::vector<std::string> command(const std::string& line) {
        send(line);
        std::vector<std::string> lines;
        std::string next;
        while (readLine(next)) {
            lines.push_back(next);
            if (next == "ok" || next.starts_with("error: ")) break;
        }
        return lines;
    }

    bool readLine(std::string& line) {
        line.clear();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
        while (true) {
            // Buffered lines are handed out before reading again, so one chunk holding two lines
            // serves two calls.
            const size_t newline = buffer_.find('\n');
            if (newline != std::string::npos) {
                line = buffer_.substr(0, newline);
                buffer_.erase(0, newline + 1);
                return true;
            }
            // The time left is worked out again each round, so output that trickles in without a
            // newline cannot extend the deadline.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd wanted{out_, POLLIN, 0};
            if (left.count() <= 0 || poll(&wanted, 1, static_cast<int>(left.count())) <= 0) return false;
            char chunk[4096];
            const ssize_t got = read(out_, chunk, sizeof chunk);
            // At the end of output an unfinished last line stays in buffer_ and is not returned.
            if (got <= 0) return false;
            buffer_.append(chunk, static_cast<size_t>(got));
        }
    }

    void closeInput() {
        if (in_ >= 0) close(in_);
        in_ = -1;
    }

    // The exit status, or -1 when the program did not end in time or died from a signal.
    int wait() {
        closeInput();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            const pid_t done = waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            usleep(10000);
        }
        // exited_ is still false here, so the destructor kills the program.
        return -1;
    }

  private:
    static std::vector<std::string> environment(const std::map<std::string, std::string>& changes) {
        std::vector<std::string> entries;
        for (char** entry = environ; *entry; ++entry) {
            const std::string text = *entry;
            // Variables named in the changes are left out here and added below unless empty: with
            // A=1 inherited, a change of A to 2 gives A=2, and a change to an empty value leaves
            // no A.
            if (!changes.contains(text.substr(0, text.find('=')))) entries.push_back(text);
        }
        for (const auto& [name, value] : changes) {
            if (!value.empty()) entries.push_back(name + "=" + value);
        }
        return entries;
    }

    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    bool exited_ = false;
    std::string buffer_;
};
