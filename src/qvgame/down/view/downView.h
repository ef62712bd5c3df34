// The background download's screen: progress in MB, start or pause, and the
// claim of the download gift with its items.
#pragma once

#include "qvgame/down/downController.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class downView : public BaseView, public DownloadScreen {
  CLIENT_CLASS(downView, BaseView, "qvgame.down.view.downView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& o);
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override {}
  void onShow() override;

  void updateProgress() override;
  void onGiftTaken() override;

  void onClose(const qv::EventArgs&) { close(); }
  void onDownBtn(const qv::EventArgs&);
  void onGetBtn(const qv::EventArgs&);
  void onNothing(const qv::EventArgs&) {}
  void onAwardAdd(const qv::EventArgs& e);

 private:
  void showState();
  double downloadedMb() const;
  bool isDown_ = false;
  bool taken_ = false;
  core::Value prizeItems_, prizeNums_;
};

}  // namespace game
