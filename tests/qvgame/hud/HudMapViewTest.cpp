// The map corner on the main screen headless, built by the HUD on the world
// entry: its controls stand inside the screen at the design size and on a
// tall phone, the map frame opens the map window, the menu expands and
// collapses (never expanding on a cross server), a map change swaps the
// toggle and the settings button, the bag marks, the siege countdown and the
// safe-zone mark.
#include "qvgame/hud/view/HudMapView.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/GameMode.h"
#include "config/WorldData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/utils/Time.h"
#include "platform/engine/Ref.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/activehall/activehallController.h"
#include "qvgame/activehall/constData/activehallConst.h"
#include "qvgame/activehall/model/activehallModel.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/HudHooks.h"
#include "qvgame/hud/view/hudrSystem.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/MRFL/MRFLController.h"
#include "qvgame/NoviceGuide/NoviceController.h"
#include "qvgame/pet/PetController.h"
#include "qvgame/pet/model/PetModel.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;
using game::GameData;
using game::HudMapView;

const char* const kControls[] = {"click_expand", "name_map", "pos_map", "anquan_map", "menu",   "bossBtn",
                                 "actBtn",       "list1",    "btnPanel", "change_menu", "bagBtn", "shouchongIcon",
                                 "ts_title_icon"};

class HudMapViewTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    game = core::create<GameMode>();
    game->init();
    game->initController(game::ModuleId::MiniMap);
    game->initController(game::ModuleId::Hud);
    auto& p = game::MainPlayData::instance();
    p.setAttr("level", Value(30));
    p.mapId = 101;
    p.playerId = 7;
    GameData::instance().netServerId = 1;
    GameData::instance().openDay = 6;
  }
  void TearDown() override {
    GameData::instance().netServerId = 0;
    qv::WidgetManager::getSingleton().setScreenSize(engine::Size(1280, 720));
    game.reset();
    engine::AutoreleasePool::instance().drain();
  }
  HudMapView& enter() {
    auto* hud = game::HudController::instance();
    if (core::UI::instance().isOpened("HudMainNew")) {
      // A new login: the old main screen goes first.
      core::UI::instance().close("HudMainNew");
      host.tick(0.1);
    }
    hud->model().dtor();
    hud->dtor();
    core::EventBus::instance().dispatchEvent(core::Event::EnterGameEndUI, Value::table({{"isRelogin", false}}));
    host.tick();
    auto* corner = dynamic_cast<HudMapView*>(hud->subView("HudMapView"));
    if (!corner) ADD_FAILURE() << "the map corner was not built";
    return *corner;
  }
  std::shared_ptr<GameMode> game;
};

TEST_F(HudMapViewTest, TheCornerStandsInsideTheScreenAtTheDesignSizeAndOnATallPhone) {
  for (const float width : {1280.0f, 1560.0f}) {
    SCOPED_TRACE(width);
    qv::WidgetManager::getSingleton().setScreenSize(engine::Size(width, 720));
    enter();
    std::ostringstream tree;
    for (const char* name : kControls) {
      SCOPED_TRACE(name);
      const engine::Rect r = host.get(name).getWorldRect();
      tree << name << " " << r.origin.x << "," << r.origin.y << " " << r.size.width << "x" << r.size.height << "\n";
      EXPECT_GE(r.origin.x, 0);
      EXPECT_LE(r.origin.x + r.size.width, width + 0.5f);
      EXPECT_GE(r.origin.y, 0);
      EXPECT_LE(r.origin.y + r.size.height, 720.5f);
    }
    std::cout << "[" << width << "x720]\n" << tree.str();
    EXPECT_EQ(host.get("name_map").getText(), ConfigManager::getScene(Value(int64_t{101})).get("name").toText());
    EXPECT_GT(host.get("map_view").getWorldRect().origin.x, width - 320) << "the corner keeps to the right edge";
  }
}

// The corner's fixed buttons stand on pictures of their own, never on the
// placeholder panel (drawn as a dark square). The second holder of the
// recharge badges has nothing of its own to show: it lies on the recharge
// button without a picture, so its badge marks that button, and leaves the
// button's tap alone.
TEST_F(HudMapViewTest, TheFixedButtonsShowTheirOwnPicturesAndTheBadgeHolderLiesOnTheRechargeButton) {
  enter();
  for (const char* name : {"shouchongIcon", "ts_title_icon", "map_kuafu2", "wuhunBtn", "bossBtn", "actBtn", "tj_icon",
                           "ybhl_icon", "bagBtn"}) {
    SCOPED_TRACE(name);
    const std::string picture = host.get(name).getPicture();
    EXPECT_FALSE(picture.empty());
    EXPECT_EQ(picture.find("tip_panel"), std::string::npos) << picture;
  }
  qv::Widget& holder = host.get("shouchongIcon2");
  EXPECT_TRUE(holder.isVisible()) << "off a cross server both recharge widgets show";
  EXPECT_TRUE(holder.getPicture().empty()) << holder.getPicture();
  EXPECT_FALSE(holder.isTouchEnabled());
  const engine::Rect a = holder.getWorldRect();
  const engine::Rect b = host.get("shouchongIcon").getWorldRect();
  EXPECT_FLOAT_EQ(a.origin.x, b.origin.x);
  EXPECT_FLOAT_EQ(a.origin.y, b.origin.y);
  const testhost::EventLog taps = host.record("shouchongIcon", "Clicked");
  ASSERT_TRUE(host.click("shouchongIcon")) << "the holder takes no touch";
  EXPECT_EQ(taps->size(), 1u);
  core::UI::instance().closeAllTopUI();
  host.tick(0.1);
}

TEST_F(HudMapViewTest, TheMapFrameOpensTheMapWindow) {
  enter();
  EXPECT_FALSE(core::UI::instance().isOpened("mapBaseView"));
  ASSERT_TRUE(host.click("click_expand"));
  host.tick();
  EXPECT_TRUE(core::UI::instance().isOpened("mapBaseView"));
  core::UI::instance().close("mapBaseView");
  host.tick(0.1);
}

TEST_F(HudMapViewTest, TheMenuCollapsesAndExpandsButNeverExpandsOnACrossServer) {
  HudMapView& corner = enter();
  qv::Widget& changeImg = host.get("menu/changeImg");
  EXPECT_TRUE(corner.getOpenState());
  ASSERT_TRUE(host.click("menu"));
  EXPECT_FALSE(corner.getOpenState());
  EXPECT_EQ(changeImg.getPicture(), "main_btn_change2.png");
  EXPECT_TRUE(host.get("menu/close").isVisible());
  EXPECT_FALSE(host.get("actBtn").isVisible());
  host.advance(0.3);
  EXPECT_FALSE(host.get("menuBg").isVisible()) << "hidden once it has shrunk";

  GameData::instance().netServerId = 10001;
  host.click("menu");
  EXPECT_FALSE(corner.getOpenState()) << "a collapsed menu stays collapsed on a cross server";
  GameData::instance().netServerId = 1;
  host.click("menu");
  EXPECT_TRUE(corner.getOpenState());
  EXPECT_EQ(changeImg.getPicture(), "main_btn_change.png");
  host.advance(0.3);
  EXPECT_TRUE(host.get("menuBg").isVisible());
  EXPECT_FLOAT_EQ(host.get("menuBg").getScaleX(), 1.0f);
  GameData::instance().netServerId = 10001;
  host.click("menu");
  EXPECT_FALSE(corner.getOpenState()) << "an expanded menu can still be collapsed there";
}

// The activity line stands where the open feature panel's lower rows lie: it
// shows only while the panel is folded.
TEST_F(HudMapViewTest, TheActivityLineHidesWhileTheFeaturePanelIsOpen) {
  const auto saved = HudMapView::services().getLatestActiveData;
  HudMapView::services().getLatestActiveData = [] {
    return std::optional<HudMapView::Activity>(HudMapView::Activity{.icon = "a.png", .name = "世界BOSS", .begun = true});
  };
  // No guide notice is due, so the line holds the corner whenever it is seen.
  auto& rules = game::HudHooks::cornerRules();
  const auto rule = rules[game::HudHooks::kNoticeDue];
  rules[game::HudHooks::kNoticeDue] = [] { return false; };
  HudMapView& corner = enter();
  host.advance(1.1);
  ASSERT_TRUE(corner.getOpenState());
  EXPECT_FALSE(host.get("act_info").isVisible()) << "under the open panel";
  ASSERT_TRUE(host.click("menu"));
  EXPECT_TRUE(host.get("act_info").isVisible()) << "the panel folded";
  host.advance(1.1);
  EXPECT_TRUE(host.get("act_info").isVisible()) << "the one-second refresh keeps it";
  ASSERT_TRUE(host.click("menu"));
  EXPECT_FALSE(host.get("act_info").isVisible());
  host.advance(1.1);
  EXPECT_FALSE(host.get("act_info").isVisible());
  HudMapView::services().getLatestActiveData = saved;
  rules[game::HudHooks::kNoticeDue] = rule;
}

// The ingot spirit's two captions stand on a backing of their own, left of
// the open feature panel (not over its buttons or the world's title rows).
TEST_F(HudMapViewTest, TheIngotSpiritsCaptionsStandOnTheirBackingClearOfTheOpenPanel) {
  for (const float width : {1280.0f, 1560.0f}) {
    SCOPED_TRACE(width);
    qv::WidgetManager::getSingleton().setScreenSize(engine::Size(width, 720));
    HudMapView& corner = enter();
    host.advance(0.3);
    ASSERT_TRUE(corner.getOpenState());
    const engine::Rect backing = host.get("captionBg").getWorldRect();
    const engine::Rect panel = host.get("menuBg").getWorldRect();
    EXPECT_LE(backing.getMaxX(), panel.getMinX() + 0.5f) << "the backing reaches under the open panel";
    for (const char* caption : {"labYbRelease", "labBLRelease/lab"}) {
      const engine::Rect r = host.get(caption).getWorldRect();
      EXPECT_GE(r.getMinX(), backing.getMinX() - 0.5f) << caption;
      EXPECT_LE(r.getMaxX(), backing.getMaxX() + 0.5f) << caption;
      EXPECT_GE(r.getMinY(), backing.getMinY() - 0.5f) << caption;
      EXPECT_LE(r.getMaxY(), backing.getMaxY() + 0.5f) << caption;
    }
  }
}

TEST_F(HudMapViewTest, AMapChangeOntoACrossServerSelectsTheSkillBarAndShowsTheSettingsButton) {
  HudMapView& corner = enter();
  ASSERT_TRUE(host.click("change_menu"));
  EXPECT_FALSE(corner.skillBarSelected());
  EXPECT_FLOAT_EQ(host.get("change_img").getRotation(), 0.0f);
  EXPECT_TRUE(host.get("state2").isVisible());
  EXPECT_FALSE(host.get("state1").isVisible());
  if (auto* menu = dynamic_cast<game::hudrSystem*>(core::UI::instance().getOpenedUI("hudrSystem"))) {
    EXPECT_TRUE(menu->widget("wt1")->isVisible()) << "the system menu takes the skill bar's place";
  }

  GameData::instance().netServerId = 10001;
  core::EventBus::instance().dispatchEvent(core::Event::MapChange, Value::table());
  EXPECT_TRUE(corner.skillBarSelected());
  EXPECT_FLOAT_EQ(host.get("change_img").getRotation(), -45.0f);
  EXPECT_FALSE(host.get("change_menu").isVisible());
  EXPECT_TRUE(host.get("sysSetBtn").isVisible());
  GameData::instance().netServerId = 1;
  core::EventBus::instance().dispatchEvent(core::Event::MapChange, Value::table());
  EXPECT_TRUE(host.get("change_menu").isVisible());
  EXPECT_FALSE(host.get("sysSetBtn").isVisible());
}

TEST_F(HudMapViewTest, TheViewModeResetsTheToggleAndKeepsTheActivityButtonsToTheNormalMode) {
  HudMapView& corner = enter();
  auto* hud = game::HudController::instance();
  while (hud->getTheViewShowState() != game::HudDefine::NORMAL_VIEW_SHOW_TYPE) hud->setTheViewShowState();
  host.click("change_menu");
  ASSERT_FALSE(corner.skillBarSelected());
  hud->setTheViewShowState();  // into the PK mode
  ASSERT_EQ(hud->getTheViewShowState(), game::HudDefine::PK_VIEW_SHOW_TYPE);
  EXPECT_TRUE(corner.skillBarSelected()) << "the toggle goes back to the skill bar";
  EXPECT_FALSE(host.get("actBtn").isVisible());
  EXPECT_FALSE(host.get("label_act_map").isVisible());
  hud->setTheViewShowState();  // back to the normal mode
  EXPECT_TRUE(host.get("actBtn").isVisible());
  EXPECT_TRUE(host.get("label_act_map").isVisible());
  GameData::instance().netServerId = 10001;
  corner.setPkViewShow(true);
  EXPECT_FALSE(host.get("actBtn").isVisible()) << "never on a cross server";
}

TEST_F(HudMapViewTest, TheBagButtonMarksANearlyFullAndAFullBag) {
  HudMapView& corner = enter();
  qv::Widget& bag = host.get("bagBtn");
  struct Case {
    bool full;
    int64_t freeCells;
    bool icon;
    const char* text;  // nullptr: no bubble
  };
  for (const Case& c : {Case{false, 5, false, "背包快满了,点击回收<br/>可以清理背包"},
                        Case{true, 0, true, "背包已满,点击回收<br/>可以清理背包"}, Case{false, 6, false, nullptr},
                        Case{true, 6, true, nullptr}}) {
    SCOPED_TRACE(c.freeCells);
    corner.showBagMarks(c.full, c.freeCells);
    EXPECT_EQ(bag.getChild("fullIcon") != nullptr, c.icon);
    qv::Widget* text = bag.getChild("fullDes");
    EXPECT_EQ(text != nullptr, c.text != nullptr);
    EXPECT_EQ(bag.getChild("fullDesBG") != nullptr, c.text != nullptr);
    if (text && c.text) { EXPECT_EQ(text->getText(), c.text); }
  }
}

TEST_F(HudMapViewTest, TheSiegeCountdownCountsServerDaysOrMergeDays) {
  auto& gd = GameData::instance();
  HudMapView& corner = enter();
  struct Case {
    int64_t day, merge;
    const char* text;
  };
  for (const Case& c : {Case{2, 0, "2天后开启"}, Case{2, 3, "3天后开启"}, Case{6, 5, "1天后开启"}, Case{5, 0, ""}}) {
    SCOPED_TRACE(c.text);
    gd.openDay = c.day;
    gd.mergeDay = c.merge;
    qv::Widget* btn = corner.buttons().actBtns().count(2300) ? corner.buttons().actBtns().at(2300) : nullptr;
    ASSERT_NE(btn, nullptr) << "the castle siege button carries its countdown";
    corner.tick();
    EXPECT_EQ(host.get("sczbLabel_map").getText(), c.text);
    EXPECT_EQ(btn->getChild("labelBg")->isVisible(), *c.text != 0);
  }
  gd.mergeDay = 0;
}

// On a day the siege stands on the hall's list the button names its hour
// until the siege begins, even past the opening days; after the start, and
// on days without a siege, it shows nothing.
TEST_F(HudMapViewTest, TheSiegeButtonNamesItsHourUntilTodaysSiegeBegins) {
  auto& gd = GameData::instance();
  game->initController(game::ModuleId::activehall);
  auto* hall = game::activehallController::instance();
  ASSERT_NE(hall, nullptr);
  HudMapView& corner = enter();
  gd.openDay = 2;
  gd.mergeDay = 0;
  const double now = gd.getCurServerTime();
  struct Case {
    double startIn;  // seconds from now; 0: no siege today
    const char* text;
  };
  for (const Case& c : {Case{3600, "20:00开启"}, Case{-60, "2天后开启"}, Case{0, "2天后开启"}}) {
    SCOPED_TRACE(c.startIn);
    std::vector<game::ScheduleRow> rows;
    if (c.startIn != 0) {
      game::ScheduleRow siege;
      siege.id = game::activehallConst::kSiegeRow;
      siege.startTamp = static_cast<int64_t>(now + c.startIn);
      siege.endTamp = siege.startTamp + 3600;
      rows.push_back(siege);
    }
    hall->model().setSchedule(rows, 20260101);
    corner.tick();
    EXPECT_EQ(host.get("sczbLabel_map").getText(), c.text);
  }
  gd.openDay = 6;
  hall->model().setSchedule({}, 20260101);
  corner.tick();
  EXPECT_EQ(host.get("sczbLabel_map").getText(), "");
}

TEST_F(HudMapViewTest, TheSafeZoneMarkFollowsTheMainPlayerOnly) {
  enter();
  qv::Widget& mark = host.get("anquan_map");
  auto safe = [](bool result, int64_t id) {
    core::EventBus::instance().dispatchEvent(core::Event::SafeChange,
                                             Value::table({{"result", result}, {"id", Value(id)}}));
  };
  safe(true, 7);
  EXPECT_EQ(mark.getText(), "安全区域");
  safe(false, 99);
  EXPECT_EQ(mark.getText(), "安全区域") << "another player's border is not ours";
  safe(false, 7);
  EXPECT_EQ(mark.getText(), "危险区域");
}

}  // namespace

namespace {

// The corner's line is shared with the guide's small notice of the next
// feature: up to total level 150 a due notice holds the corner, above it the
// activity does.
TEST_F(HudMapViewTest, UpToLevel150TheSmallNoticeHoldsTheCornerAboveItTheActivity) {
  HudMapView& corner = enter();
  qv::Widget* info = corner.container() ? corner.container()->getChild("act_info") : nullptr;
  ASSERT_NE(info, nullptr);
  // The line stands under the feature panel's rows: the panel is folded first.
  if (corner.getOpenState()) ASSERT_TRUE(host.click("menu"));
  ASSERT_FALSE(corner.getOpenState());
  auto& services = HudMapView::services();
  const auto activity = services.getLatestActiveData;
  auto& rules = game::HudHooks::cornerRules();
  auto& openings = game::HudHooks::cornerOpenings();
  const auto rule = rules[game::HudHooks::kNoticeDue];
  const auto show = openings[game::HudHooks::kShowNotice], hide = openings[game::HudHooks::kCloseNotice];
  bool due = false, act = false;
  int shown = 0, closed = 0;
  services.getLatestActiveData = [&]() -> std::optional<HudMapView::Activity> {
    if (!act) return std::nullopt;
    return HudMapView::Activity{"act.png", "押镖", "20:00开启", true, 0};
  };
  rules[game::HudHooks::kNoticeDue] = [&] { return due; };
  openings[game::HudHooks::kShowNotice] = [&] { ++shown; };
  openings[game::HudHooks::kCloseNotice] = [&] { ++closed; };
  struct Case {
    int64_t level;
    bool due, act;
    bool line;
    int shown, closed;
  } cases[] = {
      {100, true, true, false, 1, 0},  {150, true, true, false, 1, 0},  {100, false, true, true, 0, 0},
      {100, false, false, false, 0, 0}, {151, true, true, true, 0, 1},  {151, true, false, false, 1, 0},
      {1001, false, true, true, 0, 1},
  };
  for (const Case& c : cases) {
    game::MainPlayData::instance().setAttr("level", Value(c.level % 1000));
    game::MainPlayData::instance().setAttr("metemLevel", Value(c.level / 1000));
    due = c.due;
    act = c.act;
    shown = closed = 0;
    corner.tick();
    EXPECT_EQ(info->isVisible(), c.line) << "level " << c.level << " due " << c.due << " activity " << c.act;
    EXPECT_EQ(shown, c.shown) << "level " << c.level << " due " << c.due << " activity " << c.act;
    EXPECT_EQ(closed, c.closed) << "level " << c.level << " due " << c.due << " activity " << c.act;
  }
  game::MainPlayData::instance().setAttr("metemLevel", Value(0));
  services.getLatestActiveData = activity;
  rules[game::HudHooks::kNoticeDue] = rule;
  openings[game::HudHooks::kShowNotice] = show;
  openings[game::HudHooks::kCloseNotice] = hide;
}

}  // namespace

namespace {

// The dragon treasure's button, while the treasure shows, counts down to its
// end on the corner's timer and takes the treasure's show picture; past the
// end its countdown goes.
TEST_F(HudMapViewTest, TheDragonTreasureButtonCountsDownToItsEndInItsShowPicture) {
  game::MainPlayData::instance().setAttr("level", Value(80));  // the treasure's feature opens at 80
  auto& s = HudMapView::services();
  const HudMapView::Services saved = s;
  struct Restore {
    HudMapView::Services& s;
    HudMapView::Services saved;
    ~Restore() { s = saved; }
  } restore{s, saved};
  const double now = GameData::instance().getCurServerTime();
  double end = now + 2 * 3600 + 5;
  s.predicate = [rules = saved.predicate](const std::string& name) {
    return name == "check_MiBaoOpen" || (rules && rules(name));
  };
  s.countdownEnd = [&end](int sysId) { return sysId == 1703 ? end : 0.0; };
  s.countdownPicture = [](int sysId) -> std::optional<std::string> {
    if (sysId != 1703) return std::nullopt;
    return std::string("ui/xunbao/mibao_show.png");
  };
  HudMapView& corner = enter();
  const auto& act = corner.buttons().actBtns();
  ASSERT_EQ(act.count(1703), 1u) << "the treasure's button carries no countdown";
  qv::Widget* btn = act.at(1703);
  ASSERT_TRUE(btn->isVisible());
  corner.tick();
  EXPECT_EQ(btn->getChild("timelab")->getText(), core::Time::getRemainTime7(end));
  EXPECT_NE(btn->getChild("timelab")->getText(), "");
  EXPECT_TRUE(btn->getChild("labelBg")->isVisible());
  EXPECT_EQ(btn->getPicture(), "ui/xunbao/mibao_show.png");
  end = now - 1;
  corner.tick();
  EXPECT_EQ(btn->getChild("timelab")->getText(), "");
  EXPECT_FALSE(btn->getChild("labelBg")->isVisible());
}

}  // namespace

// The merge boss's button names its state on its caption; the holiday boss's
// countdown label says whether the boss stands, was killed, or when it comes.
TEST_F(HudMapViewTest, TheBossNoticeButtonsNameTheirBossesState) {
  game::MainPlayData::instance().setAttr("level", Value(45));
  auto& s = HudMapView::services();
  const HudMapView::Services saved = s;
  const auto savedMerge = game::HudHooks::mergeBossToday();
  const auto savedHoliday = game::HudHooks::holidayBossNotice();
  struct Restore {
    HudMapView::Services& s;
    HudMapView::Services saved;
    game::HookSlot<std::optional<game::HudHooks::BossHours>()> merge;
    game::HookSlot<std::optional<game::HudHooks::HolidayBoss>()> holiday;
    ~Restore() {
      s = saved;
      game::HudHooks::mergeBossToday() = merge;
      game::HudHooks::holidayBossNotice() = holiday;
    }
  } restore{s, saved, savedMerge, savedHoliday};
  s.predicate = [rules = saved.predicate](const std::string& name) {
    return name == "checkBossNotice" || name == "checkFestivalBossNotice" || (rules && rules(name));
  };
  const auto now = static_cast<int64_t>(GameData::instance().getCurServerTime());
  game::HudHooks::BossHours hours{203000, now + 60, now + 3600};
  game::HudHooks::mergeBossToday().set([&hours] { return std::optional<game::HudHooks::BossHours>(hours); });
  game::HudHooks::HolidayBoss holiday{3, "21:00刷新"};
  game::HudHooks::holidayBossNotice().set([&holiday] { return std::optional<game::HudHooks::HolidayBoss>(holiday); });
  HudMapView& corner = enter();
  const auto& act = corner.buttons().actBtns();
  ASSERT_EQ(act.count(11250), 1u);
  ASSERT_EQ(act.count(13200), 1u) << "the holiday boss's button carries its countdown";
  qv::Widget* merge = act.at(11250);
  qv::Widget* festival = act.at(13200);
  corner.tick();
  EXPECT_EQ(merge->getChild("lab")->getText(), "20:30刷新");
  hours.from = now - 60;
  corner.tick();
  EXPECT_EQ(merge->getChild("lab")->getText(), "已刷新");
  EXPECT_FALSE(merge->getChild("labelBg")->isVisible());

  struct Case {
    int64_t state;
    const char* text;
    bool red;
  };
  for (const Case& c : {Case{3, "21:00刷新", false}, Case{1, "已刷新", false}, Case{2, "已击杀", true}, Case{4, "已击杀", true}}) {
    SCOPED_TRACE(c.state);
    holiday.state = c.state;
    corner.tick();
    qv::Widget* lab = festival->getChild("timelab");
    EXPECT_EQ(lab->getText(), c.text);
    EXPECT_EQ(lab->getTextColour().r > 0.5f && lab->getTextColour().g < 0.5f, c.red);
    EXPECT_TRUE(festival->getChild("labelBg")->isVisible());
  }
}

// The named rules, pictures and openings a corner entry may give, as the
// features answer them: the pet-passive picture while the first passive is
// learnt and the third is not, the daily rebate from day 8 while a reward
// waits, and the welfare hall's notice page.
TEST_F(HudMapViewTest, TheFeaturesAnswerTheCornersNamedRulesPicturesAndOpenings) {
  for (int id : {game::ModuleId::Pet, game::ModuleId::fuli, game::ModuleId::MRFL}) game->initController(id);
  const HudMapView::Services s = HudMapView::hookServices();
  auto* pet = game::PetController::instance();
  ASSERT_NE(pet, nullptr);
  struct Passives {
    std::array<int64_t, 3> levels;
    bool studyPicture;
  };
  for (const Passives& p : {Passives{{1, 0, 0}, true}, Passives{{2, 1, 0}, true}, Passives{{1, 1, 1}, false},
                            Passives{{0, 0, 0}, false}}) {
    pet->model().user_pet_data(1, p.levels);
    EXPECT_EQ(s.featurePicture(game::HudDefine::MOUDLE_CWQH), p.studyPicture ? std::optional<std::string>("a_main_cwms.png")
                                                                             : std::nullopt);
  }
  EXPECT_EQ(s.predicate("checkMRFLOpen"), game::MRFLController::checkMRFLOpen());
  EXPECT_EQ(s.predicate("check_YuGaoOpen"), game::NoviceController::getSysTemPushData().isTable() ||
                                                game::NoviceController::getSysNoticeCfg().has_value());
  s.openFunc("on_click_Notice");
  EXPECT_TRUE(core::UI::instance().isOpened("fuliBaseView"));
  // Without the first passive the pet-passive opening offers its activation.
  game->initController(game::ModuleId::LegendSkill);
  pet->model().user_pet_data(1, {0, 0, 0});
  s.openFunc("gotoZC");
  EXPECT_TRUE(core::UI::instance().isOpened("TipActiveView"));
}

// The guide arrow a feature asks for stands at its map-corner button, at the
// offsets asked, bobbing; a request for a button not shown draws nothing, and
// the last request is kept, so the arrow comes back when the corner is laid out anew.
TEST_F(HudMapViewTest, TheGuideArrowStandsAtTheButtonItNamesAndGoesWhenNoLongerAsked) {
  HudMapView& corner = enter();
  auto* hud = game::HudController::instance();
  int shownId = 0;
  for (const auto& e : game::HudDefine::RightTopMenu_ONE())
    if (qv::Widget* b = corner.getBtnNodeById(e.id); b && b->isVisible()) {
      shownId = e.id;
      break;
    }
  ASSERT_NE(shownId, 0) << "no first-row button shows";
  qv::Widget* btn = corner.getBtnNodeById(shownId);
  auto request = [](bool show, int id) {
    return Value::table({{"isShow", Value(show)}, {"btnModuleId", Value(static_cast<long long>(id))},
                         {"offx", Value(-5)}, {"offy", Value(-55)}, {"moveDir", Value(1)}});
  };
  hud->showMainUIArrow(request(true, shownId));
  qv::Widget* arrow = hud->mainUIArrow();
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->getParentWidget(), btn);
  EXPECT_TRUE(arrow->isVisible());
  EXPECT_EQ(arrow->getPicture(), "guide_arrow_up.png");
  EXPECT_FLOAT_EQ(arrow->getPosition().x, btn->getWidth() / 2 - 5);
  EXPECT_FLOAT_EQ(arrow->getPosition().y, btn->getHeight() / 2 - 55);
  // It bobs up and down, and stays on its button.
  host.tick(0.3);
  EXPECT_FLOAT_EQ(arrow->getPosition().x, btn->getWidth() / 2 - 5);
  EXPECT_NE(arrow->getPosition().y, btn->getHeight() / 2 - 55);
  // Asked again: one arrow still.
  hud->showMainUIArrow(request(true, shownId));
  int arrows = 0;
  for (qv::Widget* c : btn->getChildWidgets()) arrows += c->getName() == game::HudController::kMainArrowName;
  EXPECT_EQ(arrows, 1);

  hud->showMainUIArrow(request(false, shownId));
  EXPECT_EQ(hud->mainUIArrow(), nullptr);
  EXPECT_EQ(btn->getChild(game::HudController::kMainArrowName), nullptr);

  // A button that does not show: no arrow anywhere.
  hud->showMainUIArrow(request(true, 9999));
  EXPECT_EQ(hud->mainUIArrow(), nullptr);

  // The request stands: a new layout of the corner places the arrow again.
  hud->showMainUIArrow(request(true, shownId));
  btn->getChild(game::HudController::kMainArrowName)->destroy();
  host.tick();
  hud->checkOpen();
  ASSERT_NE(hud->mainUIArrow(), nullptr);
  EXPECT_EQ(hud->mainUIArrow()->getParentWidget(), corner.getBtnNodeById(shownId));
}

// The privilege title button leads to the limited-time privilege offer, a
// window the client has (a name no window answers to opened nothing).
TEST_F(HudMapViewTest, ThePrivilegeTitleButtonOpensTheLimitedPrivilegeOffer) {
  enter();
  ASSERT_NE(core::UIDefine::instance().row("XianShiTeQuan"), nullptr);
  ASSERT_TRUE(host.click("ts_title_icon"));
  host.tick();
  EXPECT_TRUE(core::UI::instance().isOpened("XianShiTeQuan"));
  core::UI::instance().close("XianShiTeQuan");
  host.tick(0.1);
}
