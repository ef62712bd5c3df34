// The transform-skin page of the mount window ("HuanHuaView"): the skins in
// a list, the selected skin's look, its six parts with their levels (a part
// button raises the part), and the activate and wear buttons.
#pragma once

#include <cstdint>

#include "qvgame/mvc/BaseView.h"

namespace game {

class HuanHuaView : public BaseView {
  CLIENT_CLASS(HuanHuaView, BaseView, "qvgame.HuanHua.view.HuanHuaView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void select(int64_t skinId);
  int64_t selected() const { return skin_; }
  void refresh();
  void onPart(int64_t pos);
  void onAct(const qv::EventArgs&);
  void onWear(const qv::EventArgs&);

 private:
  void buildList();
  int64_t skin_ = 0;
};

}  // namespace game
