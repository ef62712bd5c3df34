/*
 * Handles talents, job changes, legend skills and awakening for the player. Server messages and
 * global events arrive here, are stored or read back from the model and the player data, and are
 * passed on to whichever page is open. Decisions are left to LegendSkillRules, for which the
 * methods here collect table rows, levels, items and job changes. The talent and awakening badges
 * are recomputed into giftRed_ and awakenRed_ when events arrive, while the legend-skill badge is
 * worked out on each poll. The send methods only send a request and change no local state.
 */
#include "qvgame/legendSkill/LegendSkillController.h"

#include "config/AttributeConsts.h"
#include "config/MagicData.h"
#include "config/SceneTables.h"
#include "core/UI.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "core/RedDot/RedDotConfig.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/model/constData/LegendSkillConst.h"
#include "qvgame/legendSkill/model/LegendSkillModel.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/skill/SkillController.h"
#include "qvgame/skill/model/SkillVo.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::LegendSkill,
                       {.dic = "legendSkill", .ctrl = "LegendSkillController", .model = "LegendSkillModel",
                        .protocol = std::vector<int64_t>{26000}});
CLIENT_REGISTER_CONTROLLER("qvgame.legendSkill.LegendSkillController", LegendSkillController);
// The talent badge, polled while the talents are open for the player.
CLIENT_RED_DOT_CHECK("check_gift_red", [] {
  // The poll may run while no controller exists, so the pointer is tested before anything else;
  // the same holds for the two checks below.
  LegendSkillController* c = LegendSkillController::instance();
  return c && TransportUtil::instance().is_open_sys(core::Value(int64_t{9502})) && c->checkGiftRed();
});

// The legend-skill badge, polled while the legend skills are open for the player.
CLIENT_RED_DOT_CHECK("check_legend_skill_red", [] {
  LegendSkillController* c = LegendSkillController::instance();
  return c && TransportUtil::instance().is_open_sys(core::Value(int64_t{9500})) && c->checkRed();
});

// The awakening badge, polled while awakening is open for the player.
CLIENT_RED_DOT_CHECK("check_awaken_red", [] {
  LegendSkillController* c = LegendSkillController::instance();
  return c && TransportUtil::instance().is_open_sys(core::Value(int64_t{108})) && c->checkRedAwaken();
});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
MainPlayData& me() { return MainPlayData::instance(); }

// A table that may not ship reads as empty.
Value shipped(const char* name) { return ConfigManager::getShippedConfig(name, Value()); }
// A skill the player does not have counts as level 0, so it is below any positive level that a row
// asks for.
int64_t skillLevel(int64_t id) {
  SkillController* s = SkillController::instance();
  const SkillVo* vo = s ? s->getSkillInfo(id) : nullptr;
  return vo ? vo->getLevel() : 0;
}
}  // namespace

LegendSkillController* LegendSkillController::instance() {
  return Globals::instance().as<LegendSkillController>("LegendSkillController");
}

LegendSkillModel* LegendSkillController::model() const {
  // The cast removes const because the lookup is made from const methods. The result is null when
  // there is no model of this type, and callers have to test it.
  return dynamic_cast<LegendSkillModel*>(const_cast<LegendSkillController*>(this)->getModel());
}

void LegendSkillController::ctor(int) {
  // Talents come by their own message; job changes, kill progress, skills and items are noticed
  // through the general events, which the handlers filter by key or type.
  bindSocketHandler("gift_info", &LegendSkillController::gift_info);
  addGlobalEventHandler(core::Event::PlayerDataUpdate, &LegendSkillController::onPlayerData);
  addGlobalEventHandler(core::Event::ModuleInfoChange, &LegendSkillController::onModuleInfo);
  addGlobalEventHandler(core::Event::SkillInfoChange, &LegendSkillController::onSkillInfo);
  addGlobalEventHandler(core::Event::ItemCountChange, &LegendSkillController::onItemCount);
}

void LegendSkillController::dtor() {
  // The badges are cleared together with the model, so no mark outlives the data it was worked out
  // from.
  giftRed_ = false;
  awakenRed_ = false;
  if (LegendSkillModel* m = model()) m->dtor();
}

// ---------------------------------------------------------------- talents

void LegendSkillController::gift_info(const core::NetMessage& m) {
  // Copies the three fields into a record for the model. The order matters: updateGiftRed reads
  // the record back from the model, and the page is told last, when both data and badge are
  // current.
  Value rec = Value::table();
  for (const char* f : {"type", "level", "exp"}) rec.set(f, m.get(f));
  if (LegendSkillModel* md = model()) md->setGiftInfo(rec);
  updateGiftRed();
  if (auto* page = dynamic_cast<TalentPageApi*>(getView("PlayerGiftView"))) page->onTalentsChanged();
}

std::optional<Value> LegendSkillController::get_gift_info() const {
  LegendSkillModel* m = model();
  // An empty result covers both a missing model and talent data that has not been set.
  return m ? m->giftInfo() : std::nullopt;
}
int64_t LegendSkillController::talentLevel(int64_t type) const { return model() ? model()->talentLevel(type) : 0; }
int64_t LegendSkillController::talentPoints() const { return model() ? model()->points() : 0; }

Value LegendSkillController::talentRow(int64_t type, int64_t level) {
  const Value row = shipped("TurnpostTfData").get(type).get(level);
  // Beyond the last level or for an unknown type there is no row, and an empty value is returned
  // for the rules to judge.
  return row.isTable() ? row : Value();
}

// Looks for one talent whose next level could be taken now and stops at the first. It has to run
// whenever the talents or the number of job changes change, since both enter the judgement.
void LegendSkillController::updateGiftRed() {
  giftRed_ = false;
  const auto info = get_gift_info();
  if (!info) return;
  const int64_t made = me().getTheTurnpostTimes(), points = talentPoints();
  // As many entries of the type list as the talent table has types.
  const Value types = info->get("type");
  const int64_t kinds = static_cast<int64_t>(shipped("TurnpostTfData").size());
  for (int64_t i = 1; i <= kinds; ++i) {
    const int64_t t = types.get(i).asInt();
    // List entries without a valid talent type are passed over.
    if (t <= 0) continue;
    // The row of the next level is the one judged: a talent at level 2 is checked against row 3.
    if (LegendSkillRules::judgeTalent(talentRow(t, talentLevel(t) + 1), made, points) == LegendSkillRules::TalentGate::Ok) {
      giftRed_ = true;
      return;
    }
  }
}

void LegendSkillController::sendGiftUpLevel(int64_t type) {
  core::Network::instance().sendMsg("gift_up_level", {Value(type)});
}
void LegendSkillController::sendResetGift() { core::Network::instance().sendMsg("reset_gift", {}); }

// ---------------------------------------------------------------- job change

int64_t LegendSkillController::lastJobChange() { return static_cast<int64_t>(shipped("TurnPostData").size()); }

int64_t LegendSkillController::getNextTurnPostLv() const {
  // The number of job changes made and the size of the table decide the next step.
  return LegendSkillRules::nextStep(me().getTheTurnpostTimes(), lastJobChange());
}

// Builds the four conditions of a step; 0 or a negative step stands for the next one. The getter
// passed to the rules supplies the player's progress: counts kept by the server come from the
// module data under the step number, all others from ActManagerController.
std::array<LegendSkillRules::Condition, 4> LegendSkillController::jobChangeConditions(int64_t step) const {
  const int64_t k = step > 0 ? step : getNextTurnPostLv();
  const Value row = shipped("TurnPostData").get(k);
  return LegendSkillRules::conditions(row, k, [k](int64_t type, int64_t threshold) -> int64_t {
    if (type == LegendSkillConst::GETTER_SERVER_COUNT)
      return me().getModuleData(MT::MODULE_TYPE_TURNPOST_KILL_BOSS_INFO).get(k).asInt();
    return ActManagerController::getMyData(type, threshold);
  });
}

std::array<LegendSkillRules::Condition, 4> LegendSkillController::jobChangeConditions(int64_t step,
                                                                                    const Value& progress) const {
  // Works like the overload above, but takes the server's counts from the caller's progress table,
  // so conditions can be worked out for data other than the player's stored progress. The step is
  // used as given, with no default for 0.
  const Value row = shipped("TurnPostData").get(step);
  return LegendSkillRules::conditions(row, step, [step, &progress](int64_t type, int64_t threshold) -> int64_t {
    if (type == LegendSkillConst::GETTER_SERVER_COUNT) return progress.get(step).asInt();
    return ActManagerController::getMyData(type, threshold);
  });
}

int64_t LegendSkillController::getZZPro() const {
  // Without a job-change table there are no conditions to count.
  if (lastJobChange() == 0) return 0;
  return LegendSkillRules::metCount(jobChangeConditions());
}

// Weighs the next step as a whole: changes made, the last step there is, the four conditions, and
// the money held against the step's price.
LegendSkillRules::Gate LegendSkillController::jobChangeGate() const {
  const int64_t k = getNextTurnPostLv();
  const Value row = shipped("TurnPostData").get(k);
  return LegendSkillRules::judgeJobChange(me().getTheTurnpostTimes(), lastJobChange(), jobChangeConditions(),
                                          static_cast<int64_t>(me().attr("money").asNumber()), row.get("req_money").asInt());
}

void LegendSkillController::sendTurnPost() { core::Network::instance().sendMsg("turn_post", {}); }

void LegendSkillController::onPlayerData(const Value& e) {
  // Many attributes raise this event, but only the number of job changes matters here. Awakening
  // and talents both depend on it, so both badges are brought up to date before the page hears of
  // it.
  if (e.get("key").asInt() != AttributeConsts::_ROLEATTRIB_TURNPOST_TIMES) return;
  updateAwakenRed();
  updateGiftRed();
  if (auto* page = dynamic_cast<JobChangePageApi*>(getView("ChangeJobView"))) page->onJobChanged(me().getTheTurnpostTimes());
}

void LegendSkillController::onModuleInfo(const Value& e) {
  // Legend-skill attributes and job-change boss kills share this event; each type goes to its own
  // page and the rest are ignored.
  if (e.get("type").asInt() == MT::MODULE_TYPE_LEGEND_MAGIC) {
    if (auto* page = dynamic_cast<SkillPageApi*>(getView("LegendSkillView"))) page->onAttrsChanged();
    return;
  }
  if (e.get("type").asInt() != MT::MODULE_TYPE_TURNPOST_KILL_BOSS_INFO) return;
  if (auto* page = dynamic_cast<JobChangePageApi*>(getView("ChangeJobView"))) page->onProgressChanged();
}

// ---------------------------------------------------------------- legend skills

Value LegendSkillController::skillRows(int64_t skill) {
  // Rows depend on the player's job as well as the skill, and are indexed by level.
  return ConfigManager::getUserSkillData(static_cast<int>(me().job), skill);
}

// Collects what the rules need to judge an upgrade. A skill the player does not have keeps the
// default level and experience of a fresh state.
LegendSkillRules::SkillState LegendSkillController::skillState(int64_t skill) const {
  LegendSkillRules::SkillState s;
  SkillController* sc = SkillController::instance();
  if (const SkillVo* vo = sc ? sc->getSkillInfo(skill) : nullptr) {
    s.level = vo->getLevel();
    s.exp = vo->getExp();
  }
  s.jobChanges = me().getTheTurnpostTimes();
  // The item is that of the next level, so the current level has to be filled in first. When the
  // next level needs no item, the bag is not searched and the count is 0.
  const int64_t item = LegendSkillRules::nextLevelRow(skillRows(skill), s.level).get("req_itemtype").asInt();
  s.itemsHeld = item > 0 ? BagController::countInBag(item) : 0;
  return s;
}

bool LegendSkillController::checkRed() const {
  SkillController* sc = SkillController::instance();
  if (!sc) return false;
  const auto& ids = LegendSkillConst::SkillIDs();
  const auto it = ids.find(me().job);
  // A job without an entry has no legend skills and so no badge.
  if (it == ids.end()) return false;
  for (int64_t id : it->second) {
    const SkillVo* vo = sc->getSkillInfo(id);
    if (!vo) continue;
    // Either reason is enough: an attribute that can be activated, or a skill that can go up and
    // is still below the player's level. At player level 40, a skill at level 40 gives no mark for
    // the second reason.
    if (getSkillHaveAttrCanAct(id)) return true;
    if (vo->canUp() && vo->getLevel() < me().getLevel()) return true;
  }
  return false;
}

std::vector<int64_t> LegendSkillController::attrLevels(int64_t skill) {
  std::vector<int64_t> out;
  // The table list counts from 1 and the returned vector from 0, so entry 1 lands at index 0. A
  // skill without an entry gives an empty vector.
  const Value list = shipped("TurnPostAttrData").get(skill).get("req_magic_levels");
  for (int64_t i = 1; i <= static_cast<int64_t>(list.size()); ++i) out.push_back(list.get(i).asInt());
  return out;
}

std::string LegendSkillController::attrText(int slot) {
  return shipped("MagicAttrData").get(int64_t{slot}).get("desc").toText();
}

int64_t LegendSkillController::attrBits(int64_t skill) {
  // One number per skill holds the state of all its attribute slots; the rules pick out the slot.
  return me().getModuleData(MT::MODULE_TYPE_LEGEND_MAGIC).get(skill).asInt();
}

std::optional<int> LegendSkillController::getCurActIndex(int64_t skill, int slot) {
  const Value v = me().getModuleData(MT::MODULE_TYPE_LEGEND_MAGIC).get(skill);
  // No entry at all is kept apart from an entry with the slot inactive: the first gives an empty
  // result, the second 0, and an active slot gives 1.
  if (v.isNil()) return std::nullopt;
  return LegendSkillRules::attrActive(v.asInt(), slot) ? 1 : 0;
}

LegendSkillRules::AttrGate LegendSkillController::attrGate(int64_t skill, int slot) const {
  // Judges one slot, while getSkillHaveAttrCanAct puts the same level, job changes and slot state
  // to the rules for the whole range of slots.
  return LegendSkillRules::judgeAttr(attrLevels(skill), slot, skillLevel(skill), me().getTheTurnpostTimes(), attrBits(skill));
}

bool LegendSkillController::getSkillHaveAttrCanAct(int64_t skill) const {
  return LegendSkillRules::anyAttrOpen(attrLevels(skill), static_cast<int>(LegendSkillConst::LEGEND_SKILL_ATTR_NUM),
                                       skillLevel(skill), me().getTheTurnpostTimes(), attrBits(skill));
}

void LegendSkillController::sendActiveTurnPostAttr(int64_t skill, int slot) {
  core::Network::instance().sendMsg("active_turn_post_attr", {Value(skill), Value(int64_t{slot})});
}

void LegendSkillController::sendLearnMagic(int64_t skill, int64_t level) {
  core::Network::instance().sendMsg("learn_magic", {Value(skill), Value(level)});
}

void LegendSkillController::showActiveTips(const ActiveTip& tip) {
  // The window is opened only when it is not there yet, then looked up again by name. An open
  // window is thus reused with new content, and if none is available the tip is dropped.
  if (!getView("TipActiveView")) core::UI::instance().open("TipActiveView");
  if (auto* w = dynamic_cast<ActiveTipWindow*>(getView("TipActiveView"))) w->updateViewInfo(tip);
}

void LegendSkillController::showAttrAddTips(int64_t id) {
  if (!getView("TipTextAttrView")) core::UI::instance().open("TipTextAttrView");
  if (auto* w = dynamic_cast<AttrTipWindow*>(getView("TipTextAttrView"))) w->updateViewInfo(id);
}

void LegendSkillController::sendLegendMagicAddition(int64_t id) {
  core::Network::instance().sendMsg("legend_magic_addtion", {Value(id)});
}

// ---------------------------------------------------------------- awakening

void LegendSkillController::onSkillInfo(const Value& e) {
  const int64_t type = e.get("magic_type").asInt();
  // Both pages are told about any skill, whether or not it belongs to awakening; they receive its
  // type to decide for themselves.
  for (const char* name : {"LegendSkillView", "SkillAwakenView"})
    if (auto* page = dynamic_cast<SkillPageApi*>(getView(name))) page->onSkillsChanged(type);
  // The badge is recomputed only when the changed skill appears among the awakening rows of the
  // player's job, which spares the full check on other skill changes.
  const Value rows = shipped("TurnpostMagicData").get(me().job);
  for (int64_t i = 1; i <= static_cast<int64_t>(rows.size()); ++i)
    if (rows.get(i).get("magic_type").asInt() == type) return updateAwakenRed();
}

void LegendSkillController::onItemCount(const Value& e) {
  // Only the bag's own package holds what awakening takes.
  if (e.get("package_type").asInt(-1) == GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL) updateAwakenRed();
}

// Sets the mark when at least one awakening row can be taken now: enough job changes, the items in
// the bag, and a skill still below the row's level. It starts from false so that a mark disappears
// once its reason is gone.
void LegendSkillController::updateAwakenRed() {
  awakenRed_ = false;
  const Value rows = shipped("TurnpostMagicData").get(me().job);
  const int64_t made = me().getTheTurnpostTimes();
  for (int64_t i = 1; i <= static_cast<int64_t>(rows.size()); ++i) {
    const Value row = rows.get(i);
    if (made < row.get("turn_post").asInt()) continue;
    const int64_t skill = row.get("magic_type").asInt(), level = row.get("magic_level").asInt();
    // The cost is read from the skill's row for the level that awakening gives, not for its
    // current level.
    const Value need = ConfigManager::getUserSkillData(static_cast<int>(me().job), skill).get(level);
    const int64_t item = need.get("req_itemtype").asInt();
    // A row without an item type costs nothing and passes whatever the bag holds.
    const bool items = item <= 0 || BagController::countInBag(item) >= need.get("req_item_num").asInt();
    // With a row for level 3, a skill at level 2 can still be awakened and one at level 3 is done.
    if (items && skillLevel(skill) < level) {
      awakenRed_ = true;
      return;
    }
  }
}

// Returns the position, counted from 1, of the first awakening row whose level the skill has not
// reached; it is not a skill id. Job changes and items are not considered. When every row is
// reached or there are none, it returns 1.
int64_t LegendSkillController::getCanAwakenSkill() const {
  const Value rows = shipped("TurnpostMagicData").get(me().job);
  for (int64_t i = 1; i <= static_cast<int64_t>(rows.size()); ++i)
    if (skillLevel(rows.get(i).get("magic_type").asInt()) < rows.get(i).get("magic_level").asInt()) return i;
  return 1;
}

int64_t LegendSkillController::getCurLegendSkillUse() const { return LegendSkillConst::CUR_LEGEND_SKILL_USE; }

// Builds the title picture's name from job and number of changes. Above 5 changes the picture no
// longer depends on the job, and 0 takes its place. For job 2 and 3 changes, kind 1 gives
// "a_job_2_3.png" and any other or no kind "scene_zs_23.png"; with 6 changes kind 1 gives
// "a_job_0_6.png".
std::string LegendSkillController::getTheTitleImgByType(std::optional<int> kind, int job, int changes) {
  if (changes > 5) job = 0;
  const std::string j = std::to_string(job), n = std::to_string(changes);
  if (kind && *kind == 1) return "a_job_" + j + "_" + n + ".png";
  return "scene_zs_" + j + n + ".png";
}

}  // namespace game
