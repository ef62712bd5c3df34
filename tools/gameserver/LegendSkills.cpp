/*
 * Keeps each role's job changes, talents, combo and skill experience, and answers the requests
 * that advance them. A handler gathers the role's state and the table row of the next step, lets
 * the rules judge them, and turns a failed gate into a refusal with its own message text. Past the
 * gates it takes the price, updates the state and sends the client the new values. State lives in
 * three places: the role's Record here, the player's skills and money in the world, and module
 * records kept by the server. Entering the game sends these to the client, so a Record has to be
 * filled before that.
 */
#include "tools/gameserver/LegendSkills.h"

#include "config/AttributeConsts.h"
#include "core/net/ScriptInit.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/legendSkill/LegendSkillRules.h"
#include "qvgame/legendSkill/constData/LegendSkillConst.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/World.h"

namespace gameserver {

namespace {
using core::Value;
namespace Rules = game::LegendSkillRules;
namespace MT = GameConsts::MODULE_TYPE;
// int64_t is long on some platforms and long long on others; the cast hands Value the same type on
// both.
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
// Refusals add a fixed offset to these bases: 0 to 10 here, 0 to 4 for learning and 0 to 8 for the
// extra attributes. An offset that moves shows the client another text.
constexpr int64_t kText = 26000;       // the first of the feature's system messages
constexpr int64_t kLearnText = 34000;  // the first of the skill learning's
constexpr int64_t kAttrText = 41000;   // the first of the extra attributes'
int64_t jobOf(const FeatureContext& ctx) { return ctx.role ? ctx.role->look / 10 : 1; }
// Jobs 1 to 3 index their own entry in a step's skill list, and jobs from 4 up share entry 3.
int64_t jobIndex(int64_t job) { return job >= 4 ? 3 : job; }
}  // namespace

LegendSkills::LegendSkills(GameServer& server, ItemShop& shop, const std::string& resRoot) : server_(server), shop_(shop) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  jobSteps_ = tables::read(cfg + "TurnPostData.txt", "TurnPostData");
  talents_ = tables::read(cfg + "TurnpostTfData.txt", "TurnpostTfData");
  combo_ = tables::read(cfg + "DoublehitData.txt", "DoublehitData");
  skillLevels_ = tables::read(cfg + "UserMagicData.txt", "UserMagicData");
  skillAttrs_ = tables::read(cfg + "TurnPostAttrData.txt", "TurnPostAttrData");
  features_ = tables::read(cfg + "function_open.txt", "function_open");
  registrations_.addEnterHook(server, [this](FeatureContext& c) { onEnter(c); });
  registrations_.addHandler(server, "turn_post", [this](FeatureContext& c, const core::NetMessage& m) { onTurnPost(c, m); });
  registrations_.addHandler(server, "gift_up_level", [this](FeatureContext& c, const core::NetMessage& m) { onGiftUp(c, m); });
  registrations_.addHandler(server, "reset_gift", [this](FeatureContext& c, const core::NetMessage& m) { onResetGift(c, m); });
  registrations_.addHandler(server, "up_doublehit", [this](FeatureContext& c, const core::NetMessage& m) { onUpDoubleHit(c, m); });
  registrations_.addHandler(server, "learn_magic", [this](FeatureContext& c, const core::NetMessage& m) { onLearnMagic(c, m); });
  registrations_.addHandler(server, "active_turn_post_attr", [this](FeatureContext& c, const core::NetMessage& m) { onActiveAttr(c, m); });
  registrations_.addHandler(server, "legend_magic_addtion", [this](FeatureContext& c, const core::NetMessage& m) { onMagicAddition(c, m); });
}

// The module record is stored whole, so the present one is read first and a single step replaced;
// starting from an empty record would drop the counts of the other steps.
void LegendSkills::setProgress(int64_t roleId, int64_t step, int64_t count) {
  ModuleRecord rec = server_.module(roleId, MT::MODULE_TYPE_TURNPOST_KILL_BOSS_INFO).value_or(ModuleRecord{});
  rec.ints[step] = count;
  server_.setModule(roleId, MT::MODULE_TYPE_TURNPOST_KILL_BOSS_INFO, rec);
}

void LegendSkills::refuse(FeatureContext& ctx, const core::NetMessage& m, int64_t refusal, int64_t text) const {
  ctx.refusedWithText(m.id, refusal, text);
}

// Types and levels go out as parallel lists of six, talents at level 0 included. Talent types
// count from 1 and the array from 0, hence t - 1.
void LegendSkills::sendTalents(FeatureContext& ctx, const Record& r) const {
  Value types = Value::array(), levels = Value::array();
  for (int64_t t = 1; t <= 6; ++t) {
    types.push(L(t));
    levels.push(L(r.talents[t - 1]));
  }
  ctx.send("gift_info", {types, levels, L(r.points)});
}

void LegendSkills::sendCombo(FeatureContext& ctx, const Record& r) const {
  ctx.send("double_hit", {L(r.comboLevel), L(r.comboExp)});
  // A combo with a level has its strike learnt, through the skill list.
  World::Player* p = ctx.world.mutablePlayer(ctx.connection);
  const int64_t strike = game::LegendSkillConst::LEGNED_SKILL_ID;
  // The check for a skill already held makes this happen once per player. As it runs both at entry
  // and after a combo raise, a record that starts with a combo level gets its strike too.
  if (p && r.comboLevel > 0 && !p->skills.count(strike)) {
    p->skills[strike] = 1;
    ctx.send("magic_info", {L(ctx.roleId), L(strike), L(1), L(0), L(0)});
  }
}

void LegendSkills::onEnter(FeatureContext& ctx) {
  Record& r = record(ctx.roleId);
  ctx.send("role_attribute", {L(ctx.roleId), L(AttributeConsts::_ROLEATTRIB_TURNPOST_TIMES), L(r.jobChanges)});
  ctx.sendModule(MT::MODULE_TYPE_TURNPOST_KILL_BOSS_INFO);
  ctx.sendModule(MT::MODULE_TYPE_LEGEND_MAGIC);
  sendTalents(ctx, r);
  // Comes before the loop over the skill experience, so a strike learnt just now is already among
  // the player's skills when that loop looks for it.
  sendCombo(ctx, r);
  // The experience the role's skills hold.
  if (World::Player* p = ctx.world.mutablePlayer(ctx.connection))
    for (const auto& [skill, exp] : r.skillExp)
      if (p->skills.count(skill)) ctx.send("magic_info", {L(ctx.roleId), L(skill), L(p->skills[skill]), L(exp), L(0)});
}

void LegendSkills::onTurnPost(FeatureContext& ctx, const core::NetMessage& m) {
  World::Player* p = ctx.world.mutablePlayer(ctx.connection);
  if (!p) return;
  Record& r = record(ctx.roleId);
  const int64_t rows = static_cast<int64_t>(jobSteps_.size());
  // The step is fixed here, before the job change count goes up; progress, conditions, price and
  // rewards below all belong to this k.
  const int64_t k = Rules::nextStep(r.jobChanges, rows);
  const Value row = jobSteps_.get(k);
  ModuleRecord& progress = ctx.module(MT::MODULE_TYPE_TURNPOST_KILL_BOSS_INFO);
  // The rules ask for each condition's current value through this callback. Server counts come
  // from the progress record under step k, 0 if none is stored, and the level comes from the
  // player. Other condition types read as 0.
  const auto conds = Rules::conditions(row, k, [&](int64_t type, int64_t) -> int64_t {
    if (type == game::LegendSkillConst::GETTER_SERVER_COUNT) return progress.ints.count(k) ? progress.ints[k] : 0;
    if (type == game::LegendSkillConst::GETTER_PLAYER_LEVEL) return p->level;
    return 0;
  });
  const int64_t price = row.get("req_money").asInt();
  switch (Rules::judgeJobChange(r.jobChanges, rows, conds, p->money, price)) {
    case Rules::Gate::AtLast: return refuse(ctx, m, errorNo(Refusal::JobChangeAtLast), kText);
    case Rules::Gate::ConditionsUnmet: return refuse(ctx, m, errorNo(Refusal::JobChangeUnmet), kText + 1);
    case Rules::Gate::CoinsShort: return refuse(ctx, m, errorNo(Refusal::JobChangeCoins), kText + 2);
    case Rules::Gate::Ok: break;
  }
  // setCoins takes the new balance rather than a difference: 500 coins and a price of 300 set 200.
  // The gate above has already compared the price with the coins held.
  Purse::setCoins(ctx.world, ctx.roleId, p->money - price);
  ++r.jobChanges;
  r.points += row.get("prize_tf").asInt();
  ctx.world.toWatchers(ctx.roleId, "role_attribute",
                       {L(ctx.roleId), L(AttributeConsts::_ROLEATTRIB_TURNPOST_TIMES), L(r.jobChanges)});
  ctx.sendModule(MT::MODULE_TYPE_TURNPOST_KILL_BOSS_INFO);
  // The step's skill, at the step's level, through the skill list.
  const int64_t skill = row.get("zhuanzhi_magic_id").get(jobIndex(jobOf(ctx))).asInt();
  const int64_t level = row.get("zhuanzhi_magic_level").get(1).asInt();
  // Indexing adds an unlearnt skill at level 0, which then counts as below the step's level. A
  // skill already at that level or higher is left alone, so a job change cannot lower it.
  if (skill > 0 && level > 0 && p->skills[skill] < level) {
    p->skills[skill] = level;
    ctx.send("magic_info", {L(ctx.roleId), L(skill), L(level), L(0), L(0)});
  }
  sendTalents(ctx, r);
}

void LegendSkills::onGiftUp(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t type = m.values.empty() ? 0 : m.values[0].asInt();
  // Must come before the array is indexed with type - 1. An empty message reads as type 0 and is
  // refused here as well.
  if (type < 1 || type > 6) return refuse(ctx, m, errorNo(Refusal::NoSuchTalent), kText + 3);
  Record& r = record(ctx.roleId);
  // Talent 2 at level 3 reads row 4 of type 2. When there is no such row, an empty Value goes to
  // the rules, whose answer for a talent at its top is AtTop.
  const Value next = talents_.get(type).get(r.talents[type - 1] + 1);
  switch (Rules::judgeTalent(next.isTable() ? next : Value(), r.jobChanges, r.points)) {
    case Rules::TalentGate::AtTop: return refuse(ctx, m, errorNo(Refusal::TalentAtTop), kText + 4);
    case Rules::TalentGate::NeedsJobChange: return refuse(ctx, m, errorNo(Refusal::TalentNeedsJobChange), kText + 5);
    case Rules::TalentGate::PointsShort: return refuse(ctx, m, errorNo(Refusal::TalentPointsShort), kText + 6);
    case Rules::TalentGate::Ok: break;
  }
  r.points -= next.get("req_tf").asInt();
  ++r.talents[type - 1];
  sendTalents(ctx, r);
}

void LegendSkills::onResetGift(FeatureContext& ctx, const core::NetMessage& m) {
  Record& r = record(ctx.roleId);
  // The refund is worked out from the current talent levels, so it has to be read before they are
  // cleared below. Zero means there is nothing to give back, and the role is not charged.
  const int64_t spent = Rules::spentPoints(talents_, r.talents);
  if (spent <= 0) return refuse(ctx, m, errorNo(Refusal::NothingToReset), kText + 7);
  Purse purse(shop_);
  const int64_t ingots = purse.ingots(ctx.roleId);
  if (ingots < kResetPrice) return refuse(ctx, m, errorNo(Refusal::NotEnoughMoney), kText + 10);
  // The balance is set, not reduced by a call: 250 ingots at a price of 200 leave 50.
  purse.setIngots(ctx.world, ctx.roleId, ingots - kResetPrice);
  r.points += spent;
  r.talents.fill(0);
  sendTalents(ctx, r);
}

void LegendSkills::onUpDoubleHit(FeatureContext& ctx, const core::NetMessage& m) {
  const World::Player* p = ctx.world.mutablePlayer(ctx.connection);
  if (!p) return;
  Record& r = record(ctx.roleId);
  // Rows are keyed by job and level in one number: job 2 with combo level 4 looks up 2 * 10000 + 5
  // = 20005.
  const Value next = combo_.get(jobOf(ctx) * 10000 + r.comboLevel + 1);
  if (!next.isTable()) return refuse(ctx, m, errorNo(Refusal::ComboAtCap), kText + 8);
  const int64_t need = next.get("require_lv").asInt();
  // A required level of 1000 or more counts as unmet whatever the character's level; below that it
  // is a plain comparison.
  const bool levelMet = need >= 1000 ? false : p->level >= need;
  if (!levelMet || r.comboExp < next.get("exp").asInt()) return refuse(ctx, m, errorNo(Refusal::ComboShort), kText + 9);
  // Experience beyond the cost carries over to the next level: 120 held at a cost of 100 leaves
  // 20. The level is raised before sendCombo, which teaches the strike once it is above 0.
  r.comboExp -= next.get("exp").asInt();
  ++r.comboLevel;
  sendCombo(ctx, r);
}

// The job's rows form a plain list across all its skills; picking out one skill and keying by
// magic_level lets callers fetch a row by level. If two rows share a level, the later one stays.
// An unknown skill gives an empty table.
Value LegendSkills::skillRows(int64_t job, int64_t skill) const {
  Value levels = Value::table();
  const Value rows = skillLevels_.get(job);
  for (int64_t i = 1; i <= static_cast<int64_t>(rows.size()); ++i) {
    const Value row = rows.get(i);
    if (row.get("magic_type").asInt() == skill) levels.set(core::Key(row.get("magic_level").asInt()), row);
  }
  return levels;
}

void LegendSkills::onLearnMagic(FeatureContext& ctx, const core::NetMessage& m) {
  World::Player* p = ctx.world.mutablePlayer(ctx.connection);
  if (!p || m.values.size() < 2) return;
  const int64_t skill = m.values[0].asInt(), asked = m.values[1].asInt();
  Record& r = record(ctx.roleId);
  Rules::SkillState s;
  // Looking with count first keeps a refused request from adding empty entries to the player's
  // skills or the experience map.
  s.level = p->skills.count(skill) ? p->skills[skill] : 0;
  s.exp = r.skillExp.count(skill) ? r.skillExp[skill] : 0;
  s.jobChanges = r.jobChanges;
  const Value rows = skillRows(jobOf(ctx), skill);
  switch (Rules::judgeLearnRequest(rows, s, asked, p->level)) {
    case Rules::LearnGate::NotLearnable: return refuse(ctx, m, errorNo(Refusal::SkillNotLearnable), kLearnText);
    case Rules::LearnGate::LevelShort: return refuse(ctx, m, errorNo(Refusal::SkillLevelShort), kLearnText + 1);
    case Rules::LearnGate::NeedsJobChange: return refuse(ctx, m, errorNo(Refusal::SkillNeedsJobChange), kLearnText + 2);
    case Rules::LearnGate::ExpShort: return refuse(ctx, m, errorNo(Refusal::SkillExpShort), kLearnText + 3);
    // The stand-in ships no skill level taught by an item, and takes none.
    case Rules::LearnGate::ItemShort: return refuse(ctx, m, errorNo(Refusal::SkillItemShort), kLearnText + 4);
    case Rules::LearnGate::Ok: break;
  }
  // What the level costs is taken and the rest stays with the skill: 150 held at a cost of 100
  // leaves 50 toward the next level.
  const int64_t left = s.exp - rows.get(asked).get("exp").asInt();
  r.skillExp[skill] = left;
  p->skills[skill] = asked;
  ctx.send("magic_info", {L(ctx.roleId), L(skill), L(asked), L(left), L(0)});
}

// An extra attribute of a learnt legend skill: the slot must exist, be
// inactive, and the skill at its level after a first job change; the
// slot's bit is then kept under the skill in the legend-magic record.
void LegendSkills::onActiveAttr(FeatureContext& ctx, const core::NetMessage& m) {
  World::Player* p = ctx.world.mutablePlayer(ctx.connection);
  if (!p || m.values.size() < 2) return;
  const int64_t skill = m.values[0].asInt(), slot = m.values[1].asInt();
  std::vector<int64_t> levels;
  const Value list = skillAttrs_.get(skill).get("req_magic_levels");
  for (int64_t i = 1; i <= static_cast<int64_t>(list.size()); ++i) levels.push_back(list.get(i).asInt());
  const int64_t level = p->skills.count(skill) ? p->skills[skill] : 0;
  // An unlearnt skill and a slot out of range get the same refusal. The range must hold before the
  // shift by slot - 1 below, which is undefined for a negative count.
  if (level == 0 || slot < 1 || slot > game::LegendSkillConst::LEGEND_SKILL_ATTR_NUM)
    return refuse(ctx, m, errorNo(Refusal::NoSuchSkillAttr), kAttrText);
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_LEGEND_MAGIC);
  const int64_t bits = rec.ints.count(skill) ? rec.ints[skill] : 0;
  switch (Rules::judgeAttr(levels, static_cast<int>(slot), level, record(ctx.roleId).jobChanges, bits)) {
    case Rules::AttrGate::NoSuchSlot: return refuse(ctx, m, errorNo(Refusal::NoSuchSkillAttr), kAttrText);
    case Rules::AttrGate::Active: return refuse(ctx, m, errorNo(Refusal::SkillAttrActive), kAttrText + 1);
    case Rules::AttrGate::NeedsJobChange: return refuse(ctx, m, errorNo(Refusal::SkillAttrNeedsJobChange), kAttrText + 2);
    case Rules::AttrGate::LevelShort: return refuse(ctx, m, errorNo(Refusal::SkillAttrLevelShort), kAttrText + 3);
    case Rules::AttrGate::Ok: break;
  }
  // Each slot owns one bit: slot 3 adds 1 << 2 = 4, so a skill with slot 1 active goes from 1 to
  // 5. The OR keeps the slots activated earlier.
  rec.ints[skill] = bits | (int64_t{1} << (slot - 1));
  ctx.sendModule(MT::MODULE_TYPE_LEGEND_MAGIC);
}

// A paid addition of the legend skill (1 or 2): the skill learnt (the
// legend skills' feature open at the character's level), the addition not
// active yet, VIP level k for addition k, and its price in ingots, taken
// here; the addition's key is then set in the legend-magic record.
void LegendSkills::onMagicAddition(FeatureContext& ctx, const core::NetMessage& m) {
  World::Player* p = ctx.world.mutablePlayer(ctx.connection);
  if (!p || m.values.empty()) return;
  const int64_t id = m.values[0].asInt();
  const auto price = game::LegendSkillConst::MONEY_TAB().find(id);
  if (price == game::LegendSkillConst::MONEY_TAB().end()) return refuse(ctx, m, errorNo(Refusal::NoSuchAddition), kAttrText + 4);
  const int64_t learnAt = features_.get(game::LegendSkillConst::LEGEND_SKILL_SYS).get("open_level").asInt();
  if (p->level < learnAt) return refuse(ctx, m, errorNo(Refusal::AdditionUnlearnt), kAttrText + 5);
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_LEGEND_MAGIC);
  // Additions are stored in the same record as the slot bits, which are keyed by skill id, so an
  // addition id must not equal a skill id.
  if (rec.ints.count(id) && rec.ints[id] > 0) return refuse(ctx, m, errorNo(Refusal::AdditionActive), kAttrText + 6);
  // With no vipOf set the level counts as 0, which falls short of additions 1 and 2. Addition 2
  // needs a VIP level of 2 or more.
  if ((vipOf ? vipOf(ctx.roleId) : 0) < id) return refuse(ctx, m, errorNo(Refusal::AdditionVipShort), kAttrText + 7);
  Purse purse(shop_);
  const int64_t ingots = purse.ingots(ctx.roleId);
  if (ingots < price->second) return refuse(ctx, m, errorNo(Refusal::NotEnoughMoney), kAttrText + 8);
  // Charged after the last check, so no refusal can follow the payment; the record is then marked
  // and sent to the client.
  purse.setIngots(ctx.world, ctx.roleId, ingots - price->second);
  rec.ints[id] = 1;
  ctx.sendModule(MT::MODULE_TYPE_LEGEND_MAGIC);
}

}  // namespace gameserver
