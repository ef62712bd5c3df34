/*
 * Stores stove and bone levels sent by the server and answers what can be raised, what is unlocked
 * and how much power it gives. Messages pass through storeStove() and storeBones() into the model,
 * after which the open page or the event bus is told. The questions combine that model with config
 * rows, the player's attributes and ShenluRules, and the red dot checks registered here are built
 * on them. Without a model the level questions answer as if nothing had been raised.
 */
#include "qvgame/shenlu/ShenluController.h"

#include "config/AttributeConsts.h"
#include "config/CombatPower.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "core/net/NetMessage.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/GuanZhi/GuanZhiController.h"
#include "qvgame/GuanZhi/constData/GuanZhiConst.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/shenlu/ShenluRules.h"
#include "qvgame/shenlu/constData/ShenluConst.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::ShenLu, {.dic = "shenlu",
                                          .ctrl = "ShenluController",
                                          .model = "ShenluModel",
                                          .protocol = std::vector<int64_t>{260, 291, 39500}});
CLIENT_REGISTER_CONTROLLER("qvgame.shenlu.ShenluController", ShenluController);
CLIENT_REGISTER_MODEL("qvgame.shenlu.model.ShenluModel", ShenluModel);

namespace {
using core::Value;
namespace SC = ShenluConst;
MainPlayData& me() { return MainPlayData::instance(); }
int64_t itemCount(int64_t type) {
  BagController* bag = BagController::instance();
  return bag ? bag->getItemCount(type) : 0;
}
// Money of type 3; a missing amount counts as 0.
int64_t coins() { return static_cast<int64_t>(me().getPlayerMoneyByType(3).value_or(0)); }
// The checks are registered as plain functions, so the controller is fetched at each call; while
// there is none the dot stays off.
bool stoveRed(int64_t type) {
  ShenluController* c = ShenluController::instance();
  return c && c->checkRed(type);
}
// Adds the feature switch, which check_HunGu itself does not test.
bool boneRed(int64_t bone) {
  ShenluController* c = ShenluController::instance();
  return c && TransportUtil::instance().is_open_sys(Value(SC::kRefiningFeature)) && c->check_HunGu(bone);
}
}  // namespace

CLIENT_RED_DOT_CHECK("checkShenlu1", [] { return stoveRed(1); });
CLIENT_RED_DOT_CHECK("checkShenlu2", [] { return stoveRed(2); });
CLIENT_RED_DOT_CHECK("checkShenlu3", [] { return stoveRed(3); });
CLIENT_RED_DOT_CHECK("checkShenlu4", [] { return stoveRed(4); });
// The conditions run from left to right, so the cost is compared only once the feature is open and
// the rebirth level is reached.
CLIENT_RED_DOT_CHECK("checkLHUpLv", [] {
  return ShenluController::instance() && TransportUtil::instance().is_open_sys(Value(SC::kRefiningFeature)) &&
         ShenluController::checkLHOpen().first && ShenluController::checkLHUpLv();
});
CLIENT_RED_DOT_CHECK("check_HunGu1", [] { return boneRed(1); });
CLIENT_RED_DOT_CHECK("check_HunGu2", [] { return boneRed(2); });
CLIENT_RED_DOT_CHECK("check_HunGu3", [] { return boneRed(3); });
CLIENT_RED_DOT_CHECK("check_HunGu4", [] { return boneRed(4); });

ShenluController* ShenluController::instance() { return Globals::instance().as<ShenluController>("ShenluController"); }

void ShenluController::ctor(int) {
  bindSocketHandler("user_spirit_stove_data", &ShenluController::user_spirit_stove_data);
  bindSocketHandler("hungu_info", &ShenluController::hungu_info);
  bindSocketHandler("up_sprit_stove_result", &ShenluController::up_sprit_stove_result);
}

// The const_cast lets the const questions call getModel(). The result is null when the model is
// absent or of another type, so callers test it.
ShenluModel* ShenluController::modelOrNull() const {
  return dynamic_cast<ShenluModel*>(const_cast<ShenluController*>(this)->getModel());
}
ShenluModel* ShenluController::model() const { return modelOrNull(); }

// ------------------------------------------------------------ messages

void ShenluController::user_spirit_stove_data(const core::NetMessage& m) {
  const int64_t type = m.get("type").asInt();
  // Stored first, so that the record handed to the page below is already the new one. The page is
  // told only if it exists and the record was stored.
  storeStove(type, m.get("level").asInt(), m.get("data").asInt());
  if (GuanZhiController* gz = GuanZhiController::instance()) gz->updateOfficerTaskInfo(GuanZhiConst::GZ_TASK_TYPE_XZ);
  const StoveRecord* rec = getShenLuData(type);
  if (auto* page = dynamic_cast<ShenluPageApi*>(getView("ShenluView")); page && rec) page->updataInfo(*rec);
}

void ShenluController::storeStove(int64_t type, int64_t level, int64_t data) {
  ShenluModel* md = modelOrNull();
  if (!md) return;
  StoveRecord rec;
  rec.type = type;
  rec.level = level;
  rec.data = data;
  // Splits the running level into a stage, kept in jieLevel, and a star, kept in curLevel.
  std::tie(rec.jieLevel, rec.curLevel) = ShenluRules::stageStar(level);
  // The old record is compared before it is overwritten. A rise from 100 to 130 shows a gain of
  // 30; a fall, or the first message for a type, shows nothing.
  auto it = md->shenluData.find(type);
  if (it != md->shenluData.end() && data > it->second.data)
    TipController::instance().showUserItemEffectByAward_type(SC::stove(type).valueType, static_cast<double>(data - it->second.data));
  md->shenluData[type] = rec;
}

void ShenluController::hungu_info(const core::NetMessage& m) {
  const std::vector<int64_t> types = m.intList("types"), levels = m.intList("levels");
  std::map<int64_t, int64_t> bones;
  // The two lists are matched by position and a missing level counts as 0: types {1, 2, 3} with
  // levels {5, 2} give bone 3 level 0. If a type is repeated, its last entry wins.
  for (size_t i = 0; i < types.size(); ++i) bones[types[i]] = i < levels.size() ? levels[i] : 0;
  storeBones(m.get("uid").asInt(), bones);
}

// Replaces the player's whole set, so a bone left out of the new one is gone. The event maps bone
// to level and goes out even when there is no model to store into.
void ShenluController::storeBones(int64_t uid, const std::map<int64_t, int64_t>& bones) {
  if (ShenluModel* md = modelOrNull()) md->hunguInfo[uid] = bones;
  Value e = Value::table();
  for (const auto& [bone, level] : bones) e.set(bone, Value(level));
  core::EventBus::instance().dispatchEvent(core::Event::LianHunUpdate, e);
}

// The server's word that an upgrade went through: only then the success effect plays.
void ShenluController::up_sprit_stove_result(const core::NetMessage&) { TipController::instance().showEffect(SC::kUpEffect); }

// ------------------------------------------------------------ questions

const StoveRecord* ShenluController::getShenLuData(int64_t type) const {
  ShenluModel* md = modelOrNull();
  if (!md) return nullptr;
  auto it = md->shenluData.find(type);
  return it == md->shenluData.end() ? nullptr : &it->second;
}

const std::map<int64_t, StoveRecord>& ShenluController::getAllShenLuData() const {
  // Gives the returned reference something lasting to refer to when there is no model.
  static const std::map<int64_t, StoveRecord> none;
  ShenluModel* md = modelOrNull();
  return md ? md->shenluData : none;
}

Value ShenluController::stoveRows(int64_t type) { return ConfigManager::getConfig("SpiritStoveData").get(type); }
Value ShenluController::boneRows(int64_t bone) { return ConfigManager::getConfig("SoulBoneData").get(bone); }

// A stove that is missing, not yet raised, or without a row for the player's job and level counts
// as 0.
int64_t ShenluController::getShenluFight(int64_t type) const {
  const StoveRecord* rec = getShenLuData(type);
  if (!rec || rec->level <= 0) return 0;
  const Value row = ShenluRules::rowOf(stoveRows(type), me().job, rec->level);
  return row.isTable() ? config::fightCapacity(row.get("attribute_id").asInt()) : 0;
}

bool ShenluController::checkRed(int64_t type) const {
  if (!TransportUtil::instance().is_open_sys(Value(SC::stove(type).feature))) return false;
  const StoveRecord* rec = getShenLuData(type);
  // A stove without a record is judged as level 0 with no essence. The braced values below go by
  // position: player level, essence, coins.
  const int64_t level = rec ? rec->level : 0, essence = rec ? rec->data : 0;
  return ShenluRules::canRaise(stoveRows(type), me().job, level, {me().getAllLevel(), essence, coins()});
}

int64_t ShenluController::refiningLevel() { return me().attr("lianhunLevel").asInt(); }
int64_t ShenluController::soulPower() { return me().attr("lianhunHunLi").asInt(); }

// Despite the name, first is true when the bone is unlocked, and callers rely on that. The
// requirement is the one in the bone's first row.
std::pair<bool, int64_t> ShenluController::boneIsLock(int64_t bone) {
  return ShenluRules::boneUnlocked(boneRows(bone).get(1).get("req_level").asInt(), refiningLevel());
}

bool ShenluController::check_HunGu(int64_t bone) const {
  if (!boneIsLock(bone).first) return false;
  const Value rows = boneRows(bone);
  // Rows count from 1 and row n holds the cost of reaching level n. With ten rows, level 9 looks
  // at row 10 and level 10 stops at the test below.
  const int64_t level = getHunGuLevel(bone);
  // Each bone stops at its own top level.
  if (level >= static_cast<int64_t>(rows.size())) return false;
  const Value next = rows.get(level + 1);
  return next.isTable() && itemCount(next.get("req_item_type").asInt()) >= next.get("req_num").asInt();
}

bool ShenluController::checkLHUpLv() {
  const Value rows = ConfigManager::getConfig("RefinedSoulData");
  const int64_t level = refiningLevel();
  // At the top level there is no next row to read. Below it, soul power equal to the next row's
  // req_exp is enough.
  if (level >= static_cast<int64_t>(rows.size())) return false;
  return soulPower() >= rows.get(level + 1).get("req_exp").asInt();
}

// Without a uid the player's own bones are meant. An unknown player or bone gives 0, the same as a
// bone not yet raised.
int64_t ShenluController::getHunGuLevel(int64_t bone, std::optional<int64_t> uid) const {
  ShenluModel* md = modelOrNull();
  if (!md) return 0;
  auto p = md->hunguInfo.find(uid.value_or(me().getPlayerId()));
  if (p == md->hunguInfo.end()) return 0;
  auto b = p->second.find(bone);
  return b == p->second.end() ? 0 : b->second;
}

int64_t ShenluController::getBonePosFight() const {
  int64_t sum = 0;
  for (int64_t bone = 1; bone <= SC::kBones; ++bone) {
    const int64_t level = getHunGuLevel(bone);
    // A bone adds power only when it is both raised and unlocked at the present refining level.
    if (level <= 0 || !boneIsLock(bone).first) continue;
    const Value row = boneRows(bone).get(level);
    if (row.isTable()) sum += config::fightCapacity(row.get("attribute_id").asInt());
  }
  return sum;
}

std::pair<bool, std::string> ShenluController::checkLHOpen() {
  // The text spells out its 18 separately from kRefiningRebirth, so the two have to be changed
  // together.
  if (me().getmetemLevel() < SC::kRefiningRebirth) return {false, "18转开启炼魂系统"};
  return {true, ""};
}

// Only tabs 2 to 4 have a level to reach; any other tab passes at once. On refusal, second carries
// the text with the level needed.
std::pair<bool, std::string> ShenluController::clickBagPage(int tab) {
  if (tab < 2 || tab > 4) return {true, ""};
  const int64_t open = TransportUtil::instance().get_open_level_by_sysId(Value(SC::stove(tab).feature));
  if (me().getAllLevel() < open) return {false, ShenluRules::openText(open)};
  return {true, ""};
}

void ShenluController::onChangePage(int tab) {
  if (auto* page = dynamic_cast<ShenluPageApi*>(getView("ShenluView"))) page->onChangePage(tab);
}

void ShenluController::showShenLuTips(int tab, bool showBtn) const {
  // Records are kept by stove type, so the tab is translated first. A stove not yet raised shows
  // no tip.
  const StoveRecord* rec = getShenLuData(SC::upLevelType(tab));
  if (!rec || rec->level <= 0) return;
  TipController::ShenluTip t;
  t.type = tab;
  t.star = rec->curLevel;
  t.stage = rec->jieLevel;
  t.showBtn = showBtn;
  TipController::instance().showShenluTips(t);
}

// For a stove that need not be the player's own: stage and star are worked out from the level
// given instead of read from the model, and the job is passed along. A missing or zero level shows
// nothing.
void ShenluController::showOtherShenlu(int64_t type, std::optional<int64_t> level, bool showBtn, std::optional<int64_t> job) {
  if (!level || *level <= 0) return;
  TipController::ShenluTip t;
  t.type = type;
  std::tie(t.stage, t.star) = ShenluRules::stageStar(*level);
  t.showBtn = showBtn;
  t.job = job;
  TipController::instance().showShenluTips(t);
}

// Static, so it fetches the controller itself. Stage 3 gives a_sw_stage_3.png; a stove not yet
// raised gives an empty name.
std::string ShenluController::stageIcon(int64_t type) {
  ShenluController* c = instance();
  const StoveRecord* rec = c ? c->getShenLuData(type) : nullptr;
  if (!rec || rec->level <= 0) return "";
  return "a_sw_stage_" + std::to_string(rec->jieLevel) + ".png";
}

}  // namespace game
