// The mystical box window: the shown box's award, its time left and the
// numbers of its kind's condition, and the claim (the box's use). The box
// shown is the one the window was opened with, followed by its item id;
// when it leaves the bag the window shows the box that expires first.
#pragma once

#include <cstdint>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mystical/mysticalController.h"

namespace game {

class mystical_box : public BaseView {
  CLIENT_CLASS(mystical_box, BaseView, "qvgame.mystical.view.mystical_box")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mystical_box.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;

  void claim();
  int64_t shownItemId() const { return box_.get("item_id").asInt(); }
  int64_t counter() const { return left_; }

 private:
  // Shows a box, or closes the window without one.
  void fill(const core::Value& box);
  void tick();
  void closeSoon();
  core::Value box_;
  MysticalAward award_;
  int kind_ = 0;
  int64_t left_ = 0;
  bool red_ = false;
  bool closing_ = false;
  core::TimerId timer_ = core::kNoTimer;
};

}  // namespace game
