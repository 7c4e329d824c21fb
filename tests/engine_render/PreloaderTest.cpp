#include "engine/render/Preloader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include "FixtureFolder.h"
#include "OffscreenGl.h"
#include "ScreenScale.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// A picture with a different colour in each corner, so that a flipped or shifted decode shows.
Image cornered(int width, int height) {
    Image image(width, height, {10, 20, 30, 255});
    image.setPixel(0, 0, {255, 0, 0, 255});
    image.setPixel(width - 1, 0, {0, 255, 0, 255});
    image.setPixel(0, height - 1, {0, 0, 255, 128});
    return image;
}

// Frames until everything asked for is resident (at most a few seconds of the worker).
void runUntilIdle(Preloader& preloader, std::chrono::microseconds budget = 100ms) {
    for (int frame = 0; frame < 500 && !preloader.idle(); ++frame) {
        preloader.waitForDecoding(10ms);
        preloader.makeResident(budget);
    }
}

bool samePixels(const Image& a, const Image& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::memcmp(a.data(), b.data(), a.byteCount()) == 0;
}

TEST(Preloader, GivesTheSameTexturesAsASynchronousLoad) {
    FixtureFolder folder;
    ASSERT_TRUE(folder.writeImage("board.png", cornered(64, 48)));
    ASSERT_TRUE(folder.writeImage("photo.jpg", Image(24, 12, {200, 10, 10, 255})));
    TextureCache ahead;
    Preloader preloader(ahead);
    preloader.preload({"board.png", "photo.jpg"});
    runUntilIdle(preloader);
    EXPECT_TRUE(preloader.failures().empty());
    TextureCache synchronous;
    for (const char* name : {"board.png", "photo.jpg"}) {
        SCOPED_TRACE(name);
        const auto made = ahead.get(name);
        const auto loaded = synchronous.addImage(name);
        ASSERT_NE(made, nullptr);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(made->pixelWidth(), loaded->pixelWidth());
        EXPECT_EQ(made->pixelHeight(), loaded->pixelHeight());
        EXPECT_TRUE(samePixels(made->image(), loaded->image()));
    }
}

TEST(Preloader, AMissingOrDamagedFileIsReportedAndTheRestLoads) {
    FixtureFolder folder;
    ASSERT_TRUE(folder.writeImage("coin.png", cornered(8, 8)));
    folder.write("damaged.png", std::string("\x89PNG\r\n\x1a\n", 8));
    TextureCache cache;
    Preloader preloader(cache);
    preloader.preload({"missing.png", "coin.png", "damaged.png"});
    runUntilIdle(preloader);
    EXPECT_EQ(preloader.failures(), (std::vector<std::string>{"missing.png", "damaged.png"}));
    EXPECT_NE(cache.get("coin.png"), nullptr);
    EXPECT_EQ(cache.get("missing.png"), nullptr);
    EXPECT_EQ(cache.get("damaged.png"), nullptr);
}

// A picture asked for twice, or loaded by a scene meanwhile, keeps the one texture it has.
TEST(Preloader, NothingIsMadeTwiceNorReplaced) {
    FixtureFolder folder;
    ASSERT_TRUE(folder.writeImage("a.png", cornered(16, 16)));
    ASSERT_TRUE(folder.writeImage("b.png", cornered(16, 8)));
    TextureCache cache;
    const auto already = cache.addImage("a.png");
    Preloader preloader(cache);
    preloader.preload({"a.png", "b.png", "b.png"});
    preloader.preload({"b.png"});
    ASSERT_TRUE(preloader.waitForDecoding(5s));
    // A scene loads b itself before the preloader's copy is taken in.
    const auto loadedMeanwhile = cache.addImage("b.png");
    runUntilIdle(preloader);
    EXPECT_EQ(cache.get("a.png"), already);
    EXPECT_EQ(cache.get("b.png"), loadedMeanwhile);
    EXPECT_EQ(cache.size(), 2u);
}

TEST(Preloader, HoldsWhatItMadeUntilReleasedAndTakesOneAFrameOnAZeroBudget) {
    FixtureFolder folder;
    ASSERT_TRUE(folder.writeImage("a.png", cornered(16, 16)));
    ASSERT_TRUE(folder.writeImage("b.png", cornered(8, 8)));
    TextureCache cache;
    Preloader preloader(cache);
    preloader.preload({"a.png", "b.png"});
    ASSERT_TRUE(preloader.waitForDecoding(5s));
    EXPECT_EQ(preloader.makeResident(0us), 1);
    EXPECT_EQ(preloader.makeResident(0us), 1);
    EXPECT_TRUE(preloader.idle());
    cache.removeUnused();
    EXPECT_EQ(cache.size(), 2u) << "no node shows them yet, but they are held for the coming scene";
    preloader.makeResident(0us);
    preloader.release();
    cache.removeUnused();
    EXPECT_EQ(cache.size(), 0u);
}

// A scene switch gives up what is not resident yet; what the incoming scene asks for in that same frame
// stays, already resident or not.
TEST(Preloader, AReleaseGivesUpOnlyWhatWasAskedForBeforeItsFrame) {
    FixtureFolder folder;
    for (const char* name : {"old.png", "kept.png", "new.png"})
        ASSERT_TRUE(folder.writeImage(name, cornered(8, 8)));
    TextureCache cache;
    const auto kept = cache.addImage("kept.png");
    Preloader preloader(cache);
    preloader.preload({"old.png"});
    preloader.makeResident(0us);  // a frame goes by
    preloader.preload({"kept.png", "new.png"});
    preloader.release();
    ASSERT_TRUE(preloader.waitForDecoding(5s));
    runUntilIdle(preloader);
    EXPECT_EQ(cache.get("old.png"), nullptr);
    EXPECT_NE(cache.get("new.png"), nullptr);
    EXPECT_EQ(preloader.held(), 2u);
    cache.removeUnused();
    EXPECT_EQ(cache.get("kept.png"), kept) << "held for the scene that asked for it";
}

// A tap that queues many pictures has the worker decode a few ahead of the main thread, not all of them.
TEST(Preloader, KeepsOnlyItsBudgetOfDecodedPicturesWaitingForTheMainThread) {
    FixtureFolder folder;
    std::vector<std::string> names;
    for (int i = 0; i < 10; ++i) {
        names.push_back("picture" + std::to_string(i) + ".png");
        ASSERT_TRUE(folder.writeImage(names.back(), cornered(32, 32)));
    }
    constexpr std::size_t kPicture = 32 * 32 * 4;
    TextureCache cache;
    Preloader preloader(cache, 2 * kPicture);
    preloader.preload(names);
    ASSERT_TRUE(preloader.waitForDecoding(5s));
    EXPECT_EQ(preloader.waitingBytes(), 2 * kPicture);
    EXPECT_FALSE(preloader.idle());
    EXPECT_EQ(preloader.makeResident(0us), 1);
    ASSERT_TRUE(preloader.waitForDecoding(5s));
    EXPECT_EQ(preloader.waitingBytes(), 2 * kPicture) << "one taken, one more decoded";
    runUntilIdle(preloader);
    EXPECT_EQ(preloader.waitingBytes(), 0u);
    for (const std::string& name : names) EXPECT_NE(cache.get(name), nullptr) << name;
}

class PreloaderWithGl : public OffscreenGl {};

// The worker hands the main thread the picture at the size the screen shows it, so only that is uploaded;
// a picture known to be drawn in parts comes whole.
TEST_F(PreloaderWithGl, MakesPicturesTheScreensSizeOnTheWorkerAndKeepsSheetsWhole) {
    FixtureFolder folder;
    ASSERT_TRUE(folder.writeImage("photo.png", cornered(40, 40)));
    ASSERT_TRUE(folder.writeImage("sheet.png", cornered(40, 40)));
    ScreenScale screen(0.5f);
    TextureCache cache;
    cache.keepFullResolution(*cache.addImage("sheet.png"));
    cache.removeUnused();
    ASSERT_EQ(cache.size(), 0u);
    Preloader preloader(cache);
    preloader.preload({"photo.png", "sheet.png"});
    ASSERT_TRUE(preloader.waitForDecoding(5s));
    EXPECT_EQ(preloader.waitingBytes(), std::size_t{20 * 20 * 4 + 40 * 40 * 4});
    runUntilIdle(preloader);
    const auto photo = cache.get("photo.png");
    const auto sheet = cache.get("sheet.png");
    ASSERT_NE(photo, nullptr);
    ASSERT_NE(sheet, nullptr);
    EXPECT_FLOAT_EQ(photo->storedScale(), 0.5f);
    EXPECT_EQ(photo->pixelWidth(), 40) << "its size stays the file's";
    EXPECT_TRUE(samePixels(photo->image(), cornered(40, 40))) << "and so does what a reader gets";
    EXPECT_FLOAT_EQ(sheet->storedScale(), 1);
}

// With a context the upload happens in the frame that takes the picture in, and the pixels the GPU now has
// are let go from memory, to be read again from the file only if asked for.
TEST_F(PreloaderWithGl, UploadsWhenItTakesAPictureIn) {
    FixtureFolder folder;
    ASSERT_TRUE(folder.writeImage("board.png", cornered(32, 32)));
    TextureCache cache;
    Preloader preloader(cache);
    preloader.preload({"board.png"});
    runUntilIdle(preloader);
    const auto texture = cache.get("board.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->holdsPixels());
    EXPECT_TRUE(samePixels(texture->image(), cornered(32, 32)));
}

}  // namespace
