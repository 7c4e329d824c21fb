/*
 * Packs small pictures into shared atlas pages and checks where they land. Each insert() hands
 * back an owned slot whose position, page texture and UV rectangle the tests read; destroying the
 * slot gives its place back to the atlas. A picture that exceeds the page size goes into a texture
 * of its own and is not counted as a page.
 */
#include "engine/render/TextureAtlas.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Treats slots as half-open rectangles, so two that merely share an edge do not overlap.
bool overlap(const TextureAtlas::Slot& a, const TextureAtlas::Slot& b) {
    return a.x() < b.x() + b.width() && b.x() < a.x() + a.width() && a.y() < b.y() + b.height() &&
           b.y() < a.y() + a.height();
}

}  // namespace

TEST(TextureAtlas, PicturesShareAPageWithoutOverlapAndKeepTheirPixels) {
    TextureAtlas atlas(128);
    std::vector<std::unique_ptr<TextureAtlas::Slot>> slots;
    for (int i = 0; i < 12; ++i) {
        auto shade = static_cast<uint8_t>(20 * i);
        slots.push_back(atlas.insert(Image(20 + i, 10 + i % 3, {shade, 1, 2, 255})));
        ASSERT_NE(slots.back(), nullptr);
    }
    EXPECT_EQ(atlas.pageCount(), 1u);
    for (size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i]->texture(), slots[0]->texture());
        const Image& page = slots[i]->texture()->image();
        EXPECT_EQ(page.pixel(slots[i]->x(), slots[i]->y()).r, 20 * i);
        for (size_t j = i + 1; j < slots.size(); ++j)
            EXPECT_FALSE(overlap(*slots[i], *slots[j])) << i << " " << j;
    }
    UvRect uv = slots[1]->uv();
    EXPECT_FLOAT_EQ(uv.right - uv.left, 21.0f / 128);
}

TEST(TextureAtlas, ReleasedPlacesAreReusedAndAFullPageStartsAnother) {
    TextureAtlas atlas(64);
    auto first = atlas.insert(Image(30, 30, {255, 0, 0, 255}));
    // The position is copied out because reset() destroys the slot and frees its place.
    int x = first->x(), y = first->y();
    first.reset();
    auto again = atlas.insert(Image(30, 30, {0, 255, 0, 255}));
    EXPECT_EQ(again->x(), x);
    EXPECT_EQ(again->y(), y);
    EXPECT_EQ(again->texture()->image().pixel(x, y), (Color4B{0, 255, 0, 255}));

    // A 64-pixel page holds at most four 30-pixel squares, two by two. `again` takes one place, so
    // three of these fit and the last opens page two.
    std::vector<std::unique_ptr<TextureAtlas::Slot>> more;
    for (int i = 0; i < 4; ++i) more.push_back(atlas.insert(Image(30, 30)));
    EXPECT_EQ(atlas.pageCount(), 2u);
    EXPECT_NE(more.back()->texture(), again->texture());
}

TEST(TextureAtlas, APictureLargerThanAPageGetsItsOwnTexture) {
    TextureAtlas atlas(64);
    auto big = atlas.insert(Image(100, 10, {1, 2, 3, 255}));
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->texture()->pixelWidth(), 100);
    EXPECT_EQ(atlas.pageCount(), 0u);
    UvRect uv = big->uv();
    EXPECT_FLOAT_EQ(uv.left, 0);
    EXPECT_FLOAT_EQ(uv.right, 1);
}
