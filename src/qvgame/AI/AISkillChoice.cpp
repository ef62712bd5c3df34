// Automatic play's skill choice (a skill queued by the player, the combo,
// the advanced skills, then rules per profession, the normal attack last)
// and the always-on check that keeps the mage's shield and the warrior's
// fire sword up.
#include <cmath>
#include <cstdlib>

#include "core/base/Runtime.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/model/AIModel.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/skill/constData/SkillConsts.h"

namespace game {

namespace {

using core::Value;
namespace SC = SkillConsts;
namespace ST = ObjectConsts::STATUS_TYPE;

constexpr int kWarrior = 1, kMage = 2, kPriest = 4;
constexpr int64_t kComboAnger = 100;

// Fetched by type from the current runtime, so a queued skill and the countdown last from one tick
// to the next until resetSkillChoice replaces both.
struct AIStateOfChoice {
  std::optional<int64_t> nextSkillId;
  // Time left until onAlwaysSkillRelease checks again, in the unit of its dt.
  double alwaysTime = 1;
};

// The row of a skill among the profession's auto-release rows: a row under
// the skill's id, or a skill the row's `magic_types` list names (which may
// be cast by automatic play).
Value autoRow(const Value& rows, int64_t skillId) {
  // A row under the skill's own id wins and keeps its own `auto` flag, which may be off. A skill
  // found only in `magic_types` gets a made-up row with `auto` = 1, so it passes the flag test in
  // getSkillID; nil means automatic play may not use the skill.
  if (const Value row = rows.get(skillId); row.isTable()) return row;
  const Value list = rows.get("magic_types");
  for (size_t i = 1; i <= list.size(); ++i)
    if (list.get(static_cast<int64_t>(i)).asInt() == skillId) return Value::table({{"auto", 1}});
  return {};
}

// Whether two map pixels lie within n cells of each other on both axes.
bool within(core::Point a, core::Point b, int n) { return bool(::Math::isInDistance(a.x, a.y, b.x, b.y, n, true)); }

}  // namespace

void AIController::resetSkillChoice() { core::Runtime::current().get<AIStateOfChoice>() = AIStateOfChoice(); }

void AIController::setNextSkillId(int64_t skillId) { core::Runtime::current().get<AIStateOfChoice>().nextSkillId = skillId; }

std::optional<int64_t> AIController::nextSkillId() { return core::Runtime::current().get<AIStateOfChoice>().nextSkillId; }

double AIController::alwaysTime() { return core::Runtime::current().get<AIStateOfChoice>().alwaysTime; }

// Rules are tried in order and the first that fits returns. Once a main player and a target exist
// there is always an answer, since each profession ends in a skill returned without asking
// usable(). The choice's second member is set only when the cast goes to someone other than the
// given target.
std::optional<AIController::SkillChoice> AIController::getSkillID(int64_t targetId, bool guaji) {
  AIWorld& w = world();
  // Taken by reference: the reset below must empty the stored queue, not a copy.
  auto& queued = core::Runtime::current().get<AIStateOfChoice>().nextSkillId;
  // A queued skill that is still cooling down stays queued while the rules below choose something
  // else, and a later call takes it. It goes out before the main player and target are looked up,
  // so it needs neither.
  if (queued && !w.skillOnCd(*queued)) {
    const int64_t id = *queued;
    queued.reset();
    return SkillChoice{id, std::nullopt};
  }
  const int job = w.profession();
  const Value rows = w.autoReleaseRows();
  if (!w.hasMainPlayer()) return std::nullopt;
  const std::optional<AITarget> target = w.target(targetId);
  if (!target) return std::nullopt;

  // Combo skills follow their own conditions (not against players, learned, settings toggle on, at
  // least 100 anger) and never reach the cooldown, `auto` and switch tests that the other skills
  // must pass.
  auto usable = [&](int64_t skillId) {
    const Value row = autoRow(rows, skillId);
    if (row.isNil()) return false;
    if (SC::MAIN_SKILL_DOUBLE_HIT().count(skillId)) {
      if (target->isPlayer || !w.skillLearned(skillId) || !w.comboToggleOn() || w.anger() < kComboAnger)
        return false;
      bool ok = true;
      if (target->isMonster) {
        if (target->tokenPrice > 0) ok = w.tokenCount() > target->tokenPrice;
        if (target->curseLimit > 0) ok = w.curseCount() <= target->curseLimit;
      }
      return ok;
    }
    return w.skillLearned(skillId) && !w.skillOnCd(skillId) && row.get("auto").truthy() && w.skillSwitchOn(skillId);
  };
  auto pick = [](int64_t id, std::optional<int64_t> on = std::nullopt) { return SkillChoice{id, on}; };

  // The profession's combo is asked before its advanced skills, and these before the profession's
  // own rules; among the advanced skills the first usable one in table order wins.
  if (auto combo = SC::MAIN_SKILL_DOUBLE_HIT2().find(job); combo != SC::MAIN_SKILL_DOUBLE_HIT2().end())
    if (usable(combo->second)) return pick(combo->second);
  if (auto adv = SC::ADVANCE_SKILL_PUBLIC_CD().find(job); adv != SC::ADVANCE_SKILL_PUBLIC_CD().end())
    for (const auto& [key, skillId] : adv->second)
      if (usable(skillId)) return pick(skillId);

  const core::Point me = w.mainPlayerPosition();
  const core::Point tile = w.tileSize();

  switch (job) {
    case kWarrior: {
      // While the fire sword status is up, the normal attack comes ahead of all the warrior skills
      // below.
      if (w.mainPlayerHasStatus(ST::STATUS_FIRESWORD)) return pick(SC::MAGIC_NORMALATTACK);
      if (usable(SC::MAGICWARRIOR_ZHURI)) return pick(SC::MAGICWARRIOR_ZHURI);
      // Against a player the line skill is taken whenever usable, without the hit counts used
      // further down.
      if (target->isPlayer && usable(SC::MAGICWARRIOR_LINE)) return pick(SC::MAGICWARRIOR_LINE);
      const bool fan = usable(SC::MAGICWARRIOR_FAN), line = usable(SC::MAGICWARRIOR_LINE);
      if (fan && line) {
        if (!::Math::isOneGrid(me.x, me.y, target->position.x, target->position.y)) return pick(SC::MAGICWARRIOR_LINE);
        // Two equal points give no direction, so the main player's facing stands in for it.
        const int dir = me == target->position ? w.mainPlayerFacing() : ::Math::getDirectionByPoint(me, target->position);
        // The fan is counted from the main player's position and the line from the target's. The
        // fan needs strictly more hits: 3 against 2 picks the fan, 2 against 2 picks the line.
        const int banYue = w.banYueNum(dir, me.x, me.y);
        const int ciSha = w.ciShaNum(dir, target->position.x, target->position.y);
        return pick(banYue > ciSha ? SC::MAGICWARRIOR_FAN : SC::MAGICWARRIOR_LINE);
      }
      if (fan) return pick(SC::MAGICWARRIOR_FAN);
      if (line) return pick(SC::MAGICWARRIOR_LINE);
      return pick(SC::MAGIC_NORMALATTACK);
    }
    case kMage: {
      if (!guaji) return pick(SC::MAGA_THUNDER);
      if (usable(SC::MAGA_SKYDUN) && !w.mainPlayerHasStatus(ST::STATUS_DAMAGE_DEC)) return pick(SC::MAGA_SKYDUN);
      if (target->isPlayer) return pick(SC::MAGA_THUNDER);
      // The wall is skipped where one of the main player's own traps is already recorded on the
      // target's spot, which keeps it from being cast there again and again.
      if (usable(SC::MAGA_FIRE_WALL) && !havaTrap(target->position.x, target->position.y) &&
          within(me, target->position, 6))
        return pick(SC::MAGA_FIRE_WALL);
      // Needs the target within 2 cells and at least 3 monsters in a box 3 tiles wide and high
      // around the main player; with 48 by 32 tiles that is 144 by 96 pixels.
      if (usable(SC::MAGA_DYLG) && within(me, target->position, 2) && w.monstersAround(me, 3 * tile.x, 3 * tile.y) >= 3)
        return pick(SC::MAGA_DYLG);
      return pick(SC::MAGA_THUNDER);
    }
    case kPriest: {
      const bool poison = usable(SC::MAGICPRIEST_POSION) && !target->poisoned;
      if (guaji) {
        const int64_t self = w.mainPlayerId();
        // The summon and the armour carry the main player's own id as their target. Both come
        // before poison and fire, but only with guaji set.
        if (usable(SC::MAGICPRIEST_SUMMON) && !havaSummon()) return pick(SC::MAGICPRIEST_SUMMON, self);
        if (usable(SC::MAGICPRIEST_ARMOUR) && !w.mainPlayerHasStatus(ST::STATUS_HOLY_ARMOR))
          return pick(SC::MAGICPRIEST_ARMOUR, self);
      }
      return pick(poison ? SC::MAGICPRIEST_POSION : SC::MAGICPRIEST_FIRE);
    }
    default: return pick(SC::MAGIC_NORMALATTACK);
  }
}

// Counts down by dt and checks when it reaches zero. The timer is set back before the conditions
// are tested, so a check that finds nothing to do also waits another 0.5; time overshot is
// dropped, not carried over.
void AIController::onAlwaysSkillRelease(double dt) {
  auto& s = core::Runtime::current().get<AIStateOfChoice>();
  s.alwaysTime -= dt;
  if (s.alwaysTime > 0) return;
  s.alwaysTime = 0.5;
  AIWorld& w = world();
  if (!w.heartRunning() || !w.hasMainPlayer()) return;
  const auto skill = SC::AUTO_SKILL().find(w.profession());
  if (skill == SC::AUTO_SKILL().end()) return;
  const int64_t id = skill->second;
  if (!w.skillLearned(id) || w.skillOnCd(id) || !w.skillSwitchOn(id) || w.isInCaiji()) return;
  if (id == SC::MAGA_SKYDUN) {
    if (!w.mainPlayerHasStatus(ST::STATUS_DAMAGE_DEC)) w.castShield();
  } else if (id == SC::MAGICWARRIOR_FIRE) {
    // userFIRE: the fire sword on the main player's own cell, then its local cooldown.
    const std::optional<core::GridPos> cell = w.cellOf(w.mainPlayerPosition());
    // Without a cell nothing is sent and no cooldown starts, so the next check tries again.
    if (!cell) return;
    w.sendAttack(w.mainPlayerId(), *cell, id, w.skillLevel(id));
    // Started here because sendAttack sends the attack as is; the skillOnCd test above then holds
    // back the check that follows half a second later.
    w.startSkillCd(id);
  }
}

}  // namespace game
