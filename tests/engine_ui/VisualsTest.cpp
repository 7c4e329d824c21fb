/*
 * Checks what widgets put on the screen by looking at their child nodes: sprites for pictures,
 * nine-slice sprites for sliced ones and labels for words. A helper collects a widget's visible
 * parts of one type, and the tests compare their number, place, size, content and colour. No frame
 * is drawn here. Some tests keep the collected pointers while they change the widget, which relies
 * on the widget updating its parts in place.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Switch.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The widget's own drawing parts of type T, visible ones only.
template <class T>
std::vector<T*> shownParts(const Node* widget) {
    std::vector<T*> parts;
    // Only direct children are searched, and they come back in child order. The cast also accepts
    // classes derived from T.
    for (Node* child : widget->children()) {
        if (auto* part = dynamic_cast<T*>(child); part && part->isVisible()) parts.push_back(part);
    }
    return parts;
}

using VisualsTest = UiFixture;

}  // namespace

TEST_F(VisualsTest, ButtonShowsItsPictureAsASpriteFromItsCornerAndItsTitleAsACentredLabel) {
    Button* button = Button::create("wide.png");
    button->setTitleText("GO");
    scene->addChild(button);
    auto pictures = shownParts<Sprite>(button);
    auto titles = shownParts<Label>(button);
    ASSERT_EQ(pictures.size(), 1u);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(pictures[0]->describePicture(), "wide.png");
    // Parts are placed in the button's own space, measured from its corner, so the button's
    // position in the scene does not matter. For a 100 x 40 button the title's centre is therefore
    // (50, 20), and at a width of 200 its x becomes 100.
    EXPECT_EQ(pictures[0]->boundingBox(), Rect(0, 0, 100, 40));
    EXPECT_EQ(titles[0]->describeText(), "GO");
    EXPECT_EQ(titles[0]->boundingBox().midX(), 50);
    EXPECT_EQ(titles[0]->boundingBox().midY(), 20);

    button->setContentSize({200, 50});
    EXPECT_EQ(pictures[0]->boundingBox(), Rect(0, 0, 200, 50)) << "stretched over the given size";
    EXPECT_EQ(titles[0]->boundingBox().midX(), 100);
}

TEST_F(VisualsTest, NineSliceSwapsTheSpriteForANineSliceSpriteOfTheButtonsSize) {
    Button* button = Button::create("wide.png");
    button->setContentSize({260, 70});
    button->setScale9Enabled(true);
    scene->addChild(button);
    // The helper skips invisible parts, so this holds whether the plain sprite is hidden or
    // removed.
    EXPECT_TRUE(shownParts<Sprite>(button).empty());
    auto sliced = shownParts<Scale9Sprite>(button);
    ASSERT_EQ(sliced.size(), 1u);
    EXPECT_EQ(sliced[0]->preferredSize(), Size(260, 70));
    // The original size stays that of the picture file, 100 x 40, while the preferred size follows
    // the button.
    EXPECT_EQ(sliced[0]->originalSize(), Size(100, 40));
    EXPECT_EQ(sliced[0]->boundingBox().origin, Vec2(0, 0));
    button->setContentSize({120, 48});
    EXPECT_EQ(sliced[0]->preferredSize(), Size(120, 48));
}

TEST_F(VisualsTest, MissingPictureShowsNothingAndTheTitleGivesTheButtonItsSize) {
    Button* button = Button::create("no-such-picture.png");
    button->setTitleFontSize(20);
    button->setTitleText("RETRY");
    button->setPosition(240, 200);
    int taps = 0;
    button->setTouchCallback([&taps](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended) ++taps;
    });
    scene->addChild(button);
    EXPECT_TRUE(shownParts<Sprite>(button).empty());
    Size title = button->titleSize();
    // The width is not known beforehand, as it depends on the font. The test stops here if the
    // title is too narrow for the tap points below to mean much.
    ASSERT_GT(title.width, 30);
    EXPECT_EQ(button->contentSize(), title);
    EXPECT_EQ(button->describePicture(), "no-such-picture.png") << "the widget still names what it was given";
    // The button is centred on x 240, so its right edge is half the title's width further on. The
    // taps land two points inside and two points outside that edge: for a title 60 wide, at 268
    // and 272 around 270. Only the first may count.
    tapAt({240 + title.width / 2 - 2, 200});
    tapAt({240 + title.width / 2 + 2, 200});
    EXPECT_EQ(taps, 1);

    ImageView* view = ImageView::create("no-such-picture.png");
    scene->addChild(view);
    // An image view has no title to take a size from, so without a picture it keeps the default
    // size and creates no child at all, not even a hidden one.
    EXPECT_EQ(view->contentSize(), Size());
    EXPECT_TRUE(view->children().empty());
}

TEST_F(VisualsTest, TextAndTextFieldShowTheirWordsInLabelsOfTheirColour) {
    Text* text = Text::create("Hello", "fonts/Arial Bold.ttf", 16);
    text->setTextColor({10, 20, 30, 255});
    scene->addChild(text);
    auto textLabels = shownParts<Label>(text);
    ASSERT_EQ(textLabels.size(), 1u);
    EXPECT_EQ(textLabels[0]->describeText(), "Hello");
    EXPECT_EQ(textLabels[0]->style().color, (Color4B{10, 20, 30, 255}));
    // The widget is compared with its own label, so the test needs no fixed numbers that depend on
    // the font.
    EXPECT_EQ(text->contentSize(), textLabels[0]->contentSize());
    EXPECT_GT(text->contentSize().width, 0);

    TextField* field = TextField::create("NAME", "fonts/Arial Bold.ttf", 18);
    field->setPlaceholderColor({255, 255, 0, 255});
    // The two colours differ, so the label's colour shows whether the placeholder or the text is
    // on display.
    field->setTextColor({0, 0, 255, 255});
    scene->addChild(field);
    auto fieldLabels = shownParts<Label>(field);
    ASSERT_EQ(fieldLabels.size(), 1u);
    EXPECT_EQ(fieldLabels[0]->describeText(), "NAME");
    EXPECT_EQ(fieldLabels[0]->style().color, (Color4B{255, 255, 0, 255}));
    field->setString("Bo");
    EXPECT_EQ(fieldLabels[0]->describeText(), "Bo");
    EXPECT_EQ(fieldLabels[0]->style().color, (Color4B{0, 0, 255, 255}));
    EXPECT_EQ(field->contentSize(), fieldLabels[0]->contentSize());
    EXPECT_EQ(shownParts<Label>(field).size(), 1u) << "one label, changed in place";
}

TEST_F(VisualsTest, SwitchShowsOnlyThePictureAndCaptionOfItsState) {
    Switch* toggle = Switch::create("mask.png", "on.png", "off.png", "thumb.png", "ON", "OFF");
    scene->addChild(toggle);
    // The second "off" shows that the parts hidden while the switch was on come back.
    for (bool on : {false, true, false}) {
        toggle->setOn(on);
        std::vector<std::string> pictures, captions;
        for (Sprite* sprite : shownParts<Sprite>(toggle)) pictures.push_back(sprite->describePicture());
        for (Label* label : shownParts<Label>(toggle)) captions.push_back(label->describeText());
        // The comparison also fixes the order: the picture of the state comes before the thumb
        // among the children.
        std::vector<std::string> expectedPictures{on ? "on.png" : "off.png", "thumb.png"};
        EXPECT_EQ(pictures, expectedPictures) << "on = " << on;
        EXPECT_EQ(captions, std::vector<std::string>{on ? "ON" : "OFF"}) << "on = " << on;
        EXPECT_EQ(toggle->describeText(), on ? "ON" : "OFF");
    }
}

TEST_F(VisualsTest, LayoutBackgroundPictureIsASpriteStretchedOverTheLayout) {
    Layout* layout = Layout::create();
    layout->setBackgroundPicture("square.png");
    // The size is set after the picture, so the 30 x 30 picture has to follow a later change of
    // the layout.
    layout->setContentSize({150, 90});
    scene->addChild(layout);
    auto pictures = shownParts<Sprite>(layout);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]->boundingBox(), Rect(0, 0, 150, 90));
    // Changing the type is enough to take the picture out of view; the picture itself is not
    // unset.
    layout->setBackgroundType(BackgroundType::Solid);
    EXPECT_TRUE(shownParts<Sprite>(layout).empty());
}

// Titles go through the shared label atlas, so a screen of buttons draws its words in one batch.
TEST_F(VisualsTest, TitlesOfDifferentWidgetsShareOneAtlasTexture) {
    Button* first = Button::create("wide.png");
    first->setTitleText("PLAY");
    Button* second = Button::create("square.png");
    second->setTitleText("SHOP");
    Text* caption = Text::create("COINS");
    for (Node* widget : std::vector<Node*>{first, second, caption}) scene->addChild(widget);
    std::vector<const Texture*> textures;
    for (Node* widget : std::vector<Node*>{first, second, caption}) {
        auto labels = shownParts<Label>(widget);
        ASSERT_EQ(labels.size(), 1u);
        // The next line reads through this pointer, so the test must stop here if a label has no
        // slot.
        ASSERT_NE(labels[0]->atlasSlot(), nullptr);
        textures.push_back(labels[0]->atlasSlot()->texture().get());
    }
    // Without this check, three null textures would compare equal and the test would pass.
    EXPECT_NE(textures[0], nullptr);
    EXPECT_EQ(textures[0], textures[1]);
    EXPECT_EQ(textures[0], textures[2]);
}
