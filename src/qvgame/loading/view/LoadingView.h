// The loading view: a progress bar over the list of load steps.
#pragma once

#include "qvgame/mvc/BaseView.h"

namespace game {

class LoadingView : public BaseView {
  CLIENT_CLASS(LoadingView, BaseView, "qvgame.loading.view.LoadingView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/loadingView.ui"); }
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override { BaseView::deactive(); }
  void setProgress(size_t done, size_t total);
};

}  // namespace game
