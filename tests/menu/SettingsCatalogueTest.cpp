// The settings catalogue as players' stores hold it: every key's text, type and first value written out
// by hand. A key renamed or retyped in the code loses what every player has stored under it, so the code's
// catalogue and a fresh installation's first start are checked against these literals, not against the
// catalogue's own constants.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "app/SettingsCatalogue.h"
#include "tests/menu/support/MenuFixture.h"

namespace {

// Checks one hand-written table of settings keys from two sides. The first test turns the code's
// catalogue entries into the table's words through typeText and firstText and compares them row by
// row, then looks for catalogue keys the table lacks. The second runs the menu on a fresh store
// and reads each key back through storedText, so values of different types can be compared as
// plain text. Both tests loop over kCatalogue, so a new key needs one row with its type, its
// first-value rule and its stored result.
struct StoredKey {
    const char* name;
    const char* type;   // "bool", "int" or "text"
    // Has to match the output of firstText letter for letter, including the key name after "copy
    // of ".
    const char* first;  // "absent", "fixed", "each menu start", "seed" or "copy of KEY"
    // What a fresh installation holds after its first start (the fixture's host and a calendar on
    // 15 June 2024, day 166); nothing for a key that start leaves unwritten.
    std::optional<std::string> afterFirstStart;
};

// The last column follows from the fixture's calendar and from the other rows. Day 166 counts from
// zero, so the two bonus times hold the day before, 165, in the same year 2024. A copy whose
// source is unwritten still gets stored: playerboxtype becomes 0 because MULTIPLAYER_COLOR is
// absent, and playername becomes an empty text because GET_USERNAME is. An empty text means the
// key was written; std::nullopt means it was not.
const StoredKey kCatalogue[] = {
    {"accountid", "text", "each menu start", "device-0001"},
    {"appInstalled", "bool", "fixed", "true"},
    {"availablechips", "int", "fixed", "25000"},
    {"bonusId", "int", "seed", "1000"},
    {"bonustime", "int", "seed", "165"},
    {"bonusyear", "int", "seed", "2024"},
    {"chipcount", "int", "fixed", "0"},
    {"currentVersion", "text", "each menu start", "1.0.0"},
    {"dailyBonustime", "int", "seed", "165"},
    {"dailyBonusyear", "int", "seed", "2024"},
    {"devicetoken", "text", "each menu start", "token-0001"},
    {"FOURP_USERNAMESEQUENCE", "text", "absent", std::nullopt},
    {"GET_USERNAME", "text", "absent", std::nullopt},
    {"goldenRoomKey", "int", "absent", std::nullopt},
    {"has2p", "bool", "absent", std::nullopt},
    {"has3P", "bool", "absent", std::nullopt},
    {"has4P", "bool", "absent", std::nullopt},
    {"hasmultiplayer", "bool", "absent", std::nullopt},
    {"hasprivatemultiplayer", "bool", "absent", std::nullopt},
    {"hasVirtualPlayer", "bool", "absent", std::nullopt},
    {"isFirstLaunch", "bool", "absent", std::nullopt},
    {"isLogin", "bool", "absent", std::nullopt},
    {"islocalnotification", "bool", "absent", std::nullopt},
    {"isSetDailyBonusData", "bool", "seed", "true"},
    {"isSetSpinWheelData", "bool", "seed", "true"},
    {"ludolatestversion", "text", "fixed", ""},
    {"ludoversionmessage", "text", "fixed", ""},
    {"ludoversionmessagevisibility", "int", "fixed", "0"},
    {"msg", "text", "absent", std::nullopt},
    {"MULTIPLAYER_COLOR", "int", "absent", std::nullopt},
    {"notification", "bool", "fixed", "true"},
    {"playedgame", "int", "fixed", "0"},
    {"player_score_offline_mode", "int", "absent", std::nullopt},
    {"PLAYER_WINNER_REASON", "text", "absent", std::nullopt},
    {"playerboxtype", "int", "copy of MULTIPLAYER_COLOR", "0"},
    {"playercountry", "text", "fixed", ""},
    {"playergamewin", "int", "fixed", "0"},
    {"playername", "text", "copy of GET_USERNAME", ""},
    {"playertoken", "int", "fixed", "0"},
    {"PRIVATE_MULTIPLAYER_COLOR", "int", "absent", std::nullopt},
    {"room_private_code", "int", "absent", std::nullopt},
    {"room_private_mode", "int", "fixed", "1"},
    {"roomid", "text", "absent", std::nullopt},
    {"selected_player_count_vs_computer", "int", "absent", std::nullopt},
    {"singout", "bool", "absent", std::nullopt},
    {"sound", "bool", "fixed", "true"},
    {"THREE_PLAYER_SEQUENCE", "text", "absent", std::nullopt},
    {"THRREP_USERNAMESEQUENCE", "text", "absent", std::nullopt},
    {"TWO_PLAYER_SEQUENCE", "text", "absent", std::nullopt},
    {"TWOP_USERNAMESEQUENCE", "text", "absent", std::nullopt},
    {"uniqueId", "text", "each menu start", "device-0001"},
    {"user_img_name", "text", "copy of user_img_name", ""},
    {"vibration", "bool", "fixed", "true"},
    {"VIRTUAL_PLAYER_SEQUENCE", "text", "absent", std::nullopt},
    {"virtualplayer", "bool", "absent", std::nullopt},
    {"VPID", "text", "each menu start", ""},
    // Keys this game added to the catalogue it was given.
    {"balanceunsynced", "bool", "absent", std::nullopt},
};

std::string typeText(app::SettingType type) {
    switch (type) {
        case app::SettingType::Bool:
            return "bool";
        case app::SettingType::Int:
            return "int";
        case app::SettingType::Text:
            return "text";
    }
    // Reached only by a value outside the enumerators. It equals no type in the table, so the
    // comparison fails and names the key.
    return "?";
}

std::string firstText(const app::SettingKey& key) {
    switch (key.first) {
        case app::FirstValue::Absent:
            return "absent";
        case app::FirstValue::Fixed:
            return "fixed";
        case app::FirstValue::EachMenuStart:
            return "each menu start";
        case app::FirstValue::Seed:
            return "seed";
        case app::FirstValue::CopyOfKey:
            // A copy rule without a source key gives "copy of " with nothing after it, since
            // building a std::string from a null pointer is undefined.
            return std::string("copy of ") + (key.copiedFrom ? key.copiedFrom : "");
    }
    return "?";
}

// Asks the store for the type first. That tells an unwritten key from one holding false, 0 or an
// empty text, and it picks the getter that fits the stored type. A key written with another type
// therefore shows up as different text, for example "1" where "true" is expected.
std::optional<std::string> storedText(const engine::SettingsStore& store, const std::string& key) {
    const auto type = store.typeOf(key);
    if (!type) return std::nullopt;
    switch (*type) {
        case engine::SettingsStore::Type::Bool:
            return store.getBool(key) ? "true" : "false";
        case engine::SettingsStore::Type::Int:
            return std::to_string(store.getInt(key));
        case engine::SettingsStore::Type::Text:
            return store.getText(key);
    }
    return std::nullopt;
}

// Compares in both directions: each row must be found in the code, and each key in the code must
// have a row. Either half alone would miss a key that was added or dropped on the other side.
TEST(SettingsCatalogue, TheCodeKeepsEveryKeyUnderItsTextWithItsTypeAndFirstValue) {
    std::set<std::string> listed;
    for (const StoredKey& expected : kCatalogue) {
        listed.insert(expected.name);
        const app::SettingKey* key = app::keys::find(expected.name);
        // Must stop the test here, because the next two lines dereference the pointer.
        ASSERT_NE(key, nullptr) << "\"" << expected.name << "\" is no key of the code's catalogue";
        // The left side is a std::string, so the literal is compared by its characters and not by
        // its address.
        EXPECT_EQ(typeText(key->type), expected.type) << expected.name;
        EXPECT_EQ(firstText(*key), expected.first) << expected.name;
    }
    for (const app::SettingKey& key : app::keys::all)
        EXPECT_TRUE(listed.contains(key.name)) << "\"" << key.name << "\" is a key players' stores never had";
}

class FreshInstallation : public MenuFixture {};

// Compares optionals, so a key that should stay unwritten fails even when the start stores only a
// default such as 0 or an empty text in it.
TEST_F(FreshInstallation, TheFirstStartWritesEachKeysFirstValueAndLeavesTheOthersUnwritten) {
    runMenu();
    for (const StoredKey& expected : kCatalogue)
        EXPECT_EQ(storedText(*store, expected.name), expected.afterFirstStart) << expected.name;
}

}  // namespace
