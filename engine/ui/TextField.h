#pragma once

#include <functional>
#include <string>

#include "engine/core/TextInputTarget.h"
#include "engine/render/Label.h"
#include "engine/render/LabelStyle.h"
#include "engine/ui/Control.h"

namespace engine::ui {

// The events a text field reports; the numbers are what handlers compare with.
enum class TextFieldEvent { Attach = 0, Detach = 1, Insert = 2, Delete = 3 };

// A one-line text entry. A tap attaches it: it takes the stage's text focus, starts text input (the hook,
// which on the desktop turns on SDL text input with IME composition) and posts kKeyboardShown. Typed text
// goes in up to the maximum length in characters (UTF-8; a character is never split, control characters
// and malformed bytes are dropped); Backspace deletes the last character; Enter or detachWithIME()
// detaches it, stops text input and posts kKeyboardHidden. Attaching another field detaches this one.
//
// While an input method composes, what it has not committed yet is shown after the text in the
// placeholder's colour. It is not the field's text: it counts against no maximum length and reports no
// event, and the keys Backspace and Enter belong to the input method meanwhile. The committed text replaces
// it; an empty composition or a detach clears it. A touch that begins outside the attached field detaches
// it when it ends, after whatever it landed on had it.
//
// Shown: the text, or the placeholder in its own colour while the text is empty and nothing is composed;
// describeText() returns the text or the placeholder, never a composition. The field is as large as what
// it shows unless given a fixed size.
class TextField : public Control, public TextInputTarget {
  public:
    using EventCallback = std::function<void(TextField* sender, TextFieldEvent event)>;
    // Called with true when a field attaches and false when it detaches; `area` is the field's world box
    // (where an IME puts its composition window).
    using TextInputHook = std::function<void(bool active, Rect area)>;

    // Posted through the stage's notification centre with the field (TextField*) as payload.
    static constexpr const char* kKeyboardShown = "keyboard_shown";
    static constexpr const char* kKeyboardHidden = "keyboard_hidden";

    static TextField* create(const std::string& placeholder = {},
                             const std::string& fontFile = "fonts/Arial Bold.ttf", int fontSize = 12);
    const char* kind() const override { return "TextField"; }
    std::string describeText() const override { return text_.empty() ? placeholder_ : text_; }
    ~TextField() override;

    // The default hook drives SDL's text input when SDL's video is up, and does nothing otherwise.
    static void setTextInputHook(TextInputHook hook);
    static void resetTextInputHook();

    // Cut to the maximum length when that is on.
    void setString(const std::string& text);
    const std::string& text() const { return text_; }
    // What an input method is composing, empty when nothing is.
    const std::string& composition() const { return composition_; }
    void setPlaceholder(const std::string& placeholder);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholderColor(Color4B color);
    Color4B placeholderColor() const { return placeholderColor_; }
    void setTextColor(Color4B color);
    Color4B textColor() const { return style_.color; }
    void setFontName(const std::string& fontFile);
    void setFontSize(int size);
    int fontSize() const { return static_cast<int>(style_.fontSize); }
    void setTextAlignment(TextAlignment horizontal, VerticalAlignment vertical = VerticalAlignment::Center);
    TextAlignment textAlignment() const { return style_.alignment; }
    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
    void setMaxLength(size_t characters);
    size_t maxLength() const { return maxLength_; }
    // A fixed size stops the field following what it shows.
    void setContentSize(Size size) override;
    void setEventCallback(EventCallback callback) { eventCallback_ = std::move(callback); }

    void attachWithIME();
    void detachWithIME();
    bool isAttached() const { return attached_; }

    void insertText(const std::string& text) override;
    void editingKey(EditingKey key) override;
    void setComposition(const std::string& text, int cursor) override;
    void touchedOutside() override;
    void onExit() override;

  protected:
    TextField();
    void pressEnded(const Touch& touch) override;

  private:
    void detach(bool report);
    void refreshShown();
    void showComposition(const LabelStyle& style);
    void placeShown();
    void emit(TextFieldEvent event);
    static void postKeyboard(const char* name, TextField* field);

    std::string text_;
    std::string composition_;
    std::string placeholder_;
    LabelStyle style_;
    Color4B placeholderColor_{127, 127, 127, 255};
    bool maxLengthEnabled_ = false;
    size_t maxLength_ = 0;
    bool explicitSize_ = false;
    bool attached_ = false;
    EventCallback eventCallback_;
    Label* shownNode_ = nullptr;
    Label* compositionNode_ = nullptr;
};

}  // namespace engine::ui
