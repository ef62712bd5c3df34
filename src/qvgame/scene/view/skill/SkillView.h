// SkillView: plays the skill effects of the world and of skill previews. It
// makes an effect object of the right kind for each request, puts it in the
// back effect layer (under the actors), the front one (over them), a node the
// caller gives or an actor's body, and frees it when it has played. At most
// kAllowance effects are live at once (requests beyond are dropped), and the
// same hit or terrain effect at the same place is not repeated within
// kRepeatWindow seconds. It also draws two fixed group patterns around a
// point: the boss ring of 13 effects and the mage spread of 8.
//
// The scene view makes the one SkillView when it builds its layers on the
// first map entry, gives it its two effect layers (setNode) and hands it to
// the skill presentation (FightSkillController::setSkillView).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"
#include "qvgame/scene/view/skill/types/DirEffect.h"
#include "qvgame/scene/view/skill/types/FlyEffect.h"
#include "qvgame/scene/view/skill/types/HitEffect.h"
#include "qvgame/scene/view/skill/types/TerrainEffect.h"

namespace scene {

class SkillActor;

class SkillView {
 public:
  static constexpr int kAllowance = 999;
  static constexpr double kRepeatWindow = 0.4;
  struct Offset {
    double x, y;
  };
  // The boss ring's positions around its centre.
  static const std::vector<Offset>& bossRing();
  // The mage spread's positions and their start delays in seconds.
  struct Spread {
    Offset at;
    double delay;
  };
  static const std::vector<Spread>& mageSpread();

  SkillView();
  ~SkillView();
  SkillView(const SkillView&) = delete;
  SkillView& operator=(const SkillView&) = delete;

  void setNode(engine::Node* backNode, engine::Node* frontNode);
  std::pair<engine::Node*, engine::Node*> getNode() const { return {backNode_.get(), frontNode_.get()}; }

  // An effect that follows the target, played once. Nothing for effect 0 or no target.
  void addHitEffect(int effectID, const SkillActor* targetSo, double offsetX = 0, double offsetY = 0,
                    bool bLoop = false, double iDelay = 0, bool bBack = false, engine::Node* parent = nullptr);
  // An effect fixed at (x, y).
  std::shared_ptr<BaseEffect> addTerrainEffect(int effectID, double x, double y, bool bLoop = false, double iDelay = 0,
                                               bool bBack = false, engine::Node* parent = nullptr);
  // An effect flying from the attacker to (x, y) in `speed` seconds, stopping
  // `len` pixels short; `callback` runs after the effect was freed on arrival
  // (never for a refused request).
  void addFlyEffect(int effectID, const SkillActor* attackerSo, double x, double y, bool bLoop = false,
                    double iDelay = 0, bool bBack = false, std::optional<double> speed = std::nullopt,
                    std::function<void()> callback = {}, double len = 0, engine::Node* parent = nullptr);
  // An effect drawn for the facing (left-facing ones mirrored) in the
  // container (none: a layer by bBack), with the z-order.
  std::shared_ptr<BaseEffect> addFiveDirEffect(int effectID, double x, double y, int dir, engine::Node* addToSo,
                                               bool bLoop = false, double iDelay = 0, bool bBack = false,
                                               std::optional<int> zOrders = std::nullopt);
  // One drawing on the actor's render node turned to the facing.
  std::shared_ptr<BaseEffect> addRotationEffect(int effectID, double x, double y, int dir, const SkillActor* addToSo,
                                                bool bLoop = false, double iDelay = 0, bool bBack = false,
                                                std::optional<int> zOrders = std::nullopt);
  void addBossEffect(int effectID, double x, double y, bool bLoop = false, double iDelay = 0, bool bBack = false);
  void addFashiEffect(int effectID, double x, double y, bool bLoop = false, double iDelay = 0, bool bBack = false);

  // Starts an effect of a type id (SkillConsts::EFFECT_*): nothing when the
  // allowance is used up or the type has no class.
  std::shared_ptr<BaseEffect> allocSkillFromPool(int effectTypeID, EffectData effectData);
  // Ends an effect: it leaves the live list, gives its allowance back and is
  // destroyed (on the next frame: it may be ending inside its own callbacks).
  void freeSkillToPool(BaseEffect* skillEffect, int effectTypeID);

  int canAddCount() const { return canAddCount_; }
  size_t liveCount() const { return effectList_.size(); }
  // The live effects and their type ids.
  std::vector<std::pair<BaseEffect*, int>> liveEffects() const;

  // The animation id of a five-direction effect for a facing, and whether it is mirrored.
  static std::pair<int, bool> fiveDirAnimation(int effectID, int dir);

 private:
  struct Live {
    std::shared_ptr<BaseEffect> effect;
    int type;
  };
  bool repeated(double key) const;
  void remember(double key);
  void buryDead();

  engine::RefPtr<engine::Node> backNode_, frontNode_;
  int canAddCount_ = kAllowance;
  std::map<BaseEffect*, Live> effectList_;
  std::map<double, double> skillCach_;
  std::vector<std::shared_ptr<BaseEffect>> dying_;
  bool buryQueued_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace scene
