// The office reports the growths it hears of only once it keeps them: an
// event racing on the official rank, asked at the report, reads the new rank.
#include <gtest/gtest.h>

#include <filesystem>

#include "config/ServerAgeFixture.h"
#include "core/base/Runtime.h"
#include "qvgame/GuanZhi/GuanZhiController.h"
#include "qvgame/GuanZhi/GuanZhiHooks.h"
#include "qvgame/GuanZhi/constData/GuanZhiConst.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/mvc/Globals.h"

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

}  // namespace
