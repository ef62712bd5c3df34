#include "qvgame/zhuangban/model/SkinModel.h"

#include <algorithm>

namespace game {

void SkinModel::setOwn(const std::vector<int64_t>& ids, const std::vector<int64_t>& levels,
                       const std::vector<int64_t>& allSkins, const SkinRowLookup& row) {
  own_.clear();
  for (size_t i = 0; i < ids.size(); ++i) own_[ids[i]] = i < levels.size() && levels[i] > 0 ? levels[i] : 1;
  struct Entry {
    SortedSkin skin;
    int64_t type, order;
  };
  std::vector<Entry> entries;
  std::set<int64_t> seen;
  for (int64_t id : allSkins) {
    if (!seen.insert(id).second) continue;
    const int64_t lv = level(id) > 0 ? level(id) : 1;
    auto r = row(id, lv);
    if (!r || r->type >= SkinConsts::kPhantomSlot) continue;
    entries.push_back({{id, lv}, r->type, r->order});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.type != b.type ? a.type < b.type : a.order < b.order;
  });
  sorted_.clear();
  for (const Entry& e : entries) sorted_.push_back(e.skin);
}

std::set<int> SkinModel::setShow(int64_t roleId, const std::vector<int64_t>& skinIds, const SkinRowLookup& row) {
  const SkinSlots before = getAllSkillShow(roleId);
  SkinSlots now;
  for (int64_t id : skinIds) {
    if (id <= 0) continue;
    if (auto r = row(id, 1)) now[static_cast<int>(r->type)] = {r->look, id};
  }
  std::set<int> changed;
  for (int slot = 1; slot <= SkinConsts::kPhantomSlot; ++slot) {
    auto lookOf = [slot](const SkinSlots& s) {
      auto it = s.find(slot);
      return it == s.end() ? 0 : it->second.look;
    };
    if (lookOf(before) != lookOf(now)) changed.insert(slot);
  }
  if (now.empty())
    shown_.erase(roleId);
  else
    shown_[roleId] = std::move(now);
  return changed;
}

int64_t SkinModel::level(int64_t skinId) const {
  auto it = own_.find(skinId);
  return it == own_.end() ? 0 : it->second;
}

SkinSlots SkinModel::getAllSkillShow(int64_t roleId) const {
  auto it = shown_.find(roleId);
  return it == shown_.end() ? SkinSlots{} : it->second;
}

int64_t SkinModel::getSkillShow(int64_t roleId, int slot) const {
  auto it = shown_.find(roleId);
  if (it == shown_.end()) return 0;
  auto s = it->second.find(slot);
  return s == it->second.end() ? 0 : s->second.look;
}

int64_t SkinModel::wornSkin(int64_t roleId, int slot) const {
  auto it = shown_.find(roleId);
  if (it == shown_.end()) return 0;
  auto s = it->second.find(slot);
  return s == it->second.end() ? 0 : s->second.skinId;
}

void SkinModel::clear() {
  own_.clear();
  sorted_.clear();
  shown_.clear();
}

bool skinCanRise(int64_t skinId, int64_t level, const SkinRowLookup& row, const std::function<int64_t(int64_t)>& count) {
  if (level >= SkinConsts::ZB_Max_Level) return false;
  auto next = row(skinId, level + 1);
  return next && count(next->req_itemtype) >= next->req_num;
}

}  // namespace game
