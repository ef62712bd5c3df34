/*
 * Keeps one model per module number: the installed maker builds it, the map holds it, and
 * leaveScene passes each one back to the maker for its reset.
 */
#include "core/managers/ModelManager.h"

#include "core/base/Runtime.h"
#include "platform/base/Error.h"

namespace core {

namespace {
std::shared_ptr<ModelMaker>& makerSlot() {
  static std::shared_ptr<ModelMaker> m;
  return m;
}
}  // namespace

ModelManager& ModelManager::instance() { return Runtime::current().get<ModelManager>(); }

void ModelManager::installMaker(std::shared_ptr<ModelMaker> maker) { makerSlot() = std::move(maker); }

std::shared_ptr<Object> ModelManager::createModel(int id) {
  ModelMaker* maker = makerSlot().get();
  if (!maker) platform::raise("no model maker is installed");
  std::shared_ptr<Object> model = maker->make(id);
  if (!model) return nullptr;
  // Reached only with a real model, so leaveScene can dereference every entry; a null result
  // leaves an earlier model of this id in place.
  models_[id] = model;
  return model;
}

Object* ModelManager::getModel(int id) const {
  auto it = models_.find(id);
  return it == models_.end() ? nullptr : it->second.get();
}

void ModelManager::leaveScene() {
  ModelMaker* maker = makerSlot().get();
  if (!maker) return;
  for (auto& [id, m] : models_) maker->reset(*m);
}

}  // namespace core
