#pragma once

#include <string>
#include <vector>

// The pictures each scene draws on its first frame, for the preloader to make ready while the scene before
// it shows. A picture missing here is only loaded later, in the frame that first draws it; one listed that
// a scene no longer draws costs a decode on the worker and is let go at the next scene switch.
namespace ScenePictures {

// The menu's first screen for a player in that state: the login page before any login, the main menu
// (with the player-count page that COMPUTER opens) once a profile exists, the background either way.
std::vector<std::string> menu(bool loggedIn, bool hasProfile);
// The colour page of a match against the computer or online.
std::vector<std::string> colourPage();
// A match against the computer or between local players, from its first frame.
std::vector<std::string> offlineMatch();
// An online match in a stake room or a private room, from its first frame (the opponent search).
std::vector<std::string> onlineMatch();

}  // namespace ScenePictures
