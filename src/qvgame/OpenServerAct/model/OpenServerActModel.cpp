/*
 * Turns configuration rows and the player's records into the data each event tab shows, and keeps
 * the red-slot flags and daily recharge tiers. A tab number is first translated to its place in
 * the stage record, which decides both the rows and the builder used. updateTheMoudelData hands
 * the result to the activity engine for display. Red slots are judged separately:
 * judge_is_can_get_client stores a flag when something changes, and check_red_dot only reads it.
 */
#include "qvgame/OpenServerAct/model/OpenServerActModel.h"

#include "config/ActivityHallData.h"
#include "qvgame/ModuleDefine.h"
#include "core/utils/Utility.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/OpenServerAct/constData/OpenServerActConst.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/SystemData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/rank/constData/RankConst.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.OpenServerAct.model.OpenServerActModel", OpenServerActModel);

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace ST = GameConsts::SYSTEM_TYPE;
namespace C = OpenServerActConst;
namespace R = OpenServerRules;

// An absent record becomes an empty table, so lookups in it need no further test.
Value moduleData(int64_t type) {
  Value v = MainPlayData::instance().getModuleData(type);
  return v.isTable() ? v : Value::table();
}
Value systemData(int64_t type) {
  Value v = SystemData::instance().getSystemData(type);
  return v.isTable() ? v : Value::table();
}
Value flagList(const std::vector<int>& flags) {
  Value out = Value::array();
  for (int f : flags) out.push(Value(int64_t{f}));
  return out;
}
}  // namespace

// Slots start as clicked, except 2 and 5, whose first visit still counts. The rule in
// judge_is_can_get_client depends on these starting values.
void OpenServerActModel::dtor() {
  flags_.fill(false);
  clicked_.fill(true);
  clicked_[2] = clicked_[5] = false;
  tiers_.clear();
  rechargeData_ = Value::table();
  openSerActData_ = Value::table();
}

Value OpenServerActModel::stageRecord() { return ActManagerController::stageRecord(C::OPENSERVER_ACT_TYPE).first; }

// Without the engine the tab number is used unchanged.
int OpenServerActModel::positionOfTab(int tab) {
  ActManagerController* engine = ActManagerController::instance();
  return engine ? engine->getRealIndexInConfig(C::OPENSERVER_ACT_TYPE, tab) : tab;
}

int64_t OpenServerActModel::moduleTypeOfTab(int tab) {
  const Value types = stageRecord().get("module_type");
  return types.isTable() ? types.get(int64_t{positionOfTab(tab)}).asInt() : 0;
}

// Returns a deep copy because buildTab sorts the rows; sorting the configuration itself would
// change the order for other readers. A tab without a module type gives an empty array.
Value OpenServerActModel::rowsOfTab(int tab) {
  const int64_t type = moduleTypeOfTab(tab);
  const Value rows = type > 0 ? ConfigManager::getActConfig(type) : Value();
  return rows.isTable() ? core::table::deepCopy(rows) : Value::array();
}

bool OpenServerActModel::tabInWindow(int tab) {
  ActManagerController* engine = ActManagerController::instance();
  return engine && engine->getActOpenTime(C::OPENSERVER_ACT_TYPE, tab).first;
}

// Collects everything the slot rules need in one place, so the rules read no singletons for these
// values. The statistic is passed as a function and fetched only when a rule asks for it.
R::SlotInputs OpenServerActModel::inputs() const {
  R::SlotInputs in;
  in.startServer = moduleData(MT::MODULE_TYPE_START_SERVER);
  in.deposit = moduleData(MT::MODULE_TYPE_DEPOSIT);
  in.bossTarget = moduleData(MT::MODULE_TYPE_BOSS_TARGET);
  in.bossFirstKill = systemData(ST::SYSTEMDATA_TYPE_STARTSERVER_BOSS_FIRST_KILL);
  MainPlayData& p = MainPlayData::instance();
  in.gold = static_cast<int64_t>(p.getGold());
  in.allLevel = p.getAllLevel();
  in.power = p.getFight();
  in.serverDay = GameData::instance().getServerStartDay();
  in.statistic = [](int64_t n) { return ActManagerController::getMyData(n); };
  return in;
}

Value OpenServerActModel::buildTab(int tab) const {
  // The rows are fetched with the original tab number, because rowsOfTab translates it itself;
  // doing this after the translation below would translate twice.
  Value rows = rowsOfTab(tab);
  // The builder is the one of the tab's place in the stage record.
  tab = positionOfTab(tab);
  // A place without a builder gives nil, which updateTheMoudelData takes as nothing to show.
  if (tab < 1 || tab > 15) return Value();
  const Value ss = moduleData(MT::MODULE_TYPE_START_SERVER);
  const size_t n = rows.size();
  Value mix = Value::table();
  // Reads one start-server key as packed claims, giving a flag for each configured row.
  auto flagsOfKey = [&](int64_t key) { return R::flagsOf(R::intOf(ss, key), n); };
  // Copies the first row as configured, so it has to be called before the rows are sorted.
  auto withShow = [&]() { mix.set("showConfigData", core::table::deepCopy(rows.get(1))); };
  switch (tab) {
    case 1:
    case 2:
      mix.set("configData", rows);
      mix.set("moudleData", flagList(flagsOfKey(tab)));
      break;
    case 3: {
      const int64_t d = GameData::instance().getServerStartDay();
      // Eight rows belong to each server day: day 1 shows rows 1 to 8, day 3 rows 17 to 24.
      mix.set("configData", R::rowRange(rows, 8 * (d - 1) + 1, 8 * d));
      mix.set("moudleData", ss);
      break;
    }
    case 4:
    case 5: {
      // The level race keeps its claims at key 18 and the power race at key 19. The flags are
      // constant here, so the list handed over stays in configured order while the rows are
      // sorted.
      const std::vector<int> flags = flagsOfKey(tab == 4 ? 18 : 19);
      withShow();
      R::sortRows(rows, flags);
      mix.set("configData", rows);
      mix.set("moudleData", flagList(flags));
      mix.set("rankType", Value(tab == 4 ? RankConst::RANK_TYPE::RANK_TYPE_LEVEL : RankConst::RANK_TYPE::RANK_TYPE_COMBAT_POWER));
      break;
    }
    case 6:
      // The growth race's rows by track; the page reads each track's flags at key 10 + track.
      mix.set("configData", rows);
      mix.set("moudleData", ss);
      break;
    case 8:
      // The page gets the first row itself, not a list; only when that is no table does it get all
      // the rows.
      mix.set("configData", tab == 8 && rows.get(1).isTable() ? rows.get(1) : rows);
      mix.set("moudleData", ss);
      break;
    case 7: {
      const std::vector<int> flags = R::rechargeRunFlags(ss);
      withShow();
      R::sortRows(rows, flags);
      mix.set("configData", rows);
      mix.set("moudleData", flagList(flags));
      break;
    }
    case 11:
      mix.set("configData", rows);
      mix.set("moudleData", moduleData(MT::MODULE_TYPE_PRIVILEGE));
      break;
    case 12:
      // The seven days' claims (bit d - 1 of key 20) and the days with a recharge.
      mix.set("configData", rows);
      mix.set("moudleData", flagList(R::flagsOf(R::intOf(ss, R::kSevenDayClaims), 7)));
      mix.set("lxczDay", Value(R::intOf(moduleData(MT::MODULE_TYPE_DEPOSIT), R::kRechargeDayCount)));
      break;
    case 13: {
      // The cumulative recharge: claimed flags by id (bit id - 1 of key 21), sorted unclaimed first.
      std::vector<int> flags;
      // The flags follow row positions for the sort, while the page needs them by id, since
      // positions change once the rows are sorted.
      for (size_t i = 1; i <= n; ++i) {
        const int64_t id = rows.get(static_cast<int64_t>(i)).get("module_type_id").asInt();
        flags.push_back(R::bitSet(R::intOf(ss, R::kCumulativeClaims), id - 1) ? 1 : 0);
      }
      Value byId = Value::table();
      // Filled before sortRows, while row i still belongs to flags[i - 1].
      for (size_t i = 1; i <= n; ++i) byId.set(rows.get(static_cast<int64_t>(i)).get("module_type_id").asInt(), Value(int64_t{flags[i - 1]}));
      R::sortRows(rows, flags);
      mix.set("configData", rows);
      mix.set("moudleData", byId);
      break;
    }
    case 15: {
      // The best gifts: claimed flags by row id (bit id - 1 of key 23).
      Value byId = Value::table();
      for (size_t i = 1; i <= n; ++i) {
        const int64_t id = rows.get(static_cast<int64_t>(i)).get("module_type_id").asInt();
        byId.set(id, Value(int64_t{R::bitSet(R::intOf(ss, R::kBestGiftClaims), id - 1) ? 1 : 0}));
      }
      mix.set("configData", rows);
      mix.set("moudleData", byId);
      break;
    }
    case 14:
      // The spending ranking: its rows come from the ranking the page asks for.
      mix.set("configData", rows);
      mix.set("moudleData", Value::table());
      break;
    case 9: {
      const Value boss = moduleData(MT::MODULE_TYPE_BOSS_TARGET);
      const Value first = systemData(ST::SYSTEMDATA_TYPE_STARTSERVER_BOSS_FIRST_KILL);
      std::vector<int> states;
      // The state is worked out from the row's configured position, which must happen before the
      // sort moves it.
      for (size_t i = 1; i <= n; ++i) states.push_back(R::bossState(static_cast<int64_t>(i), boss, first));
      R::sortRows(rows, states);
      mix.set("configData", rows);
      mix.set("moudleData", boss);
      mix.set("boss_data", first);
      break;
    }
    // Of the places 1 to 15 only 10 comes here; it needs its rows alone.
    default:
      mix.set("configData", rows);
      mix.set("moudleData", Value::table());
      break;
  }
  return mix;
}

// No tab, or tab 0, means the one currently selected. The engine receives the untranslated tab
// number, as buildTab translates only its own copy.
void OpenServerActModel::updateTheMoudelData(std::optional<int> tab) {
  ActManagerController* engine = ActManagerController::instance();
  int t = tab.value_or(0);
  if (t == 0) t = engine ? engine->getCurSelectIndex(C::OPENSERVER_ACT_TYPE) : 1;
  const Value mix = buildTab(t);
  if (mix.isNil() || !engine) return;
  engine->updateTheChildView(C::OPENSERVER_ACT_TYPE, t, mix);
}

// Slots and tabs are numbered differently: slot 4 reads the rows of tab 6 and slot 10 those of tab
// 5, through indexMap.
void OpenServerActModel::judge_is_can_get_client(int slot) {
  if (slot < 1 || slot > 10) return;
  const size_t s = static_cast<size_t>(slot);
  // Slot 5 is lit until visited even if the player does not qualify, so its flag is set before the
  // early return below.
  if (slot == 5) flags_[s] = !clicked_[s];
  const R::SlotAnswer a = R::slotAnswer(slot, rowsOfTab(C::indexMap[s]), inputs());
  // Without qualification the other slots keep the flag they had.
  if (!a.qualified) return;
  // Slot 2 needs both a claim and no visit, so a visit darkens it. The others light for either, so
  // a visited slot stays lit while something can be claimed.
  flags_[s] = slot == 2 ? (a.claimable && !clicked_[s]) : (a.claimable || !clicked_[s]);
}

bool OpenServerActModel::check_red_dot(int slot) const {
  if (slot < 1 || slot > 10) return false;
  // The window asked is the tab numbered as the slot (slot 10, the power race,
  // goes dark with tab 10's window); the consecutive recharge asks none.
  if (slot != 5 && !tabInWindow(slot)) return false;
  return flags_[static_cast<size_t>(slot)];
}

// Judging again right after the mark makes the visit take effect at once, without waiting for the
// next record.
void OpenServerActModel::setTheItemIsClicked(int slot) {
  if (slot < 1 || slot > 10) return;
  clicked_[static_cast<size_t>(slot)] = true;
  judge_is_can_get_client(slot);
}

void OpenServerActModel::setOpenSerActData() {
  openSerActData_ = moduleData(MT::MODULE_TYPE_START_SERVER);
  updateTheMoudelData();
}

void OpenServerActModel::setCurRechargeData() {
  rechargeData_ = moduleData(MT::MODULE_TYPE_DEPOSIT);
  const Value tiers = ConfigManager::getDailyRechargeData();
  // With no tiers configured the previous tier states stay and the menu is not touched.
  if (!tiers.isTable() || tiers.size() == 0) return;
  tiers_ = R::tierStates(tiers, rechargeData_);
  if (HudController* hud = HudController::instance()) hud->removeSCMenu(0, 0);
}

// Tiers count from 1 and the vector from 0, so tier 3 reads element 2. Before the first deposit
// data the vector is empty and the answer is false.
bool OpenServerActModel::check_mrcz(int tier) const {
  return tier >= 1 && static_cast<size_t>(tier) <= tiers_.size() && tiers_[static_cast<size_t>(tier - 1)] == 1;
}

// True while at least one tier is in a state other than 2; with no tiers loaded it is false.
bool OpenServerActModel::check_is_open() const {
  for (int s : tiers_)
    if (s != 2) return true;
  return false;
}

}  // namespace game
