// The settings window ("setBaseView"): a tab window of four pages
// (protection, system, pick-up, other; the last only while feature 2604 is
// open) with the side panel "setPublicView" beside it while it is shown.
// Pages write every change through the settings controller at once and keep
// nothing of their own beyond their widget bindings.
#pragma once

#include "qvgame/viewBase/BaseBigView.h"

namespace game {

// What the settings controller asks of the open settings window.
class SettingsWindow {
 public:
  virtual ~SettingsWindow() = default;
  // The defaults were restored: the page shown reads the settings again.
  virtual void setDefValues() = 0;
};

// What the window asks of each of its pages.
class SettingsPage {
 public:
  virtual ~SettingsPage() = default;
  // Shows the settings as they are now.
  virtual void initPage() = 0;
};

class setBaseView : public BaseBigView4, public SettingsWindow {
  CLIENT_CLASS(setBaseView, BaseBigView4, "qvgame.set.view.setBaseView")

 public:
  static constexpr int kOtherFeature = 2604;
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& o) { BaseBigView4::ctor(o); }
  void active(const ViewArgs& args) override;
  void deactive() override;
  void onShow() override;
  void onHide() override;
  void onChangePage(int index, BaseView* page) override;
  void setDefValues() override;
};

// The side panel: back to login, back to the role choice, restore defaults.
class setPublicView : public BaseView {
  CLIENT_CLASS(setPublicView, BaseView, "qvgame.set.view.setPublicView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onBackLogin(const qv::EventArgs&);
  void onBackRole(const qv::EventArgs&);
  void onRestore(const qv::EventArgs&);
};

}  // namespace game
