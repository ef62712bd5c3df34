// The material dungeons' window, opened by the dungeon NPC: a row per
// dungeon with its entries left today and its button, "挑 战" while the
// dungeon has not been entered today, "扫 荡" once it has; a used-up dungeon's
// button is disabled; the dungeon's name opens its entry window. A challenge sends the dialogue event of the dungeon's
// map and closes the window; a sweep that costs diamonds asks first. Its
// title is the material tab, which opens the grade page.
#pragma once

#include <cstdint>
#include <vector>

#include "qvgame/mvc/BaseView.h"

namespace game {

class RCFubenBaseView : public BaseView {
  CLIENT_CLASS(RCFubenBaseView, BaseView, "qvgame.RiChangFuBen.view.RCFubenBaseView")

 public:
  static constexpr int64_t kMaterialBadge = 1600;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }

  // What a row offers now.
  enum class Action { Challenge, Sweep, None };
  struct RowState {
    int64_t mapId = 0;
    int64_t left = 0, total = 0;
    Action action = Action::None;
    int64_t cost = 0;  // diamonds of a sweep
    bool itemShort = false;  // the entry item is not held in the count asked
  };
  static RowState stateOf(int64_t mapId);
  const std::vector<int64_t>& maps() const { return maps_; }
  void press(size_t row);
  // Hands a dungeon's place (from 1) to the grade page: selected there when
  // it is open, else when the title opens it next.
  void checkLastCanDo(int index);
  int lastIndex() const { return lastIndex_; }

 private:
  void redraw();
  void onClose(const qv::EventArgs&) { close(); }
  std::vector<int64_t> maps_;
  int lastIndex_ = 0;
};

}  // namespace game
