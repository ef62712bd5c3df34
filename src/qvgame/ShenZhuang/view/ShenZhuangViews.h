// The god equipment window and its page: the weapon and clothes entries, the
// selected entry's worn piece and the piece its next tier makes, what the
// tier asks (level and legend fragments), and the level-up press with its
// checks, confirmations and a lock that the server's answer, its refusal or
// a timeout lifts.
#pragma once

#include <cstdint>
#include <string>

#include "core/managers/TimerManager.h"
#include "qvgame/ShenZhuang/ShenZhuangController.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class ShenZhuangBaseView : public BaseMidView {
  CLIENT_CLASS(ShenZhuangBaseView, BaseMidView, "qvgame.ShenZhuang.view.ShenZhuangBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& o) { BaseMidView::ctor(o); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
};

class ShenZhuangView : public BaseView, public ShenZhuangPage {
  CLIENT_CLASS(ShenZhuangView, BaseView, "qvgame.ShenZhuang.view.ShenZhuangView")

 public:
  // How long a request may wait for its answer before the button frees itself.
  static constexpr double kAnswerSeconds = 5;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ShenZhuangView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void refresh() override;
  void selectEntry(int64_t entry);
  void onLevelUp();
  int64_t selected() const { return selected_; }
  bool upgrading() const { return upgrading_; }
  bool autoBuy() const;

 private:
  void drawEntries();
  void drawDetail();
  void send();
  void unlock();
  int64_t selected_ = 1;
  bool upgrading_ = false;
  core::TimerId answerTimer_ = 0;
};

}  // namespace game
