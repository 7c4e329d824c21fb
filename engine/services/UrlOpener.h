#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Journal;

// Opens a web page in the platform's browser. Only https addresses are opened, and the browser is
// started directly with the address as one argument, never through a shell, so nothing in the
// address can become a command.
class UrlOpener {
  public:
    // Starts the browser on a checked address; true when it could be started.
    using Launcher = std::function<bool(const std::string& url)>;

    // Without a launcher the system's own (xdg-open) is used.
    explicit UrlOpener(Journal* journal = nullptr, Launcher launcher = {});

    // False, with a log line, for an address that is not a plain https URL.
    bool open(const std::string& url);

    static bool isOpenable(std::string_view url);
    static bool launchSystemBrowser(const std::string& url);

  private:
    Journal* journal_;
    Launcher launcher_;
};

}  // namespace engine
