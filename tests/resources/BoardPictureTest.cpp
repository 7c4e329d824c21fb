// The board picture lines up with the tile map where the match scene places tokens: every square of the
// paths, yards, homes and badges shows what it stands for under the point the scene puts a node on.

#include <SDL.h>
#include <SDL_image.h>
#include <sstream>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Resources.h"
#include "engine/render/TmxMap.h"
#include "tests/resources/BoardGeometry.h"
#include "tests/resources/Picture.h"
#include "tests/resources/ResourceFolder.h"

namespace {

using Tile = BoardGeometry::Tile;
const Picture::Rgba kColours[4] = {
    {0, 191, 255, 255}, {255, 51, 51, 255}, {0, 255, 0, 255}, {255, 255, 0, 255}};
const Picture::Rgba kWhite = {255, 255, 255, 255};

// Where the scene puts nodes on a tile, in tiles from its lower-left corner.
constexpr double kOnPathX = 0.25, kOnPathY = 0.45;
constexpr double kInYardX = 0.05, kInYardY = 0.3;
constexpr double kBadgeX = 0.15, kBadgeY = 0.35;

// a is the sampled pixel and b the expected colour; only the alpha of a is tested, so the order
// matters. Each channel may be off by 30: (225, 255, 255) still passes as white, (224, 255, 255)
// does not.
bool near(Picture::Rgba a, Picture::Rgba b) {
    return std::abs(a.r - b.r) <= 30 && std::abs(a.g - b.g) <= 30 && std::abs(a.b - b.b) <= 30 && a.a > 200;
}

// Streamed, not added up from a literal: that sets off a false -Wrestrict in optimised builds.
std::string describe(Picture::Rgba c) {
    std::ostringstream out;
    out << "(" << int{c.r} << "," << int{c.g} << "," << int{c.b} << "," << int{c.a} << ")";
    return out.str();
}

std::string describe(Tile t) {
    std::ostringstream out;
    out << "(" << t.first << "," << t.second << ")";
    return out.str();
}

// Ring index 13 * c is where path(c) begins, so (8, 1) at index 13 gives 1. Tiles elsewhere give
// no colour.
std::optional<int> startColourOf(Tile tile) {
    for (int c = 0; c < 4; ++c)
        if (BoardGeometry::ring()[13 * c] == tile) return c;
    return std::nullopt;
}

// Loads the map and the board afresh for each test. A failed ASSERT in SetUp() keeps the test body
// from running, so the tests can use geometry_ without checking it.
class BoardPicture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Resources::setRoot(ResourceFolder::root());
        IMG_Init(IMG_INIT_PNG);
        std::string error;
        map_ = engine::TmxMap::loadResource("NewTileMap_64.tmx", &error);
        ASSERT_TRUE(map_) << error;
        board_ = Picture::load(ResourceFolder::path("borad-2.png"));
        ASSERT_TRUE(board_.valid());
        geometry_.emplace(*map_, board_.width(), board_.height());
    }

    // The position is cut to whole pixels. A point outside the picture reads as all zeros, which
    // near() rejects for its alpha.
    Picture::Rgba sample(Tile tile, double dx, double dy) const {
        auto [x, y] = geometry_->pixelAt(tile, dx, dy);
        return board_.at(static_cast<int>(x), static_cast<int>(y));
    }

    // geometry_ refers to the map inside map_, so map_ is declared first and destroyed after it,
    // and must not be refilled once geometry_ exists.
    std::optional<engine::TmxMap> map_;
    Picture board_;
    std::optional<BoardGeometry> geometry_;
};

}  // namespace

TEST_F(BoardPicture, IsSquareAndAuthoredAcrossTheDesignWidth) {
    // 1024 pixels over the content scale of 2.133 are 480 points, the design width BoardGeometry
    // works with.
    EXPECT_EQ(board_.width(), 1024);
    EXPECT_EQ(board_.height(), 1024);
}

TEST_F(BoardPicture, EveryPathSquareShowsItsKindUnderTheToken) {
    for (int colour = 0; colour < 4; ++colour) {
        auto path = BoardGeometry::path(colour);
        // 51 ring squares, 5 column squares and the home make 57.
        ASSERT_EQ(path.size(), 57u);
        for (int p = 0; p < 57; ++p) {
            const Tile tile = path[p];
            // From position 51 on, the column and the home show the path's own colour and are read
            // at the token's point itself.
            Picture::Rgba expected = kColours[colour];
            double dx = kOnPathX;
            if (p <= 50) {
                // Beside the token's centre, clear of a safe square's star.
                dx += 0.4;
                // A start square carries the colour that starts there, whichever path crosses it:
                // path 0 meets (8, 1) at position 13 and expects kColours[1].
                auto start = startColourOf(tile);
                expected = start ? kColours[*start] : kWhite;
            }
            auto got = sample(tile, dx, kOnPathY);
            EXPECT_TRUE(near(got, expected)) << "colour " << colour << " position " << p << " tile "
                                             << describe(tile) << " shows " << describe(got);
        }
    }
}

TEST_F(BoardPicture, SafeSquaresAreMarkedUnderTheToken) {
    for (const Tile& tile : BoardGeometry::safeSquares()) {
        auto start = startColourOf(tile);
        Picture::Rgba ground = start ? kColours[*start] : kWhite;
        // Here the token's own point is read, because the mark lies there; finding the ground
        // colour means the mark is missing.
        auto centre = sample(tile, kOnPathX, kOnPathY);
        EXPECT_FALSE(near(centre, ground)) << describe(tile) << " carries no mark";
    }
    // As a control, (4, 6) is neither a start nor a marked square, so the same offset must show
    // plain white.
    const Tile plain = BoardGeometry::ring()[3];
    EXPECT_TRUE(near(sample(plain, kOnPathX, kOnPathY), kWhite)) << "a plain square is marked";
}

TEST_F(BoardPicture, YardSeatsAndBadgePlacesLieWhereTheSceneDrawsThem) {
    for (int colour = 0; colour < 4; ++colour) {
        for (const Tile& tile : BoardGeometry::yards()[colour]) {
            // Read 0.35 tiles, about 22 pixels, to the right of the point where a token is put.
            auto seat = sample(tile, kInYardX + 0.35, kInYardY);
            EXPECT_TRUE(near(seat, kColours[colour]))
                << "yard seat " << describe(tile) << " shows " << describe(seat);
        }
        auto badge = sample(BoardGeometry::badges()[colour], kBadgeX, kBadgeY);
        EXPECT_TRUE(near(badge, kWhite))
            << "badge place of colour " << colour << " shows " << describe(badge);
    }
}

// For a person to look at: a token of colour 0 on every square of its path, and every yard seat taken.
TEST_F(BoardPicture, WritesTheBoardWithTokensOnEverySquare) {
    SDL_Surface* canvas = SDL_DuplicateSurface(board_.surface());
    ASSERT_NE(canvas, nullptr);
    // Centres the token on its point. Its height is multiplied by the map's stretch over the
    // picture's, 1.0176 / 0.96 = 1.06 for this map and board, so a 100 pixel high token is drawn
    // about 106 high, as it would show against the stretched board.
    auto place = [&](const Picture& token, Tile tile, double dx, double dy) {
        auto [x, y] = geometry_->pixelAt(tile, dx, dy);
        const int w = token.width();
        const int h = static_cast<int>(token.height() * geometry_->mapToPictureScaleY());
        SDL_Rect to{static_cast<int>(x) - w / 2, static_cast<int>(y) - h / 2, w, h};
        return SDL_BlitScaled(token.surface(), nullptr, canvas, &to) == 0;
    };
    Picture tokens[4];
    for (int c = 0; c < 4; ++c) {
        tokens[c] =
            Picture::load(ResourceFolder::path("playtoken_Game_User" + std::to_string(c + 1) + ".png"));
        ASSERT_TRUE(tokens[c].valid());
        // Blending lets the board show through a token's transparent pixels.
        SDL_SetSurfaceBlendMode(tokens[c].surface(), SDL_BLENDMODE_BLEND);
    }
    for (const Tile& tile : BoardGeometry::path(0)) EXPECT_TRUE(place(tokens[0], tile, kOnPathX, kOnPathY));
    for (int c = 0; c < 4; ++c)
        for (const Tile& tile : BoardGeometry::yards()[c])
            EXPECT_TRUE(place(tokens[c], tile, kInYardX, kInYardY));
    // IMG_SavePNG() does not create folders, so the folder must exist first.
    std::filesystem::create_directories(PAWNLOOM_ARTIFACTS_DIR);
    const std::string out = std::string(PAWNLOOM_ARTIFACTS_DIR) + "/board_tokens.png";
    EXPECT_EQ(IMG_SavePNG(canvas, out.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(canvas);
    EXPECT_TRUE(Picture::load(out).valid());
}
