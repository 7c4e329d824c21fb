#pragma once

#include <memory>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Quad.h"
#include "engine/render/Texture.h"

namespace engine {

// Packs small pictures (label texts) into shared pages, so that many of them draw in one batch. Pages are
// shelves of rows; a released place is reused by a picture that fits its row.
class TextureAtlas {
  public:
    // A place in a page; gives the place back when destroyed.
    class Slot {
      public:
        ~Slot();
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        const std::shared_ptr<Texture>& texture() const { return texture_; }
        UvRect uv() const;
        int x() const { return x_; }
        int y() const { return y_; }
        int width() const { return width_; }
        int height() const { return height_; }

      private:
        friend class TextureAtlas;
        Slot(std::shared_ptr<void> page, std::shared_ptr<Texture> texture, int shelf, int x, int y, int w,
             int h);
        std::shared_ptr<void> page_;
        std::shared_ptr<Texture> texture_;
        int shelf_, x_, y_, width_, height_;
    };

    explicit TextureAtlas(int pageSize = 512);
    static TextureAtlas& labels();

    // A slot holding `picture`; a picture larger than a page gets a texture of its own.
    std::unique_ptr<Slot> insert(const Image& picture);
    size_t pageCount() const { return pages_.size(); }
    // Lets go of the pages no picture is in any more (a page is also reused or let go by the next insert).
    void releaseEmptyPages();

  private:
    struct Page;
    int pageSize_;
    std::vector<std::shared_ptr<Page>> pages_;
};

}  // namespace engine
