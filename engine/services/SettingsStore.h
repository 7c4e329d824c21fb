#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/services/StoredSetting.h"

namespace engine {

class SettingsFile;

// The game's persistent key-value store: one SQLite file "settings.db" in the data folder. Reads come
// from a copy in memory, loaded at start and changed by every set, so they never touch the disk. A set
// is durable when it returns true (one synced commit; setting the value the file holds costs none); a
// deferred set rides along with the next commit, at the latest when the store closes. A missing key
// reads as false, 0 or "".
//
// Faults keep the game going on what can be read: a file that is not a usable store (damaged, another
// program's, a link or anything but a regular file) is moved aside as "settings.db.corrupt" after its
// valid rows are carried over; a file another process holds locked is read as it lies and written once
// it is free; a file that cannot be written keeps the session's changes in memory. The log says which.
class SettingsStore {
  public:
    using Type = StoredType;
    // How the store reaches its file.
    enum class Medium { File, WaitingForLock, ReadOnly, Memory };
    struct Options {
        // How long a lock another process holds may delay start.
        int busyTimeoutMs = 5000;
        // How often a file still locked after that is tried again, in the background.
        int retryIntervalMs = 1000;
    };

    // Opens (or creates) DATA_DIR/settings.db; the folder is created when missing. Never throws.
    explicit SettingsStore(const std::string& dataDir);
    SettingsStore(const std::string& dataDir, Options options);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    static constexpr const char* kFileName = "settings.db";

    bool getBool(std::string_view key) const;
    std::int32_t getInt(std::string_view key) const;
    std::string getText(std::string_view key) const;
    // The type KEY was last set with, or nothing when it was never set.
    std::optional<Type> typeOf(std::string_view key) const;

    // Each set replaces the key's type and value at once for every reader. It is durable when it returns
    // true; false (and a log line) means it lasts only while the store is open, unless a later commit
    // gets it to the file.
    bool setBool(std::string_view key, bool value);
    bool setInt(std::string_view key, std::int32_t value);
    bool setText(std::string_view key, std::string_view value);

    // A deferred set: every reader sees the value at once, but nothing waits on the disk for it; it goes
    // to the file in one transaction with the next commit (any set, a flush, or the store's closing). For
    // values a crash may cost, written many together where a frame cannot wait for a sync each.
    void deferBool(std::string_view key, bool value);
    void deferInt(std::string_view key, std::int32_t value);
    void deferText(std::string_view key, std::string_view value);

    // Commits the deferred sets and whatever earlier sets could not write; every other set is durable.
    bool flush();

    // Texts of KEY are read at most MAX_BYTES long (cut at a character boundary), the rest ignored:
    // for texts the game shows, which a damaged or hostile file could make huge.
    void limitText(std::string_view key, std::size_t maxBytes);

    const std::string& path() const { return path_; }
    Medium medium() const { return medium_; }
    // True when sets reach the file.
    bool persistent() const { return medium_ == Medium::File; }
    // Waits until a locked file has been reached or TIMEOUT passed; true when sets now reach the file.
    bool waitForFile(std::chrono::milliseconds timeout);

    static const char* typeName(Type type);
    static std::optional<Type> typeFromName(std::string_view name);

  private:
    const StoredSetting* find(std::string_view key) const;
    bool set(std::string_view key, StoredSetting value);
    // Shows VALUE to readers and queues it for the file; false when the file already holds it.
    bool stageLocked(std::string_view key, StoredSetting value);
    bool commitPendingLocked();
    // True when the file already holds exactly this value for the key.
    bool isDurableLocked(std::string_view key, const StoredSetting& value) const;
    void noteUnwrittenLocked();
    void cap(std::string_view key, StoredSetting& value) const;
    void load(StoredSettings rows);

    void open();
    void startFresh();
    void readWhatCanBeRead();
    void startRetrying();
    void retryUntilWritable();

    std::string path_;
    Options options_;
    std::unique_ptr<SettingsFile> file_;
    std::atomic<Medium> medium_{Medium::Memory};
    // What every reader sees; only the main thread touches it.
    StoredSettings values_;
    std::map<std::string, std::size_t, std::less<>> limits_;

    // Guarded by mutex_: the file and the sets not yet in it, shared with the retry thread.
    std::mutex mutex_;
    std::condition_variable changed_;
    StoredSettings pending_;
    bool unwrittenNoted_ = false;
    bool stopping_ = false;
    std::thread retry_;
};

}  // namespace engine
