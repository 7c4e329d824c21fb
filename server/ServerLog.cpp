#include "server/ServerLog.h"
#include "net/wire/Keys.h"

#include <cjson/cJSON.h>

#include <array>
#include <cstring>

#include "net/TextCoding.h"

namespace standin {

namespace key = Pawnloom::wire::key;

namespace {

// Members that would let a reader of the log act as a player.
constexpr std::array<const char*, 4> kSecretMembers{key::playerSignature, key::playerSessionId, "key",
                                                    "secretKey"};

// Walks the tree depth first, so secrets nested in arrays or inner objects go too:
// {"a":[{"key":"x"}]} becomes {"a":[{}]}. Numbers and strings have no child, which ends the
// recursion.
void stripSecrets(cJSON* item) {
    if (item == nullptr) return;
    if (cJSON_IsObject(item)) {
        for (const char* name : kSecretMembers) {
            // One delete removes one match, and parsed JSON may hold the same name twice, so this
            // repeats until none is left.
            while (cJSON_GetObjectItemCaseSensitive(item, name) != nullptr) {
                cJSON_DeleteItemFromObjectCaseSensitive(item, name);
            }
        }
    }
    for (cJSON* child = item->child; child != nullptr; child = child->next) stripSecrets(child);
}

// The payload as a JSON value with its secrets taken out; a payload that does not parse is logged by
// size only, since it may be anything.
cJSON* loggedPayload(std::string_view json) {
    cJSON* parsed = cJSON_ParseWithLength(json.data(), json.size());
    if (parsed == nullptr) {
        cJSON* unreadable = cJSON_CreateObject();
        cJSON_AddNumberToObject(unreadable, "unreadablebytes", static_cast<double>(json.size()));
        return unreadable;
    }
    stripSecrets(parsed);
    return parsed;
}

std::string printAndDelete(cJSON* line) {
    char* text = cJSON_PrintUnformatted(line);
    // cJSON escapes quotes, backslashes and control characters but copies every other byte of a client's
    // string as it came: what is not UTF-8 becomes U+FFFD. JSON's own syntax is ASCII, so nothing else
    // changes.
    std::string out = text != nullptr ? Pawnloom::validUtf8(text) : "{}";
    cJSON_free(text);
    cJSON_Delete(line);
    return out;
}

}  // namespace

ServerLog::ServerLog(const std::string& path, bool eventsToStandardError)
    : toStandardError_(eventsToStandardError) {
    // An empty path means no log file was asked for, which is not a failure.
    if (path.empty()) return;
    // Append mode keeps the lines of earlier runs.
    file_ = std::fopen(path.c_str(), "a");
    failed_ = file_ == nullptr;
}

ServerLog::~ServerLog() {
    if (file_ != nullptr) std::fclose(file_);
}

double ServerLog::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void ServerLog::frameIn(long long connection, int code, std::string_view json) {
    if (file_ == nullptr) return;
    cJSON* line = cJSON_CreateObject();
    cJSON_AddNumberToObject(line, "t", now());
    cJSON_AddStringToObject(line, "dir", "in");
    cJSON_AddNumberToObject(line, "conn", static_cast<double>(connection));
    cJSON_AddNumberToObject(line, "code", code);
    // The line object takes over the payload tree, so printAndDelete frees both at once.
    cJSON_AddItemToObject(line, "json", loggedPayload(json));
    writeLine(printAndDelete(line));
}

void ServerLog::frameOut(long long connection, bool reply, int type, int result, std::string_view json) {
    if (file_ == nullptr) return;
    cJSON* line = cJSON_CreateObject();
    cJSON_AddNumberToObject(line, "t", now());
    cJSON_AddStringToObject(line, "dir", "out");
    cJSON_AddNumberToObject(line, "conn", static_cast<double>(connection));
    cJSON_AddNumberToObject(line, "code", type);
    cJSON_AddStringToObject(line, "kind", reply ? "reply" : "update");
    cJSON_AddNumberToObject(line, "result", result);
    cJSON_AddItemToObject(line, "json", loggedPayload(json));
    writeLine(printAndDelete(line));
}

void ServerLog::event(long long connection, std::string_view what) {
    if (toStandardError_) {
        const std::string shown = Pawnloom::validUtf8(what);
        std::fprintf(stderr, "pawnloom-server: conn %lld: %s\n", connection, shown.c_str());
    }
    if (file_ == nullptr) return;
    cJSON* line = cJSON_CreateObject();
    cJSON_AddNumberToObject(line, "t", now());
    cJSON_AddStringToObject(line, "event", std::string(what).c_str());
    cJSON_AddNumberToObject(line, "conn", static_cast<double>(connection));
    writeLine(printAndDelete(line));
}

// Needs an open file_; the callers return early when there is none.
void ServerLog::writeLine(const std::string& line) {
    std::fputs(line.c_str(), file_);
    std::fputc('\n', file_);
    // Tests read the file while the server runs.
    std::fflush(file_);
}

}  // namespace standin
