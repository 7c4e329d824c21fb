#include "server/ServerLog.h"
#include "net/wire/Keys.h"

#include <cjson/cJSON.h>

#include <array>
#include <cstring>

namespace standin {

namespace key = Pawnloom::wire::key;

namespace {

// Members that would let a reader of the log act as a player.
constexpr std::array<const char*, 4> kSecretMembers{key::playerSignature, key::playerSessionId, "key",
                                                    "secretKey"};

void stripSecrets(cJSON* item) {
    if (item == nullptr) return;
    if (cJSON_IsObject(item)) {
        for (const char* name : kSecretMembers) {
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

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Bytes of the well-formed UTF-8 character at TEXT[AT], or 0 when they are not one (a stray or missing
// continuation byte, an overlong form, a surrogate, past U+10FFFF).
std::size_t characterLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[at + i]))) return 0;
    }
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (lead == 0xE0 && second < 0xA0) return 0;   // overlong
    if (lead == 0xED && second >= 0xA0) return 0;  // a surrogate
    if (lead == 0xF0 && second < 0x90) return 0;   // overlong
    if (lead == 0xF4 && second >= 0x90) return 0;  // past U+10FFFF
    return length;
}

// cJSON escapes quotes, backslashes and control characters but copies every other byte of a client's
// string as it came; each byte that starts no well-formed character becomes U+FFFD. JSON's own syntax is
// ASCII, so nothing else changes.
std::string withValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = characterLength(text, at);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++at;
            continue;
        }
        out.append(text, at, length);
        at += length;
    }
    return out;
}

std::string printAndDelete(cJSON* line) {
    char* text = cJSON_PrintUnformatted(line);
    std::string out = text != nullptr ? withValidUtf8(text) : "{}";
    cJSON_free(text);
    cJSON_Delete(line);
    return out;
}

}  // namespace

ServerLog::ServerLog(const std::string& path, bool eventsToStandardError)
    : toStandardError_(eventsToStandardError) {
    if (path.empty()) return;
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
        const std::string shown = withValidUtf8(what);
        std::fprintf(stderr, "pawnloom-server: conn %lld: %s\n", connection, shown.c_str());
    }
    if (file_ == nullptr) return;
    cJSON* line = cJSON_CreateObject();
    cJSON_AddNumberToObject(line, "t", now());
    cJSON_AddStringToObject(line, "event", std::string(what).c_str());
    cJSON_AddNumberToObject(line, "conn", static_cast<double>(connection));
    writeLine(printAndDelete(line));
}

void ServerLog::writeLine(const std::string& line) {
    std::fputs(line.c_str(), file_);
    std::fputc('\n', file_);
    // Tests read the file while the server runs.
    std::fflush(file_);
}

}  // namespace standin
