#include "menu/PageFrame.h"

#include "engine/core/Node.h"
#include "engine/render/LayerColor.h"
#include "engine/ui/Layout.h"

engine::LayerColor* PageFrame::makeDim(engine::Size visibleSize, engine::Vec2 visibleOrigin) {
    engine::LayerColor* layer = engine::LayerColor::create(kDimColour, visibleSize.width + visibleOrigin.x,
                                                           visibleSize.height + visibleOrigin.y);
    dress(*layer, visibleSize, visibleOrigin);
    return layer;
}

void PageFrame::dress(engine::LayerColor& dim, engine::Size visibleSize, engine::Vec2 visibleOrigin) {
    dim.setColor({kDimColour.r, kDimColour.g, kDimColour.b});
    dim.setOpacity(kDimColour.a);
    dim.setContentSize({visibleSize.width + visibleOrigin.x, visibleSize.height + visibleOrigin.y});
    dim.setPosition(0, 0);
    dim.setAnchorPoint({0.5f, 0.5f});
    dim.setVisible(true);
}

engine::ui::Layout* PageFrame::makePage(const Placement& placement) {
    engine::ui::Layout* page = engine::ui::Layout::create();
    page->setLayoutType(engine::ui::LayoutType::Absolute);
    page->setContentSize(placement.size);
    page->setPosition(placement.position);
    if (placement.anchor) page->setAnchorPoint(*placement.anchor);
    if (placement.tag != -1) page->setTag(placement.tag);
    page->setVisible(placement.visible);
    return page;
}

PageFrame PageFrame::open(engine::Node& parent, engine::Size visibleSize, engine::Vec2 visibleOrigin,
                          const Placement& placement, int dimZ, int dimTag) {
    PageFrame frame;
    frame.dim = makeDim(visibleSize, visibleOrigin);
    frame.page = makePage(placement);
    frame.dim->addChild(frame.page);
    if (dimTag != -1) frame.dim->setTag(dimTag);
    parent.addChild(frame.dim, dimZ);
    return frame;
}
