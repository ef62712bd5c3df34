/*
 * Builds inspection records piece by piece and answers lookups on them. begin, addPackage and
 * finish share pending_, keyed by role id, and must be called in that order for a player. Packages
 * are filed under a display index instead of the server's package type, and the lookups expect
 * that index.
 */
#include "qvgame/role/other/model/Inspection.h"

#include <algorithm>

namespace game {

// A look of 31 gives job 3 and sex 1; a look of 72 gives 7, which the cap turns into 4.
int64_t InspectCharacter::job() const { return std::min<int64_t>(look / 10, 4); }

const std::map<int64_t, InspectItem>* InspectEquipment::package(int64_t index) const {
  auto it = packages.find(index);
  return it == packages.end() ? nullptr : &it->second;
}

const InspectItem* InspectEquipment::item(int64_t index, int64_t grid) const {
  const auto* p = package(index);
  if (!p) return nullptr;
  auto it = p->find(grid);
  return it == p->end() ? nullptr : &it->second;
}

// Types without a case keep their number, so two types can share an index: 1 and 2 both give 1.
int64_t inspectDisplayIndex(int64_t packageType) {
  switch (packageType) {
    case 2: return 1;
    case 7: return 3;
    case 10: return 5;
    case 12: return 8;
    case 13: return 4;
    case 14: return 6;
    case 15: return 7;
    default: return packageType;
  }
}

// "a||b|" gives "a", "" and "b": an empty piece in the middle stays, so later attributes keep
// their position.
std::vector<std::string> splitInspectAttrs(const std::string& s) {
  std::vector<std::string> out;
  if (s.empty()) return out;
  size_t from = 0;
  while (true) {
    const size_t bar = s.find('|', from);
    if (bar == std::string::npos) {
      if (from < s.size()) out.push_back(s.substr(from));
      break;
    }
    out.push_back(s.substr(from, bar - from));
    from = bar + 1;
  }
  return out;
}

InspectEquipment withGodGearFigure(const InspectEquipment& e) {
  InspectEquipment out = e;
  auto worn = out.packages.find(1);
  if (worn == out.packages.end()) return out;
  for (int64_t grid : {1, 2})
    if (const InspectItem* god = e.item(4, grid)) worn->second[grid] = *god;
  return out;
}

void InspectionAssembly::begin(const InspectCharacter& c) {
  Inspection& i = pending_[c.role_id];
  // Starting from a blank record stops packages of an unfinished earlier answer from leaking into
  // this one.
  i = Inspection{};
  i.character = c;
  i.equipment.role_id = c.role_id;
}

bool InspectionAssembly::addPackage(const InspectPackage& p) {
  auto it = pending_.find(p.role_id);
  if (it == pending_.end()) return false;
  // A list shorter than pos yields 0 for the missing entries instead of reading past its end.
  auto at = [](const std::vector<int64_t>& v, size_t i) { return i < v.size() ? v[i] : 0; };
  auto& grids = it->second.equipment.packages[inspectDisplayIndex(p.package_type)];
  // A package that comes again replaces the earlier contents, so removed items disappear.
  grids.clear();
  for (size_t i = 0; i < p.pos.size(); ++i) {
    InspectItem item;
    item.owner_id = p.role_id;
    item.grid = p.pos[i];
    item.item_type = at(p.item_type, i);
    item.jinjie_level = at(p.jinjie_level, i);
    item.lucky = at(p.lucky, i);
    item.battlelevel = at(p.battlelevel, i);
    item.starLevel = at(p.starLevel, i);
    item.superLv = at(p.superLv, i);
    item.swLv = at(p.texturelv, i);
    item.wuhun_starLv = at(p.wuhun, i);
    if (i < p.attrs.size()) item.attrs = splitInspectAttrs(p.attrs[i]);
    // If a position occurs twice, the later entry wins.
    grids[item.grid] = std::move(item);
  }
  return true;
}

std::optional<Inspection> InspectionAssembly::finish(int64_t roleId, int64_t additionPos, int64_t additionLevel,
                                                     int64_t killGodLevel, int64_t wuhunLevel) {
  auto it = pending_.find(roleId);
  if (it == pending_.end()) return std::nullopt;
  // The record is moved out before the erase, which destroys the map's entry.
  Inspection done = std::move(it->second);
  pending_.erase(it);
  done.equipment.addition_pos = additionPos;
  done.equipment.addition_level = additionLevel;
  done.equipment.addition_killGod_level = killGodLevel;
  done.equipment.fixsoul_pos = done.equipment.fixsoul_level = 0;
  done.character.wuhun_lv = wuhunLevel;
  return done;
}

}  // namespace game
