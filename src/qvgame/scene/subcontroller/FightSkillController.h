// FightSkillController: the sub-controller of the scene that turns skill use
// and the server's skill results into what the player sees in the world
// (attack actions, cast, flight and hit effects, damage numbers, summon
// marks, the fire-sword strike, the hops of the thunder chain) and, for the
// main player's own cast, starts the skill's cooldowns and plays its sounds.
// It decides nothing about combat: the server computes every hit.
//
// The scene controller calls it from its combat message handlers and just
// before it sends the main player's own attack. Only the main player's own
// cast is shown at once (useSkillClient); everything else is shown when the
// server reports it, and nothing shown is taken back. Preview windows call
// the same operations with a node of their own (`parent`): positions are then
// pixels of that node and the world layers are replaced by it.
//
// Actors and layers are reached through the combat world
// (scene::combatWorld()) and the effect view attached by the scene view.
// Published under its module name; reach it with instance().
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/base/Value.h"
#include "core/utils/Math.h"
#include "qvgame/mvc/BaseController.h"

namespace engine {
class Node;
}

namespace scene {
class SkillView;
class SkillActor;
class BaseEffect;
}  // namespace scene

namespace game {

using engine::Node;
using scene::SkillView;

class FightSkillController : public SubController {
  CLIENT_CLASS(FightSkillController, SubController, "qvgame.scene.subcontroller.FightSkillController")

 public:
  // Effects and delays fixed by the presentation.
  static constexpr int kFireSwordEffect = 100032;
  static constexpr int kWarriorAttackEffect = 100901;
  static constexpr int kJumpStrikeEffect = 100092;
  static constexpr int kSummonMarkEffect = 300112;
  static constexpr int kThunderHop = 200013;
  static constexpr int kThunderBurst = 200014;
  static constexpr double kThunderHopTime = 0.15;
  static constexpr double kFireTalismanDelay = 0.3;
  static constexpr double kJumpTerrainDelay = 0.4;
  static constexpr double kJumpDamageDelay = 0.6;
  static constexpr int kBodyZOrder = 999;

  // The published sub-controller, or nullptr before the scene controller made it.
  static FightSkillController* instance();

  void ctor(BaseController* parent = nullptr) { parent_ = parent; }
  // Pending delayed steps (the fire talisman's and the jump strike's) are dropped.
  ~FightSkillController() override { *alive_ = false; }

  void init() override {}
  // Called on every map entry.
  void enterScene() override {}

  // The effect view; none before the first map is shown (nothing is drawn then).
  void setSkillView(SkillView* view) { skillView_ = view; }
  SkillView* skillView() const { return skillView_; }
  // Whether casts of actors other than the main player are shown in the world.
  void setIsShowEffect(bool flag) { isShowEffect_ = flag; }
  bool isShowEffect() const { return isShowEffect_; }

  // The main player's own cast, shown before the server answers.
  void useSkillClient(int64_t attackerId, int64_t targetId, int x, int y, int64_t magicType, int magicLevel);
  // A cast the server reports (x, y in cells; pixels of `parent` in a preview).
  void useSkillServer(int64_t attackerId, int64_t targetId, int x, int y, int64_t magicType, int magicLevel,
                      bool isclient = false, Node* parent = nullptr);
  // The results of a cast: entry i of the three lists belongs to target i.
  void magicDamage(int64_t attackerId, int x, int y, int64_t magicType, int magicLevel,
                   const std::vector<int64_t>& targets, const std::vector<int64_t>& damages,
                   const std::vector<int64_t>& damageTypes, Node* parent = nullptr);
  // One damage number.
  void oneDamage(int64_t attackerId, int64_t targetId, int64_t damage, int64_t damageType, Node* parent = nullptr);
  // The mark of a summoning.
  void call_someone(int64_t userId, int64_t magicType, int x, int y, Node* parent = nullptr);
  // The scene view moves the actor; nothing to present here.
  void onServerRush(int64_t, int, int, int) {}
  void onServerJump(int64_t, int, int, int) {}

  // The thunder chain (the damage lists are not used).
  void _playLeiDianEffect(int64_t magicType, int64_t attackerId, const std::vector<int64_t>& targets,
                          const std::vector<int64_t>& damages, const std::vector<int64_t>& damageTypes,
                          Node* parent = nullptr, int level = 0);

  // --- placement of the effects of a cast ---
  void _playShifaEffect(int64_t attackerId, int64_t targetId, int x, int y, int64_t magicType, int magicLevel,
                        Node* parent = nullptr);
  void _playFightEffect(int64_t attackerId, int64_t targetId, int x, int y, int64_t magicType, int magicLevel,
                        Node* parent = nullptr);
  void _playHitEffect(const core::Value& magicTypeData, const scene::SkillActor* targetSo, Node* parent = nullptr);
  // Places one effect by its placement type (`client`, 0 to 7); `shifa` marks a cast effect.
  void _addEffectToSkillView(int client, int effectResPath, int64_t attackerId, int64_t targetId, double posX,
                             double posY, const core::Value& magicTypeData, bool shifa, Node* parent = nullptr);
  // The hand-made fight effect of magic type 30009.
  void MagicEffect30009(int64_t attackerId, int64_t targetId, int x, int y, int64_t magicType, int magicLevel,
                        Node* parent = nullptr);
  // A five-direction effect at an actor, in the parent or the front layer.
  std::shared_ptr<scene::BaseEffect> addFiveDirEffect(int effectResPath, const scene::SkillActor* atkSo,
                                                      Node* parent = nullptr);
  // The same at a point in a facing (the jump state keeps it above its actor).
  std::shared_ptr<scene::BaseEffect> addFiveDirEffect(int effectResPath, core::Point at, int dir);

  // --- helpers other features share ---
  // The placement type of an effect id (0 without an entry).
  static int placementType(int effectId);
  // The level record of a skill, nil for a skill or level the tables lack.
  static core::Value skillRecord(int64_t magicType, int64_t level);
  // The record that supplies a cast's effect ids: the awakened variant's at
  // the attacker's awakening level when it has one, else the base record.
  static core::Value effectRecord(int64_t attackerId, int64_t magicType, int64_t level);
  // The actor's awakening level of a magic type, 0 for none.
  // The id of a skill's awakened form (ten times it, plus one); 0 when it has none.
  static int64_t awakenedSkillId(int64_t magicType);
  static int awakenLevel(int64_t actorId, int64_t magicType);
  // Half the check-rectangle height (when drawn) minus the body offset's y.
  static double bodyHeight(const scene::SkillActor& so);

 private:
  bool hidden(int64_t attackerId, Node* parent) const;
  void _magicDamage(int64_t attackerId, int64_t magicType, int magicLevel, const std::vector<int64_t>& targets,
                    const std::vector<int64_t>& damages, const std::vector<int64_t>& damageTypes, Node* parent);
  void _playLieHuoEffect(int64_t magicType, int64_t attackerId, int x, int y, Node* parent);
  void thunderHop(size_t from, std::shared_ptr<std::vector<int64_t>> targets, int hop, int burst, Node* parent);
  void playSounds(int64_t magicType);
  void startCooldowns(int64_t magicType);

  BaseController* parent_ = nullptr;
  SkillView* skillView_ = nullptr;
  bool isShowEffect_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
