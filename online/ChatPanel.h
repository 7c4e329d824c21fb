#pragma once

#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Touch.h"
#include "engine/core/Widget.h"
#include "engine/ui/Layout.h"

class Utilities;
namespace engine {
namespace ui {
class Button;
class ListView;
}  // namespace ui
}  // namespace engine

// The online match's chat panel: two rows of emoji over a list of template texts, and BACK. It covers the
// screen and takes every touch outside its buttons. Choosing an emoji or a template hands the text to its
// owner (which sends it and shows it as a bubble) and closes the panel; BACK closes it.
class ChatPanel : public engine::ui::Layout {
  public:
    static constexpr int kTag = 131;
    static constexpr int kEmojiTag = 129;
    static constexpr int kTemplateTag = 132;
    static constexpr int kChatButtonTag = 132;
    static constexpr int kBackTag = 188;
    static constexpr int kZOrder = 2;
    static constexpr int kEmojiPerRow = 8;
    static constexpr float kEmojiStepX = 53;
    static constexpr float kEmojiStepY = 55;
    static constexpr const char* kEmojiFont = "fonts/Symbola.ttf";

    // TEXT is the chosen phrase; EMOJI tells the two kinds apart.
    using ChosenCallback = std::function<void(const std::string& text, bool emoji)>;

    // The chat button of a started match, beside the player's own seat panel (left of it for seat 0, right
    // of it for seat 1): it opens the panel on SCENE.
    static engine::ui::Button* addChatButton(engine::Node* scene, engine::Node* ownSeatPanel, int ownSeat,
                                             engine::Size visibleSize, engine::Vec2 visibleOrigin,
                                             ChosenCallback onChosen);
    static ChatPanel* renderChatLayout(engine::Node* scene, engine::Size visibleSize,
                                       engine::Vec2 visibleOrigin, ChosenCallback onChosen);

    const char* kind() const override { return "ChatPanel"; }

    // One row of template buttons for the table entries FROM to TO.
    engine::ui::Layout* loadListViewItem(engine::ui::ListView* list, const Utilities& builder, int from,
                                         int to);
    void chatTemplateclicked(engine::Widget* sender, engine::TouchPhase phase);
    void cancelBtnClick(engine::Widget* sender, engine::TouchPhase phase);

    engine::ui::Button* emojiButton(int index) const;
    engine::ui::Button* templateButton(const std::string& text) const;
    engine::ui::Button* backButton() const;
    engine::ui::ListView* templateList() const;

  protected:
    ChatPanel() = default;

  private:
    void build(engine::Size visibleSize, engine::Vec2 visibleOrigin);
    void addEmojiButtons(engine::Vec2 backgroundPosition);
    void close();

    ChosenCallback onChosen_;
    bool chosen_ = false;
    engine::Size visibleSize_;
};
