/*
 * Carries out text commands on a running host, one line per call of execute(), and turns the
 * outcome into lines to send back. execute() splits the line and picks a handler, which acts
 * through the host's platform and leaves result lines or an error in the Answer; wireLines() then
 * adds the closing line. Between calls the session remembers the nodes of the last tree, because
 * tap names a node by its place in that list. Handlers whose argument may hold blanks get the raw
 * rest of the line instead of the split words.
 */
#include "host/ControlSession.h"

#include <cjson/cJSON.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "engine/core/Stage.h"
#include "engine/platform/Platform.h"
#include "engine/services/SetClock.h"
#include "engine/services/SettingsStore.h"
#include "engine/testing/SceneDriver.h"
#include "host/DesktopHost.h"

namespace host {

using namespace engine;

namespace {

// Inclusive upper bound for one advance command. The error text in advance() spells the number
// out, so the two change together.
constexpr double kMaxAdvanceSeconds = 3600;

// Runs of blanks and tabs count as one separator, so no word is ever empty and a blank line gives
// no words.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < line.size()) {
        const size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string::npos) break;
        const size_t end = line.find_first_of(" \t", start);
        // For the last word end is npos: substr stops at the end of the line, and at = npos then
        // ends the loop.
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

// What follows the first COUNT words, with the one separating blank removed and the rest kept as typed.
std::string restAfterWords(const std::string& line, size_t count) {
    // With count 3, "set k text  a b" leaves " a b": only the first of the two blanks after "text"
    // is removed. A line that stops at the last counted word gives an empty string.
    size_t at = 0;
    for (size_t i = 0; i < count; ++i) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string::npos) return {};
        at = line.find_first_of(" \t", at);
        if (at == std::string::npos) return {};
    }
    return line.substr(at + 1);
}

// The whole word has to be a number, so "1.5x" is refused. The isfinite test is needed because
// from_chars also accepts "inf" and "nan".
std::optional<double> finiteNumber(const std::string& text) {
    double value = 0;
    auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || failure != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// A value that does not fit T is refused, not wrapped: 2147483648 gives nothing for a 32-bit
// integer.
template <class T>
std::optional<T> integer(const std::string& text) {
    T value{};
    auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || failure != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Design points to two decimals: enough for a tap, and free of float noise in the output.
double rounded(float value) {
    // 12.3456 becomes 1234.56, rounds to 1235 and comes out as 12.35.
    return std::round(static_cast<double>(value) * 100.0) / 100.0;
}

// Gives one node as one line of JSON: the unformatted print adds no line breaks, and a line break
// inside a text or name comes out escaped.
std::string recordJson(const NodeRecord& record) {
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> object(cJSON_CreateObject(), cJSON_Delete);
    cJSON* o = object.get();
    cJSON_AddNumberToObject(o, "id", record.id);
    cJSON_AddNumberToObject(o, "parent", record.parentId);
    cJSON_AddStringToObject(o, "kind", record.kind.c_str());
    cJSON_AddNumberToObject(o, "tag", record.tag);
    cJSON_AddStringToObject(o, "name", record.name.c_str());
    cJSON_AddBoolToObject(o, "visible", record.visible);
    cJSON_AddBoolToObject(o, "touchable", record.touchable);
    cJSON_AddNumberToObject(o, "x", rounded(record.box.origin.x));
    cJSON_AddNumberToObject(o, "y", rounded(record.box.origin.y));
    cJSON_AddNumberToObject(o, "w", rounded(record.box.size.width));
    cJSON_AddNumberToObject(o, "h", rounded(record.box.size.height));
    cJSON_AddStringToObject(o, "text", record.text.c_str());
    cJSON_AddStringToObject(o, "picture", record.picture.c_str());
    // cJSON allocates the printed text separately from the object, so it has its own owner; a null
    // result from printing becomes "{}".
    std::unique_ptr<char, decltype(&cJSON_free)> text(cJSON_PrintUnformatted(o), cJSON_free);
    return text ? std::string(text.get()) : std::string("{}");
}

// The type must be the one the store reports for this key, since it decides which getter is
// called.
std::string storedValue(const SettingsStore& store, const std::string& key, SettingsStore::Type type) {
    switch (type) {
        case SettingsStore::Type::Bool:
            return store.getBool(key) ? "true" : "false";
        case SettingsStore::Type::Int:
            return std::to_string(store.getInt(key));
        case SettingsStore::Type::Text:
            return store.getText(key);
    }
    return {};
}

// A stored value is quoted, so that no value ("ok", "error: x", a second line) can pass for the end of
// an answer.
std::string valueLine(const std::string& value) {
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> string(cJSON_CreateString(value.c_str()), cJSON_Delete);
    std::unique_ptr<char, decltype(&cJSON_free)> text(string ? cJSON_PrintUnformatted(string.get()) : nullptr,
                                                      cJSON_free);
    return std::string(ControlSession::kValuePrefix) + (text ? text.get() : "\"\"");
}

}  // namespace

// Runs one line to completion and reports every refusal through the Answer's error. Command names
// are matched exactly, including case.
ControlSession::Answer ControlSession::execute(const std::string& line) {
    Answer answer;
    const std::vector<std::string> words = splitWords(line);
    // Blank lines and lines whose first word starts with # are marked skipped, and wireLines()
    // then adds no closing line for them.
    if (words.empty() || words.front().starts_with("#")) {
        answer.skipped = true;
        return answer;
    }
    const std::string& command = words.front();
    // Sets the error itself when there are extra words, so the branches below need no else.
    const auto noArguments = [&] {
        if (words.size() == 1) return true;
        answer.error = command + " takes no arguments";
        return false;
    };
    if (command == "advance") {
        advance(words, answer);
    } else if (command == "tree") {
        if (noArguments()) tree(answer);
    } else if (command == "tap") {
        tap(words, answer);
    } else if (command == "tap-at") {
        tapAt(words, answer);
    } else if (command == "drag") {
        drag(words, answer);
    } else if (command == "wheel") {
        wheel(words, answer);
    } else if (command == "back") {
        if (noArguments()) host_.platform().stage().keyReleased(kBackKeyCode);
    } else if (command == "type") {
        // Passing the raw rest keeps the typed blanks: "type  a" enters a blank and then the
        // letter.
        type(restAfterWords(line, 1), answer);
    } else if (command == "key") {
        key(words, answer);
    } else if (command == "background") {
        if (noArguments()) host_.platform().enterBackground();
    } else if (command == "foreground") {
        if (noArguments()) host_.platform().enterForeground();
    } else if (command == "shot") {
        shot(restAfterWords(line, 1), answer);
    } else if (command == "get") {
        get(words, answer);
    } else if (command == "set") {
        set(words, line, answer);
    } else if (command == "quit") {
        if (noArguments()) answer.quit = true;
    } else if (command == "clock") {
        setClock(restAfterWords(line, 1), answer);
    } else if (const DesktopHost::ControlCommand* extra = host_.controlCommand(command)) {
        // The host's own commands are looked up after the built-in names, so they cannot replace
        // one. The handler gets all the words, its own name first, and the string it returns
        // becomes the error.
        answer.error = (*extra)(words);
    } else {
        answer.error = "unknown command \"" + escape(command) + "\"";
    }
    return answer;
}

void ControlSession::advance(const std::vector<std::string>& words, Answer& answer) {
    // A missing, extra or malformed argument leaves this empty, and the test below checks that
    // before reading the value. Zero is accepted.
    const auto seconds = words.size() == 2 ? finiteNumber(words[1]) : std::nullopt;
    if (!seconds || *seconds < 0 || *seconds > kMaxAdvanceSeconds) {
        answer.error = "advance wants SECONDS from 0 to 3600";
        return;
    }
    host_.platform().stage().advance(*seconds);
}

void ControlSession::tree(Answer& answer) {
    // Cleared even when no scene runs, so ids from an earlier listing stop working: after such an
    // empty tree, "tap 0" answers that there is no node 0.
    listed_.clear();
    hasListed_ = true;
    if (!host_.platform().stage().runningScene()) return;
    for (const NodeRecord& record : SceneDriver(host_.platform().stage()).records()) {
        // tap() uses the id as an index into this list, so the ids printed must run 0, 1, 2 in the
        // order of the records.
        listed_.emplace_back(record.node);
        answer.lines.push_back(recordJson(record));
    }
}

void ControlSession::tap(const std::vector<std::string>& words, Answer& answer) {
    const auto id = words.size() == 2 ? integer<int>(words[1]) : std::nullopt;
    if (!id || *id < 0) {
        answer.error = "tap wants a node id from \"tree\"";
        return;
    }
    // Only a session that has never listed takes a listing here, and its lines are thrown away.
    // Later taps keep using the last listing even if the scene has changed, so an id still means
    // the node the caller was shown.
    if (!hasListed_) {
        Answer listing;
        tree(listing);
    }
    const size_t index = static_cast<size_t>(*id);
    // The bounds test comes before the access. A null node can mean a bad index or a node that is
    // gone, which is why the index is tested again below to choose the message.
    Node* node = index < listed_.size() ? listed_[index].get() : nullptr;
    if (index >= listed_.size()) {
        answer.error = "no node " + words[1] + " in the last tree";
    } else if (!node || !node->isRunning()) {
        answer.error = "node " + words[1] + " has left the scene";
    } else if (!SceneDriver(host_.platform().stage()).tap(node)) {
        answer.error = "the tap on node " + words[1] + " reached something else";
    }
}

// The COUNT numbers after the command's name; nothing unless there are exactly that many, all finite.
std::optional<std::vector<float>> ControlSession::numbersOf(const std::vector<std::string>& words,
                                                            size_t count) {
    // The command's name is words[0], so "tap-at 10 20" has three words for a count of 2, and
    // reading starts at index 1.
    if (words.size() != count + 1) return std::nullopt;
    std::vector<float> numbers;
    for (size_t i = 1; i < words.size(); ++i) {
        const auto value = finiteNumber(words[i]);
        if (!value) return std::nullopt;
        numbers.push_back(static_cast<float>(*value));
    }
    return numbers;
}

void ControlSession::tapAt(const std::vector<std::string>& words, Answer& answer) {
    const auto at = numbersOf(words, 2);
    if (!at) {
        answer.error = "tap-at wants X Y in design points";
        return;
    }
    // Unlike tap, this reports nothing about what the point hit; the answer is an error only when
    // the numbers are bad.
    SceneDriver(host_.platform().stage()).tapAt({(*at)[0], (*at)[1]});
}

void ControlSession::drag(const std::vector<std::string>& words, Answer& answer) {
    const auto at = numbersOf(words, 4);
    if (!at) {
        answer.error = "drag wants X1 Y1 X2 Y2 in design points";
        return;
    }
    SceneDriver(host_.platform().stage()).drag({(*at)[0], (*at)[1]}, {(*at)[2], (*at)[3]});
}

void ControlSession::wheel(const std::vector<std::string>& words, Answer& answer) {
    const auto at = numbersOf(words, 3);
    if (!at) {
        answer.error = "wheel wants X Y in design points and DY notches (up positive)";
        return;
    }
    SceneDriver(host_.platform().stage()).wheel({(*at)[0], (*at)[1]}, (*at)[2]);
}

void ControlSession::type(const std::string& rest, Answer& answer) {
    std::string text;
    // Escapes are checked before the focus, so a bad one is reported even when no field could take
    // the text.
    if (!unescape(rest, &text)) {
        answer.error = "type: a backslash starts no known escape (\\n, \\r, \\t, \\\\)";
    } else if (!host_.platform().stage().textInputFocus()) {
        answer.error = "no text field has the focus";
    } else {
        host_.platform().stage().textInput(text);
    }
}

void ControlSession::key(const std::vector<std::string>& words, Answer& answer) {
    static const std::map<std::string, EditingKey> keys = {{"enter", EditingKey::Enter},
                                                           {"backspace", EditingKey::Backspace}};
    // A wrong number of words and an unknown key both end up as keys.end() and share one error.
    const auto found = words.size() == 2 ? keys.find(words[1]) : keys.end();
    if (found == keys.end()) {
        answer.error = "key wants enter or backspace";
    } else if (!host_.platform().stage().textInputFocus()) {
        answer.error = "no text field has the focus";
    } else {
        host_.platform().stage().editingKey(found->second);
    }
}

void ControlSession::shot(const std::string& rest, Answer& answer) {
    // The rest of the line is the file name, blanks included, so "shot my view.png" names one
    // file.
    if (rest.empty()) {
        answer.error = "shot wants a FILE";
        return;
    }
    std::string problem;
    if (!host_.platform().capture(rest, &problem)) answer.error = problem;
}

void ControlSession::get(const std::vector<std::string>& words, Answer& answer) {
    if (words.size() != 2) {
        answer.error = "get wants one KEY";
        return;
    }
    const SettingsStore& store = host_.platform().settings();
    // The stored type is asked for first because it picks the getter. A key without one adds no
    // value line and is not an error, so the caller can tell it from an empty text.
    if (const auto type = store.typeOf(words[1]))
        answer.lines.push_back(valueLine(storedValue(store, words[1], *type)));
}

void ControlSession::set(const std::vector<std::string>& words, const std::string& line, Answer& answer) {
    // Three words are enough at this point because a text may be empty: "set name text" stores an
    // empty string. Bool and int ask for exactly four words further down.
    const auto type = words.size() >= 3 ? SettingsStore::typeFromName(words[2]) : std::nullopt;
    if (!type) {
        answer.error = "set wants KEY bool|int|text VALUE";
        return;
    }
    SettingsStore& store = host_.platform().settings();
    const std::string& key = words[1];
    bool written = false;
    if (*type == SettingsStore::Type::Text) {
        std::string text;
        // Taken from the raw line, since the split words would lose repeated blanks inside the
        // value.
        if (!unescape(restAfterWords(line, 3), &text)) {
            answer.error = "set: a backslash starts no known escape (\\n, \\r, \\t, \\\\)";
            return;
        }
        written = store.setText(key, text);
    } else if (words.size() != 4) {
        answer.error = std::string("set wants one ") + SettingsStore::typeName(*type) + " VALUE";
        return;
    } else if (*type == SettingsStore::Type::Bool) {
        // Any other spelling, such as "1" or "TRUE", is refused here; the comparison in setBool
        // below would otherwise store it as false.
        if (words[3] != "true" && words[3] != "false") {
            answer.error = "a bool is true or false, not \"" + escape(words[3]) + "\"";
            return;
        }
        written = store.setBool(key, words[3] == "true");
    } else {
        const auto number = integer<std::int32_t>(words[3]);
        if (!number) {
            answer.error =
                "an int is a whole number from -2147483648 to 2147483647, not \"" + escape(words[3]) + "\"";
            return;
        }
        written = store.setInt(key, *number);
    }
    if (!written) answer.error = "the store could not write " + key;
}

void ControlSession::setClock(const std::string& rest, Answer& answer) {
    // The date and the time are separated by a blank, so the raw rest is parsed as one piece. If
    // it does not parse, the clock in use stays as it is.
    const auto start = SetClock::parse(rest);
    if (!start) {
        answer.error = "clock wants YYYY-MM-DD HH:MM:SS (a real date and time)";
        return;
    }
    host_.platform().installSetClock(*start);
}

// Result lines come first and one "ok" or "error: " line closes the answer, so a reader can tell
// where it ends.
std::vector<std::string> ControlSession::wireLines(const Answer& answer) {
    std::vector<std::string> lines = answer.lines;
    if (!answer.skipped) lines.push_back(answer.ok() ? "ok" : "error: " + answer.error);
    return lines;
}

// unescape() reverses this. The backslash is escaped too, so a typed backslash followed by n is
// not read back as a line break. Other bytes pass unchanged, which leaves UTF-8 intact.
std::string ControlSession::escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Returns false at the first unknown escape and leaves *out untouched, because the text is built
// in a local string and moved out only at the end.
bool ControlSession::unescape(const std::string& text, std::string* out) {
    static const std::map<char, char> escapes = {{'n', '\n'}, {'r', '\r'}, {'t', '\t'}, {'\\', '\\'}};
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            result += text[i];
            continue;
        }
        // A backslash at the very end has no letter after it and counts as an unknown escape.
        const auto found = i + 1 < text.size() ? escapes.find(text[i + 1]) : escapes.end();
        if (found == escapes.end()) return false;
        result += found->second;
        // Skips the letter just used. Without this, the second of two backslashes would be read
        // again as the start of another escape.
        ++i;
    }
    *out = std::move(result);
    return true;
}

}  // namespace host
