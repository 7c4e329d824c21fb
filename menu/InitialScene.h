#pragma once

// The menu scene: the first scene after the splash and the one every match returns to. It builds its own
// frame (top bar, user panel, bottom bar, main view), the quit dialog, the toast and the mode buttons'
// hand-over, runs the balance sync and takes the kits' and the client's callbacks. Every page over the
// frame is a node class of its own that owns what its touches do (the settings page its switches, the
// stake-room page its room checks, the room-code page its code checks, and so on) and reaches the menu
// through the narrow interfaces it implements: PageHost for what every page needs, CoinPageHost,
// RoomPageHost and ProfilePageHost for the rest. The operations below open the pages, and each handler
// the menu still names forwards to the page that owns it. The class is built in several files by what
// each part of the menu does:
//   InitialScene.cpp               creation, start-up configuration, shared helpers, kit registrations
//   InitialSceneFrame.cpp          top bar, bottom bar, user panel, main view and the frame's handlers
//   InitialSceneDialogs.cpp        the shared close handler, the quit dialog and the back key
//   InitialSceneModes.cpp          the mode buttons, the player-count page and the match hand-over
//   InitialSceneColours.cpp, InitialSceneLocalPlayers.cpp, InitialSceneSettings.cpp, InitialSceneLogin.cpp,
//   InitialSceneProfile.cpp, InitialSceneCountry.cpp, InitialSceneHelp.cpp, InitialSceneRooms.cpp,
//   InitialSceneEconomy.cpp        opening each page, and the forwarders to it
//   InitialSceneShare.cpp          the menu's share of its screenshot and the kits' logging callbacks
//   InitialSceneBalance.cpp        the balance sync and the local player record
//
// Node pointers are weak: every node belongs to the scene graph, and a member turns null once its node is
// gone. Everything runs on the main thread.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "app/StorageWrapper.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/Touch.h"
#include "engine/core/WeakRef.h"
#include "engine/core/Widget.h"
#include "kits/AdsListener.h"
#include "kits/GamesServicesListener.h"
#include "kits/ShareListener.h"
#include "kits/SocialListener.h"
#include "menu/CoinPageHost.h"
#include "menu/PageTypes.h"
#include "menu/Player_Class.h"
#include "menu/ProfilePageHost.h"
#include "menu/RoomPageHost.h"
#include "menu/ShareListenerSlot.h"
#include "net/ChatRequestListener.h"
#include "net/ConnectionRequestListener.h"
#include "net/NotificationListener.h"
#include "net/RoomRequestListener.h"
#include "net/TurnBasedRoomRequestListener.h"
#include "net/ZoneRequestListener.h"

class Utilities;
class DailyBonusPage;
class FreeCoinsPage;
class SpinWheelPage;
class StakeRoomsPage;
class PrivateRoomPage;
class RulesPage;
class RoomCodePage;
namespace menu {
class ColourPage;
class CountryPicker;
class LocalPlayersPage;
class LoginPage;
class MenuQuitDialog;
class PlayerCountPage;
class ProfilePage;
class SettingsPage;
}  // namespace menu

namespace engine {
class Label;
class LayerColor;
class Scene;
class Sprite;
namespace ui {
class Button;
class Layout;
class TextField;
}  // namespace ui
}  // namespace engine

class InitialScene : public engine::Node,
                     public kits::ShareListener,
                     public kits::AdsListener,
                     public kits::GamesServicesListener,
                     public kits::SocialListener,
                     public Pawnloom::ConnectionRequestListener,
                     public Pawnloom::RoomRequestListener,
                     public Pawnloom::NotificationListener,
                     public Pawnloom::ZoneRequestListener,
                     public Pawnloom::TurnBasedRoomRequestListener,
                     public Pawnloom::ChatRequestListener,
                     private CoinPageHost,
                     private RoomPageHost,
                     private ProfilePageHost {
  public:
    using Sender = engine::Widget*;
    using Phase = engine::TouchPhase;

    // --- tags of nodes on the scene and of the buttons whose handler switches on them
    static constexpr int kTagMainView = 1004;
    static constexpr int kTagToast = 8001;
    static constexpr int kTagCoinLabel = 8002;
    static constexpr int kTagCloseButton = 2007;
    static constexpr int kTagLeaderboards = 100;
    static constexpr int kTagSettings = 101;
    static constexpr int kTagHelp = 102;
    static constexpr int kTagComputer = 2010;
    static constexpr int kTagLocal = 2011;
    static constexpr int kTagOnline = 2012;
    static constexpr int kTagFriend = 2013;

    static constexpr const char* kFont = "fonts/Arial Bold.ttf";
    static constexpr const char* kClickSound = PageHost::kClickSound;
    static constexpr const char* kNoInternet = "NO INTERNET CONNECTION";
    // The entry fee of the cheapest stake room: less than this and no online match can start.
    static constexpr int kLowestEntryFee = 1000;

    // A new scene holding one new menu; the only way in from outside.
    static engine::Scene* createScene();
    // Null when the creation sequence fails.
    static InitialScene* create();
    ~InitialScene() override;

    const char* kind() const override { return "InitialScene"; }

    // --- core and start-up configuration
    virtual bool init();
    void setConfiguration();
    void getDeviceToken();
    void playSoundOnce(const std::string& file);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void checkInternetAvailable();
    void renderToastLayout(const std::string& text);
    // The same toast with its lower edge at Y, for a page whose buttons stand where toasts usually go.
    void renderToastLayout(const std::string& text, float y);
    void menuCloseCallback(engine::Node* sender);

    // --- menu frame and main view
    void renderTopLayout(engine::Size size, engine::Vec2 origin);
    void renderBottomlayout(engine::Size size, engine::Vec2 origin);
    void renderUserlayout(engine::Size size, engine::Vec2 origin);
    void renderMainView(engine::Size size, engine::Vec2 origin);
    void winnerBtnClick(Sender sender, Phase phase);
    void rateBtnClick(Sender sender, Phase phase);
    void businessGameBtnClicked(Sender sender, Phase phase);

    // --- dialogs, quit and back key
    void renderQuitLayout(engine::Size size, engine::Vec2 origin);
    void cancelBtnClick(Sender sender, Phase phase);
    void onKeyReleased(int keyCode);

    // --- mode choice and hand-over
    void playGameBtnClick(Sender sender, Phase phase);
    void renderPlayerSelectionLayout();
    void btnPlayerSelectionClicked(Sender sender, Phase phase);
    void setVirtualPlayerSequence(int human, int computer);
    void setSequencewithThreeVirtualPlayer(int a, int b, int c, int d);

    // --- colour choice
    void renderSelectColorLayout(engine::Size size, engine::Vec2 origin);
    void selectColorBtnClick(Sender sender, Phase phase);

    // --- local players
    void renderSelectTwoPlayersLayout(engine::Size size, engine::Vec2 origin);
    void renderSelectThreePlayersLayout(engine::Size size, engine::Vec2 origin);
    void renderSelectFourPlayersLayout(engine::Size size, engine::Vec2 origin);
    void selectPlayersBtnClick(Sender sender, Phase phase);
    void select2PlayerBtnClick(Sender sender, Phase phase);
    void selectPlayerBtnClick(Sender sender, Phase phase);
    void select3PlayerBtnClick(Sender sender, Phase phase);
    void setPositionOfSelectedButton(engine::Sprite* marker, engine::ui::Button* button, int offset);
    void set2PlayerSequence(int seat1, int seat2);
    void set3PlayerSequence(int seat1, int seat2, int seat3);
    void setTxtUsername();

    // --- what the pages and the tests read
    bool isOnlineNow() const { return isOnline; }
    // The open settings page, or null.
    menu::SettingsPage* settingsPage() const;
    // The open colour page, or null.
    menu::ColourPage* colourPage() const;
    // The open player-count page, or null.
    menu::PlayerCountPage* playerCountPage() const;
    // The local players' page on the menu, or null.
    menu::LocalPlayersPage* localPlayersPage() const;
    // The profile page's country picker, or null.
    menu::CountryPicker* countryPanel() const;
    // The open help page, or null.
    RulesPage* helpPage() const;
    // The login page, or null.
    menu::LoginPage* loginPage() const;
    // The open quit dialog, or null.
    menu::MenuQuitDialog* quitDialog() const;
    // The thirteen buttons of the frame that stop taking touches while a page is open, those that exist.
    std::vector<engine::ui::Button*> menuButtons() const;
    void setMenuButtonsTouchEnabled(bool enabled);
    int seatColor(int seat) const;

    // --- members, in the order the menu's parts introduce them
    int seat1Color = 0;
    int seat2Color = 1;
    int seat3Color = 2;
    std::string versionName;
    std::string deviceToken;
    std::string deviceId;
    engine::Size visibleSize;
    engine::Vec2 visibleOrigin;
    Utilities* utilities = nullptr;
    StorageWrapper storage;
    engine::WeakRef<engine::LayerColor> dimLayer;
    engine::WeakRef<engine::ui::Layout> topLayout;
    engine::WeakRef<engine::ui::Layout> userLayout;
    engine::WeakRef<engine::ui::Layout> bottomLayout;
    engine::WeakRef<engine::ui::Layout> mainViewLayout;
    engine::WeakRef<engine::LayerColor> toastLayer;
    engine::WeakRef<engine::Label> toastLabel;
    engine::WeakRef<engine::Sprite> userAvatar;
    engine::WeakRef<engine::ui::Button> settingButton;
    engine::WeakRef<engine::ui::Button> helpButton;
    engine::WeakRef<engine::ui::Button> shareButton;
    engine::WeakRef<engine::ui::Button> leaderboardButton;
    engine::WeakRef<engine::ui::Button> freeCoinButton;
    engine::WeakRef<engine::Label> coinLabel;
    engine::WeakRef<engine::ui::Button> rateButton;
    engine::WeakRef<engine::ui::Button> closeButton;
    engine::WeakRef<engine::ui::Button> computerButton;
    engine::WeakRef<engine::ui::Button> localButton;
    engine::WeakRef<engine::ui::Button> onlineButton;
    engine::WeakRef<engine::ui::Button> friendButton;
    engine::WeakRef<engine::ui::Button> spinButton;
    engine::WeakRef<engine::ui::Button> promoButton;
    bool isOnline = false;

    // --- login page, profile editor, country picker, settings page, help page and menu sharing

    void renderLoginView(engine::Size size, engine::Vec2 origin);
    void guestBtnClick(Sender sender, Phase phase);

    void renderUserProfileLayout(engine::Size size, engine::Vec2 origin);
    engine::ui::Layout* loadListViewItem(engine::ui::ListView* list, Utilities* builder, int first, int last);
    static std::vector<std::string> split(const std::string& text, char separator);
    static std::vector<std::string>& split(const std::string& text, char separator,
                                           std::vector<std::string>& pieces);
    void profileImageButtonClicked(Sender sender, Phase phase);
    void goBtnClick(Sender sender, Phase phase);
    void backBtnClick(Sender sender, Phase phase);
    void editPlayerNameBtnClick(Sender sender, Phase phase);
    void userNameEdit(engine::ui::TextField* sender, engine::ui::TextFieldEvent event);
    virtual void keyboardWillShow(const std::any& info);
    virtual void keyboardWillHide(const std::any& info);

    void loadFlagsInListView();
    void SelectCountryBtnClick(Sender sender, Phase phase);
    void setCountryBtnClick1(Sender sender, Phase phase);
    void ListViewClickListener(engine::ui::ListView* sender, engine::ui::ListViewEvent event);

    void settingBtnClick(Sender sender, Phase phase);
    void renderSettinglayout(engine::Size size, engine::Vec2 origin);
    void switchChangedBtnClick(engine::ui::Switch* sender);

    void helpBtnClicked(Sender sender, Phase phase);
    void renderHelpLayout(engine::Size size, engine::Vec2 origin);

    void appShareBtnClick(Sender sender, Phase phase);
    void afterCaptured(bool succeeded, const std::string& outputFile);
    void onShareState(const kits::ShareResponse& response) override;
    void onSharedFailed(const std::string& message) override;
    void onSharedCancel() override;
    void onApiResult(const std::string& key, const std::string& message) override;
    void onPermission(const std::string& message) override;
    void onFetchFriends(bool ok, const std::string& message) override;
    void onRequestInvitableFriends(const std::string& friendsJson) override;
    void onInviteFriendsWithInviteIdsResult(bool result, const std::string& message) override;
    void onInviteFriendsResult(bool result, const std::string& message) override;

    // The profile editor, which holds its avatar, name field, country button and flag, and GO.
    engine::WeakRef<menu::ProfilePage> profileLayout;
    bool keyboardShown = false;
    std::string capturedPicturePath;
    std::string shareDirectory;
    std::string sharedPicturePath;

    // --- daily bonus, free coins and spin wheel

    void renderDailyBonusView();
    void btnGetIt_Clicked(Sender sender, Phase phase);
    void freeCoinBtnClick(Sender sender, Phase phase);
    void OpenNotEnoughCoinView();
    void renderCollectFreeCoinView(engine::Size size, engine::Vec2 origin);
    void viewAdsBtnClick(Sender sender, Phase phase);
    void reward(const std::string& name, const std::string& currency, double amount) override;
    void fbShareBtnClicked(Sender sender, Phase phase);
    void onSharedSuccess(const std::string& message) override;
    void updateScoreWithFbShare();
    void dailySpinBtnClick(Sender sender, Phase phase);
    void loadSpinWheelLayer();
    void spinWheelButtonClicked(Sender sender, Phase phase);
    void closeSpinWheelButtonClicked(Sender sender, Phase phase);
    void animateGoldCoin();
    void renderAlertView(const std::string& message, bool unusedA, bool unusedB);
    void alertLayer_okClicked(Sender sender, Phase phase);

    engine::WeakRef<DailyBonusPage> dailyBonusPage;
    engine::WeakRef<FreeCoinsPage> freeCoinsPage;
    engine::WeakRef<SpinWheelPage> spinWheelPage;

    // --- stake rooms and private rooms
    void renderRoomSelectionLayout(engine::Size size, engine::Vec2 origin);
    void roomSelectionPlayButtonClicked(Sender sender, Phase phase);
    void ShopLayout_Cancel_click(Sender sender, Phase phase);
    void renderPrivateGame(engine::Size size, engine::Vec2 origin);
    void loginCancelBtnClick(Sender sender, Phase phase);
    void CreateOrJoinRoomBtnClicked(Sender sender, Phase phase);
    void renderCreateRoomLayout();
    void renderJoinRoomLayout();
    int generateRoomCode();
    void joinRoomBtnClicked(Sender sender, Phase phase);
    void backButtonClicked(Sender sender, Phase phase);
    void shareBtnClick(Sender sender, Phase phase);

    engine::WeakRef<StakeRoomsPage> stakeRoomsPage;
    engine::WeakRef<PrivateRoomPage> privateRoomPage;
    engine::WeakRef<RoomCodePage> roomCodePage;

    // --- balance sync and the local player record
    // A sync whose login is not answered in this time gives up; the balance waits for the next one.
    static constexpr float kSyncLoginTimeoutSeconds = 15;

    void UpdateScoreInServer();
    void populateCurrentPlayer();
    void connectToLudoServerInUpdateScore(Player_Class player);
    void onConnectDone(int result) override;
    void onDisconnectDone(int result) override;
    void savePlayerSettings(const char* accountId, int score, int gamesPlayed, int gamesWon,
                            const char* userName, const char* pictureUrl, int boxType, const char* country,
                            const char* versionMessage, const char* latestVersion,
                            int versionMessageVisibility, int dailyBonus);
    void updateCurrentPlayerscoreOnserver(std::string accountId, int score);
    bool isBalanceSyncInFlight() const { return syncInFlight_; }

    bool firstSync = true;
    Player_Class currentPlayer;

  private:
    InitialScene() = default;

    // Core helpers.
    void startAnalytics();
    void chooseFirstScreen();
    void showMainMenu();
    void startAds();
    void seedDailyGates();
    void writeFirstRunDefaults();
    void registerAsAdsListener();
    void removeAsAdsListener();
    void registerAsGamesServicesListener();
    void clearKitRegistrations();
    void replaceWithNewMenu();
    // What every way out of the menu does before the next scene is made, which reads the balance.
    void prepareToLeave();
    // Holds DIM as the page's own dimming layer in OWN, and as the newest page's in dimLayer.
    void keepPageDim(engine::WeakRef<engine::LayerColor>& own, engine::LayerColor* dim);
    engine::Label* addShadowedTitle(const std::string& text, float fontSize, engine::Vec2 position,
                                    engine::ui::Layout* parent) const;

    // Dialog helpers.
    void openQuitDialog();

    // Hand-over helpers.
    void chooseComputerMode();
    void chooseLocalMode();
    void chooseOnlineMode();
    void chooseFriendMode();
    // Writes the keys the mode button MODE_TAG stores for a match scene.
    void storeModeKeys(int modeTag);
    void leaveCountPageForColours();
    void startMatch();
    void startOnlineMatch();
    void startOfflineMatch();

    // Local players' helpers.
    // Puts the page of SEATS players on the menu beside the local mode's dimming layer.
    menu::LocalPlayersPage* openLocalPlayersPage(int seats, engine::Size size, engine::Vec2 origin);
    void takeSeatColours(const menu::LocalPlayersPage& page);

    // Profile helpers.
    void removeProfilePage();
    void removeLoginPage();
    void removeEarlierFrame();
    void showMainMenuFromProfile();
    void releaseProfilePictures();
    engine::Node* localPlayersPageOnScreen() const;

    // Coin helpers.
    void payOwedPostCredit();
    // Stores the post credits still waiting for their second; nothing shows or sends them.
    void storeOwedPostCredits();

    // Balance sync helpers.
    void giveUpBalanceSync();
    void endBalanceSync();
    // Before the menu hands over to a match: a sync still waiting for its login would hold the client's
    // one connection, so it goes, and its balance waits marked for the match's login.
    void abandonBalanceSync();

    // What every page asks of the menu (PageHost).
    Utilities& pageBuilder() override;
    engine::Size pageVisibleSize() const override;
    engine::Vec2 pageVisibleOrigin() const override;
    engine::Node& menuNode() override;
    void playPageSound(const std::string& file) override;
    void pausePageMusic() override;
    void resumePageMusic() override;
    void setMenuButtonsTouch(bool enabled) override;
    void showBottomBar() override;
    void setButtonsUnderHelpTouch(bool enabled) override;
    // What the coin pages ask (CoinPageHost).
    int creditCoins(int amount) override;
    void showCoinCounter(const std::string& text) override;
    void syncBalance() override;
    void listenToAds() override;
    void listenToSocial() override;
    // What the room pages ask (RoomPageHost).
    void handOverToOnlineMatch(bool stopMusic) override;
    void openNotEnoughCoins() override;
    void openCodePage(CodePage page) override;
    void openColourPage() override;
    void leaveForNewMenu() override;
    void listenToShare() override;
    // What the login page, the profile editor and the country picker ask (ProfilePageHost).
    void openProfileEditor() override;
    void showToastAt(const std::string& text, float y) override;
    void leaveProfileEditor() override;
    void endGame() override;
    void countryChosen(int number) override;

    // The pages on the menu; each removes itself when it closes.
    engine::WeakRef<menu::LoginPage> loginPage_;
    engine::WeakRef<menu::CountryPicker> countryPicker_;
    engine::WeakRef<menu::SettingsPage> settingsPage_;
    engine::WeakRef<RulesPage> helpPage_;
    engine::WeakRef<menu::PlayerCountPage> countPage_;
    engine::WeakRef<menu::ColourPage> colourPage_;
    engine::WeakRef<menu::LocalPlayersPage> localPage_;
    engine::WeakRef<menu::MenuQuitDialog> quitDialog_;
    // The local mode's dimming layer, which the local players' pages sit beside.
    engine::WeakRef<engine::LayerColor> localDim_;

    ShareListenerSlot shareListenerSlot_{this};
    int postCreditsOwed_ = 0;
    bool syncInFlight_ = false;
};
