// For a person to look at: every picture of resources/ on one sheet, each under its file name.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/resources/Picture.h"
#include "tests/resources/ResourceFolder.h"

namespace {

// In pixels: each cell is 150 square, with its lowest 18 rows kept for the label.
constexpr int kCell = 150;
constexpr int kLabel = 18;
constexpr int kColumns = 12;

// A name narrower than the cell is centred: one 90 pixels wide starts 30 in. A wider one loses
// both ends: of 200 pixels, columns 25 to 174 are copied. If rendering fails, the cell stays
// without a label.
void drawLabel(TTF_Font* font, SDL_Surface* sheet, const std::string& text, int x, int y) {
    SDL_Surface* label = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{230, 236, 245, 255});
    if (!label) return;
    SDL_Rect to{x + std::max(0, (kCell - label->w) / 2), y, std::min(label->w, kCell), label->h};
    SDL_Rect from{std::max(0, (label->w - kCell) / 2), 0, to.w, label->h};
    SDL_BlitSurface(label, &from, sheet, &to);
    SDL_FreeSurface(label);
}

}  // namespace

TEST(ContactSheet, WritesEveryPictureOnOneSheet) {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont(ResourceFolder::path("fonts/Arial Bold.ttf").c_str(), 10);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    auto names = ResourceFolder::filesWithExtension(".png");
    auto jpegs = ResourceFolder::filesWithExtension(".jpg");
    names.insert(names.end(), jpegs.begin(), jpegs.end());
    ASSERT_FALSE(names.empty());
    // Rounds up, so 25 pictures take (25 + 11) / 12 = 3 rows.
    const int rows = (static_cast<int>(names.size()) + kColumns - 1) / kColumns;
    Picture sheet = Picture::blank(kColumns * kCell, rows * kCell, {40, 48, 60, 255});
    ASSERT_TRUE(sheet.valid());
    int drawn = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        // Index 14 goes to column 2 of row 1, at x 300 and y 150.
        const int x = static_cast<int>(i % kColumns) * kCell, y = static_cast<int>(i / kColumns) * kCell;
        // A checked ground shows which parts of a picture are transparent.
        for (int k = 0; k < 4; ++k) {
            // Four pieces of 71 by 62 pixels; 0 and 3 lie on a diagonal and share the darker
            // shade.
            SDL_Rect square{x + 4 + (k % 2) * (kCell - 8) / 2, y + 4 + (k / 2) * (kCell - kLabel - 8) / 2,
                            (kCell - 8) / 2, (kCell - kLabel - 8) / 2};
            Uint8 shade = (k == 0 || k == 3) ? 120 : 150;
            SDL_FillRect(sheet.surface(), &square,
                         SDL_MapRGBA(sheet.surface()->format, shade, shade, shade, 255));
        }
        Picture p = Picture::load(ResourceFolder::path(names[i]));
        EXPECT_TRUE(p.valid()) << names[i];
        // An empty picture has width 0, and the scale below divides by it.
        if (!p.valid()) continue;
        const double room = kCell - kLabel - 10;
        // The picture is fitted into 122 by 122 pixels, so 488 x 244 becomes 122 x 61. The limit
        // of 1.0 keeps small pictures at their own size.
        const double scale = std::min({room / p.width(), room / p.height(), 1.0});
        const int w = std::max(1, static_cast<int>(p.width() * scale));
        // Without the lower limit a thin picture would vanish: 1000 x 4 scales to a height of
        // 0.488, which is cut to 0.
        const int h = std::max(1, static_cast<int>(p.height() * scale));
        SDL_Rect to{x + (kCell - w) / 2, y + 5 + (kCell - kLabel - 10 - h) / 2, w, h};
        SDL_SetSurfaceBlendMode(p.surface(), SDL_BLENDMODE_BLEND);
        EXPECT_EQ(SDL_BlitScaled(p.surface(), nullptr, sheet.surface(), &to), 0)
            << names[i] << SDL_GetError();
        drawLabel(font, sheet.surface(), names[i], x, y + kCell - kLabel);
        ++drawn;
    }
    EXPECT_EQ(drawn, static_cast<int>(names.size()));
    std::filesystem::create_directories(PAWNLOOM_ARTIFACTS_DIR);
    const std::string out = std::string(PAWNLOOM_ARTIFACTS_DIR) + "/contact_sheet.png";
    EXPECT_EQ(IMG_SavePNG(sheet.surface(), out.c_str()), 0) << IMG_GetError();
    // Reading the sheet back shows that the file decodes; a failed load would give width 0.
    EXPECT_EQ(Picture::load(out).width(), kColumns * kCell);
    // The font must be closed while the library is still running.
    TTF_CloseFont(font);
    TTF_Quit();
}
