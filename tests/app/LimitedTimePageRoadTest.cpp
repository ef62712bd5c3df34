// The hall's limited-time page in the client booted as main boots it: the
// page opens on its first row, chosen, with its detail beside the list (the
// character, the level, the hours, the rules and the prize tiles); a tapped
// line becomes the chosen one; the lines show the level and the time of day
// (the siege its fighting day); a prize tile tells what it is; the go button
// leads to the chosen row: the stand-in refuses a closed activity and takes
// the player into an open one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/ActivityHours.h"
#include "app/ClientBootFixture.h"
#include "config/ActivityHallData.h"
#include "core/UI.h"
#include "core/managers/ConfigManager.h"
#include "core/uiutil/AwardFormats.h"
#include "core/utils/Time.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/RichMarkup.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/activehall/constData/activehallConst.h"
#include "qvgame/activehall/view/activehallViews.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/Activities.h"
#include "tools/gameserver/Bag.h"

namespace {

using core::Value;
using gameserver::Activities;
namespace T = game::activityLimitTexts;
constexpr int64_t kTown = 101;
constexpr int64_t kSiegeRow = game::activehallConst::kSiegeRow;

class LimitedTimePageRoadTest : public apptest::ClientBootFixture {
 protected:
  LimitedTimePageRoadTest() : ClientBootFixture("limitpageacc", {0, "限时客", 11, 80, 1}) {}
  gameserver::Bag bag{server};
  Activities acts{server, bag};

  int64_t mapOfRole() { return server.placeOf(roadRole) ? server.placeOf(roadRole)->mapId : 0; }
  int64_t curMap() {
    auto* scene = game::SceneController::instance();
    return scene ? scene->getCurSceneId() : 0;
  }
  bool tap(const std::string& name) {
    if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
    return host.click(name);
  }
  std::string text(const std::string& path) { return host.find(path) ? host.find(path)->getText() : "<none>"; }
  game::activityNewLimit* page() {
    return dynamic_cast<game::activityNewLimit*>(core::UI::instance().getOpenedUI("activityNewLimit"));
  }
  // The line of a row, from 1; 0 when it has none.
  int lineOf(int64_t id) {
    if (!page()) return 0;
    const auto& rows = page()->rows();
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].id == id) return static_cast<int>(i) + 1;
    return 0;
  }
  std::string line(int i) { return "activityNewLimit/row" + std::to_string(i); }
  void worldBossHoursAroundNow() { apptest::activityHoursAroundNow(Activities::kWorldBossRow); }
  // The main screen's activity button, then the hall's second tab.
  void openThePage() {
    if (!host.find("actBtn")->isVisible()) {
      ASSERT_TRUE(tap("menu"));
    }
    ASSERT_TRUE(until([&] { return host.find("actBtn")->isVisible(); }, 10));
    ASSERT_TRUE(tap("actBtn"));
    ASSERT_TRUE(until([&] { return opened("activityNew") || opened("activityNewLimit"); }, 10)) << "no hall";
    if (!opened("activityNewLimit")) {
      ASSERT_TRUE(tap("pageRBtn2"));
    }
    ASSERT_TRUE(until([&] { return page() && !page()->rows().empty(); }, 10)) << "no limited-time page";
  }
  // Taps the row's line until it is the chosen one.
  void choose(int64_t id) {
    ASSERT_TRUE(until([&] {
      if (page()->selectedId() == id) return true;
      if (lineOf(id) > 0) tap(line(lineOf(id)));
      return page()->selectedId() == id;
    }, 10)) << "row " << id << " not chosen";
  }
  // The detail shows the row: its character, level, hours, rules and prizes.
  void expectDetailOf(int64_t id) {
    const Value r = ConfigManager::getActivityShowDataById(id, game::activehallConst::Activity_Type_Limit);
    ASSERT_TRUE(r.isTable()) << id;
    const std::string name(r.get("name").asView());
    EXPECT_EQ(text("activityNewLimit/pic_6/npcName"), std::string(r.get("npcname").asView())) << name;
    EXPECT_EQ(text("activityNewLimit/pic_6/level"), T::levelText(r.get("level_limit").asInt())) << name;
    EXPECT_EQ(text("activityNewLimit/pic_6/time"), core::Time::getTimeByString2(r.get("time_start")) + "-" +
                                                       core::Time::getTimeByString2(r.get("time_end")))
        << name;
    const std::string rules = text("activityNewLimit/pic_6/dest");
    EXPECT_EQ(rules, qv::richMarkupPlainText(std::string(r.get("desc").asView()))) << name;
    EXPECT_EQ(rules.rfind(name + "：", 0), 0u) << "the rules of " << name << ": " << rules;
    // One tile a prize, centred on the marker, 85 apart.
    const Value prizes = r.get("prize_item");
    const qv::Widget* marker = host.find("activityNewLimit/pic_6/s_itemStart");
    ASSERT_NE(marker, nullptr);
    const float n = static_cast<float>(prizes.size());
    for (size_t k = 1; k <= prizes.size() + 1; ++k) {
      qv::Widget* tile = host.find("activityNewLimit/pic_6/award" + std::to_string(k));
      if (k > prizes.size()) {
        EXPECT_TRUE(!tile || !tile->isVisible()) << name << ": a tile beyond the prizes";
        break;
      }
      ASSERT_NE(tile, nullptr) << name << " prize " << k;
      EXPECT_TRUE(tile->isVisible());
      EXPECT_EQ(tile->getIntParam("item"), prizes.get(static_cast<int64_t>(k)).asInt());
      EXPECT_EQ(tile->getChild("icon")->getPicture(),
                core::AwardFormats::getItemIcon(prizes.get(static_cast<int64_t>(k)).asInt()));
      EXPECT_NEAR(tile->getPositionX(), marker->getPositionX() + 85.f * (static_cast<float>(k) - (n + 1) / 2), 0.5f);
      EXPECT_NEAR(tile->getPositionY(), marker->getPositionY(), 0.5f);
    }
  }
  void expectOnlyChosenLineMarked() {
    for (size_t i = 1; i <= page()->rows().size(); ++i) {
      qv::Widget* mark = host.find(line(static_cast<int>(i)) + "/select");
      ASSERT_NE(mark, nullptr) << "line " << i;
      EXPECT_EQ(mark->isVisible(), page()->rows()[i - 1].id == page()->selectedId()) << "the mark of line " << i;
    }
  }
  void expectSoundLayout() {
    for (const std::string& fault : qv::layoutFaults(*core::UI::instance().getOpenedUI("activehallBaseView")->ui(),
                                                     qv::WidgetManager::getSingleton().getScreenSize()))
      ADD_FAILURE() << fault;
  }
};

TEST_F(LimitedTimePageRoadTest, TheFirstRowIsChosenOnOpeningAndATappedLineShowsItsDetail) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  worldBossHoursAroundNow();
  ASSERT_NO_FATAL_FAILURE(openThePage());

  // Opened on the first row: its line marked, its detail shown.
  ASSERT_TRUE(until([&] { return page()->selectedId() != 0; }, 10));
  EXPECT_EQ(page()->selectedId(), page()->rows().front().id);
  expectOnlyChosenLineMarked();
  ASSERT_NO_FATAL_FAILURE(expectDetailOf(page()->rows().front().id));
  expectSoundLayout();

  // Every line's level and time of day; the siege's its fighting day.
  const auto rows = page()->rows();
  for (size_t i = 1; i <= rows.size(); ++i) {
    const Value r = rows[i - 1].record;
    EXPECT_EQ(text(line(static_cast<int>(i)) + "/level"), T::levelText(r.get("level_limit").asInt())) << rows[i - 1].name;
    const std::string shown = text(line(static_cast<int>(i)) + "/time");
    if (rows[i - 1].id == kSiegeRow) {
      EXPECT_EQ(shown.rfind("周", 0), 0u) << shown;
      EXPECT_EQ(shown.substr(shown.size() - 5), "20:00") << shown;
      EXPECT_EQ(shown.find("每"), std::string::npos) << shown;
    } else {
      EXPECT_EQ(shown, T::listTime(r)) << rows[i - 1].name;
      EXPECT_EQ(shown.rfind("每", 0), 0u) << shown;
    }
  }
  const int wb = lineOf(Activities::kWorldBossRow);
  ASSERT_GT(wb, 0);
  EXPECT_EQ(text(line(wb) + "/state"), "已开始");
  EXPECT_EQ(text(line(wb) + "/level"), "60级");

  // Lines tapped in turn: the mark and the detail follow.
  for (int i : {2, 4, 3}) {
    ASSERT_LE(static_cast<size_t>(i), page()->rows().size());
    const int64_t id = page()->rows()[static_cast<size_t>(i - 1)].id;
    ASSERT_NO_FATAL_FAILURE(choose(id));
    expectOnlyChosenLineMarked();
    ASSERT_NO_FATAL_FAILURE(expectDetailOf(id)) << "line " << i;
  }
  expectSoundLayout();

  // The rows and their order are the page's own from when it was made: a row
  // that starts while the page is open keeps its line and its state; the hall
  // opened again sorts it among the running rows.
  {
    const auto now = page()->rows();
    namespace C = game::activehallConst;
    auto waiting = [](const game::activityNewLimit::Row& r) {
      return r.sortId == C::Activity_Status_NotBegin || r.sortId == C::Activity_Status_End;
    };
    size_t x = 0;
    while (x < std::min<size_t>(5, now.size()) && !waiting(now[x])) ++x;
    size_t y = x + 1;
    while (y < now.size() && !waiting(now[y])) ++y;
    ASSERT_LT(y, now.size()) << "two rows that do not run now";
    const int64_t chosenId = now[x].id, risingId = now[y].id;
    ASSERT_NO_FATAL_FAILURE(choose(chosenId));
    const int chosenLine = lineOf(chosenId), risingLine = lineOf(risingId);
    const std::string risingState = text(line(risingLine) + "/state");
    apptest::activityHoursAroundNow(risingId);
    until([] { return false; }, 3);  // three seconds of the clock
    EXPECT_EQ(lineOf(risingId), risingLine) << "the open page does not follow the clock";
    EXPECT_EQ(text(line(risingLine) + "/state"), risingState);
    EXPECT_EQ(page()->selectedId(), chosenId);
    core::UI::instance().close("activehallBaseView");
    ASSERT_TRUE(until([&] { return !opened("activehallBaseView") && !host.find("pageRBtn2"); }, 10))
        << "the hall's frame stays";
    ASSERT_NO_FATAL_FAILURE(openThePage());
    ASSERT_TRUE(until([&] { return lineOf(risingId) > 0 && lineOf(risingId) < lineOf(chosenId); }, 10))
        << "the started row did not rise in the page made again";
    EXPECT_EQ(text(line(lineOf(risingId)) + "/state"), "已开始");
    EXPECT_EQ(lineOf(chosenId), chosenLine + 1);
    EXPECT_EQ(page()->selectedId(), page()->rows().front().id) << "opened again on the first row";
    ASSERT_NO_FATAL_FAILURE(choose(chosenId));
    expectOnlyChosenLineMarked();
    ASSERT_NO_FATAL_FAILURE(expectDetailOf(chosenId));
  }

  // A prize tile tells what the item is.
  const int64_t chosen = page()->selectedId();
  const Value prizes = ConfigManager::getActivityShowDataById(chosen, 1).get("prize_item");
  ASSERT_GE(prizes.size(), 1u);
  auto& tips = game::TipController::instance();
  ASSERT_TRUE(tap("activityNewLimit/pic_6/award1"));
  ASSERT_TRUE(until([&] { return tips.itemTipWindow() != nullptr; }, 10)) << "the prize tile opens no tip";
  EXPECT_EQ(tips.itemTipWindow()->item_type, prizes.get(int64_t{1}).asInt());
}

TEST_F(LimitedTimePageRoadTest, TheGoButtonLeadsToTheChosenRowWhichTheServerRefusesWhileClosed) {
  // The server's clock stands outside the world boss's hours of its table,
  // so it opens the boss only when told to below.
  server.setClockMillis(apptest::eightOClockOf(server.clockMillis()));
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_FALSE(acts.isOpen(Activities::kWorldBossRow));
  worldBossHoursAroundNow();

  // The client's table says it runs, the server has not opened it: the way is tried and refused.
  ASSERT_NO_FATAL_FAILURE(openThePage());
  ASSERT_NO_FATAL_FAILURE(choose(Activities::kWorldBossRow));
  server.clearReceived();
  ASSERT_TRUE(tap("activityNewLimit/gotoBtn"));
  EXPECT_TRUE(until([&] { return !opened("activehallBaseView"); }, 10)) << "the way closes the hall";
  ASSERT_TRUE(until([&] { return server.count("teleport_event") == 1; }, 10)) << "no request";
  // An ordinary refusal reads as its text.
  const std::string refused =
      ConfigManager::getConfig("SystemMsgData", core::Value(gameserver::refusalText(gameserver::Refusal::ActivityClosed)))
          .get("msg")
          .asString();
  ASSERT_FALSE(refused.empty());
  ASSERT_TRUE(until([&] {
    const auto t = game::TipController::instance().tips();
    return std::any_of(t.begin(), t.end(), [&](const std::string& s) { return s.find(refused) != std::string::npos; });
  }, 10)) << "the refusal never reached the player";
  EXPECT_EQ(mapOfRole(), kTown);

  // Opened, the same way takes the player in.
  ASSERT_TRUE(acts.openNow(Activities::kWorldBossRow, 600));
  ASSERT_NO_FATAL_FAILURE(openThePage());
  ASSERT_TRUE(until([&] { return page()->selectedId() == page()->rows().front().id; }, 10));
  ASSERT_NO_FATAL_FAILURE(choose(Activities::kWorldBossRow));
  server.clearReceived();
  ASSERT_TRUE(tap("activityNewLimit/gotoBtn"));
  ASSERT_TRUE(realTime([&] { return mapOfRole() == Activities::kWorldBossMap && curMap() == Activities::kWorldBossMap; },
                       15))
      << "not on the world boss's map";
  EXPECT_EQ(server.count("teleport_event"), 1u) << "one press, one request";
}

}  // namespace
