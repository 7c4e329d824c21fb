#pragma once

#include <functional>
#include <string>

#include "engine/render/Label.h"
#include "engine/ui/Control.h"

namespace engine::ui {

// An on/off switch made of a mask (its shape and size), an on picture, an off picture and a thumb, with an
// optional caption for each state. setOn() from code changes the look and reports nothing; a tap (a press
// released on the switch) flips it and then calls the value-changed callback with the switch.
class Switch : public Control {
  public:
    using ValueChangedCallback = std::function<void(Switch* sender)>;

    static Switch* create(const std::string& maskPicture, const std::string& onPicture,
                          const std::string& offPicture, const std::string& thumbPicture,
                          const std::string& onText = {}, const std::string& offText = {});
    const char* kind() const override { return "Switch"; }
    std::string describeText() const override { return on_ ? onText_ : offText_; }
    std::string describePicture() const override { return on_ ? onPicture_ : offPicture_; }

    bool isOn() const { return on_; }
    void setOn(bool on);
    void setValueChangedCallback(ValueChangedCallback callback) { valueChanged_ = std::move(callback); }
    Node* thumb() const { return thumbNode_; }

  protected:
    Switch();
    void pressEnded(const Touch& touch) override;

  private:
    void buildVisuals();
    void refreshState();

    std::string maskPicture_, onPicture_, offPicture_, thumbPicture_, onText_, offText_;
    bool on_ = false;
    ValueChangedCallback valueChanged_;
    Node* onNode_ = nullptr;
    Node* offNode_ = nullptr;
    Node* thumbNode_ = nullptr;
    Label* onTextNode_ = nullptr;
    Label* offTextNode_ = nullptr;
};

}  // namespace engine::ui
