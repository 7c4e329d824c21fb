// The quit dialog, the winner panel, the ads by mode and the leaderboard of the offline match.
#include <algorithm>
#include <exception>
#include <string>

#include "app/KitNames.h"
#include "app/ListRows.h"
#include "app/SettingsCatalogue.h"
#include "app/Utilities.h"
#include "engine/core/Actions.h"
#include "engine/core/Stage.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"
#include "engine/services/SoundEffects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "kits/AdsKit.h"
#include "kits/GamesServicesKit.h"
#include "kits/Kits.h"
#include "ludo/view/SeatColours.h"
#include "offline/offlineGamePlayScene.h"

using engine::Color3B;
using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Layout;
using ludo::rules::Board;
namespace actions = engine::actions;

namespace {

constexpr const char* kFont = "fonts/Arial Bold.ttf";
constexpr Color3B kWhite{255, 255, 255};
constexpr engine::Color4B kDim{0, 29, 57, 128};
// Used for the quit dialog's dim layer and the winner panel's alike; both are added straight to
// the scene at this height.
constexpr int kDimZ = 10;
constexpr float kWinnerPanelMoveSeconds = 1.0f;
constexpr float kWinnerRoundSeconds = 18.0f;

}  // namespace

// --- the end of a match and play again

void offlineGamePlayScene::stopGame() {
    // renderWinnerLayout builds the panel hidden at y 0. The sequence then waits
    // kWinnerPanelSeconds, shows the panel with its dim layer and slides it up to the target. The
    // panel has to exist before winnerPanelRestingY is asked, since that method measures its Back
    // button.
    try {
        renderWinnerLayout(visibleSize_, visibleOrigin_);
        if (Layout* panel = winnerPanel_.get()) {
            engine::WeakRef<engine::LayerColor> dim = winnerDimLayer_;
            // With an origin of 0 and a screen 800 high, the wished y is 200 for a panel 400 high,
            // which would centre it; winnerPanelRestingY may lift it from there.
            const Vec2 target{visibleOrigin_.x + 0.05f * visibleSize_.width,
                              winnerPanelRestingY(visibleOrigin_.y + 0.25f * visibleSize_.height)};
            panel->runAction(actions::sequence(actions::delay(kWinnerPanelSeconds),
                                               actions::call([panel, dim] {
                                                   panel->setVisible(true);
                                                   if (dim) dim->setVisible(true);
                                               }),
                                               actions::moveTo(kWinnerPanelMoveSeconds, target)));
        }
        const std::vector<int> finishers = winnerArr();
        // A score counts only against the computer, and only when the first finisher's colour is
        // the one in entry 0 of roomPlayerAtt_. An empty finisher list leaves here before its
        // first entry is read.
        if (!versusComputer_ || finishers.empty() || finishers[0] != roomPlayerAtt_[0]) return;
        engine::logDebug(
            "Before submit score in leaderboard..... _roomPlayerAtt.at(0) %d == winnerArr.at(0) %d",
            roomPlayerAtt_[0], finishers[0]);
        kits::GamesServicesKit& games = kits::Kits::gamesServices();
        // The sign-in is merely started here; the submission below follows in both branches.
        if (!games.isSignedIn()) {
            games.signIn();
        } else {
            engine::logDebug("Player is signedIn...Inside if for score submit");
        }
        submitScoreOnLeaderboard();
    } catch (const std::exception& error) {
        engine::log("Exception occured inside stop game: %s", error.what());
    }
}

// Takes a match off the scene so that another can be built. The turn actions are stopped first, so
// that none of them fires once the board and the panels are gone.
void offlineGamePlayScene::clearMatchNodes() {
    stopAllActionsByTag(kTurnActionTag);
    // The winner panel hangs on this layer and the list on the panel, so removing the layer takes
    // them along and their references need only be reset.
    if (auto* dim = winnerDimLayer_.get()) dim->removeFromParent();
    winnerDimLayer_.reset();
    winnerPanel_.reset();
    winnerList_.reset();
    if (ludo::BoardView* board = board_.get()) board->removeFromParent();
    board_.reset();
    removePanels();
}

// Drops the state of the old match, removes its nodes, then builds the screen, the seats and the
// players again in that order. roomPlayerAtt_ is emptied before
// initializeRoomPlayerArrayAndRenderLayouts so that no colours of the last match remain in it.
void offlineGamePlayScene::restartGame() {
    diceValue_ = 0;
    // A step held back by a pause belongs to the old match; left here, the next No in the quit
    // dialog would run it against the new board.
    heldContinuation_ = nullptr;
    computerRollHeld_ = false;
    clearMatchNodes();
    roomPlayerAtt_.clear();
    renderLudoScreen();
    initializeRoomPlayerArrayAndRenderLayouts();
    // Without a setup there is no match to play, so the scene goes back to the menu before the
    // middle layout and the players are made. winnerLayoutButtonClick tests setup_ again for the
    // same reason.
    if (!setup_) {
        returnToMenu();
        return;
    }
    renderMiddleLayout();
    addPlayer();
}

// --- the quit dialog

void offlineGamePlayScene::renderQuitLayout(Size size, Vec2 origin) {
    engine::LayerColor* dim = engine::LayerColor::create(kDim, size.width + origin.x, size.height + origin.y);
    dim->setPosition(0, 0);
    dim->setVisible(true);
    addChild(dim, kDimZ);
    quitDimLayer_ = dim;

    Layout* dialog = Layout::create();
    dialog->setAnchorPoint({0.5f, 0.5f});
    dialog->setPosition(origin.x + size.width / 2, origin.y + 0.48f * size.height);
    dim->addChild(dialog);
    quitDialog_ = dialog;

    engine::Sprite* picture = builder_->addSpriteInLayout("selectcolor_bg.png", {}, dialog, 1);
    const Size pictureSize = picture->contentSize();
    dialog->setContentSize({size.width, pictureSize.height + 20});
    const Size ds = dialog->contentSize();
    // The picture is added without a position because the dialog takes its height from it. With a
    // picture 400 high the dialog is 420 high, the picture's middle lies at 210 and the board, on
    // its top edge, at 410.
    picture->setPosition(ds.width / 2, ds.height / 2);
    const Vec2 p = picture->position();
    engine::Sprite* board =
        builder_->addSpriteInLayout("selectcolor_board.png", {p.x, p.y + pictureSize.height / 2}, dialog, 2);
    const Vec2 b = board->position();

    engine::Label* title = builder_->addtitleLabel("EXIT", kFont, 40, b, {255, 255, 255, 255}, dialog, 2);
    title->enableShadow({0, 0, 0, 255}, {2, -2});
    engine::Label* question = builder_->addtitleLabel("Do you want to quit?", kFont, 35, {p.x, b.y - 80},
                                                      {255, 0, 0, 255}, dialog, 2);
    question->setOpacity(180);
    // This banner lives as long as the dialog: both Yes and No hide it in cancelBtnClick, as
    // hideAd does not cover it.
    kits::Kits::ads().show(app::kitnames::kQuitBanner);

    // Continuing from a board at 410, the question stands at 330 and the two buttons at 160, each
    // 80 to one side of the picture's middle.
    const float y = question->position().y - 170;
    // Yes and No share one handler, which tells them apart by tag alone, so a button without its
    // tag would do nothing but click.
    auto onButton = [this](engine::Widget* w, engine::TouchPhase phase) { cancelBtnClick(w, phase); };
    Button* yes =
        builder_->addButton("yes.png", "YES", kFont, 25, {p.x - 80, y}, kWhite, kWhite, onButton, dialog, 2);
    yes->setTag(kYesTag);
    Button* no =
        builder_->addButton("no.png", "NO", kFont, 25, {p.x + 80, y}, kWhite, kWhite, onButton, dialog, 2);
    no->setTag(kNoTag);
}

// The dialog is a child of the dim layer and leaves with it. quitDialog_ has to be reset as well,
// because the back button does nothing while it is set.
void offlineGamePlayScene::closeQuitDialog() {
    if (auto* dim = quitDimLayer_.get()) {
        dim->setVisible(false);
        dim->removeFromParent();
    }
    quitDimLayer_.reset();
    quitDialog_.reset();
}

// Serves Yes, No and the back button, chosen by the sender's tag. Phases other than Ended are
// ignored, so one press acts once.
void offlineGamePlayScene::cancelBtnClick(engine::Widget* sender, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended || !sender) return;
    playSoundOnce("click2.mp3");
    switch (sender->tag()) {
        case kYesTag:
            hideAd(0);
            kits::Kits::ads().hide(app::kitnames::kQuitBanner);
            paused_ = false;
            returnToMenu();
            // renderAd reads versusComputer_ after returnToMenu has been called, so this scene
            // must still exist at this point.
            renderAd(1);
            break;
        case kNoTag: {
            kits::Kits::ads().hide(app::kitnames::kQuitBanner);
            // Cleared before the held turn goes on: while paused_ is set, setTouchable merely
            // records a change, and the resumed step's changes would not reach the widgets.
            paused_ = false;
            closeQuitDialog();
            // Once the match is over the winner panel has taken over, and the back button stays
            // off; with no match at all it is switched on.
            if (Button* back = backButton_.get()) back->setTouchEnabled(!match_ || !match_->isOver());
            // Restored before the held step runs, so that whatever this step switches on or off is
            // not overwritten by the older states.
            restoreTouches();
            // What the pause held back runs now, once.
            if (heldContinuation_) {
                // Moved out and cleared before the call, so that a continuation stored while
                // resume() runs is kept and not wiped afterwards.
                auto resume = std::move(heldContinuation_);
                heldContinuation_ = nullptr;
                computerRollHeld_ = false;
                resume();
            } else if (computerRollHeld_ && isDuel() && match_ && match_->currentTurn() == 1) {
                computerRollHeld_ = false;
                // The computer's roll was cancelled when the dialog opened, so it is scheduled
                // anew and waits a whole kRollSeconds from the press on No, whatever part of the
                // earlier wait had passed.
                after(kRollSeconds, [this] {
                    markComputerTurnInStrip();
                    blinkBackground(blinkColourOf(1), colourOf(1), 1);
                    playVirtualPlayer(0);
                });
            }
            break;
        }
        case kBackButtonTag:
            // A second opening would make holdTouches record the widgets as already switched off,
            // and No would then leave the dice and tokens dead.
            if (quitDialog_ || paused_) return;
            if (Button* back = backButton_.get()) back->setTouchEnabled(false);
            // Set before the touches are held, so that a setTouchable call from here on goes into
            // heldTouches_ and cannot wake a widget under the dialog.
            paused_ = true;
            holdTouches();
            // In a duel, turn 1 is the computer's. If one of its steps is still waiting as a
            // tagged action, that step is stopped and the flag tells the No branch to schedule the
            // roll again.
            if (isDuel() && match_ && match_->currentTurn() == 1 && actionByTag(kTurnActionTag)) {
                stopAllActionsByTag(kTurnActionTag);
                computerRollHeld_ = true;
            }
            renderQuitLayout(visibleSize_, visibleOrigin_);
            break;
        default:
            break;
    }
}

// The back key is the back button's other way in: it does nothing while the button could not be pressed
// (the quit dialog or the winner panel is up).
void offlineGamePlayScene::onKeyReleased(int keyCode) {
    if (keyCode != engine::kBackKeyCode) return;
    Button* back = backButton_.get();
    if (!back || !back->isTouchEnabled() || quitDialog_ || paused_) return;
    // Handed on as a finished press, so the button's own tag picks the case and the key takes the
    // same path as a tap.
    cancelBtnClick(back, engine::TouchPhase::Ended);
}

// --- touch held by the quit dialog

void offlineGamePlayScene::setTouchable(engine::Widget* widget, bool on) {
    if (!widget) return;
    // During a pause the wish is stored in place of the widget's earlier state, and the last one
    // wins. Dice switched off while the dialog is up therefore stay off after No, even if they
    // were on when it opened.
    if (paused_) {
        heldTouches_[widget] = {engine::WeakRef<engine::Widget>(widget), on};
        return;
    }
    widget->setTouchEnabled(on);
}

// Collects what a pause must silence. The pointers are raw and meant for use at once; whoever
// keeps a widget longer needs a WeakRef, as holdTouches does.
std::vector<engine::Widget*> offlineGamePlayScene::diceAndTokens() const {
    std::vector<engine::Widget*> widgets;
    for (const auto& dice : cornerDice_)
        if (dice) widgets.push_back(dice.get());
    if (stripDice_) widgets.push_back(stripDice_.get());
    if (board_)
        for (engine::ui::Button* token : board_->tokenButtons()) widgets.push_back(token);
    return widgets;
}

void offlineGamePlayScene::holdTouches() {
    heldTouches_.clear();
    for (engine::Widget* widget : diceAndTokens()) {
        // The state is read before the widget is switched off; the other way round, it would be
        // recorded as off and never come back on.
        heldTouches_[widget] = {engine::WeakRef<engine::Widget>(widget), widget->isTouchEnabled()};
        widget->setTouchEnabled(false);
    }
}

void offlineGamePlayScene::restoreTouches() {
    // The map is moved out and the member cleared, since a moved-from map has no promised content.
    // The raw pointer serves as a key only; the weak reference tells whether the widget still
    // lives.
    auto held = std::move(heldTouches_);
    heldTouches_.clear();
    for (auto& [widget, state] : held)
        if (engine::Widget* alive = state.first.get()) alive->setTouchEnabled(state.second);
}

// --- the winner panel

// Back and Replay hang half below the panel. Where the seat panels stand under its lower edge (one against
// the computer), the panel rests just high enough that the buttons clear them, as long as its top stays
// under the top bar: a button over a dimmed name cuts it in two.
float offlineGamePlayScene::winnerPanelRestingY(float y) const {
    Layout* panel = winnerPanel_.get();
    const Button* back = panel ? panel->childByTag<Button>(kWinnerBackTag) : nullptr;
    if (!back) return y;
    constexpr float kClearance = 4;
    // The lower edge of the Back button, measured from the panel's foot. With the button's middle
    // at 0 and a height of 60 this is -30.
    const float hangs = back->position().y - back->contentSize().height / 2;
    float lowest = y;
    for (const auto& seat : panelsInTurnOrder_) {
        const Layout* seatPanel = seat.get();
        if (!seatPanel || !seatPanel->isVisibleInTree()) continue;
        const engine::Rect box = seatPanel->worldBoundingBox();
        // A seat whose middle lies at or above the middle of the panel stands beside or over it,
        // not under its lower edge, and must not push it up.
        if (box.midY() >= y + panel->contentSize().height / 2) continue;
        // A seat's visible children may rise above its own box, so the highest of them counts as
        // the seat's top.
        float top = box.maxY();
        for (const engine::Node* child : seatPanel->children())
            if (child->isVisible()) top = std::max(top, child->worldBoundingBox().maxY());
        // For y 200, a seat top at 230 and hangs -30 this gives 230 + 4 + 30 = 264: the button's
        // lower edge then lies at 234, 4 above the seat.
        lowest = std::max(lowest, top + kClearance - hangs);
    }
    float highest = visibleOrigin_.y + visibleSize_.height - panel->contentSize().height;
    if (const Layout* bar = topBar_.get())
        highest = bar->worldBoundingBox().minY() - panel->contentSize().height;
    // The upper limit caps the lift but never pushes the panel below y. With y 200 and lowest 264,
    // a limit of 250 gives 250, while a limit of 150 still gives 200.
    return std::max(y, std::min(lowest, highest));
}

// Builds the dim layer, the panel and the list of finishers without showing them; stopGame reveals
// and moves them. The dice go through setTouchable, so that a match ending during a pause changes
// the recorded states too.
void offlineGamePlayScene::renderWinnerLayout(Size size, Vec2 origin) {
    if (Button* back = backButton_.get()) back->setTouchEnabled(false);
    for (const auto& dice : cornerDice_) setTouchable(dice.get(), false);
    setTouchable(stripDice_.get(), false);

    engine::LayerColor* dim = engine::LayerColor::create(kDim, size.width + origin.x, size.height + origin.y);
    dim->setAnchorPoint({0.5f, 0.5f});
    dim->setVisible(false);
    addChild(dim, kDimZ);
    winnerDimLayer_ = dim;

    Layout* panel = Layout::create();
    panel->setContentSize({origin.x + 0.9f * size.width, origin.y + 0.5f * size.height});
    panel->setBackgroundType(engine::ui::BackgroundType::Solid);
    panel->setBackgroundColor({255, 255, 0});
    // The panel starts at y 0, from where stopGame slides it upwards; x already has its final
    // value, as stopGame uses the same 5% inset.
    panel->setPosition(origin.x + 0.05f * size.width, 0);
    panel->setTag(kWinnerPanelTag);
    panel->setVisible(false);
    dim->addChild(panel, 2);
    winnerPanel_ = panel;

    const Size ps = panel->contentSize();
    engine::Sprite* plain = builder_->addSpriteInLayout(
        "winner-borad-plain.png", {origin.x + 0.5f * ps.width, origin.y + 0.4f * ps.height}, panel, 2);
    engine::Sprite* round =
        builder_->addSpriteInLayout("winner_board_round.png", plain->position(), panel, 2);
    // 360 degrees in 18 seconds, a steady 20 degrees a second for as long as the panel stands.
    round->runAction(actions::repeatForever(actions::rotateBy(kWinnerRoundSeconds, 360)));
    engine::Sprite* star = builder_->addSpriteInLayout(
        "winnerStar.png", {origin.x + 0.5f * ps.width, origin.y + 0.815f * ps.height}, panel, 2);
    engine::Sprite* congratulation = builder_->addSpriteInLayout(
        "Congratulation.png", {star->position().x, star->position().y - 120}, panel, 2);
    engine::Label* title = builder_->addtitleLabel(
        "WINNER", kFont, 30, {congratulation->position().x, congratulation->position().y - 30},
        {0, 255, 0, 255}, panel, 2);
    title->enableBold();
    title->enableOutline({0, 0, 0, 255}, 2);
    title->setOpacity(128);

    auto onButton = [this](engine::Widget* w, engine::TouchPhase phase) {
        winnerLayoutButtonClick(w, phase);
    };
    Button* back =
        builder_->addButton("winnerBack.png", "Back", kFont, 20, {origin.x + 0.29f * ps.width, origin.y},
                            kWhite, kWhite, onButton, panel, 2);
    // The tag does double duty: winnerLayoutButtonClick picks its case by it, and
    // winnerPanelRestingY finds the button by it and leaves the panel at the wished height if
    // there is none.
    back->setTag(kWinnerBackTag);
    Button* replay =
        builder_->addButton("winnerShare.png", "Replay", kFont, 20, {origin.x + 0.72f * ps.width, origin.y},
                            kWhite, kWhite, onButton, panel, 2);
    replay->setTag(kWinnerReplayTag);

    engine::ui::ListView* list = engine::ui::ListView::create();
    list->setGravity(engine::ui::Gravity::CenterVertical);
    const Vec2 listAt{0.35f * plain->position().x, 0.275f * plain->position().y};
    // The rows start at the list's top: it ends below the WINNER title, so the first row never lies on it
    // or on the ribbon above it (the rest scroll).
    constexpr float kBelowTitle = 6;
    const float titleBottom = title->position().y - title->contentSize().height / 2;
    // For an origin of 0 and a panel 400 high, the list starts at 44 and could be 192 high. The
    // title's middle is at 176; if it is 36 high its foot is at 158, which leaves 158 - 6 - 44 =
    // 108. A negative rest becomes 0 below.
    const float listHeight = std::min(origin.y + 0.48f * ps.height, titleBottom - kBelowTitle - listAt.y);
    list->setContentSize({origin.x + 0.7f * ps.width, std::max(listHeight, 0.0f)});
    list->setItemsMargin(20);
    list->setPosition(listAt);
    panel->addChild(list, 2);
    winnerList_ = list;

    // A failure among the rows is logged and ends the loop, but the rows already added stay and
    // are still fitted below.
    try {
        const std::vector<int> finishers = winnerArr();
        for (std::size_t i = 0; i < finishers.size(); ++i) {
            const int colour = finishers[i];
            Layout* row = Layout::create();
            row->setContentSize({origin.x + 0.8f * ps.width, origin.y + 0.12f * ps.height});
            const Size rs = row->contentSize();
            engine::Sprite* badge = builder_->addSpriteInLayout("winner" + std::to_string(i + 1) + ".png",
                                                                {0.2f * rs.width, 0.5f * rs.height}, row, 1);
            badge->setScale(0.4f);
            builder_->addSpriteInLayout(ludo::SeatColours::tokenPicture(colour),
                                        {0.4f * rs.width, 0.47f * rs.height}, row, 1);
            engine::Label* name = builder_->addtitleLabel(
                "Winner", kFont, 25, {0.7f * rs.width, 0.5f * rs.height}, {255, 255, 0, 255}, row, 1);
            name->enableBold();
            name->enableOutline({255, 0, 0, 255}, 1);
            name->setOpacity(128);
            // names_ runs parallel to roomPlayerAtt_, so the index at which the finisher's colour
            // is found is also the index of the name. Without a match the label keeps the word
            // "Winner".
            for (std::size_t player = 0; player < roomPlayerAtt_.size(); ++player)
                if (roomPlayerAtt_[player] == colour && player < names_.size())
                    name->setString(names_.at(player));
            // The row is wider than the list that clips it: a long name shrinks to what the list shows
            // right of the token, about its own middle.
            const float room = 2 * std::min(list->contentSize().width - name->position().x,
                                            name->position().x - 0.45f * rs.width) -
                               8;
            // With a panel 500 wide and an origin of 0, the list is 350 wide and the name's middle
            // lies at 280. The room is 2 * 70 - 8 = 132, so a name 200 wide is scaled to 0.66. No
            // room at all leaves the scale alone, as it would turn zero or negative.
            if (name->contentSize().width > room && room > 0)
                name->setScale(room / name->contentSize().width);
            list->pushBackItem(row);
            if (settings_.getBoolForKey(app::keys::sound))
                applauseIds_.push_back(engine::Services::sound().play("Clap1.mp3"));
        }
    } catch (const std::exception& error) {
        engine::log("Exception occured inside renderWinnerLayout: %s", error.what());
    }
    fitWinnerRows(list);
}

// Three finishers at the rows' full height and spacing do not fit under the title: the list would hide
// the last of them behind a scroll nothing on screen hints at. The rows are cut to what they draw and
// come closer, and shrink only when even that is too tall.
void offlineGamePlayScene::fitWinnerRows(engine::ui::ListView* list) {
    constexpr float kRowPadding = 2;
    constexpr float kMinRowGap = 4;
    constexpr float kRowGap = 20;
    const std::vector<engine::Node*> items = list->items();
    if (items.size() < 2) return;
    const float span = list->contentSize().height;
    float rows = 0;
    for (engine::Node* item : items) rows += item->contentSize().height;
    // Three rows of 48 with two gaps of 20 need 184. A list 184 high or more keeps them as they
    // are; one of 108 goes on to the tighter layout.
    if (rows + static_cast<float>(items.size() - 1) * list->itemsMargin() <= span) return;
    // Hugging comes first because it changes the heights from which fitRowsInto has to work.
    for (engine::Node* item : items) app::hugChildren(item, kRowPadding);
    app::fitRowsInto(list, span, kMinRowGap, kRowGap);
}

// The applause stops for either button. The sender sits on the panel that restartGame removes, so
// its tag is read beforehand and the sender is not touched again.
void offlineGamePlayScene::winnerLayoutButtonClick(engine::Widget* sender, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended || !sender) return;
    stopApplause();
    switch (sender->tag()) {
        case kWinnerBackTag:
            hideAd(0);
            returnToMenu();
            break;
        case kWinnerReplayTag:
            restartGame();
            if (!setup_) return;
            // Undoes for the new match what renderWinnerLayout switched off at the end of the last
            // one.
            if (Button* back = backButton_.get()) back->setTouchEnabled(true);
            for (const auto& dice : cornerDice_) setTouchable(dice.get(), true);
            setTouchable(stripDice_.get(), true);
            break;
        default:
            break;
    }
}

// --- ads and the leaderboard

void offlineGamePlayScene::renderAd(int kind) {
    // Kind 0 is the banner, kind 1 the interstitial, and other values show nothing; the mode of
    // the match picks the placement.
    if (kind == 0)
        kits::Kits::ads().show(versusComputer_ ? app::kitnames::kComputerBanner
                                               : app::kitnames::kLocalBanner);
    else if (kind == 1)
        kits::Kits::ads().show(versusComputer_ ? app::kitnames::kComputerInterstitial
                                               : app::kitnames::kLocalInterstitial);
}

// The kind plays no part: both banners are hidden whatever the mode, and the background music is
// paused too. The quit dialog's banner is left to cancelBtnClick.
void offlineGamePlayScene::hideAd(int kind) {
    (void)kind;
    kits::Kits::ads().hide(app::kitnames::kComputerBanner);
    kits::Kits::ads().hide(app::kitnames::kLocalBanner);
    engine::Services::sound().pauseBackgroundMusic();
}

void offlineGamePlayScene::submitScoreOnLeaderboard() {
    // The win is added to the stored score first, and the outcome of that addition is what goes to
    // the leaderboard, not the points of this one match.
    const int score = settings_.addToIntegerForKey(app::keys::player_score_offline_mode, kScorePerWin);
    kits::Kits::gamesServices().submitScore(app::kitnames::kComputerLeaderboard, score);
    kits::Kits::gamesServices().setListener(this);
    listeningToGamesServices_ = true;
}

void offlineGamePlayScene::onConnectionStatusChanged(int status) {
    engine::logDebug("offline match: games services status %d", status);
}

// The outcome is just logged. The stored score was raised before the submission, and a refusal
// does not take it back.
void offlineGamePlayScene::onScoreSubmitted(const std::string& leaderboard, long score, bool ok) {
    engine::logDebug("offline match: score %ld on %s %s", score, leaderboard.c_str(),
                     ok ? "submitted" : "refused");
}

void offlineGamePlayScene::onAdReceived(const std::string& placement) {
    engine::logDebug("offline match: ad received %s", placement.c_str());
}

void offlineGamePlayScene::onAdFailedToReceive(const std::string& placement, const std::string& error) {
    engine::log("offline match: ad %s failed: %s", placement.c_str(), error.c_str());
}

void offlineGamePlayScene::onAdWillPresentScreen(const std::string& placement) {
    engine::logDebug("offline match: ad will cover the screen %s", placement.c_str());
    engine::Services::sound().pauseBackgroundMusic();
}

void offlineGamePlayScene::onAdWillDismissScreen(const std::string& placement) {
    engine::logDebug("offline match: ad will be dismissed %s", placement.c_str());
}

void offlineGamePlayScene::onAdDidDismissScreen(const std::string& placement) {
    engine::logDebug("offline match: ad dismissed %s", placement.c_str());
    // The flag keeps a later dismissal from removing the listener again. From here on this scene
    // is no longer registered for ad events.
    if (listeningToAds_) kits::Kits::ads().removeListenerIf(this);
    listeningToAds_ = false;
    engine::Services::sound().pauseBackgroundMusic();
}

void offlineGamePlayScene::onAdWillLeaveApplication(const std::string& placement) {
    engine::logDebug("offline match: ad leaves the game %s", placement.c_str());
}
