// The warehouse tab: the warehouse grid on the left and the bag grid on the
// right, four tiles a row, three filter pages shared by both sides, a tidy
// button held back for 4 s after every press, the VIP button and moving items
// across by double tap. Warehouse tiles beyond the capacity the player's VIP
// level gives are locked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/managers/TimerManager.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class newBagCangKu : public BaseView {
  CLIENT_CLASS(newBagCangKu, BaseView, "qvgame.bag.view.newBagCangKu")

 public:
  static constexpr int kTilesPerRow = 4;
  static constexpr double kTidyBlock = 4.0;
  enum Side : int { Warehouse = 0, Bag = 1 };

  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/newBagCangKu.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override;

  // The warehouse capacity of a VIP level.
  static int64_t capacityOfVip(int64_t vip);
  // The lock picture of warehouse tile n (from 1) beyond the capacity.
  static std::string lockPicture(int64_t n);

  // Selects filter page k (1 to 3) on both sides.
  void selectPage(int k);
  // A tap on tile n (from 1) of a side.
  void onTap(Side side, int64_t n);
  void onTidy();
  int page() const { return ckPage_; }
  int rowCount(Side side) const;
  const std::vector<core::Value>& items(Side side) const { return side == Warehouse ? cangKuData_ : bagData_; }
  int64_t realNum() const { return realNum_; }
  // The tile widget of tile n of a side while its row is built, or nullptr.
  qv::Widget* tile(Side side, int64_t n) const;

 private:
  void fetch(Side side);
  void setRows(Side side);
  void fillRow(Side side, qv::Widget* row, int index);
  void drawTile(Side side, qv::Widget* tile, int64_t n);
  void drawLabels();
  void onUpdateItem(const core::Value& record);
  void onSynchroEnd(const core::Value& packageType);
  void endTap(core::Value record, Side side);

  int ckPage_ = 1, bagPage_ = 1;
  std::vector<core::Value> cangKuData_, bagData_;
  int64_t realNum_ = 0;
  int64_t curIndex_[2] = {0, 0};
  bool canTie_ = true;
  int taps_ = 0;
  int64_t tapItem_ = 0;
  core::TimerId tapTimer_ = core::kNoTimer;
  core::TimerId tidyTimer_ = core::kNoTimer;
};

}  // namespace game
