/*
 * Plain functions over numbers and config tables: they hold no state, send nothing and touch no
 * widget, so the panel and the box window can call them again whenever their data changes.
 */
#include "qvgame/ringfuben/RingRules.h"

namespace game::ring {

std::optional<std::string> throwRefusal(int64_t floor, int64_t maxFloor, const std::array<bool, 3>& boxes,
                                        bool bossKilled) {
  if (floor >= maxFloor) return "已达最顶层";
  // A floor divisible by 10 returns here, before the boss is looked at: floor 20 with box 1 taken
  // passes even when bossKilled is false.
  if (floor % 10 == 0) return boxes[0] ? std::nullopt : std::optional<std::string>("请先领取免费宝箱好礼");
  if (!bossKilled) return "请先击杀BOSS";
  return std::nullopt;
}

std::array<bool, 3> boxBits(int64_t value) {
  // Value 10 is 2 + 8 and gives {true, false, true}: boxes 1 and 3 are taken.
  return {(value & 2) != 0, (value & 4) != 0, (value & 8) != 0};
}

std::optional<int64_t> goldPrice(const core::Value& highCost, int64_t n) {
  for (size_t i = 1; i <= highCost.size(); ++i) {
    const core::Value r = highCost.get(static_cast<int64_t>(i));
    if (r.get("min").asInt() <= n && n <= r.get("max").asInt()) return r.get("cost").asInt();
  }
  return std::nullopt;
}

NormalPrice normalPrice(int64_t freeCount, int64_t normalCost, int64_t used) {
  if (const int64_t left = freeCount - used; left > 0) return {0, "免费(" + std::to_string(left) + "次)"};
  return {normalCost, costText(normalCost)};
}

std::vector<Box> boxesOf(const core::Value& boxAward, int64_t floor) {
  core::Value list = boxAward.get(floor);
  // A floor without a list of its own takes row 10 of the config.
  if (!list.isTable()) list = boxAward.get(10);
  std::vector<Box> out;
  for (size_t i = 1; i <= list.size(); ++i) {
    const core::Value b = list.get(static_cast<int64_t>(i));
    out.push_back({b.get("item_type").asInt(), b.get("item_num").asInt(), b.get("cost").asInt()});
  }
  return out;
}

std::string costText(int64_t cost) { return cost == 0 ? "免费领取" : std::to_string(cost) + "元宝"; }

}  // namespace game::ring
