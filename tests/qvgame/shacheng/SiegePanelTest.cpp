// The castle siege during its war: the panel's action button by map, holder
// and statue; the capture effect only for the player's own touch that gave
// the throne to his guild; the siege open from the hall's entry lead to its
// end or in a worship window; the siege panel gated by the next start.
#include <gtest/gtest.h>

#include "../../core/utils/ClockFixture.h"
#include "core/base/Runtime.h"
#include "config/GameFacts.h"
#include "core/managers/ConfigManager.h"
#include "core/net/ScriptInit.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/activehall/activehallController.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/SystemData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/guild/GuildController.h"
#include "qvgame/shacheng/shachengController.h"
#include "qvgame/shacheng/view/mainShaChengPanel.h"
#include "qvgame/tip/TipController.h"

namespace {

using core::Value;
using game::mainShaChengPanel;
using game::shachengController;
constexpr int64_t kSelf = 4242;
constexpr int64_t kWednesday = 1773504000 + 3 * 86400;  // Wednesday 2026-03-18 00:00 UTC+8, a siege day
constexpr int64_t kCaptureEffect = 79994;

core::NetMessage message(const std::string& name, std::vector<Value> values) {
  auto& t = core::ScriptInit::instance().server2client();
  core::NetMessage m;
  m.row = t.row(*t.idOf(name));
  m.id = m.row->id;
  m.values = std::move(values);
  return m;
}
Value ints(const std::vector<int64_t>& v) {
  Value a = Value::array();
  for (int64_t x : v) a.push(Value(x));
  return a;
}

TEST(SiegePanelRulesTest, TheActionButtonFollowsTheMapTheHolderAndTheStatue) {
  const std::string throneGreen = "<font color = #00ff00 align = 'center' underline = 1>占领王座</font>";
  const std::string throneRed = "<font color = #ff0000 align = 'center' underline = 1>占领王座</font>";
  const std::string palace = "<font color = '#00ff00' align = 'center' underline = 1>前往皇宫</font>";
  const std::string statue = "<font color = '#ff0000' align = 'center' underline = 1>摧毁雕像</font>";
  struct Case {
    int64_t map;
    std::string holder, own;
    bool statueDown;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {201, "", "聚义厅", false, throneGreen},        // nobody holds it
      {201, "聚义厅", "聚义厅", false, throneGreen},  // the own guild holds it
      {201, "青龙会", "聚义厅", true, throneRed},     // another guild holds it
      {201, "青龙会", "", false, throneRed},          // a player without a guild
      {200, "青龙会", "聚义厅", false, statue},
      {200, "", "聚义厅", true, palace},
      {101, "青龙会", "聚义厅", true, std::nullopt},  // elsewhere the text stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.map) + " " + c.holder);
    EXPECT_EQ(mainShaChengPanel::btnText(c.map, c.holder, c.own, c.statueDown), c.text);
  }
}

class SiegeWarTest : public testing_clock::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    at(kWednesday + 10 * 3600);
    auto& gd = game::GameData::instance();
    // The server's fourth day, on which the first siege always runs.
    gd.openStamp = kWednesday - 3 * 86400;
    gd.openDay = 4;
    game::MainPlayData::instance().playerId = kSelf;
    guild = core::create<game::GuildController>(game::ModuleId::Guild);
    guild->init();
    siege = core::create<shachengController>(game::ModuleId::shacheng);
    siege->init();
  }
  void TearDown() override {
    ConfigManager::setServerAge({});
    if (hall) hall->withdraw();
    siege->withdraw();
    guild->withdraw();
    hall.reset();
    siege.reset();
    guild.reset();
    ClockTest::TearDown();
  }
  void at(int64_t seconds) {
    clocks->setWall(static_cast<double>(seconds));
    game::GameData::instance().heart_beat(seconds * 1000);
  }
  void ownGuild(int64_t id) {
    guild->user_guild_id(message("user_guild_id", {Value(id), Value(int64_t{0}), Value(int64_t{0}), Value(int64_t{0}),
                                                   Value(int64_t{0}), Value(int64_t{0}), ints({}), ints({}),
                                                   Value("聚义厅"), Value(int64_t{0}), Value(int64_t{0}),
                                                   Value(int64_t{0})}));
  }
  void nextStart(int64_t stamp) {
    game::SystemData::instance().parseSystemInfo(
        message("systemdata_info", {Value(int64_t{GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_KING_WORLD}), ints({9}),
                                    ints({stamp}), ints({}), Value::array()}));
  }
  size_t captureEffects() const {
    size_t n = 0;
    for (const auto& e : game::TipController::instance().effects()) n += e.id == kCaptureEffect;
    return n;
  }
  std::shared_ptr<game::GuildController> guild;
  std::shared_ptr<shachengController> siege;
  std::shared_ptr<game::activehallController> hall;
};

// Each update hands the holder over: the effect plays for the player's own
// touch that gave the throne to his guild, and the touch mark goes in every case.
TEST_F(SiegeWarTest, TheCaptureEffectFollowsOnlyTheOwnTouchThatGaveTheThroneToTheOwnGuild) {
  ownGuild(7);
  ASSERT_EQ(game::GuildController::getUserGuildID(), 7);
  struct Case {
    const char* what;
    bool touched;
    int64_t before, after;
    bool plays;
  };
  const Case cases[] = {
      {"own touch, own guild takes it", true, 3, 7, true},
      {"own touch, the holder is unchanged", true, 7, 7, false},
      {"own touch, another guild takes it", true, 0, 3, false},
      {"another member's capture", false, 3, 7, false},
      {"own touch, the throne left unheld", true, 3, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    siege->setTempGuild(c.before);
    siege->touchHuangZuo(c.touched);
    const size_t before = captureEffects();
    EXPECT_EQ(siege->show_succ_effect(c.after), c.plays);
    EXPECT_EQ(captureEffects(), before + (c.plays ? 1 : 0));
    EXPECT_FALSE(siege->isToucByMe()) << "the mark is cleared";
    siege->setTempGuild(c.after);
    EXPECT_EQ(siege->getTempGuild(), c.after);
  }
  siege->dtor();
  EXPECT_EQ(siege->getTempGuild(), 0) << "a relogin forgets the holder";
}

TEST_F(SiegeWarTest, TheSiegeIsOpenFromTheHallsEntryLeadToItsEndOrInAWorshipWindow) {
  ConfigManager::ServerAge days;
  days.openDay = [] { return int64_t{4}; };
  ConfigManager::setServerAge(std::move(days));
  hall = core::create<game::activehallController>(game::ModuleId::activehall);
  hall->init();
  hall->convertData();
  // The player worshipped in the evening window, so only the siege's hours count after 18:00.
  game::MainPlayData::instance().parseModuleInfo(
      message("module_info", {Value(int64_t{7}), Value(int64_t{GameConsts::MODULE_TYPE::MODULE_TYPE_WORSHIP}),
                              ints({0, 1, 2}), ints({game::GameData::instance().getCurrentDay(), kWednesday + 18 * 3600, 1}),
                              Value::array(), Value::array()}));
  struct Case {
    int64_t secondsOfDay;
    bool open;
  };
  const Case cases[] = {
      {10 * 3600, false},             // no siege, no worship window
      {13 * 3600, true},              // the noon worship window
      {19 * 3600 + 56 * 60 + 59, false},
      {19 * 3600 + 57 * 60, true},    // three minutes before 20:00 the siege takes entries
      {20 * 3600 + 30 * 60, true},
      {21 * 3600, false},             // its end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secondsOfDay);
    at(kWednesday + c.secondsOfDay);
    EXPECT_EQ(shachengController::shaChengIsOpen(), c.open);
    EXPECT_EQ(shachengController::checkShaChengRed(), c.open);
  }
}

TEST_F(SiegeWarTest, TheSiegePanelWaitsForTheNextStartToCome) {
  const int64_t now = kWednesday + 10 * 3600;
  struct Case {
    int64_t start;
    bool opens;
  };
  const Case cases[] = {{0, false}, {now + 60, false}, {now, true}, {now - 600, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    nextStart(c.start);
    EXPECT_EQ(game::fubenController::isCanEnterActivity(game::FubenConst::ACTIVITY_ShaCheng), c.opens);
  }
  nextStart(0);
  EXPECT_TRUE(game::fubenController::isCanEnterActivity(game::FubenConst::ACTIVITY_WORLD_BOSS)) << "only the siege waits";
}

}  // namespace
