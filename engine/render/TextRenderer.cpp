/*
 * Lays out UTF-8 text in a label's style and, on request, draws it into an image. The text is
 * decoded to code points, split at newlines, wrapped to the width and cut into runs that each use
 * one font; the runs are then blended one by one as shadow, outline and fill. Measuring and
 * rendering share a single layout path, so both report the same lines and content size. Layout
 * works in whole pixels, and only the final size is converted back to points.
 */
#include "engine/render/TextRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/FontLibrary.h"

namespace engine {
namespace {

// Pictures beyond this many pixels a side are cut; no label of the game comes near it.
constexpr int kMaxSide = 4096;

// The main font is set before any text is measured. The others may be null: no fallback then means
// that all text uses the main font, and no outline font means that its runs are drawn without an
// outline.
struct Fonts {
    TTF_Font* main = nullptr;
    TTF_Font* fallback = nullptr;
    TTF_Font* mainOutline = nullptr;
    TTF_Font* fallbackOutline = nullptr;
};

struct Run {
    std::string utf8;
    bool fallback = false;
    int width = 0;
};

// The width is the sum of the run widths in pixels, the same steps by which drawing advances from
// run to run.
struct Line {
    std::u32string text;
    std::vector<Run> runs;
    int width = 0;
};

// A bad lead byte, a sequence cut off by the end, a wrong continuation byte, a surrogate or a
// value above U+10FFFF yields U+FFFD. Decoding then resumes at the very next byte, so a valid
// character right after a broken one is not swallowed.
std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // For multi-byte leads this checks that the last continuation byte exists: in a text of 3
        // bytes, a three-byte lead at index 1 needs index 3 and is rejected. The extra 1 for
        // single bytes keeps the test from ever failing them.
        if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The shifted mask keeps just the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for
        // one, two or three following bytes. For C3 A9 that gives 3, then 3 * 64 + 0x29 = 0xE9.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// Performs no validation of its own and relies on code points that decodeUtf8 has already
// filtered. U+20AC, for example, takes the three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string encodeUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t cp : text) appendUtf8(out, cp);
    return out;
}

bool needsFallback(const Fonts& fonts, char32_t cp) {
    // ASCII stays in the main font without a glyph lookup. A character that neither font provides
    // also stays there, so the fallback is used only when it really has the glyph.
    if (fonts.fallback == nullptr || cp < 0x80) return false;
    return TTF_GlyphIsProvided32(fonts.main, cp) == 0 && TTF_GlyphIsProvided32(fonts.fallback, cp) != 0;
}

int textWidth(TTF_Font* font, const std::string& utf8) {
    int width = 0;
    if (!utf8.empty()) TTF_SizeUTF8(font, utf8.c_str(), &width, nullptr);
    return width;
}

// Splits a line into runs of one font each and measures them.
Line measureLine(const std::u32string& text, const Fonts& fonts) {
    Line line;
    line.text = text;
    for (char32_t cp : text) {
        bool fallback = needsFallback(fonts, cp);
        // A new run starts only where the font changes, so a main-font letter, a fallback
        // character and another main-font letter make three runs. Neighbours in the same font stay
        // together and are measured and rendered as one string.
        if (line.runs.empty() || line.runs.back().fallback != fallback)
            line.runs.push_back(Run{{}, fallback, 0});
        appendUtf8(line.runs.back().utf8, cp);
    }
    for (auto& run : line.runs) {
        run.width = textWidth(run.fallback ? fonts.fallback : fonts.main, run.utf8);
        line.width += run.width;
    }
    return line;
}

// There is always at least one paragraph, even for empty text, and a trailing newline adds an
// empty one. Carriage returns are dropped, so "\r\n" counts as a single break.
std::vector<std::u32string> splitParagraphs(const std::u32string& text) {
    std::vector<std::u32string> paragraphs(1);
    for (char32_t cp : text) {
        if (cp == U'\n') {
            paragraphs.emplace_back();
        } else if (cp != U'\r') {
            paragraphs.back().push_back(cp);
        }
    }
    return paragraphs;
}

// Greedy word wrap; a word wider than the whole width is broken between characters.
void wrapParagraph(const std::u32string& paragraph, const Fonts& fonts, int maxWidth,
                   std::vector<Line>& lines) {
    // Without a width limit, the paragraph stays on one line however long it is.
    if (maxWidth <= 0) {
        lines.push_back(measureLine(paragraph, fonts));
        return;
    }
    std::u32string current;
    size_t i = 0;
    auto flush = [&] {
        lines.push_back(measureLine(current, fonts));
        current.clear();
    };
    while (i < paragraph.size()) {
        size_t end = paragraph.find(U' ', i);
        if (end == std::u32string::npos) end = paragraph.size();
        std::u32string word = paragraph.substr(i, end - i);
        // The separating space is put back only between words on the same line, so the space at
        // which a line breaks is not carried to the next one. The whole candidate is measured
        // again because its width depends on the runs it forms.
        std::u32string candidate = current.empty() ? word : current + U' ' + word;
        if (measureLine(candidate, fonts).width <= maxWidth) {
            current = candidate;
        } else {
            if (!current.empty()) flush();
            // The word starts on a fresh line and is added character by character; one that fits
            // there simply ends up whole. With 10 pixels per character and a limit of 50, "ab
            // cdefgh" becomes "ab", "cdefg" and "h".
            for (char32_t cp : word) {
                std::u32string longer = current + cp;
                // The check for an empty line lets a single character wider than the limit stand
                // alone, instead of emitting empty lines before it.
                if (!current.empty() && measureLine(longer, fonts).width > maxWidth) flush();
                current.push_back(cp);
            }
        }
        i = end + 1;
    }
    // An empty paragraph still yields a line, which keeps blank lines between paragraphs. The line
    // list is shared by all paragraphs, so its being empty means that nothing has been laid out
    // yet.
    if (!current.empty() || lines.empty() || paragraph.empty()) flush();
}

// Straight-alpha "over" of a rendered glyph run, tinted by `color`.
void composite(Image& target, SDL_Surface* run, int x, int y, Color4B color) {
    // Takes ownership of the run and frees it after conversion, so callers must not use it again.
    // Null is accepted because renderRun returns it for an empty string or a failed render.
    if (run == nullptr) return;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(run, SDL_PIXELFORMAT_ABGR8888, 0), &SDL_FreeSurface);
    SDL_FreeSurface(run);
    if (!rgba) return;
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= target.height()) continue;
        for (int col = 0; col < rgba->w; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= target.width()) continue;
            // Rows are stepped by the pitch, which may exceed four bytes per pixel times the
            // width. Only the glyph's alpha is read; its colour comes from the parameter.
            const uint8_t* s = pixels + static_cast<size_t>(row) * rgba->pitch + static_cast<size_t>(col) * 4;
            float sa = (s[3] / 255.0f) * (color.a / 255.0f);
            // Skipping fully transparent pixels also keeps the combined alpha above zero, which
            // the division in the mix relies on.
            if (sa <= 0) continue;
            Color4B d = target.pixel(tx, ty);
            float da = d.a / 255.0f;
            // Half-covering ink over an opaque pixel gives 0.5 + 1 * 0.5 = 1, and a channel of 200
            // over 100 becomes (100 + 50) / 1 = 150.
            float oa = sa + da * (1 - sa);
            auto mix = [&](uint8_t src, uint8_t dst) {
                return static_cast<uint8_t>(std::lround((src * sa + dst * da * (1 - sa)) / oa));
            };
            target.setPixel(tx, ty,
                            {mix(color.r, d.r), mix(color.g, d.g), mix(color.b, d.b),
                             static_cast<uint8_t>(std::lround(oa * 255))});
        }
    }
}

SDL_Surface* renderRun(TTF_Font* font, const std::string& utf8) {
    if (font == nullptr || utf8.empty()) return nullptr;
    // White is only a carrier here: one kind of glyph picture serves shadow, outline and fill,
    // since composite supplies the tint.
    return TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
}

int alignedX(TextAlignment alignment, int boxWidth, int lineWidth) {
    switch (alignment) {
        case TextAlignment::Left:
            return 0;
        case TextAlignment::Center:
            // A 60-pixel line in a 100-pixel box starts at 20. A line wider than the box gives a
            // negative start, and composite drops whatever falls outside the image.
            return (boxWidth - lineWidth) / 2;
        case TextAlignment::Right:
            return boxWidth - lineWidth;
    }
    return 0;
}

int alignedY(VerticalAlignment alignment, int boxHeight, int textHeight) {
    switch (alignment) {
        case VerticalAlignment::Top:
            return 0;
        case VerticalAlignment::Center:
            return (boxHeight - textHeight) / 2;
        case VerticalAlignment::Bottom:
            return boxHeight - textHeight;
    }
    return 0;
}

int toPixels(float points, float scale) {
    return static_cast<int>(std::lround(points * scale));
}

}  // namespace

RenderedText TextRenderer::render(std::string_view utf8, const LabelStyle& style, float contentScale) {
    return layOut(utf8, style, contentScale, true);
}

RenderedText TextRenderer::measure(std::string_view utf8, const LabelStyle& style, float contentScale) {
    return layOut(utf8, style, contentScale, false);
}

RenderedText TextRenderer::layOut(std::string_view utf8, const LabelStyle& style, float contentScale,
                                  bool draw) {
    // The scale is a divisor further down, so zero or less is replaced by 1.
    if (contentScale <= 0) contentScale = 1;
    RenderedText result;
    int pixelSize = std::clamp(toPixels(style.fontSize, contentScale), 1, 1024);
    int outline = style.outline ? std::clamp(toPixels(style.outlineWidth, contentScale), 0, 64) : 0;
    FontLibrary& library = FontLibrary::shared();
    Fonts fonts;
    fonts.main = library.font(style.fontFile, pixelSize, 0, style.bold);
    // Without a main font, the result is returned empty, with no lines or size set.
    if (fonts.main == nullptr) return result;
    fonts.fallback = library.fallback(pixelSize, 0, style.bold);
    if (outline > 0) {
        fonts.mainOutline = library.font(style.fontFile, pixelSize, outline, style.bold);
        fonts.fallbackOutline = library.fallback(pixelSize, outline, style.bold);
    }

    int boxWidthLimit = style.width > 0 ? std::min(toPixels(style.width, contentScale), kMaxSide) : 0;
    std::vector<Line> lines;
    for (const auto& paragraph : splitParagraphs(decodeUtf8(utf8))) {
        wrapParagraph(paragraph, fonts, boxWidthLimit, lines);
    }
    // Line spacing comes from the main font alone, so lines containing fallback runs stay evenly
    // spaced.
    int lineHeight = TTF_FontLineSkip(fonts.main);
    int textHeight = lineHeight * static_cast<int>(lines.size());
    int widest = 0;
    for (const auto& line : lines) widest = std::max(widest, line.width);
    // Text that comes to one empty line adds no height of its own, and below it gets no room for
    // outline or shadow either. Only a width or height set in the style gives it a size.
    bool blank = lines.size() == 1 && lines[0].text.empty();
    if (blank) textHeight = 0;

    int boxWidth = boxWidthLimit > 0 ? boxWidthLimit : widest;
    int boxHeight = style.height > 0 ? toPixels(style.height, contentScale) : textHeight;
    int shadowX = style.shadow ? toPixels(style.shadowOffset.x, contentScale) : 0;
    int shadowY = style.shadow ? -toPixels(style.shadowOffset.y, contentScale) : 0;  // down in the picture
    // Room on the left and top is needed only when the shadow falls that way. With an outline of 2
    // and a shadow offset of -3, the text starts at 5 and a 100-pixel box makes an image 100 + 4 +
    // 3 = 107 wide.
    int padLeft = outline + std::max(0, -shadowX);
    int padTop = outline + std::max(0, -shadowY);
    int imageWidth = std::min(boxWidth + 2 * outline + std::abs(shadowX), kMaxSide);
    int imageHeight = std::min(boxHeight + 2 * outline + std::abs(shadowY), kMaxSide);
    for (const auto& line : lines) result.lines.push_back(encodeUtf8(line.text));
    if (blank) {
        imageWidth = boxWidth;
        imageHeight = boxHeight;
    }
    result.contentSize =
        Size(static_cast<float>(imageWidth) / contentScale, static_cast<float>(imageHeight) / contentScale);
    // Measuring ends here, with the lines and size complete and no image allocated.
    if (!draw) return result;
    result.image = Image(imageWidth, imageHeight);
    if (blank) return result;

    int top = padTop + alignedY(style.verticalAlignment, boxHeight, textHeight);
    for (size_t i = 0; i < lines.size(); ++i) {
        int y = top + static_cast<int>(i) * lineHeight;
        // Lines only go further down from here, so once one starts below the image the rest can be
        // skipped.
        if (y >= imageHeight) break;
        int x = padLeft + alignedX(style.alignment, boxWidth, lines[i].width);
        for (const auto& run : lines[i].runs) {
            TTF_Font* fill = run.fallback ? fonts.fallback : fonts.main;
            TTF_Font* stroke = run.fallback ? fonts.fallbackOutline : fonts.mainOutline;
            if (style.shadow) {
                // With an outline, the shadow is cast by the outlined shape so that it matches the
                // full silhouette. That picture extends beyond the plain glyphs by the outline
                // width on each side, hence the inset to the left and up.
                TTF_Font* shape = stroke != nullptr ? stroke : fill;
                int inset = stroke != nullptr ? outline : 0;
                composite(result.image, renderRun(shape, run.utf8), x - inset + shadowX, y - inset + shadowY,
                          style.shadowColor);
            }
            if (stroke != nullptr)
                composite(result.image, renderRun(stroke, run.utf8), x - outline, y - outline,
                          style.outlineColor);
            // The fill goes on after the run's outline, which would otherwise cover the letters'
            // inside.
            composite(result.image, renderRun(fill, run.utf8), x, y, style.color);
            x += run.width;
        }
    }
    return result;
}

}  // namespace engine
