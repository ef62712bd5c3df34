// The entry window of a boss NPC with conditions of its own: its map's cost
// (bound gold, or an item with a quick purchase; free from a VIP level when
// the map says so) and the NPC's own gate (level and VIP, the red-moon
// temple's diamonds and merge, the dragon land's merge, a VIP level, the
// spirit-injection total, or else level and cost). The enter button sends
// the NPC's first dialogue event and closes; a gate not met says so (or
// offers recharging) and sends nothing. A free VIP level waives the cost
// only: the level, VIP, merge and spirit-injection gates still hold. One
// press is one request.
#pragma once

#include <cstdint>
#include <string>

#include "core/base/Value.h"
#include "qvgame/boss/view/bossEnterView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class bossEnterView2 : public BaseEnterView {
  CLIENT_CLASS(bossEnterView2, BaseEnterView, "qvgame.boss.view.bossEnterView2")

 public:
  static constexpr int kAwards = 3;
  // Blocking codes: 1 VIP below the level NPC's, 2 too few diamonds (both offer
  // recharging), 3 VIP below the map's (a tip and the recharge window).
  enum Code { kNone = 0, kVipForLevelNpc = 1, kDiamonds = 2, kVip = 3 };

  struct Input {
    int64_t npcId = 0;
    bossEnterView::Terms terms;
    int64_t reqVip = 0, gold = 0;  // the map's VIP level and diamonds asked
    int64_t level = 0, rebirths = 0, vip = 0;
    int64_t held = 0;       // of the cost (bound gold or the item)
    std::string costName;   // in its colour
    int64_t diamonds = 0;   // unbound diamonds, which the red-moon temple takes
    int64_t mergeDay = 0, spiritTotal = 0;
  };
  struct Verdict {
    std::string line;  // empty: the skin's own text stays
    bool keepLine = false;
    int code = kNone;
    std::string text;  // a refusal to show
    bool blocked() const { return code != kNone || !text.empty(); }
  };
  static Verdict judge(const Input& in);

  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseEnterView::deactive(); }
  void update(int64_t npcId) override;

  void enter();
  int64_t npcId() const { return npcId_; }
  int64_t buyItem() const { return buyItme_; }
  const Verdict& verdict() const { return verdict_; }

 private:
  int64_t npcId_ = 0, buyItme_ = 0;
  Verdict verdict_;
  bool sent_ = false;
};

}  // namespace game
