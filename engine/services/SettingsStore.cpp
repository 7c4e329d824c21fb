/*
 * Readers are answered from one map in memory, while a second map collects the rows still to be
 * written. A set passes through stageLocked, which fills both maps, and then commitPendingLocked,
 * which writes the whole second map in one transaction or keeps it for later. The constructor
 * picks a medium by how the file opens, and that medium decides whether commits reach the disk.
 * When the file is locked, one background thread keeps trying to open it, swaps the new connection
 * in under the mutex, writes what waited and ends. Methods whose names end in Locked expect the
 * caller to hold that mutex.
 */
#include "engine/services/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>

#include "engine/services/Log.h"
#include "engine/services/SettingsFile.h"

namespace engine {

namespace {

// How long the background retry waits for a lock each time: short, so the store closes promptly.
constexpr int kRetryBusyMs = 100;
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// lstat looks at the entry itself, so a link to a regular file still counts as not regular. A path
// that cannot be examined counts as missing.
bool isRegularOrMissing(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode);
}

std::string freeAsidePath(const std::string& file) {
    std::string aside = file + ".corrupt";
    std::error_code error;
    // symlink_status does not follow links, so a dangling link also counts as a taken name. With
    // settings.db.corrupt present, settings.db.corrupt.1 is tried next, then
    // settings.db.corrupt.2.
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(aside, error)); ++n)
        aside = file + ".corrupt." + std::to_string(n);
    return aside;
}

// Renames the entry itself: a link is moved, never what it points to.
bool moveAside(const std::string& file, const char* why) {
    const std::string aside = freeAsidePath(file);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        log("settings: %s %s and cannot be moved aside: %s", file.c_str(), why, error.message().c_str());
        return false;
    }
    // The journal and log left beside a broken file belong to it, not to the fresh store.
    for (const char* companion : kCompanions) {
        if (std::filesystem::exists(std::filesystem::symlink_status(file + companion, error)))
            std::filesystem::rename(file + companion, aside + companion, error);
    }
    log("settings: %s %s; moved aside to %s", file.c_str(), why, aside.c_str());
    return true;
}

// Makes sure FILE is a regular file of its own (created owner-only when missing) before SQLite opens it:
// a link, a folder or a device in its place is moved aside, and an existing file is only ever narrowed
// to its owner, never given a permission it lacked. A place that keeps being swapped is not chased for ever.
void placeFile(const std::string& file, int attempts = 3) {
    if (!isRegularOrMissing(file)) moveAside(file, "is not a regular file");
    for (const char* companion : kCompanions) {
        if (!isRegularOrMissing(file + companion)) moveAside(file + companion, "is not a regular file");
    }
    // O_NOFOLLOW makes the open fail with ELOOP for a link that appeared after the check above.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    // A file that refuses writing, or a folder, is opened for reading instead, so its kind and
    // permissions can still be checked below. O_NONBLOCK keeps a pipe from blocking this open.
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EISDIR))
        fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Each repeat passes on one attempt fewer, so the default of 3 allows at most two repeats.
        if (errno == ELOOP && attempts > 1 && moveAside(file, "is a link")) placeFile(file, attempts - 1);
        return;
    }
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // The check and the change both use the open descriptor, so they concern the same file even if
    // the path is swapped in between. Mode 0644 becomes 0600, and 0444 becomes 0400.
    if (regular && (info.st_mode & 077) != 0) ::fchmod(fd, info.st_mode & 0700);
    ::close(fd);
    if (!regular && attempts > 1 && moveAside(file, "is not a regular file")) placeFile(file, attempts - 1);
}

// The longest prefix of TEXT within MAX_BYTES that does not end inside a UTF-8 character.
size_t cutAtCharacter(const std::string& text, size_t maxBytes) {
    // TEXT must be longer than MAX_BYTES, as cap ensures, because the byte just past the cut is
    // examined. For the bytes 61 C3 A9 and a limit of 2, that byte is A9, a continuation, so the
    // end steps back to C3 and 1 is returned.
    size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) --end;
    return end;
}

}  // namespace

SettingsStore::SettingsStore(const std::string& dataDir) : SettingsStore(dataDir, Options{}) {}

SettingsStore::SettingsStore(const std::string& dataDir, Options options)
    : path_((std::filesystem::path(dataDir) / kFileName).string()),
      options_(options),
      file_(std::make_unique<SettingsFile>()) {
    // The error code overload does not throw for a folder that cannot be made; open() then settles
    // on a medium by what it finds.
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    open();
}

SettingsStore::~SettingsStore() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Deferred sets are durable by the time the game has closed.
        commitPendingLocked();
        stopping_ = true;
    }
    // This wakes the thread if it sleeps between tries. A try already under way finishes first and
    // can still write the pending sets, and the join keeps the members alive until then.
    changed_.notify_all();
    if (retry_.joinable()) retry_.join();
}

// Runs inside the constructor, so values_ and medium_ need no lock until the retry thread exists.
void SettingsStore::open() {
    placeFile(path_);
    switch (file_->open(path_, options_.busyTimeoutMs)) {
        case SettingsFile::Opened::Writable:
            medium_ = Medium::File;
            load(file_->readAll());
            return;
        case SettingsFile::Opened::NotAStore:
            startFresh();
            return;
        case SettingsFile::Opened::Busy:
            readWhatCanBeRead();
            // Must be set before the thread starts, or it could overwrite the result the thread
            // has already stored.
            medium_ = Medium::WaitingForLock;
            log("settings: %s is locked by another process; using the %zu value(s) it holds and trying again "
                "in the background",
                path_.c_str(), values_.size());
            startRetrying();
            return;
        case SettingsFile::Opened::ReadOnly:
        case SettingsFile::Opened::Unavailable:
            readWhatCanBeRead();
            // Neither of these media lets a commit write; they differ only in whether a file
            // exists at the path.
            medium_ = std::filesystem::exists(path_) ? Medium::ReadOnly : Medium::Memory;
            unwrittenNoted_ = true;  // said here, once
            log("settings: %s cannot be written; %zu stored value(s) read, changes last until the game "
                "closes",
                path_.c_str(), values_.size());
            return;
    }
}

// A file that is no usable store still often holds settings the player made; they come along.
void SettingsStore::startFresh() {
    StoredSettings carried;
    {
        // The block closes this connection before the file is renamed below.
        SettingsFile old;
        if (old.openForReading(path_)) carried = old.readAll();
    }
    // If the old file cannot be moved it stays untouched, and its rows serve this session from
    // memory only.
    if (!moveAside(path_, "is not a settings store")) {
        medium_ = Medium::Memory;
        load(std::move(carried));
        return;
    }
    placeFile(path_);
    if (file_->open(path_, options_.busyTimeoutMs) != SettingsFile::Opened::Writable) {
        medium_ = Medium::Memory;
        log("settings: no fresh store can be made at %s; settings are kept in memory", path_.c_str());
    } else {
        medium_ = Medium::File;
    }
    log("settings: starting from defaults with %zu value(s) carried over", carried.size());
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Carried rows are queued like ordinary sets, so if the write fails they stay pending for
        // a later commit. This is a copy because load takes the rows themselves afterwards.
        pending_ = carried;
        commitPendingLocked();
    }
    load(std::move(carried));
}

void SettingsStore::readWhatCanBeRead() {
    SettingsFile reader;
    // When even reading is refused, values_ stays empty and every getter gives its default.
    if (reader.openForReading(path_)) load(reader.readAll());
}

void SettingsStore::startRetrying() {
    retry_ = std::thread([this] { retryUntilWritable(); });
}

void SettingsStore::retryUntilWritable() {
    std::unique_lock<std::mutex> lock(mutex_);
    // A timeout means another try, while a true result means the store is closing.
    while (!changed_.wait_for(lock, std::chrono::milliseconds(options_.retryIntervalMs),
                              [this] { return stopping_; })) {
        // The mutex is released while opening, so sets on the main thread do not wait up to
        // kRetryBusyMs for someone else's lock.
        lock.unlock();
        auto candidate = std::make_unique<SettingsFile>();
        const SettingsFile::Opened opened = candidate->open(path_, kRetryBusyMs);
        lock.lock();
        if (opened == SettingsFile::Opened::Busy) continue;
        if (opened == SettingsFile::Opened::Writable) {
            // Swapped under the mutex because a commit on the main thread uses file_ too. The
            // medium changes before the commit below, which would otherwise skip the write.
            file_ = std::move(candidate);
            medium_ = Medium::File;
            const size_t waiting = pending_.size();
            const bool written = commitPendingLocked();
            log("settings: %s is free now; %zu change(s) made meanwhile %s", path_.c_str(), waiting,
                written ? "written" : "still not written");
        } else {
            medium_ = Medium::ReadOnly;
            log("settings: %s still cannot be written; changes last until the game closes", path_.c_str());
        }
        // Wakes waitForFile, which sleeps on the same condition. The thread ends after any outcome
        // but Busy, so there is no further try.
        changed_.notify_all();
        return;
    }
}

bool SettingsStore::waitForFile(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Returns at once unless the store is waiting for a lock; a timeout leaves the medium
    // unchanged and gives false.
    changed_.wait_for(lock, timeout, [this] { return medium_ != Medium::WaitingForLock; });
    return medium_ == Medium::File;
}

void SettingsStore::load(StoredSettings rows) {
    values_ = std::move(rows);
    for (auto& [key, value] : values_) cap(key, value);
}

const StoredSetting* SettingsStore::find(std::string_view key) const {
    const auto found = values_.find(key);
    // The pointer leads into values_, so callers copy what they need before the next set or load.
    return found == values_.end() ? nullptr : &found->second;
}

// Bool and int are both whole numbers and read as each other; a text never reads as a number, nor a
// number as a text: those give the default.
bool SettingsStore::getBool(std::string_view key) const {
    const StoredSetting* stored = find(key);
    return stored && stored->type != Type::Text && stored->number != 0;
}

std::int32_t SettingsStore::getInt(std::string_view key) const {
    const StoredSetting* stored = find(key);
    return stored && stored->type != Type::Text ? static_cast<std::int32_t>(stored->number) : 0;
}

std::string SettingsStore::getText(std::string_view key) const {
    const StoredSetting* stored = find(key);
    return stored && stored->type == Type::Text ? stored->text : std::string();
}

std::optional<SettingsStore::Type> SettingsStore::typeOf(std::string_view key) const {
    const StoredSetting* stored = find(key);
    return stored ? std::optional<Type>(stored->type) : std::nullopt;
}

bool SettingsStore::setBool(std::string_view key, bool value) {
    return set(key, StoredSetting{Type::Bool, value ? 1 : 0, {}});
}

bool SettingsStore::setInt(std::string_view key, std::int32_t value) {
    return set(key, StoredSetting{Type::Int, value, {}});
}

bool SettingsStore::setText(std::string_view key, std::string_view value) {
    return set(key, StoredSetting{Type::Text, 0, std::string(value)});
}

bool SettingsStore::set(std::string_view key, StoredSetting value) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Nothing was staged for this key, so no commit is made, even if other keys are still pending.
    if (!stageLocked(key, std::move(value))) return true;
    return commitPendingLocked();
}

// The deferred setters stage under the lock and ignore the result, leaving the commit to a later
// call.
void SettingsStore::deferBool(std::string_view key, bool value) {
    std::lock_guard<std::mutex> lock(mutex_);
    stageLocked(key, StoredSetting{Type::Bool, value ? 1 : 0, {}});
}

void SettingsStore::deferInt(std::string_view key, std::int32_t value) {
    std::lock_guard<std::mutex> lock(mutex_);
    stageLocked(key, StoredSetting{Type::Int, value, {}});
}

void SettingsStore::deferText(std::string_view key, std::string_view value) {
    std::lock_guard<std::mutex> lock(mutex_);
    stageLocked(key, StoredSetting{Type::Text, 0, std::string(value)});
}

bool SettingsStore::stageLocked(std::string_view key, StoredSetting value) {
    // Readers get a capped copy while the full text is queued for the file. With a limit of 4,
    // "abcdef" is shown as "abcd" but written whole. As the two then differ, an over-long text is
    // staged again at each set.
    StoredSetting shown = value;
    cap(key, shown);
    // Writing what the file already holds changes nothing, so it costs no wait on the disk.
    if (isDurableLocked(key, value) && shown == value) return false;
    values_.insert_or_assign(std::string(key), std::move(shown));
    // A key staged twice before a commit keeps only its last value.
    pending_.insert_or_assign(std::string(key), std::move(value));
    return true;
}

bool SettingsStore::isDurableLocked(std::string_view key, const StoredSetting& value) const {
    // The comparison below uses the copy in memory, which says nothing about the file while the
    // key is pending or the medium is not File.
    if (medium_ != Medium::File || pending_.find(key) != pending_.end()) return false;
    const StoredSetting* stored = find(key);
    return stored != nullptr && *stored == value;
}

bool SettingsStore::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    return commitPendingLocked();
}

// Every set not yet in the file goes in one commit; what cannot be written stays pending and rides
// along with the next commit.
bool SettingsStore::commitPendingLocked() {
    // With nothing pending this succeeds on every medium, even one that cannot write.
    if (pending_.empty()) return true;
    if (medium_ == Medium::File) {
        // The write is all or none, so the queue is emptied only after complete success.
        if (file_->write(pending_)) {
            pending_.clear();
            // A later failure is logged again, since this run of failures is over.
            unwrittenNoted_ = false;
            return true;
        }
        // The cause is logged before noteUnwrittenLocked sets the flag that silences repeats.
        if (!unwrittenNoted_)
            log("settings: cannot store %zu change(s): %s", pending_.size(), file_->lastError());
    }
    noteUnwrittenLocked();
    return false;
}

void SettingsStore::noteUnwrittenLocked() {
    if (unwrittenNoted_) return;
    unwrittenNoted_ = true;
    if (medium_ == Medium::WaitingForLock) {
        log("settings: changes are kept and written once %s is free", path_.c_str());
    } else if (medium_ == Medium::File) {
        log("settings: changes are kept and tried again with the next one; they are lost if the game closes "
            "first");
    } else {
        log("settings: changes cannot be written to %s; they last until the game closes", path_.c_str());
    }
}

void SettingsStore::limitText(std::string_view key, std::size_t maxBytes) {
    limits_.insert_or_assign(std::string(key), maxBytes);
    // A text already loaded is cut too, but only in memory. Raising the limit later does not bring
    // the cut part back.
    const auto found = values_.find(key);
    if (found != values_.end()) cap(key, found->second);
}

void SettingsStore::cap(std::string_view key, StoredSetting& value) const {
    if (value.type != Type::Text) return;
    const auto limit = limits_.find(key);
    if (limit == limits_.end() || value.text.size() <= limit->second) return;
    const size_t kept = cutAtCharacter(value.text, limit->second);
    // The key is a string_view without a guaranteed terminator, so its length is passed along.
    log("settings: \"%.*s\" holds %zu bytes; only the first %zu are used", static_cast<int>(key.size()),
        key.data(), value.text.size(), kept);
    value.text.resize(kept);
    // resize alone keeps the old capacity, so a huge text would go on holding its memory.
    value.text.shrink_to_fit();
}

const char* SettingsStore::typeName(Type type) {
    return SettingsFile::typeName(type);
}

std::optional<SettingsStore::Type> SettingsStore::typeFromName(std::string_view name) {
    // The initial value only gives the call something to fill; it is not returned for an unknown
    // name.
    Type type = Type::Text;
    return SettingsFile::typeFromName(name, &type) ? std::optional<Type>(type) : std::nullopt;
}

}  // namespace engine
