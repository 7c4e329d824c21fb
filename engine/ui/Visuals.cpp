/*
 * Builds the picture and label nodes that widgets show, and measures picture files. makePicture()
 * gets its node from loadPicture(), which turns a failed load into null, and then places and sizes
 * it. An empty picture name is answered before any loading is tried.
 */
#include "engine/ui/Visuals.h"

#include "engine/render/DisplayScale.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace engine::ui {

Size Visuals::pictureSize(const std::string& picture) {
    if (picture.empty()) return {};
    auto texture = TextureCache::shared().addImage(picture);
    return texture ? texture->sizeInPoints(DisplayScale::current()) : Size{};
}

namespace {

// The two sprite kinds report failure differently: a nine-slice sprite by an original size without
// area, a plain one through hasPicture(). Either way the caller sees only null.
Node* loadPicture(const std::string& picture, bool nineSlice) {
    if (nineSlice) {
        Scale9Sprite* sprite = Scale9Sprite::create(picture);
        Size original = sprite->originalSize();
        return original.width > 0 && original.height > 0 ? sprite : nullptr;
    }
    Sprite* sprite = Sprite::create(picture);
    return sprite->hasPicture() ? sprite : nullptr;
}

}  // namespace

Node* Visuals::makePicture(const std::string& picture, Size size, bool nineSlice) {
    if (picture.empty()) return nullptr;
    // A node that shows nothing is never added, and goes at the end of the frame.
    Node* node = loadPicture(picture, nineSlice);
    if (!node) return nullptr;
    node->setAnchorPoint({0, 0});
    node->setPosition(0, 0);
    // Replaces whatever content size the sprite had after loading, so the picture fills the
    // requested box.
    node->setContentSize(size);
    return node;
}

Label* Visuals::makeText(const std::string& text, const LabelStyle& style) {
    return Label::create(text, style);
}

void Visuals::updateText(Label* label, const std::string& text, const LabelStyle& style) {
    // Callers may pass null for a label they have not made.
    if (!label) return;
    label->setStyle(style);
    label->setString(text);
}

}  // namespace engine::ui
