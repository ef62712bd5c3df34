// The revenge-buff notice of an instance: the level reached for the kill
// time and, while the main player carries the lake-revenge status, its power.
#pragma once

#include <optional>

#include "qvgame/mvc/BaseView.h"

namespace game {

class tipBuffFC : public BaseView {
  CLIENT_CLASS(tipBuffFC, BaseView, "qvgame.fuben.view.tipBuffFC")

 public:
  static void declareClassValues(core::ClassValues& v);
  // The level for a kill time: 2, 3, 5, 10, 15, 20, 25, 30, 40 give 1 to 9; any other 1.
  static int levelOf(double killTime);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  // power: the status's power in units of 1/10000, or none without the status.
  void updateInfo(double time, std::optional<double> power);

 private:
  void onClose(const qv::EventArgs&);
};

}  // namespace game
