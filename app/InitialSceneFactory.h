#pragma once

#include <functional>

namespace engine {
class Scene;
}

// Makes the menu scene that follows the splash. The menu registers its createScene here, so the shell
// does not depend on the menu; until something is registered the splash stays on screen.
class InitialSceneFactory {
  public:
    using Factory = std::function<engine::Scene*()>;

    InitialSceneFactory() = delete;

    static void set(Factory factory);
    static bool isSet();
    // A new menu scene, or null when no factory is registered (or it made none).
    static engine::Scene* create();
};
