// The auction window: a buying page of other sellers' listings with a type
// filter, a profession and level filter for equipment, price order and
// pages of twelve; a selling page with the player's own listings and the
// bag items that can be listed in pages of twenty. The choice is a place in
// the grid: a re-sort or a changed list leaves it where it is, marking the
// listing that now stands there, and buying asks first, naming that item and
// its price, so a listing that moved under the mark is not bought unseen.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/paimai/paimaiController.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class paimaiView : public BaseBigView2, public AuctionWindowApi {
  CLIENT_CLASS(paimaiView, BaseBigView2, "qvgame.paimai.view.paimaiView")

 public:
  static constexpr int kGridTiles = 12;
  static constexpr int kBagTiles = 20;
  static constexpr int kSellSlots = 8;
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void deactive() override {}
  void active(const ViewArgs& args) override;
  void addAllGlobalEventHandler() override;
  void updataItem() override;

  void selectPage(int page);
  void selectType(int64_t type);
  // The job and level filters: their option panels and a chosen option.
  void toggleOptions(const std::string& panel);
  void chooseJob(int64_t option);
  void chooseLevel(int64_t option);
  void togglePrice();
  void turnPage(int step);
  void tapTile(int n);
  void tapSellSlot(int i);
  void tapBagTile(int n);
  void turnBagPage(int step);
  void onBuy();

  int page() const { return page_; }
  int64_t type() const { return type_; }
  bool ascending() const { return ascending_; }
  int gridPage() const { return gridPage_; }
  int gridPages() const;
  int bagPage() const { return bagPage_; }
  int bagPages() const;
  // The selected place in the whole list (from 1; 0 for none).
  int selected() const { return selected_; }
  // The listing a tile (1..12) of the current page shows under the current order, or null.
  const Listing* listingAt(int n) const;
  // The listing at a place (from 1) of the whole list under the current order, or null.
  const Listing* listingAtPlace(int place) const;

 private:
  void rebuildGrid();
  void drawGrid();
  void drawSellPage();
  void readSellable();
  void drawGold();
  void drawBagGrid();

  int page_ = 0;
  int64_t type_ = 1;
  int64_t jobOption_ = 1, levelOption_ = 1;
  bool ascending_ = true;
  int gridPage_ = 1, bagPage_ = 1;
  int selected_ = 0;
  int64_t capacity_ = 0;
  std::vector<Listing> shown_;
  std::vector<core::Value> sellable_;
};

// The listing dialog: lists a bag item (amount and price) or withdraws an own listing.
class tipsPaimai : public BaseView, public AuctionDialogApi {
  CLIENT_CLASS(tipsPaimai, BaseView, "qvgame.paimai.view.tipsPaimai")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override {}
  void updataInfo(const core::Value& record) override;
  void onTyped(const std::string& text);
  void step(int delta);
  void onAction();
  int64_t amount() const { return amount_; }
  int64_t price() const { return price_; }
  bool withdrawal() const { return withdrawal_; }
  // The price a typed text stands for: a whole number of up to seven
  // digits; anything else reads as 0.
  static int64_t priceOf(const std::string& text);

 private:
  void drawFee();
  core::Value record_;
  bool withdrawal_ = false;
  int64_t max_ = 1, amount_ = 1, price_ = 1;
};

}  // namespace game
