/*
 * Builds a hidden panel that lists the countries and turns a touch on a row into a stored choice.
 * The row buttons lead to setCountryBtnClick1, which stores the country and tells the host. The
 * list's selection event leads to ListViewClickListener, which hands the selected row's button to
 * that same method and then hides the panel. On both paths the country travels as the button's
 * tag, so tag, flag and name of a row must come from the same number.
 */
#include "menu/CountryPicker.h"

#include <utility>

#include "app/SettingsCatalogue.h"
#include "app/countryNames.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "menu/ProfilePageHost.h"

using engine::ui::Button;
using engine::ui::Layout;

namespace {

constexpr const char* kFont = "fonts/Arial Bold.ttf";
constexpr engine::Color3B kPanelGrey{158, 158, 158};
constexpr engine::Color3B kRowBlue{0, 29, 57};

}  // namespace

namespace menu {

CountryPicker* CountryPicker::create(ProfilePageHost& host, engine::Vec2 buttonAt, float buttonHeight) {
    // Both callbacks hold the bare picker pointer. They are kept by the list and by the row
    // buttons, which are the picker's own descendants in the node tree.
    auto* picker = track(new CountryPicker(host));
    picker->build(
        host.pageVisibleSize(), host.pageVisibleOrigin(), buttonAt, buttonHeight,
        [picker](engine::Widget* sender, engine::TouchPhase phase) {
            picker->setCountryBtnClick1(sender, phase);
        },
        [picker](engine::ui::ListView* sender, engine::ui::ListViewEvent event) {
            picker->ListViewClickListener(sender, event);
        });
    return picker;
}

CountryPicker::CountryPicker(ProfilePageHost& host) : host_(host) {
    storage_.setshareInstance();
}

void CountryPicker::SelectCountryBtnClick(engine::Widget* /*sender*/, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Began) return;
    host_.playPageSound(PageHost::kClickSound);
    setVisible(true);
}

void CountryPicker::setCountryBtnClick1(engine::Widget* sender, engine::TouchPhase phase) {
    // Ended is the one phase that chooses, which is why ListViewClickListener passes it by hand
    // when it forwards a row.
    if (phase != engine::TouchPhase::Ended) return;
    const int number = sender->tag();
    // Both bounds are valid countries. A tag outside them stores nothing and the host is not told.
    if (number < countries::kFirst || number > countries::kLast) return;
    // Storage gets the flag's frame name while the host gets the number, so code reading this key
    // back must expect a string.
    storage_.setValueForKey(app::keys::playercountry, countries::flagFrameName(number));
    host_.countryChosen(number);
}

void CountryPicker::ListViewClickListener(engine::ui::ListView* sender, engine::ui::ListViewEvent event) {
    if (event != engine::ui::ListViewEvent::SelectionEnd) return;
    // A row is taller than its button, which covers only its lower part: a tap on the row beside the
    // button chooses that row too, instead of closing the picker with nothing chosen.
    if (engine::Node* row = sender ? sender->itemAt(static_cast<size_t>(sender->selectedIndex())) : nullptr) {
        // The flag and the name are children of the row too; the cast skips them and leaves the
        // button, whose tag holds the number.
        for (engine::Node* child : row->children())
            if (auto* button = dynamic_cast<Button*>(child))
                setCountryBtnClick1(button, engine::TouchPhase::Ended);
    }
    // Runs for every SelectionEnd, even when no row was found and nothing was stored.
    setVisible(false);
}

void CountryPicker::build(engine::Size size, engine::Vec2 origin, engine::Vec2 buttonAt, float buttonHeight,
                          const Handler& choose, ListHandler listed) {
    const float bx = buttonAt.x;
    const float by = buttonAt.y;
    const float bh = buttonHeight;
    Layout* panel = this;
    panel->setLayoutType(engine::ui::LayoutType::Absolute);
    panel->setBackgroundType(engine::ui::BackgroundType::Solid);
    panel->setBackgroundColor(kPanelGrey);
    // With the origin at 0 and a visible size of 1000 by 600, the panel is 775 by 450, the list
    // inside it 769 by 445 and a row 776 wide.
    panel->setContentSize({origin.x + 0.775f * size.width, origin.y + 0.75f * size.height});
    panel->setPosition(bx - 161, by - 585);
    // The panel takes every touch on it, so nothing beneath reacts while a country is being chosen.
    panel->setTouchEnabled(true);
    panel->setTag(kTag);
    panel->setVisible(false);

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
    list_ = list;

    engine::logDebug("length of country name : %d", static_cast<int>(countryNames.size()));
    // Comes before the loop because each row looks up its flag by frame name as it is built.
    countries::loadFlagSheet();
    const engine::Size rowSize{list->contentSize().width + 7, bh - 17};
    for (int number = countries::kFirst; number <= countries::kLast; ++number)
        list->pushBackItem(countryRow(number, rowSize, choose));
    list->setEventCallback(std::move(listed));
}

Layout* CountryPicker::countryRow(int number, engine::Size size, const Handler& choose) {
    Layout* row = Layout::create();
    row->setLayoutType(engine::ui::LayoutType::Absolute);
    row->setBackgroundType(engine::ui::BackgroundType::Solid);
    row->setBackgroundColor(kRowBlue);
    row->setContentSize(size);

    Button* button = Button::create("bg1.jpg");
    button->setPosition(190, 10);
    button->setTag(number);
    button->setTouchCallback(choose);
    button->setTouchEnabled(true);
    row->addChild(button, 1);

    engine::Sprite* flag = engine::Sprite::createWithSpriteFrameName(countries::shownFlagFrame(number));
    flag->setPosition(35, 17);
    row->addChild(flag, 2);

    // The number indexes the name table directly, without a shift, so the table must reach up to
    // countries::kLast.
    engine::Label* name = engine::Label::create(countryNames[static_cast<size_t>(number)], kFont, 20);
    name->setAnchorPoint({0.5f, 0.5f});
    name->setPosition(size.width / 2, 20);
    name->setAlignment(engine::TextAlignment::Center, engine::VerticalAlignment::Center);
    name->setTextColor({255, 255, 255, 255});
    name->enableBold();
    row->addChild(name, 2);
    return row;
}

}  // namespace menu
