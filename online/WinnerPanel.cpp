/*
 * Builds the end-of-match board and answers its two buttons. renderWinnerLayout stores the match,
 * starts the applause and puts the panel on a dimmed overlay; build then places pictures, buttons,
 * rows and verdict in that order, because later pieces take their place from earlier ones. Once
 * all of them stand, the verdict is raised and the rows are fitted into the space below it. match_
 * has to be filled before build, since the rows and the verdict come from it. Moving the panel
 * into view is a separate call, moveIn. The button handler stops the applause and passes control
 * to the owner's callbacks.
 */
#include "online/WinnerPanel.h"

#include <algorithm>

#include "app/AvatarName.h"
#include "app/KitNames.h"
#include "app/ListRows.h"
#include "app/RemoteSprite.h"
#include "app/Utilities.h"
#include "engine/core/Actions.h"
#include "engine/core/Resources.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "kits/AdsKit.h"
#include "kits/Kits.h"
#include "ludo/rules/Text.h"
#include "online/MatchSound.h"
#include "online/ScreenShare.h"
#include "online/ScreenStyle.h"
#include "online/WaitingIndicator.h"

using engine::Size;
using engine::Vec2;
using engine::ui::Button;
namespace actions = engine::actions;

namespace {

constexpr const char* kWebPlaceholder = "user_fb.png";
// Used for bundled and web avatars alike, and again in the clipping radius, so that picture and
// circle shrink together.
constexpr float kAvatarScale = 0.6f;
constexpr int kCircleSegments = 300;
constexpr float kRowGap = 20;
// The smallest gap allowed between rows. raiseVerdictFor counts with it and fitRowsBetween passes
// it on, so both work from the same limit.
constexpr float kMinRowGap = 6;
// The clearance kept between board and buttons, at both ends of the rows, and between banner and
// star.
constexpr float kFitGap = 4;
// The share of the board picture's height its gold edge takes at the bottom.
constexpr float kBoardEdgeShare = 0.035f;

}  // namespace

// Ranks count from 0, so rank 0 gives "winner1.png" and rank 2 "winner3.png". Only rank 3 is
// folded back onto the third badge; a rank of 4 would ask for "winner5.png", so callers must stay
// within 0 to 3.
std::string WinnerPanel::badgePicture(int rank) {
    const int number = rank + 1 == 4 ? 3 : rank + 1;
    return "winner" + std::to_string(number) + ".png";
}

// The picture must be a bundled name and its file must exist; if either test fails, the
// placeholder is used, so the result can go straight to Sprite::create.
std::string WinnerPanel::localAvatar(const std::string& picture) {
    return AvatarName::isBundled(picture) && engine::Resources::exists(picture) ? picture
                                                                                : AvatarName::kPlaceholder;
}

WinnerPanel* WinnerPanel::renderWinnerLayout(engine::Node* scene, Size visibleSize, Vec2 visibleOrigin,
                                             Match match) {
    // The indicator takes every touch and has a higher z-order than this overlay, so Back and
    // Share could not be pressed while it stayed up.
    WaitingIndicator::removeFrom(scene);
    auto* panel = track(new WinnerPanel());
    panel->match_ = std::move(match);
    panel->applauseEffectId_ = MatchSound::playSoundOnce(MatchSound::kApplause);

    engine::LayerColor* overlay = engine::LayerColor::create(
        screenstyle::kDim, visibleSize.width + visibleOrigin.x, visibleSize.height + visibleOrigin.y);
    overlay->setPosition(0, 0);
    overlay->addChild(panel, 2);
    panel->build(visibleSize, visibleOrigin);
    ScreenShare* share = ScreenShare::create();
    panel->addChild(share);
    panel->share_ = share;
    // Without a scene the panel is still built and returned, but its overlay hangs nowhere.
    if (scene) scene->addChild(overlay, kOverlayZOrder);
    return panel;
}

void WinnerPanel::build(Size visibleSize, Vec2 visibleOrigin) {
    const float w = visibleSize.width;
    const float h = visibleSize.height;
    const Vec2 o = visibleOrigin;
    setContentSize({o.x + 0.9f * w, o.y + 0.5f * h});
    // The same x as in moveIn, so with the same size and origin passed to both, the panel only
    // travels vertically.
    setPosition(o.x + 0.05f * w, 0);
    setTag(kTag);

    Utilities* builder = Utilities::create();
    const Size ps = contentSize();
    engine::Sprite* board = builder->addSpriteInLayout(
        "winner-borad-plain.png", {o.x + 0.5f * ps.width, o.y + 0.4f * ps.height}, this, 2);
    const Size bs = board->contentSize();
    engine::Sprite* glow = builder->addSpriteInLayout("winner_board_round.png", board->position(), this, 2);
    // A full turn in 18 seconds is 20 degrees a second, repeated without end.
    glow->runAction(actions::repeatForever(actions::rotateBy(kGlowTurnSeconds, 360)));
    engine::Sprite* star =
        builder->addSpriteInLayout("winnerStar.png", {o.x + bs.width / 2, o.y + 0.815f * bs.height}, this, 2);
    engine::Sprite* banner = builder->addSpriteInLayout(
        "Congratulation.png", {star->position().x, star->position().y - 120}, this, 2);

    auto onButton = [this](engine::Widget* sender, engine::TouchPhase phase) {
        winnerLayoutButtonClick(sender, phase);
    };
    Button* back =
        builder->addButton("winnerBack.png", "Back", screenstyle::kFont, 20, {o.x + 0.29f * bs.width, o.y},
                           screenstyle::kWhite, screenstyle::kWhite, onButton, this, 2);
    back->setTag(kBackTag);
    Button* shareButton =
        builder->addButton("winnerShare.png", "Share", screenstyle::kFont, 20, {o.x + 0.72f * bs.width, o.y},
                           screenstyle::kWhite, screenstyle::kWhite, onButton, this, 2);
    shareButton->setTag(kShareTag);
    // The buttons hang under the board rather than over its lower edge, where the rows need the room.
    const float boardBottom = board->position().y - bs.height / 2;
    // Takes the lower of the origin and the place just under the board. With an origin of 0, a
    // board bottom at 10 and a button 50 high, 10 - 4 - 25 gives -19, so the buttons drop to -19;
    // with the board bottom at 40 the result is 11 and they stay at 0.
    const float buttonY = std::min(o.y, boardBottom - kFitGap - back->contentSize().height / 2);
    back->setPosition(back->position().x, buttonY);
    shareButton->setPosition(shareButton->position().x, buttonY);

    engine::ui::ListView* list = engine::ui::ListView::create();
    list->setGravity(engine::ui::Gravity::CenterHorizontal);
    list->setItemsMargin(kRowGap);
    list->setContentSize({o.x + 0.7f * ps.width, o.y + 0.5f * ps.height});
    list->setPosition(0.35f * board->position().x, 0.275f * board->position().y);
    addChild(list, 2);
    // Has to be set before the loop, because addRow reaches the list through list_.
    list_ = list;
    for (std::size_t rank = 0; rank < match_.finishingOrder.size(); ++rank)
        addRow(rank, match_.finishingOrder[rank], o);

    const auto& order = match_.finishingOrder;
    // The test for an empty own id keeps a player without an id from matching a first row that has
    // none either. won_ must be settled before addVerdict, which picks title, reason and outline
    // by it.
    won_ = !order.empty() && !match_.ownId.empty() && order.front().id == match_.ownId;
    addVerdict({o.x + bs.width / 2, o.y + banner->position().y});
    // The rows stay inside the board's gold edge as well as clear of the buttons.
    const float rowsBottom = std::max(back->boundingBox().maxY(), boardBottom + kBoardEdgeShare * bs.height);
    // Raise first, then fit: the next call reads the reason's lower edge, which this one may have
    // moved.
    raiseVerdictFor(rowsBottom, star->boundingBox().minY(), banner);
    fitRowsBetween(rowsBottom, reason_.get()->boundingBox().minY());
}

// Under the verdict, the board's edge leaves too little room for rows a player can read: the banner, the
// title and the reason rise towards the star by what the rows lack, never onto the star.
void WinnerPanel::raiseVerdictFor(float rowsBottom, float starBottom, engine::Node* banner) {
    engine::ui::ListView* list = list_.get();
    engine::Label* reason = reason_.get();
    engine::Label* title = title_.get();
    if (!list || !reason || !title || !banner) return;
    // Adds up the height the rows need at their tightest. Two rows of 60 need 8 + 120 + 6 = 134;
    // if only 100 lie between rowsBottom and the reason, 34 are lacking.
    float needed = 2 * kFitGap;
    for (engine::Node* item : list->items()) needed += item->contentSize().height;
    if (list->itemCount() > 1) needed += kMinRowGap * static_cast<float>(list->itemCount() - 1);
    const float lacking = needed - (reason->boundingBox().minY() - rowsBottom);
    const float room = starBottom - kFitGap - banner->boundingBox().maxY();
    // The rise is what is lacking, capped by the room under the star: lacking 34 with room for 20
    // rises 20. A negative lacking gives no rise. The inner max keeps the upper bound from falling
    // below the lower one, which std::clamp does not allow.
    const float rise = std::clamp(lacking, 0.0f, std::max(room, 0.0f));
    for (engine::Node* node : {banner, static_cast<engine::Node*>(title), static_cast<engine::Node*>(reason)})
        node->setPosition(node->position().x, node->position().y + rise);
}

// On a tall screen the list's own box reaches up into the verdict; the rows go between the buttons and
// the reason instead, closer together when they must, and smaller when even touching they would not fit.
void WinnerPanel::fitRowsBetween(float bottom, float top) {
    engine::ui::ListView* list = list_.get();
    const float listBottom = bottom + kFitGap;
    const float listTop = top - kFitGap;
    // With no height left between the two edges, the list keeps the box that build gave it.
    if (!list || listTop <= listBottom) return;
    // Rows cut to what they draw would lose the crown to the list's clipping edge.
    list->setClippingEnabled(false);
    const float span = listTop - listBottom;
    list->setPosition(list->position().x, listBottom);
    list->setContentSize({list->contentSize().width, span});
    app::fitRowsInto(list, span, kMinRowGap, kRowGap);
}

void WinnerPanel::addRow(std::size_t rank, const Row& row, Vec2 o) {
    engine::ui::ListView* list = list_.get();
    const Size ps = contentSize();
    engine::ui::Layout* item = engine::ui::Layout::create();
    item->setContentSize({o.x + 0.8f * ps.width, o.y + 0.15f * ps.height});
    const Size rs = item->contentSize();
    // The badge goes to the game board, not into this row, and is skipped when the owner gave no
    // callback.
    if (match_.placeBadge) match_.placeBadge(row.colour, badgePicture(static_cast<int>(rank)));

    const Vec2 avatarAt{0.3f * rs.width, 0.2f * rs.height};
    // A web picture gets the placeholder underneath, so the row still has an avatar when no remote
    // sprite can be made. The clipped remote picture lies over it, at z-order 2.
    engine::Sprite* avatar = engine::Sprite::create(
        AvatarName::isWebPicture(row.picture) ? AvatarName::kPlaceholder : localAvatar(row.picture));
    avatar->setPosition(avatarAt);
    avatar->setScale(kAvatarScale);
    item->addChild(avatar, 1);
    if (AvatarName::isWebPicture(row.picture)) {
        if (RemoteSprite* remote = RemoteSprite::createWithURL(row.picture, kWebPlaceholder)) {
            remote->setScale(kAvatarScale);
            // contentSize is taken before scaling, hence the factor: a picture 100 wide gives 0.73
            // * 100 * 0.6 = 43.8.
            const float radius = 0.73f * remote->contentSize().width * kAvatarScale;
            engine::DrawNode* stencil = engine::DrawNode::create();
            stencil->drawSolidCircle({0, 0}, radius, 0, kCircleSegments, {255, 255, 255, 255});
            engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
            clip->setAlphaThreshold(1);
            // The circle is drawn around the clip's own origin, so placing the clip places circle
            // and picture together.
            clip->setPosition(avatarAt);
            clip->addChild(remote);
            item->addChild(clip, 2);
        }
    }
    if (rank == 0) {
        engine::Sprite* crown = engine::Sprite::create("crown.png");
        crown->setPosition(avatarAt.x - 25, avatarAt.y + 25);
        crown->setScale(0.7f);
        item->addChild(crown, 1);
    }
    engine::Label* name =
        engine::Label::create(ludo::rules::shortPlayerName(row.name), screenstyle::kFont, 25);
    name->setTextColor({255, 255, 0, 255});
    name->enableBold();
    name->enableOutline({255, 0, 0, 255}, 1);
    name->setOpacity(128);
    name->setPosition(0.6f * rs.width, 0.1f * rs.height);
    item->addChild(name, 1);
    // Its avatar and name stand low in its box and reach below it, and the first row's crown rises over
    // its avatar.
    app::hugChildren(item);
    if (list) list->pushBackItem(item);
}

// Title and reason hang 30 and 55 below the given point, the banner's height. Both labels are made
// even when the order is empty, with an empty reason, because build goes on to measure the
// reason's box.
void WinnerPanel::addVerdict(Vec2 at) {
    const auto& order = match_.finishingOrder;
    engine::Label* title = engine::Label::create(won_ ? kWinnerTitle : kLoserTitle, screenstyle::kFont, 30);
    title->setTextColor({0, 255, 0, 255});
    title->setPosition(at.x, at.y - 30);
    addChild(title, 2);
    title_ = title;

    std::string reason;
    if (won_) {
        const std::string why = match_.winnerReason.empty() ? kOpponentLost : match_.winnerReason;
        // back() is the last seat in the order, and won_ guarantees that there is one. Without a
        // stored reason the line reads like "Ann has lost the game!!".
        reason = ludo::rules::shortPlayerName(order.back().name) + " " + why;
    } else if (!order.empty()) {
        reason = ludo::rules::shortPlayerName(order.front().name) + " " + kWonBy;
    }
    engine::Label* line = engine::Label::create(reason, screenstyle::kFont, 18);
    line->setTextColor({255, 255, 255, 255});
    line->setPosition(at.x, at.y - 55);
    addChild(line, 2);
    reason_ = line;
    // The line that names the other side is the one drawn in outline. The loser's reason stays opaque and
    // takes a wider outline: faded to half, its white melted into the turning rays behind it.
    engine::Label* outlined = won_ ? title : line;
    outlined->enableBold();
    outlined->enableOutline({0, 0, 0, 255}, won_ ? 1 : 2);
    outlined->setOpacity(won_ ? 128 : 255);
}

// Moves the panel alone; the dimmed overlay stays where it is. On a visible height of 1000 with
// origin 0, the panel ends at y 200.
void WinnerPanel::moveIn(Size visibleSize, Vec2 visibleOrigin) {
    runAction(actions::moveTo(kMoveSeconds, {visibleOrigin.x + 0.05f * visibleSize.width,
                                             visibleOrigin.y + 0.2f * visibleSize.height}));
}

void WinnerPanel::winnerLayoutButtonClick(engine::Widget* sender, engine::TouchPhase phase) {
    // A press reports several phases; acting on Ended alone makes one tap count once.
    if (phase != engine::TouchPhase::Ended || !sender) return;
    MatchSound::stopSound(applauseEffectId_);
    switch (sender->tag()) {
        case kBackTag:
            kits::Kits::ads().hide(app::kitnames::kMultiplayerBanner);
            kits::Kits::ads().show(app::kitnames::kMultiplayerInterstitial);
            // Called last, after the ads, because the owner leaves the match here; nothing of the
            // panel is used afterwards.
            if (match_.onBack) match_.onBack();
            break;
        case kShareTag:
            // The owner must leave the panel in place here, since share_ is still read below.
            if (match_.onShare) match_.onShare();
            MatchSound::playSoundOnce(MatchSound::kClick);
            if (ScreenShare* share = share_.get()) share->captureAndShare();
            break;
        default:
            break;
    }
}

Button* WinnerPanel::backButton() const {
    // Found by the tag that build gives the button, so changing a tag affects this lookup and the
    // click handler alike.
    return childByTag<Button>(kBackTag);
}

Button* WinnerPanel::shareButton() const {
    return childByTag<Button>(kShareTag);
}
