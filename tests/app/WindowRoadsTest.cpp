// Windows and settings in the client booted as main boots it: the settings
// survive what fails elsewhere, the town's NPCs and the system menu open
// their windows, and the bounty page counts its experience by level.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ClientBootFixture.h"
#include "config/AttributeConsts.h"
#include "core/UIUtil.h"
#include "platform/qv/DrawList.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/task/constData/taskConst.h"
#include "qvgame/task/taskController.h"
#include "qvgame/task/view/taskWindows.h"
#include "support/Probe.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/DailyTasks.h"
#include "tools/gameserver/ExpJade.h"
#include "tools/gameserver/InviteCodes.h"
#include "tools/gameserver/ServerCalendar.h"
#include "tools/gameserver/SkyBook.h"
#include "tools/gameserver/Summons.h"
#include "tools/gameserver/Teams.h"
#include "core/base/EventBus.h"
#include "core/net/ScriptInit.h"
#include "qvgame/chat/ChatController.h"
#include "qvgame/down/constData/downConst.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/set/constData/setConst.h"
#include "qvgame/set/setController.h"
#include "qvgame/tip/TipController.h"

namespace {

using core::Value;
namespace S = game::setConst;

class WindowRoadsTest : public apptest::ClientBootFixture {
 protected:
  WindowRoadsTest() : ClientBootFixture("roadacc", {0, "行者", 11, 60, 1}) { daily.usePurse(shop); }
  // The stand-in as its executable runs it: the bag, the daily tasks, the
  // summons and the sky book.
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::DailyTasks daily{server};
  gameserver::Summons summons{server, bag};
  gameserver::SkyBook skyBook{server, bag};
  gameserver::InviteCodes inviteCodes{server};
  gameserver::ExpJade expJade{server, bag};

  int64_t roleId() const { return game::MainPlayData::instance().playerId; }
  // A widget's rectangle on the screen.
  engine::Rect onScreen(const std::string& path) {
    qv::Widget& w = host.get(path);
    const engine::Vec2 a = w.convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 b = w.convertToWorldSpace(engine::Vec2(w.getWidth(), w.getHeight()));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
  }
  // The map corner's switch turns the skill corner into the system menu.
  void openSystemMenu() {
    ASSERT_TRUE(until([&] { return opened("hudrSystem"); }));
    ASSERT_TRUE(host.click("change_menu"));
    until([] { return false; }, 0.4);  // the menu slides up
  }
  // Into the world, then a window through its system menu button.
  void openFromTheMenu(const std::string& button, const std::string& window) {
    ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
    ASSERT_NO_FATAL_FAILURE(openSystemMenu());
    ASSERT_TRUE(host.click(button));
    ASSERT_TRUE(until([&] { return opened(window); }, 3));
    until([] { return false; }, 0.3);
    // The starting kit's wear offer floats over every window until tapped
    // away; a slow build may raise it just now.
    core::UI::instance().close("showSkillAndEquipTip");
    until([] { return false; }, 0.1);
  }
  bool tipped(const std::string& part) {
    for (const std::string& t : game::TipController::instance().tips())
      if (t.find(part) != std::string::npos) return true;
    return false;
  }
};

// A settings write stands until the next record: another feature's refused
// write and a dropped connection leave it, and no failure is told.
TEST_F(WindowRoadsTest, ASettingsWriteStandsWhenAnotherWriteIsRefusedOrTheConnectionDrops) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* settings = game::setController::instance();
  ASSERT_NE(settings, nullptr);
  ASSERT_TRUE(until([&] { return settings->enter; }));
  until([] { return false; }, 0.5);  // the entry's fill of the defaults comes back first
  server.setSilent(true);  // the writes below get no answer
  settings->setSetValue(S::BH_HP_VALUE, 7);
  settings->setSetValue(S::XT_SHOW_ID + 3, 1);
  ASSERT_TRUE(until([&] { return server.count("set_module_data") >= 2; }));
  server.systemFailed(*core::PacketID("set_module_data"), 2);
  until([] { return false; }, 0.3);
  EXPECT_EQ(settings->getValueByKey(S::BH_HP_VALUE), 7) << "another write's refusal";
  server.setSilent(false);
  server.dropConnections();
  until([] { return false; }, 0.5);
  EXPECT_EQ(settings->getValueByKey(S::BH_HP_VALUE), 7) << "the dropped connection";
  EXPECT_EQ(settings->getValueByKey(S::XT_SHOW_ID + 3), 1);
  EXPECT_FALSE(tipped("设置保存失败"));
}

// Talking to a town NPC opens its window: the daily-task panels, the shop,
// the sky book, the warehouse, the recycle page, the daily task's window, the
// invite code window and the experience stone.
TEST_F(WindowRoadsTest, TheTownsNpcsOpenTheirWindows) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  struct Case {
    int64_t npc;
    int x, y;  // a cell beside the NPC
    const char* window;
  } cases[] = {
      {10230, 12, 8, "HudExpTask"},   {10231, 27, 8, "HudPrestigeTask"}, {10241, 12, 22, "HudDragonTask"},
      {10232, 20, 22, "taskTianShu"},
      {10102, 15, 10, "bagShopView"}, {10103, 24, 10, "CangKuView"},     {10105, 27, 22, "HuiShouView"},
      {10233, 36, 10, "taskInfoView"}, {10234, 36, 21, "getInviteCode"}, {10235, 38, 24, "hudExpstone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    ASSERT_TRUE(server.placeRole(roleId(), c.x, c.y));
    server.clearReceived();
    core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(c.npc));
    ASSERT_TRUE(until([&] { return server.count("trigger_npc") > 0; }));
    EXPECT_TRUE(until([&] { return opened(c.window); }, 3));
    core::UI::instance().close(c.window);
    ASSERT_TRUE(until([&] { return !opened(c.window); }, 2));
  }
}

// A rise of combat power floats its "+N" over the world: the renderer draws
// it before the main screen's system menu and before an open window, so both
// stand over it where they meet it.
TEST_F(WindowRoadsTest, TheCombatPowerRiseFloatsUnderTheSystemMenuAndTheWindows) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(host.click("change_menu"));
  ASSERT_TRUE(until([&] { return opened("hudrSystem") && host.get("hudrSystem").isVisibleInTree(); }, 3));
  ASSERT_TRUE(host.click("bagBtn"));
  ASSERT_TRUE(until([&] { return opened("bagBaseView"); }, 3));
  namespace A = AttributeConsts;
  server.push("role_attribute", {Value(roadRole), Value(int64_t{A::_ROLEATTRIB_COMBAT_POWER}), Value(int64_t{900000})});
  qv::Widget* label = nullptr;
  ASSERT_TRUE(until([&] {
    label = host.find("hudFightChangeTips/fight_value");
    return label && label->isVisible() && label->getParent()->isVisible() && label->getText().rfind("+", 0) == 0;
  }, 5)) << "no rise floated";
  // Where each tree's drawing begins and ends in the frame.
  qv::RenderVisitor visitor;
  qv::RecordingRenderer frame;
  visitor.renderFrame(qv::defaultRenderRoots(), frame);
  auto within = [](const engine::Node* n, const engine::Node* root) {
    for (; n; n = n->getParent())
      if (n == root) return true;
    return false;
  };
  auto drawnBy = [&](const std::string& view, bool firstOne) -> std::optional<size_t> {
    core::View* v = core::UI::instance().getOpenedUI(view);
    if (!v || !v->ui()) return std::nullopt;
    std::optional<size_t> at;
    const auto& cmds = frame.commands();
    for (size_t i = 0; i < cmds.size(); ++i)
      if (within(cmds[i].node, v->ui()) && (!at || !firstOne)) at = i;
    return at;
  };
  const auto rise = drawnBy("HudFightChangeTips", false);
  ASSERT_TRUE(rise.has_value()) << "the rise was not drawn";
  for (const char* over : {"hudrSystem", "bagBaseView"}) {
    SCOPED_TRACE(over);
    const auto first = drawnBy(over, true);
    ASSERT_TRUE(first.has_value());
    EXPECT_LT(*rise, *first) << "the rise is drawn over " << over;
  }
}

// The experience-pool envoy's stone shows the pool's experience of today and
// leads to the pool's claim; below VIP 2 the claim leads to the recharge page
// and asks the server nothing. From VIP 2 the claim asks the server, which
// judges the VIP level and the pool by its own records: the pool's experience
// goes to the role and the stone reads 0; a server that keeps VIP 1, and an
// empty pool, refuse with their texts.
TEST_F(WindowRoadsTest, TheExperienceStoneLeadsToThePoolsClaim) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto openTheStone = [&] {
    ASSERT_TRUE(server.placeRole(roleId(), 38, 24));
    core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(int64_t{10235}));
    ASSERT_TRUE(until([&] { return opened("hudExpstone"); }, 3));
    until([] { return false; }, 0.3);
  };
  auto claim = [&] {
    // The starting kit's wear offer and the first-recharge bubble stand aside.
    for (const char* aside : {"showSkillAndEquipTip", "hudSCTips"}) core::UI::instance().close(aside);
    until([] { return false; }, 0.1);
    ASSERT_TRUE(host.click("hudExpstone/wt1"));
    ASSERT_TRUE(until([&] { return opened("hudExpfindback"); }, 3));
    ASSERT_TRUE(host.click("hudExpfindback/s_getBtn"));
    EXPECT_TRUE(until([&] { return !opened("hudExpfindback"); }, 2));
  };
  ASSERT_NO_FATAL_FAILURE(openTheStone());
  EXPECT_EQ(host.get("hudExpstone/exp_num").getText(), "0") << "the pool of today is empty";
  ASSERT_LT(game::MainPlayData::instance().getVip(), 2);
  server.clearReceived();
  ASSERT_NO_FATAL_FAILURE(claim());
  EXPECT_TRUE(until([&] { return opened("tequanCzPage"); }, 3)) << "the claim did not lead to the recharge page";
  EXPECT_EQ(server.count("get_expitem_pool_exp"), 0u);
  core::UI::instance().close("tequanBaseView");
  until([] { return false; }, 0.2);

  // VIP 2 on the client, the server still keeping VIP 1: refused, the pool stays.
  int64_t serverVip = 1;
  expJade.vipOf = [&](int64_t) { return serverVip; };
  expJade.addToPool(roleId(), 1234567);
  server.push("role_attribute",
              {Value(roadRole), Value(int64_t{AttributeConsts::_ROLEATTRIB_VIP_LEVEL}), Value(int64_t{2})});
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getVip() == 2; }, 3));
  ASSERT_TRUE(until([&] { return host.get("hudExpstone/exp_num").getText() == "123万"; }, 3))
      << "the stone reads " << host.get("hudExpstone/exp_num").getText();
  auto& me = game::MainPlayData::instance();
  const int64_t level = me.getLevel(), exp = me.attr("exp").asInt();
  ASSERT_NO_FATAL_FAILURE(claim());
  ASSERT_TRUE(until([&] { return tipped("VIP等级不足"); }, 3)) << "the server's VIP refusal was not told";
  EXPECT_EQ(server.count("get_expitem_pool_exp"), 1u);
  EXPECT_FALSE(opened("tequanCzPage"));
  EXPECT_EQ(host.get("hudExpstone/exp_num").getText(), "123万");

  // The server keeps VIP 2: the pool's experience is the role's, the stone reads 0.
  serverVip = 2;
  ASSERT_NO_FATAL_FAILURE(claim());
  ASSERT_TRUE(until([&] { return host.get("hudExpstone/exp_num").getText() == "0"; }, 3)) << "the pool was not emptied";
  EXPECT_TRUE(until([&] { return me.getLevel() > level || me.attr("exp").asInt() >= exp + 1234567; }, 3))
      << "the pool's experience did not reach the role";
  EXPECT_EQ(game::HudController::instance()->getExpPoolExp(1), 0);

  // A second claim of the empty pool: refused with its text.
  ASSERT_NO_FATAL_FAILURE(claim());
  EXPECT_TRUE(until([&] { return tipped("经验池中没有可领取的经验"); }, 3));
  EXPECT_FALSE(tipped("系统错误"));
}

// The invite envoy's window: below ten rebirths or VIP 5 the take is refused
// with the tip and sends nothing; once the role has them, the confirmed take
// asks the server and shows the code it hands out, the same code again on a
// second ask. A server that keeps a lower VIP level than the client was told
// refuses with its own text.
TEST_F(WindowRoadsTest, TheInviteEnvoysWindowShowsTheServersCodeOrItsRefusal) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  int64_t serverVip = 5;
  inviteCodes.vipOf = [&](int64_t) { return serverVip; };
  inviteCodes.rebirthsOf = [](int64_t) { return int64_t{10}; };
  auto& tips = game::TipController::instance();
  auto takes = [&] {
    size_t n = 0;
    for (const gameserver::Received& r : server.received("trigger_npc"))
      n += !r.args.empty() && r.args[0].isNumber() && r.args[0].asInt() == gameserver::InviteCodes::kCodeNpc;
    return n;
  };
  auto tipsOf = [&](const std::string& part) {
    size_t n = 0;
    for (const std::string& t : tips.tips()) n += t.find(part) != std::string::npos;
    return n;
  };
  const std::string tooWeak = "达到10转及VIP5才能领取邀请码";
  auto confirmTake = [&] {
    ASSERT_TRUE(host.click("btn_getcode"));
    ASSERT_TRUE(until([&] { return tips.topConfirm() != 0; }, 3)) << "no confirmation";
    EXPECT_NE(tips.dialog(tips.topConfirm())->text.find("确认领取新的邀请码吗？"), std::string::npos);
    ASSERT_TRUE(tips.press(tips.topConfirm(), 1));
  };
  ASSERT_TRUE(server.placeRole(roleId(), 36, 21));
  core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(int64_t{10234}));
  ASSERT_TRUE(until([&] { return opened("getInviteCode"); }, 3));
  until([] { return false; }, 0.3);
  EXPECT_FALSE(host.get("btn_copy").isVisibleInTree()) << "no code yet";

  // Level 60 without rebirths: refused here, nothing asked.
  ASSERT_TRUE(host.click("btn_getcode"));
  EXPECT_TRUE(until([&] { return tipsOf(tooWeak) > 0; }, 3));
  EXPECT_EQ(tips.topConfirm(), 0);
  EXPECT_EQ(takes(), 0u);

  // Ten rebirths below VIP 5: the same tip, nothing asked, and no recharge
  // page: the take's level rule is told, not sold.
  namespace A = AttributeConsts;
  server.push("role_attribute", {Value(roadRole), Value(int64_t{A::_ROLEATTRIB_METEM_LEVEL}), Value(int64_t{10})});
  server.push("role_attribute", {Value(roadRole), Value(int64_t{A::_ROLEATTRIB_VIP_LEVEL}), Value(int64_t{4})});
  ASSERT_TRUE(until([] { return game::MainPlayData::instance().getAllLevel() >= 10000 &&
                                game::MainPlayData::instance().getVip() == 4; }, 10));
  const size_t belowVip = tipsOf(tooWeak);
  ASSERT_TRUE(host.click("btn_getcode"));
  EXPECT_TRUE(until([&] { return tipsOf(tooWeak) > belowVip; }, 3));
  EXPECT_EQ(tips.topConfirm(), 0);
  EXPECT_EQ(takes(), 0u);
  EXPECT_FALSE(opened("tequanCzPage"));
  EXPECT_TRUE(opened("getInviteCode"));

  // Ten rebirths and VIP 5 as the client is told, while the server keeps VIP 4.
  server.push("role_attribute", {Value(roadRole), Value(int64_t{A::_ROLEATTRIB_VIP_LEVEL}), Value(int64_t{5})});
  ASSERT_TRUE(until([] { return game::MainPlayData::instance().getAllLevel() >= 10000 &&
                                game::MainPlayData::instance().getVip() == 5; }, 10));
  serverVip = 4;
  const size_t refusedBefore = tipsOf(tooWeak);
  ASSERT_NO_FATAL_FAILURE(confirmTake());
  ASSERT_TRUE(until([&] { return takes() == 1; }, 3)) << "the confirmed take asked nothing";
  EXPECT_TRUE(until([&] { return tipsOf(tooWeak) > refusedBefore; }, 3)) << "the server's refusal was not shown";
  EXPECT_EQ(inviteCodes.codeOf(roadRole), "");
  EXPECT_EQ(host.get("s_leftcnt").getText(), "1");

  // The server keeps VIP 5: the code arrives and shows, and no more are left.
  serverVip = 5;
  ASSERT_NO_FATAL_FAILURE(confirmTake());
  ASSERT_TRUE(until([&] { return !inviteCodes.codeOf(roadRole).empty(); }, 3));
  const std::string code = inviteCodes.codeOf(roadRole);
  EXPECT_TRUE(until([&] { return host.get("s_input").getText() == code; }, 3)) << "the code was not shown";
  EXPECT_TRUE(host.get("btn_copy").isVisibleInTree());
  EXPECT_TRUE(until([&] { return host.get("s_leftcnt").getText() == "0"; }, 3));
  ASSERT_TRUE(host.click("btn_getcode"));
  EXPECT_TRUE(until([&] { return tipped("领取邀请码的次数已满，无法领取更多邀请码"); }, 3));
  EXPECT_EQ(takes(), 2u) << "a take past the limit reached the server";

  // Opened again, the window shows the code kept in the role's record.
  core::UI::instance().close("getInviteCode");
  ASSERT_TRUE(until([&] { return !opened("getInviteCode"); }, 2));
  core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(int64_t{10234}));
  ASSERT_TRUE(until([&] { return opened("getInviteCode"); }, 3));
  EXPECT_TRUE(until([&] { return host.get("s_input").getText() == code; }, 3));
  core::UI::instance().close("getInviteCode");
}

// The system menu carries the download screen's entry while its gift is not taken.
TEST_F(WindowRoadsTest, TheSystemMenuOpensTheDownloadScreen) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(openSystemMenu());
  ASSERT_TRUE(until([&] { return host.find("sysBtn7") != nullptr; }, 3)) << "no download entry in the menu";
  ASSERT_TRUE(host.click("sysBtn7"));
  EXPECT_TRUE(until([&] { return opened("downView"); }, 3));
  core::UI::instance().close("downView");
  // Once the server records the gift as taken, the entry leaves the menu.
  constexpr int64_t kGift = GameConsts::MODULE_TYPE::MODULE_TYPE_DOWNLOAD_GIFT;
  server.setModule(roadRole, kGift, {{{game::downConst::GIFT_TAKEN_KEY, 1}}, {}});
  game::GlobalController::instance().queryModuleInfo(kGift);
  EXPECT_TRUE(until([&] { return host.find("sysBtn7") == nullptr; }, 3));
}

// The bounty page shows experience as a multiple of the level's experience
// base, and its go button closes the page's own window and follows the link.
TEST_F(WindowRoadsTest, TheBountyPageCountsExperienceByLevelAndGoLeavesItsWindow) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  game::TransportUtil::instance().split_event_by_str("@use,3,3002,1");
  ASSERT_TRUE(until([&] { return opened("RewardTask"); })) << "the jump link did not open the page";
  const int64_t level = game::MainPlayData::instance().getLevel();
  const double base = GameConsts::AWARD_COUNT_EXP(level);
  ASSERT_GT(base, 1);
  // The first row: one bounty token and twice the experience base.
  EXPECT_EQ(host.get("item_2/count").getText(), core::UIUtil::getFormatNum(2 * base).toText());
  ASSERT_TRUE(host.click("btn_go"));
  EXPECT_TRUE(until([&] { return !opened("RewardTask"); }, 5)) << "the go button leaves the page's window";
}

// Press and hold on the chat strip's talk button records through the voice
// service; the release sends; a finger dragged away cancels.
TEST_F(WindowRoadsTest, PressAndHoldOnTheChatStripsTalkButtonRecordsAndTheReleaseSends) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto& chat = game::ChatController::instance();
  ASSERT_TRUE(host.click("yuyinBtn"));
  until([] { return false; }, 0.3);  // the talk buttons rise into place
  ASSERT_TRUE(host.touchBegin("shijieBtn"));
  EXPECT_TRUE(chat.isRecording());
  EXPECT_TRUE(host.hasLog("SdkXunfei startSpeechRecognizer"));
  host.touchEnd();
  EXPECT_FALSE(chat.isRecording());
  EXPECT_TRUE(host.hasLog("SdkXunfei stopSpeechRecognizer"));
  EXPECT_FALSE(host.hasLog("SdkXunfei cancelSpeechRecognizer"));
  ASSERT_TRUE(host.touchBegin("shijieBtn"));
  host.touchMoveBy(0, 200);
  host.touchEnd();
  EXPECT_FALSE(chat.isRecording());
  EXPECT_TRUE(host.hasLog("SdkXunfei cancelSpeechRecognizer"));
  // The talk buttons speak through the chat window, made with its panel in though
  // the player never opened it: the guild button of a player without a guild
  // tells so and records nothing.
  ASSERT_NE(chat.window(), nullptr) << "the talk buttons speak through no chat window";
  EXPECT_FALSE(chat.window()->panelOut());
  ASSERT_TRUE(host.touchBegin("bangpaiBtn"));
  EXPECT_FALSE(chat.isRecording()) << "a guild line was recorded without a guild";
  host.touchEnd();
  const auto tips = game::TipController::instance().tips();
  EXPECT_NE(std::find(tips.begin(), tips.end(), std::string("你还没有加入帮派")), tips.end());
}

// The sky-book NPC's window claims a run for fragments: the server takes
// them, gives the award and counts the run; without fragments it refuses.
TEST_F(WindowRoadsTest, TheSkyBookWindowClaimsARunForItsFragments) {
  bag.put(roadRole, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL, 30, gameserver::SkyBook::kFragment, 5);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(server.placeRole(roadRole, 20, 22));
  core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(int64_t{10232}));
  ASSERT_TRUE(until([&] { return opened("taskTianShu"); }, 3));
  auto* bagCtrl = game::BagController::instance();
  ASSERT_TRUE(until([&] { return bagCtrl->getItemCount(gameserver::SkyBook::kFragment) == 5; }));
  server.clearReceived();
  ASSERT_TRUE(host.click("taskTianShu/btn1"));
  ASSERT_TRUE(until([&] { return bagCtrl->getItemCount(gameserver::SkyBook::kFragment) == 1; })) << "four fragments taken";
  EXPECT_TRUE(until([&] { return bagCtrl->getItemCount(gameserver::SkyBook::kAward) >= 1; }));
  EXPECT_TRUE(until([&] {
    return game::MainPlayData::instance().getModuleData(gameserver::SkyBook::kRecord).get(1).asInt() == 1;
  })) << "the run is counted";
  ASSERT_TRUE(host.click("taskTianShu/btn1"));  // one fragment left: refused
  ASSERT_TRUE(until([&] { return server.count("commit_sky_book") == 2; }));
  until([] { return false; }, 0.3);
  EXPECT_EQ(bagCtrl->getItemCount(gameserver::SkyBook::kFragment), 1);
}

// The daily task's window shows the task of its NPC and finishes the accepted
// experience task at once for its bound diamonds; its claim button then hands it in. With too few bound
// diamonds the server refuses with its text and the task runs on.
TEST_F(WindowRoadsTest, TheDailyTaskWindowShowsItsTaskAndQuickFinishesItForBoundDiamonds) {
  shop.setMoney(roadRole, gameserver::Purse::kBoundIngots, 25);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* tasks = game::taskController::instance();
  ASSERT_NE(tasks, nullptr);
  namespace MT = GameConsts::MODULE_TYPE;
  auto record = [&] { return tasks->getRCTaskData(MT::MODULE_TYPE_EXP_TASK); };
  ASSERT_TRUE(until([&] { return !tasks->initRC(MT::MODULE_TYPE_EXP_TASK); }));
  ASSERT_TRUE(server.placeRole(roleId(), 36, 10));
  core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(int64_t{10233}));
  ASSERT_TRUE(until([&] { return opened("taskInfoView"); }, 3));
  // Open beside its NPC, the window shows the acceptable task.
  EXPECT_TRUE(until([&] { return host.find("taskInfoView/aceptBtn") && host.get("taskInfoView/aceptBtn").isVisibleInTree(); }));
  EXPECT_EQ(host.get("taskInfoView/s_count").getText(), "5");
  tasks->send_accept_day_task(300101);
  ASSERT_TRUE(until([&] { return record().get("state").asInt() == game::taskConst::RC_TASK_STATE_YIJIE; }));
  ASSERT_TRUE(until([&] { return host.find("taskInfoView/finishBtn") && host.get("taskInfoView/finishBtn").isVisibleInTree(); }));
  EXPECT_EQ(host.get("taskInfoView/s_xiaohao1").getText(), "消耗20元宝");
  server.clearReceived();
  ASSERT_TRUE(host.click("taskInfoView/finishBtn"));
  ASSERT_TRUE(until([&] { return record().get("state").asInt() == game::taskConst::RC_TASK_STATE_GET; }))
      << "the task stands finished";
  EXPECT_EQ(shop.money(roadRole, gameserver::Purse::kBoundIngots), 5);
  EXPECT_TRUE(until([] { return game::MainPlayData::instance().getBindGold() == 5; })) << "the balance is told";
  ASSERT_TRUE(until([&] { return host.find("taskInfoView/getBtn1") && host.get("taskInfoView/getBtn1").isVisibleInTree(); }));
  ASSERT_TRUE(host.click("taskInfoView/getBtn1"));
  ASSERT_TRUE(until([&] { return record().get(3).asInt() == 0; })) << "handed in";

  // The next attempt, with 5 bound diamonds left: refused with the server's text.
  tasks->send_accept_day_task(300101);
  ASSERT_TRUE(until([&] { return record().get("state").asInt() == game::taskConst::RC_TASK_STATE_YIJIE; }));
  ASSERT_TRUE(until([&] { return host.find("taskInfoView/finishBtn") && host.get("taskInfoView/finishBtn").isVisibleInTree(); }));
  ASSERT_TRUE(host.click("taskInfoView/finishBtn"));
  EXPECT_TRUE(until([&] { return tipped("货币不足"); }));
  EXPECT_FALSE(tipped("系统错误"));
  EXPECT_EQ(record().get("state").asInt(), game::taskConst::RC_TASK_STATE_YIJIE);
  EXPECT_EQ(shop.money(roadRole, gameserver::Purse::kBoundIngots), 5);
}

// The experience task's panel finishes the day's attempts at once: the
// server refuses a role under the gate by its own record (the client showed
// the second reincarnation), then, once it keeps that reincarnation, takes
// the first week's 20 bound diamonds for each attempt left and the panel
// reads none left.
TEST_F(WindowRoadsTest, TheExperiencePanelsOneKeyFinishUsesEveryAttemptLeftForBoundDiamonds) {
  shop.setMoney(roadRole, gameserver::Purse::kBoundIngots, 130);
  int64_t serverMetem = 0;
  daily.metemLevel = [&](int64_t) { return serverMetem; };
  // A server in its first week (opened two days ago on either clock's day).
  const int64_t openedOn = gameserver::ServerCalendar::dateOf(server.clockMillis() - 2 * 86400000LL);
  server.withWorld([&](gameserver::World&) { server.lockedSetDates(openedOn, 0); });
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* tasks = game::taskController::instance();
  ASSERT_NE(tasks, nullptr);
  namespace MT = GameConsts::MODULE_TYPE;
  auto record = [&] { return tasks->getRCTaskData(MT::MODULE_TYPE_EXP_TASK); };
  ASSERT_TRUE(until([&] { return !tasks->initRC(MT::MODULE_TYPE_EXP_TASK); }));
  server.push("role_attribute",
              {Value(roadRole), Value(int64_t{AttributeConsts::_ROLEATTRIB_METEM_LEVEL}), Value(int64_t{2})});
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getmetemLevel() == 2; }, 3));
  auto& tips = game::TipController::instance();
  auto oneKey = [&] {
    ASSERT_TRUE(server.placeRole(roleId(), 12, 8));
    core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(int64_t{10230}));
    ASSERT_TRUE(until([&] { return opened("HudExpTask"); }, 3));
    // Opened after the day's record came, the panel shows it at once.
    ASSERT_TRUE(until([&] { return host.find("HudExpTask/remain") && host.get("HudExpTask/remain").getText().find(">5/") != std::string::npos; }, 3));
    // A young server pushes the day's gameplay in a dialog over the panel.
    core::UI::instance().close("guide_wanfa_push");
    ASSERT_TRUE(until([] { return !core::UI::instance().isOpened("guide_wanfa_push"); }));
    ASSERT_TRUE(host.click("HudExpTask/yijianBtn"));
    ASSERT_TRUE(until([&] { return tips.topConfirm() != 0; }, 3)) << "no confirmation";
    EXPECT_NE(tips.dialog(tips.topConfirm())->text.find("花费100元宝立即完成所有经验任务"), std::string::npos);
    ASSERT_TRUE(tips.press(tips.topConfirm(), 1));
  };
  server.clearReceived();
  ASSERT_NO_FATAL_FAILURE(oneKey());
  ASSERT_TRUE(until([&] { return tipped("VIP等级不足"); }, 3)) << "the server's gate was not told";
  EXPECT_FALSE(tipped("系统错误"));
  EXPECT_EQ(server.count("one_key_finish"), 1u);
  EXPECT_EQ(shop.money(roadRole, gameserver::Purse::kBoundIngots), 130);
  EXPECT_EQ(record().get(1).asInt(), 5);

  serverMetem = 2;
  ASSERT_NO_FATAL_FAILURE(oneKey());
  ASSERT_TRUE(until([&] { return record().get(1).asInt() == 0; }, 3)) << "the attempts were not used";
  EXPECT_EQ(shop.money(roadRole, gameserver::Purse::kBoundIngots), 30);
  EXPECT_TRUE(until([] { return game::MainPlayData::instance().getBindGold() == 30; })) << "the balance is told";
}

// The daily task window's one-key finish: the server prices the attempts by
// its own stage of the server's age (40 bound diamonds from the second week),
// refuses a purse short of that with its text and leaves the record, then
// takes the price and the window reads no attempt left.
TEST_F(WindowRoadsTest, TheDailyTaskWindowsOneKeyFinishPaysTheStagesPricePerAttempt) {
  shop.setMoney(roadRole, gameserver::Purse::kBoundIngots, 199);
  daily.metemLevel = [](int64_t) { return int64_t{2}; };
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_GT(gameserver::GameServer::dayOfDate(server.startDate(), server.clockMillis()), 7) << "a server past its first week";
  auto* tasks = game::taskController::instance();
  ASSERT_NE(tasks, nullptr);
  namespace MT = GameConsts::MODULE_TYPE;
  auto record = [&] { return tasks->getRCTaskData(MT::MODULE_TYPE_EXP_TASK); };
  ASSERT_TRUE(until([&] { return !tasks->initRC(MT::MODULE_TYPE_EXP_TASK); }));
  ASSERT_TRUE(server.placeRole(roleId(), 36, 10));
  core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(int64_t{10233}));
  ASSERT_TRUE(until([&] { return opened("taskInfoView"); }, 3));
  auto shown = [&](const char* name) {
    return host.find(std::string("taskInfoView/") + name) && host.get(std::string("taskInfoView/") + name).isVisibleInTree();
  };
  ASSERT_TRUE(until([&] { return shown("yijianBtn"); }));
  EXPECT_EQ(host.get("taskInfoView/s_count").getText(), "5");
  server.clearReceived();
  // Five attempts at 40: one bound diamond short.
  ASSERT_TRUE(host.click("taskInfoView/yijianBtn"));
  ASSERT_TRUE(until([&] { return tipped("货币不足"); }, 3)) << "the shortage was not told";
  EXPECT_FALSE(tipped("系统错误"));
  EXPECT_EQ(server.count("one_key_finish"), 1u);
  EXPECT_EQ(shop.money(roadRole, gameserver::Purse::kBoundIngots), 199);
  EXPECT_EQ(host.get("taskInfoView/s_count").getText(), "5");
  EXPECT_TRUE(shown("yijianBtn"));

  shop.setMoney(roadRole, gameserver::Purse::kBoundIngots, 230);
  ASSERT_TRUE(host.click("taskInfoView/yijianBtn"));
  ASSERT_TRUE(until([&] { return host.get("taskInfoView/s_count").getText() == "0"; }, 3)) << "the window reads attempts left";
  EXPECT_EQ(shop.money(roadRole, gameserver::Purse::kBoundIngots), 30);
  EXPECT_TRUE(until([] { return game::MainPlayData::instance().getBindGold() == 30; })) << "the balance is told";
  EXPECT_EQ(record().get(1).asInt(), 0);
}

// The one-key window counts between one and the attempts left, prices them
// by the row it is given, and sends a coin shortage on for the server to
// judge; a diamond shortage closes it on the recharge prompt instead.
TEST_F(WindowRoadsTest, TheOneKeyWindowCountsTheAttemptsLeftAndLeavesACoinShortageToTheServer) {
  daily.metemLevel = [](int64_t) { return int64_t{2}; };
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* tasks = game::taskController::instance();
  ASSERT_NE(tasks, nullptr);
  namespace MT = GameConsts::MODULE_TYPE;
  ASSERT_TRUE(until([&] { return !tasks->initRC(MT::MODULE_TYPE_EXP_TASK) && !tasks->initRC(MT::MODULE_TYPE_MASTER_TASK); }));
  const int64_t left = tasks->getRCTaskData(MT::MODULE_TYPE_EXP_TASK).get(1).asInt();
  ASSERT_GT(left, 1);
  auto open = [&](int64_t kind, const Value& row) {
    auto v = std::dynamic_pointer_cast<game::taskFinishView>(core::UI::instance().open("taskFinishView"));
    EXPECT_TRUE(until([&] { return opened("taskFinishView"); }, 3));
    if (v) v->updateInfo(kind, row);
    return v;
  };
  auto& tips = game::TipController::instance();
  {
    auto v = open(MT::MODULE_TYPE_EXP_TASK, Value::table({{"gold", Value(1)}, {"money", Value(int64_t{2000000000})}}));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(host.get("taskFinishView/title").getText(), "一键完成");
    EXPECT_EQ(host.get("taskFinishView/shuoming").getText(), "一键完成并领取奖励");
    EXPECT_EQ(host.get("taskFinishView/s_count").getText(), std::to_string(left)) << "starts at the attempts left";
    EXPECT_EQ(v->price().currency, 3) << "the experience task is paid in coins";
    EXPECT_EQ(v->multiple(), 1);
    ASSERT_TRUE(host.click("taskFinishView/addBtn"));
    EXPECT_EQ(host.get("taskFinishView/s_count").getText(), std::to_string(left)) << "never above the attempts left";
    for (int64_t i = 0; i < left; ++i) ASSERT_TRUE(host.click("taskFinishView/jianBtn"));
    EXPECT_EQ(host.get("taskFinishView/s_count").getText(), "1") << "never below one";
    EXPECT_EQ(v->price().refusal, "金币不足") << "a coin shortage names the coins";
    server.clearReceived();
    ASSERT_TRUE(host.click("taskFinishView/doBtn"));
    ASSERT_TRUE(until([&] { return server.count("one_key_finish") == 1; }, 3)) << "a coin shortage is the server's to refuse";
    const auto sent = server.received("one_key_finish").back().args;
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].asInt(), 300101);
    EXPECT_EQ(sent[1].asInt(), 1);
    EXPECT_EQ(sent[2].asInt(), 1);
    EXPECT_TRUE(until([&] { return !opened("taskFinishView"); }));
  }
  until([] { return false; }, 0.3);  // the first window is gone
  // The prestige kind's record as the server sends it: none used, four allowed.
  auto& me = game::MainPlayData::instance();
  me.setLocalModuleInfo(MT::MODULE_TYPE_MASTER_TASK, 1, Value(int64_t{0}));
  me.setLocalModuleInfo(MT::MODULE_TYPE_MASTER_TASK, 2, Value(int64_t{4}));
  core::EventBus::instance().dispatchEvent(
      core::Event::ModuleInfoChange, Value::table({{"type", Value(int64_t{MT::MODULE_TYPE_MASTER_TASK})},
                                                   {"IntValues", me.getModuleData(MT::MODULE_TYPE_MASTER_TASK)}}));
  ASSERT_EQ(tasks->getRCTaskData(MT::MODULE_TYPE_MASTER_TASK).get(1).asInt(), 4);
  {
    auto v = open(MT::MODULE_TYPE_MASTER_TASK, Value::table({{"gold", Value(int64_t{2000000000})}}));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->price().currency, 0) << "the prestige task is paid in diamonds";
    EXPECT_EQ(v->taskId() / 100000, 4);
    EXPECT_EQ(v->price().refusal, "钻石不足");
    server.clearReceived();
    const int confirmsBefore = tips.topConfirm();
    ASSERT_TRUE(host.click("taskFinishView/doBtn"));
    EXPECT_TRUE(until([&] { return !opened("taskFinishView"); }));
    EXPECT_TRUE(until([&] { return tips.topConfirm() != 0 && tips.topConfirm() != confirmsBefore; }, 3)) << "no recharge prompt";
    EXPECT_EQ(server.count("one_key_finish"), 0u);
  }
}

// A team member's summons reaches the client as a main-screen tip; its
// window's go button sends the player beside the caller.
TEST_F(WindowRoadsTest, ATeamSummonsOpensItsWindowAndGoingSendsThePlayerToTheCaller) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  // The caller: a second player on a bare connection, who leads a team the client joins.
  server.addRole("caller", {0, "召唤者", 11, 30, 1});
  const int64_t callerRole = server.roles("caller").at(0).id;
  const int64_t order = bag.put(callerRole, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL, 1, gameserver::Summons::kTeamOrder);
  nettest::Probe caller;
  ASSERT_NO_FATAL_FAILURE(caller.enter(server, "caller", callerRole));
  ASSERT_TRUE(server.placeRole(callerRole, 20, 25));
  // The caller's bare connection is not stepped with the road: what it sends is
  // awaited on the server before the client's next frame, so the road's frames
  // do not depend on when its socket is read.
  caller.send("team_create", {});
  ASSERT_TRUE(server.waitUntil([&] { return server.teams().teamOf(callerRole).has_value(); }));
  core::Network::instance().sendMsg("apply_join_team", {Value(server.teams().teamOf(callerRole)->id), Value(roadRole)});
  ASSERT_TRUE(until([&] { return server.teams().teamOf(roadRole).has_value(); }));
  caller.send("use_item", {Value(order), Value(int64_t{0}), Value(int64_t{0})});
  ASSERT_TRUE(server.waitUntil([&] { return summons.waitingFor(roadRole) == 1; }));
  ASSERT_TRUE(until([&] { return host.find("tipIcon") != nullptr; }, 3)) << "no summons tip on the main screen";
  ASSERT_TRUE(host.click("tipIcon"));
  ASSERT_TRUE(until([&] { return opened("callMemberView"); }, 3));
  ASSERT_TRUE(host.click("callMemberView/btn2"));
  ASSERT_TRUE(until([&] { return server.count("respon_call") == 1; }));
  EXPECT_TRUE(until([&] { return summons.waitingFor(roadRole) == 0; }));
  bool beside = false;
  EXPECT_TRUE(until([&] {
    server.withWorld([&](gameserver::World& w) {
      const auto* me = w.playerByRole(roadRole);
      beside = me && me->cell.x == 20 && me->cell.y == 25;
    });
    return beside;
  })) << "the player was not sent to the caller";
}

// The bag window from the system menu: its counter counts the items it
// shows, and no tab lies under the tidy button.
TEST_F(WindowRoadsTest, TheBagWindowCountsWhatItShowsAndKeepsItsTabsClear) {
  ASSERT_NO_FATAL_FAILURE(openFromTheMenu("sysBtn2", "newBagView"));
  auto* bagCtrl = game::BagController::instance();
  const auto shown = bagCtrl->getBagShowItemData(1);
  const int64_t held = std::count_if(shown.begin(), shown.end(), [](const core::Value& r) { return r.isTable(); });
  ASSERT_GT(held, 0) << "the starting kit of a new role";
  EXPECT_EQ(host.get("cur_item_num").getText(), std::to_string(held) + "/" + std::to_string(bagCtrl->getClientCapacity()));
  const engine::Rect tidy = onScreen("s_zhengli");
  for (int i = 1; i <= 5; ++i) {
    qv::Widget* tab = host.find("pageRBtn" + std::to_string(i));
    if (!tab || !tab->isVisible()) continue;
    EXPECT_FALSE(onScreen("pageRBtn" + std::to_string(i)).intersectsRect(tidy)) << "tab " << i;
  }
}

// The settings window from the system menu shows one page at a time, and
// its side panel lies beside the page, not over it.
TEST_F(WindowRoadsTest, TheSettingsWindowShowsOnePageAtATime) {
  ASSERT_NO_FATAL_FAILURE(openFromTheMenu("sysBtn6", "setBaseView"));
  const char* pages[] = {"setBaohuView", "setXiTongView", "setShiQuView", "setOtherView"};
  for (int tab = 1; tab <= 2; ++tab) {
    SCOPED_TRACE(tab);
    ASSERT_TRUE(host.click("pageRBtn" + std::to_string(tab)));
    until([] { return false; }, 0.2);
    int shown = 0;
    for (const char* p : pages) {
      auto* view = core::UI::instance().getOpenedUI(p);
      if (view && view->isShow() && view->ui() && view->ui()->isVisible()) ++shown;
    }
    EXPECT_EQ(shown, 1);
    ASSERT_TRUE(opened("setPublicView"));
    const engine::Rect page = onScreen(std::string(pages[tab - 1]) + "/" + (tab == 1 ? "setList" : "topList"));
    for (const char* button : {"backLoginBtn", "backRoleBtn", "backSetBtn"}) {
      EXPECT_FALSE(page.intersectsRect(onScreen(button))) << button << " lies over the page";
      for (int t = 1; t <= 4; ++t) EXPECT_FALSE(onScreen(button).intersectsRect(onScreen("pageRBtn" + std::to_string(t)))) << button;
    }
  }
}

}  // namespace
