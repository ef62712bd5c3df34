/*
 * Keeps a process-wide table from numeric ids to makers, and lets each container create, replace,
 * look up and destroy its own components through it. An id has to be registered before
 * addComponent can use it. Containers share the makers but not the components, and a container's
 * map is allocated only on its first successful add.
 */
#include "qvgame/scene/components/base/ComponentsContainer.h"

#include <stdexcept>

#include "qvgame/scene/components/render_objects/base/BaseRo.h"

namespace scene {

namespace {
// A function-local static is built on first use, so registration works even from another file's
// static initialiser.
std::map<int, ComponentMaker>& registry() {
  static std::map<int, ComponentMaker> r;
  return r;
}
}  // namespace

namespace ComponentsFactory {

void registerComponent(int id, ComponentMaker maker) {
  if (registry().count(id)) throw std::runtime_error("组件不能重复注册");
  registry()[id] = std::move(maker);
}

bool isRegistered(int id) { return registry().count(id) != 0; }

std::shared_ptr<core::EventDispatcher> createComponent(ComponentsContainer* owner, int id, const ComponentArgs& args) {
  auto it = registry().find(id);
  // An id registered with an empty maker counts as unregistered here, though isRegistered reports
  // true for it.
  if (it == registry().end() || !it->second) throw std::runtime_error("组件名称未注册");
  auto c = it->second(owner, args);
  if (!c) throw std::runtime_error("组件创建失败");
  return c;
}

}  // namespace ComponentsFactory

ComponentsContainer::~ComponentsContainer() {
  destroyComponents();
  PlayerChoosedImg.reset();
}

void ComponentsContainer::destroyComponents() {
  if (!components_) return;
  // Taking the map out first leaves components_ null, so a component that looks up a sibling while
  // being destroyed gets null, and a nested call returns at once instead of disturbing this loop.
  auto held = std::move(components_);
  for (auto& [id, c] : *held) c->destroy();
}

std::shared_ptr<core::EventDispatcher> ComponentsContainer::addComponent(int id, const ComponentArgs& args) {
  // Creation comes before the old component is touched: if it throws, the container keeps what it
  // had. Both therefore exist briefly, and a lookup of this id from the new one's constructor
  // still finds the old.
  auto c = ComponentsFactory::createComponent(this, id, args);
  if (!components_) components_ = std::make_unique<std::map<int, std::shared_ptr<core::EventDispatcher>>>();
  auto it = components_->find(id);
  if (it != components_->end()) {
    auto old = std::move(it->second);
    components_->erase(it);
    old->destroy();
  }
  (*components_)[id] = c;
  return c;
}

void ComponentsContainer::removeComponent(int id) {
  if (!components_) return;
  auto it = components_->find(id);
  if (it == components_->end()) return;
  auto c = std::move(it->second);
  // The entry goes before destroy() runs, so code reached from there no longer finds the id; the
  // local pointer keeps the object alive meanwhile.
  components_->erase(it);
  c->destroy();
}

core::EventDispatcher* ComponentsContainer::getComponent(int id) const {
  if (!components_) return nullptr;
  auto it = components_->find(id);
  return it == components_->end() ? nullptr : it->second.get();
}

}  // namespace scene
