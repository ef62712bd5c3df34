/*
 * Makes a model in two lookups, module number to path and path to factory: a number without a path
 * gives null, while a path without a factory raises an error.
 */
#include "qvgame/mvc/ModelMaker.h"

#include "platform/base/Error.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

std::shared_ptr<core::Object> ModuleModelMaker::make(int moduleId) {
  std::optional<std::string> path = ModuleDefine::instance().getModelPath(moduleId);
  if (!path) return nullptr;
  const auto* factory = ModuleDefine::modelFactory(*path);
  if (!factory) platform::raise("module '" + *path + "' not found");
  return (*factory)();
}

void ModuleModelMaker::reset(core::Object& model) {
  if (auto* m = dynamic_cast<BaseModel*>(&model)) m->dtor();
}

}  // namespace game
