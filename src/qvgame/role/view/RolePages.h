// The pages of the character window: the own sheet (header, attributes and
// worn gear; a double tap takes a piece off), the reincarnation page and the
// aptitude page the sheet opens.
#pragma once

#include <set>

#include "core/uiutil/EffectShows.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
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

class RoleView : public RolePage, public RoleSheet {
  CLIENT_CLASS(RoleView, RolePage, "qvgame.role.view.RoleView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/roleView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void close() override;
  void addAllGlobalEventHandler() override;
  void updateAll() override;
  void updateSkillPower() override;

  // The page type shown (1 legend, 2 normal, 3 killer, 4 ancient holy), and
  // the page a switch button leads to from a page.
  int pageType() const { return pageType_; }
  static int nextPageType(int from, bool holyOpen, bool secondMerge, bool killerOpen);
  void switchPage();
  // The god-gear sub-page (1 to 5; 0 before the second merge).
  int subPage() const { return subPage_; }
  void selectSubPage(int k);
  // The ancient holy page shows the holy armour, or the god souls.
  bool holyArmourShown() const { return holyShown_; }
  // The holy-armour grids whose part effect plays, and whether the kill-god
  // stands in the figure's place.
  const std::set<int64_t>& holyEffectParts() const { return holyEffects_; }
  bool killGodShown() const { return killGod_ != nullptr; }
  // The peak war-god icon: the supreme suit skill's window.
  void showSupremeSkill();
  void toggleHoly();
  // A tap on a cell showing a piece of a package. The first tap opens a
  // click window; when it ends, exactly two taps take the piece off and any
  // other count shows its tip. A tap on another piece meanwhile only resets
  // the count.
  void onCellTap(int64_t package, int64_t grid);
  void endTapWindow();
  // The PK-washing potions that clear a PK value: one a hundred, above 1000
  // only what lies over it.
  static int64_t pkWashCount(int64_t pk);
  // The attribute list's texts of row `index` (0-based): the value (with
  // its maximum: "a/b" for the three pools, "a-b" for attack and defences;
  // percentages as "12.34%"), and the second value of a two-value row.
  static std::pair<std::string, std::string> attributeTexts(size_t index);
  // The row the show-more button scrolls to next from `target`.
  static int nextMoreTarget(int target);
  int moreTarget() const { return moreTarget_; }
  void onShowMore();
  // The revive ring's cooldown bar: ticks once a second while the skill cools.
  bool reviveBarTicking() const { return reviveTimer_ != core::kNoTimer; }

 private:
  void drawHeader();
  void drawAttributes();
  void applyPage();
  void drawGear();
  void drawExtra();
  void drawLegend();
  void showSuitButtons();
  void drawKillerCell(qv::Widget* cell, int64_t n);
  void drawKiller();
  void drawSubPage();
  void drawHoly();
  // The official seal: the rank seal of the official-rank top three, else the
  // worn seal, else an obtain overlay.
  void drawSeal();
  void onSealTap();
  // The bottom row: mount, wing and the three spirit stoves.
  void drawTreasure();
  void onTreasureTap(int cell);
  void drawPk();
  void onPkWash();
  void refreshReviveBar();
  void tickReviveBar();
  // The player's figure as the world shows it; the kill-god and holy pages
  // and the later god-gear sub-pages leave it empty.
  void drawFigure();
  // Draws a cell from a package's grid, or its placeholder; binds its tap.
  bool drawCell(qv::Widget* cell, int64_t package, int64_t grid, const std::string& placeholder);
  void show(const std::string& name, bool on);
  // A cell's obtain overlay: shown with its label while the cell is empty;
  // its plus button follows the jump link (none: does nothing).
  void drawOverlay(qv::Widget* cell, bool shown, const std::string& label, const std::string& link,
                   const char* button = "add", const char* text = "lab");
  int pageType_ = RoleConsts::PAGE_NORMAL;
  int moreTarget_ = RoleConsts::SheetMoreStart;
  bool looped_ = false;  // the looping effects are on
  int subPage_ = 0;
  bool secondMerge_ = false, holyOpen_ = false, holyShown_ = true;
  std::map<std::pair<int64_t, int64_t>, int64_t> remembered_;
  // Holy-armour grids whose part effect plays; it stays for the sheet's life.
  std::set<int64_t> holyEffects_;
  // The peak war-god icon's glow while the supreme suit is complete.
  core::EffectShows::EffectPtr supremeGlow_;
  core::EffectShows::EffectPtr killGod_;  // (package, grid) -> item type drawn last
  int tapCount_ = 0;
  std::optional<std::pair<int64_t, int64_t>> tapped_;  // (package, grid) of the first tap
  core::Value tappedItem_;
  core::TimerId tapTimer_ = core::kNoTimer;
  core::TimerId reviveTimer_ = core::kNoTimer;
};

class role_zhuansheng : public RolePage {
  CLIENT_CLASS(role_zhuansheng, RolePage, "qvgame.role.view.role_zhuansheng")

 public:
  static void declareClassValues(core::ClassValues& v);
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
  // The aptitude level the points were drawn or flown to last.
  int64_t shownLevel() const { return shownLevel_; }
  // The level the glow flies or flew to; 0 before any flight.
  int64_t flightLevel() const { return flightLevel_; }

 private:
  void onCombatChange();
  void drawInfo();
  void drawItems();
  void drawPoints();
  void drawCover();
  // The glow flies from the left backdrop's start to the point of `level`,
  // bursts there once and then stays on the point.
  void playFlight(int64_t level);
  void land(int64_t level);
  int64_t shownLevel_ = 0;
  int64_t litPoints_ = 0;
  int64_t flightLevel_ = 0;
};

}  // namespace game
