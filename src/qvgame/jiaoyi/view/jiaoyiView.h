// The trade window of an open trade: the partner's side (name, up to four
// items, coins and ingots), the player's side as the server accepted it,
// the player's tradeable bag items in pages of twenty and the player's
// holdings. The player puts items up and takes them down, enters amounts,
// locks the side and confirms. Any change of either offer unlocks both
// sides, as the server does. Closing the window ends the trade it showed,
// and only that one.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class jiaoyiView : public BaseBigView2 {
  CLIENT_CLASS(jiaoyiView, BaseBigView2, "qvgame.jiaoyi.view.jiaoyiView")

 public:
  static constexpr int kPageTiles = 20;
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void deactive() override {}
  void dtor();
  void active(const ViewArgs& args) override;
  void addAllGlobalEventHandler() override;

  // Taps.
  void tapBagTile(int n);     // n from 1 on the current page
  void tapOwnSlot(int slot);  // 1..4
  void tapOtherSlot(int slot);
  void tapAmount(int kind);   // 1 ingots, 2 coins
  void onLock();
  void onTrade();
  void turnPage(int step);
  // The amount entry's answer: ingots, or coins.
  void setAmount(int kind, int64_t value);

  bool locked() const { return locked_; }
  bool confirmed() const { return confirmed_; }
  bool tradeEnabled() const { return tradeEnabled_; }
  int page() const { return page_; }
  int pageCount() const;
  // The tradeable records in their places (a nil place: put up).
  std::vector<core::Value> bagPlaces() const;

 private:
  void drawSides();
  void drawBag();
  void drawHoldings();
  void drawLockMarks();
  void setTradeEnabled(bool on);
  void onOfferChanged();
  void onOtherOperator();
  bool refuseWhileLocked();
  const core::Value* recordOf(int64_t itemId) const;

  std::vector<core::Value> tradeable_;
  int64_t serial_ = 0;
  int page_ = 1;
  bool locked_ = false;
  bool confirmed_ = false;     // the player pressed trade
  bool otherConfirmed_ = false;
  bool tradeEnabled_ = false;
  int64_t otherOperator_ = -1;
};

// The amount entry of the trade window: ingots (kind 1) or coins in units of
// ten thousand (kind 2), bounded by the unbound holding.
class jiaoyi_input_view : public BaseView {
  CLIENT_CLASS(jiaoyi_input_view, BaseView, "qvgame.jiaoyi.view.jiaoyi_input_view")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void updateView(int kind, std::function<void(int kind, int64_t value)> callFunc);

  void onTyped(const std::string& text);
  void step(int delta);
  void onConfirm();
  int64_t amount() const { return amount_; }
  int64_t maximum() const { return max_; }

 private:
  void show();
  int kind_ = 1;
  int64_t amount_ = 0, max_ = 0;
  std::function<void(int, int64_t)> callFunc_;
};

// The trade applications received: one row per application with the
// applicant's name and level, refuse and agree.
class jiaoyiApplyView : public BaseView {
  CLIENT_CLASS(jiaoyiApplyView, BaseView, "qvgame.jiaoyi.view.jiaoyiApplyView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void deactive() override {}
  void dtor();
  void active(const ViewArgs& args) override;
  void addAllGlobalEventHandler() override;

  void onClickRefuse(int64_t pid);
  void onClickAgreed(int64_t pid);
  const std::vector<int64_t>& rows() const { return rows_; }

 private:
  void rebuild();
  void answer(int64_t kind, int64_t pid);
  std::vector<int64_t> rows_;  // applicants' ids, one row each
};

}  // namespace game
