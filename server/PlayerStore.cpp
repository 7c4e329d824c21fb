/*
 * Holds changed player records in a map and moves them to SQLite in a single transaction, so a
 * lookup asks the map first and the table second. Saving touches memory only; a commit writes each
 * waiting record through one prepared statement and empties the map after COMMIT has succeeded. A
 * failure on the way goes through one exit that rolls back and leaves the map whole for the next
 * try. The handle and its two statements live as long as the object.
 */
#include "server/PlayerStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace standin {
namespace {

// How long the set-up and the last commit of a run wait for a file another process holds.
constexpr int kSetUpWaitMs = 2000;

}  // namespace

PlayerStore::PlayerStore(const std::string& path) {
    if (path != ":memory:") {
        // A directory that cannot be made is not reported here: the open below then fails and
        // gives the reason. For "data/players.db" the parent is "data"; for "players.db" it is
        // empty and nothing is made.
        std::error_code ignored;
        const std::filesystem::path parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
    }
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        // SQLite can hand back a handle even when the open fails: the reason is read from it
        // before it is closed.
        const std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open the player database " + path + ": " + reason);
    }
    try {
        sqlite3_busy_timeout(db_, kSetUpWaitMs);
        execute(
            "CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, balance INTEGER NOT NULL, "
            "played INTEGER NOT NULL, won INTEGER NOT NULL)");
        find_ = prepare("SELECT balance, played, won FROM players WHERE id = ?1");
        save_ = prepare(
            "INSERT INTO players (id, balance, played, won) VALUES (?1, ?2, ?3, ?4) "
            "ON CONFLICT(id) DO UPDATE SET balance = ?2, played = ?3, won = ?4");
        // From now on a file another process holds is never waited for: the one thread serves every player.
        sqlite3_busy_timeout(db_, 0);
    } catch (...) {
        // The destructor does not run when the constructor throws, so this cleans up. save_ is
        // prepared last and is still null here; finalizing a null find_ does nothing.
        sqlite3_finalize(find_);
        sqlite3_close(db_);
        throw;
    }
}

PlayerStore::~PlayerStore() {
    // At the end of a run there is nobody else to serve: waiting a little for a busy file keeps the coins.
    if (!commit()) {
        sqlite3_busy_timeout(db_, kSetUpWaitMs);
        commit();
    }
    // Statements go before the handle: sqlite3_close refuses to close while one of them is left.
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

std::optional<PlayerRecord> PlayerStore::find(const std::string& id, bool* unreadable) {
    if (unreadable != nullptr) *unreadable = false;
    // The file may still hold older numbers: with 100 stored and a save of 80 waiting, the answer
    // has to be 80.
    if (const auto kept = unstored_.find(id); kept != unstored_.end()) return kept->second;
    sqlite3_reset(find_);
    sqlite3_bind_text(find_, 1, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
    std::optional<PlayerRecord> record;
    const int step = sqlite3_step(find_);
    if (step == SQLITE_ROW) {
        record = PlayerRecord{id, sqlite3_column_int(find_, 0), sqlite3_column_int(find_, 1),
                              sqlite3_column_int(find_, 2)};
    } else if (step != SQLITE_DONE) {
        // SQLITE_DONE means there is no such player. Any other result, such as a file that is busy
        // now, sets the flag, so the caller can tell a new player from one it could not read.
        std::fprintf(stderr, "pawnloom-server: could not read a player: %s\n", sqlite3_errmsg(db_));
        if (unreadable != nullptr) *unreadable = true;
    }
    // A statement left standing on its row would keep its read lock on the file.
    sqlite3_reset(find_);
    return record;
}

void PlayerStore::save(const PlayerRecord& record) {
    // A later save of the same player replaces the waiting one: balances 100, 90 and 80 between
    // two commits write one row with 80.
    unstored_[record.id] = record;
}

bool PlayerStore::write(const PlayerRecord& record) {
    sqlite3_reset(save_);
    sqlite3_bind_text(save_, 1, record.id.data(), static_cast<int>(record.id.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(save_, 2, record.balance);
    sqlite3_bind_int(save_, 3, record.gamesPlayed);
    sqlite3_bind_int(save_, 4, record.gamesWon);
    const bool written = sqlite3_step(save_) == SQLITE_DONE;
    sqlite3_reset(save_);
    return written;
}

bool PlayerStore::commit() {
    if (unstored_.empty()) return true;
    // IMMEDIATE asks for the write lock at the start, so a file held by another writer refuses
    // here, before any row is written.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return refused("could not save the players' changes");
    }
    for (const auto& [id, record] : unstored_) {
        if (!write(record)) return refused("could not save a player");
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return refused("could not store the players' changes");
    }
    unstored_.clear();
    if (failing_)
        std::fprintf(stderr, "pawnloom-server: the players' changes the file had refused are stored\n");
    failing_ = false;
    return true;
}

bool PlayerStore::refused(const char* what) {
    if (!failing_) {
        // Printed before the rollback below, which would replace SQLite's message with its own
        // outcome. After a refused BEGIN no transaction is open, and the rollback is skipped.
        std::fprintf(stderr, "pawnloom-server: %s: %s; kept for the next commit\n", what,
                     sqlite3_errmsg(db_));
    }
    failing_ = true;
    // Holding the file's lock while it is busy would only keep the other process waiting for us.
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

}  // namespace standin
