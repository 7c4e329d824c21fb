/*
 * Edits one line of text and hands keyboard focus from field to field. attachWithIME() makes a
 * field the attached one, takes the stage's text focus and starts input through the hook; typed
 * text, keys and compositions are ignored until then, and detach() undoes it. The attached field
 * and the hook are shared by all fields. Changes to text, composition or style end in
 * refreshShown(), which updates the labels and then lays them out. Event handlers can destroy the
 * field, so a weak reference guards what follows them.
 */
#include "engine/ui/TextField.h"

#include <SDL.h>

#include <algorithm>
#include <any>

#include "engine/core/Stage.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Utf8.h"
#include "engine/ui/Visuals.h"

namespace engine::ui {

namespace {

// SDL wants the composition area in window pixels, origin top-left.
SDL_Rect windowRectFor(Rect area) {
    Stage* stage = Stage::currentOrNull();
    // With no stage, or one without a width to divide by, the area is empty.
    if (!stage || stage->visibleSize().width <= 0) return {0, 0, 0, 0};
    float scale = stage->frameSize().width / stage->visibleSize().width;
    // Turns the y axis over: in a 1000 by 500 frame showing 500 by 250 the scale is 2, and an area
    // whose top is at 30 starts 500 - 60 = 440 pixels down.
    float top = stage->frameSize().height - area.maxY() * scale;
    return {static_cast<int>(area.minX() * scale), static_cast<int>(top),
            static_cast<int>(area.size.width * scale), static_cast<int>(area.size.height * scale)};
}

void sdlTextInput(bool active, Rect area) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (!active) {
        SDL_StopTextInput();
        return;
    }
    SDL_Rect rect = windowRectFor(area);
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
}

TextField::TextInputHook& textInputHook() {
    static TextField::TextInputHook hook = sdlTextInput;
    return hook;
}

// Weak, so a destroyed field reads as none attached instead of leaving a dangling pointer.
WeakRef<TextField>& attachedField() {
    static WeakRef<TextField> field;
    return field;
}

}  // namespace

TextField* TextField::create(const std::string& placeholder, const std::string& fontFile, int fontSize) {
    auto* field = track(new TextField());
    field->placeholder_ = placeholder;
    field->style_.fontFile = fontFile;
    field->style_.fontSize = static_cast<float>(fontSize > 0 ? fontSize : 1);
    field->refreshShown();
    return field;
}

TextField::TextField() {
    setTouchEnabled(true);
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    style_.alignment = TextAlignment::Left;
    style_.verticalAlignment = VerticalAlignment::Center;
}

TextField::~TextField() {
    // Does not go through detach(), which would lay out labels and hand a half-destroyed field to
    // listeners; it only gives up the focus and stops input.
    if (!attached_) return;
    if (Stage* stage = Stage::currentOrNull()) stage->clearTextInputFocus(this);
    if (auto& hook = textInputHook()) hook(false, {});
}

void TextField::setTextInputHook(TextInputHook hook) {
    textInputHook() = std::move(hook);
}

void TextField::resetTextInputHook() {
    textInputHook() = sdlTextInput;
}

void TextField::setString(const std::string& text) {
    std::string clean = Utf8::sanitize(text);
    // clean is a separate string, so the length setters can pass text_ itself to have it cut
    // again.
    text_ = maxLengthEnabled_ ? std::string(Utf8::prefix(clean, maxLength_)) : clean;
    refreshShown();
}

void TextField::setPlaceholder(const std::string& placeholder) {
    placeholder_ = placeholder;
    refreshShown();
}

void TextField::setPlaceholderColor(Color4B color) {
    placeholderColor_ = color;
    refreshShown();
}

void TextField::setTextColor(Color4B color) {
    style_.color = color;
    refreshShown();
}

void TextField::setFontName(const std::string& fontFile) {
    style_.fontFile = fontFile;
    refreshShown();
}

void TextField::setFontSize(int size) {
    style_.fontSize = static_cast<float>(size > 0 ? size : 1);
    refreshShown();
}

void TextField::setTextAlignment(TextAlignment horizontal, VerticalAlignment vertical) {
    style_.alignment = horizontal;
    style_.verticalAlignment = vertical;
    refreshShown();
}

void TextField::setMaxLengthEnabled(bool enabled) {
    // The limit starts at 0, so turning it on before setMaxLength() has given a length empties the
    // text.
    maxLengthEnabled_ = enabled;
    setString(text_);
}

void TextField::setMaxLength(size_t characters) {
    maxLength_ = characters;
    setString(text_);
}

void TextField::setContentSize(Size size) {
    explicitSize_ = true;
    Control::setContentSize(size);
    refreshShown();
}

void TextField::attachWithIME() {
    if (attached_) return;
    Stage* stage = Stage::currentOrNull();
    if (!stage) return;
    TextField* previous = attachedField().get();
    WeakRef<TextField> self(this);
    // The previous field goes first, so its Detach event and the end of its input come before this
    // field's start. Its handlers may destroy this field, hence the check that follows.
    if (previous && previous != this) previous->detach(true);
    if (!self) return;
    attached_ = true;
    attachedField() = this;
    stage->setTextInputFocus(this, this);
    if (auto hook = textInputHook()) hook(true, worldBoundingBox());
    postKeyboard(kKeyboardShown, this);
    if (self) emit(TextFieldEvent::Attach);
}

void TextField::detachWithIME() {
    detach(true);
}

void TextField::detach(bool report) {
    if (!attached_) return;
    // Cleared first, so a handler below that detaches again returns at once.
    attached_ = false;
    if (!composition_.empty()) {
        composition_.clear();
        refreshShown();
    }
    if (attachedField().get() == this) attachedField().reset();
    if (Stage* stage = Stage::currentOrNull()) stage->clearTextInputFocus(this);
    if (auto hook = textInputHook()) hook(false, worldBoundingBox());
    WeakRef<TextField> self(this);
    // Posted even when report is false; only the field's own event is held back.
    postKeyboard(kKeyboardHidden, this);
    if (report && self) emit(TextFieldEvent::Detach);
}

void TextField::insertText(const std::string& text) {
    if (!attached_) return;
    // A line break from the keyboard is its return key: what came before it goes in, then the field lets go.
    size_t lineBreak = text.find_first_of("\r\n");
    std::string clean = Utf8::sanitize(std::string_view(text).substr(0, lineBreak));
    bool wasComposing = !composition_.empty();
    composition_.clear();
    if (maxLengthEnabled_) {
        size_t used = Utf8::length(text_);
        // The test also keeps the unsigned subtraction from wrapping. With a limit of 5 and "abc"
        // present, inserting "defg", a line break and "hi" leaves "defg", cut here to "de"; the
        // text becomes "abcde", the field detaches and "hi" is dropped.
        clean = used >= maxLength_ ? std::string() : std::string(Utf8::prefix(clean, maxLength_ - used));
    }
    WeakRef<TextField> self(this);
    if (!clean.empty()) {
        text_ += clean;
        refreshShown();
        emit(TextFieldEvent::Insert);
    } else if (wasComposing) {
        // Nothing was added, but the composition cleared above must still leave the screen.
        refreshShown();
    }
    if (self && lineBreak != std::string::npos) detach(true);
}

void TextField::editingKey(EditingKey key) {
    // While composing, the input method edits its own text; Enter there commits it, not the field.
    if (!attached_ || !composition_.empty()) return;
    if (key == EditingKey::Enter) {
        detach(true);
        return;
    }
    if (text_.empty()) return;
    // Any key other than Enter lands here and deletes one whole character.
    text_ = std::string(Utf8::withoutLast(text_));
    refreshShown();
    emit(TextFieldEvent::Delete);
}

void TextField::setComposition(const std::string& text, int /*cursor*/) {
    if (!attached_) return;
    // Shown on one line like the text, so a line break or other control character has no place in it.
    std::string clean = Utf8::sanitize(text);
    if (clean == composition_) return;
    composition_ = std::move(clean);
    refreshShown();
}

void TextField::touchedOutside() {
    detachWithIME();
}

void TextField::onExit() {
    detach(false);
    Control::onExit();
}

void TextField::pressEnded(const Touch&) {
    attachWithIME();
}

void TextField::refreshShown() {
    bool showingPlaceholder = text_.empty() && composition_.empty();
    LabelStyle shown = style_;
    if (showingPlaceholder) shown.color = placeholderColor_;
    const std::string& content = showingPlaceholder ? placeholder_ : text_;
    if (!shownNode_) {
        shownNode_ = Visuals::makeText(content, shown);
        if (shownNode_) addChild(shownNode_, Visuals::kForegroundZ);
    } else {
        Visuals::updateText(shownNode_, content, shown);
    }
    LabelStyle composing = style_;
    composing.color = placeholderColor_;
    // Must come before placeShown(), which reads the visibility set here to decide whether the
    // composition takes up room.
    showComposition(composing);
    placeShown();
}

void TextField::showComposition(const LabelStyle& style) {
    // The second label is made for the first composition and then kept, hidden while there is
    // nothing to show.
    if (!compositionNode_ && composition_.empty()) return;
    if (!compositionNode_) {
        compositionNode_ = Visuals::makeText(composition_, style);
        if (!compositionNode_) return;
        addChild(compositionNode_, Visuals::kForegroundZ);
    } else {
        Visuals::updateText(compositionNode_, composition_, style);
    }
    compositionNode_->setVisible(!composition_.empty());
}

// The text and the composition after it are laid out as one line.
void TextField::placeShown() {
    Size text = shownNode_ ? shownNode_->contentSize() : Size{};
    bool composing = compositionNode_ && compositionNode_->isVisible();
    Size composed = composing ? compositionNode_->contentSize() : Size{};
    Size line{text.width + composed.width, std::max(text.height, composed.height)};
    // Control's version is called because this class's own would mark the size as fixed and start
    // another refreshShown().
    if (!explicitSize_) Control::setContentSize(line);
    Size box = contentSize();
    float left = (box.width - line.width) / 2;
    if (style_.alignment == TextAlignment::Left) left = 0;
    if (style_.alignment == TextAlignment::Right) left = box.width - line.width;
    auto middleFor = [&](float height) {
        if (style_.verticalAlignment == VerticalAlignment::Top) return box.height - height / 2;
        if (style_.verticalAlignment == VerticalAlignment::Bottom) return height / 2;
        return box.height / 2;
    };
    // Positions are worked out as label centres. Centred in a 200-wide box, text of 60 and a
    // composition of 20 make a line of 80: left is 60, and the centres are 90 and 130.
    if (shownNode_) shownNode_->setPosition(left + text.width / 2, middleFor(text.height));
    if (composing)
        compositionNode_->setPosition(left + text.width + composed.width / 2, middleFor(composed.height));
}

void TextField::emit(TextFieldEvent event) {
    // Copied so that the handler may replace the callback or destroy the field while it runs.
    auto callback = eventCallback_;
    if (callback) callback(this, event);
}

void TextField::postKeyboard(const char* name, TextField* field) {
    if (Stage* stage = Stage::currentOrNull()) stage->notifications().post(name, std::any(field));
}

}  // namespace engine::ui
