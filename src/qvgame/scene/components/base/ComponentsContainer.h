// Components by numeric id: the process-wide factory that makes them and the
// container that every scene object is, holding at most one per id.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "qvgame/scene/components/base/BaseComponent.h"

namespace scene {

class BaseRo;

using ComponentMaker = std::function<std::shared_ptr<core::EventDispatcher>(ComponentsContainer*, const ComponentArgs&)>;

namespace ComponentsFactory {
// Enters a class under an id; an id registered twice fails with "组件不能重复注册".
void registerComponent(int id, ComponentMaker maker);
// Whether an id has a class.
bool isRegistered(int id);
// A new component of the class under the id; fails with "组件名称未注册" for an
// id without a class and "组件创建失败" when the class yields nothing.
std::shared_ptr<core::EventDispatcher> createComponent(ComponentsContainer* owner, int id, const ComponentArgs& args);

// The maker of a component class T whose ctor hooks take (owner, args).
template <class T>
ComponentMaker makerOf() {
  return [](ComponentsContainer* owner, const ComponentArgs& args) -> std::shared_ptr<core::EventDispatcher> {
    return core::create<T>(owner, args);
  };
}
}  // namespace ComponentsFactory

class ComponentsContainer {
 public:
  ComponentsContainer() = default;
  virtual ~ComponentsContainer();
  ComponentsContainer(const ComponentsContainer&) = delete;
  ComponentsContainer& operator=(const ComponentsContainer&) = delete;

  // Creates the component under the id and holds it. An id already held is
  // replaced: the component held before is destroyed first, so nothing is
  // left running with no holder.
  std::shared_ptr<core::EventDispatcher> addComponent(int id, const ComponentArgs& args = {});
  template <class T>
  T* addComponentAs(int id, const ComponentArgs& args = {}) {
    return dynamic_cast<T*>(addComponent(id, args).get());
  }
  // Destroys the component under the id and forgets it; nothing for an id not held.
  void removeComponent(int id);
  core::EventDispatcher* getComponent(int id) const;
  template <class T>
  T* getComponentAs(int id) const {
    return dynamic_cast<T*>(getComponent(id));
  }
  bool hasComponents() const { return components_ != nullptr; }

  // The selection ring, made by the render objects on first selection and
  // kept by the scene object across rebuilds of its drawing.
  std::shared_ptr<BaseRo> PlayerChoosedImg;

 protected:
  // Destroys every component still held (a derived destructor calls it while
  // the derived parts the components read are still alive).
  void destroyComponents();

 private:
  std::unique_ptr<std::map<int, std::shared_ptr<core::EventDispatcher>>> components_;
};

}  // namespace scene
