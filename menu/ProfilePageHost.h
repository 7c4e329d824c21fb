#pragma once

#include <string>

#include "menu/PageHost.h"

// What the login page, the profile editor and its country picker also ask of the menu: the editor itself,
// a toast, the menu's frame once the editor is left, and the end of the game when there is no profile to
// go back to.
class ProfilePageHost : public virtual PageHost {
  public:
    // Builds the profile editor and shows it.
    virtual void openProfileEditor() = 0;
    // A toast with its lower edge at Y.
    virtual void showToastAt(const std::string& text, float y) = 0;
    // The editor (and whatever lay under it) gives way to the menu's frame and main view.
    virtual void leaveProfileEditor() = 0;
    virtual void endGame() = 0;
    // The country table's entry NUMBER was chosen in the picker.
    virtual void countryChosen(int number) = 0;

  protected:
    ~ProfilePageHost() = default;
};
