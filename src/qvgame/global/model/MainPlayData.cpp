/*
 * Holds the player's own state and fills it from server messages. parseServerData sets the
 * identity, updateDataByKey turns an attribute id into a named value, and parseModuleInfo strips
 * out-of-date parts from a per-feature record before keeping it. The last two store first and then
 * dispatch on the event bus, so a listener reads the new state. Balances and scores are worked out
 * from those stores on each read. The object comes from the current runtime, while clear
 * predicates sit in one process-wide table and are copied into the object at its first module
 * record.
 */
#include "qvgame/global/model/MainPlayData.h"

#include "config/AttributeConsts.h"

#include <algorithm>
#include <cmath>

#include "core/base/EventBus.h"
#include "core/base/Logging.h"
#include "core/base/Runtime.h"
#include "core/managers/ResManager.h"
#include "core/managers/TimerManager.h"
#include "core/net/Network.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/SystemData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"

namespace game {

using core::Value;
namespace MT = GameConsts::MODULE_TYPE;

namespace {

// resetFields stores 0 under each of these names, so they read as 0 rather than nil before the
// first update. A field not listed, such as mmlCount, reads as nil until set, and dtor must carry
// it over by name if it is to outlive a reset.
const char* const kAttributeFields[] = {
    "fight", "hp", "maxHp", "mp", "maxMp", "sp", "maxSp", "anger", "gold", "bindGold", "money", "moneyBind",
    "goldBonus", "cangkuMoney", "cangkuLevel", "bagLevel", "level", "exp", "metemLevel", "metemExp",
    "heroMetemLevel", "heroMetemExp", "vipLevel", "pk", "pkJF", "state", "heartLevel", "heartExp", "spiritLevel",
    "spiritExp", "breastplateLevel", "breastplateExp", "fabaoType", "fabaoExp", "doublehitLevel", "doublehitExp",
    "ride", "rideLevel", "wing", "createroletime", "serverNum", "turnpost_times", "ghost_level", "xxJingHua",
    "petSkin", "lianhunLevel", "lianhunHunLi", "wuhun_level", "wuhun_sl", "official_title_level", "ShenQiType",
    "weiwang"};

// A function-local static is built on first use, so a feature can register its predicate even
// during static initialisation.
std::unordered_map<int64_t, MainPlayData::ClearPredicate>& predicates() {
  static std::unordered_map<int64_t, MainPlayData::ClearPredicate> p;
  return p;
}

double frameClock() { return core::TimerManager::instance().getCurrentTime(); }

}  // namespace

MainPlayData& MainPlayData::instance() { return core::Runtime::current().get<MainPlayData>(); }

// Besides setAttributeList, only this fills attrList_. resetFields leaves it alone, so attribute
// ids still resolve after dtor.
MainPlayData::MainPlayData() {
  resetFields();
  // The attribute constants name the field of every attribute id.
  for (const auto& [id, field] : AttributeConsts::ATTR_DATA_LIST) attrList_[id] = field;
}

// Shared by the constructor and dtor. The daily lists and listsBuilt_ are left as they are, since
// they hold rules and not player data.
void MainPlayData::resetFields() {
  playerId = 0;
  playerName = Value(0);
  sex = GameConsts::SEX_MAN;
  job = 1;
  pos_x = pos_y = 0;
  mapId = 0;
  isInScene = false;
  pkMode = GameConsts::PK_MODE::PKSAFE_ALL;
  shortCuts.clear();
  warriorAtkType = 0;
  goundSkillId = 0;
  attrs_.clear();
  for (const char* f : kAttributeFields) attrs_[f] = Value(0);
  magicInfo_.clear();
  specialSkill_.clear();
  publicCD_ = 0;
  module_info_.clear();
  // Must go back to true together with the clearing of module_info_: the next record of these
  // types has no earlier one to be compared with.
  isfirst = isfirstXM = isfirstSW = true;
}

// Back to the login screen: every field with a starting value takes it again;
// the demon-slaying tokens and the owner keep their last values.
void MainPlayData::dtor() {
  // resetFields clears attrs_ and refills only the names in kAttributeFields, so these four are
  // copied out before it and put back after it. One that was never set stays absent.
  std::vector<std::pair<std::string, Value>> kept;
  for (const char* f : {"mmlCount", "mml_times", "owner_type", "owner_id"})
    if (auto it = attrs_.find(f); it != attrs_.end()) kept.emplace_back(it->first, it->second);
  resetFields();
  for (auto& [f, v] : kept) attrs_[f] = std::move(v);
}

Value MainPlayData::attr(std::string_view field) const {
  auto it = attrs_.find(std::string(field));
  return it == attrs_.end() ? Value() : it->second;
}

void MainPlayData::setAttr(std::string_view field, Value v) { attrs_[std::string(field)] = std::move(v); }

void MainPlayData::parseServerData(const core::NetMessage& m) { parseServerData(m.record()); }

void MainPlayData::parseServerData(const core::Value& m) {
  playerId = m.get("role_id").asInt();
  playerName = m.get("name");
  look = m.get("look");
  // The look number packs both: 41 gives sex 1 (41 % 10) and job 4 (41 / 10).
  sex = look.asInt() % 10;
  job = look.asInt() / 10;
  // Capped at 3, so job 4 is kept as 4 in job but reads as 3 through getPlayerJob.
  jobValue = Value(static_cast<long long>(std::min<int64_t>(3, job)));
  pos_x = m.get("pos_x").asNumber();
  pos_y = m.get("pos_y").asNumber();
  dir = m.get("direction");
  server_id = m.get("server_id").isNil() ? Value(0) : m.get("server_id");
  // The role's creation moment (epoch seconds); 0 while the server has not told it.
  setAttr("createroletime", Value(static_cast<long long>(std::max<int64_t>(0, m.get("create_time").asInt()))));
}

// An id with no field name is logged and dropped: nothing is stored and no event goes out.
void MainPlayData::updateDataByKey(int64_t id, const Value& value) {
  auto it = attrList_.find(id);
  if (it == attrList_.end()) {
    core::log_info("没有定义这个属性 请检测");
    return;
  }
  // Read before setAttr overwrites it, because both the event's oldvalue and the revive test below
  // need the earlier value.
  Value old = attr(it->second);
  setAttr(it->second, value);
  Value payload = Value::table({{"etype", Value(core::Event::PlayerDataUpdate)},
                                {"key", Value(static_cast<long long>(id))},
                                {"value", value},
                                {"oldvalue", old}});
  core::EventBus::instance().dispatchEvent(core::Event::PlayerDataUpdate, payload);
  if (it->second == "hp") {
    auto& tips = TipController::instance();
    if (value.asNumber() > 0) {
      tips.closeReBorn();
    } else if (old.isNil() || old.asNumber() > 0) {
      // Reached only on the step from above 0, or from no value, down to 0 or less: hp 30 then 0
      // opens the panel, and a second 0 does not open it again.
      tips.showReBornHp();
      // Calling an empty std::function throws, hence the test. Sex 1 plays sound 301, sex 2 plays
      // 302.
      if (playUIEffect) playUIEffect(300 + sex);
      // The blocks around the revive points load while the revive panel shows.
      ResManager::onPlayerDead();
    }
  }
}

// The three listed types are kept in specialSkill_ as well. removeSkill erases from magicInfo_
// alone, so getSpecialSkill still finds such a record afterwards.
void MainPlayData::setMagicInfo(const core::NetMessage& m) {
  Value rec = m.record();
  int64_t type = m.get("magic_type").asInt();
  if (!storeTakes(magicInfo_.size(), magicInfo_.count(type) != 0, kMaxMagicTypes, "skills", type)) return;
  magicInfo_[type] = rec;
  if (type == 53001 || type == 53006 || type == 1000021) specialSkill_[type] = rec;
}

Value MainPlayData::getMagicInfo(int64_t type) const {
  auto it = magicInfo_.find(type);
  return it == magicInfo_.end() ? Value::table() : it->second;
}

Value MainPlayData::getSpecialSkill(int64_t type) const {
  auto it = specialSkill_.find(type);
  return it == specialSkill_.end() ? Value::table() : it->second;
}

// Takes milliseconds but keeps an end time in scheduler seconds: 1500 at time 20 gives 21.5, and
// isPublicCd turns false at exactly 21.5. A later call replaces the end time, even with an earlier
// one.
void MainPlayData::setPublicCd(double ms) {
  publicCD_ = frameClock() + ms / 1000.0;
  core::EventBus::instance().dispatchEvent(core::Event::MainPlayerPublicCd, Value::table({{"time", Value(ms)}}));
}

bool MainPlayData::isPublicCd() const { return frameClock() < publicCD_; }

int64_t MainPlayData::getScore() const { return getModuleData(MT::MODULE_TYPE_SCORE_CURRENCY).get(6).asInt(); }
int64_t MainPlayData::getPrestige() const { return getModuleData(MT::MODULE_TYPE_SCORE_CURRENCY).get(7).asInt(); }

// Codes 15 and 16 are the same numbers parseModuleInfo uses as award types for score and prestige.
// An unknown code gives nothing, which a caller can tell from a balance of 0.
std::optional<double> MainPlayData::getPlayerMoneyByType(int64_t code) const {
  switch (code) {
    case 0: return getGold();
    case 1: return getBindMoney();
    case 3: return getMoney();
    case 5: return getBindGold();
    case 15: return static_cast<double>(getScore());
    case 16: return static_cast<double>(getPrestige());
    default: return std::nullopt;
  }
}

// --- module data ---

void MainPlayData::setClearPredicate(int64_t type, ClearPredicate p) { predicates()[type] = std::move(p); }

// Runs once per object, at the first module record, and copies the predicates it finds. A
// predicate must therefore be registered before that record arrives; a later one is not picked up
// here.
void MainPlayData::buildDailyLists() {
  listsBuilt_ = true;
  for (int64_t t : {MT::MODULE_TYPE_LIVENESS, MT::MODULE_TYPE_DUANWU_FESTIVAL, MT::MODULE_TYPE_GRUB_MONSTER,
                    MT::MODULE_TYPE_RESOURCE_SECRET, MT::MODULE_TYPE_LEGEND_BOSS, MT::MODULE_TYPE_LIVENESS_CTL,
                    MT::MODULE_TYPE_UNKNOWN_MAP, MT::MODULE_TYPE_GOD_TEMPLE_BOSS, MT::MODULE_TYPE_ZS_BOSS,
                    MT::MODULE_TYPE_EVIL_BOSS, MT::MODULE_TYPE_WORLD_BOSS, MT::MODULE_TYPE_METEM_TASK,
                    MT::MODULE_TYPE_PERSSON_BOSS, MT::MODULE_TYPE_SKY_BOOK, MT::MODULE_TYPE_CHARGE_TYPE_4,
                    MT::MODULE_TYPE_CHARGE_TYPE_MERGE_GIFT, MT::MODULE_TYPE_CHARGE_TYPE_5,
                    MT::MODULE_TYPE_SURPRISE_FEEDBACK}) {
    needClearByDay_.insert(t);
  }
  for (int64_t t : {MT::MODULE_TYPE_MINE_INFO, MT::MODULE_TYPE_USER_MALL_BUY_LIMIT}) {
    auto it = predicates().find(t);
    if (it != predicates().end()) needClearBy_[t] = it->second;
  }
  // Both ends are included: range(1, 5) gives 1, 2, 3, 4, 5.
  auto range = [](int64_t a, int64_t b) {
    std::vector<int64_t> v;
    for (int64_t k = a; k <= b; ++k) v.push_back(k);
    return v;
  };
  std::vector<int64_t> xxx = range(1, 14);
  xxx.push_back(99);
  std::vector<int64_t> totem = {2, 4};
  for (int64_t k = 11; k <= 20; ++k) totem.push_back(k);
  // For each type, the IntValues keys that lapse when the day changes; the type's other integer
  // keys survive.
  needReset_ = {
      {MT::MODULE_TYPE_DEPOSIT, {2, 4, 100, 101, 102, 103, 104, 105}},
      {MT::MODULE_TYPE_DAILY_TARGET_RANK, {1, 2, 3}},
      {MT::MODULE_TYPE_CROSS_EVENT_2, {4, 7}},
      {MT::MODULE_TYPE_XXX_DALIY_TARGET, xxx},
      {MT::MODULE_TYPE_TOTEM_CTL, totem},
      {MT::MODULE_TYPE_START_SERVER_LUXURY_GIFT, {1, 2}},
      {MT::MODULE_TYPE_EXP_BOSS, {1, 3}},
      {MT::MODULE_TYPE_ARENA, range(1, 5)},
      {MT::MODULE_TYPE_MONSTER_TOWER, {2}},
      {MT::MODULE_TYPE_VIP_PRIVILEGE, {1}},
      {MT::MODULE_TYPE_CHARGE_TYPE_2, {11, 12}},
      {MT::MODULE_TYPE_EXP_TASK, {1, 3}},
      {MT::MODULE_TYPE_MASTER_TASK, {1, 3}},
      {MT::MODULE_TYPE_TREASURE_CTL, {11}},
      {MT::MODULE_TYPE_WORSHIP, {1, 2}},
      {MT::MODULE_TYPE_TREASURE_MAP_INFO, {10}},
      {MT::MODULE_TYPE_METEM_TASK, {100, 102}},
  };
}

// The order matters: refuse a type beyond the limit, strip stale values, compare with the record
// still stored, replace it, then dispatch.
void MainPlayData::parseModuleInfo(const core::NetMessage& m) {
  if (!listsBuilt_) buildDailyLists();
  int64_t type = m.get("type").asInt();
  if (!storeTakes(module_info_.size(), module_info_.count(type) != 0, kMaxModuleTypes, "module data", type)) return;
  Value rec = makeRecord(m, true);
  auto empty = [&] {
    rec.set("IntValues", Value::table());
    rec.set("StrValues", Value::table());
  };
  int64_t today = GameData::instance().getCurrentDay();
  // A type with a predicate is judged by that alone and skips the day rule. The needReset_ step
  // below still applies to it.
  if (auto p = needClearBy_.find(type); p != needClearBy_.end()) {
    if (p->second && p->second(rec)) empty();
  } else if (needClearByDay_.count(type)) {
    if (rec.get("IntValues").get(0).asInt() != today) empty();
  }
  // Key 0 of IntValues is compared with the current day. An MODULE_TYPE_EXP_BOSS record stamped
  // day 9 and read on day 10 loses keys 1 and 3, keeps keys 0 and 2, and has its strings emptied.
  if (auto r = needReset_.find(type); r != needReset_.end()) {
    if (rec.get("IntValues").get(0).asInt() != today) {
      Value ints = rec.get("IntValues");
      for (int64_t k : r->second) ints.set(core::Key(k), Value());
      rec.set("StrValues", Value::table());
    }
  }
  // Must be read before module_info_ takes the new record, or every difference below would be 0.
  Value old = getModuleData(type);
  Value now = rec.get("IntValues");
  auto gain = [&](bool& first, int64_t key, int64_t award) {
    int64_t diff = now.get(key).asInt() - old.get(key).asInt();
    if (diff > 0) TipController::instance().showUserItemEffectByAward_type(award, diff);
    (void)first;
  };
  // The first record after a reset only clears the flag; otherwise the whole balance would show as
  // a gain. With score 500 first and 530 next, only the second shows an effect, for 30. A drop
  // shows none.
  auto guarded = [&](bool& first, const std::vector<std::pair<int64_t, int64_t>>& keys) {
    if (first) {
      first = false;
      return;
    }
    for (auto [key, award] : keys) gain(first, key, award);
  };
  if (type == MT::MODULE_TYPE_SCORE_CURRENCY) guarded(isfirst, {{6, 15}, {7, 16}});
  if (type == MT::MODULE_TYPE_SUOL_SCORE) guarded(isfirstXM, {{1, 20}});
  if (type == MT::MODULE_TYPE_VALUE_TYPE) guarded(isfirstSW, {{1, 104}});
  module_info_[type] = rec;
  auto& bus = core::EventBus::instance();
  bus.dispatchEvent(core::Event::ModuleInfoClear, rec);
  bus.dispatchEvent(core::Event::ModuleInfoChange, rec);
}

Value MainPlayData::getModuleInfo(int64_t type) const {
  auto it = module_info_.find(type);
  return it == module_info_.end() ? Value() : it->second;
}

// A missing type gives a new empty table, so callers can look up keys without a nil test. That
// table is not stored, so writing to it changes no record.
Value MainPlayData::getModuleData(int64_t type) const {
  Value rec = getModuleInfo(type);
  return rec.isNil() ? Value::table() : rec.get("IntValues");
}

int64_t MainPlayData::getXMExp() const { return getModuleData(MT::MODULE_TYPE_SUOL_SCORE).get(1).asInt(); }

Value MainPlayData::getModuleStrData(int64_t type) const {
  Value rec = getModuleInfo(type);
  return rec.isNil() ? Value::table() : rec.get("StrValues");
}

// Removes one integer key, or all of them when no key is given. The record and its StrValues stay,
// and no event is dispatched.
void MainPlayData::setModuleInfoToNil(int64_t type, std::optional<int64_t> key) {
  Value rec = getModuleInfo(type);
  if (rec.isNil()) return;
  if (key) {
    rec.get("IntValues").set(core::Key(*key), Value());
  } else {
    rec.set("IntValues", Value::table());
  }
}

// Creates an empty record when the type has none, without the storeTakes limit, and dispatches no
// event. The value is written through the table that get returns and is not set back, so this
// relies on that table being the record's own.
void MainPlayData::setLocalModuleInfo(int64_t type, std::optional<int64_t> key, const Value& value) {
  if (!key) return;
  Value rec = getModuleInfo(type);
  if (rec.isNil()) {
    rec = Value::table({{"type", Value(static_cast<long long>(type))},
                        {"IntValues", Value::table()},
                        {"StrValues", Value::table()}});
    module_info_[type] = rec;
  }
  rec.get("IntValues").set(core::Key(*key), value);
}

// Sends the tag to the server and also writes it locally, so getClienModuleTag returns it without
// waiting for an answer.
void MainPlayData::setClienModuleTag(int64_t key, const Value& value) {
  core::Network::instance().sendMsg(
      core::PacketID("set_module_data"),
      {Value(MT::MODULE_TYPE_MARKTAG), Value::array({Value(static_cast<long long>(key))}), Value::array({value}),
       Value::array(), Value::array()});
  setLocalModuleInfo(MT::MODULE_TYPE_MARKTAG, key, value);
}

int64_t MainPlayData::getClienModuleTag(int64_t key) const {
  return getModuleData(MT::MODULE_TYPE_MARKTAG).get(key).asInt();
}

// Rounds down: 59.6 seconds left gives 59, and 0.5 past gives -1.
double MainPlayData::getMMLTime() const {
  return std::floor(attr("mml_times").asNumber() - GameData::instance().getCurServerTime());
}

}  // namespace game
