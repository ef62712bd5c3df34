// The suit tip window: a title and one or two blocks, the tier in force and
// the next one, each a title, a list of names and a list of attributes. The
// caller writes every text; the window only lays them out.
#pragma once

#include "core/base/Value.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class TipSuitView : public BaseView {
  CLIENT_CLASS(TipSuitView, BaseView, "qvgame.ZhuZhao.view.TipSuitView")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/TipSuitView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  // Shows the data: win_title, and blocks 1 and 2 (2 may be absent) with titleValue, nameValue and attrValue.
  void show(const core::Value& data);
};

}  // namespace game
