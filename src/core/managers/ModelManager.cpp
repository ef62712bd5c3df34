#include "core/managers/ModelManager.h"

#include "core/base/Runtime.h"
#include "platform/base/Error.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/mvc/BaseModel.h"

namespace core {

ModelManager& ModelManager::instance() { return Runtime::current().get<ModelManager>(); }

std::shared_ptr<game::BaseModel> ModelManager::createModel(int id) {
  std::optional<std::string> path = game::ModuleDefine::instance().getModelPath(id);
  if (!path) return nullptr;
  const auto* factory = game::ModuleDefine::modelFactory(*path);
  if (!factory) platform::raise("module '" + *path + "' not found");
  std::shared_ptr<game::BaseModel> model = (*factory)();
  models_[id] = model;
  return model;
}

game::BaseModel* ModelManager::getModel(int id) const {
  auto it = models_.find(id);
  return it == models_.end() ? nullptr : it->second.get();
}

void ModelManager::leaveScene() {
  for (auto& [id, m] : models_) m->dtor();
}

}  // namespace core
