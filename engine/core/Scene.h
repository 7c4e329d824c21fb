#pragma once

#include "engine/core/Node.h"

namespace engine {

// The root of what the stage shows. It covers the visible area at its creation.
class Scene : public Node {
  public:
    static Scene* create();
    const char* kind() const override { return "Scene"; }

  protected:
    Scene();
};

}  // namespace engine
