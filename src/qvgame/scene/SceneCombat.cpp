/*
 * Carries a fight between the main player, the server and the view. Outgoing casts are shown
 * through FightSkillController and sent as messages, while incoming reports are read field by
 * field and passed to that controller, the view and the player-fight check. The view and the model
 * are fetched through the access functions on every use, since either may be missing. Starting an
 * attack only asks the view, and sendAttack is the separate step that puts it on the wire. Besides
 * the access functions, the state kept is the last selected target, which the target change writes
 * and destroyEntity and reset clear.
 */
#include "qvgame/scene/SceneCombat.h"

#include <vector>

#include "core/net/Network.h"
#include "qvgame/global/model/MainPetData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/SceneHooks.h"
#include "qvgame/scene/SceneViewPort.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/scene/model/vo/PlayerVo.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "qvgame/scene/subcontroller/FightSkillController.h"
#include "qvgame/skill/SkillController.h"
#include "qvgame/skill/constData/SkillConsts.h"
#include "qvgame/tip/TipController.h"

namespace scene {

using core::Value;
namespace SC = game::SkillConsts;

namespace {

Value L(int64_t v) { return Value(static_cast<long long>(v)); }
int I(const core::NetMessage& m, const char* f) { return static_cast<int>(m.get(f).asInt()); }

// Value lists are read with keys 1 to size(), not from 0; an empty list gives an empty vector.
std::vector<int64_t> ints(const Value& list) {
  std::vector<int64_t> out;
  for (size_t i = 1; i <= list.size(); ++i) out.push_back(list.get(static_cast<int64_t>(i)).asInt());
  return out;
}

// The name an actor shows over its head.
std::string nameOf(const std::shared_ptr<ObjectVo>& vo) {
  // A null pointer fails both casts, so an actor that is no longer there ends at the last line
  // with an empty name.
  if (auto* p = dynamic_cast<PlayerVo*>(vo.get())) return p->name;
  if (auto* m = dynamic_cast<MonsterVo*>(vo.get())) return m->getName();
  return vo ? vo->field("name").toText() : std::string();
}

}  // namespace

// A view can exist before the main player's object does, so both are tested here and callers get a
// null pointer in either case.
SceneViewPort* SceneCombat::viewWithPlayer() const {
  SceneViewPort* v = a_.view();
  return v && v->hasMainPlayer() ? v : nullptr;
}

std::optional<core::Point> SceneCombat::pixelOf(int gx, int gy) const {
  SceneModel* m = a_.model();
  if (!m || !m->getSceneInfo()) return std::nullopt;
  return m->getSceneInfo()->getPixelByGrid(gx, gy);
}

// --- starting an attack ---

void SceneCombat::playerClickAttack(int64_t targetId) {
  SceneViewPort* v = viewWithPlayer();
  if (!v) return;
  v->playerUseSkill(v->playerCurSkillId().value_or(SC::MAGIC_NORMALATTACK), targetId, std::nullopt);
}

void SceneCombat::playerSkillAttack(int64_t skillId, int64_t targetId, std::optional<core::Point> ground) {
  SceneViewPort* v = viewWithPlayer();
  if (!v) return;
  // The return keeps a combo skill from also being cast through playerUseSkill. The ground point
  // is dropped for it, because the range check works on the target alone.
  if (SC::MAIN_SKILL_DOUBLE_HIT().count(skillId)) {
    playerLJSkillAttack(skillId, targetId);
    return;
  }
  v->playerUseSkill(skillId, targetId, ground);
}

void SceneCombat::playerLJSkillAttack(int64_t skillId, int64_t targetId) {
  SceneViewPort* v = viewWithPlayer();
  // An id of 0 stands for no skill or no target. The view is tested in the same condition so that
  // its absence shows the tip too, where playerClickAttack stays silent.
  if (skillId == 0 || targetId == 0 || !v) {
    game::TipController::instance().showTip("释放失败");
    return;
  }
  v->checkDistance(skillId, targetId);
}

// --- sending ---

void SceneCombat::sendAttack(int64_t targetId, int gx, int gy, int64_t skillId, int skillLv) {
  auto& net = core::Network::instance();
  // Showing the cast needs a view, but the messages below are sent without one as well.
  if (a_.view()) {
    if (auto* fight = game::FightSkillController::instance())
      fight->useSkillClient(a_.mainPlayerId(), targetId, gx, gy, skillId, skillLv);
  }
  // Skill 0 counts as the normal attack. The return comes before the public cooldown, so a normal
  // attack does not start it. For target 7 at cell (3, 4), pre_attack carries 7, 3, 4, 0 and
  // attack carries 7, 3, 4.
  if (skillId == 0 || skillId == SC::MAGIC_NORMALATTACK) {
    net.sendMsg("pre_attack", {L(targetId), L(gx), L(gy), L(0)});
    net.sendMsg("attack", {L(targetId), L(gx), L(gy)});
    return;
  }
  // The summon skill calls the hero in addition to the magic_attack message, which still leaves
  // below.
  if (skillId == SC::MAGICPRIEST_SUMMON) {
    if (auto* skills = game::SkillController::instance()) skills->call_hero();
  }
  net.sendMsg("magic_attack", {L(targetId), L(gx), L(gy), L(skillId), L(skillLv)});
  auto& player = game::MainPlayData::instance();
  constexpr int64_t kWarrior = 1;  // profession 1
  // For a warrior MAGICWARRIOR_FIRE leaves the public cooldown as it is, and other skills set the
  // warrior value. The other professions set the normal value whatever the skill.
  if (player.job == kWarrior) {
    if (skillId != SC::MAGICWARRIOR_FIRE) player.setPublicCd(static_cast<double>(SC::WARRIOR_SKILL_PUBLIC_CD));
  } else {
    player.setPublicCd(static_cast<double>(SC::NORMAL_SKILL_PUBLIC_CD));
  }
}

void SceneCombat::sendPetBattleSkill(int64_t skillId, int x, int y, int toX, int toY, const Value& targets) {
  game::MainPetData::instance().setSkillCd(skillId);
  // The targets are copied by keys 1 to size() into a new array; without targets the message still
  // carries an empty array in the last place.
  Value list = Value::array();
  for (size_t i = 1; i <= targets.size(); ++i) list.push(targets.get(static_cast<int64_t>(i)));
  core::Network::instance().sendMsg("CS_PET_BATTLE_SKILL", {L(skillId), L(x), L(y), L(toX), L(toY), list});
}

// --- server reports ---

void SceneCombat::attack(const core::NetMessage& m) {
  if (!a_.view()) return;
  // A plain attack report names no skill, so a fixed skill id at level 1 stands in for it and the
  // report takes the same path as magic_attack.
  if (auto* fight = game::FightSkillController::instance())
    fight->useSkillServer(m.get("attacker").asInt(), m.get("target").asInt(), I(m, "pos_x"), I(m, "pos_y"),
                          SC::SERVER_ATTACK_SHOW_SKILL, 1);
}

void SceneCombat::checkInPk(int64_t attackerId, int64_t targetId) {
  SceneModel* sm = a_.model();
  if (!sm) return;
  auto me = sm->getMainPlayer();
  auto attacker = sm->getActor(attackerId);
  auto target = sm->getActor(targetId);
  // Either id may name an actor that has left the model, and the check is then skipped. The bare
  // target pointer stays valid during the call because the local shared pointer holds the actor.
  if (me && attacker && target) me->CheckInPk(attackerId, target.get(), attacker);
}

void SceneCombat::show_damage(const core::NetMessage& m) {
  SceneModel* sm = a_.model();
  const int64_t attackerId = m.get("attacker").asInt(), targetId = m.get("target").asInt();
  // A report whose attacker the model does not hold is dropped whole. An unknown target does not
  // stop it here; checkInPk looks the target up itself.
  if (!sm || !sm->getActor(attackerId)) return;
  const int64_t type = m.get("demageType").asInt();
  if (auto* fight = game::FightSkillController::instance())
    fight->oneDamage(attackerId, targetId, m.get("damage").asInt(), type);
  if (SceneViewPort* v = a_.view()) v->actorHurt(targetId);
  if (type != BattleConsts::DAMAGE_HEAL) checkInPk(attackerId, targetId);
}

void SceneCombat::magic_effect(const core::NetMessage& m) {
  if (!a_.view()) return;
  const int64_t caster = m.get("role_id").asInt();
  const std::vector<int64_t> targets = ints(m.get("targets")), damages = ints(m.get("damages")),
                             types = ints(m.get("damage_types"));
  if (auto* fight = game::FightSkillController::instance())
    fight->magicDamage(caster, I(m, "pos_x"), I(m, "pos_y"), m.get("magic_type").asInt(), I(m, "magic_level"), targets,
                       damages, types);
  SceneModel* sm = a_.model();
  // The effect has been shown by now; the rest serves only the player-fight check, which needs a
  // known caster and at least one target.
  if (!sm || !sm->getActor(caster) || targets.empty()) return;
  // The first entry decides for the whole cast: when it is a heal, no check is made. In the same
  // way a cast on targets 5, 6 and 7 runs one check, against 5.
  if (!types.empty() && types.front() == BattleConsts::DAMAGE_HEAL) return;
  if (sm->getActor(targets.front())) checkInPk(caster, targets.front());
}

void SceneCombat::magic_attack(const core::NetMessage& m) {
  if (!a_.view()) return;
  if (auto* fight = game::FightSkillController::instance())
    fight->useSkillServer(m.get("attacker").asInt(), m.get("target").asInt(), I(m, "pos_x"), I(m, "pos_y"),
                          m.get("magic_type").asInt(), I(m, "magic_level"));
}

void SceneCombat::be_kill(const core::NetMessage& m) {
  const int64_t killed = m.get("role_id").asInt(), killer = m.get("killer_id").asInt();
  SceneModel* sm = a_.model();
  const std::string killerName = sm ? nameOf(sm->getActor(killer)) : std::string();
  SceneViewPort* v = a_.view();
  if (v) v->actorDied(killed, killerName);
  // The target is released only when it is the actor that died, so the death of a bystander leaves
  // the player's choice alone.
  if (v && v->hasMainPlayer() && v->mainPlayerTargetId() == killed) v->resetMainPlayerTargetId();
  // The hook is called even without a view or a model, so its listeners hear of each reported
  // death.
  game::SceneHooks::actorKilled()(killed, killer);
}

void SceneCombat::beatback(const core::NetMessage& m) {
  SceneViewPort* v = a_.view();
  if (!v) return;
  if (auto p = pixelOf(I(m, "pos_x"), I(m, "pos_y"))) v->beatback(m.get("role_id").asInt(), p->x, p->y, I(m, "direction"));
}

void SceneCombat::rush(const core::NetMessage& m) {
  SceneViewPort* v = a_.view();
  if (!v) return;
  const int64_t id = m.get("role_id").asInt();
  const int gx = I(m, "pos_x"), gy = I(m, "pos_y"), dir = I(m, "direction");
  // The view needs pixels and the fight controller takes the cell, so the controller is told of
  // the rush even when no map is there to convert the cell.
  if (auto p = pixelOf(gx, gy)) v->rush(id, p->x, p->y, dir);
  if (auto* fight = game::FightSkillController::instance()) fight->onServerRush(id, gx, gy, dir);
}

void SceneCombat::jump(const core::NetMessage& m) {
  SceneViewPort* v = a_.view();
  if (!v) return;
  const int64_t id = m.get("role_id").asInt();
  const int gx = I(m, "pos_x"), gy = I(m, "pos_y"), dir = I(m, "direction");
  if (auto p = pixelOf(gx, gy)) v->jump(id, p->x, p->y, dir);
  if (auto* fight = game::FightSkillController::instance()) fight->onServerJump(id, gx, gy, dir);
}

void SceneCombat::call_someone(const core::NetMessage& m) {
  if (auto* fight = game::FightSkillController::instance())
    fight->call_someone(m.get("user_id").asInt(), m.get("magic_type").asInt(), I(m, "pos_x"), I(m, "pos_y"));
}

// --- the main player's target ---

int64_t SceneCombat::getMainPlayerTargetId() const {
  SceneViewPort* v = viewWithPlayer();
  return v ? v->mainPlayerTargetId() : 0;
}

void SceneCombat::setMainPlayerTargetId(int64_t targetId) {
  if (SceneViewPort* v = viewWithPlayer()) v->setMainPlayerTargetId(targetId);
}

void SceneCombat::resetMainPlayerTargetId() {
  if (SceneViewPort* v = viewWithPlayer()) v->resetMainPlayerTargetId();
}

void SceneCombat::cancelMainPlayerTargetId(int64_t id) {
  if (SceneViewPort* v = viewWithPlayer()) v->cancelMainPlayerTargetId(id);
}

void SceneCombat::destroyEntity(int64_t id) {
  // Objects other than the marked one are ignored. The test for 0 is needed because
  // lastSelectTarget_ is 0 while nothing is marked, and id 0 would otherwise match it.
  if (id == 0 || id != lastSelectTarget_) return;
  // The mark went with the object; the target change that follows must not
  // reach for it again.
  lastSelectTarget_ = 0;
  resetMainPlayerTargetId();
}

void SceneCombat::onMainPlayerTargetChange(int64_t id) {
  if (SceneViewPort* v = a_.view()) {
    // The old mark is removed before the new one is set, so choosing the same target again leaves
    // it marked: for 5 after 5, the view gets false and then true.
    if (lastSelectTarget_ != 0) v->setSelected(lastSelectTarget_, false);
    if (id != 0) v->setSelected(id, true);
  }
  // The id is recorded without a view too, so that destroyEntity compares against the current
  // target.
  lastSelectTarget_ = id;
}

}  // namespace scene
