/*
 * Turns the configuration table and the server's messages into per-chapter entry lists, an id
 * index and a list of claimable ids. A message that touches an entry looks it up with find,
 * changes its flags, then calls setState and resort in that order, because the sort key is derived
 * from the flags. Chapter numbers start at 1, while positions inside a chapter's list start at 0.
 * The progress counts are stored apart from the entries and do not influence their state.
 */
#include "qvgame/achieve/model/achieveModel.h"

#include <algorithm>
#include <cstdint>

#include "config/ActivityHallData.h"
#include "qvgame/ModuleDefine.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.achieve.model.achieveModel", achieveModel);

using core::Value;

void achieveModel::build() { build(ConfigManager::getAchieveConfig()); }

// Everything is emptied first, so a rebuild also drops the server's flags, counts, points and
// medal level. A chapter whose rows are not a table still gets an empty list, which keeps chapter
// c at index c - 1.
void achieveModel::build(const Value& chapters) {
  chapters_.clear();
  position_.clear();
  claimable_.clear();
  counts_.clear();
  score_ = medalLevel_ = 0;
  for (size_t c = 1; chapters.isTable() && c <= chapters.size(); ++c) {
    const Value rows = chapters.get(static_cast<int64_t>(c));
    std::vector<AchieveEntry> list;
    for (size_t p = 1; rows.isTable() && p <= rows.size(); ++p) {
      AchieveEntry e;
      e.configData = rows.get(static_cast<int64_t>(p));
      // list.size() is the index this entry is about to take; the id has to be read before the
      // entry is moved into the list.
      position_[e.id()] = {static_cast<int64_t>(c), list.size()};
      list.push_back(std::move(e));
    }
    chapters_.push_back(std::move(list));
  }
}

AchieveEntry* achieveModel::find(int64_t id) {
  auto it = position_.find(id);
  if (it == position_.end()) return nullptr;
  return &chapters_[static_cast<size_t>(it->second.first - 1)][it->second.second];
}

const AchieveEntry* achieveModel::entry(int64_t id) const { return const_cast<achieveModel*>(this)->find(id); }

// The state follows the flags; the claimable list holds exactly the entries
// in state 0 (an id whose state left 0 leaves the list).
void achieveModel::setState(AchieveEntry& e, int64_t chapter) {
  // awards outranks finished, so an entry with the award flag is in state 2 whatever its finished
  // flag says.
  e.is_have_done = e.awards ? 2 : (e.finished ? 0 : 1);
  const int64_t id = e.id();
  auto it = std::find_if(claimable_.begin(), claimable_.end(), [id](const AchieveClaimable& c) { return c.id == id; });
  if (e.is_have_done == 0 && it == claimable_.end()) claimable_.push_back({chapter, id});
  if (e.is_have_done != 0 && it != claimable_.end()) claimable_.erase(it);
}

void achieveModel::resort(int64_t chapter) {
  if (chapter < 1 || chapter > static_cast<int64_t>(chapters_.size())) return;
  auto& list = chapters_[static_cast<size_t>(chapter - 1)];
  std::stable_sort(list.begin(), list.end(),
                   [](const AchieveEntry& a, const AchieveEntry& b) { return a.is_have_done < b.is_have_done; });
  // The sort moved entries, so their index is rewritten; otherwise find would return another
  // achievement. For the same reason a pointer from find must not be used after resort.
  for (size_t p = 0; p < list.size(); ++p) position_[list[p].id()] = {chapter, p};
  std::stable_sort(claimable_.begin(), claimable_.end(),
                   [](const AchieveClaimable& a, const AchieveClaimable& b) { return a.chapter < b.chapter; });
}

bool achieveModel::achievement_info(int64_t type, const std::vector<int64_t>& finish, const std::vector<int64_t>& award,
                                    const std::vector<int64_t>& value) {
  auto flag = [](const std::vector<int64_t>& words, size_t k) {
    // Flag k is bit k % 32 of word k / 32. For type 3, i = 33 means id 3033 and bit 1 of word 1.
    const size_t w = k / 32;
    return w < words.size() && ((static_cast<uint64_t>(words[w]) >> (k % 32)) & 1u) != 0;
  };
  // An achievement's id is its type's thousand plus its place: a type no id can be made of names none.
  if (type < 0 || type > (INT64_MAX - 32 * 32) / 1000) return false;
  bool changed = false;
  // Only as many flags as the configuration can hold are read, whatever count the server sends.
  const size_t n = std::min<size_t>(finish.size(), 32);
  // Up to 32 × n: the last id reads a flag past the words sent, which is clear.
  for (size_t i = 1; i <= 32 * n; ++i) {
    const int64_t id = type * 1000 + static_cast<int64_t>(i);
    AchieveEntry* e = find(id);
    if (!e) continue;
    const int64_t chapter = position_[id].first;
    e->finished = flag(finish, i) ? 1 : 0;
    e->awards = flag(award, i) ? 1 : 0;
    setState(*e, chapter);
    resort(chapter);
    changed = true;
  }
  // This message replaces the type's counts, whereas achieve_plan merges into them. Values are
  // pairs of sub-type and count: {1, 5, 2} stores 5 under 1 and ignores the unpaired 2.
  auto& counts = counts_[type];
  counts.clear();
  for (size_t i = 0; i + 1 < value.size(); i += 2) counts[value[i]] = value[i + 1];
  return changed;
}

void achieveModel::achieve_plan(int64_t type, const std::vector<int64_t>& value) {
  auto& counts = counts_[type];
  for (size_t i = 0; i + 1 < value.size(); i += 2) counts[value[i]] = value[i + 1];
}

bool achieveModel::achieve_take_info(int64_t id) {
  AchieveEntry* e = find(id);
  if (!e) return false;
  const int64_t chapter = position_[id].first;
  e->finished = 1;
  setState(*e, chapter);
  resort(chapter);
  return true;
}

bool achieveModel::achievement_awared(int64_t id) {
  AchieveEntry* e = find(id);
  if (!e) return false;
  const int64_t chapter = position_[id].first;
  e->awards = 1;
  setState(*e, chapter);
  resort(chapter);
  return true;
}

std::optional<int64_t> achieveModel::serverCount(int64_t type, int64_t subType) const {
  auto t = counts_.find(type);
  if (t == counts_.end()) return std::nullopt;
  auto s = t->second.find(subType);
  if (s == t->second.end()) return std::nullopt;
  return s->second;
}

// A finished but unclaimed entry (state 0) does not hold the chapter back, only state 1 does. An
// empty chapter is finished, and so is a number below 1.
bool achieveModel::chapterFinished(int64_t chapter) const {
  if (chapter < 1 || chapter > static_cast<int64_t>(chapters_.size())) return true;
  for (const AchieveEntry& e : chapters_[static_cast<size_t>(chapter - 1)])
    if (e.is_have_done == 1) return false;
  return true;
}

std::string achieveModel::chapterName(int64_t chapter) const {
  if (chapter < 1 || chapter > static_cast<int64_t>(chapters_.size())) return "";
  const auto& list = chapters_[static_cast<size_t>(chapter - 1)];
  // The name of the chapter's first row of the table (every row carries it).
  return list.empty() ? "" : list.front().configData.get("chapter_name").toText();
}

}  // namespace game
