#pragma once

#include <functional>

#include "app/StorageWrapper.h"
#include "engine/core/Geometry.h"
#include "engine/core/Touch.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

class ProfilePageHost;

namespace menu {

// The profile page's country picker: a grey panel, hidden until the country button opens it, listing every
// country of the country table with its flag. A row's touch stores its country at once and tells the menu,
// which shows it on the profile page; the end of a selection in the list hides the panel. The panel takes
// every touch on it, so nothing beneath reacts while a country is being chosen.
class CountryPicker : public engine::ui::Layout {
  public:
    static constexpr int kTag = 298;
    static constexpr int kZOrder = 3;

    using Handler = std::function<void(engine::Widget*, engine::TouchPhase)>;
    using ListHandler = std::function<void(engine::ui::ListView*, engine::ui::ListViewEvent)>;

    // The panel hangs from the country button at BUTTON_AT, whose height is BUTTON_HEIGHT; a row's
    // button carries its country's number as its tag.
    static CountryPicker* create(ProfilePageHost& host, engine::Vec2 buttonAt, float buttonHeight);

    // The profile page's country button: the picker opens as the finger comes down, before it is lifted.
    void SelectCountryBtnClick(engine::Widget* sender, engine::TouchPhase phase);
    // A row's button; its tag is its country's number. No click sound.
    void setCountryBtnClick1(engine::Widget* sender, engine::TouchPhase phase);
    void ListViewClickListener(engine::ui::ListView* sender, engine::ui::ListViewEvent event);

    engine::ui::ListView* countryListView() const { return list_.get(); }

  private:
    explicit CountryPicker(ProfilePageHost& host);
    void build(engine::Size visibleSize, engine::Vec2 visibleOrigin, engine::Vec2 buttonAt,
               float buttonHeight, const Handler& choose, ListHandler listed);
    static engine::ui::Layout* countryRow(int number, engine::Size size, const Handler& choose);

    ProfilePageHost& host_;
    StorageWrapper storage_;
    engine::WeakRef<engine::ui::ListView> list_;
};

}  // namespace menu
