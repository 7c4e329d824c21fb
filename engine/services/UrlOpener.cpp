#include "engine/services/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

#include "engine/services/Journal.h"
#include "engine/services/Log.h"

extern char** environ;

namespace engine {

UrlOpener::UrlOpener(Journal* journal, Launcher launcher)
    : journal_(journal),
      launcher_(launcher ? std::move(launcher) : Launcher(&UrlOpener::launchSystemBrowser)) {}

bool UrlOpener::isOpenable(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    if (url.size() <= kScheme.size()) return false;
    for (size_t i = 0; i < kScheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
    }
    // Spaces and control characters have no place in an address and confuse the programs it reaches.
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

bool UrlOpener::open(const std::string& url) {
    if (journal_) journal_->record("openUrl", {url});
    if (!isOpenable(url)) {
        log("openUrl: refused \"%s\": only https addresses are opened", url.c_str());
        return false;
    }
    return launcher_(url);
}

bool UrlOpener::launchSystemBrowser(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        log("openUrl: cannot start the browser");
        return false;
    }
    // xdg-open hands over to the browser and exits at once; reaping it keeps no zombie behind.
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace engine
