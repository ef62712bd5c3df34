// The guild events' panels in the headless host: the gathering draws the
// line of the place a message names (only places 1 to 3, a guild without a
// name as a blank) and ignores a message that is not the player's; the flag
// capture shows the multiplier as the bonus plus one, the places or
// "(未上榜)" and the holders of the flags; the secret realm falls back to
// level 1 and wave 1 and greys the reward tile with nothing to claim; leaving
// near the end or without a countdown opens the final ranking.
#include <gtest/gtest.h>

#include "app/ClientWiring.h"
#include "app/GameMode.h"
#include "core/UI.h"
#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/activity/view/guildEventPanels.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/rank/RankController.h"
#include "support/HeadlessHost.h"
#include "tests/qvgame/activity/PanelTestSupport.h"

namespace {

using core::Value;
constexpr int64_t kSelf = 88, kGatherMap = 230, kFlagMap = 204, kRealmMap = 224;

using panelsupport::ints;
Value texts(std::initializer_list<const char*> v) {
  Value a = Value::array();
  for (const char* s : v) a.push(Value(s));
  return a;
}
using panelsupport::message;

class GuildEventPanelsTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    game = core::create<GameMode>();
    game->init();
    wiring::installProductionWiring(*game);
    for (int id : {game::ModuleId::Hud, game::ModuleId::FuBen, game::ModuleId::Rank}) game->initController(id);
    game::MainPlayData::instance().playerId = kSelf;
    game::MainPlayData::instance().setAttr("level", Value(80));
  }
  void TearDown() override {
    for (const char* v : {"mainBPCJPanel", "mainBPDQPanel", "mainBPMJPanel", "fubenRankView"})
      core::UI::instance().close(v);
    host.tick(0.1);
  }
  static game::fubenController* fb() { return game::fubenController::instance(); }
  void mapParam(int64_t map, Value types, Value values, Value strTypes = ints({}), Value strs = Value::array()) {
    fb()->map_param(message("map_param", {Value(map), std::move(types), std::move(values), std::move(strTypes),
                                          std::move(strs)}));
  }
  void enter(int64_t map) {
    fb()->onMapChange(Value::table({{"mapId", Value(map)}}));
    host.tick(0.05);
  }
  void ownRank(int64_t type, int64_t order, int64_t value) {
    game::RankController::instance()->user_rank_info(
        message("user_rank_info", {Value(type), Value(kSelf), Value(order), Value("我"), Value(int64_t{1}), Value(""),
                                   Value(value), Value(int64_t{1}), Value(int64_t{80})}));
  }
  std::string text(const std::string& path) { return host.find(path)->getText(); }
  int64_t inTen() { return static_cast<int64_t>(game::GameData::instance().getServerTime()) + 600; }
  std::shared_ptr<GameMode> game;
};

TEST_F(GuildEventPanelsTest, TheGatheringDrawsTheNamedPlaceAndIgnoresOthersMessages) {
  // The map's first message opens the panel on its own, before the entry does.
  mapParam(kGatherMap, ints({1, kSelf}), ints({inTen(), 1}));
  ASSERT_NE(dynamic_cast<game::mainBPCJPanel*>(core::UI::instance().getOpenedUI("mainBPCJPanel")), nullptr);
  enter(kGatherMap);
  ASSERT_NE(dynamic_cast<game::mainBPCJPanel*>(fb()->currentPanel()), nullptr);
  EXPECT_EQ(text("mainBPCJPanel/s_name4"), "0(未上榜)");

  struct Case {
    int64_t place, guild, points;
    const char* name;  // nullptr: no string value
    const char* line;
    std::string want;
  };
  const Case cases[] = {
      {2, 7, 120, "青龙会", "s_name2", "青龙会 120"},
      {1, 9, 300, nullptr, "s_name1", " 300"},
      {3, 11, 50, "<b>白虎</b>", "s_name3", "<b>白虎</b> 50"},
  };
  for (const Case& c : cases) {
    if (c.name)
      mapParam(kGatherMap, ints({3, 4, 5}), ints({c.points, c.place, c.guild}), ints({c.guild}), texts({c.name}));
    else
      mapParam(kGatherMap, ints({3, 4, 5}), ints({c.points, c.place, c.guild}));
    EXPECT_EQ(text(std::string("mainBPCJPanel/") + c.line), c.want) << c.line;
  }
  // A fifth place changes no line; a message whose own value is 0 is not drawn.
  mapParam(kGatherMap, ints({3, 4, 5}), ints({999, 5, 13}));
  mapParam(kGatherMap, ints({kSelf, 3, 4, 5}), ints({0, 777, 2, 7}));
  EXPECT_EQ(text("mainBPCJPanel/s_name2"), "青龙会 120");
  EXPECT_EQ(text("mainBPCJPanel/s_name1"), " 300");
  // Each message replaces the map's record: nothing of the earlier ones stays.
  const Value kept = game::fubenController::getActivityData(kGatherMap).get("InitValues");
  EXPECT_EQ(kept.get(3).asInt(), 777);
  EXPECT_TRUE(kept.get(int64_t{1}).isNil()) << "the end time of the first message";

  // The own place is the own row's position in the live list.
  ownRank(106, 2, 300);
  EXPECT_EQ(text("mainBPCJPanel/s_name4"), "300(第1名)");
  EXPECT_EQ(game::mainBPCJPanel::ownLine(0, 0), "0(未上榜)");
  // The map's hand-in row names the chest hand-in character; a map without one has no target.
  ASSERT_TRUE(game::mainBPCJPanel::handInOf(kGatherMap));
  EXPECT_EQ(game::mainBPCJPanel::handInOf(kGatherMap)->first, 22801);
  EXPECT_EQ(game::mainBPCJPanel::handInOf(kGatherMap)->second, kGatherMap);
  EXPECT_FALSE(game::mainBPCJPanel::handInOf(kFlagMap)) << "no hand-in row on this map";
}

TEST_F(GuildEventPanelsTest, TheFlagCaptureShowsHoldersMultiplierAndPlaces) {
  mapParam(kFlagMap, ints({1}), ints({inTen()}));
  enter(kFlagMap);
  ASSERT_NE(dynamic_cast<game::mainBPDQPanel*>(fb()->currentPanel()), nullptr);
  EXPECT_EQ(text("mainBPDQPanel/s_my_rank"), "(未上榜)");
  EXPECT_EQ(text("mainBPDQPanel/s_btn_go_2"), "前往");

  mapParam(kFlagMap, ints({2, 3, 4}), ints({500, 2, 0}), ints({1, 3}), texts({"青龙会", "白虎堂"}));
  EXPECT_EQ(text("mainBPDQPanel/s_paodian"), "3") << "two flags held: one plus two";
  EXPECT_EQ(text("mainBPDQPanel/s_guild_score"), "500");
  EXPECT_EQ(text("mainBPDQPanel/s_guild_rank"), "(未上榜)");
  EXPECT_EQ(text("mainBPDQPanel/s_flag_1"), "青龙会");
  EXPECT_EQ(text("mainBPDQPanel/s_flag_2"), "");
  EXPECT_EQ(text("mainBPDQPanel/s_flag_3"), "白虎堂");
  mapParam(kFlagMap, ints({4}), ints({5}));
  EXPECT_EQ(text("mainBPDQPanel/s_guild_rank"), "(第5名)");
  EXPECT_EQ(game::mainBPDQPanel::flagCell(3), (std::pair<int, int>{17, 51}));
  EXPECT_EQ(game::mainBPDQPanel::flagCell(4), (std::pair<int, int>{0, 0}));

  ownRank(103, 4, 60);
  EXPECT_EQ(text("mainBPDQPanel/s_my_score"), "60");
  EXPECT_EQ(text("mainBPDQPanel/s_my_rank"), "(第1名)");
  EXPECT_EQ(game::mainBPDQPanel::placeText(0), "(未上榜)");
  EXPECT_EQ(game::mainBPDQPanel::placeText(7), "(第7名)");
}

TEST_F(GuildEventPanelsTest, TheSecretRealmFallsBackAndGreysAnEmptyReward) {
  enter(kRealmMap);
  ASSERT_NE(dynamic_cast<game::mainBPMJPanel*>(fb()->currentPanel()), nullptr);
  mapParam(kRealmMap, ints({}), ints({}));
  EXPECT_EQ(text("mainBPMJPanel/s_mj_level"), "1");
  EXPECT_EQ(text("mainBPMJPanel/s_cur_num"), "1/10");
  EXPECT_EQ(text("mainBPMJPanel/count"), "");
  EXPECT_TRUE(host.find("mainBPMJPanel/icon")->isGrey());
  mapParam(kRealmMap, ints({2, 3, 4}), ints({3, 4, 2}));
  EXPECT_EQ(text("mainBPMJPanel/s_mj_level"), "3");
  EXPECT_EQ(text("mainBPMJPanel/s_cur_num"), "4/10");
  EXPECT_EQ(text("mainBPMJPanel/count"), "2");
  EXPECT_FALSE(host.find("mainBPMJPanel/icon")->isGrey());
  EXPECT_TRUE(host.find("mainBPMJPanel/exitBtn")->isEnabled());
}

// Leaving opens the final ranking only near or after the end, or without a countdown.
TEST_F(GuildEventPanelsTest, LeavingNearTheEndOpensTheFinalRanking) {
  const int64_t now = static_cast<int64_t>(game::GameData::instance().getServerTime());
  struct Case {
    int64_t map, endIn;  // end time from now; no value when 0
    bool ranking;
  };
  const Case cases[] = {{kFlagMap, 600, false}, {kFlagMap, 20, true}, {kGatherMap, 0, true}, {kGatherMap, 45, false}};
  for (const Case& c : cases) {
    fb()->dtor();
    core::UI::instance().close("fubenRankView");
    host.tick(0.05);
    if (c.endIn) mapParam(c.map, ints({1, kSelf}), ints({now + c.endIn, 1}));
    enter(c.map);
    ASSERT_NE(fb()->currentPanel(), nullptr);
    enter(101);
    host.tick(0.05);
    EXPECT_EQ(core::UI::instance().isOpened("fubenRankView"), c.ranking) << c.map << " ending in " << c.endIn;
  }
}

}  // namespace
