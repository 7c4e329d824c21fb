/*
 * Builds the screen of an offline match from the stored hand-over keys and ties its panels, dice
 * and board to the match model. init() reads the keys into setup_; when they are refused, setup_
 * stays empty, no board is made and onEnter() goes back to the menu. roomPlayerAtt_ gives the seat
 * colour of each turn index: corner panels, dice and names are stored by colour, while names_ and
 * panelsInTurnOrder_ go by turn. Methods that take a player or a turn expect the turn index and
 * translate it themselves.
 */
#include "offline/offlineGamePlayScene.h"

#include <algorithm>
#include <stdexcept>

#include "app/AvatarName.h"
#include "app/InitialSceneFactory.h"
#include "app/KitNames.h"
#include "app/SettingsCatalogue.h"
#include "app/Utilities.h"
#include "engine/core/Actions.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/services/DeviceControls.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"
#include "engine/services/SoundEffects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "kits/AdsKit.h"
#include "kits/GamesServicesKit.h"
#include "kits/Kits.h"
#include "ludo/view/SeatColours.h"

using engine::Color3B;
using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Layout;
using ludo::rules::Board;
using ludo::rules::MatchMode;

// Declared ahead because buildPanels and setPlayerLayouts use it before its definition.
static void fitNameOnPanel(engine::Label* name);

namespace {

constexpr const char* kFont = "fonts/Arial Bold.ttf";
constexpr Color3B kWhite{255, 255, 255};
constexpr engine::Color4B kWhiteText{255, 255, 255, 255};
// A seat panel's background picture has a darker band along its upper and its lower edge, each with its
// middle this share of the picture's height in from the edge; the seat's name stands in one of them.
constexpr float kNameBandMiddle = 13.5f / 76;
constexpr engine::Color4B kNameOutline{0, 0, 0, 255};
constexpr float kNameOutlineWidth = 2;
constexpr float kCornerPanelHeight = 110;
// The bottom corner panels stand 425/11 design points below a tenth of the height.
constexpr float kBottomPanelDrop = 425.0f / 11.0f;
// How much lower the board stands in every mode but the duel, the match against three computers
// included.
constexpr float kLocalBoardDrop = 85;

}  // namespace

// When create() gives no layer the scene still comes back, only empty.
engine::Scene* offlineGamePlayScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (offlineGamePlayScene* layer = create()) scene->addChild(layer);
    return scene;
}

// The new object goes to track() before init() runs, and nothing here deletes it. Refused keys are
// no failure at this point: init() still returns true and leaves setup_ empty.
offlineGamePlayScene* offlineGamePlayScene::create() {
    auto* layer = track(new offlineGamePlayScene());
    if (!layer->init()) return nullptr;
    return layer;
}

// init() registers with the adverts, so a layer that was never entered is registered too and gets
// no onExit(). After a normal exit the flags are already cleared and this call does nothing.
offlineGamePlayScene::~offlineGamePlayScene() {
    leaveKits();
}

// The order of the steps matters. builder_ has to exist before any panel is made, the keys have to
// be read before setup_ is tested, and the board has to be created and laid out before addPlayer()
// gives it seats.
bool offlineGamePlayScene::init() {
    engine::Stage& stage = engine::Stage::current();
    visibleSize_ = stage.visibleSize();
    visibleOrigin_ = stage.visibleOrigin();
    setContentSize(visibleSize_);

    settings_.setshareInstance();
    // Read before the key is cleared further down; the choice of banner depends on it.
    const bool computerMode = settings_.getBoolForKey(app::keys::hasVirtualPlayer);
    kits::AdsKit& ads = kits::Kits::ads();
    // Both banners are cached whatever the mode, but only the one that fits the mode is shown.
    ads.cache(app::kitnames::kComputerBanner);
    ads.cache(app::kitnames::kLocalBanner);
    ads.cache(app::kitnames::kGameLoadInterstitial);
    ads.show(app::kitnames::kGameLoadInterstitial);
    ads.show(computerMode ? app::kitnames::kComputerBanner : app::kitnames::kLocalBanner);
    registerWithAds();

    Utilities* builder = Utilities::create();
    // The builder is there for its building methods and shows nothing itself; the widgets it makes
    // go to the parent passed with each call.
    builder->setVisible(false);
    addChild(builder);
    builder_ = builder;

    engine::Services::device().setKeepScreenOn(true);
    stage.addKeyListener(this, [this](int keyCode) { onKeyReleased(keyCode); });

    if (computerMode) {
        // The stored flag serves one match. versusComputer_ keeps the answer for the life of this
        // scene and the key is cleared, so anything that reads the keys again has to take this
        // mode from versusComputer_.
        versusComputer_ = true;
        engine::logDebug("hasvirtualPlayer true");
        settings_.setBoolForKey(app::keys::hasVirtualPlayer, false);
    }
    initializePlayerArray();
    initializeRoomPlayerArrayAndRenderLayouts();
    renderTopLayout(visibleSize_, visibleOrigin_);
    // Without a set-up there are no seats to place. The top bar and the background made just
    // before still fill the screen until the menu replaces it.
    if (setup_) {
        renderLudoScreen();
        renderMiddleLayout();
        addPlayer();
    }
    engine::Services::sound().pauseBackgroundMusic();
    return true;
}

void offlineGamePlayScene::onEnter() {
    engine::Node::onEnter();
    // Keys the match cannot be played from send the player back to the menu rather than leaving him
    // on a board with no dice; the scene that brought us here is replaced first, so wait one frame.
    if (!setup_)
        scheduleOnce(
            "return to menu", [this](float) { returnToMenu(); }, 0);
}

// returnToMenu() may have done the first two steps already; repeating them has no effect, because
// the flags and the list of sound ids are empty by then.
void offlineGamePlayScene::onExit() {
    leaveKits();
    stopApplause();
    engine::Node::onExit();
}

void offlineGamePlayScene::registerWithAds() {
    kits::Kits::ads().setListener(this);
    // leaveKits() asks the kit to drop this scene only when this flag is set.
    listeningToAds_ = true;
}

// The kits keep one listener each; the scene lets go only of registrations that are still its own, so
// that the next scene's registration stays.
void offlineGamePlayScene::leaveKits() {
    if (listeningToAds_) kits::Kits::ads().removeListenerIf(this);
    if (listeningToGamesServices_) kits::Kits::gamesServices().removeListenerIf(this);
    listeningToAds_ = false;
    listeningToGamesServices_ = false;
}

// The reason is logged only when refused keys led here. If no menu scene can be made, this scene
// stays on screen, but without its kit registrations and its applause.
void offlineGamePlayScene::returnToMenu() {
    if (!setup_) engine::log("offline match: %s; back to the menu", setupError_.c_str());
    leaveKits();
    stopApplause();
    if (engine::Scene* menu = InitialSceneFactory::create()) {
        engine::Stage::current().replaceScene(menu);
    } else {
        engine::log("offline match: no menu scene to return to");
    }
}

// --- players, names and panels from the stored keys

void offlineGamePlayScene::initializeRoomPlayerArrayAndRenderLayouts() {
    // Everything kept by turn is emptied before the keys are read. After a refusal diceOf() and
    // panelOf() therefore answer null and colourOf() answers white, instead of describing an
    // earlier match.
    names_.clear();
    panelsInTurnOrder_.clear();
    avatars_.clear();
    roomPlayerAtt_.clear();

    auto keys = OfflineMatchSetup::HandOverKeys::read(settings_);
    // init() has cleared the stored flag by now, so the value just read is false. Without this
    // line a match against the computer would be judged by the keys of the local modes.
    keys.hasVirtualPlayer = versusComputer_;
    setupError_.clear();
    setup_ = OfflineMatchSetup::fromKeys(keys, &setupError_);
    if (!setup_) {
        engine::log("offline match: hand-over keys refused: %s", setupError_.c_str());
        // A refusal also drops a match from an earlier run, so match_ does not outlive its set-up.
        match_.reset();
        return;
    }
    // From here on turn i plays colour roomPlayerAtt_[i]. With the colours {3, 1}, turn 0 sits at
    // the bottom left and turn 1 at the top right.
    roomPlayerAtt_ = setup_->colours;
    // An existing match is restarted with the new colours, so this method can run again on a live
    // scene. removePanels() has to come before such a run, because buildPanels() adds panels
    // without taking the old ones away.
    if (match_)
        match_->restart(roomPlayerAtt_);
    else
        match_.emplace(roomPlayerAtt_);
    buildPanels();
}

// A duel gets two wide panels and a bottom strip whose one die serves both players. The other
// modes get all four corner panels, of which setPlayerLayouts() shows only those whose colour is
// in the match.
void offlineGamePlayScene::buildPanels() {
    const Size size = visibleSize_;
    const Vec2 origin = visibleOrigin_;
    if (isDuel()) {
        // The human's panel has to be built first: buildDuelPanel() appends to avatars_, and the
        // picture set below goes to avatars_[0].
        renderBottomLeftUserLayout(size, origin);
        renderBottomRightUserLayout(size, origin);
        renderBottonLayout(size, origin);
        humanPanel_->setVisible(true);
        computerPanel_->setVisible(true);
        humanName_->setString(setup_->names[0]);
        computerName_->setString(setup_->names[1]);
        fitNameOnPanel(humanName_.get());
        fitNameOnPanel(computerName_.get());
        names_ = setup_->names;
        // Filled before the blink starts, because blinkBackground() finds its panel through this
        // list.
        panelsInTurnOrder_ = {humanPanel_, computerPanel_};
        stripDice_->setColor(colourOf(0));
        // Only a picture that comes with the game is a file name; a web picture or a damaged store shows
        // the placeholder, as in the menu.
        const std::string picture = settings_.getValueForKey(app::keys::user_img_name);
        if (!avatars_.empty() && avatars_[0]) avatars_[0]->setTexture(AvatarName::localPicture(picture));
        blinkBackground(blinkColourOf(0), colourOf(0), 0);
        return;
    }
    renderTopLeftPlayerLayout(size, origin);
    renderTopRightPlayerLayout(size, origin);
    // Both branches build the same two panels and differ only in the order of adding them. Their z
    // orders, 2 on the right and 1 on the left, stay the same.
    if (setup_->mode == MatchMode::Local && setup_->playerCount() == 2) {
        renderBottomLeftPlayerLayout(size, origin);
        renderBottomRightPlayerLayout(size, origin);
    } else {
        renderBottomRightPlayerLayout(size, origin);
        renderBottomLeftPlayerLayout(size, origin);
    }
    setPlayerLayouts(setup_->names);
}

// NAMES goes by turn index and needs an entry for every colour in roomPlayerAtt_, since it is read
// without a check.
void offlineGamePlayScene::setPlayerLayouts(const std::vector<std::string>& names) {
    names_.clear();
    for (int i = 0; i < static_cast<int>(roomPlayerAtt_.size()); ++i) {
        const int colour = roomPlayerAtt_[static_cast<std::size_t>(i)];
        Layout* panel = cornerPanels_[colour].get();
        // buildPanels() has made all four corners by now, so each colour from 0 to 3 finds its
        // panel. names_ and panelsInTurnOrder_ match the turn indices only because no turn is
        // skipped here.
        if (!panel) continue;
        panel->setVisible(true);
        Button* dice = cornerDice_[colour].get();
        // The die's tag is the turn index, unlike the tag of its panel, which is the colour.
        dice->setTag(i);
        setTouchable(dice, true);
        const std::string& name = names[static_cast<std::size_t>(i)];
        cornerNames_[colour]->setString(name);
        fitNameOnPanel(cornerNames_[colour].get());
        names_.push_back(name);
        panelsInTurnOrder_.emplace_back(panel);
        if (Node* background = panel->childByTag(kPanelBackgroundTag)) background->setColor(colourOf(i));
        setFirstDiceVisible(i, dice);
    }
}

// The colour serves as the panel's tag and as its slot in cornerPanels_. The panel stays hidden
// until setPlayerLayouts() gives it a player, so a corner without one shows nothing.
Layout* offlineGamePlayScene::makeCornerPanel(int colour, Vec2 position, int zOrder) {
    Layout* panel = Layout::create();
    panel->setContentSize({0.25f * visibleSize_.width, kCornerPanelHeight});
    panel->setPosition(position);
    panel->setVisible(false);
    panel->setTag(colour);
    addChild(panel, zOrder);
    cornerPanels_[colour] = panel;
    return panel;
}

namespace {

struct CornerPlan {
    const char* picture;
    float backgroundX, backgroundY;  // shares of the panel's size
    int backgroundZ;
    Vec2 diceOffset;  // from the background
    int diceZ;
    const char* label;
    int labelZ;
};

}  // namespace

// A long name (a local player may type fifteen letters) shrinks to fit between the edges of its panel's
// coloured background instead of spilling over them; where it stands does not change.
static void fitNameOnPanel(engine::Label* name) {
    // The label must already hang on its panel and hold its text. Without a parent or a tagged
    // background there is nothing to measure against, and its scale stays as it is.
    if (!name || !name->parent()) return;
    const engine::Node* background = name->parent()->childByTag(offlineGamePlayScene::kPanelBackgroundTag);
    if (!background) return;
    constexpr float kInset = 6;
    const engine::Rect box = background->boundingBox();
    const float x = name->position().x;
    const float width = name->contentSize().width;
    if (width <= 0) return;
    const float anchor = name->anchorPoint().x;
    // The anchor tells which share of the name lies left of x, and each side sets a limit for the
    // whole width. On a background from 0 to 100 with x at 50 and anchor 0.5, both sides allow (50
    // - 6) / 0.5 = 88 points, so a name 110 wide is scaled to 0.8. With anchor 0 or 1 one side
    // holds no part of the name and sets no limit.
    const float leftRoom = anchor > 0 ? (x - box.minX() - kInset) / anchor : width;
    const float rightRoom = anchor < 1 ? (box.maxX() - kInset - x) / (1 - anchor) : width;
    const float room = std::min(leftRoom, rightRoom);
    // A name that fits is set back to full size, so a short name regains it after a long one. When
    // x leaves no room at all the name keeps full size too, as a scale of zero or less would hide
    // or flip it.
    name->setScale(room > 0 && room < width ? room / width : 1.0f);
}

// Where a seat's name stands on BACKGROUND: in the middle of its upper band (the lower panels, whose name
// is above the dice) or of its lower band (the upper panels), a few points from where the layout's
// offsets first put it, on the band's edge. Outlined in black, the white words read on every seat colour,
// the yellow and the lime too.
static float nameBandY(const engine::Node* background, bool upperBand) {
    // For a background 76 high whose lower edge is at 10, the inset is 13.5: the lower band's
    // middle is at 23.5 and the upper one's at 72.5.
    const engine::Rect box = background->boundingBox();
    const float inset = kNameBandMiddle * box.size.height;
    return upperBand ? box.maxY() - inset : box.minY() + inset;
}

// The four corner panels share one recipe and differ in their pictures and where things stand.
static void fillCornerPanel(Layout* panel, const CornerPlan& plan, const Utilities& builder,
                            const Button::TouchCallback& onDice, engine::WeakRef<Button>& dice,
                            engine::WeakRef<engine::Label>& label, bool labelAtBackground, float labelX) {
    const Size ps = panel->contentSize();
    engine::Sprite* background = builder.addSpriteInLayout(
        plan.picture, {plan.backgroundX * ps.width, plan.backgroundY * ps.height}, panel, plan.backgroundZ);
    // setPlayerLayouts(), fitNameOnPanel() and the blink methods find the background by this tag.
    // Without it the seat would get no tint, no blink and no shrunken name.
    background->setTag(offlineGamePlayScene::kPanelBackgroundTag);
    const Vec2 s = background->position();
    Button* button = builder.addButton("dice6.png", "", kFont, 20, s + plan.diceOffset, kWhite, kWhite,
                                       onDice, panel, plan.diceZ);
    button->setScale(0.8f);
    // The die starts hidden; setPlayerLayouts() passes it to setFirstDiceVisible() once the seat
    // has its turn index.
    button->setVisible(false);
    dice = button;
    // labelAtBackground chooses the band: true for the upper one, as on the two bottom panels,
    // false for the lower one. The text is a filler until setPlayerLayouts() puts the player's
    // name there.
    label = builder.addtitleLabel(plan.label, kFont, 18, {labelX, nameBandY(background, labelAtBackground)},
                                  kWhiteText, panel, plan.labelZ);
    label->enableOutline(kNameOutline, kNameOutlineWidth);
}

// The corner colours run clockwise from here: 0 top left, 1 top right, 2 bottom right, 3 bottom
// left. Panel, die and name of a corner have to use the same index, as setPlayerLayouts() looks up
// all three by one colour.
void offlineGamePlayScene::renderTopLeftPlayerLayout(Size size, Vec2 origin) {
    Layout* panel =
        makeCornerPanel(0, {origin.x + 0.075f * size.width, origin.y + 0.8f * size.height - 85}, 2);
    const Size ps = panel->contentSize();
    const CornerPlan plan{"blue.png", 0.73f, 0.3f, 1, {55, -5}, 2, "User 1 Name", 2};
    fillCornerPanel(
        panel, plan, *builder_.get(), [this](engine::Widget* w, engine::TouchPhase p) { diceClicked(w, p); },
        cornerDice_[0], cornerNames_[0], false, 0.73f * ps.width - 35);
}

// Mirrors the top left corner: the die stands 55 points to the left of the background, so on both
// sides it is on the side of the screen's middle.
void offlineGamePlayScene::renderTopRightPlayerLayout(Size size, Vec2 origin) {
    Layout* panel =
        makeCornerPanel(1, {origin.x + 0.67f * size.width, origin.y + 0.8f * size.height - 85}, 1);
    const Size ps = panel->contentSize();
    const CornerPlan plan{"red.png", 0.3f, 0.3f, 1, {-55, -5}, 2, "User 2 Name", 2};
    fillCornerPanel(
        panel, plan, *builder_.get(), [this](engine::Widget* w, engine::TouchPhase p) { diceClicked(w, p); },
        cornerDice_[1], cornerNames_[1], false, 0.3f * ps.width + 30);
}

// On a screen 1280 high the panel starts 128 - 38.6 = 89.4 points above the origin.
void offlineGamePlayScene::renderBottomLeftPlayerLayout(Size size, Vec2 origin) {
    Layout* panel = makeCornerPanel(
        3, {origin.x + 0.075f * size.width, origin.y + 0.1f * size.height - kBottomPanelDrop}, 1);
    const Size ps = panel->contentSize();
    const CornerPlan plan{"yellow.png", 0.73f, 0.36f, 2, {55, 5}, 2, "User 4 Name", 2};
    fillCornerPanel(
        panel, plan, *builder_.get(), [this](engine::Widget* w, engine::TouchPhase p) { diceClicked(w, p); },
        cornerDice_[3], cornerNames_[3], true, 0.73f * ps.width - 35);
}

// The name stands at a share of the panel's width here, while the other three corners put it a
// fixed number of points from their background.
void offlineGamePlayScene::renderBottomRightPlayerLayout(Size size, Vec2 origin) {
    Layout* panel = makeCornerPanel(
        2, {origin.x + 0.67f * size.width, origin.y + 0.1f * size.height - kBottomPanelDrop}, 2);
    const Size ps = panel->contentSize();
    const CornerPlan plan{"green.png", 0.3f, 0.36f, 1, {-55, 5}, 1, "User 3 Name", 1};
    fillCornerPanel(
        panel, plan, *builder_.get(), [this](engine::Widget* w, engine::TouchPhase p) { diceClicked(w, p); },
        cornerDice_[2], cornerNames_[2], true, 0.55f * ps.width);
}

void offlineGamePlayScene::renderBottomLeftUserLayout(Size size, Vec2 origin) {
    // The 0 after the picture is a turn index, not a colour. buildDuelPanel() passes it to
    // colourOf(), so the picture is tinted with whatever colour the first seat plays.
    constexpr DuelPanelLayout kHuman{85, 0.035f, "yellow.png", 0, 0.77f, 0.75f, 0.1f, kHumanNameTag};
    Layout* panel = buildDuelPanel(kHuman, size, origin, humanName_);
    panel->setOpacity(128);
    humanPanel_ = panel;
}

void offlineGamePlayScene::renderBottomRightUserLayout(Size size, Vec2 origin) {
    constexpr DuelPanelLayout kComputer{86, 0.55f, "green.png", 1, 0.23f, 0.8f, 0.45f, kComputerNameTag};
    Layout* panel = buildDuelPanel(kComputer, size, origin, computerName_);
    // Hidden until buildPanels() shows it, after the strip has been built as well.
    panel->setVisible(false);
    computerPanel_ = panel;
}

// A duel panel: its tinted background, the seat's avatar (appended to the avatars in turn order) and its
// name label, empty until the set-up names the seat.
offlineGamePlayScene::Layout* offlineGamePlayScene::buildDuelPanel(
    const DuelPanelLayout& layout, Size size, Vec2 origin, engine::WeakRef<engine::Label>& nameLabel) {
    Layout* panel = Layout::create();
    panel->setContentSize({0.42f * size.width, layout.height});
    panel->setPosition(origin.x + layout.x * size.width, origin.y + 0.16f * size.height);
    addChild(panel, 1);
    const Size ps = panel->contentSize();
    engine::Sprite* background =
        builder_->addSpriteInLayout(layout.background, {0.5f * ps.width, 0.42f * ps.height}, panel, 1);
    background->setTag(kPanelBackgroundTag);
    // roomPlayerAtt_ has to be filled before this, or the tint would be plain white.
    background->setColor(colourOf(layout.colourIndex));
    engine::Sprite* avatar =
        builder_->addSpriteInLayout("user.png", {layout.avatarX * ps.width, 0.47f * ps.height}, panel, 1);
    avatar->setScale(layout.avatarScale);
    avatars_.emplace_back(avatar);
    engine::Label* name = builder_->addtitleLabel(
        "", kFont, 19, {layout.nameX * ps.width, nameBandY(background, true)}, kWhiteText, panel, 1);
    // Anchored at its left edge, the name grows to the right only, so in fitNameOnPanel() the
    // background's right edge alone limits it.
    name->setAnchorPoint({0, 0.5f});
    name->enableOutline(kNameOutline, kNameOutlineWidth);
    name->setTag(layout.nameTag);
    nameLabel = name;
    return panel;
}

// For the duel only: the first two colours and names are read without a check, so setup_ and
// roomPlayerAtt_ have to be filled before the call. The strip stands at 0, 0 whatever the visible
// origin is.
void offlineGamePlayScene::renderBottonLayout(Size size, Vec2 origin) {
    (void)origin;
    Layout* strip = Layout::create();
    strip->setContentSize({size.width, 85});
    strip->setPosition(0, 0);
    strip->setBackgroundType(engine::ui::BackgroundType::Solid);
    strip->setBackgroundColor({7, 20, 36});
    strip->setBackgroundOpacity(128);
    addChild(strip, 2);
    duelStrip_ = strip;
    const float y = 0.05f * size.height;
    const int human = roomPlayerAtt_[0];
    const int computer = roomPlayerAtt_[1];

    // Added before the human's badge at the same place and z order, so the marker lies behind it.
    // It starts there because the human has turn 0.
    engine::Sprite* marker =
        builder_->addSpriteInLayout("Player_Selection.png", {0.1f * size.width, y}, strip, 2);
    marker->setScale(0.9f);
    turnMarker_ = marker;
    // The badge pictures count from 1 and the colours from 0, so colour 3 takes select4.png.
    engine::Sprite* humanBadge = builder_->addSpriteInLayout("select" + std::to_string(human + 1) + ".png",
                                                             {0.1f * size.width, y}, strip, 2);
    humanBadge->setScale(0.8f);
    builder_->addtitleLabel(setup_->names[0], kFont, 14, {0.25f * size.width, y}, kWhiteText, strip, 2);
    Button* dice = builder_->addButton(
        "dice6.png", "", kFont, 20, {0.5f * size.width, y}, kWhite, kWhite,
        [this](engine::Widget* w, engine::TouchPhase p) { diceClicked(w, p); }, strip, 2);
    dice->setTag(0);
    stripDice_ = dice;
    engine::Sprite* computerBadge = builder_->addSpriteInLayout(
        "select" + std::to_string(computer + 1) + ".png", {0.9f * size.width, y}, strip, 2);
    computerBadge->setScale(0.8f);
    builder_->addtitleLabel(setup_->names[1], kFont, 14, {0.75f * size.width, y}, kWhiteText, strip, 2);
    // The arrow stands above the die by the die's height and 40 points more, which makes 100 for a
    // die 60 high.
    engine::Sprite* arrow = builder_->addSpriteInLayout(
        "down_arrow.png", {dice->position().x, dice->position().y + dice->contentSize().height + 40}, strip,
        2);
    arrow->setVisible(false);
    downArrow_ = arrow;
}

// Called from init() and not from buildPanels(). The bar, the back button and the background do
// not depend on the players, and removePanels() leaves them in place.
void offlineGamePlayScene::renderTopLayout(Size size, Vec2 origin) {
    Layout* bar = Layout::create();
    bar->setContentSize({size.width, 60});
    bar->setBackgroundType(engine::ui::BackgroundType::Solid);
    bar->setBackgroundColor({6, 18, 36});
    bar->setBackgroundOpacity(128);
    bar->setPosition(0, origin.y + size.height - 135);
    addChild(bar, 2);
    topBar_ = bar;
    const Size bs = bar->contentSize();
    Button* back = builder_->addButton(
        "Back.png", "", kFont, 20, {0.09f * bs.width, bs.height / 2}, kWhite, kWhite,
        [this](engine::Widget* w, engine::TouchPhase p) { cancelBtnClick(w, p); }, bar, 1);
    back->setTag(kBackButtonTag);
    backButton_ = back;

    engine::Sprite* background = builder_->addSprite(
        "background.png", {origin.x + size.width / 2, origin.y + size.height / 2}, this, 0);
    const Size picture = background->contentSize();
    // Each axis is stretched by its own factor to fill the screen: a 640 by 960 picture on 720 by
    // 1280 gets 1.125 and about 1.333. A picture without a size is left alone, which avoids a
    // division by zero.
    if (picture.width > 0 && picture.height > 0) {
        background->setScaleX(size.width / picture.width);
        background->setScaleY(size.height / picture.height);
    }
}

// Takes down what buildPanels() put up, for either kind of match, and forgets the references.
// avatars_ has to be emptied with the rest, because buildDuelPanel() appends to it and avatars_[0]
// must be the human's again.
void offlineGamePlayScene::removePanels() {
    for (auto& panel : cornerPanels_)
        if (panel) panel->removeFromParent();
    for (auto* panel : {humanPanel_.get(), computerPanel_.get(), duelStrip_.get()})
        if (panel) panel->removeFromParent();
    cornerPanels_ = {};
    cornerDice_ = {};
    cornerNames_ = {};
    humanPanel_.reset();
    computerPanel_.reset();
    duelStrip_.reset();
    stripDice_.reset();
    turnMarker_.reset();
    downArrow_.reset();
    panelsInTurnOrder_.clear();
    avatars_.clear();
    // The blinking background went with its panel. A turn left here would make the next
    // blinkBackground() stop a blink on a new panel that never had one.
    blinkingTurn_ = -1;
}

// --- the board

void offlineGamePlayScene::renderLudoScreen() {
    // The board plays its sounds through playSoundOnce(), which looks up the sound setting each
    // time, so a change of the setting counts from the next sound on.
    board_ = ludo::BoardView::create(ludo::BoardTiming{},
                                     [this](const std::string& file) { playSoundOnce(file); });
}

void offlineGamePlayScene::renderMiddleLayout() {
    ludo::BoardView* board = board_.get();
    if (!board) return;
    ludo::BoardLayout layout;
    // On a screen 720 by 1280 the board's area is 691.2 high and starts at 320 in a duel, at 235
    // in the other modes.
    const float drop = isDuel() ? 0 : kLocalBoardDrop;
    layout.origin = {0, 0.25f * visibleSize_.height - drop};
    layout.size = {visibleSize_.width, 0.54f * visibleSize_.height};
    layout.screen = visibleSize_;
    addChild(board, 2);
    board->layOut(layout);
    engine::logDebug("factor : %f ", static_cast<double>(board->screenFactor()));
}

void offlineGamePlayScene::initializePlayerArray() {
    // The board's tables are fixed and the model carries them; the token buttons come with the board.
}

// Seats are added in turn order, each with its colour. tokenButton() and placeToken() later name a
// seat by its turn index, so this order has to stay.
void offlineGamePlayScene::addPlayer() {
    ludo::BoardView* board = board_.get();
    if (!board || !match_) return;
    for (int player = 0; player < match_->playerCount(); ++player)
        board->addSeat(roomPlayerAtt_[static_cast<std::size_t>(player)],
                       [this](engine::Widget* w, engine::TouchPhase p) { btnTokenClicked(w, p); });
}

// POSITIONS holds four token positions for each turn index. False means that nothing was changed:
// there was no match, or the positions were refused.
bool offlineGamePlayScene::resumeFrom(const std::vector<std::array<int, 4>>& positions) {
    if (!match_) return false;
    try {
        // A refusal throws before the assignment takes place, so the running match and the board
        // stay as they were.
        match_ = ludo::rules::LudoMatch::fromPositions(roomPlayerAtt_, positions);
    } catch (const std::invalid_argument& error) {
        engine::log("offline match: cannot resume from that position: %s", error.what());
        return false;
    }
    if (ludo::BoardView* board = board_.get()) {
        for (int player = 0; player < match_->playerCount(); ++player) {
            for (int token = 0; token < Board::kTokenCount; ++token) {
                // Tile and yard state are read back from the new match rather than from POSITIONS,
                // so the board shows what the model holds.
                const auto& record = match_->token(player, token);
                board->placeToken(player, token, record.tile, record.inYard());
            }
        }
    }
    return true;
}

// --- panel blink and sound

void offlineGamePlayScene::blinkBackground(Color3B dark, Color3B light, int turn) {
    // The panel and its background are looked up first, so a turn without a panel changes nothing
    // and the present blink goes on.
    Layout* panel = panelOf(turn);
    if (!panel) return;
    engine::logDebug("layout tag : %d", panel->tag());
    Node* background = panel->childByTag(kPanelBackgroundTag);
    if (!background) return;
    // Another turn's blink is stopped and its colour restored before the new one starts.
    // blinkingTurn_ is set last, because stopping resets it to -1.
    if (blinkingTurn_ != turn) stopBlinkingBackground(blinkingTurn_);
    ludo::BoardView::blink(background, dark, light);
    blinkingTurn_ = turn;
}

// The panel that blinks is the one whose turn just ended, which is not always the turn before: finished
// players are skipped, and the one-against-one match sets its turns itself.
void offlineGamePlayScene::stopBlinkingBackground(int turn) {
    (void)turn;
    // The argument is not used; blinkingTurn_ says which panel to stop. It is cleared before the
    // lookup, so it is forgotten even when the panel is gone. With nothing blinking it is -1,
    // panelOf() gives null and the call ends there.
    const int ended = blinkingTurn_;
    blinkingTurn_ = -1;
    Layout* panel = panelOf(ended);
    if (!panel) return;
    ludo::BoardView::stopBlink(panel->childByTag(kPanelBackgroundTag), colourOf(ended));
}

void offlineGamePlayScene::stopApplause() {
    for (unsigned id : applauseIds_) engine::Services::sound().stop(id);
    // Forgetting the ids keeps a second call from stopping the same sounds again.
    applauseIds_.clear();
}

void offlineGamePlayScene::playSoundOnce(const std::string& file) {
    if (!settings_.getBoolForKey(app::keys::sound)) return;
    engine::Services::sound().play(file, false, 1.0f, 0.0f, 1.0f);
}

// --- what the match shows

const std::vector<ludo::rules::struct_offline_ludoPlayer>& offlineGamePlayScene::_playerArr() const {
    // The result is a reference, so the empty list needs static storage. With a match the
    // reference points into it and must not be kept across a restart, a resume or a refused
    // set-up.
    static const std::vector<ludo::rules::struct_offline_ludoPlayer> none;
    return match_ ? match_->players() : none;
}

// A fresh list with one count for each turn index, empty when there is no match.
std::vector<int> offlineGamePlayScene::_outOfHomePlayerCount() const {
    std::vector<int> counts;
    if (match_)
        for (int player = 0; player < match_->playerCount(); ++player)
            counts.push_back(match_->outOfHomePlayerCount(player));
    return counts;
}

std::vector<int> offlineGamePlayScene::sixCountArray() const {
    std::vector<int> counts;
    if (match_)
        for (int player = 0; player < match_->playerCount(); ++player)
            counts.push_back(match_->sixCount(player));
    return counts;
}

std::vector<int> offlineGamePlayScene::winnerArr() const {
    return match_ ? match_->winnerArr() : std::vector<int>{};
}

// In a duel both turns share the strip's die, so 0 and 1 give the same button. Elsewhere the
// seat's colour selects it: with the colours {3, 1}, player 0 has cornerDice_[3].
Button* offlineGamePlayScene::diceOf(int player) const {
    if (player < 0 || player >= static_cast<int>(roomPlayerAtt_.size())) return nullptr;
    if (isDuel()) return stripDice_.get();
    return cornerDice_[roomPlayerAtt_[static_cast<std::size_t>(player)]].get();
}

Button* offlineGamePlayScene::tokenButton(int player, int token) const {
    return board_ ? board_->tokenButton(player, token) : nullptr;
}

// Also takes -1, the value of blinkingTurn_ when nothing blinks, and answers null;
// stopBlinkingBackground() relies on that.
Layout* offlineGamePlayScene::panelOf(int player) const {
    if (player < 0 || player >= static_cast<int>(panelsInTurnOrder_.size())) return nullptr;
    return panelsInTurnOrder_[static_cast<std::size_t>(player)].get();
}

// This and the next two mode checks are false while there is no set-up, so a false isDuel() alone
// does not prove that corner panels exist.
bool offlineGamePlayScene::isLocal() const {
    return setup_ && setup_->mode == MatchMode::Local;
}

bool offlineGamePlayScene::isDuel() const {
    return setup_ && setup_->mode == MatchMode::OneComputer;
}

bool offlineGamePlayScene::isTrio() const {
    return setup_ && setup_->mode == MatchMode::ThreeComputers;
}

Color3B offlineGamePlayScene::colourOf(int player) const {
    // White as a tint leaves a picture's own colours unchanged, which suits a turn without a seat.
    if (player < 0 || player >= static_cast<int>(roomPlayerAtt_.size())) return {255, 255, 255};
    return ludo::SeatColours::tint(roomPlayerAtt_[static_cast<std::size_t>(player)]);
}

// The dark end of a seat's blink. colourOf() gives the light end, which is also the colour put
// back when the blink stops.
Color3B offlineGamePlayScene::blinkColourOf(int player) const {
    if (player < 0 || player >= static_cast<int>(roomPlayerAtt_.size())) return {255, 255, 255};
    return ludo::SeatColours::blinkTint(roomPlayerAtt_[static_cast<std::size_t>(player)]);
}
