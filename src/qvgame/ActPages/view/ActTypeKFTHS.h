// The opening sale: two packs side by side, each a skill (picture, name and
// description), a power figure and an effect, each bought for real money.
// The purchase is the family's: its record names the recharge product of
// each pack (`rechargeTab`), and the server marks the pack bought when the
// purchase is paid; the next fill then reads "已购买".
#pragma once

#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ActTypeKFTHS : public BaseActView2 {
  CLIENT_CLASS(ActTypeKFTHS, BaseActView2, "qvgame.ActPages.view.ActTypeKFTHS")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeKFTHS.ui"); }
  void ctor(const ViewOptions& options) { (void)options; }
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
  // The purchase of pack 1 or 2 (the button's "id").
  void buy(int64_t pack);
  // "已购买" or "%s元购买".
  static std::string priceText(bool bought, int64_t yuan);
  static constexpr int64_t kSkills[2] = {53005, 53006};

 private:
  void drawPack(int i);
  core::Value record_;
};

}  // namespace game
