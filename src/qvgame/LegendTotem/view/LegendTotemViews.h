// The totem window: the star-fate equipment page, the star-fate decompose
// page and the totem collection page, and the pop-up that announces a card
// activated by a donation.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "qvgame/LegendTotem/LegendTotemController.h"
#include "qvgame/boss/view/bossBasePage.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"
#include "qvgame/viewBase/PickGrid.h"

namespace game {

// The character window of the star fate and the totems: the star-fate window under its first tab, the totem
// page under its second.
class LegendTotemBaseView : public BaseMidView {
  CLIENT_CLASS(LegendTotemBaseView, BaseMidView, "qvgame.LegendTotem.view.LegendTotemBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& o) { BaseMidView::ctor(o); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onChangePage(int index, BaseView* page) override;
};

// The star-fate window: the equipment, decompose and exchange pages under a strip of its own.
class XingMingBaseView : public bossBasePage {
  CLIENT_CLASS(XingMingBaseView, bossBasePage, "qvgame.LegendTotem.view.XingMingBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { bossBasePage::deactive(); }
};

// Three stages of six slots; a locked slot names the tower floor that opens it.
class XingMingView : public BaseView, public TotemPage {
  CLIENT_CLASS(XingMingView, BaseView, "qvgame.LegendTotem.view.XingMingView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/XingMingView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void updateInfo() override;
  void selectStage(int64_t stage);
  // The arrows: the stage `step` stages on, round the three stages.
  void stepStage(int64_t step);
  static int64_t stageAfter(int64_t stage, int64_t step);
  void tapCell(int64_t cell);
  int64_t stage() const { return stage_; }
  int64_t selectedSlot() const { return slot_; }

 private:
  int64_t stage_ = 1, slot_ = 1;
};

// The spare pieces no better than the worn piece of their slot; the player
// picks, sees the yield, and is asked before they are destroyed.
class XingMingFJ : public BaseView, public TotemPage {
  CLIENT_CLASS(XingMingFJ, BaseView, "qvgame.LegendTotem.view.XingMingFJ")

 public:
  static constexpr int kCells = 15;
  static constexpr int64_t kQualities = 7;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/XingMingFJ.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void updateInfo() override;
  void tapCell(int cell);
  void turnPage(int delta);
  void onDecompose();
  // The quality filter: its list opens and closes; row k stands for quality 8 - k.
  void toggleQualityList();
  void showQualityList(bool open);
  void chooseQuality(int64_t quality);
  int64_t quality() const { return quality_; }
  const PickSet& picks() const { return grid_.picks(); }
  // What the picked pieces give, their levels' costs included: item type -> count.
  std::map<int64_t, int64_t> yield() const;
  std::string yieldText() const;

 private:
  PickGrid grid_{kCells};
  int64_t quality_ = 7;
  std::map<int64_t, TotemRules::Piece> shown_;  // the candidates by item id
};

// The exchange offers, each a stack of a material for a target piece; the
// selected offer's target (a star-fate piece's first level, or the item's
// description) and its cost. Opens on the first affordable offer.
class XingMingExchange : public BaseView, public TotemPage {
  CLIENT_CLASS(XingMingExchange, BaseView, "qvgame.LegendTotem.view.XingMingExchange")

 public:
  static constexpr int kRows = 5;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/XingMingExchange.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onShow() override;
  void updateInfo() override;
  // A row of the page shown (1..kRows); the offers run on over pages of kRows.
  void selectOffer(int row);
  void turnPage(int delta);
  void onExchange();
  // The selected offer's place in the whole list (from 1), and the page shown (from 1).
  int selected() const { return selected_; }
  int page() const { return page_; }
  int pages() const;

 private:
  std::vector<core::Value> offers_;
  int selected_ = 1;
  int page_ = 1;
};

// The collection types and their cards; the selected card's level, its next
// level's attributes and the donation that advances it.
class LegendTotemView : public BaseView, public TotemPage {
  CLIENT_CLASS(LegendTotemView, BaseView, "qvgame.LegendTotem.view.LegendTotemView")

 public:
  static constexpr int kCards = 16;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/LegendTotemView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void updateInfo() override;
  void selectType(int64_t type);
  void selectCard(int64_t index);
  int64_t type() const { return type_; }
  int64_t card() const { return card_; }
  // The collection rate of a type in whole percents, floored (5 of 12: 41).
  static int64_t collectRate(int64_t activated, int64_t cards);

 private:
  static constexpr int64_t kSuitStages = 3;
  void drawCardMarks(qv::Widget& w, const core::Value& row, int64_t index, int64_t level);
  void drawSuits(int64_t activated);
  int64_t type_ = 1, card_ = 1;
};

// A new star-fate piece, offered for wearing.
class XingMingGetNew : public BaseMiniView, public TotemPopup {
  CLIENT_CLASS(XingMingGetNew, BaseMiniView, "qvgame.LegendTotem.view.XingMingGetNew")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/XingMingGetNew.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void show(const core::Value& record) override;
  int64_t itemId() const { return itemId_; }

 private:
  int64_t itemId_ = 0, slot_ = 0;
};

// The worn piece of a slot (row "cur", "当前装备", no button) and the spare
// pieces of that slot, largest item type first, a page of kRows at a time,
// each with its name and level in its quality's colour, its attributes and its
// put-on. It keeps the pieces read when it was filled.
class XingMingChangTips : public BaseMiniView, public TotemPopup {
  CLIENT_CLASS(XingMingChangTips, BaseMiniView, "qvgame.LegendTotem.view.XingMingChangTips")

 public:
  static constexpr int kRows = 3;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/XingMingChangTips.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void show(const core::Value& slot) override;
  // Puts on the candidate of a row of the page shown (1..kRows).
  void putOn(int row);
  void turnPage(int by);
  int page() const { return page_; }
  int pages() const;
  const std::vector<core::Value>& candidates() const { return candidates_; }

 private:
  void drawPage();
  int64_t slot_ = 0;
  int page_ = 1;
  std::vector<core::Value> candidates_;
};

// A card's detail: its portrait, frame, stars and power, the attributes now
// and after the next level, what the next level needs and the button that
// activates or raises it by donating, with where its item is won.
class LegendTotemDetail : public BaseMiniView, public TotemCardView {
  CLIENT_CLASS(LegendTotemDetail, BaseMiniView, "qvgame.LegendTotem.view.LegendTotemDetail")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/LegendTotemDetail.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  // Draws card `index` of collection type `type`; nothing for a card that does not exist.
  void updateViewInfo(int64_t type, int64_t index) override;
  void onUp();
  int64_t type() const { return type_; }
  int64_t index() const { return index_; }

 private:
  int64_t type_ = 0, index_ = 0;
  core::Value reqItem_;  // the configuration of the item the next level needs
};

// The card a donation activated: its backdrop, name, portrait, frame and level-1 power.
class LegendTotemActive : public BaseMiniView, public TotemCardView {
  CLIENT_CLASS(LegendTotemActive, BaseMiniView, "qvgame.LegendTotem.view.LegendTotemActive")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/LegendTotemActive.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  // Draws card `index` of type `type`; nothing for a card that does not exist.
  void updateViewInfo(int64_t type, int64_t index) override;
};

}  // namespace game
