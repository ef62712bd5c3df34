// OnHookController: the scene's hook sub-controller. At every map entry it
// makes a fresh auto-battle record (OnHookModel) with no hook points; the
// record lives until the next entry. Published under its module name.
#pragma once

#include <memory>

#include "qvgame/mvc/BaseController.h"
#include "qvgame/scene/model/OnHookModel.h"

namespace game {

class OnHookController : public SubController {
  CLIENT_CLASS(OnHookController, SubController, "qvgame.scene.subcontroller.OnHookController")

 public:
  static OnHookController* instance();

  void ctor(BaseController* parent = nullptr) { parent_ = parent; }
  // A map entry (the scene controller calls it): a new record, initialised,
  // its hook points emptied.
  void enterScene() override;
  // The connection was lost: a record whose auto-battle is on remembers it
  // until the next map entry replaces the record.
  void disconnect();
  // The record of the current map (nullptr before the first entry).
  OnHookModel* getModel() const { return model_.get(); }

 private:
  void reset() { model_->initMonsterPoint(); }
  BaseController* parent_ = nullptr;
  std::unique_ptr<OnHookModel> model_;
};

}  // namespace game
