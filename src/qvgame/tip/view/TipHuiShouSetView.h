// The strengthening-condition window of automatic recycling: the levels
// +0 to +kMaxLevel, the current one marked. Choosing a level, or the default
// button (which answers with nothing), calls the caller's action and closes
// the window; the close button closes it without an answer.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "qvgame/mvc/BaseView.h"

namespace game {

class TipHuiShouSetView : public BaseView {
  CLIENT_CLASS(TipHuiShouSetView, BaseView, "qvgame.tip.view.TipHuiShouSetView")

 public:
  static constexpr int kMaxLevel = 15;
  using Action = std::function<void(std::optional<int64_t> level)>;

  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/tipHuiShouSetView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}

  void showView(Action action, int64_t current);
  // Level chosen (nothing: the default).
  void choose(std::optional<int64_t> level);
  int64_t current() const { return current_; }

 private:
  void fillRow(qv::Widget* row, int index);
  Action action_;
  int64_t current_ = 0;
};

}  // namespace game
