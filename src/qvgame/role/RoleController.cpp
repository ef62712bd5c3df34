/*
 * Takes the character's messages and data events into the model and a few fields here, and answers
 * questions about attributes, aptitude, war souls, awakenings and reincarnation. Bursts of
 * attribute and fight-power updates pass through two delay timers, so one popup covers a burst.
 * Soul item and soul experience events drop the remembered soul badge, which is worked out again
 * when next asked for. Open pages are looked up by name and told after the data is stored. Queries
 * cope with a missing model, while message handlers store through model(), which raises.
 */
#include "qvgame/role/RoleController.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "config/AttributeConsts.h"
#include "config/AttributeData.h"
#include "config/EquipGrowthData.h"
#include "config/MagicData.h"
#include "config/MessageGrowthData.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/net/NetMessage.h"
#include "core/utils/Utility.h"
#include "platform/base/Error.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/vo/ObjectVo.h"
#include "qvgame/skill/SkillController.h"
#include "qvgame/skill/model/SkillVo.h"
#include "config/CombatPower.h"
#include "qvgame/tip/TipController.h"
#include "core/utils/Arith.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::Role, {.dic = "role",
                                        .ctrl = "RoleController",
                                        .model = "RoleModel",
                                        .protocol = std::vector<int64_t>{11000, 11001, 11002, 11003}});
CLIENT_REGISTER_CONTROLLER("qvgame.role.RoleController", RoleController);

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace PT = GameConsts::PACKAGE_TYPE;
constexpr double kPopupDelay = 0.5;
constexpr int64_t kSignetCleave = 54000;
// The awakenings: five per job, open once a skill broke through to this level.
constexpr int64_t kAwakenSlots = 5;
constexpr int64_t kAwakenBreakLevel = 40;
MainPlayData& me() { return MainPlayData::instance(); }
// The clamp keeps the job usable as a row index from 1 to 3 in the reincarnation config.
int64_t jobClass() { return std::clamp<int64_t>(me().getPlayerJob().asInt(), 1, 3); }

// A soul record's rank within its slot: quality, then level, then type.
std::tuple<int64_t, int64_t, int64_t> soulRank(const Value& rec) {
  const int64_t type = rec.get("item_type").asInt();
  const Value lv = rec.get("exdata").get(BagConst::ITEM_FIELD_DATA_TYPE::ITEM_SOUL_LEVEL);
  // Tuples compare from left to right, so quality 4 at level 1 outranks quality 3 at level 9. A
  // record without a level counts as level 1.
  return {RoleConsts::soulQuality(type), lv.isNil() ? 1 : lv.asInt(), type};
}
int64_t soulLevel(const Value& rec) { return std::get<1>(soulRank(rec)); }
// Null when there is no bag controller, so callers test the result before walking it.
const BagModel::Grid* soulPackage(int64_t pkg) {
  BagController* bag = BagController::instance();
  return bag ? bag->getItemDatasByPackageType(pkg) : nullptr;
}
}  // namespace

RoleController* RoleController::instance() { return Globals::instance().as<RoleController>("RoleController"); }

void RoleController::ctor(int) {
  bindSocketHandler("role_static_info", &RoleController::role_static_info);
  bindSocketHandler("qulifications_info", &RoleController::qulifications_info);
  bindSocketHandler("awaken_info", &RoleController::awaken_info);
  bindSocketHandler("trigger_passive_skill", &RoleController::trigger_passive_skill);
  addGlobalEventHandler(core::Event::PlayerDataUpdate, &RoleController::onPlayerData);
  addGlobalEventHandler(core::Event::ModuleInfoChange, &RoleController::onModuleInfo);
  addGlobalEventHandler(core::Event::UpdateItem, &RoleController::onUpdateItem);
  // bandOf picks a group from 1 to 12 without a further bounds check, so this list must hold at
  // least twelve.
  ziZhiGroups_ = ConfigManager::getQualificationsnumData();
}

void RoleController::dtor() {
  auto& timers = core::TimerManager::instance();
  // Both timer callbacks capture this, so a pending one must not outlive the controller.
  if (attrTimer_ != core::kNoTimer) timers.removeTimer(attrTimer_);
  if (fightTimer_ != core::kNoTimer) timers.removeTimer(fightTimer_);
  attrTimer_ = fightTimer_ = core::kNoTimer;
  soulExp_.clear();
  soulRedRemembered_ = false;
  tempRed_.clear();
  fightBaseline_.reset();
  fightLatest_.reset();
  equipShowType_ = 2;
  awakenReady_ = false;
  // Uses modelOrNull because teardown may run without a model, where model() would raise.
  if (RoleModel* m = modelOrNull()) m->reset();
}

RoleModel* RoleController::modelOrNull() const {
  // The const_cast lets the const queries reach getModel; the result is null when the model is
  // absent or of another type.
  return dynamic_cast<RoleModel*>(const_cast<RoleController*>(this)->getModel());
}

// For paths that can't go on without the model; queries that have a sensible default use
// modelOrNull instead.
RoleModel& RoleController::model() const {
  RoleModel* m = modelOrNull();
  if (!m) platform::raise("the character model is missing");
  return *m;
}

// ---------------------------------------------------------------- messages

void RoleController::role_static_info(const core::NetMessage& m) {
  const Value record = m.record();
  const int64_t roleId = record.get("role_id").asInt();
  // The scene's actor takes the record whoever it belongs to; what follows the id check below is
  // for the player's own record.
  if (SceneController* scene = SceneController::instance())
    if (auto vo = scene->getActorVo(roleId)) vo->role_static_info(record);
  if (roleId != me().getPlayerId()) return;
  model().setAttrRecord(record);
  // A burst of records gives one popup, half a second after the last.
  attrTimer_ = core::TimerManager::instance().delayUpdate(attrTimer_, kPopupDelay, [this](double) {
    // The timer has fired, so its id is forgotten before the popup; otherwise dtor or the next
    // delay would work with a spent id.
    attrTimer_ = core::kNoTimer;
    firePopup();
  });
}

void RoleController::firePopup() {
  // Unchanged fields ride along as zeros; a record that raised nothing (the
  // first after a reset among them) shows no popup.
  const auto rise = model().takeAttrRise();
  // One raised attribute is enough to show the popup, and then the whole list is passed on, zeros
  // included.
  if (std::any_of(rise.begin(), rise.end(), [](const auto& r) { return r.second > 0; }))
    TipController::instance().playerAttrChange(rise);
}

void RoleController::qulifications_info(const core::NetMessage& m) {
  model().setZiZhi(m.get("combat").asInt(), m.get("items"), m.get("useItemAmountList"));
  // Sent after the model is filled, so that a listener asking getZiZhiCombat gets the new value.
  core::EventBus::instance().dispatchEvent(core::Event::RoleZiZhiCombatChange);
}

void RoleController::awaken_info(const core::NetMessage& m) {
  const Value types = m.get("type"), levels = m.get("level");
  // The two lists run in parallel: the n-th level belongs to the n-th type.
  for (size_t i = 1; i <= types.size(); ++i) model().setAwaken(types.get(static_cast<int64_t>(i)).asInt(), levels.get(static_cast<int64_t>(i)).asInt());
  // The ready flag is worked out before the pages are told, so they don't redraw with the old one.
  updateSkillAwakenData();
  if (auto* page = dynamic_cast<SkillPage*>(getView("RoleSkillView"))) page->updateAwaken();
  if (auto* sheet = dynamic_cast<RoleSheet*>(getView("RoleView"))) sheet->updateSkillPower();
}

void RoleController::trigger_passive_skill(const core::NetMessage& m) {
  static const std::set<int64_t> kTold = {1000102, 1000103, 1000104, 1000105, 1000111, 1000112, 1000301, 1000302,
                                          1000303, 1000304, 1000305, 1000306, 1000401, 1000402, 1000403, 1000404};
  const int64_t id = m.at(0).asInt();
  // The kill-god cleave floats its word over the player, and says nothing in the chat.
  if (id == kSignetCleave) return SceneController::flyPassiveText(me().getPlayerId(), BattleConsts::DAMAGE_SLAUGHTER);
  if (!kTold.count(id)) return;
  // The name and text come from the level 1 row, whatever level the skill has.
  const Value row = ConfigManager::getSkillData(id, 1);
  TipController::instance().showChatTips(
      core::utility::fillPlaceholders("您触发了<font color='#ff0000'>%s</font>，%s", {row.get("name").toText(), row.get("spc_desc").toText()}),
      2);
}

void RoleController::onPlayerData(const Value& e) {
  if (e.get("key").asInt() != AttributeConsts::_ROLEATTRIB_COMBAT_POWER) return;
  // The first event becomes the baseline and later ones move just the latest value. Events of 100,
  // 120 and 150 in one burst give a single change from 100 to 150.
  if (!fightBaseline_) fightBaseline_ = e;
  fightLatest_ = e;
  fightTimer_ = core::TimerManager::instance().delayUpdate(fightTimer_, kPopupDelay, [this](double) {
    fightTimer_ = core::kNoTimer;
    fireFightPopup();
  });
}

void RoleController::fireFightPopup() {
  if (!fightBaseline_ || !fightLatest_) return;
  TipController::FightChange change;
  change.key = fightBaseline_->get("key").toText();
  change.oldvalue = fightBaseline_->get("value").asNumber();
  change.value = fightLatest_->get("value").asNumber();
  // The end of this burst is the start of the next: after a change to 150, a later event of 170 is
  // told as 150 to 170.
  fightBaseline_ = fightLatest_;
  TipController::instance().playerFightChange(change);
}

void RoleController::onUpdateItem(const Value& e) {
  const int64_t pkg = e.get("package_type").asInt();
  if (pkg != PT::PACKAGE_TYPE_SOUL && pkg != PT::PACKAGE_TYPE_SOUL_EQUIP) return;
  // The best souls are rebuilt before the badge is dropped, because chechZhanHunRed reads them
  // through bestWaits.
  updateMaxZhanhun();
  soulRedRemembered_ = false;
}

void RoleController::onModuleInfo(const Value& e) {
  if (e.get("type").asInt() != MT::MODULE_TYPE_SOUL_EXP) return;
  // The map is replaced as a whole, so a key the new record lacks reads as 0 through soulExp.
  soulExp_.clear();
  const Value ints = e.get("IntValues");
  if (auto t = ints.asTable())
    t->forEach([&](const core::Key& k, const Value& v) {
      if (k.isInt()) soulExp_[k.asInt()] = v.asInt();
    });
  soulRedRemembered_ = false;
  if (const int64_t hunted = soulExp(RoleConsts::SoulHuntedLast); hunted > 0) {
    addZhanhunList(hunted);
    // One hunt is told once: the stored record forgets it.
    me().setLocalModuleInfo(MT::MODULE_TYPE_SOUL_EXP, RoleConsts::SoulHuntedLast, Value(0));
    // The copy here is separate from the stored record, so it is cleared as well.
    soulExp_[RoleConsts::SoulHuntedLast] = 0;
  }
}

// ---------------------------------------------------------------- attributes

std::optional<double> RoleController::getAttrValue(const std::string& name) const {
  RoleModel* m = modelOrNull();
  // Without a model the answer is 0.0, not an empty optional.
  return m ? m->getAttrValue(name) : std::optional<double>(0.0);
}

// ---------------------------------------------------------------- aptitude

std::pair<int64_t, int64_t> RoleController::getZiZhiCombat() const {
  const int64_t combat = modelOrNull() ? model().ziZhiCombat() : 0;
  return {getZiZhiLvByCombat(combat), combat};
}

int64_t RoleController::getZiZhiLvByCombat(int64_t combat) {
  const Value rows = ConfigManager::getQualificationsData();
  int64_t level = 1;
  for (size_t i = 1; i <= rows.size(); ++i) {
    // The loop stops at the first row that asks too much, so rows must rise by combat. With rows
    // of 0, 100 and 300, a combat of 150 gives level 2. The result is at least 1, even for an
    // empty table.
    if (rows.get(static_cast<int64_t>(i)).get("combat").asInt() > combat) break;
    level = static_cast<int64_t>(i);
  }
  return level;
}

int64_t RoleController::getZiZhiItemUseCnt(int64_t itemType) const {
  RoleModel* m = modelOrNull();
  return m ? m->getZiZhiItemUseCnt(itemType) : 0;
}

namespace {
size_t bandOf(int64_t metemLevel) {
  // Rounding up puts levels 1 to 10 in band 1 and level 11 in band 2. Level 0 counts as 1, and
  // levels beyond the last band stay in band 12.
  const int64_t band = core::divUp(std::max<int64_t>(metemLevel, 1), 10);
  return static_cast<size_t>(std::clamp<int64_t>(band, 1, 12));
}
}  // namespace

Value RoleController::getNewQualificationCfgData(int64_t metemLevel, int64_t itemType) const {
  const Value& rows = ziZhiGroups_[bandOf(metemLevel) - 1];
  for (size_t i = 1; i <= rows.size(); ++i)
    if (rows.get(static_cast<int64_t>(i)).get("itemtype").asInt() == itemType) return rows.get(static_cast<int64_t>(i));
  // An item without a row gives an empty table, so callers can read fields from it without testing
  // for nil.
  return Value::table();
}

std::vector<std::pair<std::string, std::string>> RoleController::getAttrPorValue() const {
  const Value& group = ziZhiGroups_[bandOf(me().getmetemLevel()) - 1];
  std::vector<Value> rows;
  for (size_t i = 1; i <= group.size(); ++i) rows.push_back(group.get(static_cast<int64_t>(i)));
  // After sorting, the i-th row is paired with the i-th entry of ZiZhiItems, so that list must be
  // in rising item type order too.
  std::sort(rows.begin(), rows.end(),
            [](const Value& a, const Value& b) { return a.get("itemtype").asInt() < b.get("itemtype").asInt(); });
  const int64_t job = me().getPlayerJob().asInt();
  std::vector<std::pair<Value, double>> sets;
  for (size_t i = 0; i < 3; ++i) {
    // The job selects the attribute row: job 2 with attribute_id 15 reads row 20015. A missing
    // item row leaves an empty Value, which the sums below skip.
    const Value set = i < rows.size() ? ConfigManager::getAttributeData(rows[i].get("attribute_id").asInt() + job * 10000)
                                      : Value();
    sets.emplace_back(set, static_cast<double>(getZiZhiItemUseCnt(RoleConsts::ZiZhiItems[i])));
  }
  std::vector<std::pair<std::string, std::string>> out;
  // Each attribute is summed over the three items, weighted by how many were used. A pair of 10
  // and 20 used 3 times gives "30-60"; without a second value it gives "30". An attribute whose
  // first sum is 0 is left out.
  for (const auto& [name, first, second] : AttributeConsts::StaticAttrName) {
    double a = 0, b = 0;
    for (const auto& [set, weight] : sets) {
      if (!set.isTable()) continue;
      if (set.get(first).asNumber() > 0) a += set.get(first).asNumber() * weight;
      if (!second.empty() && set.get(second).asNumber() > 0) b += set.get(second).asNumber() * weight;
    }
    if (a <= 0) continue;
    const auto whole = [](double v) { return std::to_string(static_cast<int64_t>(v)); };
    out.emplace_back(name, b > 0 ? whole(a) + "-" + whole(b) : whole(a));
  }
  return out;
}

// ---------------------------------------------------------------- war souls

int64_t RoleController::soulExp(int64_t key) const {
  auto it = soulExp_.find(key);
  return it == soulExp_.end() ? 0 : it->second;
}

std::vector<int64_t> RoleController::getZhanhunList() const {
  RoleModel* m = modelOrNull();
  return m ? m->getZhanhunList() : std::vector<int64_t>{};
}

void RoleController::addZhanhunList(int64_t itemType) {
  // The model is given the history limit along with the soul, and the page is told after the list
  // has changed.
  model().addZhanhunList(itemType, RoleConsts::SoulHistoryMax);
  if (auto* v = dynamic_cast<ZhanhunListener*>(getView("zhanhunView"))) v->updateList();
}

std::map<int64_t, Value> RoleController::getMaxZhanhun() const {
  RoleModel* m = modelOrNull();
  return m ? m->getMaxZhanhun() : std::map<int64_t, Value>{};
}

void RoleController::updateMaxZhanhun() {
  std::map<int64_t, Value> best;
  auto consider = [&](const Value& rec) {
    const int64_t slot = RoleConsts::soulSlot(rec.get("item_type").asInt());
    // A soul whose slot lies outside 1 to SoulSlots takes no part in the comparison.
    if (slot < 1 || slot > RoleConsts::SoulSlots) return;
    auto it = best.find(slot);
    // A worn soul stays the best one against an equal soul in the bag.
    if (it == best.end() || soulRank(rec) > soulRank(it->second)) best[slot] = rec;
  };
  // The worn souls must be read before the bag: the other way round, an equal soul in the bag
  // would hold the slot and bestWaits would report it.
  if (const auto* worn = soulPackage(PT::PACKAGE_TYPE_SOUL_EQUIP))
    for (const auto& [grid, rec] : *worn) consider(rec);
  if (const auto* bag = soulPackage(PT::PACKAGE_TYPE_SOUL))
    for (const auto& [grid, rec] : *bag) consider(rec);
  if (RoleModel* m = modelOrNull()) m->setMaxZhanhun(std::move(best));
}

bool RoleController::bestWaits(int64_t slot) const {
  const auto best = getMaxZhanhun();
  auto it = best.find(slot);
  // The best soul of a slot still lying in the bag means that the slot is empty or holds a lesser
  // one.
  return it != best.end() && it->second.get("package_type").asInt() == PT::PACKAGE_TYPE_SOUL;
}

bool RoleController::chechZhanHunRed() {
  // A true answer is kept until a soul item or soul experience event, or dtor, clears it. A false
  // one isn't kept, so the search runs again on the next call.
  if (soulRedRemembered_) return true;
  for (int64_t slot = 1; slot <= RoleConsts::SoulSlots; ++slot) {
    if (bestWaits(slot)) return soulRedRemembered_ = true;
  }
  const auto* worn = soulPackage(PT::PACKAGE_TYPE_SOUL_EQUIP);
  if (!worn) return false;
  for (const auto& [slot, rec] : *worn) {
    const int64_t level = soulLevel(rec);
    const Value rows = ConfigManager::getConfig("FightSoulUplevelData", rec.get("item_type"));
    // The number of rows is the top level, so a soul at that level has no next row to pay for.
    if (level >= static_cast<int64_t>(rows.size())) continue;
    // What the slot already holds counts towards the next level: with 500 required and 120 in the
    // slot, the pool must have 380.
    const int64_t need = rows.get(static_cast<int64_t>(level + 1)).get("req_exp").asInt() - soulExp(slot);
    if (soulExp(RoleConsts::SoulExpPool) >= need) return soulRedRemembered_ = true;
  }
  return false;
}

bool RoleController::chechLieHunRed() const {
  return me().getPlayerMoneyByType(3).value_or(0) >= RoleConsts::SoulHuntCoins;
}

int64_t RoleController::getAwakenLevel(int64_t type) const {
  RoleModel* m = modelOrNull();
  return m ? m->getAwakenLevel(type) : 0;
}

// Returns the first slot whose next awakening can be paid for, and sets awakenReady_ to match.
// Without the skill or bag controller it returns nothing and the flag stays false.
std::optional<int64_t> RoleController::updateSkillAwakenData() {
  awakenReady_ = false;
  SkillController* skills = SkillController::instance();
  BagController* bag = BagController::instance();
  if (!skills || !bag) return std::nullopt;
  const int64_t job = me().getPlayerJob().asInt();
  for (int64_t slot = 1; slot <= kAwakenSlots; ++slot) {
    // The key joins job and slot: job 2, slot 3 reads 203. Its level 1 row tells the awakening's
    // type.
    const Value first = ConfigManager::getAwakenData(job * 100 + slot, 1);
    const int64_t type = first.get("type").asInt();
    // The type also serves as the skill id whose breakthrough level is checked.
    if (type <= 0 || skills->getSkillBreakById(type).level < kAwakenBreakLevel) continue;
    const Value next = ConfigManager::getAwakenData(job * 100 + slot, getAwakenLevel(type) + 1);
    // A next row that names no numeric item has no cost to compare, so the slot is passed over.
    if (!next.get("req_itemtype").isNumber()) continue;
    if (bag->getItemCount(next.get("req_itemtype").asInt()) >= next.get("req_itemtype_num").asInt()) {
      awakenReady_ = true;
      return slot;
    }
  }
  return std::nullopt;
}

void RoleController::updateSkillBreak() {
  if (auto* page = dynamic_cast<SkillPage*>(getView("RoleSkillView"))) page->udpateBreak();
}

int64_t RoleController::getAwakenFight() const {
  const int64_t job = me().getPlayerJob().asInt();
  int64_t total = 0;
  for (int64_t slot = 1; slot <= 5; ++slot) {
    const int64_t type = ConfigManager::getAwakenData(job * 100 + slot, 1).get("type").asInt();
    // A slot without a type counts as level 0 and adds nothing.
    const int64_t level = type > 0 ? getAwakenLevel(type) : 0;
    if (level <= 0) continue;
    const Value row = ConfigManager::getAwakenData(job * 100 + slot, level);
    if (row.get("attribute_id").isNumber()) total += config::fightCapacity(row.get("attribute_id").asInt());
  }
  return total;
}

int64_t RoleController::getSkillFight() const {
  // The total has three parts: the awakenings, the combat power of each skill's level, and the
  // attributes of its breakthrough. Without a skill list for the job or a skill controller, the
  // awakenings alone are returned.
  int64_t total = getAwakenFight();
  const auto& ids = RoleConsts::SkillIDs();
  auto it = ids.find(me().getPlayerJob().asInt());
  SkillController* skills = SkillController::instance();
  if (it == ids.end() || !skills) return total;
  for (int64_t skill : it->second) {
    const SkillVo* vo = skills->getSkillInfo(skill);
    // A skill the controller has no info on is looked up at level 0 and adds something just when
    // such a row exists.
    const int64_t level = vo ? vo->getLevel() : 0;
    const Value row = ConfigManager::getSkillData(skill, level);
    if (row.isTable()) total += row.get("combat_power").asInt();
    const int64_t breakLevel = skills->getSkillBreakById(skill).level;
    if (breakLevel <= 0) continue;
    // The key joins skill and breakthrough level: skill 101 at level 7 reads 101007.
    const Value set = ConfigManager::getConfig("MagicBreakData", Value(skill * 1000 + breakLevel));
    if (set.get("attribute_id").isNumber()) total += config::fightCapacity(set.get("attribute_id").asInt());
  }
  return total;
}

// ---------------------------------------------------------------- reincarnation

Value RoleController::getMentemlConfig(int64_t level) const {
  // Callers ask for the current level plus one, so the cap makes a player at the top get the top
  // row again.
  const Value rows = ConfigManager::getZhuanShengData(Value(std::min(level, RoleConsts::MaxMetemlLevel)));
  const Value row = rows.isTable() ? rows.get(static_cast<int64_t>(jobClass())) : Value();
  return row.isTable() ? row : Value::table();
}

bool RoleController::isReachZsLevel() const {
  const Value next = getMentemlConfig(me().getmetemLevel() + 1);
  return me().getLevel() >= next.get("req_user_level").asInt();
}

std::vector<ZsRequirement> RoleController::getTargetItemCfg() const {
  const Value next = getMentemlConfig(me().getmetemLevel() + 1);
  const int64_t level = next.get("req_user_level").asInt();
  std::vector<ZsRequirement> out;
  auto add = [&](int kind, std::string label, int64_t need, int64_t have) {
    // A requirement of 0 isn't listed, so the page shows just the conditions that this step really
    // has.
    if (need > 0) out.push_back({kind, std::move(label), need, have});
  };
  add(1,
      core::utility::fillPlaceholders("<font  align = 'center'>角色等级达到<font color = '#ddc960'>%s</font>级开放<font color = "
                 "'#ddc960'>%s</font>转</font>",
                 {std::to_string(level), next.get("level").toText()}),
      level, me().getLevel());
  add(2, "通天塔：", next.get("req_monster_tower_layer").asInt(),
      me().getModuleData(MT::MODULE_TYPE_MONSTER_TOWER).get(1).asInt());
  add(3, "天神塔：", next.get("req_sky_tower_layer").asInt(),
      me().getModuleData(MT::MODULE_TYPE_SKY_GOD_TOWER).get(0).asInt());
  const int64_t gold = next.get("req_bind_gold").asInt();
  add(4, core::utility::fillPlaceholders("<font  align = 'center' >需要金币:%s</font>", {std::to_string(gold)}), gold,
      static_cast<int64_t>(me().getMoney()));
  return out;
}

bool RoleController::canMemteml() const {
  // The same list that the page shows decides the answer; when it is empty, the result is true.
  for (const ZsRequirement& r : getTargetItemCfg())
    if (!r.reached()) return false;
  return true;
}

bool RoleController::checck_Red_Zs() const {
  // At the top level there is no next step to light the badge for.
  if (me().getmetemLevel() >= RoleConsts::MaxMetemlLevel) return false;
  // Reaching the level alone lights the badge until the temporary tag is set; after that the
  // remaining requirements must be met as well.
  if (isReachZsLevel() && !tempRedTag(RoleConsts::ZhuanShengSysId)) return true;
  return canMemteml();
}

// This tag goes through the player data, unlike the marks in tempRed_, which live in this
// controller and are cleared by dtor.
void RoleController::setModuleTagZS(int64_t value) { me().setClienModuleTag(RoleConsts::ZhuanShengTagKey, Value(value)); }

bool RoleController::getModuleTagZS() const { return me().getClienModuleTag(RoleConsts::ZhuanShengTagKey) == 1; }

bool RoleController::tempRedTag(int64_t sysId) const {
  auto it = tempRed_.find(sysId);
  return it != tempRed_.end() && it->second;
}

// The badges of the reincarnation tab and the war-soul page (feature 105 gates the latter).
CLIENT_RED_DOT_CHECK("checck_Red_Zs", []() -> std::optional<bool> {
  RoleController* c = RoleController::instance();
  // A missing controller gives no answer, which is kept apart from a badge that is off.
  if (!c) return std::nullopt;
  return c->checck_Red_Zs();
});
CLIENT_RED_DOT_CHECK("chechZhanHunRed", []() -> std::optional<bool> {
  RoleController* c = RoleController::instance();
  if (!c) return std::nullopt;
  // The feature is tested first, so the souls aren't searched while it is closed.
  return TransportUtil::instance().is_open_sys(105) && c->chechZhanHunRed();
});
CLIENT_RED_DOT_CHECK("chechLieHunRed", []() -> std::optional<bool> {
  RoleController* c = RoleController::instance();
  if (!c) return std::nullopt;
  return TransportUtil::instance().is_open_sys(105) && c->chechLieHunRed();
});

}  // namespace game
