/*
 * Puts the chat button on the scene, builds the panel it opens, and turns a tap on an entry into a
 * single callback. The button's handler calls renderChatLayout, which stores the owner's callback,
 * lets build lay out emoji, BACK and template rows, and only then attaches the panel. Emoji and
 * template taps share chatTemplateclicked, which tells them apart by tag, while BACK has its own
 * handler; both paths end in close. The lookups at the end find the same widgets again by tag,
 * name or title.
 */
#include "online/ChatPanel.h"

#include "app/Utilities.h"
#include "engine/render/Sprite.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "online/ChatPhrases.h"
#include "online/MatchSound.h"
#include "online/ScreenStyle.h"

using engine::Size;
using engine::Vec2;
using engine::ui::Button;

namespace {

constexpr float kEmojiFontSize = 45;
constexpr float kTemplateFontSize = 15;
constexpr float kRowHeight = 50;
constexpr int kTemplatesPerRow = 3;
// build gives the list this name and templateList searches for it, so both must keep using the
// same string.
constexpr const char* kListName = "chat templates";

}  // namespace

// Returns null when either node is missing or the seat panel has no parent, so the seat panel must
// be attached before this is called.
Button* ChatPanel::addChatButton(engine::Node* scene, engine::Node* ownSeatPanel, int ownSeat,
                                 Size visibleSize, Vec2 visibleOrigin, ChosenCallback onChosen) {
    if (!scene || !ownSeatPanel || !ownSeatPanel->parent()) return nullptr;
    // A node's position is in its parent's coordinates, so the parent does the conversion; the
    // scene then maps the shifted point back into its own space.
    const Vec2 world = ownSeatPanel->parent()->convertToWorldSpace(ownSeatPanel->position());
    const float third = ownSeatPanel->contentSize().width / 3;
    // A seat panel 120 wide gives a shift of 40: to the left for seat 0, to the right for any
    // other seat, and always 60 up.
    const Vec2 at = scene->convertToNodeSpace({world.x + (ownSeat == 0 ? -third : third), world.y + 60});
    Utilities* builder = Utilities::create();
    Button* button = builder->addButton(
        "chat_img2.png", "", screenstyle::kFont, 20, at, screenstyle::kWhite, screenstyle::kWhite,
        [scene, visibleSize, visibleOrigin, onChosen](engine::Widget* sender, engine::TouchPhase phase) {
            // chatBtnClicked: a second panel never opens over the first, which takes every touch anyway.
            if (phase != engine::TouchPhase::Ended || !sender) return;
            MatchSound::playSoundOnce(MatchSound::kClick);
            // build tags the panel with kTag, which is what this lookup relies on to see one that
            // is still open. Each opening passes on a copy of onChosen, so the button works again
            // after the panel has closed.
            if (sender->tag() == kChatButtonTag && !scene->childByTag(kTag))
                renderChatLayout(scene, visibleSize, visibleOrigin, onChosen);
        },
        scene, 1);
    button->setTag(kChatButtonTag);
    return button;
}

// The callback is stored and the children are built before the panel joins the scene, so it is
// never attached half made. Without a scene the finished panel is still returned, with no parent.
ChatPanel* ChatPanel::renderChatLayout(engine::Node* scene, Size visibleSize, Vec2 visibleOrigin,
                                       ChosenCallback onChosen) {
    auto* panel = track(new ChatPanel());
    panel->onChosen_ = std::move(onChosen);
    panel->build(visibleSize, visibleOrigin);
    if (scene) scene->addChild(panel, kZOrder);
    return panel;
}

void ChatPanel::build(Size visibleSize, Vec2 visibleOrigin) {
    const float w = visibleSize.width;
    const float h = visibleSize.height;
    // loadListViewItem takes its button width from this field, so it must be set before the rows
    // are built below.
    visibleSize_ = visibleSize;
    setContentSize({w + visibleOrigin.x, h + visibleOrigin.y});
    setPosition(visibleOrigin.x + 0.01f * w, visibleOrigin.y + 0.01f * h);
    setTouchEnabled(true);
    // The emoji rows and BACK stand beyond the picture on a tall screen; dimming the board behind them
    // keeps them readable, as every other dialog of the match does.
    setBackgroundType(engine::ui::BackgroundType::Solid);
    setBackgroundColor({screenstyle::kDim.r, screenstyle::kDim.g, screenstyle::kDim.b});
    setBackgroundOpacity(screenstyle::kDim.a);
    setTag(kTag);

    Utilities* builder = Utilities::create();
    const Size ps = contentSize();
    engine::Sprite* background = builder->addSpriteInLayout(
        "selectplayer_bg.png", {visibleOrigin.x + 0.491f * ps.width, visibleOrigin.y + 0.4f * ps.height},
        this, 2);
    // Emoji and list are placed at multiples of this position, not at offsets from it. With a zero
    // origin and a height of 1000, bg.y is 400, the first emoji row stands at 728 and the list at
    // 168, so moving the picture moves them too.
    const Vec2 bg = background->position();
    addEmojiButtons(bg);

    Button* back = builder->addButton(
        "yes.png", "BACK", screenstyle::kFont, 25, {bg.x + 10, 0.15f * background->contentSize().height},
        screenstyle::kWhite, screenstyle::kWhite,
        [this](engine::Widget* sender, engine::TouchPhase phase) { cancelBtnClick(sender, phase); }, this, 2);
    back->setTag(kBackTag);

    engine::ui::ListView* list = engine::ui::ListView::create();
    list->setName(kListName);
    list->setGravity(engine::ui::Gravity::CenterHorizontal);
    list->setContentSize({visibleOrigin.x + 0.92f * w, 0.45f * h});
    list->setInnerContainerSize({visibleOrigin.x + 0.6f * w, 0.2f * h});
    list->setItemsMargin(5);
    list->setPosition(0.08f * bg.x, 0.42f * bg.y);
    list->setScrollBarOffsetFromCorner({7, 10});
    addChild(list, 2);
    const std::vector<std::string>& table = ChatPhrases::templateTable();
    // The bound leaves out the empty last entry, and starting at 1 skips the empty first one. With
    // 53 entries, from runs 1, 4, ... 49, the last row takes 49 to 51, and 52 ends the loop: 17
    // rows of three.
    for (int from = 1; from < static_cast<int>(table.size()) - 1; from += kTemplatesPerRow)
        list->pushBackItem(loadListViewItem(list, *builder, from, from + kTemplatesPerRow - 1));
}

void ChatPanel::addEmojiButtons(Vec2 bg) {
    const std::vector<std::string>& emoji = ChatPhrases::emoji();
    for (std::size_t i = 0; i < emoji.size(); ++i) {
        // Index 10 gives column 2 and row 1, so that emoji stands 106 to the right of the first
        // one and 55 below it.
        const int column = static_cast<int>(i) % kEmojiPerRow;
        const int row = static_cast<int>(i) / kEmojiPerRow;
        Button* button = Button::create();
        button->setTitleText(emoji[i]);
        button->setTitleFontName(kEmojiFont);
        button->setTitleFontSize(kEmojiFontSize);
        // Each emoji's hit box is its own cell of the grid, so a tap sends the emoji under the finger.
        button->setContentSize({kEmojiStepX, kEmojiStepY});
        button->setPosition(0.22f * bg.x + column * kEmojiStepX, 1.82f * bg.y - row * kEmojiStepY);
        button->setTag(kEmojiTag);
        button->setTouchCallback(
            [this](engine::Widget* sender, engine::TouchPhase phase) { chatTemplateclicked(sender, phase); });
        addChild(button, 5);
    }
}

// Both from and to are inclusive. The row is returned without being added to the list; the caller
// does that.
engine::ui::Layout* ChatPanel::loadListViewItem(engine::ui::ListView* list, const Utilities& /*builder*/,
                                                int from, int to) {
    engine::ui::Layout* row = engine::ui::Layout::create();
    row->setLayoutType(engine::ui::LayoutType::Horizontal);
    row->setContentSize({0.998f * list->contentSize().width, kRowHeight});
    const std::vector<std::string>& table = ChatPhrases::templateTable();
    // The second test cuts a row short when to runs past the table, so a table of another length
    // gives a shorter last row instead of a read beyond its end.
    for (int entry = from; entry <= to && entry < static_cast<int>(table.size()); ++entry) {
        Button* button = Button::create("Guest_Bg.png");
        button->setScale9Enabled(true);
        // Three buttons and their side margins have to fit in one row: at a visible width of 720
        // they need 3 * 201.6 + 30 = 634.8, and the row has about 661 with a zero origin.
        button->setContentSize({0.28f * visibleSize_.width, kRowHeight});
        button->setTitleText(table[static_cast<std::size_t>(entry)]);
        button->setTitleFontName(screenstyle::kFont);
        button->setTitleFontSize(kTemplateFontSize);
        button->setTitleColor(screenstyle::kWhite);
        engine::ui::LayoutParameter parameter;
        parameter.gravity = engine::ui::Gravity::CenterVertical;
        parameter.margin.left = 5;
        parameter.margin.right = 5;
        button->setLayoutParameter(parameter);
        button->setTag(kTemplateTag);
        button->setTouchCallback(
            [this](engine::Widget* sender, engine::TouchPhase phase) { chatTemplateclicked(sender, phase); });
        row->addChild(button);
    }
    return row;
}

// Serves emoji and template buttons alike: the button's title is the text that gets sent, so
// changing a title changes the message.
void ChatPanel::chatTemplateclicked(engine::Widget* sender, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended || !sender) return;
    MatchSound::playSoundOnce(MatchSound::kClick);
    auto* button = dynamic_cast<Button*>(sender);
    const int tag = sender->tag();
    if (!button || (tag != kEmojiTag && tag != kTemplateTag)) return;
    // One choice per panel: the panel is already on its way out.
    if (chosen_) return;
    // Set before the callback runs, so a further tap that arrives during or after it stops at the
    // check above.
    chosen_ = true;
    const std::string text = button->titleText();
    if (onChosen_) onChosen_(text, tag == kEmojiTag);
    close();
}

// Leaves without running onChosen_, so the owner is not told that the panel was dismissed.
void ChatPanel::cancelBtnClick(engine::Widget* sender, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended || !sender) return;
    MatchSound::playSoundOnce(MatchSound::kClick);
    engine::logDebug("%d Cancel button tag :", sender->tag());
    if (sender->tag() != kBackTag) return;
    MatchSound::playSoundOnce(MatchSound::kClick);
    close();
}

void ChatPanel::close() {
    setVisible(false);
    removeFromParent();
}

// Counts only children tagged kEmojiTag, since seen advances only after the tag matches; index 2
// gives the third of them. A negative index or one past the last emoji gives null.
Button* ChatPanel::emojiButton(int index) const {
    int seen = 0;
    for (engine::Node* child : children())
        if (child->tag() == kEmojiTag && seen++ == index) return dynamic_cast<Button*>(child);
    return nullptr;
}

Button* ChatPanel::backButton() const {
    return childByTag<Button>(kBackTag);
}

engine::ui::ListView* ChatPanel::templateList() const {
    return dynamic_cast<engine::ui::ListView*>(childByName(kListName));
}

// Needs the exact title and returns the first match. Emoji are children of the panel, not of a
// list row, so they are not found here.
Button* ChatPanel::templateButton(const std::string& text) const {
    engine::ui::ListView* list = templateList();
    if (!list) return nullptr;
    for (engine::Node* row : list->items())
        for (engine::Node* child : row->children())
            if (auto* button = dynamic_cast<Button*>(child); button && button->titleText() == text)
                return button;
    return nullptr;
}
