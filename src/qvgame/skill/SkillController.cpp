/*
 * Keeps the skill model in step with the server and answers questions about it for the rest of the
 * game. Server messages and global events write to the model first, and events or hooks then tell
 * other modules to redraw. On entering a scene the normal attack is added and the skill status
 * record requested; its arrival completes the model's initialisation. The breakthrough badge is
 * worked out on demand from the model, the config table and the bag.
 */
#include "qvgame/skill/SkillController.h"
#include "config/NamedRows.h"

#include <algorithm>

#include "core/base/EventBus.h"
#include "platform/base/Error.h"
#include "qvgame/ModuleDefine.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/model/constData/LegendSkillConst.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/skill/SkillHooks.h"
#include "qvgame/skill/constData/SkillConsts.h"

namespace game {

namespace {
// The skills that break through, and the first breakthrough row of each.
std::vector<int64_t> breakingSkills(int64_t firstRow) {
  // With firstRow 0 the plain skill ids are listed; with 1 each becomes a row key of the
  // breakthrough table, so skill 1203 gives 1203 * 1000 + 1 = 1203001. The skills of every job are
  // included, since this runs while the globals below are initialised, before a player is known.
  std::vector<int64_t> out;
  for (const auto& [job, skills] : SkillConsts::TpSkillIDs())
    for (int64_t s : skills) out.push_back(firstRow ? s * 1000 + firstRow : s);
  return out;
}
const config::NamesRows breakSkills("MagicTypeData", "the skills that break through", breakingSkills(0));
const config::NamesRows firstBreaks("MagicBreakData", "the first breakthrough of each such skill", breakingSkills(1));
}  // namespace

CLIENT_REGISTER_MODULE(ModuleId::Skill, {.dic = "skill",
                                         .ctrl = "SkillController",
                                         .model = "SkillModel",
                                         .protocol = std::vector<int64_t>{236, 237}});
CLIENT_REGISTER_CONTROLLER("qvgame.skill.SkillController", SkillController);

namespace {
using core::Value;
// The request in onEnterGameScene and the filter in onModuleInfo both use this type; they have to
// agree or the answer would be ignored.
constexpr int64_t kStatusRecord = GameConsts::MODULE_TYPE::MODULE_TYPE_C_DEFINE_SKILL_STATUS;
constexpr int64_t kShieldSkill = 200041;
}  // namespace

SkillController* SkillController::instance() { return Globals::instance().as<SkillController>("SkillController"); }

void SkillController::ctor(int) {
  bindSocketHandler("magic_break_info", &SkillController::magic_break_info);
  bindSocketHandler("user_magic_awaken_info", &SkillController::user_magic_awaken_info);
}

// Raises an error when the model is absent or of another type, so callers can use the reference
// without a test.
SkillModel& SkillController::model() {
  auto* m = dynamic_cast<SkillModel*>(getModel());
  if (!m) platform::raise("the skill model is missing");
  return *m;
}

void SkillController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::MainPlayerSkillUpdate, &SkillController::onSkillUpdate);
  addGlobalEventHandler(core::Event::MainPlayerWarSkillUDel, &SkillController::onWarSkillDel);
  addGlobalEventHandler(core::Event::EnterGameScene, &SkillController::onEnterGameScene);
  addGlobalEventHandler(core::Event::ModuleInfoChange, &SkillController::onModuleInfo);
}

void SkillController::onSkillUpdate(const Value& record) {
  // The model is updated before the event goes out, so that listeners asking this controller for
  // the skill find the new level.
  model().updateSkill(record);
  core::EventBus::instance().dispatchEvent(core::Event::SkillInfoChange, record);
  // The shield's look follows the shield skill's level: the world scene draws
  // a shield missing on a shielded main player.
  if (record.get("magic_type").asInt() == kShieldSkill) SkillHooks::shieldSkillRecord()();
}

void SkillController::onWarSkillDel(const Value& skillId) { model().removeSkill(skillId.asInt()); }

void SkillController::onEnterGameScene(const Value&) {
  model().addNormalAttack();
  // The reply comes later as a ModuleInfoChange event and is handled in onModuleInfo.
  GlobalController::instance().queryModuleInfo(kStatusRecord);
}

void SkillController::onModuleInfo(const Value& record) {
  if (record.get("type").asInt() != kStatusRecord) return;
  // The event serves only as a signal; the contents are read from MainPlayData. The flag is set
  // last, so on the first load code run by the switchesLoaded hook still sees initialised as
  // false.
  model().parserStatus(MainPlayData::instance().getModuleInfo(kStatusRecord));
  SkillHooks::switchesLoaded()();
  model().initialised = true;
}

// Returns null for a skill the model does not hold; callers in this class test for it.
SkillVo* SkillController::getSkillInfo(int64_t skillId) { return model().getSkillVo(skillId); }

const SkillModel::SkillTable& SkillController::getSkillList() { return model().skills(); }

std::vector<SkillVo*> SkillController::getSetSkillList() {
  std::vector<SkillVo*> out;
  const auto& byJob = LegendSkillConst::SetSkillIDs();
  auto ids = byJob.find(MainPlayData::instance().job);
  if (ids == byJob.end()) return out;
  // Skills the player has not got are left out, so the list can be shorter than the job's table.
  // The sort is stable: skills of equal type keep the table's order.
  for (int64_t id : ids->second)
    if (SkillVo* vo = model().getSkillVo(id)) out.push_back(vo);
  std::stable_sort(out.begin(), out.end(), [](SkillVo* a, SkillVo* b) { return a->getType() < b->getType(); });
  return out;
}

SkillModel::BreakRecord SkillController::getSkillBreakById(int64_t skillId) { return model().getBreak(skillId); }

// Works only from the functions in f, so the rule does not depend on the bag, the config or the
// model. One skill ready for its next step is enough, and the search stops there.
bool SkillController::breakBadge(const std::vector<int64_t>& skills, const BreakFacts& f) {
  for (int64_t skill : skills) {
    const int64_t level = f.brokenLevel(skill);
    const std::optional<BreakStep> next = f.step(skill, level + 1);
    // No row for the next step means the skill has no further breakthrough, so it cannot light the
    // badge.
    if (!next) continue;
    // An unlearned skill gives no value and is passed over. The required level itself is enough,
    // but the material is compared more strictly: if a step takes 5, holding 5 returns false and
    // holding 6 returns true.
    const std::optional<int64_t> learned = f.learnedLevel(skill);
    // Strictly more than the step takes.
    if (learned && *learned >= next->reqSkillLevel && f.held(next->item) > next->count) return true;
  }
  return false;
}

bool SkillController::checkBreakRed() {
  const auto& byJob = SkillConsts::TpSkillIDs();
  const auto it = byJob.find(MainPlayData::instance().job);
  if (it == byJob.end()) return false;
  BreakFacts f;
  f.brokenLevel = [this](int64_t skill) { return getSkillBreakById(skill).level; };
  // The breakthrough table is keyed by skill x 1000 + step.
  f.step = [](int64_t skill, int64_t level) -> std::optional<BreakStep> {
    // Skill 1203 broken through twice asks for step 3, which is row 1203 * 1000 + 3 = 1203003.
    const core::Value row = ConfigManager::getConfig("MagicBreakData", core::Value(skill * 1000 + level));
    if (!row.isTable()) return std::nullopt;
    return BreakStep{row.get("req_magic_level").asInt(), row.get("req_itemtype").asInt(), row.get("req_itemtype_num").asInt()};
  };
  f.learnedLevel = [this](int64_t skill) -> std::optional<int64_t> {
    if (SkillVo* s = getSkillInfo(skill)) return s->getLevel();
    return std::nullopt;
  };
  f.held = [](int64_t item) { return BagController::countInBag(item); };
  return breakBadge(it->second, f);
}

// The skill breakthrough's badge.
CLIENT_RED_DOT_CHECK("skill_check_break", [] {
  SkillController* c = SkillController::instance();
  return c && c->checkBreakRed();
});

std::optional<int64_t> SkillController::getPlayerBreakInfo(int64_t roleId, int64_t key) {
  return model().getAwaken(roleId, key);
}

std::pair<bool, int64_t> SkillController::isRebornIsInCD() {
  const SkillVo* vo = model().getSkillVo(SkillConsts::MAGIC_REBORN);
  const int64_t stamp = vo ? vo->_timeStamp : 0;
  const int64_t now = GameData::instance().getServerMillisecond();
  // The stamp is the server time in milliseconds at which the cooldown ends, and 0 means none is
  // running. With stamp 10000 and now 7500 the result is true and 2500; at 10000 it is false and
  // 0. The second value has meaning only when the first is true.
  return {stamp != 0 && now < stamp, stamp - now};
}

// Marks a hero call as under way for 2 seconds. The previous timer id goes in and the new one is
// kept, so that repeated calls share one timer slot.
void SkillController::call_hero() {
  callingHero_ = true;
  heroTimer_ = core::TimerManager::instance().safeDelayToTime(heroTimer_, [this](double) { callingHero_ = false; }, 2);
}

void SkillController::magic_break_info(const core::NetMessage& m) {
  const Value types = m.get("types");
  const Value levels = m.get("levels");
  // The two lists run in parallel, with entry i of each belonging together. The shorter one sets
  // the limit: 3 types with 2 levels update two skills. Entries are read from 1, as in the config
  // tables.
  const size_t n = std::min(types.size(), levels.size());
  for (size_t i = 1; i <= n; ++i)
    model().setBreak(types.get(static_cast<int64_t>(i)).asInt(), levels.get(static_cast<int64_t>(i)).asInt());
  // The character screens show breakthroughs and the awakenings they open.
  SkillHooks::breaksChanged()();
}

void SkillController::user_magic_awaken_info(const core::NetMessage& m) {
  // An awakening is stored under role and key together, the same pair getPlayerBreakInfo looks up,
  // so other players' roles can be held beside the player's own.
  model().setAwaken(m.get("role_id").asInt(), m.get("key").asInt(), m.get("level").asInt());
}

}  // namespace game
