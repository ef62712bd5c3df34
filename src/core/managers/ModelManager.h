// The model manager: the model made for each module number, created by the
// model maker the game installs (from its module registry's model paths).
// Features reach other features' models by module number through it. Lives
// in the runtime object; the maker is kept for the process.
#pragma once

#include <map>
#include <memory>

#include "core/base/Class.h"

namespace core {

// What the game makes for a module number, and the model's reset on relogin.
class ModelMaker {
 public:
  virtual ~ModelMaker() = default;
  // The row's model; nullptr for a row without one. Raises for a model path
  // that no class answers to.
  virtual std::shared_ptr<Object> make(int moduleId) = 0;
  virtual void reset(Object& model) = 0;
};

class ModelManager {
 public:
  static ModelManager& instance();
  static void installMaker(std::shared_ptr<ModelMaker> maker);

  // Makes the row's model (replacing an earlier one) and returns it; nothing
  // for a row without model.
  std::shared_ptr<Object> createModel(int id);
  // The stored model, or nullptr.
  Object* getModel(int id) const;
  template <class T>
  T* getModel(int id) const {
    return dynamic_cast<T*>(getModel(id));
  }
  // Calls the reset hook of every stored model.
  void leaveScene();
  size_t size() const { return models_.size(); }

 private:
  std::map<int, std::shared_ptr<Object>> models_;
};

}  // namespace core
