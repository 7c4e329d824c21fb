#pragma once

#include <string>
#include <string_view>

namespace engine {
class SettingsStore;
}

namespace kits {

// The switches that make the kit stand-ins (and the desktop host, DesktopHostBridge) answer one way or
// another, so a test or a demo can exercise every path of the game. Each switch is a settings store key under
// "desktop." (the control mode's `set KEY TYPE VALUE` changes it while the game runs) with an environment
// variable as a fallback for the start of a run; a key that was set wins over the variable, and either
// wins over the default. Every read asks the store again.
class DesktopSwitches {
  public:
    // bool, default false: the ads kit's first init reports failure (the game retries once).
    static constexpr const char* kAdsFailFirstInit = "desktop.ads.failFirstInit";
    static constexpr const char* kAdsFailFirstInitEnv = "PAWNLOOM_ADS_FAIL_FIRST_INIT";
    // text "success" (default), "failure" or "cancel": how share dialogs and the share sheet end.
    static constexpr const char* kShareResult = "desktop.shareResult";
    static constexpr const char* kShareResultEnv = "PAWNLOOM_SHARE_RESULT";
    // bool, default true: the games-services kit reports the player signed in.
    static constexpr const char* kGamesSignedIn = "desktop.games.signedIn";
    static constexpr const char* kGamesSignedInEnv = "PAWNLOOM_GAMES_SIGNED_IN";

    // STORE may be null: then only the environment and the defaults count.
    explicit DesktopSwitches(const engine::SettingsStore* store) : store_(store) {}

    bool flag(std::string_view key, const char* env, bool fallback) const;
    std::string text(std::string_view key, const char* env, const std::string& fallback) const;

    // "1", "true", "yes", "on" are true; "0", "false", "no", "off" false (any case); anything else
    // is no answer.
    static int parseFlag(std::string_view text);

  private:
    const engine::SettingsStore* store_;
};

}  // namespace kits
