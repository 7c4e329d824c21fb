/*
 * Keeps player records in SQLite through one connection and two statements prepared once and
 * reused. The first save after a commit opens a transaction, later saves join it, and commit()
 * ends it. SQLite's autocommit flag is the only record of whether one is open.
 */
#include "server/PlayerStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace standin {

PlayerStore::PlayerStore(const std::string& path) {
    if (path != ":memory:") {
        std::error_code ignored;
        const std::filesystem::path parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
    }
    // A failed open usually still yields a handle that has to be closed. The error text belongs to
    // that handle, so it is copied before the close.
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        const std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open the player database " + path + ": " + reason);
    }
    try {
        // A locked file is retried for up to 2000 ms before a call fails as busy.
        sqlite3_busy_timeout(db_, 2000);
        execute(
            "CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, balance INTEGER NOT NULL, "
            "played INTEGER NOT NULL, won INTEGER NOT NULL)");
        find_ = prepare("SELECT balance, played, won FROM players WHERE id = ?1");
        save_ = prepare(
            "INSERT INTO players (id, balance, played, won) VALUES (?1, ?2, ?3, ?4) "
            "ON CONFLICT(id) DO UPDATE SET balance = ?2, played = ?3, won = ?4");
    } catch (...) {
        sqlite3_finalize(find_);
        sqlite3_close(db_);
        throw;
    }
}

PlayerStore::~PlayerStore() {
    // Closing the connection would roll back an open transaction, so the pending saves are
    // committed first.
    commit();
    sqlite3_finalize(find_);
    sqlite3_finalize(save_);
    sqlite3_close(db_);
}

void PlayerStore::execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string reason = message != nullptr ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error("player database: " + reason);
    }
}

sqlite3_stmt* PlayerStore::prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
        throw std::runtime_error(std::string("player database: ") + sqlite3_errmsg(db_));
    }
    return statement;
}

// Empty for an unknown id. Saves not yet committed are seen too, since they were made on this same
// connection.
std::optional<PlayerRecord> PlayerStore::find(const std::string& id) {
    sqlite3_reset(find_);
    sqlite3_bind_text(find_, 1, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
    std::optional<PlayerRecord> record;
    if (sqlite3_step(find_) == SQLITE_ROW) {
        record = PlayerRecord{id, sqlite3_column_int(find_, 0), sqlite3_column_int(find_, 1),
                              sqlite3_column_int(find_, 2)};
    }
    // Ends the read at once rather than leaving it open until the next call.
    sqlite3_reset(find_);
    return record;
}

bool PlayerStore::save(const PlayerRecord& record) {
    // Asked of the connection, not remembered: a failed write may have ended the transaction already.
    if (sqlite3_get_autocommit(db_) != 0 &&
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "pawnloom-server: could not save a player: %s\n", sqlite3_errmsg(db_));
        return false;
    }
    sqlite3_reset(save_);
    sqlite3_bind_text(save_, 1, record.id.data(), static_cast<int>(record.id.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(save_, 2, record.balance);
    sqlite3_bind_int(save_, 3, record.gamesPlayed);
    sqlite3_bind_int(save_, 4, record.gamesWon);
    // Success means the row is in the open transaction; it becomes durable only with commit().
    const bool saved = sqlite3_step(save_) == SQLITE_DONE;
    if (!saved) std::fprintf(stderr, "pawnloom-server: could not save a player: %s\n", sqlite3_errmsg(db_));
    sqlite3_reset(save_);
    return saved;
}

void PlayerStore::commit() {
    // Nonzero means no transaction is open, so there is nothing to commit.
    if (sqlite3_get_autocommit(db_) != 0) return;
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return;
    std::fprintf(stderr, "pawnloom-server: could not store the players' changes: %s\n", sqlite3_errmsg(db_));
    // A busy file leaves the transaction open, and the next commit tries again with every save in it.
}

}  // namespace standin
