#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Open TrueType fonts by file, pixel size, outline and boldness, plus the fallback font for the emoji the
// game's font lacks. Works without any GL context.
class FontLibrary {
  public:
    static FontLibrary& shared();
    ~FontLibrary();

    // `file` is a resource name or a path; a font that cannot be opened falls back to the default font, and
    // null comes back only when no font at all can be opened.
    TTF_Font* font(std::string_view file, int pixelSize, int outline = 0, bool bold = false);
    // The fallback for glyphs the main font lacks, or null when none is installed.
    TTF_Font* fallback(int pixelSize, int outline = 0, bool bold = false);
    // Closes every open font with its glyphs, for when the texts that used them have gone: a text borrows
    // its fonts only while it is laid out, and the next one opens again what it needs.
    void closeAll();

    // The font used when a named font does not open.
    static const std::string& defaultFontPath();
    static const std::string& fallbackFontPath();

  private:
    FontLibrary();
    TTF_Font* open(const std::string& path, int pixelSize, int outline, bool bold);

    bool ready_ = false;
    std::map<std::tuple<std::string, int, int, bool>, TTF_Font*> fonts_;
};

}  // namespace engine
