// The game's builder of views for the view manager: a row's view class is
// found by its file name in the view registry, its controller by name among
// the game's controllers.
#pragma once

#include "core/View.h"

namespace game {

class RegistryViewMaker : public core::ViewMaker {
 public:
  void check(const core::UIRow& row) override;
  std::shared_ptr<core::View> make(const std::string& name, const core::UIRow& row, core::View* parent) override;
};

}  // namespace game
