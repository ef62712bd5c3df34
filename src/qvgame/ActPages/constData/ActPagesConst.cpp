#include "qvgame/ActPages/constData/ActPagesConst.h"

namespace game::ActPagesConst {

namespace {
bool inRace(int64_t d) { return d >= 8 && d <= 16; }
}  // namespace

// Levels on the first two days, then combat power: the rankings the server keeps.
int64_t raceRankType(int64_t d) { return !inRace(d) ? 0 : d <= 9 ? 1 : 2; }
std::string raceName(int64_t d) { return !inRace(d) ? "" : d <= 9 ? "等级" : "战力"; }

int64_t raceEndDay(int64_t d) {
  static const int64_t ends[] = {9, 9, 11, 11, 13, 13, 16, 16, 16};
  return inRace(d) ? ends[d - 8] : 0;
}

std::string raceLink(int64_t d) {
  if (!inRace(d)) return "";
  if (d <= 9) return "@use,3,504,1";
  if (d <= 11) return "@use,3,8100,1";
  if (d <= 13) return "@use,3,400,2";
  return "@use,3,102,2";
}

}  // namespace game::ActPagesConst
