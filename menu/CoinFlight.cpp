/*
 * Creates the coins in one loop and leaves each to its own action sequence, with no further
 * bookkeeping; the caller's list holds only weak references to them.
 */
#include "menu/CoinFlight.h"

#include "engine/core/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/services/Random.h"

namespace {

constexpr float kGrowSeconds = 0.5f;
constexpr float kGrownScale = 1.4f;

}  // namespace

void CoinFlight::fly(engine::Node* parent, engine::Vec2 source, engine::Vec2 target, const Pace& pace,
                     const std::function<void()>& ring, std::vector<engine::WeakRef<engine::Sprite>>& coins) {
    // Emptied before the parent check, so a null parent leaves no coins of an earlier flight in
    // the list.
    coins.clear();
    if (!parent) return;
    engine::Random& random = engine::Random::shared();
    for (int i = 0; i < kCoins; ++i) {
        engine::Sprite* coin = engine::Sprite::create(kCoinPicture);
        const float dx = static_cast<float>(random.between(15, 20));
        const float dy = static_cast<float>(random.between(30, 50));
        coin->setPosition(source.x + dx, source.y + dy);
        coin->setTag(kCoinTag);
        coin->setVisible(true);
        parent->addChild(coin, kCoinZ);
        coins.emplace_back(coin);
        // The sequences start together, so only the pace spreads the landings; removeSelf comes
        // last because it ends the coin.
        coin->runAction(engine::actions::sequence(
            engine::actions::moveTo(pace(i), target), engine::actions::scaleTo(kGrowSeconds, kGrownScale),
            engine::actions::call(ring), engine::actions::removeSelf()));
    }
}
