// The combo-suit reincarnation page: the ten worn combo-suit pieces, the
// chosen slot's reincarnation stars, its attributes now and at the next
// level, the tier of path 1 it needs and the material it takes. The upgrade
// asks the server, whose slot levels redraw the page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/base/Value.h"
#include "qvgame/lunhui/lunhuiController.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class lunhui_new : public BaseView, public ComboSuitRebirthPageApi {
  CLIENT_CLASS(lunhui_new, BaseView, "qvgame.lunhui.view.lunhui_new")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;

  void updateInfo() override;
  void setXiaoHao() override;
  // Selects a slot that holds a worn piece; a touch on an empty one does nothing.
  void selectEquip(int64_t slot);
  void onUpLevel(const qv::EventArgs&);
  void onWidget(int64_t widgetIndex);

  int64_t selected() const { return curSelectIdx_; }
  const std::optional<std::string>& refusal() const { return showTips_; }

 private:
  void drawSlots();
  void drawFigure();
  core::Value wornAt(int64_t slot) const;
  int64_t curSelectIdx_ = 1;
  bool anySelected_ = false;
  std::optional<std::string> showTips_;
  bool gotoget_ = false;
  int64_t materialType_ = 0;
};

}  // namespace game
