// Every interface picture the client can ask for, with what decides its
// drawing: its kind (by the name's family, or as the naming table states),
// the size its skins use most, and the label or glyph it carries. Names come
// from the skins under res/ui/, the naming table (names the code builds and
// labels of icon buttons), the item table (item icons by their icon field and
// by item type), the magic table (skill icons) and the monster table (heads).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace artgen {

enum class UiKind {
  None,        // no rule draws it
  Button,      // a bar button, or a round one when square and labelled
  Close,
  Plus,
  Help,
  Panel,       // a nine-slice panel or window frame
  Mask,        // a dimming veil
  Backdrop,    // a full-screen scene behind a view
  BossScene,   // a page's picture of a boss: a horned lord with his blade, on a dark field
  Tab,
  TabSelected,
  Cell,        // an item, equipment or award slot
  Highlight,   // a selection frame, hollow
  BarBack,
  BarFill,
  Knob,
  Ring,        // a see-through disc with a thin rim (the joystick's ground)
  Badge,       // a red dot
  Portrait,    // a head and shoulders by job and sex
  JobEmblem,
  ItemIcon,
  SkillIcon,
  Coin,
  Ingot,
  Icon,        // a round-square icon with a glyph
  Check,
  CheckOn,
  Star,
  StarEmpty,
  Arrow,
  Banner,      // a title picture: its label on a ribbon
  Stamp,       // a stamped word ("已领取")
};

struct UiPicture {
  std::string name;  // the path the client asks for, relative to the art root
  UiKind kind = UiKind::None;
  int w = 0, h = 0;
  std::string label;  // words drawn on it (buttons, banners, stamps)
  std::string glyph;  // one character (icons)
  int quality = 0;    // 1 white .. 6 red; 0 none
  int job = 0, sex = 0;
  bool labelledBySkin = false;  // a skin writes text over it: no label of its own
};

// The kind of a name by its family; None when no rule knows it.
UiKind kindOfName(const std::string& name);
const char* kindWord(UiKind k);
UiKind kindOfWord(const std::string& word);

class Catalogue {
 public:
  // Every picture a skin under `uiDir` names, at the size used most.
  void addSkins(const std::filesystem::path& uiDir);
  // Lines `name [WxH] [kind] [label]`; `{a,b}` in a name expands to each choice.
  void addNamingTable(const std::filesystem::path& file);
  void addItems(const std::filesystem::path& itemTable);
  void addSkills(const std::filesystem::path& magicTable);
  void addMonsterHeads(const std::filesystem::path& monsterTable);
  void addActivityIcons(const std::filesystem::path& activityTable);
  // The god domain's guide: "ui/bossHead/<group>_<variant>_head.png" by each row's head number.
  void addGuideHeads(const std::filesystem::path& guideTable);

  // The pictures, by name; those no rule draws are left out (see uncovered()).
  std::vector<UiPicture> pictures() const;
  std::vector<std::string> uncovered() const;

 private:
  UiPicture& entry(const std::string& name);
  void setIconRow(const std::string& name, UiKind kind, const std::string& text, int quality, int w);

  std::map<std::string, UiPicture> byName_;
  std::map<std::string, std::map<std::pair<int, int>, int>> sizeVotes_;
};

// The image names a skin or a source file refers to: string literals ending
// in .png or .jpg. Fragments (".png", "_head.png") are left out; printf
// patterns ("head_a%lld%lld.png") are kept as they are.
std::vector<std::string> namesInSource(const std::string& text);
std::vector<std::string> namesInSkin(const std::string& json);

// Expands `{a,b}` groups ("head_a{1,2}.png" is head_a1.png and head_a2.png).
std::vector<std::string> expandChoices(const std::string& pattern);

}  // namespace artgen
