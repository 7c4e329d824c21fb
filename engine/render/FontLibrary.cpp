/*
 * Finds font files and opens them through SDL_ttf, once for each mix of path, pixel size, outline
 * and boldness. font() and fallback() choose a path, and open() answers from fonts_ or loads the
 * file. The library owns what it returns: callers must not close a font, nor keep it past
 * closeAll().
 */
#include "engine/render/FontLibrary.h"

#include <SDL2/SDL_log.h>
#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <initializer_list>

#include "engine/core/Resources.h"

namespace engine {
namespace {

std::string firstExisting(std::initializer_list<const char*> candidates) {
    std::error_code ec;
    for (const char* candidate : candidates) {
        // The candidates stand in order of preference. With the error code, a path that cannot be
        // examined counts as missing instead of throwing.
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

std::string resolve(std::string_view file) {
    if (auto path = Resources::fullPath(file)) return *path;
    std::error_code ec;
    std::filesystem::path direct{std::string(file)};
    // A relative path that is no resource resolves to nothing, and font() then takes the default.
    if (direct.is_absolute() && std::filesystem::is_regular_file(direct, ec)) return direct.string();
    return {};
}

}  // namespace

FontLibrary& FontLibrary::shared() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    ready_ = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ready_) SDL_Log("Fonts: TrueType start failed: %s", TTF_GetError());
}

FontLibrary::~FontLibrary() {
    closeAll();
    if (ready_) TTF_Quit();
}

void FontLibrary::closeAll() {
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    // This also forgets the failed opens, so those files are tried again.
    fonts_.clear();
}

const std::string& FontLibrary::defaultFontPath() {
    // Searched once per process; a font installed later is not noticed until a restart.
    static const std::string path = firstExisting({
        "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    });
    return path;
}

const std::string& FontLibrary::fallbackFontPath() {
    static const std::string path = firstExisting({
        "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf",
        "/usr/share/fonts/truetype/ancient-scripts/Symbola.ttf",
        "/usr/share/fonts/truetype/symbola/Symbola.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    });
    return path;
}

TTF_Font* FontLibrary::font(std::string_view file, int pixelSize, int outline, bool bold) {
    std::string path = resolve(file);
    if (TTF_Font* named = path.empty() ? nullptr : open(path, pixelSize, outline, bold)) return named;
    return defaultFontPath().empty() ? nullptr : open(defaultFontPath(), pixelSize, outline, bold);
}

TTF_Font* FontLibrary::fallback(int pixelSize, int outline, bool bold) {
    if (fallbackFontPath().empty()) return nullptr;
    return open(fallbackFontPath(), pixelSize, outline, bold);
}

TTF_Font* FontLibrary::open(const std::string& path, int pixelSize, int outline, bool bold) {
    if (!ready_ || pixelSize <= 0) return nullptr;
    // Outline and style are set on the TTF_Font itself, so sharing one between variants would
    // change the glyphs of both.
    auto key = std::make_tuple(path, pixelSize, outline, bold);
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) {
        SDL_Log("Fonts: cannot open \"%s\": %s", path.c_str(), TTF_GetError());
        // The failure is remembered as null, so a bad file is logged once and not opened again for
        // every text.
        fonts_[key] = nullptr;
        return nullptr;
    }
    TTF_SetFontOutline(font, outline);
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    fonts_[key] = font;
    return font;
}

}  // namespace engine
