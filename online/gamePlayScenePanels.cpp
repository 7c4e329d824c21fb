// The opponent search screen, the seat panels, the dice bar and each seat's tokens.

#include "app/AvatarName.h"
#include "app/CoinBalance.h"
#include "app/KitNames.h"
#include "app/RemoteSprite.h"
#include "app/SettingsCatalogue.h"
#include "app/Utilities.h"
#include "app/countryNames.h"
#include "engine/core/Actions.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TileMap.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"
#include "engine/services/SoundEffects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "kits/AdsKit.h"
#include "kits/Kits.h"
#include "ludo/rules/Board.h"
#include "ludo/rules/Text.h"
#include "ludo/rules/TokenName.h"
#include "online/ScreenStyle.h"
#include "online/gamePlayScene.h"

namespace actions = engine::actions;
namespace keys = app::keys;
using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Layout;
using ludo::rules::Board;

namespace {

using screenstyle::kFont;
using screenstyle::kWhite;
constexpr engine::Color4B kWhiteText{255, 255, 255, 255};
// The spinner's pictures are numbered from 1, so this count gives 1.png to 21.png.
constexpr int kSpinnerFrames = 21;

void scaleTo(engine::Node* node, float x, float y) {
    node->setScaleX(x);
    node->setScaleY(y);
}

// The first `count` characters of a name, whole UTF-8 characters only, and ".." when it was longer than
// `limit` characters.
std::string cutName(const std::string& name, std::size_t count, std::size_t limit) {
    // The limit decides whether to cut and the count decides how much stays. With count 10 and
    // limit 11, a name of 11 characters is kept whole, while one of 12 becomes its first 10
    // characters plus "..". Both are counted in characters, not bytes.
    if (ludo::rules::utf8Length(name) <= limit) return name;
    return std::string(ludo::rules::utf8Prefix(name, count)) + "..";
}

// Builds a clipping node whose stencil is a filled circle and whose content is the picture. The
// scale sits on the picture and not on the clip, so the circle has to be given in scaled points: a
// picture 100 wide with scaleX 1.5 and share 0.73 gets a radius of 109.5. The width is read once,
// here. Returns null when no sprite could be made.
engine::Node* circlePicture(const std::string& url, float scaleX, float scaleY, float radiusShare) {
    RemoteSprite* picture = RemoteSprite::createWithURL(url, "user_fb.png");
    if (!picture) return nullptr;
    scaleTo(picture, scaleX, scaleY);
    engine::DrawNode* circle = engine::DrawNode::create();
    circle->drawSolidCircle({0, 0}, radiusShare * picture->contentSize().width * scaleX, 0, 48,
                            engine::Color4B{255, 255, 255, 255});
    engine::ClippingNode* clip = engine::ClippingNode::create(circle);
    clip->addChild(picture);
    return clip;
}

// Shows a player's stored picture on PICTURE: a bundled avatar as its texture; a web picture as the
// placeholder, with the downloaded picture cut round over it, added to HOLDER at AT. Returns that round
// picture, or null when there is none.
engine::Node* showPlayerPicture(engine::Sprite* picture, const std::string& stored, engine::Node* holder,
                                Vec2 at, Vec2 scale, float radiusShare) {
    // A bundled avatar needs no extra node, so null is the normal answer here and not a sign of
    // failure.
    if (!AvatarName::isWebPicture(stored)) {
        if (picture) picture->setTexture(AvatarName::localPicture(stored));
        return nullptr;
    }
    if (picture) picture->setTexture(AvatarName::kPlaceholder);
    engine::Node* remote = circlePicture(stored, scale.x, scale.y, radiusShare);
    if (!remote) return nullptr;
    remote->setPosition(at);
    // The tag is how the slide's end finds the picture to reveal it, and how a seat panel finds
    // the old one to remove it.
    remote->setTag(gamePlayScene::kRemotePictureTag);
    holder->addChild(remote, 2);
    return remote;
}

// How far below the frame picture the name button stands once in place (own frame 0, opponent frame 1).
float nameDrop(int side) {
    return side == 0 ? 100.0f : 95.0f;
}

// Where a search frame's picture comes to rest, in the frame's own coordinates.
Vec2 framePictureTarget(const Layout* frame, int side) {
    const float width = frame->contentSize().width;
    const float x = frame->position().x;
    // On a layer 1000 wide the frames are 300 wide and stand at x 100 and 600. The own picture
    // then rests at 0.2 * 300 + 100 = 160 and the opponent's at 2.5 * 300 - 600 = 150, both
    // measured inside their frame.
    return {side == 0 ? width * 0.2f + x : width * 2.5f - x, frame->contentSize().height * 0.5f};
}

// The frame's pieces (frame picture, picture sprite, name button) slide in together: the own frame's from
// the screen's left edge, the opponent's from the right. A remote picture over the sprite waits for it.
void slideFramePieces(Layout* frame, int side, float leftEdge) {
    const Vec2 target = framePictureTarget(frame, side);
    // Start positions are in frame coordinates too. With the same 1000-point layer and a left edge
    // of 0, the own pieces go from -100 to 160 and the opponent's from 300 to 150.
    const float startX =
        side == 0 ? leftEdge - frame->position().x : frame->contentSize().width * 3 - frame->position().x;
    // The golden frame carries the side number itself as its tag, which is why the side stands
    // first in this list.
    const int pieceTags[] = {side, gamePlayScene::kFramePictureTag, gamePlayScene::kFrameNameTag};
    for (int tag : pieceTags) {
        engine::Node* piece = frame->childByTag(tag);
        if (!piece) continue;
        // Each piece keeps its own height and moves sideways only, so the name button stays below
        // the picture.
        const float y = piece->position().y;
        piece->setPosition(startX, y);
        engine::ActionPtr slide = actions::moveTo(gamePlayScene::kFrameSlideSeconds, {target.x, y});
        // Just the picture's slide gets a follow-up step. The remote picture is looked up when the
        // slide ends, not now, because it may be added while the frame is still moving.
        if (tag == gamePlayScene::kFramePictureTag) {
            slide = actions::sequence(
                std::move(slide), actions::call([frame] {
                    if (engine::Node* remote = frame->childByTag(gamePlayScene::kRemotePictureTag))
                        remote->setVisible(true);
                }));
        }
        // Tagged after the wrapping above, so the tag sits on the action that really runs.
        // searchOnlinePlayer asks for this tag to learn whether the picture is still on its way.
        slide->setTag(gamePlayScene::kFrameSlideActionTag);
        piece->runAction(std::move(slide));
    }
}

}  // namespace

// --- the search screen

void gamePlayScene::renderSearchForOnlinePalyer(Size w, Vec2 o) {
    kits::Kits::ads().show(app::kitnames::kMenuBanner);
    engine::LayerColor* search = engine::LayerColor::create({0, 29, 57, 255}, w.width + o.x, w.height + o.y);
    search->setPosition(0, 0);
    search->setTag(kSearchLayerTag);
    // Order 6 puts the search screen over the board, seat panels and dice bar, which are added to
    // the scene at order 2 and built underneath it.
    addChild(search, 6);
    searchLayer_ = search;
    const Size ls = search->contentSize();

    engine::Sprite* background =
        builder_->addSprite("background.png", {o.x + w.width / 2, o.y + w.height / 2}, search, 0);
    // A picture without a width would make the scale a division by zero, so it is left unscaled.
    if (background->contentSize().width > 0)
        scaleTo(background, w.width / background->contentSize().width,
                w.height / background->contentSize().height);
    engine::Sprite* logo =
        builder_->addSprite("theme-logo.png", {ls.width * 0.5f, ls.height * 0.8f}, search, 1);
    const float titleY = logo->position().y - 0.7f * logo->contentSize().height;
    Button* title = builder_->addButton("MultiPlayerLabelBoard.png", "Pawnloom", kFont, 25,
                                        {ls.width * 0.5f, titleY}, kWhite, kWhite, nullptr, search, 1);
    title->setTouchEnabled(false);
    builder_
        ->addtitleLabel("Only 2 Player Supported", kFont, 20, {ls.width * 0.5f, titleY - 60}, kWhiteText,
                        search, 1)
        ->setAnchorPoint({0.5f, 0.5f});

    // Emptied first because the place in this list is the side: 0 is the own frame, 1 the
    // opponent's.
    searchFrames_.clear();
    for (int i = 0; i < 2; ++i) {
        Layout* frame = Layout::create();
        frame->setContentSize({w.width * 0.3f, w.height * 0.22f});
        frame->setPosition(ls.width * (i == 0 ? 0.1f : 0.6f), ls.height * 0.265f);
        search->addChild(frame, 1);
        searchFrames_.push_back(frame);
        const float pictureY = frame->contentSize().height * 0.5f;
        // The pieces are created at x 0 and that x is provisional: slideFramePieces sets the start
        // and the target once all of them exist.
        engine::Sprite* gold = builder_->addSpriteInLayout("goldenFrame.png", {0, pictureY}, frame, 1);
        scaleTo(gold, 1.5f, 1.8f);
        gold->setTag(i);
        engine::Sprite* picture =
            builder_->addSpriteInLayout(AvatarName::kPlaceholder, {0, pictureY}, frame, 1);
        scaleTo(picture, 1.5f, 1.8f);
        picture->setTag(kFramePictureTag);
        Button* name =
            builder_->addButtonInLayout("playerNameBoard.png", "", kFont, 22, {0, pictureY - nameDrop(i)},
                                        kWhite, kWhite, nullptr, frame, 2);
        name->setScaleY(0.9f);
        name->setTouchEnabled(false);
        name->setTag(kFrameNameTag);
        if (i == 0) {
            const std::string stored = storage.getValueForKey(keys::user_img_name);
            // Hidden until the slide's last step shows it, since the remote picture is placed at
            // the target from the start and would otherwise wait there alone.
            if (engine::Node* remote = showPlayerPicture(picture, stored, frame, framePictureTarget(frame, i),
                                                         {1.5f, 1.8f}, 0.73f))
                remote->setVisible(false);
            name->setTitleText(cutName(storage.getValueForKey(keys::GET_USERNAME), 10, 10));
        } else {
            std::vector<std::string> frames;
            for (int n = 1; n <= kSpinnerFrames; ++n) frames.push_back(std::to_string(n) + ".png");
            auto spinner = actions::repeatForever(actions::pictureAnimation(frames, 0.1f, false));
            // The tagged spinner doubles as a state: while it runs on the picture, no opponent has
            // been shown yet.
            spinner->setTag(kSpinnerActionTag);
            picture->runAction(std::move(spinner));
        }
        // Has to follow the creation of the pieces, because it finds them by tag and skips any
        // that is absent.
        slideFramePieces(frame, i, o.x);
    }

    const Vec2 ownFrame = searchFrames_[0]->position();
    engine::Sprite* coin = builder_->addSprite("coin.png", {ownFrame.x + 195, ownFrame.y * 1.5f}, search, 2);
    coin->setScale(1.25f);
    coin->setTag(kMiddleCoinTag);

    Button* searching =
        builder_->addButton("SearchingBoard.png", "", kFont, 25, {w.width * 0.5f, ownFrame.y - 90}, kWhite,
                            kWhite, nullptr, search, 1);
    searching->setTouchEnabled(false);
    engine::Label* words = engine::Label::create("Searching for player..", kFont, 35);
    words->setPosition(searching->contentSize().width / 2, searching->contentSize().height / 2);
    searching->addChild(words, 1);

    for (int i = 0; i < 2; ++i) {
        Layout* frame = searchFrames_[i].get();
        const Vec2 at =
            frame->position() + Vec2{frame->contentSize().width * 0.1f, frame->contentSize().height * 0.3f};
        engine::Sprite* stake = builder_->addSprite("1000.png", at, search, 2);
        // Side 0 gets the base tag and side 1 the next number, so the tag after kOwnStakeCoinTag
        // has to stay free for the opponent's stake.
        stake->setTag(kOwnStakeCoinTag + i);
        stake->setVisible(false);
    }

    // The seat panels and dice bar come first, then the board is created, and then it is added and
    // laid out. initializePlayerArray at the end swaps the board for a fresh one only if it
    // already holds seats, which happens when an earlier board was kept.
    initializeRoomPlayerArrayAndRenderLayouts();
    renderTopLayout(w, o);
    renderLudoScreen();
    renderMiddleLayout();
    initializePlayerArray();
    if (backButton_) backButton_->setTouchEnabled(false);
    // The service is asked for only when one is installed, so the screen can also be built without
    // sound.
    if (engine::Services::installed().sound) engine::Services::sound().pauseBackgroundMusic();
}

// Returns null for a side other than 0 or 1, and for every side before the search screen has built
// its frames.
Layout* gamePlayScene::searchFrame(int side) const {
    if (side < 0 || side >= static_cast<int>(searchFrames_.size())) return nullptr;
    return searchFrames_[static_cast<std::size_t>(side)].get();
}

void gamePlayScene::searchOnlinePlayer(int index) {
    if (index < 0 || index >= static_cast<int>(session_.roomPlayers().size())) return;
    const Player_C& player = session_.roomPlayers()[index];
    // The index is a place in the room's list, which may be the own player; that entry is passed
    // over. Whoever else it names is shown in frame 1, whatever the index.
    if (player.id == session_.ownPlayer().id || searchFrames_.size() < 2 || !searchFrames_[1]) return;
    Layout* frame = searchFrames_[1].get();
    auto* picture = frame->childByTag<engine::Sprite>(kFramePictureTag);
    // Without a running spinner an opponent is already shown, so a repeated call changes nothing.
    if (!picture || !picture->actionByTag(kSpinnerActionTag)) return;
    // Stopped before the new picture is set, because the animation would put its next frame over
    // it.
    picture->stopActionByTag(kSpinnerActionTag);
    if (engine::Node* remote = showPlayerPicture(picture, player.picture, frame, framePictureTarget(frame, 1),
                                                 {1.5f, 1.8f}, 0.73f))
        // Still sliding in: the picture shows once the sprite under it has arrived.
        remote->setVisible(!picture->actionByTag(kFrameSlideActionTag));
    if (auto* name = frame->childByTag<Button>(kFrameNameTag))
        name->setTitleText(cutName(player.name, 10, 10));
}

// --- seat panels and the dice bar

void gamePlayScene::initializeRoomPlayerArrayAndRenderLayouts() {
    // Seats on the session's board are dropped together with the panels:
    // addNewSubscribedPlayerOnBoard turns a player away once two board seats are counted.
    session_.clearBoard();
    for (auto& panel : _playerLayouts)
        if (panel) panel->removeFromParent();
    _playerLayouts.clear();
    // The left panel is added before the right one, and that order makes the index in
    // _playerLayouts the seat number.
    renderBottomLeftUserLayout(visibleSize_, visibleOrigin_);
    renderBottomRightUserLayout(visibleSize_, visibleOrigin_);
    renderBottonLayout(visibleSize_, visibleOrigin_);
}

namespace {

// Builds an empty panel that stays hidden until addNewSubscribedPlayerOnBoard fills it. The parts
// to be filled carry tags, as they are found again by tag and not kept in members.
Layout* makeSeatPanel(Utilities& builder, Size w, Vec2 o, int seat) {
    Layout* panel = Layout::create();
    panel->setContentSize({w.width * 0.35f, 95});
    panel->setBackgroundColor({6, 18, 36});
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition(o.x + w.width * (seat == 0 ? 0.22f : 0.78f), o.y + w.height * 0.17f);
    panel->setVisible(false);
    panel->setTag(gamePlayScene::kSeatPanelTag);
    // The contents are placed from the panel's position on the screen, so moving the panel shifts
    // them inside it as well. With a width of 1000 and no offset, the panels are 350 wide and
    // centred at 220 and 780. Their pictures stand at 77 and 273, each 77 from its outer edge.
    const Vec2 p = panel->position();
    engine::Sprite* picture =
        builder.addSpriteInLayout(AvatarName::kPlaceholder, {p.x * 0.35f, p.y * 0.35f}, panel, 1);
    picture->setTag(gamePlayScene::kPanelPictureTag);
    const Vec2 q = picture->position();
    engine::Label* name = builder.addtitleLabelInLayout(
        "", kFont, 18, {p.x * (seat == 0 ? 0.05f : 0.22f), p.y * 0.01f}, kWhiteText, panel, 1);
    name->setAnchorPoint({0, 0.5f});
    name->setTag(gamePlayScene::kPanelNameTag);
    // Offsets from the picture's x: seat 0 has its stars to the right of the picture, seat 1 to
    // the left. For a picture at 77 they stand at 132, 149 and 166; for one at 273, at 173, 190
    // and 207.
    const float starX[2][3] = {{55, 72, 89}, {-100, -83, -66}};
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* star =
            builder.addSpriteInLayout("star.png", {q.x + starX[seat][i], q.y + 16}, panel, 1);
        // Tags rise from left to right in both seats, so three numbers in a row from kFirstStarTag
        // are taken.
        star->setTag(gamePlayScene::kFirstStarTag + i);
    }
    builder.addSpriteInLayout("coin50.png", {q.x + (seat == 0 ? 60.0f : -95.0f), p.y * 0.26f}, panel, 1);
    engine::Label* coins = builder.addtitleLabelInLayout(
        "", kFont, 11, {q.x + (seat == 0 ? 95.0f : -65.0f), p.y * 0.26f}, kWhiteText, panel, 1);
    coins->setTag(gamePlayScene::kPanelCoinTag);
    return panel;
}

}  // namespace

void gamePlayScene::renderBottomLeftUserLayout(Size w, Vec2 o) {
    Layout* panel = makeSeatPanel(*builder_.get(), w, o, 0);
    addChild(panel, 2);
    _playerLayouts.push_back(panel);
}

void gamePlayScene::renderBottomRightUserLayout(Size w, Vec2 o) {
    Layout* panel = makeSeatPanel(*builder_.get(), w, o, 1);
    addChild(panel, 2);
    _playerLayouts.push_back(panel);
}

void gamePlayScene::renderBottonLayout(Size w, Vec2) {
    // Removing the old bar takes its dice, arrow and seat badges with it, so a rebuild does not
    // stack a second set. The members are then pointed at the new ones.
    if (diceBar_) diceBar_->removeFromParent();
    Layout* bar = Layout::create();
    bar->setBackgroundType(engine::ui::BackgroundType::Solid);
    bar->setBackgroundColor({7, 20, 36});
    bar->setBackgroundOpacity(128);
    bar->setContentSize({w.width, 85});
    bar->setPosition(0, 0);
    addChild(bar, 2);
    diceBar_ = bar;
    Button* dice = builder_->addButtonInLayout(
        "dice6.png", "", kFont, 20, {w.width * 0.5f, w.height * 0.05f}, kWhite, kWhite,
        [this](engine::Widget* s, engine::TouchPhase p) { diceClicked(s, p); }, bar, 1);
    dice->setTag(0);
    // The dice starts locked, so a tap before the first turn does not reach diceClicked.
    dice->setTouchEnabled(false);
    diceButton_ = dice;
    // The arrow is a child of the bar but stands above it: 85 for the bar's height plus 40 gives y
    // 125, in line with the dice.
    engine::Sprite* arrow = builder_->addSpriteInLayout(
        "down_arrow.png", {dice->position().x, bar->contentSize().height + 40 + bar->position().y}, bar, 1);
    arrow->setVisible(false);
    turnArrow_ = arrow;
}

std::string gamePlayScene::flagPictureOf(const Player_C& player) const {
    return std::to_string(countries::countryNumberOf(player.country)) + ".png";
}

namespace {
constexpr float kNameInset = 4;  // points between a shrunk seat name and the screen's edge
}  // namespace

void gamePlayScene::addNewSubscribedPlayerOnBoard(int index) {
    // The index has to fit both the panels and the room's list, and a third player is refused once
    // two seats are on the board.
    if (index < 0 || index >= static_cast<int>(_playerLayouts.size()) ||
        index >= static_cast<int>(session_.roomPlayers().size()) || session_.boardSeats() >= 2)
        return;
    const Player_C& player = session_.roomPlayers()[index];
    Layout* panel = _playerLayouts[index].get();
    if (!panel) return;
    panel->setOpacity(255);
    panel->setVisible(true);
    auto* coins = panel->childByTag<engine::Label>(kPanelCoinTag);
    // A balance the server did not give as a count reads as -1: the own seat shows the one held here.
    const bool own = player.id == session_.ownPlayer().id;
    // A count of 0 or more is shown as it is. For -1 the own seat falls back to the stored balance
    // and any other seat shows 0.
    const int shown = player.coins >= 0 ? player.coins : own ? CoinBalance::balance(storage) : 0;
    if (coins) coins->setString(Utilities::suffixNumber(shown));
    // The virtual mark alone is not enough: the session must also hold a computer seat before this
    // player is tied to it and its id stored.
    if (player.isVirtual && session_.computerSeatPresent()) {
        session_.seatComputer(index, player.id, player.name);
        storage.setValueForKey(keys::VPID, player.id);
        // Replaces the text set above with a drawn amount. It is for display alone; the player's
        // record keeps its own count.
        if (coins) coins->setString(Utilities::suffixNumber(engine::Random::shared().between(7000, 25000)));
    }

    const std::string flag = flagPictureOf(player);
    // The number is read back from the picture name, so countryNumberOf has to accept names like
    // "12.png" as well as what the room sends as country.
    const int number = countries::countryNumberOf(flag);
    const Size w = visibleSize_;
    const float badgeX = index == 0 ? 0.1f : 0.9f;
    const float flagX = index == 0 ? 0.25f : 0.75f;
    if (Layout* bar = diceBar_.get()) {
        const int badgeTag = index == 0 ? kSeat0BadgeTag : kSeat1BadgeTag;
        // The same seat can be filled again, and the old badge would otherwise stay under the new
        // one.
        if (engine::Node* old = bar->childByTag(badgeTag)) old->removeFromParent();
        // Colours count from 0 and the pictures from 1, so colour 2 shows select3.png.
        engine::Sprite* badge =
            builder_->addSpriteInLayout("select" + std::to_string(player.colour + 1) + ".png",
                                        {w.width * badgeX, w.height * 0.051f}, bar, 1);
        badge->setTag(badgeTag);
        badge->setScale(0.8f);
        // The sheet has to be in the frame cache before a sprite can be made from one of its frame
        // names.
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile(countries::kFlagSheet,
                                                                   countries::kFlagTexture);
        engine::Sprite* flagSprite =
            engine::Sprite::createWithSpriteFrameName(countries::shownFlagFrame(number));
        // A flag frame that cannot be found leaves out the picture, while the country's name is
        // still written below.
        if (flagSprite) {
            flagSprite->setPosition(w.width * flagX, w.height * 0.06f);
            bar->addChild(flagSprite, 1);
        }
        builder_
            ->addtitleLabelInLayout(cutName(countryNames[static_cast<std::size_t>(number)], 10, 10), kFont,
                                    11, {w.width * flagX, w.height * 0.03f}, kWhiteText, bar, 1)
            ->setAnchorPoint({0.5f, 0.5f});
    }
    if (auto* name = panel->childByTag<engine::Label>(kPanelNameTag)) {
        name->setString(cutName(player.name, 10, 11));
        // The right seat's name starts right of its panel's middle: a long one shrinks to end on the screen.
        const float room = visibleOrigin_.x + w.width - kNameInset - name->worldBoundingBox().minX();
        // The content width is the unscaled one, and the name is anchored at its left end, so an
        // earlier shrink does not distort this measurement. With 196 points of room, a name 245
        // wide is scaled to 0.8. A name that fits, or a room of zero or less, gives scale 1.
        const float width = name->contentSize().width;
        name->setScale(width > room && room > 0 ? room / width : 1.0f);
    }
    // showPlayerPicture adds a new round picture on each call and nothing at all for a bundled
    // avatar, so an old one left here would cover the new player.
    if (engine::Node* old = panel->childByTag(kRemotePictureTag)) old->removeFromParent();
    auto* picture = panel->childByTag<engine::Sprite>(kPanelPictureTag);
    showPlayerPicture(picture, player.picture, panel,
                      {panel->position().x * 0.35f, panel->position().y * 0.3f}, {1, 1}, 0.62f);

    session_.seatOnBoard(player.colour);
    // The board accepts a seat only when its number equals the seats it already has. Index 0
    // therefore has to be filled before index 1; in the other order seat 1 gets no tokens from
    // this call.
    addSeatTokens(index, player.colour);
}
