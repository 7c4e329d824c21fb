#include "engine/services/SettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <limits>

#include "engine/services/Log.h"

namespace engine {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)";
constexpr const char* kSelect = "SELECT type, value FROM settings WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

bool isNotAStore(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The file is created (or narrowed) to owner-only before SQLite opens it, so it is never readable by
// others, not even for a moment.
void restrictToOwner(const std::string& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    ::chmod(file.c_str(), 0600);
}

// A file with a sound header can still have broken pages; finding out now beats losing a write later.
bool passesQuickCheck(sqlite3* db) {
    sqlite3_stmt* check = nullptr;
    bool ok = false;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
        const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        ok = answer && std::string_view(answer) == "ok";
    }
    sqlite3_finalize(check);
    return ok;
}

std::string freeAsidePath(const std::string& file) {
    std::string aside = file + ".corrupt";
    for (int n = 1; std::filesystem::exists(aside); ++n) aside = file + ".corrupt." + std::to_string(n);
    return aside;
}

}  // namespace

SettingsStore::SettingsStore(const std::string& dataDir)
    : path_((std::filesystem::path(dataDir) / kFileName).string()) {
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    open(path_);
}

SettingsStore::~SettingsStore() {
    close();
}

void SettingsStore::open(const std::string& file) {
    restrictToOwner(file);
    OpenResult result = openUsable(file);
    if (result == OpenResult::NotAStore) {
        moveAside(file);
        restrictToOwner(file);
        result = openUsable(file);
    }
    persistent_ = result == OpenResult::Ready;
    if (persistent_) return;
    log("settings: cannot use %s; settings are kept in memory for this run", file.c_str());
    if (openUsable(":memory:") != OpenResult::Ready) log("settings: no store at all");
}

SettingsStore::OpenResult SettingsStore::openUsable(const std::string& file) {
    int code = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 2000);
        code = sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    }
    if (code == SQLITE_OK) code = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
    if (code == SQLITE_OK && !passesQuickCheck(db_)) code = SQLITE_CORRUPT;
    if (code == SQLITE_OK && !prepareStatements()) code = sqlite3_errcode(db_);
    if (code == SQLITE_OK) return OpenResult::Ready;

    // A table named settings with other columns fails to prepare with a plain error: it is somebody
    // else's file, as unusable to us as a corrupt one.
    const bool notAStore = isNotAStore(code) || (code & 0xff) == SQLITE_ERROR;
    log("settings: %s: %s", file.c_str(), db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
    close();
    return notAStore ? OpenResult::NotAStore : OpenResult::Unavailable;
}

bool SettingsStore::prepareStatements() {
    return sqlite3_prepare_v3(db_, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &select_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) == SQLITE_OK;
}

void SettingsStore::moveAside(const std::string& file) {
    const std::string aside = freeAsidePath(file);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        log("settings: %s is not a settings store and cannot be moved aside: %s", file.c_str(),
            error.message().c_str());
        return;
    }
    // A rollback journal left beside the broken file belongs to it, not to the fresh store.
    std::filesystem::rename(file + "-journal", aside + "-journal", error);
    log("settings: %s is not a settings store; moved aside to %s, starting with defaults", file.c_str(),
        aside.c_str());
}

void SettingsStore::close() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    select_ = upsert_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

std::optional<SettingsStore::Stored> SettingsStore::read(std::string_view key) const {
    if (!select_) return std::nullopt;
    sqlite3_reset(select_);
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<Stored> stored;
    if (sqlite3_step(select_) == SQLITE_ROW) {
        const char* typeText = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
        const std::optional<Type> type = typeFromName(typeText ? typeText : "");
        if (type) {
            stored = Stored{*type, sqlite3_column_int64(select_, 1), {}};
            if (*type == Type::Text) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
                stored->text.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select_, 1)));
            }
        } else {
            log("settings: key \"%.*s\" has an unknown type; read as unset", static_cast<int>(key.size()),
                key.data());
        }
    }
    sqlite3_reset(select_);
    return stored;
}

// Bool and int are both whole numbers and read as each other; a text never reads as a number, nor a
// number as a text: those give the default.
bool SettingsStore::getBool(std::string_view key) const {
    const std::optional<Stored> stored = read(key);
    return stored && stored->type != Type::Text && stored->number != 0;
}

std::int32_t SettingsStore::getInt(std::string_view key) const {
    const std::optional<Stored> stored = read(key);
    if (!stored || stored->type == Type::Text) return 0;
    if (stored->number < std::numeric_limits<std::int32_t>::min() ||
        stored->number > std::numeric_limits<std::int32_t>::max()) {
        log("settings: key \"%.*s\" holds a number out of range; read as 0", static_cast<int>(key.size()),
            key.data());
        return 0;
    }
    return static_cast<std::int32_t>(stored->number);
}

std::string SettingsStore::getText(std::string_view key) const {
    std::optional<Stored> stored = read(key);
    return stored && stored->type == Type::Text ? std::move(stored->text) : std::string();
}

std::optional<SettingsStore::Type> SettingsStore::typeOf(std::string_view key) const {
    const std::optional<Stored> stored = read(key);
    return stored ? std::optional<Type>(stored->type) : std::nullopt;
}

bool SettingsStore::setBool(std::string_view key, bool value) {
    return write(key, Type::Bool, value ? 1 : 0, nullptr);
}

bool SettingsStore::setInt(std::string_view key, std::int32_t value) {
    return write(key, Type::Int, value, nullptr);
}

bool SettingsStore::setText(std::string_view key, std::string_view value) {
    return write(key, Type::Text, 0, &value);
}

bool SettingsStore::write(std::string_view key, Type type, std::int64_t number,
                          const std::string_view* text) {
    if (!upsert_) return false;
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert_, 2, typeName(type), -1, SQLITE_STATIC);
    if (text) {
        sqlite3_bind_text(upsert_, 3, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_int64(upsert_, 3, number);
    }
    // Autocommit: the statement's own transaction is synced to disk before step returns.
    const int code = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (code == SQLITE_DONE) return true;
    log("settings: cannot store \"%.*s\": %s", static_cast<int>(key.size()), key.data(), sqlite3_errmsg(db_));
    return false;
}

const char* SettingsStore::typeName(Type type) {
    switch (type) {
        case Type::Bool:
            return "bool";
        case Type::Int:
            return "int";
        case Type::Text:
            return "text";
    }
    return "text";
}

std::optional<SettingsStore::Type> SettingsStore::typeFromName(std::string_view name) {
    if (name == "bool") return Type::Bool;
    if (name == "int") return Type::Int;
    if (name == "text") return Type::Text;
    return std::nullopt;
}

}  // namespace engine
