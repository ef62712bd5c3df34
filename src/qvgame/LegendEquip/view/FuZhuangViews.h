// The sub-equipment tab of the legend window: a tab container over three
// pages that share one layout (each skin under its page's name), the five-element beads (positions 17 to 21 of
// the legend package) and the mount's and the wings' god equipment
// (positions 5 to 8 of their own packages). Each page lists its positions,
// under each the levels up to the next one; the right side composes the
// first piece of an empty position or raises the worn one a level.
#pragma once

#include <tuple>
#include <utility>

#include <cstdint>
#include <string>
#include <vector>

#include "core/managers/TimerManager.h"
#include "core/uiutil/WidgetKit.h"
#include "qvgame/LegendEquip/LegendEquipController.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class FuZhuangBaseView : public BaseBigView3 {
  CLIENT_CLASS(FuZhuangBaseView, BaseBigView3, "qvgame.LegendEquip.view.FuZhuangBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& o) { BaseBigView3::ctor(o); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onChangePage(int index, BaseView* page) override;

 private:
  bool tabsPlaced_ = false;
};

// The two-level menu and the right side's tiles both pages kinds share.
class SubEquipPage : public BaseView {
  CLIENT_CLASS(SubEquipPage, BaseView, "qvgame.LegendEquip.view.SubEquipPage")

 public:
  struct Entry {
    std::string name;
    int64_t position = 0;
    std::vector<int64_t> types;  // levels 1 to n
  };
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void close() override;
  void addAllGlobalEventHandler() override;
  // As a tap on a position entry, and on a level under the open entry.
  void clickEntry(int entry);
  void clickLevel(int secondId);
  void onCompose();
  // The item type the selection aims at.
  virtual int64_t getSelectItemId() const = 0;
  const std::string& tipsText() const { return tipsTxt_; }
  int firstIndex() const { return firstIndex_; }
  int secondIndex() const { return secondIdx_; }
  // The level sub-entries an entry lists now: up to the next level, at most the last.
  int levelsListed(int entry) const;
  bool entryRed(int entry) const;

 protected:
  virtual std::vector<Entry> entries() const = 0;
  // The level worn in a position; an empty one counts one below the first level.
  virtual int64_t wornLevel(int64_t position) const = 0;
  // The level of an entry's first sub-entry.
  virtual int64_t firstLevel() const { return 1; }
  // Whether a rebuild keeps the selected level (else it falls to the entry's first).
  virtual bool keepsLevel() const { return false; }
  virtual bool badge(int entry) const = 0;
  // Whether an item event (a count change, or an item's) asks for a redraw.
  virtual bool refreshOn(const core::Value& event, bool countChange) const = 0;
  virtual double refreshDelay() const = 0;
  virtual void setComposeInfo() = 0;
  virtual void send() = 0;
  virtual int helpText() const = 0;
  virtual int jumpId() const = 0;
  // Where the ways-to-get panel stands from the link (none: beside it).
  virtual std::pair<float, float> jumpOffset() const { return {0, 0}; }
  void selectMenue();
  void showPanel(bool compose);
  void showTile(const std::string& path, int64_t itemType);
  void setCount(const std::string& path, int64_t have, int64_t need);
  void resetTile(const std::string& path);
  const Entry* current() const;

  int firstIndex_ = 1;
  int secondIdx_ = 101;
  std::string tipsTxt_;

 private:
  void onFirst(int entry, bool expanded);
  std::vector<Entry> built_;
  core::TimerId refresh_ = core::kNoTimer;
  core::WidgetKit::ListMenuOps ops_;
};

// The five-element beads: the state starts afresh at every opening.
class WuXingEquipComposite : public SubEquipPage {
  CLIENT_CLASS(WuXingEquipComposite, SubEquipPage, "qvgame.LegendEquip.view.WuXingEquipComposite")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/WuXingEquipComposite.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  int64_t getSelectItemId() const override;

 protected:
  std::vector<Entry> entries() const override;
  int64_t wornLevel(int64_t position) const override;
  bool badge(int entry) const override;
  bool refreshOn(const core::Value& event, bool countChange) const override;
  double refreshDelay() const override { return 0.2; }
  void setComposeInfo() override;
  void send() override;
  int helpText() const override { return 160; }
  int jumpId() const override { return 123; }

 private:
  int64_t reqItemType_ = 0;  // the material of the last request
  int pageIndex_ = 1;
};

// The four rare hot-blood pieces, levels 5 to 15, behind the hot-blood
// container's "稀有" tab: an empty slot leads to where the piece is won.
class LegendRarePartView : public SubEquipPage {
  CLIENT_CLASS(LegendRarePartView, SubEquipPage, "qvgame.LegendEquip.view.LegendRarePartView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/LegendRarePartView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  int64_t getSelectItemId() const override;
  // A tab index handed on: the menu of that group is built again (only
  // group 1 exists; another index is ignored).
  void onChangePage(int index);

 protected:
  std::vector<Entry> entries() const override;
  int64_t wornLevel(int64_t position) const override;
  int64_t firstLevel() const override { return 5; }
  bool badge(int entry) const override;
  bool refreshOn(const core::Value& event, bool countChange) const override;
  double refreshDelay() const override { return 0.2; }
  void setComposeInfo() override;
  void send() override;
  int helpText() const override { return 173; }
  int jumpId() const override { return 126; }
  std::pair<float, float> jumpOffset() const override { return {50, 70}; }
  // Where an empty slot's "前往获取" of entry `entry` leads.
  virtual std::string emptyLink(int entry) const;

 private:
  int64_t reqItemType_ = 0;  // the material of the last request
  int pageIndex_ = 1;
};

// The seven special rings, levels 1 to 15, behind the special ring
// container's one tab: the rare page's twin over the ring positions.
class LegendTeJieView : public LegendRarePartView {
  CLIENT_CLASS(LegendTeJieView, LegendRarePartView, "qvgame.LegendEquip.view.LegendTeJieView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/LegendTeJieView.ui"); }
  void active(const ViewArgs& args) override { LegendRarePartView::active(args); }
  void deactive() override {}

 protected:
  std::vector<Entry> entries() const override;
  int64_t firstLevel() const override { return 1; }
  bool badge(int entry) const override;
  int helpText() const override { return 174; }
  int jumpId() const override { return 127; }
  std::string emptyLink(int entry) const override;
};

// The mount's (family 2) and the wings' (family 3) god equipment; the
// selection is kept while the page lives.
class GodSubEquipPage : public SubEquipPage {
  CLIENT_CLASS(GodSubEquipPage, SubEquipPage, "qvgame.LegendEquip.view.GodSubEquipPage")

 public:
  void active(const ViewArgs& args) override;
  void deactive() override {}
  int64_t getSelectItemId() const override;

 protected:
  virtual int64_t family() const = 0;
  virtual int package() const = 0;
  virtual int64_t material() const = 0;
  virtual std::string topTip() const = 0;
  virtual std::vector<std::string> names() const = 0;
  // The wing page refuses a raise from the last level itself.
  virtual bool refusesAtTop() const { return false; }
  std::vector<Entry> entries() const override;
  int64_t wornLevel(int64_t position) const override;
  bool badge(int entry) const override;
  bool refreshOn(const core::Value& event, bool countChange) const override;
  double refreshDelay() const override { return 0.5; }
  bool keepsLevel() const override { return true; }
  void setComposeInfo() override;
  void send() override;
  int jumpId() const override { return 124; }
  void showLevel(const std::string& path, int64_t level);
};

class FuZhuangComposite : public GodSubEquipPage, public LegendKindPage {
  CLIENT_CLASS(FuZhuangComposite, GodSubEquipPage, "qvgame.LegendEquip.view.FuZhuangComposite")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/FuZhuangComposite.ui"); }
  void active(const ViewArgs& args) override { GodSubEquipPage::active(args); }
  void deactive() override {}
  // The tab index the containers hand on: only group 1 exists, which rebuilds the menu.
  void updateViewInfo(int index) override;

 protected:
  int64_t family() const override { return 2; }
  int package() const override;
  int64_t material() const override { return 4080009; }
  std::string topTip() const override { return "坐骑神装已满级"; }
  std::vector<std::string> names() const override { return {"头  甲", "座  鞍", "缰  绳", "蹄  铁"}; }
  int helpText() const override { return 141; }

 private:
  int pageIndex_ = 1;
};

class FuZhuangComposite_wing : public GodSubEquipPage {
  CLIENT_CLASS(FuZhuangComposite_wing, GodSubEquipPage, "qvgame.LegendEquip.view.FuZhuangComposite_wing")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/FuZhuangComposite_wing.ui"); }
  void active(const ViewArgs& args) override { GodSubEquipPage::active(args); }
  void deactive() override {}

 protected:
  int64_t family() const override { return 3; }
  int package() const override;
  int64_t material() const override { return 4080010; }
  std::string topTip() const override { return "翅膀神装已满级"; }
  std::vector<std::string> names() const override { return {"灵  羽", "灵  冠", "灵  饰", "灵  配"}; }
  bool refusesAtTop() const override { return true; }
  int helpText() const override { return 179; }
};

}  // namespace game
