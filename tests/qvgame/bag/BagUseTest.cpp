// Using items: the full road (useItem), the grid road (userItem) and the use
// by item type (userItemById), each ending in one message to the stand-in
// game server, a tip, a dialog, a window or a jump; the refusals before a
// use; the per-type handlers; and the stand-in's answers to the kinds the
// roads make reachable. The tables are the test's own small ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../../core/net/ConnectionFixture.h"
#include "core/managers/ConfigManager.h"
#include "tests/qvgame/bag/OwnTables.h"
#include "qvgame/DigTreasure/DigTreasureController.h"
#include "qvgame/LegendTotem/LegendTotemController.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/bag/BagHooks.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/jianyanYu/jianyanYuController.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/main/MainController.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/SceneViewPort.h"
#include "qvgame/wing/WingController.h"
#include "support/CapturedLog.h"
#include "tools/gameserver/Bag.h"

namespace {

using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace IT = GameConsts::ITEM_INFO_TYPE;
namespace MT = GameConsts::MODULE_TYPE;

constexpr int64_t kMap = 101;  // the stand-in's map template

// The treasure maps used today, as the treasure-map record tells them.
void digsToday(int64_t n) {
  // Key 10 of the record holds the count. The cases treat 10 as the day's limit: digsToday(10)
  // stops the ordinary map 5025101 but not the super map 5025104.
  game::MainPlayData::instance().setLocalModuleInfo(MT::MODULE_TYPE_TREASURE_MAP_INFO, 10, Value(n));
}

// A row lists only what differs from the ItemBaseData record that SetUp writes. level_require can
// ask for rebirths as well as a level: 2050 is met at rebirth 2 and level 1, but refused at
// rebirth 1 and level 80 with a tip naming rebirth 2.
const char* kItems = R"(-- keys: id itemtype
{
  [5010001] = { itemtype = 5010001, name = "金创药", name_color = 1, red_pot = 1 },
  [5010009] = { itemtype = 5010009, name = "高级药", level_require = 80, red_pot = 1 },
  [5010020] = { itemtype = 5010020, name = "转生药", level_require = 2050 },
  [5010030] = { itemtype = 5010030, name = "战士药", prof_require = 1 },
  [5010040] = { itemtype = 5010040, name = "不可直接用", use_bottom = 1 },
  [5010050] = { itemtype = 5010050, name = "带链接", use_jump = "@use,3,503,1" },
  [5010060] = { itemtype = 5010060, name = "节日道具", use_jump = "@use,3,13301,1" },
  [5025401] = { itemtype = 5025401, name = "祭祀", use_jump = "@use,3,503,1" },
  [7030001] = { itemtype = 7030001, name = "星命" },
  [5022030] = { itemtype = 5022030, name = "翅膀直升丹" },
  [4020101] = { itemtype = 4020101, name = "修为丹" },
  [5033012] = { itemtype = 5033012, name = "存钱罐", level_require = 80 },
  [5026001] = { itemtype = 5026001, name = "幸运骰子" },
  [5026002] = { itemtype = 5026002, name = "超级骰子", level_require = 80 },
  [5043001] = { itemtype = 5043001, name = "初级经验玉", value = 100 },
  [5043004] = { itemtype = 5043004, name = "经验玉", value = 100 },
  [5044001] = { itemtype = 5044001, name = "内功玉", value = 100 },
  [5023020] = { itemtype = 5023020, name = "行会贡献令" },
  [5025101] = { itemtype = 5025101, name = "藏宝图", use_bottom = 1 },
  [5025104] = { itemtype = 5025104, name = "超级藏宝图", use_bottom = 1 },
  [5022001] = { itemtype = 5022001, name = "祝福油" },
  [5023011] = { itemtype = 5023011, name = "队伍召唤令" },
  [5023012] = { itemtype = 5023012, name = "行会召唤令" },
  [5023015] = { itemtype = 5023015, name = "红包" },
  [3030011] = { itemtype = 3030011, name = "神秘宝箱" },
  [5023024] = { itemtype = 5023024, name = "改名卡" },
  [5023026] = { itemtype = 5023026, name = "行会改名卡" },
  [4070600] = { itemtype = 4070600, name = "特戒" },
  [5061001] = { itemtype = 5061001, name = "回城石" },
  [5061002] = { itemtype = 5061002, name = "随机石" },
}
)";

// The jumps in kItems name 503 and 13301, which have no row here. The cases expect them to open
// the views of rows 500 and 13300, so the last two digits do not choose the view.
const char* kLinks = R"(-- keys: id
{
  [400] = { id = 400, viewName = "wingView" },
  [500] = { id = 500, viewName = "forgeView" },
  [800] = { id = 800, viewName = "teJieView" },
  [12700] = { id = 12700, viewName = "mergeActView" },
  [13300] = { id = 13300, viewName = "festivalView" },
}
)";

// Two kinds of records are used. The stacks at grids 1 to 4 exist on the server, so using them
// changes counts. Records from place() exist only in the client's model and serve to check which
// message, tip, dialog or view a use leads to.
class BagUseTest : public nettest::ConnectionFixture {
 protected:
  // The order matters. The tables are in place before the connection and the server start, the
  // stacks are put before the player enters the world, and the controller is listening by then, so
  // it receives them on entering. resetCase runs last and wipes the messages that entering caused.
  void SetUp() override {
    write("ItemBaseData", "-- keys: record\n{ prof_require = 0, gender_require = 0, level_require = 0, name_color = 1, "
                          "red_pot = 0, use_bottom = 0, use_jump = \"\", value = 0 }\n");
    write("ItemTypeData", kItems);
    write("SysLinkData", kLinks);
    // Text 172 is the tip expected for item 5010040, whose use_bottom is 1.
    write("language", "-- keys: id\n{ [172] = \"该物品无法在背包中使用\" }\n");
    // Only map 999 allows summons. The cases start on kMap, so a summon order is refused there,
    // and a case that wants to get past this check moves the player to 999.
    write("CallMapData", "-- keys: id map_id\n{ [999] = { map_id = 999 } }\n");
    write("function_open", "-- keys: id\n{ }\n");
    write("EquipmentRecyclingData", "-- keys: id item_type\n{ }\n");
    write("AttributeData104", "-- keys: id id\n{ }\n");
    // Star-fate slot 3 opens at the tenth tower floor.
    write("MysticalTreasureData", "-- keys: id itemtype\n{ }\n");
    // The type is the slot number that equip_fight_soul carries, and open_level is compared with
    // the cleared tower floors: 9 floors leave the slot locked, 10 open it.
    write("FightSoulData", "-- keys: id type\n{ [3] = { type = 3, name = \"七杀·天玑\", open_level = 10 } }\n");
    tables_.use();
    ConnectionFixture::SetUp();
    // The server reads the same directory as the client, so both judge an item by the same rows.
    server = std::make_unique<gameserver::Bag>(home, tables_.dir().string());
    // put returns the record id. It is kept so that a test can send use_item itself, past the
    // client's checks.
    potion = server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 1, 5010001, 5);
    pill = server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 2, 4020101, 20);
    map = server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 3, 5025101, 2);
    die = server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 4, 5026001, 2);
    ctrl = core::create<game::BagController>(game::ModuleId::Bag);
    ctrl->init();
    enterWorld();
    answer();
    resetCase();
  }
  // The player, the server days and the neighbouring features' state every case starts from.
  void resetCase() {
    auto& me = game::MainPlayData::instance();
    // Job 2 makes the item with prof_require 1 belong to another job.
    me.job = 2;
    me.sex = 1;
    me.mapId = kMap;
    // Level 50 lies below the 80 that several rows ask for, so those items are refused unless a
    // case raises the level.
    me.setAttr("level", Value(50));
    me.setAttr("metemLevel", Value(0));
    auto& gd = game::GameData::instance();
    // Day 10 is past the treasure map's opening on day 5, and merge day 0 stands for a server that
    // was never merged.
    gd.openDay = 10;
    gd.mergeDay = 0;
    me.setLocalModuleInfo(MT::MODULE_TYPE_EXP_ITME, 2, Value(9));  // one jade use left today
    me.setModuleInfoToNil(MT::MODULE_TYPE_TREASURE_MAP_INFO);
    game::DigTreasureController::setDigTag(false);
    me.setLocalModuleInfo(MT::MODULE_TYPE_MONSTER_TOWER, 1, Value(0));  // no tower floor cleared
    game::WingController::data = {};
    auto& t = game::TipController::instance();
    while (t.topConfirm()) t.closeConfirm(t.topConfirm());
    t.clear();
    // This must follow everything above, so that a case sees only the messages it causes itself.
    home.clearReceived();
  }
  void TearDown() override {
    // GameData outlives the fixture. Without this reset, a test that sets a cross-server id would
    // leave the following ones on the cross server.
    game::GameData::instance().netServerId = 0;
    ctrl->withdraw();
    ctrl.reset();
    ConnectionFixture::TearDown();
  }
  void write(const std::string& name, const std::string& text) { tables_.write(name, text); }
  void answer() {
    settle();
    // Besides delivering the messages, this lets 0.4 s pass in steps of 0.05 s, so that timed
    // client work can run.
    run(0.4, 0.05);
  }
  // Returns an empty Value when the bag holds no record of the type.
  Value first(int64_t type) {
    auto list = ctrl->getItemDataByTypeId(type);
    return list.empty() ? Value() : list.front();
  }
  // A record only the client knows, at a grid of its own (the server has no such item).
  Value place(int64_t grid, int64_t type, std::vector<std::pair<int64_t, int64_t>> exdata = {}) {
    // exdata is flattened into the alternating key and value list the model expects: {{10, 100}}
    // becomes [10, 100]. The id follows from the grid, so grid 20 yields 800020, which the
    // expected messages rely on.
    Value data = Value::array();
    for (auto [k, v] : exdata) {
      data.push(Value(k));
      data.push(Value(v));
    }
    ctrl->model().synchro_item_info(Value::table({{"type", Value(IT::ITEM_INFO_ADD)},
                                                  {"role_id", Value(roleId)},
                                                  {"package_type", Value(PT::PACKAGE_TYPE_NORMAL)},
                                                  {"grid", Value(grid)},
                                                  {"item_id", Value(800000 + grid)},
                                                  {"item_type", Value(type)},
                                                  {"flag", Value(0)},
                                                  {"data", data}}));
    return ctrl->getBagData().at(grid);
  }
  // What the server was sent, as {name, args...} lines.
  std::vector<std::string> sent() {
    // Lines are grouped by message name in the order of the list below, not by time of sending.
    // Message names outside the list are left out, so queries sent along the way do not disturb a
    // comparison.
    settle();
    std::vector<std::string> out;
    for (const char* name : {"use_item", "equip_fight_soul", "take_item_exp", "sendRedPacket", "leave_cross_server"})
      for (const auto& r : home.received(name)) {
        std::string line = name;
        for (const Value& a : r.args) {
          if (a.isTable()) {
            line += " [";
            // Table arguments are read from index 1 and printed in brackets, as in "take_item_exp
            // 0 [800020]".
            for (size_t i = 1; i <= a.size(); ++i) line += (i > 1 ? "," : "") + std::to_string(a.get(int64_t(i)).asInt());
            line += "]";
          } else {
            line += " " + std::to_string(a.asInt());
          }
        }
        out.push_back(line);
      }
    return out;
  }
  static std::string use(int64_t id, int64_t n = 0) {
    return "use_item " + std::to_string(id) + " " + std::to_string(n) + " 0";
  }
  std::vector<std::string> tips() const { return game::TipController::instance().tips(); }
  // Returns null when no confirmation is open. The pointer belongs to TipController, so read it
  // before pressing or closing the dialog.
  const game::TipController::Confirm* dialog() const {
    auto& t = game::TipController::instance();
    return t.topConfirm() ? t.dialog(t.topConfirm()) : nullptr;
  }

  OwnTables tables_{"bag_use"};
  std::unique_ptr<gameserver::Bag> server;
  std::shared_ptr<game::BagController> ctrl;
  int64_t potion = 0, pill = 0, map = 0, die = 0;
};

// Each case: the record placed at grid 20, a preparation, the road taken,
// and what follows: the messages, the tip, the dialog text and a window or
// jump (a view opened by name).
TEST_F(BagUseTest, EachRoadEndsInOneMessageTipDialogOrJump) {
  // Full is useItem, Grid is userItem, and Count5 is useItem asked to use five at once.
  enum Road { Full, Grid, Count5 };
  struct Case {
    const char* what;
    int64_t type;
    Road road;
    std::vector<std::pair<int64_t, int64_t>> exdata;
    std::function<void()> prepare;
    std::vector<std::string> messages;  // with the record's id written as ID
    // An empty tip or dialog means that none may appear. An empty opened leaves the view
    // unchecked.
    std::string tip, dialog, opened;
  };
  auto& me = game::MainPlayData::instance();
  auto& gd = game::GameData::instance();
  // Where a tip carries a number, it comes from the prepared state: the treasure map opens on day
  // 5, so on day 3 the tip says 2 days. A jade counts as full when its stored amount reaches the
  // row's value of 100: 99 is refused, 100 goes on.
  const std::vector<Case> cases = {
      {"plain use", 5010001, Full, {}, nullptr, {"use_item ID 0 0"}, "", "", ""},
      {"the count reaches a plain use", 5010001, Count5, {}, nullptr, {"use_item ID 5 0"}, "", "", ""},
      {"the count never reaches a handler", 4020101, Count5, {}, nullptr, {"use_item ID 0 0"}, "", "", ""},
      {"grid road, plain", 5010001, Grid, {}, nullptr, {"use_item ID 0 0"}, "", "", ""},
      {"too low a level", 5010009, Full, {}, nullptr, {}, "80级可使用", "", ""},
      {"too low a level on the grid road: silent", 5010009, Grid, {}, nullptr, {}, "", "", ""},
      {"rebirth 2 reached, level 1", 5010020, Full, {},
       [&] { me.setAttr("metemLevel", Value(2)); me.setAttr("level", Value(1)); }, {"use_item ID 0 0"}, "", "", ""},
      {"rebirth 1, level 80", 5010020, Full, {},
       [&] { me.setAttr("metemLevel", Value(1)); me.setAttr("level", Value(80)); }, {}, "2转可使用", "", ""},
      {"another job's item", 5010030, Full, {}, nullptr, {}, "非本职业道具", "", ""},
      {"not from the bag", 5010040, Full, {}, nullptr, {}, "该物品无法在背包中使用", "", ""},
      {"a jump link", 5010050, Full, {}, nullptr, {}, "", "", "forgeView"},
      {"a holiday link nobody lists: used", 5010060, Full, {}, nullptr, {"use_item ID 0 0"}, "", "", ""},
      {"a holiday link on the grid road: followed", 5010060, Grid, {}, nullptr, {}, "", "", "festivalView"},
      {"sacrifice, merge week, merge count unknown", 5025401, Full, {}, [&] { gd.mergeDay = 3; }, {"use_item ID 0 0"},
       "", "", ""},
      {"sacrifice, outside the merge week", 5025401, Full, {}, [&] { gd.mergeDay = 9; }, {"use_item ID 0 0"}, "", "", ""},
      {"sacrifice, never merged", 5025401, Full, {}, nullptr, {"use_item ID 0 0"}, "", "", ""},
      // Slot 3 opens at the tenth tower floor.
      {"star fate wears into its slot", 7030001, Full, {},
       [&] { me.setLocalModuleInfo(MT::MODULE_TYPE_MONSTER_TOWER, 1, Value(10)); }, {"equip_fight_soul ID 3"}, "", "", ""},
      {"star fate, slot still locked", 7030001, Full, {},
       [&] { me.setLocalModuleInfo(MT::MODULE_TYPE_MONSTER_TOWER, 1, Value(9)); }, {}, "通天塔通关10层可解锁槽位", "", ""},
      {"cultivation pill at today's limit", 4020101, Full, {},
       [&] { me.setLocalModuleInfo(MT::MODULE_TYPE_METEMPSYCHOSIS, 4020101, Value(10)); }, {}, "当日最多使用10个", "", ""},
      {"piggy bank below its level: silent", 5033012, Full, {}, nullptr, {}, "", "", ""},
      {"low jade without uses left", 5043001, Full, {{10, 100}}, [&] { me.setLocalModuleInfo(MT::MODULE_TYPE_EXP_ITME, 2, Value(10)); }, {},
       "领取次数不足", "", ""},
      {"low jade not full", 5043001, Full, {{10, 99}}, nullptr, {}, "经验尚未存满", "", ""},
      {"low jade full asks first", 5043001, Full, {{10, 100}}, nullptr, {}, "", "此经验玉可以合成为更高级的经验玉", ""},
      {"jade not full", 5043004, Full, {{10, 50}}, nullptr, {}, "经验尚未存满", "", ""},
      {"jade full opens its window", 5043004, Full, {{10, 100}}, nullptr, {}, "", "", "JinYanYuView"},
      {"inner-power jade not full", 5044001, Full, {{11, 10}}, nullptr, {}, "内功经验尚未存满", "", ""},
      {"inner-power jade full", 5044001, Full, {{11, 100}}, nullptr, {}, "", "", "neigongyuView"},
      {"guild order outside a guild", 5023020, Full, {}, nullptr, {}, "加入行会才能使用", "", ""},
      {"treasure map before day 5", 5025101, Full, {}, [&] { gd.openDay = 3; }, {}, "2天后可使用", "", ""},
      {"treasure map, no digs left", 5025101, Full, {}, [] { digsToday(10); }, {},
       "藏宝图剩余次数不足", "", ""},
      {"super map ignores the daily digs", 5025104, Full, {}, [] { digsToday(10); },
       {"use_item ID 0 0"}, "", "", ""},
      {"blessing oil", 5022001, Full, {}, nullptr, {}, "", "", "forgeView"},
      {"team summon, map without summons", 5023011, Full, {}, nullptr, {}, "本地图无法召唤", "", ""},
      {"team summon without a team", 5023011, Full, {}, [&] { me.mapId = 999; }, {}, "没有队伍", "", ""},
      {"guild summon, map without summons", 5023012, Full, {}, nullptr, {}, "本地图无法召唤", "", ""},
      {"guild summon without a guild", 5023012, Full, {}, [&] { me.mapId = 999; }, {}, "没有行会", "", ""},
      {"red packet", 5023015, Full, {}, nullptr, {"sendRedPacket 0 ID"}, "", "", ""},
      {"mystical box", 3030011, Full, {}, nullptr, {}, "", "", "mystical_box"},
      {"rename card", 5023024, Full, {}, nullptr, {}, "", "", "roleRenameView"},
      {"guild rename by a member", 5023026, Full, {}, nullptr, {}, "您并非行会会长，无法改名", "", ""},
      {"special ring", 4070600, Full, {}, nullptr, {}, "", "", "teJieView"},
      {"wing pill asks first", 5022030, Full, {},
       [] {
         // The record is emptied first, so only the two fields set below differ from the defaults.
         // Tier 2 and star 7 must then turn up in the dialog text.
         game::WingController::data = {};
         game::WingController::data.jieLevel = 2;
         game::WingController::data.curLevel = 7;
       },
       {}, "",
       "当前翅膀等级:<font color='#00ff00'>2阶7星</font>", ""},
  };
  // Grids 1 to 4 hold the stacks from SetUp. Counting up from 20 gives each case a free grid and
  // with it a record id of its own.
  int64_t grid = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share singletons, so whatever the previous one prepared, opened or sent is undone
    // here, before the log capture starts and the record is placed.
    resetCase();
    CapturedLog log;
    const Value r = place(grid, c.type, c.exdata);
    const std::string id = std::to_string(r.get("item_id").asInt());
    // The preparation runs after resetCase, which would otherwise overwrite it, and before the
    // item is used.
    if (c.prepare) c.prepare();
    if (c.road == Grid)
      ctrl->userItem(grid);
    else if (c.road == Count5)
      ctrl->useItem(r, {.useNum = 5});
    else
      ctrl->useItem(r);
    // The client's own tips, before the server's refusal of a record it does not hold comes back.
    const std::vector<std::string> shown = tips();
    std::vector<std::string> want;
    // For the first case "use_item ID 0 0" becomes "use_item 800020 0 0". Each listed message must
    // contain ID: without it find returns npos and replace throws std::out_of_range.
    for (std::string m : c.messages) want.push_back(m.replace(m.find("ID"), 2, id));
    // sent() settles the connection, which lets the server's replies in. That is why the tips were
    // copied before this call.
    EXPECT_EQ(sent(), want);
    if (c.tip.empty())
      EXPECT_TRUE(shown.empty()) << (shown.empty() ? "" : shown.front());
    else
      EXPECT_EQ(shown, std::vector<std::string>{c.tip});
    const auto* d = dialog();
    EXPECT_EQ(d != nullptr, !c.dialog.empty());
    // Only a part of the text is compared, so the wording around it may change.
    if (d && !c.dialog.empty()) { EXPECT_NE(d->text.find(c.dialog), std::string::npos) << d->text; }
    // A window or jump is recognised by the line that opening a view by name writes to the log.
    if (!c.opened.empty()) { EXPECT_TRUE(log.contains("open UI : " + c.opened)); }
    ++grid;
  }
}

// Opening a dialog must send nothing. What a button does depends on the item: button 1 takes the
// jade's experience, but for the wing pill it leads to the wing view, and only button 2 uses the
// pill.
TEST_F(BagUseTest, ConfirmationsSendOnlyOnTheirButton) {
  auto& t = game::TipController::instance();
  // The low jade: OK hands the jade's experience over.
  const Value jade = place(20, 5043001, {{10, 100}});
  ctrl->useItem(jade);
  EXPECT_TRUE(sent().empty());
  ASSERT_TRUE(t.press(t.topConfirm(), 1));
  EXPECT_EQ(sent(), std::vector<std::string>{"take_item_exp 0 [800020]"});
  // The wing pill: button 1 upgrades the wings (a jump), button 2 uses it.
  home.clearReceived();
  const Value wing = place(21, 5022030);
  {
    CapturedLog log;
    ctrl->useItem(wing);
    ASSERT_TRUE(t.press(t.topConfirm(), 1));
    EXPECT_TRUE(log.contains("open UI : wingView"));
    EXPECT_TRUE(sent().empty());
  }
  // The first dialog was answered with button 1, so the pill is used again to get a new one for
  // button 2.
  ctrl->useItem(wing);
  ASSERT_TRUE(t.press(t.topConfirm(), 2));
  EXPECT_EQ(sent(), std::vector<std::string>{use(800021)});
}

TEST_F(BagUseTest, OnTheCrossServerABarredItemIsUsedByNoRoad) {
  const Value order = place(20, 5023011);
  // On a map that allows summons, the map check cannot be what refuses the order.
  game::MainPlayData::instance().mapId = 999;
  auto& t = game::TipController::instance();
  game::GameData::instance().netServerId = 10001;
  // The roads take different arguments for the same item: the record, its grid and its type.
  const std::vector<std::function<void()>> roads = {[&] { ctrl->useItem(order); }, [&] { ctrl->userItem(20); },
                                                    [&] { ctrl->userItemById(5023011); }};
  for (size_t i = 0; i < roads.size(); ++i) {
    SCOPED_TRACE(i);
    roads[i]();
    ASSERT_NE(t.topConfirm(), 0);
    EXPECT_EQ(t.dialog(t.topConfirm())->text, "跨服屏蔽此功能，请返回本服。确认退出跨服？");
    // Button 2 declines and closes the dialog. Left open, it would satisfy the next round's check
    // without that road having asked anything.
    t.press(t.topConfirm(), 2);
  }
  // Declining sent nothing on any of the three roads. Only button 1, pressed below, sends
  // leave_cross_server, which has no arguments.
  EXPECT_TRUE(sent().empty());
  ctrl->useItem(order);
  t.press(t.topConfirm(), 1);
  EXPECT_EQ(sent(), std::vector<std::string>{"leave_cross_server"});
}

// Within the merge week the merge count decides: after the first merge the item's own link is
// followed, after the second the merge activity opens, and after the third the item is simply
// used.
TEST_F(BagUseTest, TheSacrificeItemFollowsTheMergeCount) {
  struct Case {
    int64_t merges;
    std::string opened;
    bool used;
  } cases[] = {{1, "forgeView", false}, {2, "mergeActView", false}, {3, "", true}};
  auto& gd = game::GameData::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.merges);
    // The client learns the merge count from the server's answer about system 5013, where key 1
    // holds it. The test therefore sets it on the server, asks for it and waits.
    home.setSystemData(5013, {{{1, c.merges}}, {}});
    game::GlobalController::instance().querySystemInfo(5013);
    answer();
    ASSERT_EQ(gd.getServerMergetCnt(), c.merges);
    // Day 7 still lies within the merge week. On day 9 the item is used whatever the link says, as
    // a case of the table above shows.
    gd.mergeDay = 7;
    home.clearReceived();
    CapturedLog log;
    ctrl->useItem(place(20, 5025401));
    EXPECT_EQ(sent().size(), c.used ? 1u : 0u);
    if (!c.opened.empty()) { EXPECT_TRUE(log.contains("open UI : " + c.opened)); }
  }
}

TEST_F(BagUseTest, ADieFollowsTheGridRoadAndStillShowsItsTips) {
  // Level 1 suits the lucky die, whose row asks for no level, but not the super die, which asks
  // for 80. The super die is refused without a message or a level tip, yet its chat line and
  // flying picture still appear.
  game::MainPlayData::instance().setAttr("level", Value(1));
  struct Case {
    int64_t type;
    bool sends;
    std::string chat;
  } cases[] = {{5026001, true, "<font color='#bc19d4'>高级幸运爆率+1</font>"},
               {5026002, false, "<font color='#e5b521'>超级幸运爆率+1</font>"}};
  int64_t grid = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    home.clearReceived();
    auto& t = game::TipController::instance();
    t.clear();
    // The effects are counted before the use, and only newer ones are searched below, so the first
    // die's picture cannot pass for the second's.
    const size_t effects = t.effects().size();
    ctrl->useItem(place(grid, c.type));
    ASSERT_FALSE(t.shown().empty());
    EXPECT_EQ(t.shown().back().text, c.chat);
    EXPECT_EQ(sent().size(), c.sends ? 1u : 0u);
    bool fly = false;
    for (size_t i = effects; i < t.effects().size(); ++i) fly = fly || t.effects()[i].kind == "flyImg";
    EXPECT_TRUE(fly);
    ++grid;
  }
}

TEST_F(BagUseTest, TheTeleportStonesAreThrottled) {
  const int64_t stone = server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 20, 5061001, 3);
  // The stones were put after the player entered the world, so the client has to ask for the bag
  // again before it knows them.
  core::Network::instance().sendMsg("query_package", {Value(PT::PACKAGE_TYPE_NORMAL)});
  answer();
  game::TipController::instance().clear();
  ctrl->userItemById(5061001);
  // The second tap falls within the wait started by the first, so it sends nothing and shows the
  // tip.
  ctrl->userItemById(5061001);
  EXPECT_EQ(sent(), std::vector<std::string>{use(stone)});
  EXPECT_EQ(tips(), std::vector<std::string>{"操作太频繁了"});
  // The random stone shares the wait; with none in the bag the tap still arms it.
  run(0.9, 0.05);
  ctrl->userItemById(5061002);
  ctrl->userItemById(5061001);
  EXPECT_EQ(sent().size(), 1u);
  EXPECT_EQ(tips(), (std::vector<std::string>{"操作太频繁了", "操作太频繁了"}));
  run(0.9, 0.05);
  ctrl->userItemById(5061001);
  // The messages were not cleared in between: one from the first tap and one from this last tap.
  EXPECT_EQ(sent().size(), 2u);
}

TEST_F(BagUseTest, TheBadgeNamesAnotherRecordAfterItsItemIsUsedUp) {
  // The badge is worked out with a delay, so 0.6 s pass before each look at it. The pair is the
  // grid and the item type.
  run(0.6, 0.05);
  ASSERT_TRUE(ctrl->checkBagItemRed());
  EXPECT_EQ(ctrl->badge(), (std::pair<int64_t, int64_t>{1, 5010001}));
  place(30, 5010001);
  ctrl->useItem(first(5010001));
  // The stack held 5 potions. The use above took one, as a count of 0 uses one, and these 4 take
  // the rest, so the server removes the record and the badge must move to grid 30.
  core::Network::instance().sendMsg("use_item", {Value(potion), Value(4), Value(0)});
  answer();
  run(0.6, 0.05);
  EXPECT_EQ(ctrl->badge(), (std::pair<int64_t, int64_t>{30, 5010001})) << "the stack at grid 1 is gone";
}

// Experience is stored under key 10 and inner power under key 11, and each jade heeds only its own
// key: 5044001 with 100 under key 10 gets no dot. The potion gets none either, although its row
// has red_pot 1.
TEST_F(BagUseTest, JadeRedDotsNeedAFullJadeOfTheirSet) {
  struct Case {
    int64_t type, key, stored;
    bool jyy, ngy;
  } cases[] = {{5043004, 10, 100, true, false}, {5043004, 10, 99, false, false}, {5044001, 11, 100, false, true},
               {5044001, 10, 100, false, false}, {5010001, 10, 100, false, false}};
  int64_t grid = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const Value r = place(grid++, c.type, {{c.key, c.stored}});
    EXPECT_EQ(game::BagController::checkRedDot_jyy(r), c.jyy);
    EXPECT_EQ(game::BagHooks::itemBadge()(r), c.ngy) << "the inner-power jade marks its own";
    EXPECT_EQ(game::BagController::checkItemRedDot(r), c.jyy || c.ngy);
  }
  // An empty record is a valid argument and has no red dot.
  EXPECT_FALSE(game::BagController::checkItemRedDot(Value()));
}

// The stand-in's answers to the uses the roads now send.
TEST_F(BagUseTest, TheServerKeepsTheDailyPillLimitAndConsumesMapsAndDice) {
  // No answer is awaited between the uses. All ten pass the client's check, since the count of
  // today's uses comes back from the server: 20 pills less 10 leave 10.
  for (int i = 0; i < 10; ++i) ctrl->useItem(first(4020101));
  answer();
  EXPECT_EQ(ctrl->getItemCount(4020101), 10);
  EXPECT_EQ(game::MainPlayData::instance().getModuleData(MT::MODULE_TYPE_METEMPSYCHOSIS).get(4020101).asInt(), 10);
  game::TipController::instance().clear();
  ctrl->useItem(first(4020101));
  EXPECT_EQ(tips(), std::vector<std::string>{"当日最多使用10个"});
  // Sent directly, the message skips the client's refusal and shows that the server checks the
  // limit on its own.
  core::Network::instance().sendMsg("use_item", {Value(pill), Value(0), Value(0)});  // sent anyway
  answer();
  EXPECT_EQ(ctrl->getItemCount(4020101), 10) << "the server refuses the eleventh too";

  game::GameData::instance().openDay = 10;  // the stand-in's server is on its first day
  ctrl->useItem(first(5025101));
  answer();
  EXPECT_EQ(ctrl->getItemCount(5025101), 1);
  // resetCase cleared the dig tag, so it is the use of the map that lets the digging be shown.
  EXPECT_TRUE(game::DigTreasureController::canShow());
  ctrl->useItem(first(5026001));
  answer();
  EXPECT_EQ(ctrl->getItemCount(5026001), 1);
  // A count above the stack is refused.
  core::Network::instance().sendMsg("use_item", {Value(die), Value(5), Value(0)});
  answer();
  EXPECT_EQ(ctrl->getItemCount(5026001), 1);
}

// The random stone used while walking a path: the walk's goal and its
// completion action are handed to the scene as a pending walk link of the
// current map before the player stops, on the shipped tables and map.
struct WalkingView : scene::SceneViewPort {
  // Apart from the walk and the stop the view does nothing. The test sets walk by hand and reads
  // stops afterwards.
  void onServerEntityMove(int64_t, double, double, int, int) override {}
  bool hasActor(int64_t) const override { return true; }
  void stopActor(int64_t, int) override {}
  void actorIdle(int64_t) override {}
  void actorMoveToOne(int64_t, int) override {}
  void mainPlayerTryMovePath() override {}
  void stopMainPlayerMove() override {
    ++stops;
    // Stopping discards the walk, so code that stops the player first finds no goal left to hand
    // over. The test thereby checks the order of the two steps.
    walk.reset();
  }
  bool mainPlayerIsMoving() const override { return walk.has_value(); }
  std::optional<MainPlayerWalk> mainPlayerWalk() const override { return walk; }
  std::optional<MainPlayerWalk> walk;
  int stops = 0;
};

// Unlike BagUseTest, this fixture runs the real scene controller next to the bag, with WalkingView
// as its view.
class BagStoneWalkTest : public nettest::ConnectionFixture {
 protected:
  void SetUp() override {
    ConnectionFixture::SetUp();
    auto& net = core::Network::instance();
    // The fixture's own listener is removed and put back for login_roles alone, so that the other
    // messages of entering a map are left to the controllers created below.
    net.unregisterCtrl(world.get());
    net.registerCtrlSocketLister(world.get(), *home.server2client().idOf("login_roles"));
    server = std::make_unique<gameserver::Bag>(home);
    // Put before the connection is made, the stones arrive with the bag on entering and need no
    // separate query.
    stone = server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 1, 5061002, 3);
    // The factory is set before the scene controller starts, so that its view is the one the test
    // holds. It captures this fixture, so TearDown must clear it.
    game::SceneController::services().makeView = [this] { return view; };
    scene = core::create<game::SceneController>(game::ModuleId::Scene);
    scene->init();
    bag = core::create<game::BagController>(game::ModuleId::Bag);
    bag->init();
    game::MainController::instance().reqConnect();
    ASSERT_TRUE(pumpUntil([&] { return scene->getCurSceneId() != 0; })) << "never entered a map";
    settle();
    run(0.4, 0.05);
  }
  void TearDown() override {
    game::SceneController::services().makeView = nullptr;
    bag->withdraw();
    bag.reset();
    scene->withdraw();
    scene.reset();
    ConnectionFixture::TearDown();
  }
  std::shared_ptr<WalkingView> view = std::make_shared<WalkingView>();
  std::unique_ptr<gameserver::Bag> server;
  std::shared_ptr<game::SceneController> scene;
  std::shared_ptr<game::BagController> bag;
  int64_t stone = 0;
};

TEST_F(BagStoneWalkTest, TheRandomStoneHandsTheWalkOverAndStopsThePlayer) {
  ASSERT_TRUE(scene->hasView());
  ASSERT_EQ(bag->getItemCount(5061002), 3);
  int arrived = 0;
  // The goal and the counting action let the test recognise this very walk in the pending link.
  view->walk = scene::SceneViewPort::MainPlayerWalk{480, 320, [&] { ++arrived; }};
  bag->userItemById(5061002);
  const auto& link = scene->teleport().pendingLink();
  ASSERT_TRUE(link.has_value());
  EXPECT_EQ(link->kind(), game::HudDefine::TaskLinkType::movepath);
  // Fields 2 to 4 of the link are the map and the goal's two coordinates, so the walk can be
  // resumed only on the map it belongs to.
  EXPECT_EQ(link->number(2), scene->getCurSceneId());
  EXPECT_EQ(link->number(3), 480);
  EXPECT_EQ(link->number(4), 320);
  ASSERT_TRUE(link->callback);
  link->callback();
  EXPECT_EQ(arrived, 1) << "the walk's own completion runs at the end of the resumed walk";
  EXPECT_EQ(view->stops, 1);
  settle();
  ASSERT_EQ(home.received("use_item").size(), 1u);
  EXPECT_EQ(home.received("use_item")[0].args[0].asInt(), stone);

  // The return stone stops the player without handing a walk over.
  server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 2, 5061001, 1);
  core::Network::instance().sendMsg("query_package", {Value(PT::PACKAGE_TYPE_NORMAL)});
  settle();
  // 1.2 s outlast both the link's life and the shared wait between stones, so the return stone is
  // not refused as too frequent.
  run(1.2, 0.05);
  EXPECT_FALSE(scene->teleport().pendingLink().has_value()) << "the link lives 1 s";
  // The player is walking again. That no link appears below is therefore due to the return stone
  // and not to the lack of a walk.
  view->walk = scene::SceneViewPort::MainPlayerWalk{100, 100, nullptr};
  bag->userItemById(5061001);
  EXPECT_EQ(view->stops, 2);
  EXPECT_FALSE(scene->teleport().pendingLink().has_value());
}

}  // namespace
