// The shop window: five tabs on the big tab frame. Tab 1 is the mystery
// page; tabs 2 to 5 share the product page, which lists one shop page's
// offered rows, shows the selected row in a detail panel and buys it. The
// selection is the row's id: when the list changes under it (a
// once-per-person row sold, the day turning) the page keeps that row where
// it now stands, or falls back to the first row with the amount reset, so a
// tap on buy always buys the row the player sees.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mall/MallController.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

// The currency's name in the shop's texts.
std::string mallMoneyName(int64_t code);
// The 1-based position of the row with id `rowId` in `rows`, or nothing.
std::optional<size_t> mallRowPosition(const std::vector<core::Value>& rows, int64_t rowId);
// The selection after the list changed: the same row when it is still
// offered (the amount kept, clamped to what is left), else the first row
// with the amount reset to min(1, units left). {row id (0: none), amount}.
struct MallSelection {
  int64_t rowId = 0;
  int64_t amount = 1;
};
MallSelection mallReselect(const std::vector<core::Value>& rows, const MallSelection& old,
                           const std::function<int64_t(const core::Value& row)>& unitsLeft);
// An amount typed into the amount field: digits only, at most ten of them,
// clamped to the units left; nothing for any other text.
std::optional<int64_t> mallTypedAmount(const std::string& text, int64_t unitsLeft);

class newMallBaseView : public BaseBigView4 {
  CLIENT_CLASS(newMallBaseView, BaseBigView4, "qvgame.mall.view.newMallBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseBigView4::deactive(); }
  void onChangePage(int index, BaseView* page) override;
  std::optional<bool> showPageBtn(int) override { return true; }
  // The shop page a tab shows (tab 5 shows page 6).
  static int64_t pageOfTab(int tab) { return tab == 5 ? MallDefine::MallPageConst::Page_Vip : tab; }
};

class newMallView : public BaseView, public MallProductPageApi {
  CLIENT_CLASS(newMallView, BaseView, "qvgame.mall.view.newMallView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/newMallView.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;

  void updateView(int64_t page) override;
  // Selects the row of that id (a tile's touch).
  void selectRow(int64_t rowId);
  void setBuyNumAndCost();
  void setBtnState();
  void updateLimit();
  void showBuyAllItems();
  void pressBuy();
  void typed(const std::string& text);

  int64_t curPage() const { return curPage_; }
  int64_t selectedRow() const { return selection_.rowId; }
  int64_t buyNum() const { return selection_.amount; }
  const std::vector<core::Value>& itemConfig() const { return itemConfig_; }

 private:
  const core::Value* selected() const;
  int64_t unitsLeft(const core::Value& row) const;
  void fillTiles();
  void setSelectDetail();
  int64_t curPage_ = 0;
  std::vector<core::Value> itemConfig_;
  MallSelection selection_;
};

class newMysteralStore : public BaseView {
  CLIENT_CLASS(newMysteralStore, BaseView, "qvgame.mall.view.newMysteralStore")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/newMysteralStore.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { enableUpdate(false); }
  void addAllGlobalEventHandler() override;
  void onUpdate(double dt) override;

  void buySlot(int64_t slot);
  void buyAll();
  void redraw();
  // The confirmation text of buying all, "" when both sums are 0.
  static std::string buyAllText(int64_t diamonds, int64_t coins);

 private:
  void refresh();
  void tick();
  double elapsed_ = 0;
};

class mallYuLanView : public BaseView {
  CLIENT_CLASS(mallYuLanView, BaseView, "qvgame.mall.view.mallYuLanView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mallYuLanView.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
};

}  // namespace game
