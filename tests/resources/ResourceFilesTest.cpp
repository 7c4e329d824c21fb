// Every file of resources/ can be read the way the game reads it: the tile map, the sheets, the pictures,
// the sounds and the fonts.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Resources.h"
#include "engine/render/PlistReader.h"
#include "engine/render/SheetGeometry.h"
#include "engine/render/TmxMap.h"
#include "tests/resources/Picture.h"
#include "tests/resources/ResourceFolder.h"

namespace {

class ResourceFiles : public ::testing::Test {
  protected:
    // Runs once before the first test; the root has to be set by then because the map and sheet
    // loaders below are given bare resource names.
    static void SetUpTestSuite() {
        engine::Resources::setRoot(ResourceFolder::root());
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    }
};

// Checks that the sheet holds exactly the frames numbered from 1 up to the given count: the number
// of entries must match and each name must be found. A failed ASSERT leaves only this helper, so
// the calling test still runs its next line.
void expectSheet(const std::string& plistName, const std::string& texture, const std::string& framePrefix,
                 int frames) {
    std::string error;
    auto sheet = engine::PlistReader::parseResource(plistName, &error);
    ASSERT_TRUE(sheet) << plistName << ": " << error;
    EXPECT_EQ((*sheet)["metadata"]["textureFileName"].text(), texture);
    Picture picture = Picture::load(ResourceFolder::path(texture));
    ASSERT_TRUE(picture.valid()) << texture << ": " << IMG_GetError();
    const auto& all = (*sheet)["frames"].dictionary();
    EXPECT_EQ(static_cast<int>(all.size()), frames);
    for (int n = 1; n <= frames; ++n) {
        std::string name = framePrefix + std::to_string(n) + ".png";
        const auto& frame = (*sheet)["frames"][name];
        ASSERT_TRUE(frame.isDictionary()) << plistName << " lacks frame " << name;
        auto rect = engine::SheetGeometry::rect(frame["frame"].text());
        ASSERT_TRUE(rect) << name;
        EXPECT_GT(rect->size.width, 0) << name;
        // A frame may touch the edge: x 192 plus width 64 fits a picture 256 wide, x 193 does not.
        EXPECT_LE(rect->origin.x + rect->size.width, picture.width()) << name;
        EXPECT_LE(rect->origin.y + rect->size.height, picture.height()) << name;
        EXPECT_FALSE(frame["rotated"].truth()) << name;
    }
}

// Mean brightness (the largest channel) of the picture's opaque pixels.
double meanBrightnessOfOpaque(const Picture& p) {
    double sum = 0;
    long count = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            auto c = p.at(x, y);
            // Soft edges and transparent pixels are left out, so a picture's empty surroundings do
            // not pull the mean down.
            if (c.a < 200) continue;
            // Taking the largest channel counts a pure yellow (255, 255, 0) as 255, where a
            // channel average would give 170 and miss the limit of 200 used below.
            sum += std::max({c.r, c.g, c.b});
            ++count;
        }
    // Without an opaque pixel the result is 0, which fails that limit too.
    return count ? sum / static_cast<double>(count) : 0;
}

}  // namespace

TEST_F(ResourceFiles, TileMapIsFifteenByFifteenWithItsLayer) {
    std::string error;
    auto map = engine::TmxMap::loadResource("NewTileMap_64.tmx", &error);
    ASSERT_TRUE(map) << error;
    EXPECT_EQ(map->width(), 15);
    EXPECT_EQ(map->height(), 15);
    EXPECT_EQ(map->tileWidth(), 64);
    EXPECT_EQ(map->tileHeight(), 64);
    const engine::TmxLayer* layer = map->layer("Tile Layer 1");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->width, 15);
    EXPECT_EQ(layer->height, 15);
    // The rest of the test reads tileset 0 alone, so a map with another count stops here.
    ASSERT_EQ(map->tilesets().size(), 1u);
    const auto& tileset = map->tilesets()[0];
    Picture tiles = Picture::load(ResourceFolder::path(tileset.imageSource));
    ASSERT_TRUE(tiles.valid()) << tileset.imageSource;
    EXPECT_EQ(tiles.width(), tileset.imageWidth);
    EXPECT_EQ(tiles.height(), tileset.imageHeight);
    for (int r = 0; r < 15; ++r)
        for (int c = 0; c < 15; ++c) {
            // Each cell must hold a tile. tileRect() is given x and y for the tile's corner in the
            // picture, and the 64 pixels from there must stay inside it.
            int gid = layer->gidAt(c, r);
            int x = 0, y = 0;
            EXPECT_TRUE(map->tilesetFor(gid) && tileset.tileRect(gid, x, y)) << "cell " << c << "," << r;
            EXPECT_LE(x + 64, tiles.width());
            EXPECT_LE(y + 64, tiles.height());
        }
}

TEST_F(ResourceFiles, FlagSheetHoldsAFrameForEveryCountry) {
    // The prefix is empty, so the frames are named 1.png to 195.png.
    expectSheet("country_flags.plist", "country_flags.png", "", 195);
}

TEST_F(ResourceFiles, SpinnerSheetHoldsItsTwelveFrames) {
    expectSheet("working.plist", "working.png", "working", 12);
    // The first frame must also exist as a file of its own, apart from the sheet.
    EXPECT_TRUE(ResourceFolder::hasFile("working1.png"));
}

TEST_F(ResourceFiles, EveryPictureDecodes) {
    auto pictures = ResourceFolder::filesWithExtension(".png");
    auto jpegs = ResourceFolder::filesWithExtension(".jpg");
    pictures.insert(pictures.end(), jpegs.begin(), jpegs.end());
    // With no names the loop below would pass without checking a picture.
    ASSERT_FALSE(pictures.empty());
    for (const auto& name : pictures) {
        Picture p = Picture::load(ResourceFolder::path(name));
        // A picture that failed to decode has width 0, so it fails both checks, and the loop goes
        // on to report the others.
        EXPECT_TRUE(p.valid()) << name << ": " << IMG_GetError();
        EXPECT_GT(p.width(), 0) << name;
    }
}

TEST_F(ResourceFiles, DiceFacesAndRollingFramesShareOneSizeAndTokensFitATile) {
    // dice1.png sets the size for the six faces and the eight rolling frames. A picture that
    // cannot be loaded reports 0 by 0 and so fails the comparison too.
    Picture face = Picture::load(ResourceFolder::path("dice1.png"));
    ASSERT_TRUE(face.valid());
    for (int n = 1; n <= 6; ++n) {
        Picture p = Picture::load(ResourceFolder::path("dice" + std::to_string(n) + ".png"));
        EXPECT_EQ(p.width(), face.width());
        EXPECT_EQ(p.height(), face.height());
    }
    for (int n = 1; n <= 8; ++n) {
        Picture p = Picture::load(ResourceFolder::path("diceSide_" + std::to_string(n) + ".png"));
        EXPECT_EQ(p.width(), face.width()) << n;
        EXPECT_EQ(p.height(), face.height()) << n;
    }
    for (int n = 1; n <= 4; ++n) {
        Picture token =
            Picture::load(ResourceFolder::path("playtoken_Game_User" + std::to_string(n) + ".png"));
        EXPECT_LE(token.width(), 64) << n;
        EXPECT_LE(token.height(), 64) << n;
    }
}

// The game tints these with a player's colour, which only reads on a light picture.
TEST_F(ResourceFiles, TintedPicturesAreLight) {
    std::vector<std::string> tinted = {"down_arrow.png", "star.png",  "chat-icon.png", "blue.png",
                                       "red.png",        "green.png", "yellow.png"};
    for (int n = 1; n <= 6; ++n) tinted.push_back("dice" + std::to_string(n) + ".png");
    for (int n = 1; n <= 8; ++n) tinted.push_back("diceSide_" + std::to_string(n) + ".png");
    for (const auto& name : tinted) {
        Picture p = Picture::load(ResourceFolder::path(name));
        ASSERT_TRUE(p.valid()) << name;
        EXPECT_GT(meanBrightnessOfOpaque(p), 200.0) << name;
    }
}

// These turn about their centre forever, so their weight must sit at the centre.
TEST_F(ResourceFiles, TurningPicturesAreRadiallyBalanced) {
    for (const char* name : {"wheel2.png", "winner_board_round.png", "spin100.png", "play_online_4.png",
                             "privateFriend2.png", "wheel_ring.png"}) {
        Picture p = Picture::load(ResourceFolder::path(name));
        ASSERT_TRUE(p.valid()) << name;
        EXPECT_EQ(p.width(), p.height()) << name;
        // Finds the centre of mass with each pixel's alpha as its weight, so colour plays no part
        // and fully transparent pixels count for nothing.
        double mx = 0, my = 0, mass = 0;
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x) {
                double a = p.at(x, y).a;
                mx += a * x;
                my += a * y;
                mass += a;
            }
        // A fully transparent picture would divide by zero below.
        ASSERT_GT(mass, 0) << name;
        // Pixel indices run from 0 to width - 1: a picture 100 wide has its centre at 49.5 and may
        // be off by 2 pixels on each axis. The square check above lets one centre serve both.
        double centre = (p.width() - 1) / 2.0;
        EXPECT_NEAR(mx / mass, centre, p.width() * 0.02) << name;
        EXPECT_NEAR(my / mass, centre, p.width() * 0.02) << name;
    }
}

TEST_F(ResourceFiles, EverySoundDecodesAsMp3WithItsLength) {
    // No sound device is needed to decode; keep a driver chosen by the caller.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The audio subsystem comes first and the device second, since Mix_LoadWAV() converts each
    // sound to the opened device's format.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    EXPECT_TRUE(Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) << "the mixer has no MP3 decoder: " << Mix_GetError();
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may run at other values than those asked for, and the lengths below must be
    // worked out from the real ones.
    Mix_QuerySpec(&frequency, &format, &channels);
    struct Expected {
        const char* name;
        double shortest, longest;
    };
    const Expected sounds[] = {
        {"click2.mp3", 0.03, 0.3},   {"diceSound.mp3", 0.8, 1.4},    {"moveSound.mp3", 0.05, 0.4},
        {"killSound.mp3", 0.2, 1.2}, {"winSound.mp3", 0.3, 2.0},     {"safePosition.mp3", 0.2, 1.5},
        {"Clap1.mp3", 1.0, 3.5},     {"collect_coin.mp3", 0.1, 1.0}, {"spin-wheel.mp3", 1.7, 2.6},
    };
    // The counts must match, so an MP3 added to resources/ also needs a row in this table.
    EXPECT_EQ(ResourceFolder::filesWithExtension(".mp3").size(), std::size(sounds));
    for (const auto& s : sounds) {
        Mix_Chunk* chunk = Mix_LoadWAV(ResourceFolder::path(s.name).c_str());
        ASSERT_NE(chunk, nullptr) << s.name << ": " << Mix_GetError();
        // alen counts bytes of decoded audio. At 44100 Hz, 2 channels and 16 bits a second takes
        // 176400 bytes, so 52920 bytes make 0.3 seconds.
        double seconds = chunk->alen / (frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8.0));
        EXPECT_GE(seconds, s.shortest) << s.name;
        EXPECT_LE(seconds, s.longest) << s.name;
        // Keeps the peak over both channels, at two bytes a sample. It must pass 3000 of a
        // possible 32768, so a file that decodes to silence is caught.
        long loud = 0;
        const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
        for (Uint32 i = 0; i < chunk->alen / 2; ++i) loud = std::max<long>(loud, std::abs(samples[i]));
        EXPECT_GT(loud, 3000) << s.name << " is silent";
        Mix_FreeChunk(chunk);
    }
    // Undoes the setup in reverse: the chunks are already freed, the device closes next and the
    // subsystem goes last.
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST_F(ResourceFiles, FontsRenderTheGameTextAndTheChatEmoji) {
    // The library must be started before a font is opened, and both fonts are closed before it
    // stops.
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* main = TTF_OpenFont(ResourceFolder::path("fonts/Arial Bold.ttf").c_str(), 20);
    ASSERT_NE(main, nullptr) << TTF_GetError();
    SDL_Surface* text =
        TTF_RenderUTF8_Blended(main, "Bosnia-And- Herzegovina 25K", SDL_Color{255, 255, 255, 255});
    ASSERT_NE(text, nullptr);
    EXPECT_GT(text->w, 100);
    SDL_FreeSurface(text);
    TTF_CloseFont(main);
    TTF_Font* emoji = TTF_OpenFont(ResourceFolder::path("fonts/Symbola.ttf").c_str(), 45);
    ASSERT_NE(emoji, nullptr) << TTF_GetError();
    // The 32-bit lookup is needed because these codes, except 0x23F3, lie above 0xFFFF and do not
    // fit a 16-bit character.
    for (Uint32 code : {0x1F44Au, 0x1F601u, 0x1F602u, 0x1F60Du, 0x1F621u, 0x1F622u, 0x1F62Du, 0x1F631u,
                        0x1F646u, 0x1F64Cu, 0x23F3u, 0x1F389u, 0x1F3B2u, 0x1F515u, 0x1F528u, 0x1F451u})
        EXPECT_TRUE(TTF_GlyphIsProvided32(emoji, code)) << std::hex << code;
    TTF_CloseFont(emoji);
    TTF_Quit();
}
