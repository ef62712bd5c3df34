// An inspection of another player: the character record and the equipment
// record the server sends in answer to one query_player_info, and their
// assembly. The server answers with query_user_info, then one
// query_equip_info per package (the worn gear first), then
// query_user_otherinfo; the pieces are kept per inspected player, so answers
// for several players in flight never mix, and an equipment package that
// arrives for a player whose answer has not begun is dropped rather than
// added to someone else's record.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct InspectCharacter {
  int64_t role_id = 0;
  int64_t mode = 0;
  int64_t object_type = 10;
  std::string name, owner_name, guild;
  int64_t level = 0;
  int64_t look = 0;
  int64_t winglevel = 0;
  int64_t horse_level = 0;
  int64_t slLv1 = 0, slLv2 = 0, slLv3 = 0;
  int64_t wuhun_lv = 0;
  // Job (capped at 4) and sex from the look code.
  int64_t job() const;
  int64_t sex() const { return look % 10; }
};

struct InspectItem {
  int64_t owner_id = 0;
  int64_t item_type = 0;
  int64_t grid = 0;
  int64_t addition_level = 0;
  int64_t jinjie_level = 0;
  int64_t lucky = 0;
  int64_t battlelevel = 0;
  int64_t starLevel = 0;
  int64_t superLv = 0;
  int64_t swLv = 0;
  int64_t wuhun_starLv = 0;
  std::vector<std::string> attrs;
};

// Display index -> grid -> item, and the record's own fields.
struct InspectEquipment {
  int64_t role_id = 0;
  std::map<int64_t, std::map<int64_t, InspectItem>> packages;
  int64_t addition_pos = 0, addition_level = 0, addition_killGod_level = 0;
  int64_t fixsoul_pos = 0, fixsoul_level = 0;
  // The item at a grid of a display index, or null.
  const InspectItem* item(int64_t index, int64_t grid) const;
  const std::map<int64_t, InspectItem>* package(int64_t index) const;
};

struct Inspection {
  InspectCharacter character;
  InspectEquipment equipment;
};

// The display index a package type is kept under.
int64_t inspectDisplayIndex(int64_t packageType);
// An attribute string split at every "|", a final empty piece dropped.
std::vector<std::string> splitInspectAttrs(const std::string& s);

// The record with the god gear's weapon and body (grids 1 and 2) in place
// of the worn ones, for the figures other features draw; unchanged without
// worn gear.
InspectEquipment withGodGearFigure(const InspectEquipment& e);

// One package of a query_equip_info, its arrays already read.
struct InspectPackage {
  int64_t role_id = 0;
  int64_t package_type = 0;
  std::vector<int64_t> pos, item_type, jinjie_level, lucky, battlelevel, starLevel, superLv, texturelv, wuhun;
  std::vector<std::string> attrs;
};

class InspectionAssembly {
 public:
  // query_user_info: a new answer for that player begins (an older one of
  // the same player still in flight is replaced).
  void begin(const InspectCharacter& c);
  // query_equip_info: false when no answer for that player has begun.
  bool addPackage(const InspectPackage& p);
  // query_user_otherinfo: the finished inspection, or nothing when no
  // answer for that player has begun.
  std::optional<Inspection> finish(int64_t roleId, int64_t additionPos, int64_t additionLevel, int64_t killGodLevel,
                                   int64_t wuhunLevel);
  size_t inFlight() const { return pending_.size(); }
  void clear() { pending_.clear(); }

 private:
  std::map<int64_t, Inspection> pending_;
};

}  // namespace game
