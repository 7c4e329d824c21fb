#pragma once

#include <string>

#include "engine/ui/TextField.h"

// A local player's name field. The names of a local match travel joined by "-", so the field refuses that
// character: it never enters the text, and never counts against the maximum length.
class NameField : public engine::ui::TextField {
  public:
    static NameField* create(const std::string& placeholder, const std::string& fontFile, int fontSize);
    const char* kind() const override { return "TextField"; }

    void insertText(const std::string& text) override;

  protected:
    NameField() = default;
};
