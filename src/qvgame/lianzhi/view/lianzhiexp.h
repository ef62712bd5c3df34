// The experience-refining window: the next refining's pills, price figure
// and the refinings left today, a countdown to the offer's end, and the
// refine button. Only the pills a refining asked here delivers are used.
#pragma once

#include <string>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

// The discount figure with one decimal: 59 gives "5.9折".
std::string lianzhiSaleText(int64_t value);

class lianzhiexp : public BaseView {
  CLIENT_CLASS(lianzhiexp, BaseView, "qvgame.lianzhi.view.lianzhiexp")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/lianzhiexp.ui"); }
  void ctor(const ViewOptions& options);
  void dtor();
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void onUpdate(double dt) override;
  void pressRefine();

 private:
  bool drawCounts();
  void drawReward();
  void countdown();
  void closeSoon();
  // The glow comes up and the title swells away over it, once per opening.
  void playOpening();
  core::Value curConfig_;
  double elapsed_ = 0;
};

}  // namespace game
