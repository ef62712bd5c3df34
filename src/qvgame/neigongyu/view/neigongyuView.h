// The jade window: the stored amount of a full jade type, the count of full
// jades, and taking the first full jade's experience out; it closes once the
// type shown has no full jade left.
#pragma once

#include <cstdint>
#include <optional>

#include "qvgame/mvc/BaseView.h"
#include "qvgame/neigongyu/neigongyuController.h"

namespace game {

class neigongyuView : public BaseView, public JadeWindow {
  CLIENT_CLASS(neigongyuView, BaseView, "qvgame.neigongyu.view.neigongyuView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/neigongyuView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void showType(std::optional<int64_t> type) override;
  std::optional<int64_t> shownType() const { return type_; }
  // The amount as the label writes it: "25万" from ten thousand, "1.5亿" from a hundred million (the
  // number font's letters are never drawn as text).
  static std::string amountText(int64_t amount);

 private:
  std::optional<int64_t> type_;
};

}  // namespace game
