#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "app/RemoteSprite.h"
#include "app/StorageWrapper.h"
#include "engine/core/Geometry.h"
#include "engine/core/Touch.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextField.h"

class ProfilePageHost;
class Utilities;

namespace menu {

// The profile editor: the avatar with its chooser, the name field, the country button with its flag, GO and
// BACK, on the layout that is the page node itself, over a full-screen background it lays on the menu
// beneath itself. A chosen avatar and a confirmed name are stored here; GO and BACK then hand the screen
// back to the menu, which builds its frame. The country button and the name field's keyboard events go to
// the handlers the menu gives: the country picker is the menu's own node; the page only lends it the
// country button to hang from.
class ProfilePage : public engine::ui::Layout {
  public:
    static constexpr int kZOrder = 3;
    static constexpr int kTagName = 502;
    static constexpr int kTagWebAvatar = 102;
    static constexpr size_t kNameLength = 10;
    static constexpr const char* kEmptyNameToast = "Please Enter Your Name!!";

    using Handler = std::function<void(engine::Widget*, engine::TouchPhase)>;
    using FieldHandler = std::function<void(engine::ui::TextField*, engine::ui::TextFieldEvent)>;
    struct Handlers {
        Handler country;  // acts as the touch begins
        FieldHandler nameEdited;
    };
    // What the page shows as it opens.
    struct Profile {
        std::string avatar;  // the stored avatar: a bundled picture, a web picture, or anything else
        bool webAvatarReachable = false;  // whether a web avatar may be fetched now
        int country = 0;                  // the country table's entry
        std::string name;
    };

    // Builds the page hidden, puts it on SCENE and lays its background on SCENE beneath it; the opener shows
    // the page.
    static ProfilePage* open(ProfilePageHost& host, const Profile& profile, Handlers handlers);
    // One row of the avatar chooser in LIST: the bundled pictures FIRST to LAST, each a button named after
    // its picture whose touch goes to CHOOSE.
    static engine::ui::Layout* avatarRow(engine::ui::ListView* list, engine::Vec2 visibleOrigin, int first,
                                         int last, const Handler& choose);

    // Any avatar button, told apart by its node name, no click sound: stored and shown at once, unless the
    // avatar is a web picture.
    void profileImageButtonClicked(engine::Widget* sender, engine::TouchPhase phase);
    // GO: an empty name shows the toast above GO; any other is stored and the menu's frame follows.
    void goBtnClick(engine::Widget* sender, engine::TouchPhase phase);
    // BACK: the menu's frame without the typed name, or the end of the game before any profile exists.
    void backBtnClick(engine::Widget* sender, engine::TouchPhase phase);

    // Takes the page and its background off the scene; a name field holding the keyboard lets it go first.
    void close();
    void showAvatar(const std::string& picture);
    // The country table's entry NUMBER on the country button and the flag; an entry outside the table
    // changes nothing.
    void showCountry(int number);
    // The name as typed, once the keyboard has been let go.
    std::string takeName();

    engine::Sprite* profileAvatar() const { return avatar_.get(); }
    RemoteSprite* profileRemoteAvatar() const { return remoteAvatar_.get(); }
    engine::ui::Button* countryButton() const { return countryButton_.get(); }
    engine::Sprite* countryFlag() const { return countryFlag_.get(); }
    engine::ui::TextField* nameTextField() const { return nameField_.get(); }
    engine::ui::Button* goButton() const { return goButton_.get(); }

  private:
    explicit ProfilePage(ProfilePageHost& host);
    void build(Utilities& builder, engine::Size visibleSize, engine::Vec2 visibleOrigin,
               const Profile& profile, const Handlers& handlers);
    void addAvatar(Utilities& builder, const Profile& profile);
    void addWebAvatar(const std::string& url, engine::Vec2 at);
    void addCountry(Utilities& builder, engine::Sprite* nameBox, int number, const Handler& country);
    void addName(Utilities& builder, engine::Sprite* nameBox, const std::string& name,
                 const FieldHandler& edited);
    void addAvatarChooser(engine::Vec2 visibleOrigin, const Handler& choose);
    void addBackground(Utilities& builder, engine::Node& scene, engine::Size visibleSize,
                       engine::Vec2 visibleOrigin);
    void releaseKeyboard();

    ProfilePageHost& host_;
    StorageWrapper storage_;
    engine::WeakRef<engine::Sprite> avatar_;
    engine::WeakRef<RemoteSprite> remoteAvatar_;
    engine::WeakRef<engine::ui::Button> countryButton_;
    engine::WeakRef<engine::Sprite> countryFlag_;
    engine::WeakRef<engine::ui::TextField> nameField_;
    engine::WeakRef<engine::ui::Button> goButton_;
    engine::WeakRef<engine::Sprite> background_;
};

}  // namespace menu
