// The settings store on files that are damaged, somebody else's, locked, read-only or links: for each,
// what the game starts with, what is kept aside, and what reaches the disk later.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/services/SettingsStore.h"
#include "tests/support/ScratchDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Medium = SettingsStore::Medium;

// Two values that differ from each other and from the default 0, so a number read back tells
// whether it came from the seeded file, from the session's change or from nowhere.
constexpr int kStored = 777;
constexpr int kChanged = 5000;
constexpr uid_t kNobody = 65534;
const SettingsStore::Options kQuickLock{200, 50};

// An ASSERT leaves only this helper, not its caller; the test asks HasFatalFailure() after
// preparing for that reason.
void runSql(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The store is closed on return, so the case can then lock, link or chmod a finished file.
void seed(const std::string& folder) {
    SettingsStore store(folder);
    ASSERT_TRUE(store.setInt("availablechips", kStored));
    ASSERT_TRUE(store.setText("GET_USERNAME", "Asha"));
}

mode_t modeOf(const std::string& path) {
    struct stat info {};
    // lstat describes a link itself rather than its target. A missing path gives 0.
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Root may write anything, so the read-only cases run as nobody when the tests run as root.
class Unprivileged {
  public:
    explicit Unprivileged(const std::string& folder) {
        if (::geteuid() != 0) return;
        // Ownership is handed over while still root, and with lchown, so that links are changed
        // and not what they point to.
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            (void)::lchown(entry.path().c_str(), kNobody, kNobody);
        (void)::lchown(folder.c_str(), kNobody, kNobody);
        // The group goes first: once the user is no longer root, changing the group would be
        // refused.
        dropped_ = ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
    }
    ~Unprivileged() {
        // The way back runs in the opposite order, since root's user id is needed to regain the
        // group.
        if (!dropped_) return;
        (void)::seteuid(0);
        (void)::setegid(0);
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

  private:
    bool dropped_ = false;
};

// Another process that holds the store locked (for reading and writing) until released.
class LockHolder {
  public:
    // Works through two pipes: the child reports on one that it has the lock, then waits on the
    // other for leave to go. The constructor returns after that report, so holding() means that
    // the lock is already in place. A separate process is used because POSIX file locks do not
    // conflict within a single one.
    explicit LockHolder(const std::string& file) {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(release_) != 0) return;
        child_ = ::fork();
        if (child_ == 0) {
            // The child opens its own connection after the fork, as an SQLite connection must not
            // be carried across one.
            sqlite3* db = nullptr;
            char byte = 0;
            // With a write-ahead log, BEGIN EXCLUSIVE alone still lets others read; the exclusive
            // locking mode shuts out readers too.
            const bool locked =
                sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                sqlite3_exec(
                    db, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM settings",
                    nullptr, nullptr, nullptr) == SQLITE_OK;
            // _exit leaves without running the destructors and exit handlers that the child copied
            // from the test program.
            if (!locked || ::write(ready[1], &byte, 1) != 1) ::_exit(2);
            if (::read(release_[0], &byte, 1) != 1) ::_exit(3);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            ::_exit(0);
        }
        char byte = 0;
        holding_ = child_ > 0 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~LockHolder() { release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool holding() const { return holding_; }
    void release() {
        // Makes a second call harmless, so the destructor may follow an explicit release().
        if (child_ <= 0) return;
        const char byte = 1;
        // The byte lets the child commit and close; if it cannot be sent, the child is killed
        // instead. Waiting for its end afterwards means that the lock is gone when this returns.
        if (::write(release_[1], &byte, 1) != 1) ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
        child_ = -1;
        ::close(release_[0]);
        ::close(release_[1]);
    }

  private:
    int release_[2] = {-1, -1};
    pid_t child_ = -1;
    bool holding_ = false;
};

// What one case works on. Members are destroyed in reverse order, so the lock holder ends before
// the scratch folders go.
struct World {
    ScratchDir dir;
    ScratchDir outside;
    std::string file() const { return dir.file("settings.db"); }
    std::unique_ptr<LockHolder> lock;
    // Set by a case whose permissions root would ignore; the test then drops root before it opens
    // the store.
    bool unprivileged = false;
};

enum class Aside { Nothing, File, Link, Folder };

// One row of the table: how the folder is spoiled, what the running session must see, and what
// must be on disk afterwards. The order of use is prepare, a session, lift, a later start, verify.
struct FaultCase {
    const char* name;
    std::function<void(World&)> prepare;
    int startsWith;  // "availablechips" as the game starts
    Medium medium;
    Aside keptAside;  // what lies at "settings.db.corrupt"
    int onDiskLater;  // "availablechips" a later, unhindered start reads, after the session set it
    const char* nameOnDiskLater;
    // Removes the obstacle while the session's store is still open, so that a waiting change can
    // still be written.
    std::function<void(World&)> lift = [](World&) {};
    std::function<void(World&)> verify = [](World&) {};
};

const FaultCase kCases[] = {
    {"not a database", [](World& w) { w.dir.write("settings.db", "a shopping list, not a database\n"); }, 0,
     Medium::File, Aside::File, kChanged, "", [](World&) {},
     [](World& w) { EXPECT_EQ(w.dir.read("settings.db.corrupt"), "a shopping list, not a database\n"); }},
    {"our columns without the primary key",
     [](World& w) {
         // Two rows are sound and must be carried over into the new file. The others have a value
         // that does not fit its type, an unknown type, an empty or NULL key, or a number beyond
         // 32 bits, and must be left out.
         runSql(w.file(),
                "CREATE TABLE settings(key TEXT, type TEXT, value);"
                "INSERT INTO settings VALUES('availablechips', 'int', 777), ('GET_USERNAME', 'text', 'Asha'),"
                "('sound', 'bool', 'yes'), ('vibration', 'float', 1), ('', 'int', 3), (NULL, 'int', 3),"
                "('big', 'int', 5000000000)");
     },
     kStored, Medium::File, Aside::File, kChanged, "Asha", [](World&) {},
     [](World& w) {
         SettingsStore later(w.dir.path());
         for (const char* dropped : {"sound", "vibration", "", "big"})
             EXPECT_FALSE(later.typeOf(dropped)) << dropped;
     }},
    {"another program's database",
     [](World& w) {
         // A working database without a settings table: it is kept aside whole and the game starts
         // from defaults.
         runSql(w.file(), "CREATE TABLE accounts(id, name); INSERT INTO accounts VALUES(1, 'x')");
     },
     0, Medium::File, Aside::File, kChanged, ""},
    {"locked by another process",
     [](World& w) {
         // Seeded before locking, since the game must still start with the stored 777 although the
         // file is held.
         seed(w.dir.path());
         w.lock = std::make_unique<LockHolder>(w.file());
         ASSERT_TRUE(w.lock->holding());
     },
     kStored, Medium::WaitingForLock, Aside::Nothing, kChanged, "Asha", [](World& w) { w.lock->release(); }},
    {"read-only file",
     [](World& w) {
         // The change to 5000 lives in the session alone, so the later start reads 777 again.
         seed(w.dir.path());
         ASSERT_EQ(::chmod(w.file().c_str(), 0400), 0);
         w.unprivileged = true;
     },
     kStored, Medium::ReadOnly, Aside::Nothing, kStored, "Asha", [](World&) {},
     [](World& w) { EXPECT_EQ(modeOf(w.file()), 0400u) << "never made writable"; }},
    {"read-only folder",
     [](World& w) {
         seed(w.dir.path());
         // The file itself stays writable, but nothing can be created beside it, which SQLite
         // needs for its log.
         ASSERT_EQ(::chmod(w.dir.path().c_str(), 0500), 0);
         w.unprivileged = true;
     },
     kStored, Medium::ReadOnly, Aside::Nothing, kStored, "Asha",
     [](World& w) { ASSERT_EQ(::chmod(w.dir.path().c_str(), 0700), 0); }},
    {"link to a store outside the folder",
     [](World& w) {
         // The target is a good store holding 777, yet the session must start with 0: the link is
         // set aside, not followed. Mode 0644 is there to show up any narrowing to 0600 made
         // through the link.
         seed(w.outside.path());
         ASSERT_EQ(::chmod(w.outside.file("settings.db").c_str(), 0644), 0);
         fs::create_symlink(w.outside.file("settings.db"), w.file());
     },
     0, Medium::File, Aside::Link, kChanged, "", [](World&) {},
     [](World& w) {
         EXPECT_EQ(modeOf(w.outside.file("settings.db")), 0644u) << "never chmodded";
         EXPECT_EQ(SettingsStore(w.outside.path()).getInt("availablechips"), kStored);
     }},
    {"link to a folder",
     [](World& w) {
         ASSERT_EQ(::chmod(w.outside.path().c_str(), 0755), 0);
         fs::create_symlink(w.outside.path(), w.file());
     },
     0, Medium::File, Aside::Link, kChanged, "", [](World&) {},
     [](World& w) {
         EXPECT_EQ(modeOf(w.outside.path()), 0755u);
         EXPECT_TRUE(fs::is_empty(w.outside.path()));
     }},
    {"link to nothing", [](World& w) { fs::create_symlink(w.outside.file("made.db"), w.file()); }, 0,
     Medium::File, Aside::Link, kChanged, "", [](World&) {},
     [](World& w) {
         EXPECT_FALSE(fs::exists(w.outside.file("made.db"))) << "nothing created through the link";
     }},
    {"a folder in the file's place", [](World& w) { fs::create_directory(w.file()); }, 0, Medium::File,
     Aside::Folder, kChanged, ""},
};

// Lets GoogleTest print a case by its name instead of as raw bytes.
void PrintTo(const FaultCase& fault, std::ostream* out) {
    *out << fault.name;
}

class SettingsStoreFaults : public ::testing::TestWithParam<FaultCase> {};

Aside asideAt(const std::string& path) {
    // symlink_status does not follow links, so a link to a folder is reported as a link. A missing
    // path matches none of the checks and gives Nothing.
    const fs::file_status status = fs::symlink_status(path);
    if (fs::is_symlink(status)) return Aside::Link;
    if (fs::is_directory(status)) return Aside::Folder;
    if (fs::is_regular_file(status)) return Aside::File;
    return Aside::Nothing;
}

// Runs each case in two lives of the store. The first opens the spoiled folder, is compared with
// the expected start, takes a change and may see the obstacle lifted. The second opens the same
// folder afterwards and so shows what truly reached the disk.
TEST_P(SettingsStoreFaults, StartsWithWhatCanBeReadKeepsTheRestAsideAndWritesWhenItCan) {
    const FaultCase& fault = GetParam();
    World world;
    fault.prepare(world);
    if (HasFatalFailure()) return;
    {
        // Comes after prepare, which needs the full rights, and before the store, which must meet
        // the file without them.
        auto unprivileged = world.unprivileged ? std::make_unique<Unprivileged>(world.dir.path()) : nullptr;
        SettingsStore store(world.dir.path(), kQuickLock);
        EXPECT_EQ(store.getInt("availablechips"), fault.startsWith);
        EXPECT_EQ(store.medium(), fault.medium);
        EXPECT_EQ(asideAt(world.dir.file("settings.db.corrupt")), fault.keptAside);
        // Whatever stood in its place, the store's own file is a regular one.
        EXPECT_EQ(asideAt(world.file()), Aside::File);

        // Durable only where the file can be written; the session keeps the change either way.
        EXPECT_EQ(store.setInt("availablechips", kChanged), fault.medium == Medium::File);
        EXPECT_EQ(store.getInt("availablechips"), kChanged);
        // The rights return before the obstacle is lifted and before the later start.
        unprivileged.reset();
        fault.lift(world);
        // The change is still pending here; once the lock is free the store has up to ten seconds
        // to write it, before it is closed at the end of this block.
        if (fault.medium == Medium::WaitingForLock) {
            EXPECT_TRUE(store.waitForFile(std::chrono::seconds(10)));
        }
    }
    SettingsStore later(world.dir.path());
    EXPECT_EQ(later.getInt("availablechips"), fault.onDiskLater);
    EXPECT_EQ(later.getText("GET_USERNAME"), fault.nameOnDiskLater);
    fault.verify(world);
}

// GoogleTest allows only letters, digits and underscores in these names, so "not a database"
// becomes "not_a_database". Two cases must not end up with the same name.
std::string caseName(const ::testing::TestParamInfo<FaultCase>& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsStoreFaults, ::testing::ValuesIn(kCases), caseName);

}  // namespace
}  // namespace engine
