// The other player's sheet's rules that need no window: which record an
// item's tip reads, the holy-armour set level, the figure handed to the
// siege and ranking receivers, and the player menu a head opens by map.
#include <gtest/gtest.h>

#include "qvgame/role/other/model/Inspection.h"
#include "qvgame/role/other/view/RoleOtherView.h"
#include "qvgame/global/MapTypeUtil.h"
#include "qvgame/tip/PlayerMenu.h"

namespace {

using game::InspectEquipment;
using game::InspectItem;
using game::RoleOtherView;

// Sets the item type alone and leaves the other fields at their defaults, so the checks below rest
// on the type and on the package and grid an item is put in.
InspectItem item(int64_t type) {
  InspectItem i;
  i.item_type = type;
  return i;
}

TEST(RoleOtherRules, AnItemsTipReadsTheRecordOfItsKind) {
  struct Case {
    int64_t itemType, cellIndex, expected;
    const char* what;
  };
  // The deputy-gear rows start from the other kind's record: 6011010 is shown in 6 and must give
  // 5, 6111010 in 5 and must give 6. A rule that merely returned cellIndex would pass only the
  // ordinary-gear and constellation rows.
  const Case cases[] = {
      {1401061, 1, 4, "a legend piece shown among the worn gear"},
      {1501011, 1, 8, "a slaughter-suit piece"},
      {1001051, 1, 1, "ordinary worn gear keeps its own record"},
      {6011010, 6, 5, "deputy gear of family 0 is wing gear"},
      {6111010, 5, 6, "deputy gear of family 1 is mount gear"},
      {6311010, 6, 5, "deputy gear of family 3 is wing gear"},
      {1701001, 3, 20, "a dragon seal"},
      {4220101, 31, 31, "a constellation piece keeps its record"},
  };
  for (const Case& c : cases) EXPECT_EQ(RoleOtherView::tipRecordIndex(c.itemType, c.cellIndex), c.expected) << c.what;
}

TEST(RoleOtherRules, TheHolySetLevelIsTheHighestLevelEightPiecesShare) {
  InspectEquipment e;
  EXPECT_EQ(RoleOtherView::holySetLevel(e), 0) << "no holy armour";
  // A reference into e: indexing creates record 28, and the later change to holy[8] alters the
  // same set that holySetLevel reads.
  auto& holy = e.packages[28];
  for (int64_t g = 1; g <= 8; ++g) holy[g] = item(11101050);  // level 5
  EXPECT_EQ(RoleOtherView::holySetLevel(e), 5);
  // A higher piece does not stand in for a lower one: grids 1 to 7 stay at level 5, so neither
  // level has eight pieces and the result drops from 5 to 0.
  holy[8] = item(11101060);  // one piece of level 6
  EXPECT_EQ(RoleOtherView::holySetLevel(e), 0) << "seven of level 5 and one of level 6";
}

TEST(RoleOtherRules, TheReceiversFigureTakesTheGodGearsWeaponAndBody) {
  InspectEquipment e;
  e.role_id = 7;
  // Package 1 is the worn gear and package 4 the god gear. Grid 1 is filled in both, grid 2 only
  // in the worn gear, and grid 5 only in the god gear, which gives each check below its own case.
  e.packages[1][1] = item(1001051);
  e.packages[1][2] = item(1002051);
  e.packages[1][3] = item(1003051);
  e.packages[4][1] = item(1101061);
  e.packages[4][5] = item(1105061);
  const InspectEquipment figure = game::withGodGearFigure(e);
  EXPECT_EQ(figure.item(1, 1)->item_type, 1101061);
  EXPECT_EQ(figure.item(1, 2)->item_type, 1002051) << "no god-gear body: the worn one stays";
  EXPECT_EQ(figure.item(1, 5), nullptr) << "only grids 1 and 2 stand in";
  EXPECT_EQ(e.item(1, 1)->item_type, 1001051) << "the sheet's record is not changed";
  // With god gear alone, the result must not gain a package 1, not even an empty one, since
  // package(1) has to be null.
  InspectEquipment noWorn;
  noWorn.packages[4][1] = item(1101061);
  EXPECT_EQ(game::withGodGearFigure(noWorn).package(1), nullptr) << "nothing stands in without worn gear";
}

TEST(RoleOtherRules, AHeadOpensTheMenuTheMapAllows) {
  namespace M = game::MapTypeUtil;
  namespace P = game::PlayerMenuUI;
  const std::pair<int64_t, int> cases[] = {{1, P::kHeadSet},          {2, P::kHeadSet},
                                           {M::kCrossMulPvp, 0},      {M::kHuaShan, 0},
                                           {M::kMulDup, P::kBattleHeadSet}, {M::kSyn1v1, P::kBattleHeadSet},
                                           {M::kCityBattle, P::kBattleHeadSet}, {M::kCrossBoss, P::kBattleHeadSet}};
  for (const auto& [type, set] : cases) EXPECT_EQ(P::headSetOn(type), set) << type;
  using E = P::Entry;
  // The vectors compare element by element, so the order of the entries is fixed here as well as
  // their choice.
  EXPECT_EQ(P::entries(P::kBattleHeadSet), (std::vector<E>{E::CheckInfo, E::PrivateChat, E::CopyName}));
  EXPECT_FALSE(P::available(E::PresentFlower));
  EXPECT_TRUE(P::available(E::AddFriend));
}

}  // namespace
