/*
 * Wraps one SQLite connection and turns SQLite's result codes into the few outcomes a caller must
 * tell apart. open() connects, checks the pages and the layout, switches on the write-ahead log
 * and leaves a prepared upsert behind; write() needs that statement and runs it once per row
 * inside a transaction. openForReading() prepares no upsert, so after it readAll() works and
 * write() refuses. A failed step leaves its text in error_, which close() clears.
 */
#include "engine/services/SettingsFile.h"

#include <sqlite3.h>

#include <limits>
#include <string_view>

#include "engine/services/Log.h"

namespace engine {

namespace {

// The value column has no declared type, so SQLite keeps integers and texts as they were bound;
// validRow() relies on that to compare the stored class with the type name.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)";
constexpr const char* kSelectAll = "SELECT key, type, value FROM settings";
// Type and value are replaced together, so a key that changes from int to text never keeps the old
// type name.
constexpr const char* kUpsert =
    "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
// Extended result codes carry the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and
// 517 & 0xff is 5, SQLITE_BUSY.
constexpr int kPrimary = 0xff;

SettingsFile::Opened classify(int code) {
    switch (code & kPrimary) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return SettingsFile::Opened::Busy;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_ERROR:  // a table of ours with other columns fails to prepare with a plain error
            return SettingsFile::Opened::NotAStore;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return SettingsFile::Opened::ReadOnly;
        // Everything else, such as an I/O error or a full disk, says nothing about whose file it
        // is, so it must not lead to NotAStore.
        default:
            return SettingsFile::Opened::Unavailable;
    }
}

// A file URI that opens PATH as it lies: no locks, no journal, nothing written.
std::string immutableUri(const std::string& path) {
    // In a URI '?' starts the parameters, '#' the fragment and '%' an escape, so these three are
    // encoded: "a?b#1" becomes "file:a%3fb%231?immutable=1".
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%') {
            uri += "%25";
        } else if (c == '?') {
            uri += "%3f";
        } else if (c == '#') {
            uri += "%23";
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// The view points into SQLite's own buffer and ends with the next step, reset or finalize of the
// statement; copy what must outlive the row. The text is fetched before its byte count, since
// fetching may convert the value and change its length. NULL gives an empty view.
std::string_view columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string_view();
}

// The value of one row when its key, type and value agree with each other.
bool validRow(sqlite3_stmt* row, std::string* key, StoredSetting* value) {
    // The stored classes are checked before any text is fetched, because fetching a number as text
    // would convert it and hide the mismatch.
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT || sqlite3_column_type(row, 1) != SQLITE_TEXT)
        return false;
    *key = std::string(columnText(row, 0));
    if (key->empty() || !SettingsFile::typeFromName(columnText(row, 1), &value->type)) return false;
    if (value->type == StoredType::Text) {
        if (sqlite3_column_type(row, 2) != SQLITE_TEXT) return false;
        value->text = std::string(columnText(row, 2));
        return true;
    }
    if (sqlite3_column_type(row, 2) != SQLITE_INTEGER) return false;
    const std::int64_t number = sqlite3_column_int64(row, 2);
    if (value->type == StoredType::Bool) {
        // Any non-zero number becomes 1, the form setBool() produces, so a loaded flag compares
        // equal to the same flag set again.
        value->number = number != 0 ? 1 : 0;
        return true;
    }
    value->number = number;
    // An int must fit 32 bits: 2147483648 fails here and the row is skipped, rather than wrapping
    // to a negative number in a later cast.
    return number >= std::numeric_limits<std::int32_t>::min() &&
           number <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

SettingsFile::~SettingsFile() {
    close();
}

// Works on a used object too, since the old connection goes first. Any outcome but Writable ends
// with close(), so isOpen() is then false.
SettingsFile::Opened SettingsFile::open(const std::string& file, int busyMs) {
    close();
    int code = sqlite3_open_v2(file.c_str(), &db_,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, busyMs);
        // SQLite quietly opens a file it may not write for reading only.
        if (sqlite3_db_readonly(db_, "main") == 1) {
            // Opening succeeded as far as SQLite is concerned, so its own message would report no
            // error; the reason is set by hand.
            error_ = "the file may only be read";
            code = SQLITE_READONLY;
        } else {
            code = prepareForWriting();
        }
    }
    if (code == SQLITE_OK) return Opened::Writable;
    // A reason set by the checks is more exact than SQLite's last message and is kept. Without a
    // connection only the code can be turned into text.
    if (error_.empty()) error_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    const Opened opened = classify(code);
    // A lock held elsewhere is the store's to report: once, not at every retry while it lasts.
    if (opened != Opened::Busy) log("settings: %s: %s", file.c_str(), error_.c_str());
    // This clears error_ as well, so the message has to be logged before it; lastError() is empty
    // after a failed open.
    close();
    return opened;
}

// Everything is checked before anything is written, so a file that turns out to be somebody else's is
// moved aside exactly as it was found.
int SettingsFile::prepareForWriting() {
    sqlite3_stmt* check = nullptr;
    // If preparing fails, the statement stays null and finalizing it below does nothing.
    int code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (code == SQLITE_OK) {
        // A sound file answers with the single row "ok"; any other first row describes damage. A
        // step that yields no row keeps its own code, so a lock met here still ends as Busy and
        // not as a broken file.
        code = sqlite3_step(check);
        // A file with a sound header can still have broken pages; finding out now beats losing a write later.
        code = code == SQLITE_ROW ? (columnText(check, 0) == "ok" ? SQLITE_OK : SQLITE_CORRUPT) : code;
    }
    sqlite3_finalize(check);
    if (code == SQLITE_OK) code = checkLayout();
    // One sync of the log per commit; the database file itself is only synced at checkpoints.
    if (code == SQLITE_OK) code = exec("PRAGMA journal_mode = WAL");
    if (code == SQLITE_OK) code = exec("PRAGMA synchronous = FULL");
    // Taking the write lock now tells a file another process holds from a free one at start.
    if (code == SQLITE_OK) code = exec("BEGIN IMMEDIATE");
    if (code == SQLITE_OK) {
        code = exec(kSchema);
        code = code == SQLITE_OK ? exec("COMMIT") : code;
        // The result of the rollback is dropped on purpose: CODE must keep the first failure,
        // which classify() judges.
        if (code != SQLITE_OK) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // For an existing table checkLayout() has already prepared the upsert; in a new file it can
    // only be prepared now that the table exists.
    if (code == SQLITE_OK && !upsert_)
        code = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    return code;
}

// Our file holds the one table settings (with its key index) or nothing yet; any other table makes it
// another program's database.
int SettingsFile::checkLayout() {
    sqlite3_stmt* schema = nullptr;
    int code = sqlite3_prepare_v2(db_, "SELECT type, name FROM sqlite_schema", -1, &schema, nullptr);
    bool hasTable = false;
    bool foreign = false;
    // Each row sets the code back to OK to keep the loop going. It ends with SQLITE_DONE, turned
    // into OK below, or with a real error, which is returned.
    while (code == SQLITE_OK && (code = sqlite3_step(schema)) == SQLITE_ROW) {
        const std::string_view type = columnText(schema, 0);
        const std::string_view name = columnText(schema, 1);
        if (type == "table" && name == "settings") {
            hasTable = true;
        } else if (!(type == "index" && name == "sqlite_autoindex_settings_1")) {
            // Views, triggers and added indexes count as foreign as well as tables. An empty
            // schema sets neither flag and passes as a new file.
            foreign = true;
        }
        code = SQLITE_OK;
    }
    sqlite3_finalize(schema);
    if (code == SQLITE_DONE) code = SQLITE_OK;
    if (code == SQLITE_OK && foreign) {
        error_ = "holds tables of another program";
        return SQLITE_NOTADB;
    }
    // Preparing the upsert doubles as the layout test: it fails when a column is missing or when
    // key has no unique constraint for ON CONFLICT to use.
    if (code == SQLITE_OK && hasTable &&
        sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK) {
        error_ = std::string("its settings table has another layout: ") + sqlite3_errmsg(db_);
        return SQLITE_NOTADB;
    }
    return code;
}

int SettingsFile::exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

bool SettingsFile::openForReading(const std::string& file) {
    close();
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr) ==
            SQLITE_OK &&
        readable())
        return true;
    // SQLite may hand out a connection even when opening fails, so it is closed before db_ is
    // overwritten.
    close();
    if (sqlite3_open_v2(immutableUri(file).c_str(), &db_,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW,
                        nullptr) == SQLITE_OK &&
        readable())
        return true;
    close();
    return false;
}

// SQLite opens a file lazily and a successful open proves little; this query makes it read the
// header and schema, where a lock or a foreign format shows.
bool SettingsFile::readable() {
    return sqlite3_exec(db_, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) == SQLITE_OK;
}

StoredSettings SettingsFile::readAll() const {
    StoredSettings rows;
    sqlite3_stmt* select = nullptr;
    // Without a connection, or without a usable settings table, the result is empty and not an
    // error.
    if (!db_ || sqlite3_prepare_v2(db_, kSelectAll, -1, &select, nullptr) != SQLITE_OK) {
        sqlite3_finalize(select);
        return rows;
    }
    int skipped = 0;
    int code = SQLITE_OK;
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key;
        StoredSetting value;
        if (validRow(select, &key, &value)) {
            rows.insert_or_assign(std::move(key), std::move(value));
        } else {
            ++skipped;
        }
    }
    // Rows gathered before the failure are still returned.
    if (code != SQLITE_DONE) log("settings: reading stopped early: %s", sqlite3_errmsg(db_));
    if (skipped > 0) log("settings: %d row(s) hold no valid key, type and value; left out", skipped);
    sqlite3_finalize(select);
    return rows;
}

bool SettingsFile::write(const StoredSettings& rows) {
    if (!upsert_) {
        error_ = "the file is not open for writing";
        return false;
    }
    error_.clear();
    bool ok = exec("BEGIN IMMEDIATE") == SQLITE_OK;
    // The loop ends at the first row that fails, and COMMIT is then not tried.
    for (auto row = rows.begin(); ok && row != rows.end(); ++row) ok = bindAndStep(row->first, row->second);
    ok = ok && exec("COMMIT") == SQLITE_OK;
    if (ok) return true;
    // The message is copied before ROLLBACK runs, since that call replaces SQLite's last error.
    // One already saved by bindAndStep() is closer to the cause and stays.
    if (error_.empty()) error_ = sqlite3_errmsg(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool SettingsFile::bindAndStep(const std::string& key, const StoredSetting& value) {
    sqlite3_reset(upsert_);
    // SQLITE_STATIC makes SQLite use the caller's bytes without a copy, so key and value must stay
    // unchanged until the step is done; the bindings are cleared at the end so no pointer to them
    // remains.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, typeName(value.type), -1, SQLITE_STATIC);
    if (value.type == StoredType::Text) {
        sqlite3_bind_text(upsert_, 3, value.text.data(), static_cast<int>(value.text.size()), SQLITE_STATIC);
    } else {
        // Bool and int both go in as integers, the class validRow() expects for them.
        sqlite3_bind_int64(upsert_, 3, value.number);
    }
    const int code = sqlite3_step(upsert_);
    if (code != SQLITE_DONE) error_ = sqlite3_errmsg(db_);
    // The reset leaves no statement in progress when write() goes on to COMMIT or ROLLBACK.
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return code == SQLITE_DONE;
}

const char* SettingsFile::lastError() const {
    return error_.c_str();
}

void SettingsFile::close() {
    // The statement goes before the connection: sqlite3_close() refuses to close while a prepared
    // statement is left.
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    error_.clear();
}

const char* SettingsFile::typeName(StoredType type) {
    switch (type) {
        case StoredType::Bool:
            return "bool";
        case StoredType::Int:
            return "int";
        case StoredType::Text:
            return "text";
    }
    return "text";
}

bool SettingsFile::typeFromName(std::string_view name, StoredType* type) {
    if (name == "bool") {
        *type = StoredType::Bool;
    } else if (name == "int") {
        *type = StoredType::Int;
    } else if (name == "text") {
        *type = StoredType::Text;
    } else {
        // TYPE is left untouched for an unknown name.
        return false;
    }
    return true;
}

}  // namespace engine
