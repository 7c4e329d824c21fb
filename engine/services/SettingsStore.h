#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The game's persistent key-value store: one SQLite file "settings.db" in the data folder, one table
// settings(key TEXT PRIMARY KEY, type TEXT NOT NULL, value). Every set is committed before it returns,
// so a value survives the process being killed right after. A missing key reads as false, 0 or "".
// A file that is not a usable store is moved aside as "settings.db.corrupt" and a fresh store begins.
class SettingsStore {
  public:
    enum class Type { Bool, Int, Text };

    // Opens (or creates) DATA_DIR/settings.db; the folder is created when missing. Never throws: when
    // no file can be used at all, the store keeps its values in memory for this run and says so in
    // the log.
    explicit SettingsStore(const std::string& dataDir);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    static constexpr const char* kFileName = "settings.db";

    bool getBool(std::string_view key) const;
    std::int32_t getInt(std::string_view key) const;
    std::string getText(std::string_view key) const;
    // The type KEY was last set with, or nothing when it was never set.
    std::optional<Type> typeOf(std::string_view key) const;

    // Each set replaces the key's type and value and is durable when it returns; false (and a log
    // line) when the write failed.
    bool setBool(std::string_view key, bool value);
    bool setInt(std::string_view key, std::int32_t value);
    bool setText(std::string_view key, std::string_view value);

    // Every set is already durable; kept so callers can state where they rely on it.
    void flush() {}

    const std::string& path() const { return path_; }
    // True when the store reached its file; false when it fell back to memory.
    bool persistent() const { return persistent_; }

    static const char* typeName(Type type);
    static std::optional<Type> typeFromName(std::string_view name);

  private:
    struct Stored {
        Type type = Type::Text;
        std::int64_t number = 0;
        std::string text;
    };
    enum class OpenResult { Ready, NotAStore, Unavailable };

    std::optional<Stored> read(std::string_view key) const;
    void open(const std::string& file);
    OpenResult openUsable(const std::string& file);
    void moveAside(const std::string& file);
    void close();
    bool prepareStatements();
    bool write(std::string_view key, Type type, std::int64_t number, const std::string_view* text);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    bool persistent_ = false;
};

}  // namespace engine
