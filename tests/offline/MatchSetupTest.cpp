/*
 * Feeds hand-over keys straight to OfflineMatchSetup::fromKeys and checks the outcome: a mode with
 * seat colours and names, or an empty result with a reason. The builders computer and local fill
 * the keys in memory, so no settings or scene are involved. Accepted and refused inputs sit in two
 * tables, each run by one loop that traces the row's text so a failure names its case. The last
 * test sets two modes at once to pin which one wins.
 */
#include <gtest/gtest.h>

#include "offline/OfflineMatchSetup.h"

namespace {

using Keys = OfflineMatchSetup::HandOverKeys;
using ludo::rules::MatchMode;

Keys computer(int count, std::string colours, std::string name) {
    Keys keys;
    keys.hasVirtualPlayer = true;
    keys.selectedPlayerCountVsComputer = count;
    keys.virtualPlayerSequence = std::move(colours);
    keys.userName = std::move(name);
    return keys;
}

Keys local(int count, std::string colours, std::string names) {
    Keys keys;
    keys.has2p = count == 2;
    keys.has3P = count == 3;
    keys.has4P = count == 4;
    // Four players have no colour sequence here, so colours is ignored for a count of 4 and the
    // result is expected to be 0, 1, 2, 3.
    if (count == 2) keys.twoPlayerSequence = std::move(colours);
    if (count == 3) keys.threePlayerSequence = std::move(colours);
    (count == 2   ? keys.twoPlayerNames
     : count == 3 ? keys.threePlayerNames
                  : keys.fourPlayerNames) = std::move(names);
    return keys;
}

// One row of keys and the setup they must give. Colours and names run in parallel: "2-0" with
// "Ann-Bo" seats Ann on colour 2 and Bo on colour 0.
struct Accepted {
    const char* what;
    Keys keys;
    MatchMode mode;
    std::vector<int> colours;
    std::vector<std::string> names;
};

TEST(OfflineMatchSetup, StoredKeysBecomePlayersColoursAndNames) {
    // Length is counted in characters, not bytes: in UTF-8 the first six bytes of "Zoë Çelik"
    // would end halfway through Ç. The defaults differ in case: names that are all blank become
    // User1, User2, while a gap beside a real name becomes USER1 or USER3.
    const std::vector<Accepted> cases = {
        {"one against one", computer(2, "1-3", "Asha"), MatchMode::OneComputer, {1, 3}, {"Asha", "Computer"}},
        {"one against three",
         computer(4, "0-1-2-3", "Asha"),
         MatchMode::ThreeComputers,
         {0, 1, 2, 3},
         {"Asha", "Computer1", "Computer2", "Computer3"}},
        {"seven characters stay whole",
         computer(2, "0-2", "Abcdefg"),
         MatchMode::OneComputer,
         {0, 2},
         {"Abcdefg", "Computer"}},
        {"eight are cut to six and ..",
         computer(2, "0-2", "Abcdefgh"),
         MatchMode::OneComputer,
         {0, 2},
         {"Abcdef..", "Computer"}},
        {"the cut keeps whole characters",
         computer(2, "0-2", "Zoë Çelik"),
         MatchMode::OneComputer,
         {0, 2},
         {"Zoë Çe..", "Computer"}},
        {"no user name", computer(2, "0-2", ""), MatchMode::OneComputer, {0, 2}, {"USER1", "Computer"}},
        {"two local, green then blue", local(2, "2-0", "Ann-Bo"), MatchMode::Local, {2, 0}, {"Ann", "Bo"}},
        {"two blank names", local(2, "0-1", "-"), MatchMode::Local, {0, 1}, {"User1", "User2"}},
        {"three blank names",
         local(3, "0-1-2", "--"),
         MatchMode::Local,
         {0, 1, 2},
         {"User1", "User2", "User3"}},
        {"four blank names",
         local(4, "", "---"),
         MatchMode::Local,
         {0, 1, 2, 3},
         {"User1", "User2", "User3", "User4"}},
        {"missing names are padded",
         local(3, "3-1-0", "Ann"),
         MatchMode::Local,
         {3, 1, 0},
         {"Ann", "USER2", "USER3"}},
        {"an empty name is padded",
         local(3, "3-1-0", "-Bo-"),
         MatchMode::Local,
         {3, 1, 0},
         {"USER1", "Bo", "USER3"}},
        {"extra names are dropped", local(2, "0-1", "A-B-C"), MatchMode::Local, {0, 1}, {"A", "B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const auto setup = OfflineMatchSetup::fromKeys(c.keys, &error);
        // Must be an ASSERT, because the lines below dereference setup; a refused row therefore
        // ends the whole test.
        ASSERT_TRUE(setup.has_value()) << error;
        EXPECT_EQ(setup->mode, c.mode);
        EXPECT_EQ(setup->colours, c.colours);
        EXPECT_EQ(setup->names, c.names);
    }
}

// Colours run from 0 to 3, must differ, and must match the player count exactly. The dash is the
// separator, so "-1-0" splits into an empty piece, 1 and 0.
TEST(OfflineMatchSetup, KeysNoMatchCanBePlayedFromAreRefusedWithAReason) {
    const std::vector<std::pair<const char*, Keys>> cases = {
        {"no mode at all", Keys{}},
        {"three players against the computer", computer(3, "0-1-2", "Asha")},
        {"four colours for a duel", computer(2, "0-1-2-3", "Asha")},
        {"two colours for one against three", computer(4, "0-1", "Asha")},
        {"a colour twice", computer(2, "1-1", "Asha")},
        {"a colour out of range", local(2, "0-4", "A-B")},
        {"a negative colour", local(2, "-1-0", "A-B")},
        {"not a number", local(2, "0-x", "A-B")},
        {"an empty sequence", local(2, "", "A-B")},
        {"three colours for two players", local(2, "0-1-2", "A-B")},
        {"a trailing separator", local(3, "0-1-2-", "A-B-C")},
    };
    for (const auto& [what, keys] : cases) {
        SCOPED_TRACE(what);
        std::string error;
        EXPECT_FALSE(OfflineMatchSetup::fromKeys(keys, &error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

TEST(OfflineMatchSetup, TheComputerModeComesBeforeTheLocalModes) {
    Keys keys = computer(2, "0-2", "Asha");
    // Both modes are now requested; a count of 2 below shows that the four-player flag had no
    // effect.
    keys.has4P = true;
    const auto setup = OfflineMatchSetup::fromKeys(keys);
    ASSERT_TRUE(setup.has_value());
    EXPECT_EQ(setup->mode, MatchMode::OneComputer);
    EXPECT_EQ(setup->playerCount(), 2);
}

}  // namespace
