/*
 * Packs pictures into square pages by cutting a page into rows and the rows into free spans.
 * insert() adds the padding, takes a span from a page already there or from a fresh one, and
 * copies the pixels in. The Slot it returns shares the page, and its destructor gives the span
 * back, lowers the page's live count and blanks the pixels. A page without slots is dropped at the
 * next shared insert().
 */
#include "engine/render/TextureAtlas.h"

#include <algorithm>

namespace engine {
namespace {

// One pixel of empty space around every picture keeps linear filtering from bleeding in neighbours.
constexpr int kPadding = 1;

struct Span {
    int x, width;
};

// The picture that opens a row sets its height, which stays even when the row is empty again.
struct Shelf {
    int y = 0;
    int height = 0;
    std::vector<Span> free;  // sorted by x
};

}  // namespace

struct TextureAtlas::Page {
    std::shared_ptr<Texture> texture;
    std::vector<Shelf> shelves;
    int nextY = 0;
    int live = 0;

    // Takes the first free span that fits, else opens a new row at nextY. A picture with h = 20
    // accepts rows 20 to 48 high (20 * 2 + 8). On false the page is unchanged.
    bool place(int w, int h, int size, int& shelfIndex, int& x, int& y) {
        for (size_t i = 0; i < shelves.size(); ++i) {
            Shelf& shelf = shelves[i];
            // A row much taller than the picture would waste most of the place.
            if (shelf.height < h || shelf.height > h * 2 + 8) continue;
            for (auto span = shelf.free.begin(); span != shelf.free.end(); ++span) {
                if (span->width < w) continue;
                shelfIndex = static_cast<int>(i);
                x = span->x;
                y = shelf.y;
                span->x += w;
                span->width -= w;
                if (span->width == 0) shelf.free.erase(span);
                return true;
            }
        }
        if (nextY + h > size || w > size) return false;
        shelves.push_back(Shelf{nextY, h, {Span{w, size - w}}});
        shelfIndex = static_cast<int>(shelves.size()) - 1;
        x = 0;
        y = nextY;
        nextY += h;
        return true;
    }

    // Joins the returned span with free neighbours, or wide pictures would stop fitting. With {0,
    // 10} and {30, 70} free, giving back x = 10, w = 20 makes {10, 90} with the right one, then
    // {0, 100} with the left.
    void giveBack(int shelfIndex, int x, int w) {
        auto& spans = shelves[static_cast<size_t>(shelfIndex)].free;
        auto at = std::lower_bound(spans.begin(), spans.end(), x,
                                   [](const Span& s, int value) { return s.x < value; });
        at = spans.insert(at, Span{x, w});
        if (at + 1 != spans.end() && at->x + at->width == (at + 1)->x) {
            at->width += (at + 1)->width;
            spans.erase(at + 1);
        }
        if (at != spans.begin() && (at - 1)->x + (at - 1)->width == at->x) {
            (at - 1)->width += at->width;
            spans.erase(at);
        }
    }
};

TextureAtlas::Slot::Slot(std::shared_ptr<void> page, std::shared_ptr<Texture> texture, int shelf, int x,
                         int y, int w, int h)
    : page_(std::move(page)),
      texture_(std::move(texture)),
      shelf_(shelf),
      x_(x),
      y_(y),
      width_(w),
      height_(h) {}

TextureAtlas::Slot::~Slot() {
    // A picture with a texture of its own has no page to give anything back to.
    if (!page_) return;
    auto* page = static_cast<Page*>(page_.get());
    page->giveBack(shelf_, x_ - kPadding, width_ + 2 * kPadding);
    --page->live;
    // Blank the place so a later, smaller picture shows nothing of this one through its padding.
    page->texture->replaceRegion(x_, y_, Image(width_, height_));
}

UvRect TextureAtlas::Slot::uv() const {
    auto tw = static_cast<float>(texture_->pixelWidth());
    auto th = static_cast<float>(texture_->pixelHeight());
    return {x_ / tw, y_ / th, (x_ + width_) / tw, (y_ + height_) / th};
}

TextureAtlas::TextureAtlas(int pageSize) : pageSize_(std::max(pageSize, 16)) {}

TextureAtlas& TextureAtlas::labels() {
    static TextureAtlas atlas;
    return atlas;
}

void TextureAtlas::releaseEmptyPages() {
    std::erase_if(pages_,
                  [](const std::shared_ptr<Page>& page) { return page->live == 0 && page.use_count() == 1; });
}

std::unique_ptr<TextureAtlas::Slot> TextureAtlas::insert(const Image& picture) {
    int w = picture.width() + 2 * kPadding;
    int h = picture.height() + 2 * kPadding;
    // The padding counts: on a 512 page a 510 pixel side still fits, and 511 gets its own texture.
    if (picture.empty() || w > pageSize_ || h > pageSize_) {
        auto own = std::make_shared<Texture>(picture);
        return std::unique_ptr<Slot>(new Slot(nullptr, own, 0, 0, 0, picture.width(), picture.height()));
    }
    releaseEmptyPages();
    // The first attempt may end by adding an empty page; the second then succeeds, as w and h are
    // within the page size.
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (auto& page : pages_) {
            int shelf = 0, x = 0, y = 0;
            if (!page->place(w, h, pageSize_, shelf, x, y)) continue;
            ++page->live;
            page->texture->replaceRegion(x + kPadding, y + kPadding, picture);
            return std::unique_ptr<Slot>(new Slot(page, page->texture, shelf, x + kPadding, y + kPadding,
                                                  picture.width(), picture.height()));
        }
        auto page = std::make_shared<Page>();
        // Made without a resource name, so the texture keeps its pixels in memory for later
        // replaceRegion() calls.
        page->texture = std::make_shared<Texture>(Image(pageSize_, pageSize_));
        pages_.push_back(page);
    }
    return nullptr;
}

}  // namespace engine
