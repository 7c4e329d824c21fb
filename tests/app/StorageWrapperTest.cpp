// The settings wrapper over the real store, and the catalogue of keys the scenes share.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <set>
#include <string>

#include "app/SettingsCatalogue.h"
#include "app/StorageWrapper.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "tests/support/ScratchDir.h"

namespace {

// Tests reach the store two ways: by handing it to the wrapper, or through a wrapper made without
// one and bound by setshareInstance, for which the store is installed as a service here.
class Storage : public ::testing::Test {
  protected:
    Storage() {
        engine::Services::Set set;
        set.settings = &store;
        engine::Services::install(set);
    }
    // The destructor body runs before the members are destroyed, so the installed set stops
    // pointing at the store while the store still exists.
    ~Storage() override { engine::Services::install({}); }

    ScratchDir folder;
    // Declared after folder because it opens folder.path(). Destruction runs in reverse, so the
    // store is gone before its folder.
    engine::SettingsStore store{folder.path()};
};

TEST_F(Storage, EveryKeyOfAFreshInstallationReadsAsItsTypesDefault) {
    StorageWrapper storage;
    storage.setshareInstance();
    for (const app::SettingKey& key : app::keys::all) {
        SCOPED_TRACE(key.name);
        switch (key.type) {
            case app::SettingType::Bool:
                EXPECT_FALSE(storage.getBoolForKey(key));
                break;
            case app::SettingType::Int:
                EXPECT_EQ(storage.getIntegerForKey(key), 0);
                break;
            case app::SettingType::Text:
                EXPECT_EQ(storage.getValueForKey(key), "");
                break;
        }
    }
}

// Writer and reader swap key forms: one value is written by catalogue key and read by plain text,
// the other the reverse. Both forms must therefore reach the same entry.
TEST_F(Storage, AWrapperMadeLaterSeesWhatAnotherJustWrote) {
    StorageWrapper writer;
    writer.setshareInstance();
    writer.setIntegerForKey(app::keys::availablechips, 23000);
    writer.setBoolForKey("hasmultiplayer", true);
    StorageWrapper reader;
    reader.setshareInstance();
    EXPECT_EQ(reader.getIntegerForKey("availablechips"), 23000);
    EXPECT_TRUE(reader.getBoolForKey(app::keys::hasmultiplayer));
}

TEST_F(Storage, TextsAreStoredExactly) {
    StorageWrapper storage;
    storage.setshareInstance();
    // The samples mix separators, a line break, non-ASCII letters and SQL quoting, and go to one
    // key in turn, so each write must also replace the text before it.
    for (const std::string text : {"0-2-1-3", "1|5|0|12|3|0|1|2", "You left the game.\nTry again later.",
                                   "Ünïcode name", "it's \"quoted\"; DROP TABLE settings;--"}) {
        storage.setValueForKey(app::keys::msg, text);
        EXPECT_EQ(storage.getValueForKey(app::keys::msg), text);
    }
}

TEST_F(Storage, AWriteSurvivesTheProcessBeingKilledRightAfter) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child opens its own store on the folder instead of using the one inherited through
        // fork.
        engine::SettingsStore own(folder.path());
        StorageWrapper storage(own);
        storage.setIntegerForKey(app::keys::availablechips, 31337);
        storage.setValueForKey(app::keys::GET_USERNAME, "Bea");
        // SIGKILL cannot be caught, so no destructor or exit handler gets a chance to flush. What
        // the parent finds was stored by the set calls themselves.
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    // Waiting first ensures that the child is dead before the folder is read, and WIFSIGNALED
    // rules out a normal exit that would have run cleanup.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    engine::SettingsStore reopened(folder.path());
    StorageWrapper storage(reopened);
    EXPECT_EQ(storage.getIntegerForKey(app::keys::availablechips), 31337);
    EXPECT_EQ(storage.getValueForKey(app::keys::GET_USERNAME), "Bea");
}

TEST_F(Storage, CountersHoldAtTheIntsEndsInsteadOfWrapping) {
    StorageWrapper storage(store);
    // INT_MAX - 50 plus 100 would pass the end by 50 and stays at INT_MAX. INT_MAX plus -1 shows
    // that a counter resting at the end can still move away from it.
    const struct {
        int stored;
        int added;
        int expected;
    } cases[] = {
        {0, 100, 100},
        {INT_MAX - 50, 100, INT_MAX},
        {INT_MAX, 1, INT_MAX},
        {INT_MAX, -1, INT_MAX - 1},
        {INT_MIN + 5, -10, INT_MIN},
        {25000, -1000, 24000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        storage.setIntegerForKey(app::keys::player_score_offline_mode, c.stored);
        EXPECT_EQ(storage.addToIntegerForKey(app::keys::player_score_offline_mode, c.added), c.expected);
        // A second store on the same folder shows that the clamped sum was written, not just
        // returned.
        EXPECT_EQ(engine::SettingsStore(folder.path()).getInt("player_score_offline_mode"), c.expected);
    }
}

// A tampered file with a name of 10 MB: the game reads a few hundred bytes of it and nothing more.
TEST_F(Storage, ShownTextsAreReadCappedOtherTextsWhole) {
    const std::string huge(10 * 1024 * 1024, 'A');
    StorageWrapper storage(store);
    storage.setValueForKey(app::keys::GET_USERNAME, huge);
    storage.setValueForKey(app::keys::FOURP_USERNAMESEQUENCE, huge);
    storage.setValueForKey(app::keys::ludoversionmessage, huge);
    // The limits are set after the writes, so the long texts are already stored whole and the cut
    // happens on reading.
    StorageWrapper::limitShownTexts(store);
    EXPECT_EQ(storage.getValueForKey(app::keys::GET_USERNAME), huge.substr(0, app::keys::kShownName));
    EXPECT_EQ(storage.getValueForKey(app::keys::FOURP_USERNAMESEQUENCE).size(), app::keys::kShownNames);
    EXPECT_EQ(storage.getValueForKey(app::keys::ludoversionmessage).size(), huge.size());
    for (const app::SettingKey& key : app::keys::all) {
        SCOPED_TRACE(key.name);
        EXPECT_TRUE(key.shownBytes == 0 || key.type == app::SettingType::Text);
    }
}

TEST(SettingsCatalogue, EveryKeyIsListedOnceAndFoundByItsText) {
    std::set<std::string> seen;
    for (const app::SettingKey& key : app::keys::all) {
        EXPECT_TRUE(seen.insert(key.name).second) << key.name << " is listed twice";
        // Addresses are compared, so the loop variable has to be a reference: a copy of the entry
        // would never equal what find returns.
        EXPECT_EQ(app::keys::find(key.name), &key);
    }
    // Differs from the real key availablechips by one capital letter, so the lookup is
    // case-sensitive.
    EXPECT_EQ(app::keys::find("availableChips"), nullptr);
    EXPECT_EQ(app::keys::find(""), nullptr);
}

TEST(SettingsCatalogue, CopiedFirstValuesComeFromKeysOfTheCatalogue) {
    for (const app::SettingKey& key : app::keys::all) {
        if (key.first != app::FirstValue::CopyOfKey) continue;
        // A missing copiedFrom becomes an empty text, for which find returns null, so the
        // assertion below reports the key by name instead of a string being built from null.
        const app::SettingKey* source = app::keys::find(key.copiedFrom ? key.copiedFrom : "");
        ASSERT_NE(source, nullptr) << key.name;
        EXPECT_EQ(source->type, key.type) << key.name << " copies a key of another type";
    }
}

#ifndef NDEBUG
// EXPECT_DEATH runs the statement in a child process and looks for the text in its error output.
// availablechips holds an integer, so the bool setter has to stop there.
TEST(SettingsCatalogueDeathTest, AKeyUsedWithAnotherTypeIsCaught) {
    ScratchDir folder;
    engine::SettingsStore store(folder.path());
    StorageWrapper storage(store);
    EXPECT_DEATH(storage.setBoolForKey(app::keys::availablechips, true), "another type");
}
#endif

}  // namespace
