#pragma once

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/LabelStyle.h"
#include "engine/render/TextureAtlas.h"

namespace engine {

// A TrueType text. The content size follows at once from every change of text or style, with or without a
// GL context; the drawn text lives in the shared label atlas so that many labels draw in one batch. The text
// is drawn into the atlas when it is first shown (or its slot asked for), so a label that is never shown
// takes no place there, and one whose text changes gives its place back at once.
class Label : public Node {
  public:
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize,
                         Size dimensions = {}, TextAlignment alignment = TextAlignment::Left,
                         VerticalAlignment verticalAlignment = VerticalAlignment::Top);
    static Label* create(const std::string& text, const LabelStyle& style);

    const char* kind() const override { return "Label"; }
    std::string describeText() const override { return text_; }

    const std::string& string() const { return text_; }
    void setString(const std::string& text);
    const LabelStyle& style() const { return style_; }
    void setStyle(const LabelStyle& style);

    // The text's own colour with alpha (the node's colour and opacity still tint it).
    void setTextColor(Color4B color);
    void setFont(const std::string& fontFile, float fontSize);
    void setAlignment(TextAlignment alignment, VerticalAlignment verticalAlignment);
    // Wrap width and box height in points; 0 = follow the text.
    void setDimensions(float width, float height);
    void setWidth(float width) { setDimensions(width, style_.height); }
    void enableBold();
    void enableOutline(Color4B color, float width);
    void enableShadow(Color4B color = {0, 0, 0, 255}, Vec2 offset = {2, -2});
    void disableEffects();
    int lineCount() const { return lineCount_; }
    // Where the drawn text lies in the label atlas, drawing it there first when it is not yet.
    const TextureAtlas::Slot* atlasSlot() const;
    // Whether the text is in the label atlas now.
    bool holdsAtlasSlot() const { return slot_ != nullptr; }

    void draw(Renderer& renderer, const Affine& nodeToWorld) override;

  protected:
    Label() = default;

  private:
    void relayout();

    std::string text_;
    LabelStyle style_;
    mutable std::unique_ptr<TextureAtlas::Slot> slot_;
    float renderScale_ = 1;  // the display scale the text was measured at, and is drawn at
    bool laidOut_ = false;
    int lineCount_ = 0;
};

}  // namespace engine
