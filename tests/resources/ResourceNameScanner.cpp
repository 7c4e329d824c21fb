/*
 * Splits C++ text into its string literals and keeps those that look like resource names. Comments
 * and character literals are consumed without being reported, so a quote inside them does not open
 * a string. The two pattern functions share one regular expression, so a name that isPattern()
 * accepts is one that expand() can fill in.
 */
#include "tests/resources/ResourceNameScanner.h"

#include <array>
#include <regex>

namespace {

constexpr std::array<std::string_view, 6> kExtensions = {".png", ".jpg", ".plist", ".tmx", ".ttf", ".mp3"};

bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

const std::regex& placeholder() {
    static const std::regex re("%0?[0-9]*[diu]");
    return re;
}

}  // namespace

std::vector<std::string> ResourceNameScanner::namesIn(std::string_view source) {
    std::vector<std::string> names;
    for (auto& literal : literalsIn(source))
        if (looksLikeResource(literal)) names.push_back(std::move(literal));
    return names;
}

bool ResourceNameScanner::isPattern(std::string_view name) {
    return std::regex_search(name.begin(), name.end(), placeholder());
}

std::string ResourceNameScanner::expand(std::string_view pattern, int number) {
    std::string text(pattern);
    std::smatch match;
    // The match refers into text, so text must stay unchanged until the prefix and suffix are read
    // below.
    if (!std::regex_search(text, match, placeholder())) return text;
    // "%d", "%i", "%u" or a width such as "%02d": pad the number to the width, with zeros when asked.
    const std::string conversion = match.str().substr(1, match.length() - 2);
    // For "%02d" the conversion is "02", which gives zeros and a width of 2, so 7 becomes "07".
    // For "%d" it is empty and the width is 0.
    const bool zeros = !conversion.empty() && conversion[0] == '0';
    const size_t width = conversion.empty() ? 0 : static_cast<size_t>(std::stoi(conversion));
    std::string digits = std::to_string(number);
    if (digits.size() < width) digits.insert(0, width - digits.size(), zeros ? '0' : ' ');
    return match.prefix().str() + digits + match.suffix().str();
}

// A small lexer: enough of C++ to tell comments, character literals and string literals apart.
std::vector<std::string> ResourceNameScanner::literalsIn(std::string_view source) {
    std::vector<std::string> literals;
    size_t i = 0;
    const size_t n = source.size();
    while (i < n) {
        char c = source[i];
        if (c == '/' && i + 1 < n && source[i + 1] == '/') {
            while (i < n && source[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && source[i + 1] == '*') {
            size_t end = source.find("*/", i + 2);
            i = end == std::string_view::npos ? n : end + 2;
        } else if (c == 'R' && i + 1 < n && source[i + 1] == '"') {
            size_t open = source.find('(', i + 2);
            if (open == std::string_view::npos) break;
            std::string close = ")";
            // The closing mark repeats the delimiter: R"x( is closed by )x", so a plain )" inside
            // the text does not end it.
            close += source.substr(i + 2, open - i - 2);
            close += '"';
            size_t end = source.find(close, open + 1);
            // An unclosed raw string ends the scan, and the literals found so far are still
            // returned.
            if (end == std::string_view::npos) break;
            literals.emplace_back(source.substr(open + 1, end - open - 1));
            i = end + close.size();
        } else if (c == '"' || c == '\'') {
            std::string text;
            ++i;
            // An unescaped newline also stops the literal, so an unmatched quote does not swallow
            // the lines after it.
            while (i < n && source[i] != c && source[i] != '\n') {
                // The backslash is dropped and the next character is taken as it is: \" does not
                // close the literal, and \n yields the letter n.
                if (source[i] == '\\' && i + 1 < n) ++i;
                text.push_back(source[i]);
                ++i;
            }
            ++i;
            if (c == '"') literals.push_back(std::move(text));
        } else {
            ++i;
        }
    }
    return literals;
}

bool ResourceNameScanner::looksLikeResource(std::string_view literal) {
    bool hasExtension = false;
    for (auto ext : kExtensions)
        if (endsWith(literal, ext) && literal.size() > ext.size()) hasExtension = true;
    if (!hasExtension) return false;
    // Absolute paths are system files and "scheme://" texts are web addresses, not game resources.
    if (literal.front() == '/' || literal.find("://") != std::string_view::npos) return false;
    return literal.find("%s") == std::string_view::npos;
}
