/*
 * Turns each recorded call into a timestamped entry, writes it as a JSON line if a file is open,
 * and then keeps it in memory. Queries read the memory copy, so they work with no file and still
 * see entries whose write failed. Write failures change only failing_, which decides when the log
 * is told.
 */
#include "engine/services/Journal.h"

#include <cjson/cJSON.h>
#include <fcntl.h>
#include <unistd.h>

#include <memory>

#include "engine/services/Log.h"

namespace engine {

namespace {

cJSON* toJson(const Journal::Arg& arg) {
    struct Visitor {
        cJSON* operator()(const std::string& text) const { return cJSON_CreateString(text.c_str()); }
        // cJSON holds numbers as doubles, so a whole number beyond 2^53 may lose digits in the
        // line; the entry in memory keeps them.
        cJSON* operator()(long long number) const { return cJSON_CreateNumber(static_cast<double>(number)); }
        cJSON* operator()(bool flag) const { return cJSON_CreateBool(flag); }
        cJSON* operator()(double number) const { return cJSON_CreateNumber(number); }
    };
    return std::visit(Visitor{}, arg);
}

}  // namespace

Journal::Journal(std::function<double()> clock) : clock_(std::move(clock)) {}

Journal::~Journal() {
    if (file_) std::fclose(file_);
}

bool Journal::openFile(const std::string& path) {
    // What the game did is the player's own business, like the settings store.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    std::FILE* file = fd < 0 ? nullptr : fdopen(fd, "a");
    if (!file) {
        // fdopen takes over the descriptor only when it succeeds; otherwise it must be closed
        // here.
        if (fd >= 0) ::close(fd);
        log("journal: cannot open %s", path.c_str());
        return false;
    }
    // The old file is closed only once the new one is open, so a failed call leaves the journal
    // writing where it did.
    if (file_) std::fclose(file_);
    file_ = file;
    path_ = path;
    failing_ = false;
    return true;
}

void Journal::record(const std::string& what, std::vector<Arg> args) {
    Entry entry{clock_ ? clock_() : 0.0, what, std::move(args)};
    if (file_) {
        const std::string line = toJsonLine(entry) + "\n";
        // A test reads the file while the game still runs, and a crash must not lose the tail.
        const bool written =
            std::fwrite(line.data(), 1, line.size(), file_) == line.size() && std::fflush(file_) == 0;
        noteWrite(written);
    }
    // Moved last, since the line above is built from the entry.
    entries_.push_back(std::move(entry));
}

// A full disk fails every line: the log says so once, and again once lines get through after it.
void Journal::noteWrite(bool written) {
    if (!written) std::clearerr(file_);
    // Returns when nothing changed: a success while not failing, or a failure while already
    // failing.
    if (written == !failing_) return;
    failing_ = !written;
    if (failing_) {
        log("journal: cannot write to %s; lines are lost until it can", path_.c_str());
    } else {
        log("journal: writing to %s again", path_.c_str());
    }
}

std::vector<Journal::Entry> Journal::entriesFor(const std::string& what) const {
    std::vector<Entry> found;
    for (const Entry& entry : entries_) {
        if (entry.what == what) found.push_back(entry);
    }
    return found;
}

// Without a clock, "vibrate" with 0.5 gives {"t":0,"what":"vibrate","args":[0.5]}. The object owns
// the array and its items, so deleting it frees them all; a failed print gives an empty string.
std::string Journal::toJsonLine(const Entry& entry) {
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> object(cJSON_CreateObject(), cJSON_Delete);
    cJSON_AddNumberToObject(object.get(), "t", entry.t);
    cJSON_AddStringToObject(object.get(), "what", entry.what.c_str());
    cJSON* args = cJSON_AddArrayToObject(object.get(), "args");
    for (const Arg& arg : entry.args) cJSON_AddItemToArray(args, toJson(arg));
    std::unique_ptr<char, decltype(&cJSON_free)> text(cJSON_PrintUnformatted(object.get()), cJSON_free);
    return text ? std::string(text.get()) : std::string();
}

}  // namespace engine
