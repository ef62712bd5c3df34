// The windows of the tip service's item, reward and selection tips, its gain
// effects and its result panels. Each draws what the service keeps for it and
// hands its buttons back to the service, which closes it and runs the
// caller's callback.
#pragma once

#include <string>

#include "core/UIUtil.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

// Redraws an open tip window from the service's content.
void refreshTipWindow(BaseView* view);

// An item tile: the frame, the icon and the count (shared by the windows).
qv::Widget* makeTipTile(qv::Widget* parent, const std::string& name, const core::Award& award, float x, float y);

// The item tip: tile, name, text lines, up to two buttons.
class TipItemView : public BaseView {
  CLIENT_CLASS(TipItemView, BaseView, "qvgame.tip.view.TipItemView")
 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void refresh();

 private:
  void onLeft(const qv::EventArgs&);
  void onRight(const qv::EventArgs&);
  void onClose(const qv::EventArgs&);
};

// The contents of a reward box.
class TipBoxAwardsView : public BaseView {
  CLIENT_CLASS(TipBoxAwardsView, BaseView, "qvgame.tip.view.TipBoxAwardsView")
 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void refresh();

 private:
  void onClose(const qv::EventArgs&);
};

// The ways to get something, one button each.
class TipGetWayView : public BaseView {
  CLIENT_CLASS(TipGetWayView, BaseView, "qvgame.tip.view.TipGetWayView")
 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void refresh();

 private:
  void onClose(const qv::EventArgs&);
};

// The quantity window: minus, plus, the count, the price and two buttons.
class TipBuyNumView : public BaseView {
  CLIENT_CLASS(TipBuyNumView, BaseView, "qvgame.tip.view.TipBuyNumView")
 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void refresh();

 private:
  void onMinus(const qv::EventArgs&);
  void onPlus(const qv::EventArgs&);
  void onMax(const qv::EventArgs&);
  void onOk(const qv::EventArgs&);
  void onCancel(const qv::EventArgs&);
};

// The drop-down list, placed next to its anchor.
class TipSelectView : public BaseView {
  CLIENT_CLASS(TipSelectView, BaseView, "qvgame.tip.view.TipSelectView")
 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void refresh();

 private:
  void onClose(const qv::EventArgs&);
};

// The gain effects playing now, each a picture with its text.
class TipEffectView : public BaseView {
  CLIENT_CLASS(TipEffectView, BaseView, "qvgame.tip.view.TipEffectView")
 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onUpdate(double dt) override;
  void refresh();

 private:
  size_t drawn_ = static_cast<size_t>(-1);
};

// The end-of-instance panel: rewards, countdown, one or two buttons; or the
// wave instance's kills, experience and stage.
class TipFbResultView : public BaseView {
  CLIENT_CLASS(TipFbResultView, BaseView, "qvgame.tip.view.TipFbResultView")
 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onUpdate(double dt) override;
  void refresh();

 private:
  void onLeft(const qv::EventArgs&);
  void onRight(const qv::EventArgs&);
};

}  // namespace game
