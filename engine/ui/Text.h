#pragma once

#include <string>

#include "engine/render/Label.h"
#include "engine/render/LabelStyle.h"
#include "engine/ui/Control.h"

namespace engine::ui {

// A line (or, with an area size, a block) of text as a widget; as large as its text.
class Text : public Control {
  public:
    static Text* create(const std::string& text = {}, const std::string& fontFile = "fonts/Arial Bold.ttf",
                        float fontSize = 12);
    const char* kind() const override { return "Text"; }
    std::string describeText() const override { return text_; }

    void setString(const std::string& text);
    const std::string& text() const { return text_; }
    void setFontName(const std::string& fontFile);
    void setFontSize(float size);
    float fontSize() const { return style_.fontSize; }
    void setTextColor(Color4B color);
    Color4B textColor() const { return style_.color; }
    void setTextAlignment(TextAlignment horizontal, VerticalAlignment vertical);
    // Wraps at the area's width and places the text inside its height; zero means as large as the text.
    void setTextAreaSize(Size size);
    const LabelStyle& style() const { return style_; }

  protected:
    Text();

  private:
    void refresh();

    std::string text_;
    LabelStyle style_;
    Label* textNode_ = nullptr;
};

}  // namespace engine::ui
