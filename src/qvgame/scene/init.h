// The scene package's load steps: seven steps that the game's start runs
// first, one per frame behind the loading bar. Classes of the scene that
// other code makes by name (the drop controller makes ground items so) are
// entered into the value-object registry by their step.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Value.h"

class ObjectVo;

namespace scene {

// The seven steps, in order.
std::vector<std::function<void()>> loadSteps();

// A value-object class by its class name, once its step has run; nullptr otherwise.
using VoFactory = std::function<std::shared_ptr<ObjectVo>(const core::Value& record)>;
const VoFactory* voClass(const std::string& name);

}  // namespace scene
