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
    // Even a commit left empty by the separator goes through: it ends a composition in progress.
    engine::ui::TextField::insertText(SequenceText::withoutSeparator(text));
}
