// The main player's skill list: one record per learned skill (level,
// proficiency, cooldown on the server's and the scheduler's clocks, the
// configured record of the level), the automatic-use switches, breakthrough
// and awakening levels. Casting, automatic play, the skill bar, the heads
// and the character screens read it here.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/managers/TimerManager.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/skill/model/SkillModel.h"

namespace game {

class SkillController : public BaseController {
  CLIENT_CLASS(SkillController, BaseController, "qvgame.skill.SkillController")

 public:
  static SkillController* instance();

  void ctor(int);
  void dtor() override {}
  void addAllGlobalEventHandler() override;

  SkillVo* getSkillInfo(int64_t skillId);
  const SkillModel::SkillTable& getSkillList();
  // The learned skills that may go on the bar, by their level record's type.
  std::vector<SkillVo*> getSetSkillList();
  SkillModel::BreakRecord getSkillBreakById(int64_t skillId);
  std::optional<int64_t> getPlayerBreakInfo(int64_t roleId, int64_t key);
  // The breakthrough badge: a breakthrough skill of the player's job below
  // its last step has reached the next step's skill level, and the bag holds
  // more of the step's item than the step takes.
  bool checkBreakRed();
  struct BreakStep {
    int64_t reqSkillLevel = 0, item = 0, count = 0;
  };
  struct BreakFacts {
    std::function<int64_t(int64_t skill)> brokenLevel;                            // 0 when none
    std::function<std::optional<BreakStep>(int64_t skill, int64_t level)> step;  // nothing past the last
    std::function<std::optional<int64_t>(int64_t skill)> learnedLevel;           // nothing when not learned
    std::function<int64_t(int64_t item)> held;
  };
  static bool breakBadge(const std::vector<int64_t>& skills, const BreakFacts& f);
  // Whether the rebirth skill's server cooldown runs, and the ms left.
  std::pair<bool, int64_t> isRebornIsInCD();
  // Raises the summoning mark for two seconds.
  void call_hero();
  bool isCallingHero() const { return callingHero_; }

  SkillModel& model();

  // --- server messages ---
  void magic_break_info(const core::NetMessage& m);
  void user_magic_awaken_info(const core::NetMessage& m);

 private:
  void onSkillUpdate(const core::Value& record);
  void onWarSkillDel(const core::Value& skillId);
  void onEnterGameScene(const core::Value&);
  void onModuleInfo(const core::Value& record);

  bool callingHero_ = false;
  core::TimerId heroTimer_ = core::kNoTimer;
};

}  // namespace game
