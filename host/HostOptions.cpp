/*
 * Turns the command line into a HostOptions value, or into one message saying why it cannot. parse
 * walks the arguments once: flags are handled in place, and other options are looked up in a table
 * that maps a name to its reader. A reader checks the whole text before it writes to the options,
 * and on failure it fills the error string, which parse tests after the loop to decide the
 * outcome. Rules that join two options are checked only after the loop, so the order of the
 * arguments does not matter to them.
 */
#include "host/HostOptions.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <string_view>

#include "engine/services/SetClock.h"

namespace host {
namespace {

// Accepts the text only if from_chars consumes all of it, so "12px" and " 12" give nothing, and
// neither does a value too large for T. The signs are refused up front because from_chars would
// read "-5" into a signed T.
template <class T>
std::optional<T> wholeNumber(std::string_view text) {
    T value{};
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Splits at the first 'x': "450x800" gives 450 and 800, while "450x800x2" leaves "800x2" for the
// height, which is no whole number.
bool readSize(std::string_view text, HostOptions& options, std::string& error) {
    const size_t cross = text.find('x');
    const auto width =
        cross == std::string_view::npos ? std::nullopt : wholeNumber<int>(text.substr(0, cross));
    const auto height =
        cross == std::string_view::npos ? std::nullopt : wholeNumber<int>(text.substr(cross + 1));
    if (!width || !height || *width < 1 || *height < 1 || *width > HostOptions::kMaxSide ||
        *height > HostOptions::kMaxSide) {
        error = "--size wants WIDTHxHEIGHT with sides from 1 to " + std::to_string(HostOptions::kMaxSide) +
                ", not \"" + std::string(text) + "\"";
        return false;
    }
    // Stored only once both sides have passed, so a refused value never leaves half a size behind.
    options.width = *width;
    options.height = *height;
    return true;
}

// The DNS limits, in characters, for a whole name and for one label between dots.
constexpr size_t kMaxHostName = 253;
constexpr size_t kMaxHostLabel = 63;

// A host name or IPv4 address: dot-separated labels of letters, digits and inner hyphens.
bool isHostName(std::string_view host) {
    if (host.empty() || host.size() > kMaxHostName) return false;
    // A fully qualified name may end in one dot; left in place, it would look like an empty last
    // label. A lone "." becomes empty here and is refused by the loop.
    if (host.back() == '.') host.remove_suffix(1);
    size_t start = 0;
    // With <=, a start equal to the size still gets a pass, so the empty label at the end of "a.."
    // is seen and refused. For "a.b" the start goes 0, 2, 4, and 4 is past the size of 3.
    while (start <= host.size()) {
        const size_t dot = std::min(host.find('.', start), host.size());
        const std::string_view label = host.substr(start, dot - start);
        if (label.empty() || label.size() > kMaxHostLabel || label.front() == '-' || label.back() == '-')
            return false;
        for (const char c : label) {
            // The cast is needed because isalnum is undefined for negative values, which a plain
            // char may hold for bytes outside ASCII.
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
        }
        start = dot + 1;
    }
    return true;
}

// inet_pton wants a null-terminated string, hence the copy. INET6_ADDRSTRLEN counts the
// terminating null, so the text itself must be shorter.
bool isIpv6Address(std::string_view host) {
    in6_addr address{};
    return host.size() < INET6_ADDRSTRLEN && inet_pton(AF_INET6, std::string(host).c_str(), &address) == 1;
}

// HOST:PORT, where HOST is a host name, an IPv4 address or a bracketed IPv6 address ("[::1]:3002").
bool readServer(std::string_view text, HostOptions& options, std::string& error) {
    // The last colon separates the port, as an IPv6 address has colons of its own: "[::1]:3002"
    // splits into "[::1]" and "3002". Without brackets, "::1:3002" gives the host "::1", which
    // isHostName refuses for its colons.
    const size_t colon = text.rfind(':');
    std::string_view host = colon == std::string_view::npos ? std::string_view() : text.substr(0, colon);
    const bool bracketed = host.size() >= 2 && host.front() == '[' && host.back() == ']';
    if (bracketed) host = host.substr(1, host.size() - 2);
    const auto port =
        colon == std::string_view::npos ? std::nullopt : wholeNumber<int>(text.substr(colon + 1));
    // A text without a colon leaves the host empty, so it fails here and gets the message about
    // the whole HOST:PORT form, not the one about the port.
    if (bracketed ? !isIpv6Address(host) : !isHostName(host)) {
        // The whole of a very long value would bury the message.
        constexpr size_t kShown = 80;
        const std::string shown =
            text.size() > kShown ? std::string(text.substr(0, kShown)) + "..." : std::string(text);
        error =
            "--server wants HOST:PORT with a host name, an IPv4 address or a bracketed IPv6 address, not \"" +
            shown + "\"";
        return false;
    }
    if (!port || *port < 1 || *port > 65535) {
        error = "--server: the port of \"" + std::string(text) + "\" must be a number from 1 to 65535";
        return false;
    }
    // The brackets are already off: "[::1]:3002" stores "::1".
    options.serverHost = std::string(host);
    options.serverPort = *port;
    // Tells a server named on the command line from the default one, even when both are the same
    // address.
    options.serverGiven = true;
    return true;
}

// The type sets the range: 4294967296 does not fit 32 bits, so wholeNumber returns nothing for it.
bool readSeed(std::string_view text, HostOptions& options, std::string& error) {
    const auto seed = wholeNumber<std::uint32_t>(text);
    if (!seed) {
        error = "--seed wants a whole number from 0 to 4294967295, not \"" + std::string(text) + "\"";
        return false;
    }
    options.seed = *seed;
    return true;
}

bool readReadyFd(std::string_view text, HostOptions& options, std::string& error) {
    // 0 to 2 are the standard streams, which a launcher reads for other things.
    const auto fd = wholeNumber<std::uint32_t>(text);
    if (!fd || *fd < 3 || *fd > 65535) {
        error = "--ready-fd wants an open file descriptor from 3 to 65535, not \"" + std::string(text) + "\"";
        return false;
    }
    // The upper limit checked above keeps this cast from unsigned to int exact.
    options.readyFd = static_cast<int>(*fd);
    return true;
}

// from_chars also reads "inf" and "nan" into a double, so the value must be tested for being
// finite. "0" is valid and is not the same as leaving the option out: exitAfter is an optional,
// and parse asks only whether it is set.
bool readExitAfter(std::string_view text, HostOptions& options, std::string& error) {
    double seconds = -1;
    auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (text.empty() || failure != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(seconds) || seconds < 0) {
        error = "--exit-after wants a number of seconds, 0 or more, not \"" + std::string(text) + "\"";
        return false;
    }
    options.exitAfter = seconds;
    return true;
}

// The judging of the date is left to SetClock::parse; an empty result from it becomes the message.
bool readClock(std::string_view text, HostOptions& options, std::string& error) {
    const auto start = engine::SetClock::parse(text);
    if (!start) {
        error =
            "--clock wants \"YYYY-MM-DD HH:MM:SS\" (a real date and time), not \"" + std::string(text) + "\"";
        return false;
    }
    options.clockStart = *start;
    return true;
}

// Shared by the file and folder options, with the option's name passed in for the message. Empty
// text is refused because an empty string stands for "not given" elsewhere: commandDriven reads
// scriptFile that way, and parse reads screenshotFile so.
bool readText(std::string_view text, std::string& target, const char* name, std::string& error) {
    if (text.empty()) {
        error = std::string(name) + " wants a non-empty value";
        return false;
    }
    target = std::string(text);
    return true;
}

using ValueReader = std::function<bool(std::string_view, HostOptions&, std::string&)>;

// Built on the first call and kept from then on. The keys are views of string literals, which live
// as long as the program. A new option with a value needs only an entry here for parse to find it;
// flags are matched in parse itself.
const std::map<std::string_view, ValueReader>& valueOptions() {
    static const std::map<std::string_view, ValueReader> readers = {
        {"--size", readSize},
        {"--server", readServer},
        {"--seed", readSeed},
        {"--exit-after", readExitAfter},
        {"--ready-fd", readReadyFd},
        {"--clock", readClock},
        {"--data", [](auto v, auto& o, auto& e) { return readText(v, o.dataDir, "--data", e); }},
        {"--resources",
         [](auto v, auto& o, auto& e) { return readText(v, o.resourcesDir, "--resources", e); }},
        {"--journal", [](auto v, auto& o, auto& e) { return readText(v, o.journalFile, "--journal", e); }},
        {"--script", [](auto v, auto& o, auto& e) { return readText(v, o.scriptFile, "--script", e); }},
        {"--screenshot",
         [](auto v, auto& o, auto& e) { return readText(v, o.screenshotFile, "--screenshot", e); }},
    };
    return readers;
}

}  // namespace

// The assignment copies just the base part of this object. virtualClock is always derived from
// commandDriven, so whatever it held before is overwritten in the copy.
engine::PlatformOptions HostOptions::platform() const {
    engine::PlatformOptions platform = *this;
    platform.virtualClock = commandDriven();
    return platform;
}

// The first problem ends the loop. A repeated option overwrites the earlier one: "--seed 1 --seed
// 2" leaves 2. Help is only noted, so arguments after it are still checked. `error` may be null.
std::optional<HostOptions> HostOptions::parse(const std::vector<std::string>& args, std::string* error) {
    HostOptions options;
    // Kept aside until the loop is over, since the backend depends on both flags and either may
    // come first.
    bool headless = false;
    bool noGl = false;
    std::string problem;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view inlineValue;
        bool hasInlineValue = false;
        // Splits at the first '=', so the value may hold more of them: "--data=/a=b" gives "/a=b".
        // The separate flag tells "--data=", an empty value, from "--data", whose value is the
        // next argument.
        if (const size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string_view::npos) {
            inlineValue = arg.substr(equals + 1);
            arg = arg.substr(0, equals);
            hasInlineValue = true;
        }
        if (arg == "--headless" || arg == "--control" || arg == "--no-gl" || arg == "--verbose" ||
            arg == "--help" || arg == "-h") {
            if (hasInlineValue) {
                problem = std::string(arg) + " takes no value";
                break;
            }
            // This branch runs for each flag, so the "or" keeps those set by earlier arguments.
            headless = headless || arg == "--headless";
            options.control = options.control || arg == "--control";
            noGl = noGl || arg == "--no-gl";
            options.verbose = options.verbose || arg == "--verbose";
            options.help = options.help || arg == "--help" || arg == "-h";
            continue;
        }
        const auto reader = valueOptions().find(arg);
        if (reader == valueOptions().end()) {
            problem = "unknown option \"" + std::string(arg) + "\"";
            break;
        }
        if (!hasInlineValue) {
            if (i + 1 >= args.size()) {
                problem = std::string(arg) + " needs a value";
                break;
            }
            // Takes the next argument whatever it looks like, even one that starts with dashes,
            // and moves the index so that the loop does not read it again as an option.
            inlineValue = args[++i];
        }
        if (!reader->second(inlineValue, options, problem)) break;
    }
    // Testing for an empty problem first keeps the message of an earlier failure.
    if (problem.empty() && noGl && !headless) problem = "--no-gl only goes with --headless";
    // Only a run that ends by itself has a last frame to write.
    if (problem.empty() && !options.screenshotFile.empty() && !options.exitAfter)
        problem = "--screenshot only goes with --exit-after";
    if (!problem.empty()) {
        if (error) *error = problem;
        return std::nullopt;
    }
    // Without --headless the backend keeps its default.
    if (headless) options.backend = noGl ? HostOptions::Backend::Logic : HostOptions::Backend::Offscreen;
    return options;
}

// The defaults are written out by hand here, so a change to kDefaultServerHost or
// kDefaultServerPort must be repeated in this text.
const char* HostOptions::usage() {
    return "usage: pawnloom [OPTIONS]\n"
           "  --size WxH          window size in pixels (default 450x800)\n"
           "  --headless          no window: an offscreen GL ES context (captures work)\n"
           "  --no-gl             with --headless: no drawing at all (logic only)\n"
           "  --control           read commands from standard input on the virtual clock\n"
           "  --script FILE       run the commands of FILE; exit 1 on the first error\n"
           "  --data DIR          folder of the settings store and the device id\n"
           "  --resources DIR     folder of the game's pictures, fonts and sounds\n"
           "  --server HOST:PORT  the game server (default 127.0.0.1:3002)\n"
           "  --seed N            seed of every random draw of the game\n"
           "  --clock \"YYYY-MM-DD HH:MM:SS\"\n"
           "                      the game's wall clock starts at that local time and runs with the game's\n"
           "                      own time (under --control: only with \"advance\")\n"
           "  --journal FILE      append one JSON line for every call the game makes to its platform\n"
           "  --exit-after S      end a real-time run after S seconds (0: after the first frame)\n"
           "  --ready-fd N        write one byte to descriptor N once the first frame is presented\n"
           "  --screenshot FILE   with --exit-after: write the last frame to FILE (PNG)\n"
           "  --verbose           also log the trace lines (as PAWNLOOM_DEBUG_LOG=1 does)\n";
}

}  // namespace host
