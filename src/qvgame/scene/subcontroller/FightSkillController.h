// FightSkillController: the sub-controller of the scene that turns skill use
// and the server's skill results into what the player sees in the world
// (attack actions, cast, flight and hit effects, damage numbers, summon
// marks). The scene controller calls it from its combat message handlers and
// just before it sends the main player's own attack. Published under its
// module name; reach it with instance().
#pragma once

#include <cstdint>
#include <vector>

#include "qvgame/mvc/BaseController.h"

class Node;

namespace game {

class SkillView;

class FightSkillController : public SubController {
  CLIENT_CLASS(FightSkillController, SubController, "qvgame.scene.subcontroller.FightSkillController")

 public:
  // The published sub-controller, or nullptr before the scene controller made it.
  static FightSkillController* instance();

  void ctor(BaseController* parent = nullptr) { parent_ = parent; }

  void init() override {}
  // Called on every map entry.
  void enterScene() {}

  // The effect view; none before the first map is shown.
  void setSkillView(SkillView* view) { skillView_ = view; }
  SkillView* skillView() const { return skillView_; }
  // Whether casts of actors other than the main player are shown.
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

 private:
  BaseController* parent_ = nullptr;
  SkillView* skillView_ = nullptr;
  bool isShowEffect_ = false;
};

}  // namespace game
