/*
 * Turns skill casts and their results into actions, sounds, cooldowns, flying numbers and effects
 * of the skill view. Casts enter through useSkillClient or useSkillServer, which take effect ids
 * from the skill's config record and pass them to _addEffectToSkillView, where a placement type
 * picks the anchor. Results enter through magicDamage, which for some skills waits before
 * _magicDamage shows them target by target. Displayed actors are looked up by id at each step,
 * since their pointers last only until the view's next frame. A non-null parent node marks a
 * preview, whose positions are already pixels.
 */
#include "qvgame/scene/subcontroller/FightSkillController.h"

#include "core/Audio.h"
#include "core/GameHost.h"
#include "config/MagicData.h"
#include "config/ModelData.h"
#include "core/Audio.h"
#include "core/managers/TimerManager.h"
#include "platform/base/Clock.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/model/consts/FeatureConsts.h"
#include "qvgame/global/model/constData/LegendSkillConst.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/vo/ActorVo.h"
#include "qvgame/scene/model/vo/PlayerVo.h"
#include "qvgame/scene/subcontroller/CombatScene.h"
#include "qvgame/scene/view/FlyTextUtil.h"
#include "qvgame/scene/view/skill/SkillView.h"
#include "qvgame/skill/SkillController.h"
#include "qvgame/skill/constData/SkillConsts.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_SUBCONTROLLER("qvgame.scene.subcontroller.FightSkillController", FightSkillController);

namespace {

namespace SC = SkillConsts;
using scene::SkillActor;

scene::CombatWorld& world() { return scene::combatWorld(); }

SkillActor* actorSo(int64_t actorId) {
  // Id 0 means no actor: placements without a target pass it and get nullptr here.
  if (actorId == 0) return nullptr;
  scene::CombatView* view = world().view();
  return view ? view->getActorSo(actorId) : nullptr;
}

int64_t mainPlayerId() { return MainPlayData::instance().playerId; }

// A cast's cell as a position: world pixels, or the preview's own pixels.
core::Point castPoint(int x, int y, Node* parent) {
  if (parent) return {double(x), double(y)};
  return world().getPixelByGrid(x, y);
}

// A lookup that throws counts as no config, so a bad effect id only skips its effect and does not
// break off the rest of the cast.
bool hasEffectConfig(int64_t effectId) {
  if (effectId == 0) return false;
  try {
    return ConfigManager::getEffect(effectId).isTable();
  } catch (const std::exception&) {
    return false;
  }
}

// Falls back to 0, which the callers take as no effect.
int effectOf(const core::Value& record, const char* field) { return static_cast<int>(record.get(field).asInt(0)); }

bool isNormalAttack(int64_t magicType) {
  return magicType == SC::MAGIC_NORMALATTACK || magicType == SC::SERVER_ATTACK_SHOW_SKILL;
}

void playSkillSound(const std::string& name) {
  if (core::Audio* audio = core::GameHost::current().audio()) audio->playSkillEffect(name);
}

}  // namespace

FightSkillController* FightSkillController::instance() {
  return Globals::instance().as<FightSkillController>("FightSkillController");
}

// --- shared helpers ---

int FightSkillController::placementType(int effectId) {
  // An effect not in the table gets type 0, the terrain placement.
  const auto& types = SC::SKILL_SCENE_TYPE();
  auto it = types.find(effectId);
  return it == types.end() ? 0 : it->second;
}

// An unknown skill or level ends as an empty Value, whether the lookup throws or returns something
// other than a table, so callers need no try block of their own.
core::Value FightSkillController::skillRecord(int64_t magicType, int64_t level) {
  try {
    core::Value r = ConfigManager::getMagicByLv(magicType, level);
    return r.isTable() ? r : core::Value();
  } catch (const std::exception&) {
    return core::Value();
  }
}

int64_t FightSkillController::awakenedSkillId(int64_t magicType) {
  // Skill ids the server sends may be anything: one without an awakened id has no awakening.
  constexpr int64_t kLargest = (INT64_MAX - 1) / 10;
  // The awakened id is the skill id with a 1 appended: 1203 gives 12031. The upper bound keeps the
  // product and the added 1 inside int64_t; zero, negative and larger ids give 0, which
  // awakenLevel takes as not awakened.
  return magicType > 0 && magicType <= kLargest ? magicType * 10 + 1 : 0;
}

int FightSkillController::awakenLevel(int64_t actorId, int64_t magicType) {
  SkillController* skills = SkillController::instance();
  const int64_t awakenedId = awakenedSkillId(magicType);
  // Level 0 means not awakened, and it is also the answer when the skill controller is missing or
  // the actor has no break info for the awakened id.
  if (!skills || awakenedId == 0) return 0;
  return static_cast<int>(skills->getPlayerBreakInfo(actorId, awakenedId).value_or(0));
}

core::Value FightSkillController::effectRecord(int64_t attackerId, int64_t magicType, int64_t level) {
  // An awakening replaces both the skill and the level: if the attacker holds skill 1203 awakened
  // to level 2, the record is that of 12031 at level 2, whatever level the cast carried.
  if (const int awakened = awakenLevel(attackerId, magicType); awakened > 0)
    return skillRecord(awakenedSkillId(magicType), awakened);
  return skillRecord(magicType, level);
}

// The height above the feet at which effects on the body are placed. With a touch rectangle 120
// high and a body offset y of -10 it is 60 + 10 = 70; an actor not drawn yet has no rectangle,
// which leaves 10.
double FightSkillController::bodyHeight(const SkillActor& so) {
  const double half = so.hasRo() ? so.getCheckRect().size.height / 2.0 : 0.0;
  return half - so.getBodyOffset().y;
}

// The effect switch silences other actors in the world only: previews and the main player's own
// casts are shown whatever it says.
bool FightSkillController::hidden(int64_t attackerId, Node* parent) const {
  return !parent && !isShowEffect_ && attackerId != mainPlayerId();
}

// --- casts ---

void FightSkillController::useSkillClient(int64_t attackerId, int64_t targetId, int x, int y, int64_t magicType,
                                          int magicLevel) {
  // Shows the main player's cast at once, before the server's answer. useSkillServer counts on
  // this: for the main player it leaves out the cast effect unless isclient is set, or it would be
  // seen twice.
  _playShifaEffect(attackerId, targetId, x, y, magicType, magicLevel, nullptr);
  _playLieHuoEffect(magicType, attackerId, x, y, nullptr);
  startCooldowns(magicType);
  playSounds(magicType);
}

void FightSkillController::startCooldowns(int64_t magicType) {
  SkillController* skills = SkillController::instance();
  if (!skills) return;
  // Some skills share a cooldown with another one of the same job. The partner found under the
  // cast skill is started as well, then the cast skill itself.
  const auto& shared = SC::ADVANCE_SKILL_PUBLIC_CD();
  if (auto job = shared.find(MainPlayData::instance().job); job != shared.end())
    if (auto other = job->second.find(magicType); other != job->second.end()) skills->model().setSkillCd(other->second);
  skills->model().setSkillCd(magicType);
}

void FightSkillController::playSounds(int64_t magicType) {
  // The fire sword makes no sound when it is used; _playLieHuoEffect plays it with the normal
  // attack that carries the fire sword status.
  if (magicType == SC::MAGICWARRIOR_FIRESWORD) return;
  const auto& player = MainPlayData::instance();
  const int64_t draw = platform::random().integer(1, 3);
  // The shout comes on one draw value only, so that it does not accompany each cast, and it is
  // added to the skill's own sound, which is named by the skill id.
  if (player.job == 1 && draw == 1) {
    if (player.sex == 1) playSkillSound("man_hit");
    if (player.sex == 2) playSkillSound("woman_hit");
  }
  playSkillSound(std::to_string(magicType));
}

void FightSkillController::useSkillServer(int64_t attackerId, int64_t targetId, int x, int y, int64_t magicType,
                                          int magicLevel, bool isclient, Node* parent) {
  if (hidden(attackerId, parent)) return;
  // The attacker must still be known to the scene model, though it need not be displayed: only the
  // attack action below asks for a drawn object.
  if (!world().getActorVo(attackerId)) return;
  // This branch is for casts not yet shown on this client. The main player's own cast skips the
  // action and the cast effect and gets at most a name tip, then goes on to the fight effect
  // below.
  if (attackerId != mainPlayerId() || isclient) {
    if (SkillActor* so = actorSo(attackerId); so && so->hasRo() && !SC::SKILL_SEND().count(magicType))
      so->doAttack(magicType, targetId, castPoint(x, y, parent));
    // For other actors the legend skill ends with its attack action. The main player's own passes
    // through the tip branch instead and continues.
    if (magicType == LegendSkillConst::LEGNED_SKILL_ID) return;
    _playShifaEffect(attackerId, targetId, x, y, magicType, magicLevel, parent);
  } else if (magicType == LegendSkillConst::LEGNED_SKILL_ID) {
    TipController::instance().showSkillName();
  } else if (magicType == FeatureConsts::kKillerSuitMagicType) {
    TipController::instance().showSSZNName();
  }
  // The flight of this skill is left to magicDamage, which sends one to each displayed target once
  // the results are known.
  if (magicType != SC::MAGICPRIEST_FIRE) _playFightEffect(attackerId, targetId, x, y, magicType, magicLevel, parent);
  _playLieHuoEffect(magicType, attackerId, x, y, parent);
}

void FightSkillController::_playLieHuoEffect(int64_t magicType, int64_t attackerId, int x, int y, Node* parent) {
  if (!isNormalAttack(magicType)) return;
  auto vo = world().getActorVo(attackerId);
  if (!vo) return;
  // The fire sword status takes precedence over the plain warrior effect. Its sound plays even
  // when the attacker is not displayed, and the return keeps the plain effect from being added on
  // top.
  if (vo->HavaStatuBit(ObjectConsts::STATUS_TYPE::STATUS_FIRESWORD)) {
    if (const SkillActor* so = actorSo(attackerId); so && skillView_) {
      const core::Point p = so->getPosition();
      skillView_->addFiveDirEffect(kFireSwordEffect, p.x, p.y, so->getDirStateConst(), parent, false, 0, false);
    }
    playSkillSound(std::to_string(SC::MAGICWARRIOR_FIRESWORD));
    return;
  }
  const auto* player = dynamic_cast<const PlayerVo*>(vo.get());
  // Placement 3 hangs the effect on the attacker's own node, so the target is 0 and the cell
  // passed along has no influence.
  if (player && player->getJob() == 1)
    _addEffectToSkillView(3, kWarriorAttackEffect, attackerId, 0, x, y, skillRecord(SC::MAGIC_NORMALATTACK, 1), true,
                          parent);
}

// --- results ---

void FightSkillController::magicDamage(int64_t attackerId, int x, int y, int64_t magicType, int magicLevel,
                                       const std::vector<int64_t>& targets, const std::vector<int64_t>& damages,
                                       const std::vector<int64_t>& damageTypes, Node* parent) {
  auto& timers = core::TimerManager::instance();
  // Timers and flight callbacks can run after this controller is gone. They hold a weak reference
  // to its token and test it before they touch any member; a callback that captured only `this`
  // could not tell.
  std::weak_ptr<bool> alive = alive_;
  // A counted reference keeps the preview node alive until the delayed step has used it. The
  // target and damage lists are copied into the step for the same reason, as the caller's vectors
  // may be gone by then.
  engine::RefPtr<engine::Node> keep(parent);
  auto damageStep = [this, alive, keep, attackerId, magicType, magicLevel, targets, damages, damageTypes](double) {
    if (auto a = alive.lock(); a && *a)
      _magicDamage(attackerId, magicType, magicLevel, targets, damages, damageTypes, keep.get());
  };
  // The flights start now, one for each displayed target, and the damage step waits so that the
  // numbers do not appear before them.
  if (magicType == SC::MAGICPRIEST_FIRE) {
    for (int64_t target : targets)
      if (actorSo(target)) _playFightEffect(attackerId, target, x, y, magicType, magicLevel, parent);
    timers.delayToTime(damageStep, kFireTalismanDelay);
    return;
  }
  // Two independent timers, both counted from now: one for the effect on the ground, one for the
  // damage. Changing one delay does not move the other.
  if (magicType == SC::MAGICWARRIOR_JUMP) {
    const core::Point at = world().getPixelByGrid(x, y);
    timers.delayToTime(
        [this, alive, keep, at](double) {
          if (auto a = alive.lock(); !a || !*a || !skillView_) return;
          skillView_->addTerrainEffect(kJumpStrikeEffect, at.x, at.y, false, 1.5, false, keep.get());
        },
        kJumpTerrainDelay);
    timers.delayToTime(damageStep, kJumpDamageDelay);
    return;
  }
  _magicDamage(attackerId, magicType, magicLevel, targets, damages, damageTypes, parent);
}

void FightSkillController::_magicDamage(int64_t attackerId, int64_t magicType, int magicLevel,
                                        const std::vector<int64_t>& targets, const std::vector<int64_t>& damages,
                                        const std::vector<int64_t>& damageTypes, Node* parent) {
  const int awakened = awakenLevel(attackerId, magicType);
  _playLeiDianEffect(magicType, attackerId, targets, damages, damageTypes, parent, awakened);
  // Follows the same rule as effectRecord, but reuses the awakened level already read for the
  // lightning chain, so that chain and hit effects agree on it.
  const core::Value record =
      awakened > 0 ? skillRecord(awakenedSkillId(magicType), awakened) : skillRecord(magicType, magicLevel);
  // The three lists are matched by index. A shorter damage or type list is filled with 0: with
  // three targets and two damages the third target shows 0. Targets that are not displayed get
  // neither a number nor a hit effect.
  for (size_t i = 0; i < targets.size(); ++i) {
    const SkillActor* so = actorSo(targets[i]);
    if (!so) continue;
    const int64_t damage = i < damages.size() ? damages[i] : 0;
    const int64_t kind = i < damageTypes.size() ? damageTypes[i] : 0;
    oneDamage(attackerId, targets[i], damage, kind, parent);
    // The number may have changed what the view shows; look the target up again.
    if (const SkillActor* again = actorSo(targets[i])) _playHitEffect(record, again, parent);
  }
}

void FightSkillController::oneDamage(int64_t attackerId, int64_t targetId, int64_t damage, int64_t damageType,
                                     Node* parent) {
  auto attacker = world().getActorVo(attackerId);
  // The flying number needs the attacker's position, so without the attacker's value object the
  // target does not show the hit either.
  if (!attacker) return;
  if (SkillActor* target = actorSo(targetId)) target->doHurt();
  FlyTextUtil::createPlayerFlyText(attackerId, attacker->getPosition(), targetId, static_cast<long long>(damage),
                                   static_cast<int>(damageType), parent);
}

void FightSkillController::_playLeiDianEffect(int64_t magicType, int64_t attackerId,
                                              const std::vector<int64_t>& targets, const std::vector<int64_t>&,
                                              const std::vector<int64_t>&, Node* parent, int level) {
  // A chain needs a target to start from and one to reach, so a single target gets none.
  if (magicType != SC::MAGA_THUNDER || targets.size() < 2) return;
  // A caller that passes level 0 gets the attacker's awakened level looked up here.
  const int L = level > 0 ? level : awakenLevel(attackerId, SC::MAGA_THUNDER);
  // The hops run from later callbacks, so they share one copy of the list instead of referring to
  // the caller's vector.
  auto list = std::make_shared<std::vector<int64_t>>(targets);
  // Each awakened level has its own pair of effects, 1000 ids apart: level 2 adds 2000 to both
  // base ids, level 0 uses them unchanged.
  thunderHop(0, list, kThunderHop + 1000 * L, kThunderBurst + 1000 * L, parent);
}

// One hop from target `from` to target `from + 1`; on arrival the burst on
// that target and the next hop.
void FightSkillController::thunderHop(size_t from, std::shared_ptr<std::vector<int64_t>> targets, int hop, int burst,
                                      Node* parent) {
  // Ends the chain at the last target: with three targets, hops leave from 0 and 1, and the call
  // with from = 2 returns here.
  if (!skillView_ || from + 1 >= targets->size()) return;
  const SkillActor* start = actorSo((*targets)[from]);
  if (from == 0 && !start) return;
  // The destination comes from the value object, so a target that is not displayed is still flown
  // to; it gets no burst on arrival, but the chain goes on. A target unknown to the scene model
  // ends the chain.
  auto next = world().getActorVo((*targets)[from + 1]);
  if (!next) return;
  const core::Point to = next->getPosition();
  std::weak_ptr<bool> alive = alive_;
  engine::RefPtr<engine::Node> keep(parent);
  skillView_->addFlyEffect(
      hop, start, to.x, to.y, true, 0, false, kThunderHopTime,
      [this, alive, keep, targets, hop, burst, k = from + 1] {
        if (auto a = alive.lock(); !a || !*a || !skillView_) return;
        if (const SkillActor* so = actorSo((*targets)[k]))
          skillView_->addHitEffect(burst, so, 0, bodyHeight(*so), false, 0, false, keep.get());
        thunderHop(k, targets, hop, burst, keep.get());
      },
      0, parent);
}

void FightSkillController::call_someone(int64_t userId, int64_t magicType, int x, int y, Node* parent) {
  if (magicType != SC::MAGICPRIEST_SUMMON && magicType != SC::MAGICPRIEST_SUMMON2) return;
  // Follows the same hiding rule as casts, with the summoner in the attacker's place.
  if (hidden(userId, parent) || !skillView_) return;
  const core::Point at = castPoint(x, y, parent);
  skillView_->addTerrainEffect(kSummonMarkEffect, at.x, at.y, false, 0, true, parent);
}

// --- placement ---

void FightSkillController::_playShifaEffect(int64_t attackerId, int64_t targetId, int x, int y, int64_t magicType,
                                            int magicLevel, Node* parent) {
  const int effect = effectOf(effectRecord(attackerId, magicType, magicLevel), "ieffect");
  if (effect == 0) return;
  // A hero that wears a pet skin shows no cast effect, and the return leaves out the second effect
  // too.
  if (auto vo = world().getActorVo(attackerId))
    if (const auto* actor = dynamic_cast<const ActorVo*>(vo.get()); actor && actor->isHero() && actor->getPetSkin() > 0)
      return;
  if (!hasEffectConfig(effect)) return;
  // An awakening changes only which effect is shown. The intone time still comes from the skill
  // and level that were cast.
  const core::Value base = skillRecord(magicType, magicLevel);
  _addEffectToSkillView(placementType(effect), effect, attackerId, targetId, x, y, base, true, parent);
  const auto& seconds = SC::SKILL_SHIFA();
  auto second = seconds.find(effect);
  // A cast effect may bring a second one, paired by effect id in SKILL_SHIFA. It has a placement
  // type of its own, starts from the attacker's position and has no target.
  if (second == seconds.end() || !hasEffectConfig(second->second)) return;
  const SkillActor* atkSo = actorSo(attackerId);
  if (!atkSo) return;
  const core::Point at = atkSo->getPosition();
  _addEffectToSkillView(placementType(second->second), second->second, attackerId, 0, at.x, at.y, base, true, parent);
}

void FightSkillController::_playFightEffect(int64_t attackerId, int64_t targetId, int x, int y, int64_t magicType,
                                            int magicLevel, Node* parent) {
  const int effect = effectOf(effectRecord(attackerId, magicType, magicLevel), "seffect");
  if (!hasEffectConfig(effect)) return;
  // This skill flies a fixed effect of its own, yet the check above still applies: without a
  // configured seffect in its record nothing is shown.
  if (magicType == 30009) {
    MagicEffect30009(attackerId, targetId, x, y, magicType, magicLevel, parent);
    return;
  }
  _addEffectToSkillView(placementType(effect), effect, attackerId, targetId, x, y, skillRecord(magicType, magicLevel),
                        false, parent);
}

// The caller has already chosen between the awakened and the plain record, so teffect is read from
// it as it stands.
void FightSkillController::_playHitEffect(const core::Value& magicTypeData, const SkillActor* targetSo, Node* parent) {
  const int effect = effectOf(magicTypeData, "teffect");
  if (!skillView_ || !targetSo || !hasEffectConfig(effect)) return;
  skillView_->addHitEffect(effect, targetSo, 0, bodyHeight(*targetSo), false, 0, false, parent);
}

void FightSkillController::MagicEffect30009(int64_t attackerId, int64_t targetId, int, int, int64_t, int,
                                            Node* parent) {
  const SkillActor* atkSo = actorSo(attackerId);
  const SkillActor* tarSo = actorSo(targetId);
  // Both ends must be displayed, because the flight starts at the attacker's object and aims at
  // the target's present position. The cell, skill and level have no part in it.
  if (!skillView_ || !atkSo || !tarSo) return;
  const core::Point to = tarSo->getPosition();
  skillView_->addFlyEffect(300092, atkSo, to.x, to.y, true, 470, false, 0.3, {}, 200, parent);
}

// The type in `client` decides the anchor and which actors must be displayed; when one is missing
// the effect is dropped silently. `shifa` is true for the effect of the cast itself and false for
// the one that follows it, which in types 0 to 2 takes the intone time into account. The position
// is a cell in the world and pixels in a preview.
void FightSkillController::_addEffectToSkillView(int client, int effectResPath, int64_t attackerId, int64_t targetId,
                                                 double posX, double posY, const core::Value& magicTypeData,
                                                 bool shifa, Node* parent) {
  if (!skillView_) return;
  const SkillActor* atkSo = actorSo(attackerId);
  SkillActor* tarSo = actorSo(targetId);
  const double intone = magicTypeData.get("intone_ms").asNumber(0);
  // Kept as a lambda so that the cell is converted only where a type really falls back on it.
  const auto cell = [&] { return parent ? core::Point{posX, posY} : world().getPixelByGrid(int(posX), int(posY)); };
  switch (client) {
    case 0: {
      if (shifa && !atkSo) return;
      // The cast effect lies at the attacker's feet, the later effect on the cell that was aimed
      // at.
      const core::Point at = shifa ? atkSo->getPosition() : cell();
      const bool back = !SC::SKILL_NOBACk().count(effectResPath);
      skillView_->addTerrainEffect(effectResPath, at.x, at.y, false, shifa ? 0 : intone, back, parent);
      return;
    }
    case 1: {
      if (!atkSo) return;
      core::Point to;
      // A drawn target is hit in the middle of its touch rectangle: feet at (300, 200) and a
      // height of 120 give (300, 260). Otherwise the flight ends at the cell.
      if (tarSo && tarSo->hasRo()) {
        to = tarSo->getPosition();
        to.y += tarSo->getCheckRect().size.height / 2.0;
      } else {
        to = cell();
      }
      double delay = 0;
      if (!shifa) {
        const auto& extra = SC::SKILL_FLY_DELAY();
        auto it = extra.find(effectResPath);
        // The flight leaves 300 before the intone time is over, plus the effect's own extra: an
        // intone of 500 and an extra of 100 give a delay of 300.
        delay = (it == extra.end() ? 0 : it->second) + intone - 300;
      }
      skillView_->addFlyEffect(effectResPath, atkSo, to.x, to.y, true, delay, false, std::nullopt, {}, 0, parent);
      return;
    }
    case 2: {
      if (!atkSo) return;
      const double ox = tarSo ? tarSo->getBodyOffset().x : 0;
      const double oy = tarSo ? bodyHeight(*tarSo) : 0;
      skillView_->addHitEffect(effectResPath, atkSo, ox, oy, false, shifa ? 0 : intone, false, parent);
      return;
    }
    case 3:
      // The attacker's root node takes the place of the parent, so (0, 0) is the attacker's own
      // origin and the actor must be drawn.
      if (atkSo && atkSo->hasRo())
        skillView_->addFiveDirEffect(effectResPath, 0, 0, atkSo->getDirStateConst(), atkSo->getRoNode(), false, 0,
                                     false, kBodyZOrder);
      return;
    case 4:
      if (atkSo) {
        const core::Point at = atkSo->getPosition();
        skillView_->addBossEffect(effectResPath, at.x, at.y, false, 0, false);
      }
      return;
    case 5:
      // Unlike types 0 to 2, this one passes the intone time on for a cast effect as well.
      if (tarSo) {
        const core::Point at = tarSo->getPosition();
        skillView_->addFashiEffect(effectResPath, at.x, at.y, false, intone, false);
      }
      return;
    case 6:
      // As type 3, but the view is given the actor itself and not its root node.
      if (atkSo && atkSo->hasRo())
        skillView_->addRotationEffect(effectResPath, 0, 0, atkSo->getDirStateConst(), atkSo, false, 0, false,
                                      kBodyZOrder);
      return;
    case 7:
      // The target plays the effect on its own render node, so position, parent and intone time do
      // not matter here.
      if (tarSo && tarSo->hasRo()) tarSo->playTempEffect(effectResPath);
      return;
    default: return;
  }
}

std::shared_ptr<scene::BaseEffect> FightSkillController::addFiveDirEffect(int effectResPath, const SkillActor* atkSo,
                                                                          Node* parent) {
  // Returns nullptr when the attacker is not displayed or no skill view exists, so the caller has
  // to test the effect before using it.
  if (!atkSo || !skillView_) return nullptr;
  const core::Point at = atkSo->getPosition();
  return skillView_->addFiveDirEffect(effectResPath, at.x, at.y, atkSo->getDirStateConst(), parent, false, 0, false,
                                      kBodyZOrder);
}

std::shared_ptr<scene::BaseEffect> FightSkillController::addFiveDirEffect(int effectResPath, core::Point at, int dir) {
  // Point and direction are given, so this form needs no displayed actor; it passes no parent
  // node.
  if (!skillView_) return nullptr;
  return skillView_->addFiveDirEffect(effectResPath, at.x, at.y, dir, nullptr, false, 0, false, kBodyZOrder);
}

}  // namespace game
