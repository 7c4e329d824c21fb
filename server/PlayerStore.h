#pragma once

#include <optional>
#include <string>

#include "server/PlayerRecord.h"

struct sqlite3;
struct sqlite3_stmt;

namespace standin {

// Players' balances and counters in one SQLite file (":memory:" keeps them for the run only). Every save is
// its own transaction, committed before it returns, so a restart finds every coin a player had.
class PlayerStore {
  public:
    // Throws std::runtime_error when the file cannot be opened or set up.
    explicit PlayerStore(const std::string& path);
    ~PlayerStore();
    PlayerStore(const PlayerStore&) = delete;
    PlayerStore& operator=(const PlayerStore&) = delete;

    std::optional<PlayerRecord> find(const std::string& id);
    // False (and a line on standard error) when the write failed.
    bool save(const PlayerRecord& record);

  private:
    void execute(const char* sql);
    sqlite3_stmt* prepare(const char* sql);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* find_ = nullptr;
    sqlite3_stmt* save_ = nullptr;
};

}  // namespace standin
