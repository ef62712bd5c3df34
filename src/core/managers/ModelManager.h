// The model manager: the model made for each module number, created from the
// module registry's model path. Features reach other features' models by
// module number through it. Lives in the runtime object.
#pragma once

#include <map>
#include <memory>

namespace game {
class BaseModel;
}

namespace core {

class ModelManager {
 public:
  static ModelManager& instance();

  // Makes the row's model (replacing an earlier one) and returns it; nothing
  // for a row without model.
  std::shared_ptr<game::BaseModel> createModel(int id);
  // The stored model, or nullptr.
  game::BaseModel* getModel(int id) const;
  template <class T>
  T* getModel(int id) const {
    return dynamic_cast<T*>(getModel(id));
  }
  // Calls the reset hook of every stored model.
  void leaveScene();
  size_t size() const { return models_.size(); }

 private:
  std::map<int, std::shared_ptr<game::BaseModel>> models_;
};

}  // namespace core
