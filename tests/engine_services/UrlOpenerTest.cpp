/*
 * Feeds addresses to a UrlOpener whose launcher is a lambda, so no browser starts, and compares
 * the results, launches and journal entries with what is expected.
 */
#include "engine/services/UrlOpener.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/services/Journal.h"

namespace engine {
namespace {

TEST(UrlOpener, OnlyPlainHttpsAddressesReachTheBrowser) {
    struct Case {
        std::string url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.org/privacy", true}, {"HTTPS://example.org/privacy?x=1&y=2", true},
        {"http://example.org/privacy", false}, {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},        {"https://", false},
        {"https://example.org/a b", false},    {"https://example.org/$(reboot)\n", false},
        {"-https://example.org", false},       {"", false},
    };
    Journal journal;
    std::vector<std::string> launched;
    UrlOpener opener(&journal, [&](const std::string& url) {
        launched.push_back(url);
        return true;
    });
    for (const Case& c : cases) {
        // The list grows from case to case, so the difference counts this case's launch alone.
        const size_t before = launched.size();
        EXPECT_EQ(opener.open(c.url), c.opened) << c.url;
        EXPECT_EQ(launched.size() - before, c.opened ? 1u : 0u) << c.url;
    }
    // Refused addresses are journalled too: ten cases, ten entries.
    EXPECT_EQ(journal.entriesFor("openUrl").size(), std::size(cases));
}

TEST(UrlOpener, LauncherFailureIsReported) {
    // The address is one that gets as far as the launcher, so the false comes from there. The
    // journal may be null.
    UrlOpener opener(nullptr, [](const std::string&) { return false; });
    EXPECT_FALSE(opener.open("https://example.org/"));
}

}  // namespace
}  // namespace engine
