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
};

}  // namespace engine
