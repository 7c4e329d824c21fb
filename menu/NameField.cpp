#include "menu/NameField.h"

#include "menu/SequenceText.h"

NameField* NameField::create(const std::string& placeholder, const std::string& fontFile, int fontSize) {
    auto* field = track(new NameField());
    field->setPlaceholder(placeholder);
    field->setFontName(fontFile);
    field->setFontSize(fontSize);
    return field;
}

void NameField::insertText(const std::string& text) {
    const std::string clean = SequenceText::withoutSeparator(text);
    if (clean.empty()) return;
    engine::ui::TextField::insertText(clean);
}
