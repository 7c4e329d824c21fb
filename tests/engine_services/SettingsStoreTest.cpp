/*
 * Exercises a settings store backed by an SQLite file, mostly by writing through one store and
 * reading through another opened on the same folder, so that the answer has to come from the file.
 * A set commits before it returns true, while a deferred set is kept in memory until the next
 * commit, flush or close. Other tests damage, replace or block the file before opening the store
 * and expect a usable store all the same. Each test has its own scratch folder, declared before
 * the stores so that it outlives them.
 */
#include "engine/services/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/support/FullDisk.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/SyncCounter.h"

namespace engine {
namespace {

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// so a comparison with expected content also shows that the file exists.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SettingsStore, MissingKeysReadAsDefaults) {
    ScratchDir dir;
    SettingsStore store(dir.path());
    EXPECT_TRUE(store.persistent());
    EXPECT_FALSE(store.getBool("sound"));
    EXPECT_EQ(store.getInt("availablechips"), 0);
    EXPECT_EQ(store.getText("GET_USERNAME"), "");
    // Only the type tells a missing key from a stored false, 0 or empty text, since the getters
    // answer the same for both.
    EXPECT_FALSE(store.typeOf("sound").has_value());
}

TEST(SettingsStore, ValuesAndTypesSurviveReopening) {
    ScratchDir dir;
    {
        // The block closes this store before the next one opens, so nothing can be answered from
        // its memory.
        SettingsStore store(dir.path());
        ASSERT_TRUE(store.setBool("sound", true));
        ASSERT_TRUE(store.setInt("availablechips", 25000));
        // Both ends of the int range must come back unclipped.
        ASSERT_TRUE(store.setInt("low", INT_MIN));
        ASSERT_TRUE(store.setInt("high", INT_MAX));
        ASSERT_TRUE(store.setText("GET_USERNAME", "Asha"));
    }
    SettingsStore store(dir.path());
    EXPECT_TRUE(store.getBool("sound"));
    EXPECT_EQ(store.getInt("availablechips"), 25000);
    EXPECT_EQ(store.getInt("low"), INT_MIN);
    EXPECT_EQ(store.getInt("high"), INT_MAX);
    EXPECT_EQ(store.getText("GET_USERNAME"), "Asha");
    EXPECT_EQ(store.typeOf("sound"), SettingsStore::Type::Bool);
    EXPECT_EQ(store.typeOf("availablechips"), SettingsStore::Type::Int);
    EXPECT_EQ(store.typeOf("GET_USERNAME"), SettingsStore::Type::Text);
}

TEST(SettingsStore, TextsRoundTripExactly) {
    // The last text gives its length, 3 + 1 + 6 = 10 bytes, because a plain literal would end at
    // the nul.
    const std::string texts[] = {
        "0-2-1-3",
        "Asha-Ben-Chen-Dee",
        "a|b||c",
        "it's \"quoted\"; DROP TABLE settings; --",
        "has left\nthe game!!\r\n",
        "",
        " leading and trailing ",
        "Ünïcödé ✓ 😀",
        std::string("nul\0inside", 10),
    };
    // Built by appending: a literal plus a temporary string sets off a false -Wrestrict in optimised builds.
    const auto key = [](size_t i) {
        std::string name = "k";
        name += std::to_string(i);
        return name;
    };
    ScratchDir dir;
    {
        SettingsStore store(dir.path());
        for (size_t i = 0; i < std::size(texts); ++i) ASSERT_TRUE(store.setText(key(i), texts[i]));
    }
    SettingsStore store(dir.path());
    for (size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(store.getText(key(i)), texts[i]) << "case " << i;
        // For the empty text the value alone proves nothing, as a missing key reads the same; the
        // type shows it was stored.
        EXPECT_EQ(store.typeOf(key(i)), SettingsStore::Type::Text) << "case " << i;
    }
}

TEST(SettingsStore, KeysAreTakenLiterallyNotAsSql) {
    ScratchDir dir;
    SettingsStore store(dir.path());
    // Pasted into a statement, this key would close the quotes and match every row, so the second
    // key is there to show that each keeps its own value.
    ASSERT_TRUE(store.setInt("x' OR '1'='1", 7));
    ASSERT_TRUE(store.setInt("y", 9));
    EXPECT_EQ(store.getInt("x' OR '1'='1"), 7);
    EXPECT_EQ(store.getInt("y"), 9);
    EXPECT_EQ(store.getInt("x"), 0);
}

TEST(SettingsStore, SetOfAnotherTypeReplacesTypeAndValue) {
    ScratchDir dir;
    SettingsStore store(dir.path());
    ASSERT_TRUE(store.setText("room_private_code", "123"));
    ASSERT_TRUE(store.setInt("room_private_code", 456));
    EXPECT_EQ(store.typeOf("room_private_code"), SettingsStore::Type::Int);
    EXPECT_EQ(store.getInt("room_private_code"), 456);
    // A number is not turned into text: the getter gives the default, not "456".
    EXPECT_EQ(store.getText("room_private_code"), "");

    ASSERT_TRUE(store.setBool("room_private_code", true));
    EXPECT_EQ(store.typeOf("room_private_code"), SettingsStore::Type::Bool);
    EXPECT_TRUE(store.getBool("room_private_code"));
    // The other direction does convert: a stored true reads as 1 through the int getter.
    EXPECT_EQ(store.getInt("room_private_code"), 1);
}

TEST(SettingsStore, AStoreOpenedLaterSeesWhatAnEarlierOneWrote) {
    ScratchDir dir;
    SettingsStore writer(dir.path());
    ASSERT_TRUE(writer.setInt("availablechips", 26000));
    // The writer is still open here, so its commit must be visible to a second connection without
    // a close.
    SettingsStore reader(dir.path());
    EXPECT_EQ(reader.getInt("availablechips"), 26000);
}

TEST(SettingsStore, FileAndItsLogAreReadableByTheOwnerOnly) {
    ScratchDir dir;
    SettingsStore store(dir.path());
    ASSERT_TRUE(store.setBool("sound", true));
    // SQLite keeps the -wal and -shm files beside the database while a connection is open, so the
    // store must still be alive here. The log holds settings too, which is why its mode matters as
    // much as the database's.
    for (const std::string& file : {store.path(), store.path() + "-wal", store.path() + "-shm"}) {
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0) << file;
        EXPECT_EQ(info.st_mode & 0777, 0600u) << file;
    }
}

TEST(SettingsStore, ExistingFileWithLooserModeIsNarrowed) {
    ScratchDir dir;
    { SettingsStore store(dir.path()); }
    // The store that created the file is closed by now, so the next open has to correct the mode
    // of an existing file.
    ASSERT_EQ(::chmod(dir.file("settings.db").c_str(), 0644), 0);
    SettingsStore store(dir.path());
    struct stat info {};
    ASSERT_EQ(::stat(store.path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(SettingsStore, FileThatIsNotADatabaseIsMovedAsideAndDefaultsStart) {
    ScratchDir dir;
    const std::string garbage = "this is not a database, it is a shopping list\n";
    // The temporary stream closes at the end of the statement, so the text is on file before the
    // store opens.
    std::ofstream(dir.file("settings.db")) << garbage;

    SettingsStore store(dir.path());
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.getInt("availablechips"), 0);
    EXPECT_EQ(readFile(dir.file("settings.db.corrupt")), garbage);
    // The replacement must be a real file and not just memory, which the second store confirms by
    // reading the value back.
    ASSERT_TRUE(store.setInt("availablechips", 25000));
    SettingsStore again(dir.path());
    EXPECT_EQ(again.getInt("availablechips"), 25000);
}

TEST(SettingsStore, DatabaseWithBrokenPagesIsMovedAside) {
    ScratchDir dir;
    {
        SettingsStore store(dir.path());
        // 200 texts of 100 characters are over 20000 bytes, so the rows reach well past the part
        // overwritten below.
        for (int i = 0; i < 200; ++i)
            ASSERT_TRUE(store.setText("key" + std::to_string(i), std::string(100, 'x')));
    }
    // Keep the header (the file still looks like a database) and scribble over the pages after it.
    {
        // Opening for both reading and writing keeps the existing content; writing alone would
        // empty the file.
        std::fstream file(dir.file("settings.db"), std::ios::in | std::ios::out | std::ios::binary);
        // The noise covers bytes 4096 to 12287 and leaves the first 4096, header included, intact.
        file.seekp(4096);
        const std::string noise(8192, '\x5a');
        file.write(noise.data(), static_cast<std::streamsize>(noise.size()));
    }
    SettingsStore store(dir.path());
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(std::filesystem::exists(dir.file("settings.db.corrupt")));
    // The rows went aside with the damaged file; the store starts from defaults and does not
    // salvage them.
    EXPECT_EQ(store.getText("key5"), "");
    EXPECT_TRUE(store.setBool("sound", true));
}

TEST(SettingsStore, ForeignTableLayoutIsMovedAside) {
    ScratchDir dir;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("settings.db").c_str(), &db), SQLITE_OK);
    // This is a sound database with a table of the expected name, so only its columns give it
    // away.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE settings(name TEXT, data BLOB)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    SettingsStore store(dir.path());
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(std::filesystem::exists(dir.file("settings.db.corrupt")));
    EXPECT_TRUE(store.setInt("availablechips", 1));
    EXPECT_EQ(store.getInt("availablechips"), 1);
}

TEST(SettingsStore, EarlierCorruptCopyIsNotOverwritten) {
    ScratchDir dir;
    std::ofstream(dir.file("settings.db.corrupt")) << "first";
    std::ofstream(dir.file("settings.db")) << "second";
    SettingsStore store(dir.path());
    EXPECT_EQ(readFile(dir.file("settings.db.corrupt")), "first");
    // The taken name gets a number added, so both damaged files survive.
    EXPECT_EQ(readFile(dir.file("settings.db.corrupt.1")), "second");
}

TEST(SettingsStore, UnusableFolderFallsBackToMemory) {
    // A folder below a regular file cannot be created, not even by root.
    ScratchDir dir;
    std::ofstream(dir.file("plainfile")) << "x";
    SettingsStore store(dir.file("plainfile") + "/data");
    EXPECT_FALSE(store.persistent());
    // Not durable, so not acknowledged as such; the session still keeps it.
    EXPECT_FALSE(store.setInt("availablechips", 5));
    // A false return means the value is not on disk, not that the change was dropped.
    EXPECT_EQ(store.getInt("availablechips"), 5);
}

TEST(SettingsStore, OutOfRangeNumberInTheFileReadsAsZero) {
    ScratchDir dir;
    { SettingsStore store(dir.path()); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("settings.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "INSERT INTO settings VALUES('big', 'int', 5000000000)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    SettingsStore store(dir.path());
    // 5000000000 is beyond INT_MAX, and keeping its low 32 bits would give 705032704, a believable
    // but wrong number. The store answers 0 instead.
    EXPECT_EQ(store.getInt("big"), 0);
}

// A child process writes 1, 2, 3, ... with WRITE and reports each value over a pipe only after WRITE
// returned true; it is killed after 25 reports, at whatever moment that lands. Returns the last value
// reported, which must be in the file.
std::int32_t lastReportedBeforeSigkill(const ScratchDir& dir,
                                       const std::function<bool(SettingsStore&, std::int32_t)>& write) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        // The child opens its own store after the fork, since an SQLite connection must not be
        // carried across one.
        SettingsStore store(dir.path());
        for (std::int32_t value = 1;; ++value) {
            // _exit ends the child at once, without running the test program's exit handlers or
            // flushing its copied buffers.
            if (!write(store, value)) ::_exit(2);
            if (::write(fds[1], &value, sizeof value) != sizeof value) ::_exit(3);
        }
    }
    ::close(fds[1]);
    std::int32_t reported = 0;
    for (int i = 0; i < 25 && child > 0; ++i) {
        // The parent has closed its copy of the write end, so if the child dies early the read
        // returns 0 instead of waiting forever, and the result stays -1.
        if (::read(fds[0], &reported, sizeof reported) != sizeof reported) reported = -1;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(fds[0]);
    // A child that left by itself through _exit was not ended by a signal, so it yields -1 even if
    // some reports arrived.
    return WIFSIGNALED(status) ? reported : -1;
}

TEST(SettingsStore, ValueSurvivesSigkillRightAfterSetReturns) {
    ScratchDir dir;
    const std::int32_t reported = lastReportedBeforeSigkill(
        dir, [](SettingsStore& store, std::int32_t value) { return store.setInt("availablechips", value); });
    ASSERT_GT(reported, 0);
    SettingsStore store(dir.path());
    // The child keeps writing until the kill lands, so the file may hold 26 or more when 25 was
    // the last value read.
    EXPECT_GE(store.getInt("availablechips"), reported);
    // The log left behind by the kill must be taken up as usual, not mistaken for damage.
    EXPECT_FALSE(std::filesystem::exists(dir.file("settings.db.corrupt")));
}

TEST(SettingsStore, DurableSetCostsOneSyncAndTheStoredValueAgainNone) {
    ScratchDir dir;
    SyncCounter counter;
    SettingsStore store(dir.path());
    ASSERT_TRUE(store.setInt("availablechips", 1));  // the log's first commit also creates it
    // Leaves the syncs of opening and of the first commit out of the count.
    counter.reset();
    ASSERT_TRUE(store.setInt("availablechips", 2));
    EXPECT_EQ(counter.syncs(), 1);
    // What the file already holds is not written again; the same number as another type is.
    counter.reset();
    ASSERT_TRUE(store.setInt("availablechips", 2));
    EXPECT_EQ(counter.syncs(), 0);
    // Type and value are compared together, so the text "2" differs from the number 2 and costs a
    // commit.
    ASSERT_TRUE(store.setText("availablechips", "2"));
    EXPECT_EQ(counter.syncs(), 1);
    EXPECT_EQ(store.getText("availablechips"), "2");
    // Puts the number back for the read below; its own sync is cleared by the reset that follows.
    ASSERT_TRUE(store.setInt("availablechips", 2));

    // Reads never wait on the disk.
    counter.reset();
    EXPECT_EQ(store.getInt("availablechips"), 2);
    EXPECT_EQ(counter.syncs(), 0);
}

// Deferred sets are read at once, wait on no sync, and reach the file all in the next commit.
TEST(SettingsStore, DeferredSetsRideAlongWithTheNextCommit) {
    ScratchDir dir;
    SyncCounter counter;
    {
        SettingsStore store(dir.path());
        ASSERT_TRUE(store.setInt("availablechips", 1));
        counter.reset();
        store.deferBool("isSetSpinWheelData", true);
        store.deferInt("bonustime", 364);
        store.deferText("uniqueId", "device-1");
        EXPECT_EQ(counter.syncs(), 0);
        // The store that deferred a value answers with it at once, although the file lacks it.
        EXPECT_TRUE(store.getBool("isSetSpinWheelData"));
        EXPECT_EQ(store.getInt("bonustime"), 364);
        EXPECT_EQ(store.getText("uniqueId"), "device-1");
        {
            // A second store sees only what is committed, which makes it the witness for the
            // file's state.
            SettingsStore other(dir.path());
            EXPECT_FALSE(other.typeOf("bonustime").has_value()) << "not in the file before a commit";
        }
        counter.reset();
        ASSERT_TRUE(store.setInt("availablechips", 2));
        EXPECT_EQ(counter.syncs(), 1) << "one transaction for the set and everything deferred";
        SettingsStore other(dir.path());
        EXPECT_EQ(other.getInt("bonustime"), 364);
        EXPECT_EQ(other.getText("uniqueId"), "device-1");
    }
}

// The game closing, or a flush, makes what was deferred durable; a deferred value the file already holds
// costs nothing.
TEST(SettingsStore, DeferredSetsAreDurableAtAFlushOrWhenTheStoreCloses) {
    ScratchDir dir;
    {
        SettingsStore store(dir.path());
        store.deferInt("bonusId", 1000);
        ASSERT_TRUE(store.flush());
        // Deferred after the flush, so only closing the store can bring this one to the file.
        store.deferBool("isLogin", true);
    }
    SyncCounter counter;
    SettingsStore store(dir.path());
    EXPECT_EQ(store.getInt("bonusId"), 1000);
    EXPECT_TRUE(store.getBool("isLogin"));
    counter.reset();
    store.deferBool("isLogin", true);
    // The deferred value equals the stored one, so the flush succeeds with nothing to commit.
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(counter.syncs(), 0);
}

TEST(SettingsStore, HugeShownTextIsCutAtACharacterAndTheFileKeepsIt) {
    ScratchDir dir;
    // The text opens with a two-byte character followed by ten mebibytes of single-byte ones, so a
    // limit of 1 falls inside the first character.
    const std::string huge = "\xc3\xa9" + std::string(10 * 1024 * 1024, 'n');
    { ASSERT_TRUE(SettingsStore(dir.path()).setText("GET_USERNAME", huge)); }
    SettingsStore store(dir.path());
    store.limitText("GET_USERNAME", 1);
    EXPECT_EQ(store.getText("GET_USERNAME"), "");  // half a character is no character
    // Raising the limit does not read the file again, so the text stays as short as the first cut
    // left it.
    store.limitText("GET_USERNAME", 256);
    EXPECT_EQ(store.getText("GET_USERNAME"), "");  // what was cut is gone for this run
    ASSERT_TRUE(store.setText("GET_USERNAME", huge));
    // The limit also applies to later sets of the key: 2 bytes for the first character and 254
    // letters make 256.
    EXPECT_EQ(store.getText("GET_USERNAME"), huge.substr(0, 256));
    ASSERT_TRUE(store.setText("other", huge));
    // The limit belongs to one key; another key's text comes back whole.
    EXPECT_EQ(store.getText("other").size(), huge.size());
}

// A full disk fails the commit; the change stays for the session and goes with the next commit that can
// be made.
TEST(SettingsStore, ChangeAFullDiskRefusedGoesWithTheNextCommit) {
    ScratchDir dir;
    SettingsStore store(dir.path());
    ASSERT_TRUE(store.setInt("availablechips", 1));
    {
        // The disk counts as full only within this block, so the set after it can commit.
        FullDisk full;
        EXPECT_FALSE(store.setText("GET_USERNAME", std::string(8192, 'x')));
    }
    EXPECT_EQ(store.getText("GET_USERNAME").size(), 8192u);
    // This sets a different key, yet its commit must also carry the text refused above.
    EXPECT_TRUE(store.setInt("availablechips", 2));
    // Reading through a new store shows that both changes reached the file, not just the first
    // store's memory.
    SettingsStore later(dir.path());
    EXPECT_EQ(later.getText("GET_USERNAME").size(), 8192u);
    EXPECT_EQ(later.getInt("availablechips"), 2);
}

}  // namespace
}  // namespace engine
