// The skill list's state: the main player's learned skills, the automatic-use
// switches (the module record MODULE_TYPE_C_DEFINE_SKILL_STATUS), the
// breakthrough levels of the own skills and the awakening levels of any
// player's skills seen in fights.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseModel.h"
#include "qvgame/skill/model/SkillVo.h"

namespace game {

class SkillModel : public BaseModel {
  CLIENT_CLASS(SkillModel, BaseModel, "qvgame.skill.model.SkillModel")

 public:
  using SkillTable = std::map<int64_t, std::shared_ptr<SkillVo>>;
  struct BreakRecord {
    int64_t level = 0;
  };

  // Reset: every table emptied; the initialised mark stays.
  void dtor() override;

  // Applies a magic_info record of the main player; records of other roles change nothing.
  void updateSkill(const core::Value& record);
  // The normal attack, added on every map entry.
  void addNormalAttack();
  void removeSkill(int64_t skillId) { skills_.erase(skillId); }

  SkillVo* getSkillVo(int64_t skillId) const;
  const SkillTable& skills() const { return skills_; }
  // Starts the full local cooldown of a learned skill and announces it.
  void setSkillCd(int64_t skillId);

  bool isStatus(int64_t skillId) const;
  void setStatus(int64_t skillId, int64_t value);
  void parserStatus(const core::Value& record);

  void setBreak(int64_t skillId, int64_t level) { breaks_[skillId].level = level; }
  BreakRecord getBreak(int64_t skillId) const;
  void setAwaken(int64_t roleId, int64_t key, int64_t level) { awaken_[roleId][key] = level; }
  std::optional<int64_t> getAwaken(int64_t roleId, int64_t key) const;

  bool initialised = false;

 private:
  SkillTable skills_;
  std::map<int64_t, int64_t> status_;
  std::map<int64_t, BreakRecord> breaks_;
  std::map<int64_t, std::map<int64_t, int64_t>> awaken_;
};

}  // namespace game
