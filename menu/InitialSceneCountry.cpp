// The profile page's country picker opens from the profile page; what a row does is the picker's own.

#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "menu/CountryPicker.h"
#include "menu/InitialScene.h"
#include "menu/ProfilePage.h"

using engine::ui::Button;

void InitialScene::loadFlagsInListView() {
    menu::ProfilePage* page = profileLayout.get();
    Button* country = page ? page->countryButton() : nullptr;
    if (!country) return;
    menu::CountryPicker* picker =
        menu::CountryPicker::create(*this, country->position(), country->contentSize().height);
    addChild(picker, menu::CountryPicker::kZOrder);
    countryPicker_ = picker;
}

void InitialScene::SelectCountryBtnClick(Sender sender, Phase phase) {
    if (menu::CountryPicker* picker = countryPicker_.get()) picker->SelectCountryBtnClick(sender, phase);
}

void InitialScene::setCountryBtnClick1(Sender sender, Phase phase) {
    if (menu::CountryPicker* picker = countryPicker_.get()) picker->setCountryBtnClick1(sender, phase);
}

void InitialScene::ListViewClickListener(engine::ui::ListView* sender, engine::ui::ListViewEvent event) {
    if (menu::CountryPicker* picker = countryPicker_.get()) picker->ListViewClickListener(sender, event);
}

void InitialScene::countryChosen(int number) {
    if (menu::ProfilePage* page = profileLayout.get()) page->showCountry(number);
}

menu::CountryPicker* InitialScene::countryPanel() const {
    return countryPicker_.get();
}
