/*
 * Maps module types, slots, tabs and dice faces to page names and ids, with an empty name or 0 for
 * values out of range.
 */
#include "qvgame/Festival/constData/FestivalConst.h"

#include <cstdio>

namespace game::FestivalConst {

std::string MODULE_TO_UI(int64_t moduleType) {
  if (moduleType < 1 || moduleType > MODULE_TYPE_MAX || moduleType == 16) return "";
  char name[32];
  std::snprintf(name, sizeof name, "FestivalType%02d", static_cast<int>(moduleType));
  return name;
}

int64_t JUMP_IDS(int slot) {
  static constexpr int64_t ids[] = {13300, 13400, 13500};
  return slot >= 1 && slot <= SLOTS ? ids[slot - 1] : 0;
}

// A slot's badge shares its number with the jump id, so changing one table entry moves both.
int64_t RED_DOT_SLOT(int slot) { return JUMP_IDS(slot); }

int64_t RED_DOT_FESTIVAL(int slot, int tab) {
  if (slot < 1 || slot > SLOTS || tab < 1 || tab > RED_DOT_TABS) return 0;
  // Slot 2, tab 5 gives 13400 + 5 = 13405.
  return RED_DOT_SLOT(slot) + tab;
}

int64_t DICE_EFFECTS(int64_t face) { return face >= 1 && face <= 6 ? 79940 + face : 0; }

std::string SLOT_VIEW(int slot) {
  switch (slot) {
    case 1: return "FestivalView";
    case 2: return "FestivalView2";
    case 3: return "FestivalView3";
    default: return "";
  }
}

}  // namespace game::FestivalConst
