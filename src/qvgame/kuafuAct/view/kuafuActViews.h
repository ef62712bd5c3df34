// The arena window: its tab window with the arena page (the record, the open
// teams or the own team, the leader's conditions and the matching), and the
// two prize windows of the page's menus (dan prizes and daily tasks).
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "qvgame/boss/view/bossBasePage.h"
#include "qvgame/kuafuAct/model/kuafuActModel.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class kuafuActBaseView : public BaseBigView {
  CLIENT_CLASS(kuafuActBaseView, BaseBigView, "qvgame.kuafuAct.view.kuafuActBaseView")
 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseBigView::deactive(); }
  // Selects page `index1` and, inside it, page `index2`.
  void changePage(int index1, int index2);
};

class kuafuActBattle : public bossBasePage {
  CLIENT_CLASS(kuafuActBattle, bossBasePage, "qvgame.kuafuAct.view.kuafuActBattle")
 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { bossBasePage::deactive(); }
};

class kuafuActPage3V3 : public BaseView, public TabPageContract {
  CLIENT_CLASS(kuafuActPage3V3, BaseView, "qvgame.kuafuAct.view.kuafuActPage3V3")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/kuafuActPage3V3.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}

  void refreshRecord();
  void refreshTeam();
  void refreshList();
  int64_t zsLv() const { return zs_Lv_; }
  bool hasTeam() const { return hasTeam_; }

  // The buttons' actions (the widgets are bound to them).
  void quickMatch();
  void createOrMatch();
  void rowAction(int64_t id);
  void pickLevel(int entry);
  void clickZs();
  void clickGuild(bool fromLabel);

 private:
  void fillRow(qv::Widget* row, int n);
  bool leader() const;
  void sendCondition(bool zsOn, bool guildOn);
  bool hasTeam_ = false;
  std::optional<ArenaTeam> myteam_;
  std::map<int, qv::Widget*> rows_;
  int64_t zs_Lv_ = 10;
};

// The dan prize window and the daily task window: one family.
class kuafu3V3PrizeView : public BaseView {
  CLIENT_CLASS(kuafu3V3PrizeView, BaseView, "qvgame.kuafuAct.view.kuafu3V3PrizeView")
 public:
  void active(const ViewArgs& args) override;
  void deactive() override {}
  // Whether row n (from 1) shows claimed and claimable marks now.
  bool claimed(int n) const;
  bool claimable(int n) const;
  void claim(int n);

 protected:
  virtual bool danWindow() const = 0;
  void refresh();
  void fillRow(qv::Widget* row, int n);
  core::Value rows() const;
  bool conditionMet(const core::Value& row) const;
  std::map<int, qv::Widget*> rows_;
  int64_t flag_ = 0;
};

class kuafu3V3DanView : public kuafu3V3PrizeView {
  CLIENT_CLASS(kuafu3V3DanView, kuafu3V3PrizeView, "qvgame.kuafuAct.view.kuafu3V3DanView")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/kuafu3V3DanView.ui"); }
  void active(const ViewArgs& args) override { kuafu3V3PrizeView::active(args); }
  void deactive() override {}

 protected:
  bool danWindow() const override { return true; }
};

class kuafu3V3TaskView : public kuafu3V3PrizeView {
  CLIENT_CLASS(kuafu3V3TaskView, kuafu3V3PrizeView, "qvgame.kuafuAct.view.kuafu3V3TaskView")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/kuafu3V3TaskView.ui"); }
  void active(const ViewArgs& args) override { kuafu3V3PrizeView::active(args); }
  void deactive() override {}

 protected:
  bool danWindow() const override { return false; }
};

}  // namespace game
