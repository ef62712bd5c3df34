// The game's maker of feature models for the kernel's model manager: the
// module registry's model path of a module number names the model class.
#pragma once

#include "core/managers/ModelManager.h"

namespace game {

class ModuleModelMaker : public core::ModelMaker {
 public:
  std::shared_ptr<core::Object> make(int moduleId) override;
  void reset(core::Object& model) override;
};

}  // namespace game
