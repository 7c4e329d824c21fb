/*
 * Turns the command line into a ServerOptions. The parser walks the arguments once and looks each
 * one up in two tables: switches that set a bool in the faults, and options whose setter checks
 * the following argument and stores it. The setters share small readers that refuse text which is
 * not wholly a number in range. The first bad argument ends the parse with a reason. Only after
 * the last argument are an empty key and database path filled from the environment.
 */
#include "server/ServerOptions.h"

#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>

namespace standin {
namespace {

// The whole text must be the number: "80x" fails because from_chars stops before the x, and empty
// text, a leading space or a plus sign fail too. A number too large for an int comes back as an
// error, not a wrapped value. On failure out keeps what it held.
bool readInt(std::string_view text, int low, int high, int& out) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
    out = value;
    return true;
}

// Takes 1 to 1048576 KiB, so the result lies between 1024 bytes and 1 GiB; 0 is refused.
bool readKibibytes(std::string_view text, std::size_t& out) {
    int value = 0;
    if (!readInt(text, 1, 1024 * 1024, value)) return false;
    out = static_cast<std::size_t>(value) * 1024;
    return true;
}

bool readSeconds(std::string_view text, double& out) {
    char* end = nullptr;
    // strtod needs a terminating zero, which a string_view does not promise, hence the copy.
    const std::string copy(text);
    const double value = std::strtod(copy.c_str(), &end);
    // Written as !(value >= 0) so that NaN is refused as well, since every comparison with it is
    // false; the upper bound keeps infinity out.
    if (copy.empty() || end != copy.c_str() + copy.size() || !(value >= 0) || value > 1e7) return false;
    out = value;
    return true;
}

using Setter = std::function<bool(std::string_view, ServerOptions&)>;

// Each setter returns whether the value was good, and the comma expressions store the text and
// then yield true. A setter may have written before it returns false: --idle-s 0 passes
// readSeconds, is stored, and then fails the > 0 test. That does no harm because parse drops the
// options on failure. std::less<> lets parse search with a string_view without building a string.
const std::map<std::string, Setter, std::less<>>& valueOptions() {
    static const std::map<std::string, Setter, std::less<>> options{
        {"--port", [](auto v, auto& o) { return readInt(v, 0, 65535, o.port); }},
        {"--bind", [](auto v, auto& o) { return !v.empty() && (o.bind = std::string(v), true); }},
        {"--key", [](auto v, auto& o) { return (o.key = std::string(v), true); }},
        {"--recovery-s", [](auto v, auto& o) { return readInt(v, 0, 86400, o.recoverySeconds); }},
        {"--pace-ms", [](auto v, auto& o) { return readInt(v, 0, 10000, o.paceMs); }},
        {"--output-cap-kb", [](auto v, auto& o) { return readKibibytes(v, o.outputCapBytes); }},
        {"--idle-s", [](auto v, auto& o) { return readSeconds(v, o.idleSeconds) && o.idleSeconds > 0; }},
        {"--frame-s", [](auto v, auto& o) { return readSeconds(v, o.frameSeconds) && o.frameSeconds > 0; }},
        {"--watchdog-s", [](auto v, auto& o) { return readInt(v, 0, 86400, o.watchdogSeconds); }},
        {"--db", [](auto v, auto& o) { return !v.empty() && (o.dbPath = std::string(v), true); }},
        {"--log", [](auto v, auto& o) { return !v.empty() && (o.logPath = std::string(v), true); }},
        {"--exit-after-s", [](auto v, auto& o) { return readSeconds(v, o.exitAfterSeconds); }},
        {"--port-file", [](auto v, auto& o) { return !v.empty() && (o.portFile = std::string(v), true); }},
        {"--fault-login-result", [](auto v, auto& o) { return readInt(v, 0, 9, o.faults.loginResult); }},
        {"--fault-login-delay-ms",
         [](auto v, auto& o) { return readInt(v, 0, 600000, o.faults.loginDelayMs); }},
        {"--fault-silent-close-on",
         [](auto v, auto& o) { return readInt(v, 0, 99, o.faults.silentCloseOn); }},
        {"--fault-refuse-watch",
         [](auto v, auto& o) {
             int n = 0;
             return readInt(v, 1, 1 << 30, n) && (o.faults.refuseWatchOf = n, true);
         }},
    };
    return options;
}

// Maps each switch to a pointer to member, so a new plain fault switch needs only a bool in
// FaultSwitches and a row here, plus its line in the help text.
const std::map<std::string, bool FaultSwitches::*, std::less<>>& flagOptions() {
    static const std::map<std::string, bool FaultSwitches::*, std::less<>> flags{
        {"--fault-login-silent", &FaultSwitches::loginSilent},
        {"--fault-join-fails", &FaultSwitches::joinFails},
        {"--fault-empty-players", &FaultSwitches::emptyPlayerList},
        {"--fault-duplicate-start", &FaultSwitches::duplicateStart},
        {"--fault-withhold-relay", &FaultSwitches::withholdRelay},
        {"--fault-coalesce", &FaultSwitches::coalescePairs},
    };
    return flags;
}

}  // namespace

// Starts at 1 because argv[0] is the program name. A repeated option overwrites the earlier value,
// so the last one wins. error is written only on failure, while help is reset on each call.
std::optional<ServerOptions> ServerOptions::parse(int argc, const char* const* argv, std::string& error,
                                                  bool& help) {
    ServerOptions options;
    help = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            // Help ends the parse at once: later arguments are not checked and the defaults are
            // not filled in, so a caller must look at help before using the options. A bad
            // argument ahead of --help still fails first.
            help = true;
            return options;
        }
        if (arg == "--quiet") {
            options.quiet = true;
            continue;
        }
        if (const auto flag = flagOptions().find(arg); flag != flagOptions().end()) {
            options.faults.*(flag->second) = true;
            continue;
        }
        const auto setter = valueOptions().find(arg);
        if (setter == valueOptions().end()) {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
        // The next argument is taken as the value whatever it looks like, so "--db --quiet" names
        // a database "--quiet" and does not set quiet.
        if (i + 1 >= argc) {
            error = std::string(arg) + " needs a value";
            return std::nullopt;
        }
        // The key's value is never repeated in a message.
        const std::string_view value = argv[++i];
        if (!setter->second(value, options)) {
            error = arg == "--key" ? "bad --key"
                                   : "bad value for " + std::string(arg) + ": " + std::string(value);
            return std::nullopt;
        }
    }
    // Runs after the loop so that values given on the command line win over the environment.
    options.fillDefaults();
    return options;
}

void ServerOptions::fillDefaults() {
    // An empty key counts as not given, so an empty --key also falls back to the environment. When
    // the variable is unset, the key stays empty.
    if (key.empty()) {
        if (const char* fromEnvironment = std::getenv(kKeyEnvironment)) key = fromEnvironment;
    }
    if (dbPath.empty()) dbPath = defaultDatabasePath();
}

// Only absolute folders count; an unset, empty or relative variable falls through to the next
// choice. With no usable XDG_DATA_HOME and HOME=/home/u the path is
// /home/u/.local/share/pawnloom/pawnloom-server.db. The path is only put together here; no folder
// is created.
std::string ServerOptions::defaultDatabasePath() {
    // The game's own data folder, so that a player's coins survive between runs of ./pawnloom play.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/') {
        return std::string(data) + "/pawnloom/pawnloom-server.db";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
        return std::string(home) + "/.local/share/pawnloom/pawnloom-server.db";
    }
    // With neither folder usable, the file name is relative to the working directory.
    return "pawnloom-server.db";
}

// The defaults quoted in this text are typed by hand, so a change to an initial value in
// ServerOptions or to a row of the option tables must be repeated here.
std::string ServerOptions::helpText() {
    return R"(usage: pawnloom-server [OPTIONS]
The stand-in game server: speaks the game's wire protocol on one TCP port.
  --port N                 port to listen on (default 3002; 0 picks a free one)
  --bind ADDRESS           IPv4 address to listen on (default 127.0.0.1)
  --key KEY                login signing key (default: $PAWNLOOM_LOGIN_KEY, else empty)
  --recovery-s N           seconds before a vanished player counts as signed out
                           (default: the allowance the player's login asks for)
  --pace-ms N              least time between two messages to one connection (default 50)
  --output-cap-kb N        KiB of answers one connection may have queued (default 1024); past it
                           the server stops reading from it, and closes it when it stays full
                           for the recovery time (30 s when the logins' allowances count)
  --idle-s SECONDS         close a connection that has not logged in by then (default 10)
  --frame-s SECONDS        close a connection that holds part of a frame this long (default 30)
  --watchdog-s N           quiet time before the other seat may push a turn on
                           (default: the room's turn time)
  --db FILE                SQLite file of balances and counters (default in the data folder; :memory:)
  --log FILE               every frame in and out as JSON lines
  --exit-after-s SECONDS   stop by itself after this time
  --port-file FILE         write the bound port to FILE once listening
  --quiet                  no event lines on standard error
fault switches, for tests:
  --fault-login-result N   answer every login with result N
  --fault-login-delay-ms N answer logins after N ms
  --fault-login-silent     never answer a login
  --fault-join-fails       joining a room always fails
  --fault-empty-players    live room replies list no players
  --fault-duplicate-start  send the game-started update twice
  --fault-withhold-relay   answer moves but never relay them
  --fault-coalesce         write two queued messages in one write
  --fault-silent-close-on CODE  close a connection, without answer, on a request with CODE
  --fault-refuse-watch N   the Nth accepted connection cannot be watched (as a refused epoll
                           registration): it is closed
  --help                   this text
)";
}

}  // namespace standin
