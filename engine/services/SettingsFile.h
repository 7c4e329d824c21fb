#pragma once

#include <string>

#include "engine/services/StoredSetting.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One SQLite connection to a settings file, table settings(key TEXT PRIMARY KEY, type TEXT NOT NULL, value).
// It knows how to tell a usable store from a locked, read-only or foreign file, how to read every valid
// row and how to write many rows in one synced transaction; what to do about each case is the store's.
class SettingsFile {
  public:
    enum class Opened { Writable, Busy, ReadOnly, NotAStore, Unavailable };

    SettingsFile() = default;
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // Opens FILE (never through a symbolic link) for reading and writing, with a write-ahead log synced
    // at each commit. Waits up to BUSY_MS for another process's lock. Only Writable leaves it open.
    Opened open(const std::string& file, int busyMs);
    // Opens FILE for reading only; when even that is refused (another process holds it locked, or its
    // folder cannot be written) it reads the file as it lies, without locks.
    bool openForReading(const std::string& file);
    bool isOpen() const { return db_ != nullptr; }

    // Every row that reads as a key, a known type and a value of that type; other rows are skipped and
    // counted in the log. Stops quietly at the first unreadable page, keeping what came before it.
    StoredSettings readAll() const;
    // Writes ROWS in one transaction: all or none, durable when it returns true.
    bool write(const StoredSettings& rows);
    const char* lastError() const;
    void close();

    static const char* typeName(StoredType type);
    static bool typeFromName(std::string_view name, StoredType* type);

  private:
    int prepareForWriting();
    int checkLayout();
    int exec(const char* sql);
    bool bindAndStep(const std::string& key, const StoredSetting& value);
    bool readable();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::string error_;
};

}  // namespace engine
