#include "tests/app/support/StandInInitialScene.h"

engine::Scene* StandInInitialScene::createScene() {
    return track(new StandInInitialScene());
}
