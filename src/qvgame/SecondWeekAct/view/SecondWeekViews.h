// The second-week family's windows: the week activities' tab window and the
// surprise-feedback offer (today's recharge towards the offer's need, its
// reward, claim or go-recharge, and a refresh that asks for another offer).
#pragma once

#include "core/base/Value.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseActView.h"

namespace game {

class SecondWeekActView : public BaseActView {
  CLIENT_CLASS(SecondWeekActView, BaseActView, "qvgame.SecondWeekAct.view.SecondWeekActView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView::deactive(); }
};

class ActTypeJXFK : public BaseView {
  CLIENT_CLASS(ActTypeJXFK, BaseView, "qvgame.SecondWeekAct.view.ActTypeJXFK")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeJXFK.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;

  // The current offer row (stage + 10 for the merge record), or nil.
  core::Value currentRow() const;
  void redraw();
  void onGet();
  void onRefresh();
  bool drawn() const { return gotOffer_; }

 private:
  core::Value offer_, deposit_;
  int64_t offerType_ = 0;
  bool gotOffer_ = false;
};

}  // namespace game
