/*
 * Loads pictures through the cache from a fixture folder and follows what happens to the shared
 * textures and their pixels. addImage() reads a file or takes a decoded Image under a key, and
 * get() returns the entry; cache and callers share ownership, so an entry can vanish while its
 * texture lives on. File pictures are measured at load and decoded when image() is called. The
 * Image tests cover the layer below: copying, moving, decoding and saving to disk.
 */
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "FixtureFolder.h"
#include "engine/render/GlContext.h"
#include "tests/support/FullDisk.h"

using namespace engine;

TEST(TextureCache, LoadsPicturesWithTheirSizeAndNoGlContext) {
    ASSERT_EQ(GlContext::liveGeneration(), 0u);
    FixtureFolder folder;
    folder.writeImage("coin 2.png", Image(64, 32, {1, 2, 3, 255}));
    folder.writeImage("photo.jpg", Image(48, 16, {200, 10, 10, 255}));
    TextureCache cache;
    auto png = cache.addImage("coin 2.png");
    auto jpeg = cache.addImage("photo.jpg");
    ASSERT_NE(png, nullptr);
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(png->pixelWidth(), 64);
    EXPECT_EQ(jpeg->pixelHeight(), 16);
    EXPECT_EQ(png->sizeInPoints(2.0f), Size(32, 16));
    // 64 / 2.1333 is about 30.0005, and the tolerance is tight enough to tell that from a size
    // rounded to 30 whole points.
    Size points = png->sizeInPoints(2.1333f);
    EXPECT_NEAR(points.width, 64 / 2.1333f, 1e-4);
    EXPECT_EQ(cache.addImage("coin 2.png"), png) << "the second load is the cached texture";
}

TEST(TextureCache, APictureIsMeasuredFromItsHeaderAndDecodedOnlyWhenItsPixelsAreRead) {
    FixtureFolder folder;
    folder.writeImage("page.png", Image(40, 20, {5, 6, 7, 255}));
    folder.writeImage("photo.jpg", Image(24, 12, {200, 10, 10, 255}));
    // Only the eight signature bytes are written, so the file looks like a PNG yet has no header
    // to take a size from.
    folder.write("truncated.png", std::string("\x89PNG\r\n\x1a\n", 8));
    TextureCache cache;
    for (const char* name : {"page.png", "photo.jpg"}) {
        auto texture = cache.addImage(name);
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_FALSE(texture->holdsPixels()) << name;
    }
    auto page = cache.get("page.png");
    EXPECT_EQ(page->pixelWidth(), 40);
    EXPECT_EQ(page->pixelHeight(), 20);
    EXPECT_EQ(cache.get("photo.jpg")->pixelWidth(), 24);
    // image() triggers the decoding, so holdsPixels() turns true from here on; (39, 19) is the
    // last pixel of the 40 x 20 picture.
    EXPECT_EQ(page->image().pixel(39, 19), (Color4B{5, 6, 7, 255}));
    EXPECT_TRUE(page->holdsPixels());
    EXPECT_EQ(cache.addImage("truncated.png"), nullptr) << "no size in the header and nothing to decode";
}

TEST(TextureCache, RemovingAnEntryKeepsTheTextureOfWhoeverShowsIt) {
    FixtureFolder folder;
    folder.writeImage("avatar.png", Image(8, 8, {9, 9, 9, 255}));
    TextureCache cache;
    auto shown = cache.addImage("avatar.png");
    // Watches the texture without owning it. Once the entry is removed, `shown` is the last owner,
    // so its reset must end the texture; a reference left in the cache would keep `watch` from
    // expiring.
    std::weak_ptr<Texture> watch = shown;
    cache.remove("avatar.png");
    EXPECT_FALSE(cache.contains("avatar.png"));
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(shown->image().pixel(3, 3), (Color4B{9, 9, 9, 255}));
    shown.reset();
    EXPECT_TRUE(watch.expired());
}

TEST(TextureCache, DecodedPicturesGoInUnderAnyKeyAndReplaceTheOldOne) {
    TextureCache cache;
    const std::string url = "https://example.invalid/a.png";
    auto first = cache.addImage(Image(2, 2), url);
    auto second = cache.addImage(Image(4, 4), url);
    EXPECT_EQ(cache.get(url), second);
    EXPECT_EQ(first->pixelWidth(), 2) << "the replaced texture lives on for its holders";
    cache.removeUnused();
    EXPECT_TRUE(cache.contains(url)) << "still held by `second`";
    // With `second` gone the cache is the sole owner, which is what removeUnused() takes as
    // unused.
    second.reset();
    cache.removeUnused();
    EXPECT_FALSE(cache.contains(url));
}

TEST(Image, CopiesAreDeepAndMovedFromImagesAreEmpty) {
    Image original(3, 2, {1, 2, 3, 4});
    Image copy = original;
    copy.setPixel(0, 0, {9, 9, 9, 9});
    EXPECT_EQ(original.pixel(0, 0), (Color4B{1, 2, 3, 4}));
    EXPECT_EQ(copy.pixel(2, 1), (Color4B{1, 2, 3, 4}));
    Image moved = std::move(copy);
    EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): what a moved-from image says matters
    EXPECT_EQ(copy.data(), nullptr);
    EXPECT_EQ(moved.pixel(0, 0), (Color4B{9, 9, 9, 9}));
}

// Covers a file that is no picture, a missing file and a path that climbs out of the resource
// folder. A failed load must leave no entry behind, hence the size of zero.
TEST(TextureCache, UnreadablePicturesGiveNothing) {
    FixtureFolder folder;
    folder.write("fake.png", "not a picture");
    TextureCache cache;
    EXPECT_EQ(cache.addImage("fake.png"), nullptr);
    EXPECT_EQ(cache.addImage("absent.png"), nullptr);
    EXPECT_EQ(cache.addImage("../outside.png"), nullptr);
    EXPECT_EQ(cache.size(), 0u);
}

TEST(Image, DecodesFromMemoryAndSavesPngOrRgbJpegByExtension) {
    FixtureFolder folder;
    Image picture(10, 6, {250, 20, 20, 128});
    // The extension is matched regardless of case; .bmp, a missing folder and an empty image are
    // refused.
    EXPECT_TRUE(picture.saveToFile(folder.pathOf("out.png")));
    EXPECT_TRUE(picture.saveToFile(folder.pathOf("out.JPG")));
    EXPECT_FALSE(picture.saveToFile(folder.pathOf("out.bmp")));
    EXPECT_FALSE(picture.saveToFile(folder.pathOf("no/such/folder/out.png")));
    EXPECT_FALSE(Image().saveToFile(folder.pathOf("empty.png")));

    std::ifstream in(folder.pathOf("out.png"), std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto png = Image::fromMemory(bytes);
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(png->pixel(5, 3), (Color4B{250, 20, 20, 128})) << "PNG keeps alpha";

    auto jpeg = Image::fromFile(folder.pathOf("out.JPG"));
    ASSERT_TRUE(jpeg.has_value());
    EXPECT_EQ(jpeg->pixel(5, 3).a, 255) << "JPEG is RGB";
    EXPECT_NEAR(jpeg->pixel(5, 3).r, 250, 8);

    const uint8_t junk[] = {1, 2, 3, 4};
    EXPECT_FALSE(Image::fromMemory(junk).has_value());
}

TEST(Image, CapturesAreOwnerOnlyAndAFullDiskLeavesTheEarlierOneWhole) {
    FixtureFolder folder;
    const std::string path = folder.pathOf("snapshot.jpg");
    ASSERT_TRUE(Image(40, 30, {10, 200, 10, 255}).saveToFile(path));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const auto earlierSize = std::filesystem::file_size(path);
    {
        // The limit lasts until the block ends, and 64 bytes cannot hold the 400 x 300 JPEG, so
        // the save has to fail without touching the earlier file.
        FullDisk full(64);
        EXPECT_FALSE(Image(400, 300, {200, 10, 10, 255}).saveToFile(path));
    }
    EXPECT_EQ(std::filesystem::file_size(path), earlierSize);
    const auto kept = Image::fromFile(path);
    ASSERT_TRUE(kept.has_value());
    EXPECT_NEAR(kept->pixel(5, 5).g, 200, 8);
    EXPECT_FALSE(std::filesystem::exists(path + ".partial"));
}
