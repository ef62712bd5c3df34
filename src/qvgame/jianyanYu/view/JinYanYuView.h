// The experience jade window: one of the two top grades with its
// experience, the count line and the cash-in button; it closes itself when
// nothing is left to cash in.
#pragma once

#include <cstdint>
#include <optional>

#include "qvgame/mvc/BaseView.h"

namespace game {

class JinYanYuView : public BaseView {
  CLIENT_CLASS(JinYanYuView, BaseView, "qvgame.jianyanYu.view.JinYanYuView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void updateView(std::optional<int64_t> type = std::nullopt);
  void onGet();
  int64_t shownType() const { return type_; }

 private:
  void closeLater();
  int64_t type_ = 0;
  bool closing_ = false;
};

}  // namespace game
