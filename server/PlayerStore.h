#pragma once

#include <optional>
#include <string>

#include "server/PlayerRecord.h"

struct sqlite3;
struct sqlite3_stmt;

namespace standin {

// Players' balances and counters in one SQLite file (":memory:" keeps them for the run only). Saves share
// one transaction until commit(): a commit costs the file a sync, a few milliseconds of the one thread,
// however many saves it holds. The poll loop commits before it writes any answer to a socket and at the
// end of each turn, so no answer tells of a coin the file does not hold and a restart finds every coin.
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
    // Makes every save since the last commit durable; nothing to do when there was none.
    void commit();

  private:
    void execute(const char* sql);
    sqlite3_stmt* prepare(const char* sql);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* find_ = nullptr;
    sqlite3_stmt* save_ = nullptr;
};

}  // namespace standin
