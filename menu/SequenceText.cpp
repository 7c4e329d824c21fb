/*
 * Joins colour indexes or player names into one separated text. For names the placeholders set the
 * number of entries: surplus names are ignored and missing ones filled in.
 */
#include "menu/SequenceText.h"

#include <algorithm>

std::string SequenceText::ofColours(const std::vector<int>& colours) {
    std::string text;
    for (size_t i = 0; i < colours.size(); ++i) {
        if (i > 0) text += kSeparator;
        text += std::to_string(colours[i]);
    }
    return text;
}

std::string SequenceText::ofNames(const std::vector<std::string>& names,
                                  const std::vector<std::string>& placeholders) {
    std::string text;
    for (size_t i = 0; i < placeholders.size(); ++i) {
        if (i > 0) text += kSeparator;
        // With placeholders USER1 and USER2, the single name "A-B" gives "AB-USER2"; a name of
        // only "-" also falls back.
        std::string name = i < names.size() ? withoutSeparator(names[i]) : std::string();
        text += name.empty() ? withoutSeparator(placeholders[i]) : name;
    }
    return text;
}

std::string SequenceText::withoutSeparator(std::string_view name) {
    std::string clean(name);
    clean.erase(std::remove(clean.begin(), clean.end(), kSeparator), clean.end());
    return clean;
}
