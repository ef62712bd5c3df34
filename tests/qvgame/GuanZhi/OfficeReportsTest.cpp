// The office reports the growths it hears of only once it keeps them: an
// event racing on the official rank, asked at the report, reads the new rank.
#include <gtest/gtest.h>

#include <filesystem>

#include "config/ServerAgeFixture.h"
#include "core/base/EventBus.h"
#include "core/base/Runtime.h"
#include "qvgame/GuanZhi/GuanZhiController.h"
#include "qvgame/GuanZhi/GuanZhiHooks.h"
#include "qvgame/GuanZhi/constData/GuanZhiConst.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mvc/Globals.h"
#include "config/AttributeConsts.h"

namespace {

using core::Value;

// The rank read by a listener at each report of the official rank (-1: none yet).
int64_t rankAtReport = -1;

class OfficeReportsTest : public ServerAgeFixture {
 protected:
  void SetUp() override {
    ServerAgeFixture::SetUp();
    ConfigManager::setTableRoot(std::filesystem::path(CLIENT_RES_DIR) / "config");
    core::Runtime::rebuild();
    install();
    office = core::create<game::GuanZhiController>(game::ModuleId::GuanZhi);
    office->init();
    game::Globals::instance().publish("GuanZhiController", office);
  }
  std::shared_ptr<game::GuanZhiController> office;
};

TEST_F(OfficeReportsTest, TheOfficialRankIsReportedOnceStored) {
  static bool listening = false;
  if (!listening) {
    listening = true;
    game::GuanZhiHooks::growthReported().add([](int kind) {
      if (kind == game::GuanZhiConst::GZ_TASK_TYPE_GZDJ) rankAtReport = game::GuanZhiController::get_gz_level();
    });
  }
  game::MainPlayData::instance().playerId = 7;
  rankAtReport = -1;
  office->onOfficerInfo(Value::table({{"owner_id", Value(int64_t{7})}, {"level", Value(int64_t{12})}}));
  EXPECT_EQ(rankAtReport, 12);
  office->onOfficerInfo(Value::table({{"owner_id", Value(int64_t{7})}, {"level", Value(int64_t{13})}}));
  EXPECT_EQ(rankAtReport, 13) << "a rise is read at its report, not the rank before";
  rankAtReport = -1;
  office->onOfficerInfo(Value::table({{"owner_id", Value(int64_t{8})}, {"level", Value(int64_t{20})}}));
  EXPECT_EQ(rankAtReport, -1) << "another player's rank is not the player's growth";
}

// Each growth the office hears of on its own is reported by its kind, so the
// job-change task and the events that count it recheck; a medal worn in the
// legend package is reported twice, a change nobody counts not at all.
TEST_F(OfficeReportsTest, EachGrowthHeardIsReportedByItsKind) {
  namespace GZ = game::GuanZhiConst;
  namespace PT = GameConsts::PACKAGE_TYPE;
  namespace MT = GameConsts::MODULE_TYPE;
  static std::vector<int> reported;
  static bool listening = false;
  if (!listening) {
    listening = true;
    game::GuanZhiHooks::growthReported().add([](int kind) { reported.push_back(kind); });
  }
  auto item = [](int64_t package, int64_t type) {
    return Value::table({{"package_type", Value(package)}, {"item_type", Value(type)}});
  };
  struct Case {
    const char* what;
    core::EventId event;
    Value payload;
    std::vector<int> kinds;
  };
  const std::vector<Case> cases = {
      {"inner power", core::Event::PlayerDataUpdate,
       Value::table({{"key", Value(int64_t{AttributeConsts::_ROLEATTRIB_SPIRIT_LEVEL})}}), {GZ::GZ_TASK_TYPE_NG}},
      {"job change", core::Event::PlayerDataUpdate,
       Value::table({{"key", Value(int64_t{AttributeConsts::_ROLEATTRIB_TURNPOST_TIMES})}}), {GZ::GZ_TASK_TYPE_ZZ}},
      {"training room", core::Event::ModuleInfoChange, Value::table({{"type", Value(int64_t{MT::MODULE_TYPE_SKY_GOD_TOWER})}}),
       {GZ::GZ_TASK_TYPE_LGF}},
      {"sky tower", core::Event::ModuleInfoChange, Value::table({{"type", Value(int64_t{MT::MODULE_TYPE_MONSTER_TOWER})}}),
       {GZ::GZ_TASK_TYPE_TTT}},
      {"legend skills", core::Event::ModuleInfoChange, Value::table({{"type", Value(int64_t{MT::MODULE_TYPE_LEGEND_MAGIC})}}),
       {GZ::GZ_TASK_TYPE_SJSH}},
      {"legend piece", core::Event::UpdateItem, item(PT::PACKEGE_TYPE_lEGEND_EQUIP, 1301010), {GZ::GZ_TASK_TYPE_SZ}},
      {"medal", core::Event::UpdateItem, item(PT::PACKEGE_TYPE_lEGEND_EQUIP, 1322010),
       {GZ::GZ_TASK_TYPE_SZ, GZ::GZ_TASK_TYPE_XZEQUIP}},
      {"mount gear", core::Event::UpdateItem, item(PT::PACKEGE_TYPE_HORSE_EQUIP, 1), {GZ::GZ_TASK_TYPE_ZQZB}},
      {"wing gear", core::Event::UpdateItem, item(PT::PACKAGE_TYPE_WING_EQUIP, 1), {GZ::GZ_TASK_TYPE_CBZB}},
      {"luck oil", core::Event::UpdateItem, item(PT::PACKAGE_TYPE_NORMAL, 4010201), {GZ::GZ_TASK_TYPE_ZBXY}},
      {"another bag item", core::Event::UpdateItem, item(PT::PACKAGE_TYPE_NORMAL, 4010202), {}},
      {"soul stones", core::Event::UpdateItem, item(PT::PACKAGE_TYPE_AMULET_STONE, 1), {GZ::GZ_TASK_TYPE_HSDJ}},
      {"star fates", core::Event::UpdateItem, item(PT::PACKAGE_TYPE_SOUL_EQUIP, 1), {GZ::GZ_TASK_TYPE_XMZL}},
      {"signets", core::Event::UpdateItem, item(PT::PACKEGE_TYPE_STAMP_EQUIP, 1501011), {GZ::GZ_TASK_TYPE_SHASHEN_STAMP}},
  };
  for (const Case& c : cases) {
    reported.clear();
    core::EventBus::instance().dispatchEvent(c.event, c.payload);
    EXPECT_EQ(reported, c.kinds) << c.what;
  }
}

// The offer of a better official piece describes it: its base attributes, and
// one line a premium attribute the list knows, ended by a line break.
TEST_F(OfficeReportsTest, AnOfficialPiecesPremiumLinesNameEachKnownAttribute) {
  game::MainPlayData::instance().job = 1;
  const auto piece = [](Value attrs) {
    return Value::table({{"item_type", Value(int64_t{1801010})}, {"item_id", Value(int64_t{5})}, {"attrs", attrs}});
  };
  const std::string first = AttributeConsts::StaticTongLingAttr.at(0).name;
  const auto [base, premium] = game::GuanZhiController::getGuanZhiEquipAttrDesc(
      piece(Value::array({Value(int64_t{50 * 1000 + 0}), Value(int64_t{7 * 1000 + 999})})));
  EXPECT_FALSE(base.empty()) << "the piece's own attribute set";
  EXPECT_EQ(premium.find(first), premium.rfind(first)) << premium;
  EXPECT_NE(premium.find("<font color='#e4b521'>" + first + "</font>"), std::string::npos) << premium;
  EXPECT_EQ(premium.size() - premium.rfind("<br/>"), 5u) << "one line, ended by a break: " << premium;
  EXPECT_EQ(premium.find("<br/>"), premium.rfind("<br/>")) << "the unknown code makes no line: " << premium;
  EXPECT_TRUE(game::GuanZhiController::getGuanZhiEquipAttrDesc(piece(Value())).second.empty());
  EXPECT_EQ(game::GuanZhiController::getGuanZhiEquipFight(Value()), 0);
  EXPECT_GT(game::GuanZhiController::getGuanZhiEquipFight(piece(Value())), 0);
}

// The player-level task reads the player's level, not the server's count of
// it; the claimed grades come from the server.
TEST_F(OfficeReportsTest, ATaskWithAStatisticReadsItNotTheServersCount) {
  namespace MT = GameConsts::MODULE_TYPE;
  game::MainPlayData& me = game::MainPlayData::instance();
  me.setAttr("level", Value(int64_t{65}));
  me.setLocalModuleInfo(MT::MODULE_TYPE_OFFICIAL_TASK, int64_t{1}, Value(int64_t{3}));
  me.setLocalModuleInfo(MT::MODULE_TYPE_OFFICIAL_TASK_FLAG, int64_t{1}, Value(int64_t{1}));
  office->updateOfficerTaskInfo();
  const auto& tasks = office->get_officer_task_info();
  ASSERT_TRUE(tasks.count(1));
  EXPECT_EQ(tasks.at(1).plan, 65);
  EXPECT_EQ(tasks.at(1).taked, 1);
}

}  // namespace
