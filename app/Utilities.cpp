/*
 * Builds the buttons, labels, sprites, text fields and progress rings of the game's screens, and
 * also shortens numbers for display and cuts font sizes to whole ones. The add methods follow one
 * path: create the node, set its look and position, then attach it to the given parent at zOrder,
 * so the parent must not be null. The steps they share sit in the helpers of the unnamed
 * namespace. The add methods are const and keep no record of what they build; the pointer returned
 * is for further changes to a node already in the tree.
 */
#include "app/Utilities.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "engine/render/ClippingNode.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextField.h"

namespace {

// Labels and text fields take a colour with alpha while callers pass one without; 255 is full
// opacity.
engine::Color4B opaque(engine::Color3B color) {
    return {color.r, color.g, color.b, 255};
}

// Only the first of the three pictures is given. The callback, the touch switch and the parent are
// left to the caller, because the button kinds differ in them.
engine::ui::Button* makeButton(const std::string& picture, engine::Vec2 position) {
    engine::ui::Button* button = engine::ui::Button::create(picture, "", "");
    button->setPosition(position);
    return button;
}

void applyTitle(engine::ui::Button* button, const std::string& title, const std::string& fontFile,
                float fontSize) {
    button->setTitleText(title);
    button->setTitleFontSize(fontSize);
    button->setTitleFontName(fontFile);
}

// The empty size sets no fixed box for the text. The label comes back without a parent, so the
// caller must attach it.
engine::Label* makeTitleLabel(const std::string& text, const std::string& fontFile, float fontSize,
                              engine::Vec2 position, engine::Color4B textColor) {
    engine::Label* label = engine::Label::create(text, fontFile, fontSize, {}, engine::TextAlignment::Left,
                                                 engine::VerticalAlignment::Top);
    label->setTextColor(textColor);
    label->setPosition(position);
    return label;
}

// The icon and label inside a picture button, placed from the button's own size: the icon at ICON_SHARE of
// the width and centred in height (centred both ways when the text is empty), the label GAP after it.
struct IconAndLabel {
    engine::ui::ImageView* icon;
    engine::Label* label;
};

// Needs the button's picture already loaded, since every position comes from its content size.
// With a button 200 by 80, an icon 40 by 40, iconShare 0.1 and gap 10, the icon lands at (20, 20)
// and the label starts at x = 20 + 40 + 10 = 70.
IconAndLabel addIconAndLabel(engine::ui::Button* button, const std::string& iconPicture,
                             const std::string& text, const std::string& fontFile, float fontSize,
                             engine::Color3B textColor, float iconShare, float gap) {
    const engine::Size buttonSize = button->contentSize();
    engine::ui::ImageView* icon = engine::ui::ImageView::create(iconPicture);
    // With the anchor at the lower left corner, the position is that corner, which is why half the
    // icon's own size is subtracted when centring.
    icon->setAnchorPoint({0, 0});
    const engine::Size iconSize = icon->contentSize();
    const float iconY = buttonSize.height / 2 - iconSize.height / 2;
    const float iconX =
        text.empty() ? buttonSize.width / 2 - iconSize.width / 2 : iconShare * buttonSize.width;
    icon->setPosition(iconX, iconY);
    button->addChild(icon);

    // Created even for an empty text, so the returned label can be used without a check and given
    // a text later. Its position is set below, once its height can be measured.
    engine::Label* label = makeTitleLabel(text, fontFile, fontSize, {}, opaque(textColor));
    label->setAnchorPoint({0, 0});
    label->setPosition(iconX + iconSize.width + gap, buttonSize.height / 2 - label->contentSize().height / 2);
    button->addChild(label);
    return {icon, label};
}

}  // namespace

// The new object is handed to track before init runs, so when init fails the caller gets null and
// must not delete anything.
Utilities* Utilities::create() {
    auto* utilities = track(new Utilities());
    if (!utilities->init()) return nullptr;
    return utilities;
}

// The colour goes to the title alone and the picture keeps its own; addButtonInLayout instead
// applies its colour to the whole button.
engine::ui::Button* Utilities::addButton(const std::string& picture, const std::string& title,
                                         const std::string& fontFile, float fontSize, engine::Vec2 position,
                                         engine::Color3B titleColor, engine::Color3B /*unused*/,
                                         TouchCallback callback, engine::Node* parent, int zOrder) const {
    engine::ui::Button* button = makeButton(picture, position);
    applyTitle(button, title, fontFile, fontSize);
    button->setTitleColor(titleColor);
    button->setTouchCallback(std::move(callback));
    button->setTouchEnabled(true);
    parent->addChild(button, zOrder);
    return button;
}

// Differs from addButton in three ways: the title is aligned right, the colour tints the button,
// and scale-9 drawing is on, which stretches the middle of the picture while its corners keep
// their shape.
engine::ui::Button* Utilities::addButtonInLayout(const std::string& picture, const std::string& title,
                                                 const std::string& fontFile, float fontSize,
                                                 engine::Vec2 position, engine::Color3B tint,
                                                 engine::Color3B /*unused*/, TouchCallback callback,
                                                 engine::ui::Layout* parent, int zOrder) const {
    engine::ui::Button* button = makeButton(picture, position);
    applyTitle(button, title, fontFile, fontSize);
    button->setTitleAlignment(engine::TextAlignment::Right);
    button->setColor(tint);
    button->setScale9Enabled(true);
    button->setTouchCallback(std::move(callback));
    button->setTouchEnabled(true);
    parent->addChild(button, zOrder);
    return button;
}

// The text is a separate child label, not the button's title, so changing the button's title later
// does not change it.
engine::ui::Button* Utilities::addButtonWithLabelInLayout(const std::string& picture, const std::string& icon,
                                                          const std::string& text,
                                                          const std::string& fontFile, float fontSize,
                                                          engine::Vec2 position, engine::Color3B textColor,
                                                          engine::Color3B /*unused*/, TouchCallback callback,
                                                          engine::ui::Layout* parent, int zOrder) const {
    engine::ui::Button* button = makeButton(picture, position);
    const IconAndLabel inside = addIconAndLabel(button, icon, text, fontFile, fontSize, textColor,
                                                kLabelButtonIconX, kLabelButtonGap);
    // Set after the label was placed, so its position was worked out from the left and top
    // alignment it was created with.
    inside.label->setAlignment(engine::TextAlignment::Right, engine::VerticalAlignment::Center);
    button->setTouchCallback(std::move(callback));
    button->setTouchEnabled(true);
    parent->addChild(button, zOrder);
    return button;
}

// Returns the label, not the button, for callers that change the text later; the button is the
// label's parent. The tag lets the label be found again among the button's children.
engine::Label* Utilities::addButtonWithReturnLabel(const std::string& picture, const std::string& icon,
                                                   const std::string& text, const std::string& fontFile,
                                                   float fontSize, engine::Vec2 position,
                                                   engine::Color3B textColor, engine::Color3B /*unused*/,
                                                   TouchCallback callback, engine::ui::Layout* parent,
                                                   int zOrder, bool /*unusedFlag*/, int labelTag) const {
    engine::ui::Button* button = makeButton(picture, position);
    const IconAndLabel inside = addIconAndLabel(button, icon, text, fontFile, fontSize, textColor,
                                                kReturnLabelIconX, kReturnLabelGap);
    inside.label->setTag(labelTag);
    button->setTouchCallback(std::move(callback));
    // The callback is stored, but touches stay off until someone enables them on the button.
    button->setTouchEnabled(false);
    parent->addChild(button, zOrder);
    return inside.label;
}

engine::Sprite* Utilities::addSprite(const std::string& picture, engine::Vec2 position, engine::Node* parent,
                                     int zOrder) const {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setPosition(position);
    parent->addChild(sprite, zOrder);
    return sprite;
}

engine::Sprite* Utilities::addSpriteInLayout(const std::string& picture, engine::Vec2 position,
                                             engine::ui::Layout* parent, int zOrder) const {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setPosition(position);
    parent->addChild(sprite, zOrder);
    return sprite;
}

engine::Label* Utilities::addtitleLabel(const std::string& text, const std::string& fontFile, float fontSize,
                                        engine::Vec2 position, engine::Color4B textColor,
                                        engine::Node* parent, int zOrder) const {
    engine::Label* label = makeTitleLabel(text, fontFile, fontSize, position, textColor);
    parent->addChild(label, zOrder);
    return label;
}

engine::Label* Utilities::addtitleLabelInLayout(const std::string& text, const std::string& fontFile,
                                                float fontSize, engine::Vec2 position,
                                                engine::Color4B textColor, engine::ui::Layout* parent,
                                                int zOrder) const {
    engine::Label* label = makeTitleLabel(text, fontFile, fontSize, position, textColor);
    parent->addChild(label, zOrder);
    return label;
}

// The field takes a whole font size, so a fraction is dropped: 23.9 becomes 23.
engine::ui::TextField* Utilities::addTextFieldInLayout(const std::string& placeholder,
                                                       const std::string& initialText,
                                                       const std::string& fontFile, float fontSize,
                                                       engine::Color3B textColor, engine::Vec2 position,
                                                       engine::ui::Layout* parent, int zOrder) const {
    engine::ui::TextField* field =
        engine::ui::TextField::create(placeholder, fontFile, wholeFontSize(fontSize));
    // An empty initial text is not set, which leaves the field as it was created, with its
    // placeholder.
    if (!initialText.empty()) field->setString(initialText);
    field->setTextColor(opaque(textColor));
    field->setPosition(position);
    parent->addChild(field, zOrder);
    return field;
}

// Builds a clipping node that holds the stencil and the ring, and returns the ring. Position, tag
// and zOrder belong to the clipping node, so moving or removing the whole widget means acting on
// the ring's parent.
engine::ProgressTimer* Utilities::addProgressRadialInLayout(const std::string& stencilPicture,
                                                            const std::string& barPicture, bool reverse,
                                                            float percentage, engine::Vec2 position,
                                                            engine::Size size, engine::Node* parent,
                                                            int zOrder) const {
    engine::Sprite* stencil = engine::Sprite::create(stencilPicture);
    const engine::Size stencilSize = stencil->contentSize();
    // A picture without a size keeps its scale, as dividing by zero would give an infinite or
    // undefined one. Otherwise each axis is fitted on its own: a stencil 50 wide in a size 100
    // wide is scaled by 2, and the proportions may change.
    if (stencilSize.width > 0 && stencilSize.height > 0) {
        stencil->setScaleX(size.width / stencilSize.width);
        stencil->setScaleY(size.height / stencilSize.height);
    }
    stencil->setOpacity(0);
    // The stencil shapes the clip and is also the clipping node's first child, at opacity 0 never seen, so
    // that whoever walks the ring's nodes finds it there.
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->addChild(stencil);
    clip->setPosition(position);
    clip->setTag(kProgressClipTag);

    engine::Sprite* bar = engine::Sprite::create(barPicture);
    const engine::Size barSize = bar->contentSize();
    engine::ProgressTimer* ring = engine::ProgressTimer::create(bar);
    ring->setType(engine::ProgressTimer::Type::Radial);
    // The midpoint is given as a share of the picture, so the sweep turns about its centre.
    ring->setMidpoint({0.5f, 0.5f});
    ring->setReverseDirection(reverse);
    ring->setPercentage(percentage);
    // The bar is fitted separately from the stencil because the two pictures may differ in size;
    // both end up covering SIZE.
    if (barSize.width > 0 && barSize.height > 0) {
        ring->setScaleX(size.width / barSize.width);
        ring->setScaleY(size.height / barSize.height);
    }
    clip->addChild(ring);
    parent->addChild(clip, zOrder);
    return ring;
}

// Shortens to at most one decimal and a suffix for each power of 1000: 950 stays 950, 1500 becomes
// 1.5K and -25000 becomes -25K.
std::string Utilities::suffixNumber(int number) {
    static constexpr const char* kSuffixes[] = {"K", "M", "G", "T", "P", "E"};
    // Widened to double before the sign is removed, because the smallest int has no positive
    // counterpart as an int.
    const double value = number;
    const char* sign = value < 0 ? "-" : "";
    const double amount = std::fabs(value);
    std::ostringstream text;
    text << sign;
    if (amount < 1000) {
        text << amount;
        return text.str();
    }
    // The exponent is chosen before rounding: 999950 is 1000K, not 1M.
    const int exponent = static_cast<int>(std::log10(amount) / 3);
    // Multiplying by 10 before rounding and dividing after keeps one decimal: 1260 gives 12.6,
    // rounded to 13, then 1.3. A whole result prints without a decimal point.
    const double shortened = std::round(amount * 10 / std::pow(1000.0, exponent)) / 10;
    // Amounts below 1000 have already returned, so the exponent starts at 1 and the index at 0.
    // The largest int gives exponent 3, hence G.
    text << shortened << kSuffixes[exponent - 1];
    return text.str();
}

int Utilities::wholeFontSize(float fontSize) {
    // A size no int holds has no whole number to cut to; converting it would be undefined.
    if (std::isnan(fontSize)) return 0;
    // This is 2 to the power 31, which a float holds exactly; the largest int, one less, would be
    // rounded up to it. Comparing with >= therefore catches the first float that no longer fits.
    constexpr float kBeyondInt = 2147483648.0f;
    if (fontSize >= kBeyondInt) return std::numeric_limits<int>::max();
    if (fontSize <= -kBeyondInt) return std::numeric_limits<int>::min();
    // The cast cuts towards zero, so -2.5 becomes -2.
    return static_cast<int>(fontSize);
}
