// The synthesis window and its pages. Every page shows a menu on the left
// and a grid of six recipe tiles a page on the right: the target, the
// materials held against those needed, and the button that asks the server.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class heChengBaseView : public BaseBigView3 {
  CLIENT_CLASS(heChengBaseView, BaseBigView3, "qvgame.hecheng.view.heChengBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseBigView3::deactive(); }
  void close() override;
  void onChangePage(int index, BaseView* page) override;
  void onClickHelp();
  int lastPage() const { return last_; }

 private:
  int last_ = 1;
};

// The shared mechanics of the pages: the menu, the six-tile grid and its page dots.
class heChengPage : public BaseView {
  CLIENT_CLASS(heChengPage, BaseView, "qvgame.hecheng.view.heChengPage")

 public:
  static constexpr int kTiles = 6;
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  // The menu's entries (labels) and the selection of one.
  virtual std::vector<std::string> menuLabels() = 0;
  virtual void selectMenu(int index) = 0;
  virtual void fillTile(qv::Widget* tile, const core::Value& entry) = 0;
  virtual void onAction(const core::Value& entry) = 0;
  // The tile's icon tapped: the target's tips.
  virtual void onIcon(const core::Value& entry) = 0;
  // The badge a menu entry carries (0: none).
  virtual int64_t menuBadge(int) const { return 0; }
  // A change in the bag: the current page is filled again.
  virtual void onBagChanged() { refill(); }
  void setEntries(std::vector<core::Value> entries);
  void showGridPage(int page);
  void refill();
  int pageCount() const;
  int gridPage() const { return page_; }
  int menuIndex() const { return menu_; }
  const std::vector<core::Value>& entries() const { return entries_; }

 protected:
  void buildMenu();
  void setCount(qv::Widget* tile, int64_t held, int64_t needed);
  // The bobbing upgrade marker on the tile's icon: shown with its picture, or
  // hidden for an empty one.
  static void showMarker(qv::Widget* tile, const std::string& picture);
  // The marker of an equipment target: the bag's better-than-worn mark, once
  // enough is held.
  static std::string upgradeMark(int64_t target, bool enough);
  int menu_ = 0;

 private:
  std::vector<core::Value> entries_;
  int page_ = 1;
};

class heChengUpLevelView : public heChengPage {
  CLIENT_CLASS(heChengUpLevelView, heChengPage, "qvgame.hecheng.view.heChengUpLevelView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/hechengUplevel.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  std::vector<std::string> menuLabels() override;
  void selectMenu(int index) override;
  void fillTile(qv::Widget* tile, const core::Value& entry) override;
  void onAction(const core::Value& entry) override;
  void onIcon(const core::Value& entry) override;
  int64_t menuBadge(int index) const override;
  // A burst of bag changes refills once, 0.1 s after the last.
  void onBagChanged() override;

 private:
  std::vector<int64_t> levels_;
  core::TimerId refresh_ = core::kNoTimer;
};

class heChengSkillBook : public heChengPage {
  CLIENT_CLASS(heChengSkillBook, heChengPage, "qvgame.hecheng.view.heChengSkillBook")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/hechengSkillBook.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  std::vector<std::string> menuLabels() override { return {"合成技能书"}; }
  void selectMenu(int index) override;
  void fillTile(qv::Widget* tile, const core::Value& entry) override;
  void onAction(const core::Value& entry) override;
  void onIcon(const core::Value& entry) override;
  int64_t menuBadge(int index) const override { return index == 1 ? 972 : 0; }
};

// Equipment advance: a tier and an advance level chosen in the menu; a worn
// or bag piece one level lower and another of the same kind make the target.
class heChengJinJieView : public heChengPage {
  CLIENT_CLASS(heChengJinJieView, heChengPage, "qvgame.hecheng.view.heChengJinJieView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/hechengJinJie.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  std::vector<std::string> menuLabels() override;
  void selectMenu(int index) override;
  void fillTile(qv::Widget* tile, const core::Value& entry) override;
  void onAction(const core::Value& entry) override;
  void onIcon(const core::Value& entry) override;
  int64_t menuBadge(int index) const override;

 private:
  struct Choice {
    int64_t tier = 0, level = 0;
  };
  std::vector<Choice> choices_;
  std::string materialPrefix_, targetPrefix_;
};

// Combo-suit pieces of a stage decomposed into combo fragments.
class lianJiEquipFjView : public heChengPage {
  CLIENT_CLASS(lianJiEquipFjView, heChengPage, "qvgame.hecheng.view.lianJiEquipFjView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/lianJiEquipFj.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  std::vector<std::string> menuLabels() override { return {"1阶连击套装", "2阶连击套装"}; }
  void selectMenu(int index) override;
  void fillTile(qv::Widget* tile, const core::Value& entry) override;
  void onAction(const core::Value& entry) override;
  void onIcon(const core::Value& entry) override;
};

}  // namespace game
