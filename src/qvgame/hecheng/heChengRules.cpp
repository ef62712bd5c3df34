/*
 * Decides what can be synthesized, working only on the tables, player figures and item containers
 * handed in, so it keeps no state between calls. List functions filter config rows by level,
 * profession, sex and reincarnation tier, or collect the ids of fitting items. The badge tests
 * count materials and stop at the first success. Worn pieces count as materials beside those in
 * the bag, and either container may be null.
 */
#include "qvgame/hecheng/heChengRules.h"

#include <algorithm>
#include <set>

#include "qvgame/bag/model/BagModel.h"
#include "qvgame/hecheng/constData/heChengConsts.h"

namespace game::heChengRules {

using core::Value;

// Reads a config list, whose indexes start at 1, into a vector that starts at 0.
std::vector<int64_t> numbers(const Value& list) {
  std::vector<int64_t> out;
  for (int64_t i = 1; i <= static_cast<int64_t>(list.size()); ++i) out.push_back(list.get(i).asInt());
  return out;
}

// Gives 0 without a row lookup, unlike materialLevel, which falls back to 50.
int64_t Items::levelOf(int64_t itemType) const { return itemRow ? itemRow(itemType).get("level_require").asInt() : 0; }

namespace {
// A value that is no table is passed over silently, so a missing config gives empty lists and
// unlit badges. The walk cannot be cut short from inside f.
template <class F>
void eachRow(const Value& table, F f) {
  if (auto t = table.asTable()) t->forEach([&](const core::Key&, const Value& row) { f(row); });
}
bool fitsProfession(const Value& row, const Player& p) {
  const int64_t prof = row.get("prof_require").asInt();
  // A requirement of 0 fits every profession.
  return prof == 0 || prof == p.job;
}
int64_t typeOf(const Value& r) { return r.get("item_type").asInt(); }
int64_t idOf(const Value& r) { return r.get("item_id").asInt(); }
// The first worn piece of the target's part at the material level.
const Value* wornMaterial(int64_t target, int64_t materialLevel, const Items& items) {
  // The pointer returned leads into the worn container and holds only as long as that entry does.
  if (!items.worn) return nullptr;
  for (const auto& [grid, r] : *items.worn)
    if (partDigit(typeOf(r)) == partDigit(target) && items.levelOf(typeOf(r)) == materialLevel) return &r;
  return nullptr;
}
}  // namespace

std::vector<int64_t> allLevels(const Value& upRows, const Player& p) {
  // The set removes duplicates and sorts ascending. A player with metem of 1 or more gets every
  // level in the table; at level 70 with metem 0, rows for 60, 70, 70 and 80 give 60 and 70.
  std::set<int64_t> levels;
  eachRow(upRows, [&](const Value& row) {
    const int64_t l = row.get("req_level").asInt();
    if (p.level >= l || p.metem >= 1) levels.insert(l);
  });
  return {levels.begin(), levels.end()};
}

std::vector<Value> recipesOfLevel(const Value& upRows, int64_t level, const Player& p) {
  std::vector<Value> out;
  eachRow(upRows, [&](const Value& row) {
    if (row.get("req_level").asInt() == level && fitsProfession(row, p)) out.push_back(row);
  });
  // Sorting by itemtype makes the order independent of how the table is walked.
  std::sort(out.begin(), out.end(), [](const Value& a, const Value& b) { return a.get("itemtype").asInt() < b.get("itemtype").asInt(); });
  return out;
}

int64_t materialLevel(int64_t itemType, const Items& items) {
  const Value row = items.itemRow ? items.itemRow(itemType) : Value();
  return row.isTable() ? row.get("level_require").asInt() : 50;
}

int64_t materialsHeld(const std::vector<int64_t>& types, int64_t target, const Items& items) {
  // Must come before types.front(), which is undefined on an empty list. The first type alone sets
  // the level that a worn piece must have.
  if (types.empty()) return 0;
  // A worn piece adds 1 at most and is matched by part and level, not by the list of types. Bag
  // entries add their whole pile: one worn piece and a pile of 4 make 5.
  int64_t n = wornMaterial(target, items.levelOf(types.front()), items) ? 1 : 0;
  if (items.bag)
    for (const auto& [grid, r] : *items.bag)
      if (std::find(types.begin(), types.end(), typeOf(r)) != types.end()) n += BagModel::pileOf(r);
  return n;
}

std::vector<int64_t> materialIds(const std::vector<int64_t>& types, int64_t target, const Items& items) {
  std::vector<int64_t> out;
  if (types.empty()) return out;
  // The worn piece's id comes first, then bag ids in the order of types.
  if (const Value* w = wornMaterial(target, items.levelOf(types.front()), items)) out.push_back(idOf(*w));
  if (!items.bag) return out;
  for (int64_t t : types)
    for (const auto& [grid, r] : *items.bag)
      if (typeOf(r) == t && (!items.strengthOf || items.strengthOf(idOf(r)) <= 0)) out.push_back(idOf(r));
  return out;
}

namespace {
bool advanceRowFits(const Value& row, int64_t zs, const Player& p) {
  // The tier is the thousands part of req_level: 4080 / 1000 gives 4, which fits menu key 3 with
  // its tiers 3 and 4. The player's own metem must reach that tier too, so at metem 3 the tier 4
  // rows stay hidden.
  auto it = heChengConsts::showZs.find(zs);
  if (it == heChengConsts::showZs.end()) return false;
  const int64_t tier = row.get("req_level").asInt() / 1000;
  if (std::find(it->second.begin(), it->second.end(), tier) == it->second.end()) return false;
  if (p.metem < tier) return false;
  const int64_t sex = row.get("gender_require").asInt();
  return fitsProfession(row, p) && (sex == 0 || sex == p.sex);
}
}  // namespace

std::vector<Value> advanceEntries(const Value& mergeTable, int64_t zs, int64_t level, const Player& p) {
  std::vector<Value> out;
  eachRow(mergeTable, [&](const Value& rows) {
    // Each value of the merge table is itself a list of rows, hence the inner loop.
    for (int64_t i = 1; i <= static_cast<int64_t>(rows.size()); ++i) {
      const Value row = rows.get(i);
      if (row.get("level").asInt() != level || !advanceRowFits(row, zs, p)) continue;
      // The entry renames fields: level becomes jinjie_level, and req_itemtype_level becomes
      // req_jinjie_level.
      out.push_back(Value::table({{"itemtype", row.get("itemtype")},
                                  {"req_itemtype", row.get("req_itemtype")},
                                  {"req_jinjie_level", row.get("req_itemtype_level")},
                                  {"req_num", row.get("req_itemtype_num")},
                                  {"attribute_id", row.get("attribute_id")},
                                  {"jinjie_level", row.get("level")}}));
    }
  });
  return out;
}

std::vector<int64_t> advanceIds(int64_t itemType, int64_t level, const Items& items) {
  std::vector<int64_t> out;
  if (items.worn)
    for (const auto& [grid, r] : *items.worn)
      if (typeOf(r) == itemType && BagModel::advanceOf(r) == level) {
        out.push_back(idOf(r));
        // One worn piece at most is listed, matching canJinJie, which also counts a single worn
        // piece.
        break;
      }
  if (items.bag)
    for (const auto& [grid, r] : *items.bag)
      if (typeOf(r) == itemType && BagModel::advanceOf(r) == level) out.push_back(idOf(r));
  return out;
}

bool isShowPageBtn(int index, const Player& p) {
  // Page 2 depends on the player's reincarnation; an index outside 1 to 5 gives false.
  if (index == 2) return p.metem >= heChengConsts::ShowJinJieView_ZsLv;
  return index == 1 || index == 3 || index == 4 || index == 5;
}

bool canLevelUp(int64_t materialLevel, const Player& p, const Items& items) {
  if (materialLevel == heChengConsts::CombineNeedMaxLv && p.level < heChengConsts::CombineNeedMaxLv) return false;
  // Three bag pieces are needed, or two when a piece of this level is worn outside grids 1 and 2.
  // Several such worn pieces still lower it just to two.
  int64_t needed = 3;
  if (items.worn)
    for (const auto& [grid, r] : *items.worn)
      if (grid != 1 && grid != 2 && items.levelOf(typeOf(r)) == materialLevel) needed = 2;
  int64_t count = 0;
  if (items.bag)
    for (const auto& [grid, r] : *items.bag)
      if (typeOf(r) / 1000000 == 1 && items.levelOf(typeOf(r)) == materialLevel && ++count >= needed) return true;
  return false;
}

bool canCombineBook(const std::vector<Value>& formulas, const std::function<int64_t(int64_t)>& countOf) {
  for (const Value& f : formulas) {
    const std::vector<int64_t> ids = numbers(f.get("req_id")), nums = numbers(f.get("req_num"));
    bool ok = true;
    // An id without a matching count needs 0. One formula with all its ids covered is enough.
    for (size_t k = 0; k < ids.size() && ok; ++k) ok = countOf(ids[k]) >= (k < nums.size() ? nums[k] : 0);
    if (ok) return true;
  }
  return false;
}

bool canJinJie(const Value& mergeTable, int64_t zs, const Player& p, const Items& items,
               const std::function<int64_t(int64_t, int64_t)>& bagCountAt) {
  if (p.metem < zs) return false;
  bool found = false;
  eachRow(mergeTable, [&](const Value& rows) {
    for (int64_t i = 1; i <= static_cast<int64_t>(rows.size()) && !found; ++i) {
      const Value row = rows.get(i);
      if (!advanceRowFits(row, zs, p)) continue;
      // One piece more than req_itemtype_num is needed: a value of 2 asks for 3, for example one
      // worn and two in the bag.
      const int64_t type = row.get("req_itemtype").asInt(), need = row.get("req_itemtype_num").asInt() + 1;
      // Advance levels 0 to 3 are counted separately, so two pieces at level 0 and one at level 1
      // do not add up to 3.
      for (int64_t j = 0; j <= 3 && !found; ++j) {
        int64_t count = bagCountAt(type, j);
        if (items.worn)
          for (const auto& [grid, r] : *items.worn)
            if (typeOf(r) == type && BagModel::advanceOf(r) == j) {
              ++count;
              break;
            }
        // Once true, found stops both loops and keeps later rows of the table from overwriting it.
        found = count >= need;
      }
    }
  });
  return found;
}

}  // namespace game::heChengRules
