// OnHookModel: the record of the hook sub-controller's auto-battle loop: the
// switches for the XP skill, reliving and starting by itself, the hook points
// (monster spawn points) still to visit and those visited, and per skill-bar
// position the normal attacks to wait before that position's skill is used
// again. A fresh record is made at every map entry. Automatic play keeps its
// own state; it may read the hook points and the usable skills from here.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/utils/Math.h"

namespace game {

class OnHookModel {
 public:
  struct MonsterPoint {
    double posx = 0, posy = 0;
  };
  using PointMap = std::map<int64_t, std::optional<MonsterPoint>>;

  // The skill-bar positions the loop may use, in their order (1: the normal attack).
  static const std::vector<int>& OnHookSkillPosList();
  // Normal attacks to wait after a position's skill, by position.
  static const std::map<int, int>& OnHookSkillRefList();
  // The rush skill and its wait.
  static constexpr int64_t RushSkillId = 10004;
  static constexpr int RushSkillRef = 2;

  // What the skill choice reads of the skill model and the settings.
  struct SkillSource {
    // The skill-bar position of a skill (the `pos` of its configuration), or none.
    std::function<std::optional<int>(int64_t skillId)> getSkillPosById;
    // The skill on a bar position (the first of a list), or none.
    std::function<std::optional<int64_t>(int pos)> skillOnPos;
    // The setting "skill" followed by the position number.
    std::function<int64_t(const std::string& key)> settingValue;
  };

  void init() {}
  void initMonsterPoint();
  // XP skill and relive off, auto start on, the hook points emptied, the
  // disconnect flag off; the battle switch, the start time and the counts stay.
  void reset();
  void updateSkillList() { settingUpdate(); }
  void settingUpdate() {}

  const PointMap& getMonsterPointList() const { return monsterPointList_; }
  void pushMonsterPoint(int64_t pointId, MonsterPoint point) { monsterPointList_[pointId] = point; }
  // The point moves to the visited map (an entry even for an unlisted point).
  void removeMonsterPoint(int64_t pointId);
  // The point to visit nearest to `from` (strictly nearer replaces), or none.
  std::optional<std::pair<int64_t, MonsterPoint>> getNearestMonsterPoint(core::Point from) const;
  const PointMap& getHasDoMonsterPointList() const { return hasDoMonsterPointList_; }
  void addOneHasDoMonsterPoint(int64_t key, std::optional<MonsterPoint> value) { hasDoMonsterPointList_[key] = value; }

  void initSkillPosRef() {}
  // After a cast: the waits of the hook positions above 1 move on.
  void refreshSkillPosRef(int64_t skillId, const SkillSource& skills);
  // The skills auto-battle may use now, in the order of the hook positions.
  std::vector<int64_t> getAutoSkillList(const SkillSource& skills) const;
  void setAutoSkillList(const std::vector<int64_t>&) {}
  int posRef(int pos) const;

  bool getAutoUseXpSkill() const { return autoUseXpSkill_; }
  void setAutoUseXpSkill(bool f) { autoUseXpSkill_ = f; }
  bool getAutoRelive() const { return autoRelive_; }
  void setAutoRelive(bool f) { autoRelive_ = f; }
  bool getAutoBattle() const { return autoBattle_; }
  void setAutoBattle(bool f) { autoBattle_ = f; }
  bool getAutoStart() const { return autoStart_; }
  void setAutoStart(bool f) { autoStart_ = f; }
  int getAutoStartTime() const { return autoStartTime_; }
  bool getIsDisconnect() const { return isDisconnect_; }
  void setIsDisconnect(bool f) { isDisconnect_ = f; }
  bool getStartAttack() const { return startAttack_; }
  void setStartAttack(bool f) { startAttack_ = f; }

 private:
  bool autoUseXpSkill_ = false;
  bool autoRelive_ = false;
  bool autoBattle_ = false;
  bool autoStart_ = true;
  int autoStartTime_ = 60;
  PointMap monsterPointList_;
  PointMap hasDoMonsterPointList_;
  bool isDisconnect_ = false;
  bool startAttack_ = false;
  std::map<int, int> posRefList_;  // a position without an entry waits for nothing
};

}  // namespace game
