/*
 * Answers each question about a scene with a list of picture file names and loads nothing itself.
 * The lists are constants of this file, and each call returns a new vector, so a caller may
 * reorder or trim its copy without touching the next answer. Only the menu's list is put together
 * from parts; the others are handed out as they stand. The names are plain texts that the compiler
 * cannot check against the picture files, so an odd spelling such as "borad-2.png" must not be
 * tidied here alone.
 */
#include "app/ScenePictures.h"

namespace ScenePictures {

namespace {

// Kept apart from the lists below because menu() puts it first in every answer, whichever page
// follows.
const char* const kMenuBackground = "background.png";

// These vectors are filled while static objects are constructed, so a static object in another
// source file must not call the functions below from its constructor: it could find a list still
// empty.
const std::vector<std::string> kLoginPage = {"LoginBoard.png", "Login_bg.png", "Guest_Bg.png"};

// The frame and the four mode buttons, largest first, then the player-count page COMPUTER opens.
const std::vector<std::string> kMainMenu = {"Computer.png",
                                            "Local-Mode.png",
                                            "play_online_1.png",
                                            "play_online_3.png",
                                            "play_with_friend_green.png",
                                            "privateFriend2.png",
                                            "play_online_4.png",
                                            "button_top1.png",
                                            "btn_red_bg.png",
                                            "user.png",
                                            "AD1.png",
                                            "spin100.png",
                                            "winner.png",
                                            "setting_icon.png",
                                            "help.png",
                                            "shareImg.png",
                                            "small_wheel_stand.png",
                                            "freeCoin.png",
                                            "coin1.png",
                                            "like.png",
                                            "Close.png",
                                            "exitgameboard.png",
                                            "Login_bg.png",
                                            "Play_yellow.png",
                                            "Cancel_Icon.png",
                                            "blankRadio.png",
                                            "Game_User4_selected_single.png"};

// All four select_Game_User pictures are here but only number 1 of the selected_single ones;
// number 4 of those is in the main menu's list.
const std::vector<std::string> kColourPage = {"selectcolor_bg.png",
                                              "selectcolor_board.png",
                                              "select_Game_User1.png",
                                              "select_Game_User2.png",
                                              "select_Game_User3.png",
                                              "select_Game_User4.png",
                                              "Game_User1_selected_single.png"};

// The board, its panels, the dice and the tokens.
const std::vector<std::string> kOfflineMatch = {"borad-2.png",
                                                "NewTileMap_64_tiles.png",
                                                "red.png",
                                                "yellow.png",
                                                "blue.png",
                                                "green.png",
                                                "dice6.png",
                                                "Back.png",
                                                "playtoken_Game_User1.png",
                                                "playtoken_Game_User2.png",
                                                "playtoken_Game_User3.png",
                                                "playtoken_Game_User4.png"};

// The board, the opponent search, the top bar and the seat panels.
const std::vector<std::string> kOnlineMatch = {"borad-2.png",
                                               "NewTileMap_64_tiles.png",
                                               "SearchingBoard.png",
                                               "theme-logo.png",
                                               "goldenFrame.png",
                                               "playerNameBoard.png",
                                               "MultiPlayerLabelBoard.png",
                                               "exitgameboard.png",
                                               "button2.png",
                                               "Login_bg.png",
                                               "coin100.png",
                                               "coin50.png",
                                               "coin.png",
                                               "1000.png",
                                               "down_arrow.png",
                                               "dice6.png",
                                               "Back.png",
                                               "yes.png",
                                               "star.png"};

}  // namespace

// HASPROFILE counts only after a login: menu(false, true) gives the same 4 names as menu(false,
// false), the background and the login page's 3. menu(true, true) gives 28, the background and the
// main menu's 27. menu(true, false) matches neither branch and gives the background alone.
std::vector<std::string> menu(bool loggedIn, bool hasProfile) {
    std::vector<std::string> pictures = {kMenuBackground};
    if (!loggedIn) {
        pictures.insert(pictures.end(), kLoginPage.begin(), kLoginPage.end());
    } else if (hasProfile) {
        // Appending copies the names and keeps their order, so the largest-first order of the list
        // holds after the background.
        pictures.insert(pictures.end(), kMainMenu.begin(), kMainMenu.end());
    }
    return pictures;
}

std::vector<std::string> colourPage() {
    return kColourPage;
}

// Four names, the board, its tiles, the dice and "Back.png", are in the online list too, so
// renaming one of those files means changing both lists.
std::vector<std::string> offlineMatch() {
    return kOfflineMatch;
}

// The playtoken pictures of the offline list are not in this one. "Login_bg.png" and
// "exitgameboard.png" are shared with the main menu's list.
std::vector<std::string> onlineMatch() {
    return kOnlineMatch;
}

}  // namespace ScenePictures
