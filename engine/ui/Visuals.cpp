#include "engine/ui/Visuals.h"

#include "engine/core/Stage.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/PictureNode.h"
#include "engine/ui/TextNode.h"

namespace engine::ui {

namespace {

float contentScale() {
    Stage* stage = Stage::currentOrNull();
    return stage ? stage->contentScaleFactor() : 1;
}

}  // namespace

Size Visuals::pictureSize(const std::string& picture) {
    if (picture.empty()) return {};
    auto texture = TextureCache::shared().addImage(picture);
    return texture ? texture->sizeInPoints(contentScale()) : Size{};
}

Node* Visuals::makePicture(const std::string& picture, Size size, bool nineSlice) {
    if (picture.empty()) return nullptr;
    auto texture = TextureCache::shared().addImage(picture);
    if (!texture) return nullptr;
    auto* node = PictureNode::create(picture, std::move(texture));
    resizePicture(node, size, nineSlice);
    return node;
}

void Visuals::resizePicture(Node* picture, Size size, bool nineSlice) {
    auto* node = dynamic_cast<PictureNode*>(picture);
    if (!node) return;
    node->setNineSlice(nineSlice);
    node->setContentSize(size);
}

Node* Visuals::makeText(const std::string& text, const LabelStyle& style) {
    return TextNode::create(text, style);
}

void Visuals::updateText(Node* textNode, const std::string& text, const LabelStyle& style) {
    if (auto* node = dynamic_cast<TextNode*>(textNode)) node->set(text, style);
}

Size Visuals::textSize(const Node* textNode) {
    return textNode ? textNode->contentSize() : Size{};
}

}  // namespace engine::ui
