// The pages of the character window: the own sheet (header, attributes and
// worn gear; a double tap takes a piece off), the reincarnation page and the
// aptitude page the sheet opens.
#pragma once

#include <cstdint>
#include <vector>

#include "qvgame/mvc/BaseView.h"
#include "qvgame/role/RoleController.h"

namespace game {

// A page that redraws whenever its tab shows it.
class RolePage : public BaseView {
  CLIENT_CLASS(RolePage, BaseView, "qvgame.role.view.RolePage")

 public:
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onShow() override;
  virtual void updateAll() {}

 protected:
  void setText(const std::string& name, const std::string& text);
  static RoleController* ctrl() { return RoleController::instance(); }
};

class RoleView : public RolePage {
  CLIENT_CLASS(RoleView, RolePage, "qvgame.role.view.RoleView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/roleView.ui"); }
  void active(const ViewArgs& args) override { RolePage::active(args); }
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void updateAll() override;
  // A tap on a worn-gear cell: the tip, or on the second tap within the
  // click window the piece is taken off.
  void onCellTap(int64_t grid, double now);

 private:
  void drawHeader();
  void drawAttributes();
  void drawGear();
  int64_t lastTapGrid_ = 0;
  double lastTapAt_ = -1;
};

class role_zhuansheng : public RolePage {
  CLIENT_CLASS(role_zhuansheng, RolePage, "qvgame.role.view.role_zhuansheng")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/role_zhuansheng.ui"); }
  void active(const ViewArgs& args) override { RolePage::active(args); }
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void updateAll() override;
  // The line shown (1 to 3, 0 none) and what its action does.
  int shownLine() const { return shownLine_; }
  void onLineClick(int line);

 private:
  void drawLines();
  void drawBlocks();
  void drawBall();
  int shownLine_ = 0;
  int lineEntry_[4] = {-1, -1, -1, -1};  // place in the requirement list per line
  int64_t shownMetem_ = -1;
};

class role_zizhi : public RolePage {
  CLIENT_CLASS(role_zizhi, RolePage, "qvgame.role.view.role_zizhi")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/role_zizhi.ui"); }
  void active(const ViewArgs& args) override { RolePage::active(args); }
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void updateAll() override;
  void onUse(int64_t itemType);

 private:
  void drawItems();
};

}  // namespace game
