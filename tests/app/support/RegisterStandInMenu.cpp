// Registers the stand-in menu scene before main() runs, for the host program built for the tests. The
// test program links this file too; its tests set the factory they need themselves.

#include "app/InitialSceneFactory.h"
#include "tests/app/support/StandInInitialScene.h"

namespace {

const bool registered = [] {
    InitialSceneFactory::set(&StandInInitialScene::createScene);
    return true;
}();

}  // namespace
