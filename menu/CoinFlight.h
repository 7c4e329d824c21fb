#pragma once

#include <functional>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/WeakRef.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// Twenty coins that rise from a pile and fly one after another into a balance panel, each growing, ringing
// and going when it lands. The bonus offer and the spin wheel fly them alike, at their own pace.
class CoinFlight {
  public:
    static constexpr int kCoins = 20;
    static constexpr int kCoinTag = 268;
    static constexpr int kCoinZ = 12;
    static constexpr const char* kCoinPicture = "coin1.png";
    static constexpr const char* kLandingSound = "collect_coin.mp3";

    // The seconds coin I takes to reach the panel.
    using Pace = std::function<float(int)>;

    // Adds the coins to PARENT near SOURCE (each moved up and right by a small random amount) and flies
    // them to TARGET; RING plays the landing sound. The coins are kept in COINS, emptied first.
    static void fly(engine::Node* parent, engine::Vec2 source, engine::Vec2 target, const Pace& pace,
                    const std::function<void()>& ring, std::vector<engine::WeakRef<engine::Sprite>>& coins);
};
