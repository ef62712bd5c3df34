// The skill books of mount and wing: the rules the pages and the badges ask
// (which slot may take which book, what a replacement or removal costs and
// gives back, what the books are worth in a fight), the requests the pages
// send, and the main-screen offer of a better book. The server decides every
// outcome; the client sends and waits for its hw_magic_info.
#include <algorithm>
#include <set>

#include "config/ItemData.h"
#include "config/MagicData.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/utils/Arith.h"
#include "core/utils/Color.h"
#include "core/utils/Utility.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/ride/rideController.h"
#include "qvgame/tip/TipController.h"

namespace game {

namespace {
using core::Value;
// A stack record with no numeric pile count, or one of zero or less, stands for a single copy, so
// a book without that field still counts in the totals.
int64_t stackCount(const Value& record) {
  const Value pile = record.get("exdata").get(BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_PILE_NUM);
  return pile.isNumber() && pile.asInt() > 0 ? pile.asInt() : 1;
}
// The highest book level reachable from here: upBook refuses at 10, and the page badge stops
// looking for a next row there.
constexpr int64_t kBookTop = 10;
}  // namespace

int64_t rideController::bookQuality(int64_t itemType) { return ConfigManager::getItemColor(Value(itemType)).asInt(); }

std::string rideController::qualityColour(int64_t itemType) {
  const int64_t q = bookQuality(itemType);
  return core::Color::COLOR_ITEM_STR.has(q) ? core::Color::COLOR_ITEM_STR[q] : "#ffffff";
}

// Fills the cache on the first call and again whenever the player's job changes, since rows of
// another job must not leak into costs or fight power. The returned reference points into
// bookRows_ (or at the static empty map), so use it before a job change can clear the cache and
// don't keep it.
const std::map<int64_t, Value>& rideController::getMagicByItem_type(int64_t itemType) const {
  static const std::map<int64_t, Value> kNone;
  const int64_t job = MainPlayData::instance().getPlayerJob().asInt();
  if (job != bookRowsJob_) {
    bookRows_.clear();
    bookRowsJob_ = job;
    for (int64_t type = 1; type <= 2; ++type) {
      const Value rows = ConfigManager::getConfig("HWMagicData", Value(type));
      // Config rows count from 1. If the config is not a table the loop ends at once and that type
      // simply has no books.
      for (size_t i = 1; rows.isTable() && i <= rows.size(); ++i) {
        const Value row = rows.get(static_cast<int64_t>(i));
        if (row.get("prof").asInt() == job) bookRows_[row.get("item_type").asInt()][row.get("level").asInt()] = row;
      }
    }
  }
  // This test stands after the rebuild on purpose: a call with an id that is no book still leaves
  // the cache filled, which getXinFaItemByQuality relies on.
  if (getXinFaItemUtype(itemType) == 0) return kNone;
  auto it = bookRows_.find(itemType);
  return it == bookRows_.end() ? kNone : it->second;
}

// Compares kinds, which are the tens and hundreds digits of the item type: 1231 and 1235 both give
// 23, so they are one kind. An empty slot counts as kind 0.
bool rideController::isSameTypeWithPos(int64_t type, int64_t pos, int64_t itemType) const {
  const MagicSlot slot = getMagicInfoByPos(type, pos);
  return (slot.level > 0 ? getXinFayType(slot.item_type) : 0) == getXinFayType(itemType);
}

// The type comes from the book itself, so pos is always a slot of the book's own family. A book of
// a kind not yet learnt may push out whatever the slot holds. A learnt kind may only go over its
// own kind, and only with a strictly higher quality. An empty slot is never replaceable; that is
// learning.
bool rideController::isCanReplace(int64_t pos, int64_t itemType) const {
  const int64_t type = getXinFaItemUtype(itemType);
  const MagicSlot slot = getMagicInfoByPos(type, pos);
  if (!isHasLearnType(itemType)) return slot.level > 0;
  if (slot.level <= 0) return false;
  return getXinFayType(slot.item_type) == getXinFayType(itemType) && bookQuality(itemType) > bookQuality(slot.item_type);
}

// Narrower than isCanReplace: only books of a learnt kind count, so the badge marks a better copy
// of the slot's book and not every possible swap. The slot comes before the type here, the reverse
// of getMagicInfoByPos; both are int64_t, so swapped arguments would compile.
bool rideController::check_replace_red(int64_t pos, int64_t type) const {
  for (const auto& [itemType, count] : getLearnViewItemData(type))
    if (isHasLearnType(itemType) && isCanReplace(pos, itemType)) return true;
  return false;
}

// The badge lights for any one of three reasons: an occupied slot can be raised, an occupied slot
// has a better book of its kind in the bag, or an open empty slot could take a book of an unlearnt
// kind. The first slot that qualifies ends the search.
bool rideController::check_horse_wing_page(int64_t type) const {
  // Read once before the loop, because it depends on the type and not on the slot.
  const std::vector<int64_t> unlearned = getBagUnLearnIitem(type);
  for (int64_t pos = 1; pos <= 5; ++pos) {
    const MagicSlot slot = getMagicInfoByPos(type, pos);
    if (slot.level > 0) {
      if (slot.level < kBookTop) {
        const auto& rows = getMagicByItem_type(slot.item_type);
        auto next = rows.find(slot.level + 1);
        // The price of a step sits in the row it leads to: going from level 3 to 4 needs req_num
        // of row 4, paid in copies of the same book.
        if (next != rows.end() && BagController::countInBag(slot.item_type) >= next->second.get("req_num").asInt()) return true;
      }
      if (check_replace_red(pos, type)) return true;
    } else if (!unlearned.empty() && reachCondition(type, pos)) {
      return true;
    }
  }
  return false;
}

// Three copies of one quality, counted over the stacks (one stack of three is enough).
bool rideController::check_xinfa_combine() const {
  // Mount and wing books count together but qualities do not mix: two purple mount books and one
  // purple wing book light the badge, two purple and one orange do not. Quality 6 is never
  // counted.
  for (int64_t quality : {4, 5}) {
    int64_t copies = 0;
    for (int64_t type = 1; type <= 2; ++type)
      for (const Value& r : getBookStacks(type))
        if (bookQuality(r.get("item_type").asInt()) == quality) copies += stackCount(r);
    if (copies >= 3) return true;
  }
  return false;
}

// Returns 0 when no slot holds a book, which no real slot can be as they start at 1.
int64_t rideController::getFirstActPos(int64_t type) const {
  for (int64_t pos = 1; pos <= 5; ++pos)
    if (isActXinFa(type, pos)) return pos;
  return 0;
}

// A book of another job or a level without a row is worth 0, so getXinFaViewFight can add up its
// slots without checking each one.
int64_t rideController::getXinFaSKillFight(int64_t itemType, int64_t level) const {
  const auto& rows = getMagicByItem_type(itemType);
  auto it = rows.find(level);
  return it == rows.end() ? 0 : it->second.get("combat_power").asInt();
}

int64_t rideController::getXinFaViewFight(int64_t type) const {
  int64_t sum = 0;
  for (int64_t pos = 1; pos <= 5; ++pos) {
    const MagicSlot slot = getMagicInfoByPos(type, pos);
    if (slot.level > 0) sum += getXinFaSKillFight(slot.item_type, slot.level);
  }
  return sum;
}

// Adds up req_num over the rows up to the slot's level. With needs of 1, 2 and 4 for levels 1 to
// 3, a level 3 book gives back 7 copies; an empty slot gives 0.
int64_t rideController::getCanReturnNum(int64_t type, int64_t pos) const {
  const MagicSlot slot = getMagicInfoByPos(type, pos);
  if (slot.level <= 0) return 0;
  int64_t n = 0;
  // The book's rows of levels 1 to its level, however high the server puts it.
  const auto& rows = getMagicByItem_type(slot.item_type);
  // Walks the rows that exist instead of counting up to the level, so the work is bounded by the
  // table and a gap in the levels adds nothing.
  for (auto it = rows.lower_bound(1), end = rows.upper_bound(slot.level); it != end; ++it)
    n = core::plusTimes(n, it->second.get("req_num").asInt(), 1);
  return n;
}

// Orange costs 1000 and red 5000; every other quality falls through to 200.
int64_t rideController::getCaiXieCost(int64_t type, int64_t pos) const {
  const int64_t q = bookQuality(getMagicInfoByPos(type, pos).item_type);
  return q == 5 ? 1000 : q == 6 ? 5000 : 200;
}

// The two patterns differ only in wording. Both must keep the order cost colour, cost, book
// colour, book name, return count, as one argument list fills either. An empty slot yields an
// empty text.
std::string rideController::getCaiXieTip(int64_t type, int64_t pos, bool isReplace) const {
  const MagicSlot slot = getMagicInfoByPos(type, pos);
  if (slot.level <= 0) return "";
  const int64_t cost = getCaiXieCost(type, pos);
  // The colour only informs: replaceBook and forgetBook open the confirmation and send the request
  // whether or not the gold suffices.
  const std::string costColour = MainPlayData::instance().getGold() >= static_cast<double>(cost) ? "#00ff00" : "#ff0000";
  const std::string pattern = isReplace
                                  ? "是否消耗<font color=%s>%s元宝</font>替换心法？替换此心法将返还<font color=%s>%s*%s</font>"
                                  : "是否消耗<font color=%s>%s元宝</font>拆除心法？拆除此心法将返还<font color=%s>%s*%s</font>";
  return core::utility::fillPlaceholders(
      pattern, {costColour, std::to_string(cost), qualityColour(slot.item_type),
                ConfigManager::getItemName(Value(slot.item_type)), std::to_string(getCanReturnNum(type, pos))});
}

// Gives one record per stack, so a book lying in two stacks appears twice. Without a bag
// controller the list is empty.
std::vector<Value> rideController::getBookStacks(int64_t type) const {
  std::vector<Value> out;
  if (BagController* bag = BagController::instance())
    for (const auto& [grid, item] : bag->getBagData())
      if (getXinFaItemUtype(item.get("item_type").asInt()) == type) out.push_back(item);
  return out;
}

std::vector<int64_t> rideController::getBagUnLearnIitem(int64_t type) const {
  std::vector<int64_t> out;
  for (const Value& r : getBookStacks(type)) {
    const int64_t t = r.get("item_type").asInt();
    if (!isHasLearnType(t)) out.push_back(t);
  }
  return out;
}

std::vector<int64_t> rideController::getXinFaItemByQuality(int64_t quality) const {
  // Called only for its side effect. Skipping it would read an empty map, or the rows of the
  // previous job.
  getMagicByItem_type(0);  // builds the own-job rows
  std::vector<int64_t> out;
  for (int64_t type = 1; type <= 2; ++type)
    for (const auto& [itemType, rows] : bookRows_)
      if (getXinFaItemUtype(itemType) == type && bookQuality(itemType) == quality) out.push_back(itemType);
  return out;
}

// The checks run from slot to level to material, so the tip names the first obstacle. A missing
// row for the next level is reported like missing material.
bool rideController::upBook(int64_t type, int64_t pos) const {
  const MagicSlot slot = getMagicInfoByPos(type, pos);
  auto refuse = [](const char* text) {
    TipController::instance().showTip(text);
    return false;
  };
  if (slot.level <= 0) return refuse("请先学习心法");
  if (slot.level >= kBookTop) return refuse("心法已满级");
  const auto& rows = getMagicByItem_type(slot.item_type);
  auto next = rows.find(slot.level + 1);
  if (next == rows.end() || BagController::countInBag(slot.item_type) < next->second.get("req_num").asInt())
    return refuse("道具不足");
  core::Network::instance().sendMsg("up_hw_magic", {Value(type), Value(pos)});
  return true;
}

// The book must belong to the named type and lie in the bag before the slot rule is asked, because
// isCanReplace looks at neither: it takes the type from the book.
void rideController::replaceBook(int64_t type, int64_t pos, int64_t itemType) const {
  if (getXinFaItemUtype(itemType) != type || BagController::countInBag(itemType) < 1) return TipController::instance().showTip("请选中心法");
  if (!isCanReplace(pos, itemType)) return TipController::instance().showTip("选中无法替换");
  // The ids are captured by value because the answer comes after this method has returned, and the
  // callback then needs nothing from the controller.
  TipController::instance().showConfirm("提示", getCaiXieTip(type, pos, true), "确定", "取消", [type, pos, itemType] {
    core::Network::instance().sendMsg("replace_hw_magic", {Value(type), Value(pos), Value(itemType)});
  }, nullptr);
}

void rideController::forgetBook(int64_t type, int64_t pos) const {
  if (!isActXinFa(type, pos)) return TipController::instance().showTip("请先学习心法");
  TipController::instance().showConfirm("提示", getCaiXieTip(type, pos, false), "确定", "取消", [type, pos] {
    core::Network::instance().sendMsg("forget_hw_magic", {Value(type), Value(pos)});
  }, nullptr);
}

// Folds the books into two parallel lists, distinct types in order of first appearance and their
// counts: A, B, A is sent as types A, B with counts 2, 1.
void rideController::combineBooks(const std::vector<int64_t>& materials) const {
  if (materials.size() < 3) return TipController::instance().showTip("请添加心法");
  std::vector<int64_t> types;
  std::map<int64_t, int64_t> counts;
  for (int64_t t : materials)
    if (counts[t]++ == 0) types.push_back(t);
  Value typeList = Value::array(), countList = Value::array();
  for (int64_t t : types) {
    typeList.push(Value(t));
    countList.push(Value(counts[t]));
  }
  core::Network::instance().sendMsg("trans_hw_magic", {typeList, countList});
}

// Makes at most one offer per call, for the lowest slot that qualifies.
void rideController::showReplaceTip(int64_t itemType) const {
  const int64_t type = getXinFaItemUtype(itemType);
  if (type == 0 || BagController::countInBag(itemType) < 1) return;
  for (int64_t pos = 1; pos <= 5; ++pos) {
    const MagicSlot slot = getMagicInfoByPos(type, pos);
    // isCanReplace also accepts a book of an unlearnt kind over any occupied slot, so the kinds
    // are compared again to offer only a better copy of the same kind.
    if (slot.level <= 0 || !isCanReplace(pos, itemType) || getXinFayType(slot.item_type) != getXinFayType(itemType))
      continue;
    const auto& rows = getMagicByItem_type(itemType);
    // The tip describes the book's level 1 skill, preferring its special description. Without a
    // level 1 row the offer still appears, with an empty text.
    auto first = rows.find(1);
    std::string desc;
    if (first != rows.end()) {
      const Value skill = ConfigManager::getSkillData(first->second.get("magic_type").asInt(), 1);
      desc = skill.get("spc_desc").isString() ? skill.get("spc_desc").toText() : skill.get("desc").toText();
    }
    const std::string link = type == 1 ? "@use,3,9405,1" : "@use,3,9405,2";
    TipController::instance().showTip_right_down("更强心法", "前往替换", desc, itemType,
                                                 [link] { TransportUtil::instance().split_event_by_str(link); });
    return;
  }
}

}  // namespace game
