#pragma once

#include <sqlite3.h>

#include <string>

namespace Pawnloom::Testing {

// How many players the stand-in's database file at PATH holds (with ID only those under it), read beside
// the running server the way a restart would find them; -1 when the file cannot be read.
inline int storedPlayerRows(const std::string& path, const std::string& id = "") {
    sqlite3* db = nullptr;
    int rows = -1;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM players WHERE ?1 = '' OR id = ?1", -1, &count, nullptr);
        sqlite3_bind_text(count, 1, id.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(count) == SQLITE_ROW) rows = sqlite3_column_int(count, 0);
        sqlite3_finalize(count);
    }
    sqlite3_close(db);
    return rows;
}

}  // namespace Pawnloom::Testing
