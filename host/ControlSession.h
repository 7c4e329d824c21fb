#pragma once

// The control mode's commands: tests and demos drive the real game through them, one command a line, on
// the virtual clock (time passes only through "advance"). Each command answers zero or more lines, then
// "ok" or "error: MESSAGE".
//
//   advance SECONDS              run frames of 1/60 s for that much clock time (at most an hour)
//   tree                         one JSON object a node of the running scene, depth first in draw order
//   tap ID                       touch began and ended at the centre of node ID of the last "tree" (of a
//                                fresh walk before the first); an error when the tap reached neither that
//                                node nor one of its ancestors (the touch is still delivered)
//   tap-at X Y                   the same at a design point
//   drag X1 Y1 X2 Y2             touch began at the first design point, moved to the second in eight
//                                steps and ended there (scrolls a list)
//   wheel X Y DY                 the mouse wheel turned DY notches (up positive, fractions for a fine
//                                wheel) with the pointer at a design point: scrolls the list under it
//   back                         the back key
//   type TEXT                    TEXT (the rest of the line) into the focused text field
//   key enter|backspace          an editing key of the focused text field
//   background, foreground       the application's life-cycle events
//   shot FILE                    the current frame as a PNG file (needs a drawing backend)
//   get KEY                      one line "value " and the stored value as a JSON string ("value \"25000\"",
//                                "value \"ok\""); no line for a key never set
//   set KEY bool|int|text VALUE  stores VALUE (text: the rest of the line)
//   clock YYYY-MM-DD HH:MM:SS    sets the game's wall clock to that local time; it runs on with "advance"
//   quit                         ends the session
//
// A command the engine does not know goes to the one the host registered under its first word
// (DesktopHost::addControlCommand), for example the kit stand-ins' "kit ads reward".
//
// Blank lines and lines starting with "#" are skipped without an answer. Texts taken by "set" and "type"
// use the escapes \n, \r, \t and \\, so that one value stays on one line; "get" and "tree" print JSON.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/WeakRef.h"

namespace engine {
class Node;
}

namespace host {

class DesktopHost;

class ControlSession {
  public:
    struct Answer {
        std::vector<std::string> lines;
        std::string error;  // empty for "ok"
        bool quit = false;
        bool skipped = false;  // a blank line or a comment: nothing is printed
        bool ok() const { return error.empty(); }
    };

    // What starts the one line of a "get" answer.
    static constexpr const char* kValuePrefix = "value ";

    explicit ControlSession(DesktopHost& host) : host_(host) {}

    Answer execute(const std::string& line);

    // Every line of ANSWER as it goes on the wire, the last one "ok" or "error: ...".
    static std::vector<std::string> wireLines(const Answer& answer);
    static std::string escape(const std::string& text);
    // False for a backslash that starts no known escape.
    static bool unescape(const std::string& text, std::string* out);

  private:
    void advance(const std::vector<std::string>& words, Answer& answer);
    void tree(Answer& answer);
    void tap(const std::vector<std::string>& words, Answer& answer);
    void tapAt(const std::vector<std::string>& words, Answer& answer);
    void drag(const std::vector<std::string>& words, Answer& answer);
    void wheel(const std::vector<std::string>& words, Answer& answer);
    static std::optional<std::vector<float>> numbersOf(const std::vector<std::string>& words, size_t count);
    void type(const std::string& rest, Answer& answer);
    void key(const std::vector<std::string>& words, Answer& answer);
    void shot(const std::string& rest, Answer& answer);
    void get(const std::vector<std::string>& words, Answer& answer);
    void set(const std::vector<std::string>& words, const std::string& line, Answer& answer);
    void setClock(const std::string& rest, Answer& answer);

    DesktopHost& host_;
    // The nodes of the last "tree", by id.
    std::vector<engine::WeakRef<engine::Node>> listed_;
    bool hasListed_ = false;
};

}  // namespace host
