// The country picker of the profile page: a hidden panel listing every country with its flag.

#include "app/SettingsCatalogue.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "menu/InitialScene.h"
#include "menu/countryNames.h"

namespace keys = app::keys;
using engine::ui::Button;
using engine::ui::Layout;

namespace {

constexpr engine::Color3B kPanelGrey{158, 158, 158};
constexpr engine::Color3B kRowBlue{0, 29, 57};
constexpr int kPanelZ = 3;

}  // namespace

void InitialScene::loadFlagsInListView() {
    Button* country = countryButton.get();
    if (!country) return;
    const float bx = country->position().x;
    const float by = country->position().y;
    const float bh = country->contentSize().height;

    Layout* panel = Layout::create();
    panel->setLayoutType(engine::ui::LayoutType::Absolute);
    panel->setBackgroundType(engine::ui::BackgroundType::Solid);
    panel->setBackgroundColor(kPanelGrey);
    panel->setContentSize(
        {visibleOrigin.x + 0.775f * visibleSize.width, visibleOrigin.y + 0.75f * visibleSize.height});
    panel->setPosition(bx - 161, by - 585);
    // The panel takes every touch on it, so nothing beneath reacts while a country is being chosen.
    panel->setTouchEnabled(true);
    panel->setTag(kTagCountryPanel);
    addChild(panel, kPanelZ);
    panel->setVisible(false);
    countryPanel = panel;

    engine::ui::ListView* list = engine::ui::ListView::create();
    list->setGravity(engine::ui::Gravity::CenterHorizontal);
    list->setContentSize({panel->contentSize().width - 6, panel->contentSize().height - 5});
    list->setPosition(bx - 213, by - 711);
    list->setDirection(engine::ui::ScrollDirection::Vertical);
    list->setScrollBarEnabled(true);
    list->setScrollBarWidth(12);
    list->setScrollBarColor(kPanelGrey);
    list->setScrollBarOffsetFromCorner({10, 10});
    list->setClippingEnabled(true);
    list->setItemsMargin(5);
    panel->addChild(list, 2);
    countryListView = list;

    engine::log("length of country name : %d", static_cast<int>(countryNames.size()));
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(countries::kFlagSheet,
                                                               countries::kFlagTexture);
    const engine::Size rowSize{list->contentSize().width + 7, bh - 17};
    for (int number = countries::kFirst; number <= countries::kLast; ++number)
        list->pushBackItem(countryRow(number, rowSize));
    list->setEventCallback([this](engine::ui::ListView* sender, engine::ui::ListViewEvent event) {
        ListViewClickListener(sender, event);
    });
}

Layout* InitialScene::countryRow(int number, engine::Size size) {
    Layout* row = Layout::create();
    row->setLayoutType(engine::ui::LayoutType::Absolute);
    row->setBackgroundType(engine::ui::BackgroundType::Solid);
    row->setBackgroundColor(kRowBlue);
    row->setContentSize(size);

    Button* button = Button::create("bg1.jpg");
    button->setPosition(190, 10);
    button->setTag(number);
    button->setTouchCallback([this](Sender sender, Phase phase) { setCountryBtnClick1(sender, phase); });
    button->setTouchEnabled(true);
    row->addChild(button, 1);

    engine::Sprite* flag = engine::Sprite::createWithSpriteFrameName(countries::shownFlagFrame(number));
    flag->setPosition(35, 17);
    row->addChild(flag, 2);

    engine::Label* name = engine::Label::create(countryNames[static_cast<size_t>(number)], kFont, 20);
    name->setAnchorPoint({0.5f, 0.5f});
    name->setPosition(size.width / 2, 20);
    name->setAlignment(engine::TextAlignment::Center, engine::VerticalAlignment::Center);
    name->setTextColor({255, 255, 255, 255});
    name->enableBold();
    row->addChild(name, 2);
    return row;
}

void InitialScene::SelectCountryBtnClick(Sender /*sender*/, Phase phase) {
    // The picker opens as the finger comes down, before it is lifted.
    if (phase != Phase::Began) return;
    playSoundOnce(kClickSound);
    if (Layout* panel = countryPanel.get()) panel->setVisible(true);
}

void InitialScene::setCountryBtnClick1(Sender sender, Phase phase) {
    if (phase != Phase::Ended) return;
    const int number = sender->tag();
    if (number < countries::kFirst || number > countries::kLast) return;
    const std::string frame = countries::flagFrameName(number);
    if (engine::Sprite* flag = countryFlag.get()) flag->setSpriteFrame(countries::shownFlagFrame(number));
    storage.setValueForKey(keys::playercountry, frame);
    if (Button* country = countryButton.get())
        showCountryName(country, countryNames[static_cast<size_t>(number)]);
}

void InitialScene::showCountryName(Button* button, const std::string& name) {
    constexpr float kFontSize = 20;
    constexpr float kMargin = 16;
    button->setTitleFontSize(kFontSize);
    button->setTitleText(name);
    const float room = button->contentSize().width - kMargin;
    const float width = button->titleSize().width;
    if (width > room && room > 0) button->setTitleFontSize(kFontSize * room / width);
}

void InitialScene::ListViewClickListener(engine::ui::ListView* /*sender*/, engine::ui::ListViewEvent event) {
    if (event != engine::ui::ListViewEvent::SelectionEnd) return;
    if (Layout* panel = countryPanel.get()) panel->setVisible(false);
}
