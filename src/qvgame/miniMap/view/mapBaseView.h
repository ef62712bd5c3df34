// The map window: a middle tab window with the map page and the teleport
// list. On a cross server the teleport tab is hidden; a map change closes it.
#pragma once

#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class mapBaseView : public BaseMidView {
  CLIENT_CLASS(mapBaseView, BaseMidView, "qvgame.miniMap.view.mapBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseMidView::deactive(); }
  void addAllGlobalEventHandler() override;
};

}  // namespace game
