#pragma once

#include <map>
#include <optional>
#include <string>

#include "server/PlayerRecord.h"

struct sqlite3;
struct sqlite3_stmt;

namespace standin {

// Players' balances and counters in one SQLite file (":memory:" keeps them for the run only). Saves wait
// in memory for commit(), which writes them all in one transaction: a commit costs the file a sync, a few
// milliseconds of the one thread, however many saves it holds. The poll loop commits before it writes any
// answer to a socket and at the end of each turn, so no answer tells of a coin the file does not hold and
// a restart finds every coin. The store never waits for a file another process holds: a commit the file
// refuses lets go of the file at once and keeps every save for the next one, and the loop meanwhile
// serves everybody else.
class PlayerStore {
  public:
    // Throws std::runtime_error when the file cannot be opened or set up.
    explicit PlayerStore(const std::string& path);
    ~PlayerStore();
    PlayerStore(const PlayerStore&) = delete;
    PlayerStore& operator=(const PlayerStore&) = delete;

    // The player's record, the newest save first; nothing when there is none, or when the file cannot be
    // read now (then unreadable, when given, is set).
    std::optional<PlayerRecord> find(const std::string& id, bool* unreadable = nullptr);
    void save(const PlayerRecord& record);
    // Makes every save since the last commit durable; false when the file refused it (the saves stay).
    bool commit();
    // Saves the file has not taken yet.
    bool hasUnstored() const { return !unstored_.empty(); }

  private:
    void execute(const char* sql);
    sqlite3_stmt* prepare(const char* sql);
    bool write(const PlayerRecord& record);
    bool refused(const char* what);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* find_ = nullptr;
    sqlite3_stmt* save_ = nullptr;
    std::map<std::string, PlayerRecord> unstored_;
    bool failing_ = false;  // reported once until everything is stored again
};

}  // namespace standin
