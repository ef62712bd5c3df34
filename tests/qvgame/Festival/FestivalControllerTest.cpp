// The holiday controller's stores follow the server's announcements: each
// announcement replaces the running events, and only those keep tab lists, so
// a server announcing fresh event ids again and again leaves no trail behind.
#include "qvgame/Festival/FestivalController.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/ClientWiring.h"
#include "app/GameMode.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/GameData.h"
#include "support/HeadlessHost.h"
#include "tests/qvgame/activity/PanelTestSupport.h"

namespace {

using core::Value;
using panelsupport::ints;
using panelsupport::message;

class FestivalControllerTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    game = core::create<GameMode>();
    game->init();
    wiring::installProductionWiring(*game);
    game->initController(game::ModuleId::Festival);
    festival = game::FestivalController::instance();
    ASSERT_NE(festival, nullptr);
    game::GameData::instance().serverTime = 1'767'268'800;
  }
  // One announcement of `n` running events from `first` on.
  void announce(int64_t first, int n) {
    Value ids = Value::array(), starts = Value::array(), ends = Value::array();
    for (int i = 0; i < n; ++i) {
      ids.push(Value(first + i));
      starts.push(Value(int64_t{0}));
      ends.push(Value(int64_t{4'000'000'000'000'000'000}));
    }
    festival->festival_info(message("festival_info", {ids, starts, ends}));
  }
  std::shared_ptr<GameMode> game;
  game::FestivalController* festival = nullptr;
};

TEST_F(FestivalControllerTest, OnlyTheAnnouncedEventsKeepTabListsHoweverManyAnnouncementsCome) {
  announce(5'000'000, 40);
  EXPECT_EQ(festival->get_act_types().size(), 40u);
  EXPECT_EQ(festival->tabListsHeld(), 40u);
  for (int round = 1; round <= 50; ++round) announce(5'000'000 + round * 1000, 40);
  EXPECT_EQ(festival->tabListsHeld(), 40u) << "events no longer announced drop their lists";
  announce(0, 0);
  EXPECT_EQ(festival->tabListsHeld(), 0u);
}

}  // namespace
