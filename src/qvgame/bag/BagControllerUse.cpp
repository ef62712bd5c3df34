// The bag controller's use roads: the full road for a bag record (useItem),
// the short road for a grid (userItem), the use by item type with its
// teleport-stone throttle (userItemById), the per-type handlers, the level
// and job test, the cross-server refusal, the usable-item badge and the jade
// red dots. The server performs every use: each road ends in one message, a
// tip, a confirmation, a window or a jump link, and the result comes back as
// item synchronisation.
#include <string>

#include "config/ItemData.h"
#include "core/UI.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/utils/Common.h"
#include "core/utils/Utility.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/bag/BagHooks.h"
#include "qvgame/bag/BagRecordAccess.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/global/model/constData/LegendSkillConst.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/consts/FeatureConsts.h"
#include "qvgame/tip/TipController.h"

namespace game {

namespace {
using core::Value;
namespace FD = BagConst::ITEM_FIELD_DATA_TYPE;
namespace KT = BagConst::ITEM_TYPE;

using bagrecord::typeOf;
using bagrecord::idOf;
using bagrecord::cfgOf;
using bagrecord::me;
void tip(const std::string& text) { TipController::instance().showTip(text); }
void follow(std::string_view link) { TransportUtil::instance().split_event_by_str(link); }
std::string fill(const std::string& pattern, const std::vector<std::string>& args) {
  return core::utility::fillPlaceholders(pattern, args);
}
std::string num(int64_t n) { return std::to_string(n); }
// The refusal of an item that may not be used from the bag.
constexpr int64_t kNotFromBagText = 172;
// The sacrifice rule's window of days after a merge.
constexpr int64_t kMergeEventDays = 7;
// Server days before treasure maps may be used.
constexpr int64_t kTreasureDay = 5;
constexpr int64_t kSuperTreasureMap = 5025104;
// Integer division by 1000 puts both stones in family 5061, and userItemById makes them share one
// waiting time.
constexpr int64_t kReturnStone = 5061001, kRandomStone = 5061002;
constexpr double kStoneThrottle = 0.8;
// The stored experience of a jade, and what it holds when full.
int64_t storedExp(const Value& r) { return r.get("exdata").get(FD::ITEM_FIELD_DATA_STORE_EXP).asInt(); }
int64_t fullValue(int64_t t) { return cfgOf(t).get("value").asInt(); }
void openWindow(const std::string& name, const core::ViewArgs& args = {}) { core::UI::instance().open(name, nullptr, args); }
}  // namespace

// ---------------------------------------------------------------- tables

const std::map<int64_t, BagController::UseHandler>& BagController::special_use() {
  // Built on the first call and shared by every controller afterwards, so the handlers take their
  // state from the instance they are called on and not from this table. A type entered twice keeps
  // the later handler, because each entry is a plain assignment.
  static const std::map<int64_t, UseHandler> t = [] {
    std::map<int64_t, UseHandler> m;
    for (int64_t x : BagConst::XiuWeiDan) m[x] = &BagController::useXWD;
    m[BagConst::BAG_ITEM_TYPE_ID_SHUYE] = &BagController::useBookPage;
    m[BagConst::BAG_ITEM_TYPE_ID_ZFY] = &BagController::useZFY;
    m[BagConst::BAG_ITEM_TYPE_ID_REDPAPER] = &BagController::useRedPaper;
    for (int64_t x : {BagConst::ItemTypeId_3030011, BagConst::ItemTypeId_3030012, BagConst::ItemTypeId_3030013,
                      BagConst::ItemTypeId_3030014})
      m[x] = &BagController::useMysticalBox;
    m[BagConst::ItemTypeId_5023024] = &BagController::useRenameCar;
    m[BagConst::ItemTypeId_4070600] = &BagController::useCSTeJie;
    return m;
  }();
  return t;
}

const std::map<int64_t, BagController::UseHandler>& BagController::grid_special_use() {
  // Holds only the XiuWeiDan types. An item such as the red paper, which special_use covers for
  // useItem, passes this table on the grid road and goes on to BagHooks::gridUses and the general
  // tests.
  static const std::map<int64_t, UseHandler> t = [] {
    std::map<int64_t, UseHandler> m;
    for (int64_t x : BagConst::XiuWeiDan) m[x] = &BagController::useXWD;
    return m;
  }();
  return t;
}

// Types whose use_jump is not followed directly by useItem: useJiSiItem first looks at the merge
// day and merge count.
const std::set<int64_t>& BagController::special_jump() {
  static const std::set<int64_t> t{5025401, 5025402, 5025403};
  return t;
}

// ---------------------------------------------------------------- tests before a use

bool BagController::checkCanUseInKuaFu(int64_t t) {
  // A true result means the use is refused and the caller must stop. Type 0 is let through here
  // without a prompt.
  if (t == 0) return false;
  if (!BagConst::KUAFU_NOT_ALLOW_USE.count(t) || !GameData::instance().isKuaFu()) return false;
  // The prompt does not hold up the caller: the function returns true at once. Confirming only
  // asks to leave the server, and the item use is not resumed afterwards, so the player has to
  // start it again.
  TipController::instance().showConfirm("提示", "跨服屏蔽此功能，请返回本服。确认退出跨服？", "确定", "取消",
                                        [] { GlobalController::instance().queryLeaveServer(); }, nullptr);
  return true;
}

// The first failing test decides the tip, in the order level or rebirth, job changes, profession.
// With tips false the answer is the same but nothing is shown.
bool BagController::checkUseLevel(int64_t t, bool tips) {
  const Value cfg = cfgOf(t);
  const int64_t l = cfg.get("level_require").asInt();
  // The level code packs two numbers: 80 means level 80 with no rebirth, while 2080 gives rebirth
  // 2 and remainder 80. Once the rebirth part is above 0 only that part is tested, and the
  // remainder is ignored.
  const int64_t plain = l % 1000, rebirth = l / 1000;
  if (rebirth == 0 && me().getLevel() < plain) {
    if (tips) tip(fill("%d级可使用", {num(plain)}));
    return false;
  }
  if (rebirth > 0 && me().getmetemLevel() < rebirth) {
    if (tips) tip(fill("%d转可使用", {num(rebirth)}));
    return false;
  }
  // The hook gives the number of job changes the type asks for; 0 or less means no such demand, so
  // the turn count is not compared.
  if (const int64_t changes = BagHooks::bookJobChanges()(t); changes > 0 && me().getTheTurnpostTimes() < changes) {
    if (tips) tip(fill("转职为%s可使用", {LegendSkillConst::jobTitle(me().job, changes)}));
    return false;
  }
  const int64_t prof = cfg.get("prof_require").asInt();
  if (prof != 0 && prof != me().job) {
    if (tips) tip("非本职业道具");
    return false;
  }
  return true;
}

bool BagController::comboRefusesTeleport(int64_t t) {
  // The whole family of a thousand ids is tested, not single types. Other items leave here before
  // the scene is touched.
  if (t / 1000 != FeatureConsts::kTeleportItemKind) return false;
  SceneController* scene = SceneController::instance();
  const auto* statuses = scene ? scene->getMainStatusData() : nullptr;
  // Without a scene or a status list the teleport is not refused here. Only a combo status that is
  // present blocks it.
  if (!statuses || !statuses->count(static_cast<int>(FeatureConsts::kComboBuffStatus))) return false;
  tip("连击状态不能传送");
  return true;
}

void BagController::plainUse(const Value& record, int64_t count) {
  // The message names the record by its id, followed by the count. Callers without a chosen amount
  // pass 0.
  send("use_item", {Value(idOf(record)), Value(count), Value(0)});
  // Played right after sending, without waiting for an answer, and given the size of the record's
  // pile, not the count that was sent.
  TipController::instance().showUserItemEffect(typeOf(record), static_cast<double>(BagModel::pileOf(record)));
}

// Passes on only the grid number; userItem looks the record up again, so it works on what the bag
// holds at that moment.
void BagController::gridRoad(const Value& record) { userItem(record.get("grid").asInt()); }

// ---------------------------------------------------------------- the roads

void BagController::useItem(const Value& record, const UseOptions& options) {
  if (!record.isTable()) return;
  const int64_t t = typeOf(record);
  // Stands before every other branch, so that neither a jump nor a handler can run for an item
  // refused across servers.
  if (checkCanUseInKuaFu(t)) return;
  const Value cfg = cfgOf(t);
  const std::string jump = cfg.get("use_jump").asString();
  // An item with a jump link ends in this block in all three cases. It never reaches the handlers,
  // the combo test or the level test below.
  if (!jump.empty()) {
    if (special_jump().count(t))
      useJiSiItem(record, cfg);
    else if (BagHooks::jumpUseEnded()(jump, t))
      send("use_item", {Value(idOf(record)), Value(0), Value(0)});
    else
      follow(jump);
    return;
  }
  // From here the narrower owner goes first: a hook for the whole major kind, then this class's
  // handler for the type, then a hook for the type. Each returns when it runs, so one use cannot
  // be handled twice. An empty hook entry counts as none and the search goes on.
  const auto& kinds = BagHooks::kindUses();
  if (auto k = kinds.find(getItemType(t).first); k != kinds.end() && k->second) return k->second(*this, idOf(record), record);
  const auto& handlers = special_use();
  if (auto it = handlers.find(t); it != handlers.end()) return (this->*(it->second))(idOf(record), record);
  const auto& uses = BagHooks::uses();
  if (auto it = uses.find(t); it != uses.end() && it->second) return it->second(*this, idOf(record), record);
  // The last chance for a hook to claim the record; true means it has dealt with the use and the
  // general tests are skipped.
  if (BagHooks::takeUse()(*this, record)) return;
  if (comboRefusesTeleport(t)) return;
  if (!checkUseLevel(t, true)) return;
  // Comes after the level test, so a player below the required level gets the level tip and not
  // this refusal.
  if (cfg.get("use_bottom").asInt() == 1) return tip(core::Common::lang(kNotFromBagText));
  // No chosen amount becomes 0, the same count the grid road sends.
  plainUse(record, options.useNum.value_or(0));
}

void BagController::userItem(int64_t grid) {
  const BagModel::Grid& bag = getBagData();
  auto it = bag.find(grid);
  // A grid that was emptied meanwhile ends the use silently.
  if (it == bag.end()) return;
  const Value record = it->second;
  const int64_t t = typeOf(record);
  if (checkCanUseInKuaFu(t)) return;
  const Value cfg = cfgOf(t);
  // Division by 1000000 leaves the leading digits of a seven-digit type, for example 5 for
  // 5061001. Listed families are put on rather than used, after profession and sex are checked; a
  // requirement of 0 fits everyone.
  if (BagConst::DCLICK_PUT_ON_EQUIP.count(t / 1000000)) {
    const int64_t prof = cfg.get("prof_require").asInt(), sex = cfg.get("gender_require").asInt();
    if (prof != 0 && prof != me().job) return tip("非本职业装备");
    if (sex != 0 && sex != me().sex) return tip("装备穿戴性别不正确");
    equipPutOn(record);
    return;
  }
  const std::string jump = cfg.get("use_jump").asString();
  // This road follows the link as it stands, without the special_jump and jumpUseEnded cases that
  // useItem tries first.
  if (!jump.empty()) return follow(jump);
  const auto& handlers = grid_special_use();
  if (auto h = handlers.find(t); h != handlers.end()) return (this->*(h->second))(idOf(record), record);
  const auto& uses = BagHooks::gridUses();
  if (auto h = uses.find(t); h != uses.end() && h->second) return h->second(*this, idOf(record), record);
  if (comboRefusesTeleport(t)) return;
  // Too low a level ends this road without a tip, unlike useItem, which passes true.
  if (!checkUseLevel(t, false)) return;
  if (cfg.get("use_bottom").asInt() == 1) return tip(core::Common::lang(kNotFromBagText));
  plainUse(record, 0);
}

void BagController::userItemById(int64_t t) {
  if (t == kReturnStone || t == kRandomStone) {
    const double now = core::TimerManager::instance().getCurrentTime();
    // userTime is the earliest moment for the next stone. After a use at 100.0 it is 100.8: a try
    // at 100.5 is refused and does not push the limit further back.
    if (userTime - now > 0) return tip("操作太频繁了");
    // Set before the bag is searched, so a call that finds no stone starts the wait as well.
    userTime = now + kStoneThrottle;
    if (SceneController* scene = SceneController::instance()) {
      // Only the random stone asks the scene to keep the walk, and it does so before stopMove; the
      // return stone just stops.
      if (t == kRandomStone) scene->keepWalkAcrossTeleport();
      scene->stopMove();
    }
  }
  for (const auto& [grid, r] : getBagData()) {
    if (typeOf(r) == t) {
      userItem(grid);
      // Leaves at once, so that one call uses one record even if several piles share the type, and
      // the loop does not go on over a bag the use may have changed.
      return;
    }
  }
}

void BagController::useJiSiItem(const Value& record, const Value& cfg) {
  GameData& gd = GameData::instance();
  const int64_t day = gd.getServerMergetDay(), count = gd.getServerMergetCnt();
  // Days 1 to 7 after the first merge follow the item's own link, and the same days after the
  // second merge a fixed one. Day 0, day 8 or a third merge falls through to the plain message.
  if (day >= 1 && day <= kMergeEventDays && count == 1) return follow(cfg.get("use_jump").asString());
  if (day >= 1 && day <= kMergeEventDays && count == 2) return follow("@use,3,12700,6");
  send("use_item", {Value(idOf(record)), Value(0), Value(0)});
}

// ---------------------------------------------------------------- per-type handlers

void BagController::useXWD(int64_t, const Value& record) {
  const int64_t t = typeOf(record);
  if (const int64_t* limit = BagConst::find(BagConst::XWD_LIMIT_NUM, t)) {
    // Uses are counted per item type in the module data. With a limit of 3, a count of 2 still
    // passes and a count of 3 is refused. A type without a limit entry goes straight to plainUse.
    const int64_t used = me().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_METEMPSYCHOSIS).get(t).asInt();
    if (used >= *limit) return tip(fill("当日最多使用%s个", {num(*limit)}));
  }
  plainUse(record, 0);
}

void BagController::useBookPage(int64_t, const Value&) { useShuYe(); }

void BagController::useZFY(int64_t, const Value&) { follow("@use,3,503,3"); }

// The map allows summoning when CallMapData has an entry for it; the content of the entry is not
// looked at.
bool BagController::canSummonHere() { return !ConfigManager::getConfig("CallMapData", Value(me().getMapId())).isNil(); }

void BagController::useRedPaper(int64_t itemId, const Value&) { send("sendRedPacket", {Value(0), Value(itemId)}); }

// Sends nothing itself: the record goes to the window as its argument.
void BagController::useMysticalBox(int64_t, const Value& record) { openWindow("mystical_box", {record}); }

void BagController::useRenameCar(int64_t, const Value&) { openWindow("roleRenameView"); }

void BagController::useCSTeJie(int64_t, const Value&) { TransportUtil::instance().open_sys_win({3, 800, 6}); }

// ---------------------------------------------------------------- the usable-item badge and jade red dots

void BagController::checkHaveCanUse(const Value& record) {
  // While a badge stands, only records of the badge's own type can start a rebuild. Type 0 means
  // there is no badge, and then any record may.
  if (bagRedDot.second != 0 && typeOf(record) != bagRedDot.second) return;
  // The scan runs half a second later rather than inside the change. The timer kept from the last
  // call is handed in and replaced by the new one.
  badgeTimer_ = core::TimerManager::instance().safeDelayToTime(badgeTimer_, [this](double) { recomputeBadge(); }, 0.5);
}

void BagController::recomputeBadge() {
  // The timer has fired, so its handle is dropped before anything else; a later checkHaveCanUse
  // must not pass on a spent one.
  badgeTimer_ = core::kNoTimer;
  // Cleared before the scan, so that a bag without a match leaves type 0, which lets any later
  // record start a rebuild.
  bagRedDot = {0, 0};
  for (const auto& [grid, r] : getBagData()) {
    const int64_t t = typeOf(r);
    // The first match ends the scan. An item with a state icon does not earn the badge even if its
    // red_pot is 1.
    if (cfgOf(t).get("red_pot").asInt() == 1 && getItemStateIconPath(t).empty()) {
      bagRedDot = {grid, t};
      return;
    }
  }
}

bool BagController::checkItemRedDot(const Value& record) {
  // The hook is asked only when the record is not a full jade.
  return checkRedDot_jyy(record) || BagHooks::itemBadge()(record);
}

bool BagController::checkRedDot_jyy(const Value& record) {
  if (!record.isTable()) return false;
  const int64_t t = typeOf(record);
  // Full means that the stored amount has reached the configured one, equality included. Only
  // listed types are compared.
  return BagConst::SaveExpItems.count(t) && storedExp(record) >= fullValue(t);
}

bool BagController::judge_is_huanhua_gift(const Value& record) {
  return record.isTable() && BagConst::SPECIAL_GIFT.count(typeOf(record));
}

}  // namespace game
