#pragma once

#include <string>

namespace engine {

enum class EditingKey { Backspace, Enter };

// What takes typed text while it has the stage's text focus (a text field).
class TextInputTarget {
  public:
    virtual ~TextInputTarget() = default;
    virtual void insertText(const std::string& text) = 0;
    virtual void editingKey(EditingKey key) = 0;
    // The text an input method is composing and has not committed yet; it replaces the previous one, and an
    // empty text means there is none. `cursor` is in characters within it. Committed text still comes
    // through insertText().
    virtual void setComposition(const std::string& /*text*/, int /*cursor*/) {}
    // A touch that began outside the focus owner's box has ended (after the widgets it landed on had it).
    virtual void touchedOutside() {}
};

}  // namespace engine
