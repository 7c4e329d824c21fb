#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/Widget.h"

namespace engine {
class Label;
class ProgressTimer;
class Sprite;
namespace ui {
class Button;
class Layout;
class TextField;
}  // namespace ui
}  // namespace engine

// The recipes every screen is built from. Each one makes a widget, places and styles it, wires its touch
// handler and adds it to the given parent at the given z-order, so a screen builder is a flat list of
// calls. Pictures are resource names; one picture serves every state of a button. Positions are in the
// parent's space, in design points. The builder keeps no state: scenes hold one only as a handle.
class Utilities : public engine::Node {
  public:
    using TouchCallback = engine::Widget::TouchCallback;

    // Where the icon of an icon-and-label button starts, as a share of the button's width, and the gap
    // between the icon and the label.
    static constexpr float kLabelButtonIconX = 0.075f;
    static constexpr float kLabelButtonGap = 15;
    static constexpr float kReturnLabelIconX = 0.11f;
    static constexpr float kReturnLabelGap = 7;
    // The clipping node around a progress ring, found again by this tag.
    static constexpr int kProgressClipTag = 148;

    static Utilities* create();
    const char* kind() const override { return "Utilities"; }
    virtual bool init() { return true; }

    // A picture button with a title; touch enabled. The second colour is not used.
    engine::ui::Button* addButton(const std::string& picture, const std::string& title,
                                  const std::string& fontFile, float fontSize, engine::Vec2 position,
                                  engine::Color3B titleColor, engine::Color3B unused, TouchCallback callback,
                                  engine::Node* parent, int zOrder) const;
    // As addButton, with the title right-aligned, the tint on the whole button and nine-slice scaling.
    engine::ui::Button* addButtonInLayout(const std::string& picture, const std::string& title,
                                          const std::string& fontFile, float fontSize, engine::Vec2 position,
                                          engine::Color3B tint, engine::Color3B unused,
                                          TouchCallback callback, engine::ui::Layout* parent,
                                          int zOrder) const;
    // A button with an icon and a label inside; touch enabled. With an empty text the icon is centred.
    engine::ui::Button* addButtonWithLabelInLayout(const std::string& picture, const std::string& icon,
                                                   const std::string& text, const std::string& fontFile,
                                                   float fontSize, engine::Vec2 position,
                                                   engine::Color3B textColor, engine::Color3B unused,
                                                   TouchCallback callback, engine::ui::Layout* parent,
                                                   int zOrder) const;
    // As addButtonWithLabelInLayout with its own icon place and gap and a tagged label, which it returns
    // so the caller can change its text. Touch stays off until the caller turns it on.
    engine::Label* addButtonWithReturnLabel(const std::string& picture, const std::string& icon,
                                            const std::string& text, const std::string& fontFile,
                                            float fontSize, engine::Vec2 position, engine::Color3B textColor,
                                            engine::Color3B unused, TouchCallback callback,
                                            engine::ui::Layout* parent, int zOrder, bool unusedFlag,
                                            int labelTag) const;
    engine::Sprite* addSprite(const std::string& picture, engine::Vec2 position, engine::Node* parent,
                              int zOrder) const;
    engine::Sprite* addSpriteInLayout(const std::string& picture, engine::Vec2 position,
                                      engine::ui::Layout* parent, int zOrder) const;
    // A TrueType label with no size limit, aligned left and top.
    engine::Label* addtitleLabel(const std::string& text, const std::string& fontFile, float fontSize,
                                 engine::Vec2 position, engine::Color4B textColor, engine::Node* parent,
                                 int zOrder) const;
    engine::Label* addtitleLabelInLayout(const std::string& text, const std::string& fontFile, float fontSize,
                                         engine::Vec2 position, engine::Color4B textColor,
                                         engine::ui::Layout* parent, int zOrder) const;
    // A text field with the placeholder; the font size is cut to a whole number, and the initial text is
    // set only when it is not empty.
    engine::ui::TextField* addTextFieldInLayout(const std::string& placeholder,
                                                const std::string& initialText, const std::string& fontFile,
                                                float fontSize, engine::Color3B textColor,
                                                engine::Vec2 position, engine::ui::Layout* parent,
                                                int zOrder) const;
    // A radial progress ring of SIZE, clipped by the stencil picture, inside a clipping node tagged
    // kProgressClipTag. Returns the ring, whose percentage the caller drives.
    engine::ProgressTimer* addProgressRadialInLayout(const std::string& stencilPicture,
                                                     const std::string& barPicture, bool reverse,
                                                     float percentage, engine::Vec2 position,
                                                     engine::Size size, engine::Node* parent,
                                                     int zOrder) const;

    // The short form of an amount: 999 stays 999, 1500 is 1.5K, 25000 is 25K, 1234567 is 1.2M.
    static std::string suffixNumber(int number);
    // The whole-number font size a text field takes: the size cut towards zero (24.9 is 24).
    static int wholeFontSize(float fontSize);

  protected:
    Utilities() = default;
};
