// Makes the menu the scene that follows the splash and that every match returns to, before main() runs.
// Linked as an object file into the program, so the registration cannot be dropped by the linker.

#include "app/InitialSceneFactory.h"
#include "menu/InitialScene.h"

namespace {

const bool registered = [] {
    InitialSceneFactory::set(&InitialScene::createScene);
    return true;
}();

}  // namespace
