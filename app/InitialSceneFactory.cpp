#include "app/InitialSceneFactory.h"

namespace {

// A function-local object, so that a registration made while static objects are constructed finds it.
InitialSceneFactory::Factory& registered() {
    static InitialSceneFactory::Factory factory;
    return factory;
}

}  // namespace

void InitialSceneFactory::set(Factory factory) {
    registered() = std::move(factory);
}

bool InitialSceneFactory::isSet() {
    return static_cast<bool>(registered());
}

engine::Scene* InitialSceneFactory::create() {
    const Factory& factory = registered();
    return factory ? factory() : nullptr;
}
