/*
 * Gives a dialog its dimmed backdrop.
 */
#include "online/DimmedScreen.h"

#include "online/ScreenStyle.h"

void DimmedScreen::dimOver(engine::Size visibleSize, engine::Vec2 visibleOrigin) {
    setColor({screenstyle::kDim.r, screenstyle::kDim.g, screenstyle::kDim.b});
    setOpacity(screenstyle::kDim.a);
    // Starting at 0, the layer needs the origin added: 480 wide at origin 20 needs 500.
    setContentSize({visibleSize.width + visibleOrigin.x, visibleSize.height + visibleOrigin.y});
    setPosition(0, 0);
}
