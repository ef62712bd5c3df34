// The forging service's queries as other features read them: strengthening
// and refining levels of the worn ordinary pieces by position and over the
// whole set, and the soul stones' levels, total and attribute sets.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "core/managers/TableFixture.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/ZhuZhao/ZhuZhaoController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"

namespace {

using core::Value;
using game::BagController;
using game::ZhuZhaoController;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace IT = GameConsts::ITEM_INFO_TYPE;
namespace BC = game::BagConst;
constexpr int64_t kMe = 7;

class ZhuZhaoControllerTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    writeTable("ItemBaseData",
               "-- keys: record\n{ prof_require = 0, gender_require = 0, level_require = 0, name_color = 1, red_pot = 0, "
               "quick_use = 0, attribute_id = 0 }");
    writeTable("ItemTypeData", "-- keys: id itemtype\n{ [1001011] = { itemtype = 1001011, name = \"剑\" } }");
    // Levels 3 and 5 of the stones; each row is one profession's set of one stone kind.
    writeTable("AmuletStoneAttributeData", R"(-- keys: group level
{
  [3] = {
    { prof = 1, level = 3, attribute_id = 1180130001, type = 1 },
    { prof = 1, level = 3, attribute_id = 1180130002, type = 2 },
    { prof = 2, level = 3, attribute_id = 1180130007, type = 1 },
  },
  [5] = {
    { prof = 1, level = 5, attribute_id = 1180150001, type = 1 },
    { prof = 2, level = 5, attribute_id = 1180150007, type = 1 },
    { prof = 2, level = 5, attribute_id = 1180150008, type = 2 },
  },
})");
    auto& me = game::MainPlayData::instance();
    me.playerId = kMe;
    me.job = 1;
    me.setAttr("level", Value(50));
    hud = core::create<game::HudController>(game::ModuleId::Hud);
    hud->init();
    bag = core::create<BagController>(game::ModuleId::Bag);
    bag->init();
  }
  void TearDown() override {
    bag->withdraw();
    hud->withdraw();
    bag.reset();
    hud.reset();
    TableFixture::TearDown();
  }
  void put(int64_t pkg, int64_t grid, int64_t type, std::map<int64_t, int64_t> data = {}) {
    Value flat = Value::array();
    for (const auto& [k, v] : data) {
      flat.push(Value(k));
      flat.push(Value(v));
    }
    bag->model().synchro_item_info(Value::table({{"type", Value(IT::ITEM_INFO_SYNCHRO)},
                                                 {"role_id", Value(kMe)},
                                                 {"package_type", Value(pkg)},
                                                 {"grid", Value(grid)},
                                                 {"item_id", Value(pkg * 1000 + grid)},
                                                 {"item_type", Value(type)},
                                                 {"flag", Value(0)},
                                                 {"data", flat}}));
  }
  std::shared_ptr<game::HudController> hud;
  std::shared_ptr<BagController> bag;
};

constexpr int64_t kStrength = BC::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_ADDTION_LVE;
constexpr int64_t kRefine = game::ZhuZhaoConsts::ITEM_FIELD_DATA_REFINE_LEVEL;

TEST_F(ZhuZhaoControllerTest, StrengtheningAndRefiningLevelsComeFromTheWornPiecesAndTheSetTakesTheLowest) {
  struct Piece {
    int64_t package, grid, strength, refine;
  };
  struct Case {
    const char* what;
    std::vector<Piece> pieces;
    std::vector<int64_t> strength;          // by position 1..10
    std::map<int64_t, int64_t> refine;      // by worn position
    int64_t strengthSet, refineSet;
  };
  auto allTen = [](int64_t lowPos, int64_t lowStrength, int64_t lowRefine) {
    std::vector<Piece> p;
    for (int64_t pos = 1; pos <= 10; ++pos)
      p.push_back(pos == lowPos ? Piece{PT::PACKAGE_TYPE_EQUIP_NORMAL, pos, lowStrength, lowRefine}
                                : Piece{PT::PACKAGE_TYPE_EQUIP_NORMAL, pos, 9, 14});
    return p;
  };
  auto nine = allTen(0, 0, 0);
  nine.erase(nine.begin() + 4);  // position 5 empty
  std::map<int64_t, int64_t> refineNine;
  for (int64_t pos = 1; pos <= 10; ++pos)
    if (pos != 5) refineNine[pos] = 14;
  const std::vector<Case> cases = {
      {"nothing worn", {}, {}, {}, 0, 0},
      {"a piece in the bag is not worn", {{PT::PACKAGE_TYPE_NORMAL, 1, 8, 8}}, {}, {}, 0, 0},
      {"one piece: its position, zeros elsewhere, no whole set",
       {{PT::PACKAGE_TYPE_EQUIP_NORMAL, 3, 7, 2}}, {0, 0, 7, 0, 0, 0, 0, 0, 0, 0}, {{3, 2}}, 0, 0},
      {"nine of ten: the empty position reads 0 and there is no whole set", nine,
       {9, 9, 9, 9, 0, 9, 9, 9, 9, 9}, refineNine, 0, 0},
      {"ten worn: the set is the weakest piece's level", allTen(6, 4, 12),
       {9, 9, 9, 9, 9, 4, 9, 9, 9, 9}, {{1, 14}, {2, 14}, {3, 14}, {4, 14}, {5, 14}, {6, 12}, {7, 14}, {8, 14}, {9, 14}, {10, 14}}, 4, 12},
      {"a piece without forging reads 0", allTen(10, 0, 0),
       {9, 9, 9, 9, 9, 9, 9, 9, 9, 0}, {{1, 14}, {2, 14}, {3, 14}, {4, 14}, {5, 14}, {6, 14}, {7, 14}, {8, 14}, {9, 14}, {10, 0}}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bag->model().reset();
    for (const Piece& p : c.pieces) {
      std::map<int64_t, int64_t> data;
      if (p.strength) data[kStrength] = p.strength;
      if (p.refine) data[kRefine] = p.refine;
      put(p.package, p.grid, 1001011, data);
    }
    // A position past the ten ordinary ones never counts.
    put(PT::PACKAGE_TYPE_EQUIP_NORMAL, 11, 1001011, {{kStrength, 1}, {kRefine, 1}});
    EXPECT_EQ(ZhuZhaoController::getQiangHuaLevels(), c.strength);
    EXPECT_EQ(ZhuZhaoController::getJLLevels(), c.refine);
    EXPECT_EQ(ZhuZhaoController::getQHSuitLevel(), c.strengthSet);
    EXPECT_EQ(ZhuZhaoController::getJLSuitLevel(), c.refineSet);
  }
}

// A stone's kind and level are its item type's digits (kind 1 level 5 is
// 7021005); a stone in the ordinary bag is not counted, and a stone whose
// level and kind have no row for the profession adds no attribute set.
TEST_F(ZhuZhaoControllerTest, SoulStonesGiveTheirLevelsTheirTotalAndTheProfessionsAttributeSets) {
  EXPECT_EQ(ZhuZhaoController::getCurSuitIndex(), (std::pair<int64_t, int64_t>{0, 0}));
  EXPECT_TRUE(ZhuZhaoController::getBagAllLevel().empty());
  EXPECT_TRUE(ZhuZhaoController::getAllAttrs().empty());

  put(PT::PACKAGE_TYPE_AMULET_STONE, 1, 7021005);
  put(PT::PACKAGE_TYPE_AMULET_STONE, 2, 7022003);
  put(PT::PACKAGE_TYPE_AMULET_STONE, 3, 7022005);
  put(PT::PACKAGE_TYPE_NORMAL, 1, 7023009);
  EXPECT_EQ(ZhuZhaoController::getBagAllLevel(), (std::vector<int64_t>{5, 3, 5}));
  EXPECT_EQ(ZhuZhaoController::getCurSuitIndex(), (std::pair<int64_t, int64_t>{3, 13}));

  struct Case {
    int64_t job;
    std::vector<int64_t> attrs;
  };
  for (const Case& c : {Case{1, {1180150001, 1180130002}}, Case{2, {1180150007, 1180150008}}, Case{4, {}}}) {
    SCOPED_TRACE(c.job);
    game::MainPlayData::instance().job = c.job;
    EXPECT_EQ(ZhuZhaoController::getAllAttrs(), c.attrs);
  }
}

}  // namespace
