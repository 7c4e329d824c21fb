#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// A record of every call the game makes to its platform (host bridge, kits, vibration, screen, URLs,
// sound effects), so that tests and demos can check what the game asked for. Each call is one JSON
// line {"t":CLOCK,"what":WHAT,"args":[...]}; lines go to an optional file and to an in-memory copy.
// Used on the main thread only, like the calls it records.
class Journal {
  public:
    using Arg = std::variant<std::string, long long, bool, double>;
    struct Entry {
        double t = 0;
        std::string what;
        std::vector<Arg> args;
    };

    // The clock gives the stage time in seconds; without one every entry carries t = 0.
    explicit Journal(std::function<double()> clock = {});
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // Appends to FILE from now on (creating it, owner-only); false and a log line when it cannot be opened.
    bool openFile(const std::string& path);
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

    void record(const std::string& what, std::vector<Arg> args = {});

    const std::vector<Entry>& entries() const { return entries_; }
    // The entries whose "what" is exactly WHAT, oldest first.
    std::vector<Entry> entriesFor(const std::string& what) const;
    void clear() { entries_.clear(); }

    static std::string toJsonLine(const Entry& entry);

  private:
    std::function<double()> clock_;
    std::vector<Entry> entries_;
    void noteWrite(bool written);

    std::FILE* file_ = nullptr;
    std::string path_;
    bool failing_ = false;
};

}  // namespace engine
