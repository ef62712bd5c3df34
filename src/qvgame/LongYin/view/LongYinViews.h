// The dragon-seal exchange window: the slaughter-suit exchange tab, the seal
// exchange page (a level-1 seal of each position for the exchange material)
// and the seal decompose page (spare seals within the tier filter, picked by
// the player and destroyed only after a confirmation).
#pragma once

#include <cstdint>
#include <string>

#include "qvgame/LongYin/LongYinController.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"
#include "qvgame/viewBase/PickGrid.h"

namespace game {

class KExchangeBaseView : public BaseMidView {
  CLIENT_CLASS(KExchangeBaseView, BaseMidView, "qvgame.LongYin.view.KExchangeBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& o) { BaseMidView::ctor(o); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void doExt(int index) { selectPage(index); }
};

class LongYinExchange : public BaseView, public LongYinPage {
  CLIENT_CLASS(LongYinExchange, BaseView, "qvgame.LongYin.view.LongYinExchange")

 public:
  static constexpr int kRows = 5, kAttrFrames = 6;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/LongYinExchange.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onShow() override;
  // Any count change of a normal-bag item redraws the rows' badges and the right side.
  void addAllGlobalEventHandler() override;
  void refresh() override;
  void selectOffer(int index);
  void onExchange();
  int selected() const { return selected_; }

 private:
  int selected_ = 1;
};

class LongYinFJ : public BaseView, public LongYinPage {
  CLIENT_CLASS(LongYinFJ, BaseView, "qvgame.LongYin.view.LongYinFJ")

 public:
  static constexpr int kCells = 15;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/LongYinFJ.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onShow() override;
  void refresh() override;
  void tapCell(int cell);
  void turnPage(int delta);
  void chooseTier(int64_t index);
  void onDecompose();
  const PickSet& picks() const { return grid_.picks(); }
  // Targets that give 0 stay in the sum, as entries of 0.
  std::string yieldText() const { return grid_.yieldText(true); }
  int64_t tier() const { return tier_; }

 private:
  PickGrid grid_{kCells};
  int64_t tier_ = 1;
};

}  // namespace game
