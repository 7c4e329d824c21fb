// The profile page's country picker: opening it and storing the chosen country; the picker itself is a node
// of its own.

#include "app/SettingsCatalogue.h"
#include "app/countryNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "menu/CountryPicker.h"
#include "menu/InitialScene.h"
#include "menu/ProfilePage.h"

namespace keys = app::keys;
using engine::ui::Button;
using engine::ui::Layout;

void InitialScene::loadFlagsInListView() {
    menu::ProfilePage* page = profileLayout.get();
    Button* country = page ? page->countryButton() : nullptr;
    if (!country) return;
    menu::CountryPicker* picker = menu::CountryPicker::create(
        visibleSize, visibleOrigin, country->position(), country->contentSize().height,
        [this](Sender sender, Phase phase) { setCountryBtnClick1(sender, phase); },
        [this](engine::ui::ListView* sender, engine::ui::ListViewEvent event) {
            ListViewClickListener(sender, event);
        });
    addChild(picker, menu::CountryPicker::kZOrder);
    countryPanel = picker;
    countryListView = picker->list();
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
    storage.setValueForKey(keys::playercountry, countries::flagFrameName(number));
    if (menu::ProfilePage* page = profileLayout.get()) page->showCountry(number);
}

void InitialScene::ListViewClickListener(engine::ui::ListView* sender, engine::ui::ListViewEvent event) {
    if (event != engine::ui::ListViewEvent::SelectionEnd) return;
    // A row is taller than its button, which covers only its lower part: a tap on the row beside the
    // button chooses that row too, instead of closing the picker with nothing chosen.
    if (engine::Node* row = sender ? sender->itemAt(static_cast<size_t>(sender->selectedIndex())) : nullptr) {
        for (engine::Node* child : row->children())
            if (auto* button = dynamic_cast<Button*>(child)) setCountryBtnClick1(button, Phase::Ended);
    }
    if (Layout* panel = countryPanel.get()) panel->setVisible(false);
}
