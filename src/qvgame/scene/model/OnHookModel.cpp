/*
 * Tracks which hook points are left to visit and which skills auto-battle may cast now. The two
 * halves share no state: points move from the pending map to the visited one, while each cast
 * passed to refreshSkillPosRef rewrites the waits that getAutoSkillList then checks.
 */
#include "qvgame/scene/model/OnHookModel.h"

#include <string>

namespace game {

const std::vector<int>& OnHookModel::OnHookSkillPosList() {
  static const std::vector<int> list = {1, 2, 3, 4, 5, 6};
  return list;
}

const std::map<int, int>& OnHookModel::OnHookSkillRefList() {
  static const std::map<int, int> refs = {{2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}};
  return refs;
}

void OnHookModel::initMonsterPoint() {
  monsterPointList_.clear();
  hasDoMonsterPointList_.clear();
}

void OnHookModel::reset() {
  autoUseXpSkill_ = false;
  autoRelive_ = false;
  autoStart_ = true;
  initMonsterPoint();
  isDisconnect_ = false;
  init();
}

void OnHookModel::removeMonsterPoint(int64_t pointId) {
  auto it = monsterPointList_.find(pointId);
  // Written before the erase, which would leave the iterator dangling; an unlisted id gets an
  // empty entry.
  hasDoMonsterPointList_[pointId] = it == monsterPointList_.end() ? std::nullopt : it->second;
  if (it != monsterPointList_.end()) monsterPointList_.erase(it);
}

std::optional<std::pair<int64_t, OnHookModel::MonsterPoint>> OnHookModel::getNearestMonsterPoint(
    core::Point from) const {
  double best = 9000000000.0;
  std::optional<std::pair<int64_t, MonsterPoint>> nearest;
  for (const auto& [id, point] : monsterPointList_) {
    if (!point) continue;
    const double dx = point->posx - from.x, dy = point->posy - from.y;
    // Squared distances are compared, so no root is taken; with the start value 9000000000, points
    // about 94868 units away or farther are not chosen.
    const double d = dx * dx + dy * dy;
    if (d < best) {
      best = d;
      nearest = std::make_pair(id, *point);
    }
  }
  return nearest;
}

int OnHookModel::posRef(int pos) const {
  auto it = posRefList_.find(pos);
  return it == posRefList_.end() ? 0 : it->second;
}

void OnHookModel::refreshSkillPosRef(int64_t skillId, const SkillSource& skills) {
  const std::optional<int> pos = skills.getSkillPosById ? skills.getSkillPosById(skillId) : std::nullopt;
  if (!pos) return;
  for (int p : OnHookSkillPosList()) {
    if (p <= 1) continue;
    if (skillId == RushSkillId) {
      posRefList_[p] = RushSkillRef;
    } else if (*pos == 1) {
      // A cast at position 4 sets positions 2 to 6 to 2; two normal attacks then bring them to 0
      // and the skills are offered again. Further ones go below 0, which counts as no wait.
      posRefList_[p] = posRef(p) - 1;
    } else {
      auto ref = OnHookSkillRefList().find(*pos);
      posRefList_[p] = ref == OnHookSkillRefList().end() ? 0 : ref->second;
    }
  }
}

std::vector<int64_t> OnHookModel::getAutoSkillList(const SkillSource& skills) const {
  std::vector<int64_t> out;
  for (int p : OnHookSkillPosList()) {
    const std::optional<int64_t> skill = skills.skillOnPos ? skills.skillOnPos(p) : std::nullopt;
    if (!skill || posRef(p) > 0) continue;
    if (p == 1 || (skills.settingValue && skills.settingValue("skill" + std::to_string(p)) != 0)) out.push_back(*skill);
  }
  return out;
}

}  // namespace game
