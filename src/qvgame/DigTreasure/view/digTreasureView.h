// The digging window: names the current dig site, takes the player there
// (a flight to the site's map when elsewhere, then a walk to the cell),
// starts the dig on arrival and fills its bar while the server digs. A dig
// whose end the server never reports frees the go button after a while.
#pragma once

#include <cstdint>

#include "core/base/Value.h"
#include "qvgame/DigTreasure/DigTreasureController.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class digTreasureView : public BaseView, public DigWindowApi {
  CLIENT_CLASS(digTreasureView, BaseView, "qvgame.DigTreasure.view.digTreasureView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/digTreasureView.ui"); }
  void ctor(const ViewOptions& options);
  void dtor();
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void onUpdate(double dt) override;

  void pressGo();
  // The walk reached the site: the dig is asked, once per walk.
  void arrive();
  void setDigging(bool digging) override;
  bool digging() const { return digging_; }
  int64_t level() const { return level_; }

 private:
  bool showSite();
  void walk();
  bool atSite() const;
  int64_t level_ = 0, mapId_ = 0;
  bool digging_ = false;
  bool walking_ = false;
  double digTime_ = 0;
};

}  // namespace game
