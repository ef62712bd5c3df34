/*
 * Makes the scene as an autoreleased object, which callers retain to keep.
 */
#include "platform/qv/Scene.h"

namespace qv {

Scene* Scene::create() { return engine::makeAutoreleased<Scene>(); }

}  // namespace qv
