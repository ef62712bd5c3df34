// The character window in the client booted as main boots it, against the
// stand-in server's character growth: the portrait opens it, every tab shows
// its page, and the player reincarnates, raises the noble rank, hunts a war
// soul and lets the one-key button equip the best souls and resolve the
// rest of the soul bag.
#include <gtest/gtest.h>

#include <cmath>

#include "app/ClientBootFixture.h"
#include "platform/engine/Director.h"
#include "platform/qv/RichText.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/WidgetManager.h"
#include "core/utils/Color.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "core/UI.h"
#include "config/ItemData.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/role/view/RolePages.h"
#include "qvgame/role/view/zhanhunView.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/NoviceGuide/NoviceController.h"
#include "qvgame/juewei/jueweiController.h"
#include "qvgame/juewei/view/jueweiView.h"
#include "config/AttributeText.h"
#include "config/AttributeData.h"
#include "qvgame/neigong/view/NeiGongView.h"
#include "core/utils/Common.h"
#include "qvgame/role/RoleController.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Role.h"
#include "tools/gameserver/World.h"

namespace {

using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace MT = GameConsts::MODULE_TYPE;

class CharacterRoadTest : public apptest::ClientBootFixture {
 protected:
  CharacterRoadTest() : ClientBootFixture("charroad", {0, "行者", 11, 60, 1}) {}
  gameserver::Bag bag{server};
  gameserver::Character character{server, bag};

  // Coins the world keeps for the role, told to the client.
  void giveCoins(int64_t amount) {
    server.withWorld([&](gameserver::World& w) {
      if (auto* p = w.mutablePlayerByRole(roadRole)) p->money = amount;
    });
    server.push("role_attribute", {Value(roadRole), Value(int64_t{9}), Value(amount)});
  }
  void openTab(int tab, const std::string& page) {
    ASSERT_TRUE(host.click("pageRBtn" + std::to_string(tab)));
    ASSERT_TRUE(until([&] { return opened(page); }, 3)) << page;
    until([] { return false; }, 0.1);
  }
  size_t soulsIn(int64_t pkg) {
    const auto* grid = game::BagController::instance()->getItemDatasByPackageType(pkg);
    return grid ? grid->size() : 0;
  }
};

TEST_F(CharacterRoadTest, ThePortraitOpensTheWindowWhosePagesGrowTheCharacterOnTheServer) {
  // This role has not met the noble rank's guide yet: its page guides the first raise.
  gameserver::ModuleRecord guides = server.module(roadRole, MT::MODULE_TYPE_GUIDE_TAG).value_or(gameserver::ModuleRecord{});
  guides.ints.erase(104);
  server.setModule(roadRole, MT::MODULE_TYPE_GUIDE_TAG, guides);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 20, 5090001, 3);  // noble tokens
  bag.put(roadRole, PT::PACKAGE_TYPE_SOUL, 1, 4090102);         // slot 1, blue
  bag.put(roadRole, PT::PACKAGE_TYPE_SOUL, 2, 4090101);         // slot 1, green: worse
  bag.put(roadRole, PT::PACKAGE_TYPE_SOUL, 3, 4090201);         // slot 2, green
  server.setModule(roadRole, MT::MODULE_TYPE_MONSTER_TOWER, {{{1, 3}}, {}});  // three free hunts
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto& me = game::MainPlayData::instance();
  ASSERT_TRUE(until([&] { return soulsIn(PT::PACKAGE_TYPE_SOUL) == 3; }));
  // The new-skill tip of the first entry stands over the window's tabs: it goes first.
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");

  // The portrait on the main screen opens the window on the own sheet.
  ASSERT_TRUE(host.click("head_view/icon"));
  ASSERT_TRUE(until([&] { return opened("RoleBaseView"); }, 3));
  ASSERT_TRUE(until([&] { return opened("RoleView"); }, 3));
  EXPECT_EQ(host.get("RoleView/s_name").getText(), "行者");
  EXPECT_EQ(host.get("RoleView/s_level").getText(), "60级");
  EXPECT_TRUE(until([&] { return host.find("RoleView/attr1") != nullptr; }, 2)) << "the attribute rows";
  // The sheet's 46 rows in their formats: the pools as current/maximum with
  // their bars, attack and defences as low-high, percentages in hundredths,
  // two attributes side by side.
  ASSERT_TRUE(until([&] { return host.find("RoleView/attr46") != nullptr; }, 2));
  auto rowText = [&](int row, const char* part) { return host.get("RoleView/attr" + std::to_string(row) + "/" + part).getText(); };
  ASSERT_TRUE(until([&] { return rowText(1, "value").find('/') != std::string::npos && rowText(1, "value") != "0/0"; }, 5))
      << rowText(1, "value");
  EXPECT_EQ(rowText(1, "name"), "生命值");
  EXPECT_TRUE(host.get("RoleView/attr1/bar").isVisible()) << "the life bar";
  EXPECT_EQ(rowText(4, "name"), "物理攻击") << "a warrior's attack";
  EXPECT_NE(rowText(4, "value").find('-'), std::string::npos) << rowText(4, "value");
  EXPECT_EQ(rowText(7, "name"), "命    中");
  EXPECT_EQ(rowText(7, "name2"), "幸    运");
  EXPECT_TRUE(host.get("RoleView/attr7/value2").isVisible());
  // The rows of two pairs (hit and luck, dodge and curse) keep their four
  // texts apart: each text starts where its label's box starts (they are
  // drawn from the left) and ends before the next box; a first value as long
  // as "1000" still clears the second name.
  for (int row : {7, 8}) {
    const std::string base = "RoleView/attr" + std::to_string(row) + "/";
    const std::string shown = host.get(base + "value").getText();
    host.get(base + "value").setText("1000");
    float end = -1e9f;
    std::string before = "the row's left edge";
    for (const char* part : {"name", "value", "name2", "value2"}) {
      qv::Widget& label = host.get(base + part);
      const engine::Rect r = label.getWorldRect();
      const float width = qv::estimateTextWidth(label.getText(), label.getFontSize());
      EXPECT_GE(r.getMinX(), end) << "row " << row << ": " << part << " starts over " << before;
      EXPECT_LE(width, r.size.width + 1) << "row " << row << ": " << part << " \"" << label.getText() << "\" outgrows its box";
      end = r.getMinX() + std::min(width, r.size.width);
      before = part;
    }
    host.get(base + "value").setText(shown);
  }
  EXPECT_EQ(rowText(20, "name"), "伤害加成");
  EXPECT_EQ(rowText(20, "value").back(), '%') << rowText(20, "value");
  EXPECT_EQ(rowText(46, "name"), "魔法恢复");
  EXPECT_FALSE(host.get("RoleView/attr46/bar").isVisible());
  // The header: profession and advancement stage.
  EXPECT_EQ(host.get("RoleView/s_job").getText(), "战士");
  EXPECT_EQ(host.get("RoleView/zzName").getPicture(), "scene_zs_10.png");
  EXPECT_EQ(host.get("RoleView/img18").getPicture(), "ui/jpg/rwbj.png") << "the figure's backdrop";
  EXPECT_GT(host.get("RoleView/fightBG").getChildrenCount(), 0u) << "the combat power's looping effect";
  // Show more walks the list; the tip buttons explain the attributes and the PK value.
  auto* sheet = dynamic_cast<game::RoleView*>(core::UI::instance().getOpenedUI("RoleView"));
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(host.click("RoleView/btn_attr_more"));
  EXPECT_EQ(sheet->moreTarget(), 18);
  ASSERT_TRUE(host.click("RoleView/tipsBtn"));
  ASSERT_TRUE(until([&] { return opened("TipDialogView"); }, 3)) << "the attribute tip";
  core::UI::instance().close("TipDialogView");
  ASSERT_TRUE(until([&] { return !opened("TipDialogView"); }, 2));
  // The sheet opens the aptitude page: three pills with their band's limits.
  ASSERT_TRUE(host.click("RoleView/btn_zizhi"));
  ASSERT_TRUE(until([&] { return opened("role_zizhi"); }, 3));
  EXPECT_EQ(host.get("role_zizhi/item_1/useText").getText(), "0/15");
  EXPECT_EQ(host.get("role_zizhi/item_3/useText").getText(), "0/25");
  core::UI::instance().close("role_zizhi");

  // Every tab shows its page with its starter rows.
  ASSERT_NO_FATAL_FAILURE(openTab(2, "NeiGongView"));
  EXPECT_EQ(host.get("NeiGongView/s_level").getText(), "0");
  EXPECT_EQ(host.get("NeiGongView/expLab").getText(), "0/100");
  ASSERT_NO_FATAL_FAILURE(openTab(4, "jueweiView"));
  EXPECT_EQ(host.get("jueweiView/title1").getPicture(), "juewei_title_1.png") << "level 0 shows the first rank";
  EXPECT_EQ(host.get("jueweiView/title2").getPicture(), "juewei_title_1.png");
  EXPECT_TRUE(host.get("jueweiView/guide").isVisible()) << "a new noble is guided";
  {
    // Each panel lays its attributes as name and value line pairs, the last
    // one as a single line below them; level 0 shows the first rank's names
    // with no values on the current side.
    const int64_t first = game::jueweiController::levelRecord(1).get("attribute_id").asInt();
    const auto attrs = ConfigManager::getAttributeDest2(first, {}, ConfigManager::getAttributeData(first));
    ASSERT_GE(attrs.size(), 2u);
    for (size_t k = 1; k <= game::jueweiView::kLinePairs; ++k) {
      SCOPED_TRACE(k);
      const std::string n = std::to_string(k);
      const bool used = k < attrs.size();
      EXPECT_EQ(host.get("jueweiView/attr2/bg" + n).isVisible(), used);
      EXPECT_EQ(host.get("jueweiView/attr2/name" + n).getText(), used ? attrs[k - 1].first : "");
      EXPECT_EQ(host.get("jueweiView/attr2/value" + n).getText(), used ? attrs[k - 1].second : "");
      EXPECT_EQ(host.get("jueweiView/attr1/name" + n).getText(), used ? attrs[k - 1].first : "");
      if (used) EXPECT_EQ(host.get("jueweiView/attr1/value" + n).getText().find_first_not_of("0-"), std::string::npos)
          << host.get("jueweiView/attr1/value" + n).getText();
    }
    EXPECT_EQ(host.get("jueweiView/attr2/text3").getText(), attrs.back().first + "：" + attrs.back().second);
    EXPECT_EQ(host.get("jueweiView/attr2/text4").getText(), "");
    for (const std::string& fault :
         qv::layoutFaults(*host.find("jueweiView"), qv::WidgetManager::getSingleton().getScreenSize()))
      ADD_FAILURE() << fault;
  }
  // The token count is green while it pays for the next rank; the plus
  // button offers the ways to get more.
  EXPECT_NE(host.get("jueweiView/line2").getText().find("<font color='#00ff00'>3</font>/"), std::string::npos)
      << host.get("jueweiView/line2").getText();
  ASSERT_TRUE(host.click("jueweiView/addBtn"));
  ASSERT_NE(game::TipController::instance().getWayWindow(), nullptr);
  EXPECT_EQ(game::TipController::instance().getWayWindow()->id, 108);
  {
    // The jump list shows its row's links by their names, in the row's order,
    // and a chosen link is followed to its window.
    const game::TipController::GetWayWindow* ways = game::TipController::instance().getWayWindow();
    const Value links = ConfigManager::getConfig("BottomData", Value(int64_t{108})).get("link_id");
    ASSERT_EQ(ways->ways.size(), links.size());
    for (size_t i = 1; i <= links.size(); ++i)
      EXPECT_EQ(ways->ways[i - 1].label, ConfigManager::getConfig("JumplinkData", links.get(static_cast<int64_t>(i))).get("name").toText());
    ASSERT_TRUE(until([&] { return opened("TipGetWayView"); }, 3));
    EXPECT_FALSE(host.get("TipGetWayView/lblEmpty").isVisible()) << "a jump list with links showed itself empty";
    {
      // It stands beside the button that opened it: its left edge at the
      // button's centre, or against the screen's right edge.
      qv::Widget& win = host.get("TipGetWayView");
      const engine::Vec2 button = host.get("jueweiView/addBtn").getWorldCenter();
      const float left = win.getWorldCenter().x - win.getWidth() / 2;
      const float screenW = engine::Director::getInstance()->getWinSize().width;
      const bool beside = std::abs(left - button.x) < 1, atEdge = std::abs(left + win.getWidth() - screenW) < 1;
      EXPECT_TRUE(beside || atEdge) << left << " for a button at " << button.x;
      const float screenH = engine::Director::getInstance()->getWinSize().height;
      EXPECT_TRUE(std::abs(win.getWorldCenter().y - button.y) < 1 || win.getWorldCenter().y - win.getHeight() / 2 < 1 ||
                  win.getWorldCenter().y + win.getHeight() / 2 > screenH - 1)
          << win.getWorldCenter().y << " for a button at " << button.y;
    }
    const std::string jump = ConfigManager::getConfig("JumplinkData", links.get(int64_t{1})).get("jump_id").toText();
    const std::string kind = "@use,3,";
    ASSERT_EQ(jump.rfind(kind, 0), 0u) << jump;
    const int64_t feature = std::stoll(jump.substr(kind.size()));
    const auto route = game::TransportUtil::instance().route(feature);
    ASSERT_TRUE(route.has_value()) << jump;
    ASSERT_TRUE(game::TipController::instance().followGetWay(1));
    EXPECT_EQ(game::TipController::instance().getWayWindow(), nullptr) << "following a link leaves the jump list open";
    if (game::TransportUtil::instance().is_open_sys(core::Value(feature), false)) {
      ASSERT_TRUE(until([&] { return opened(route->viewName); }, 3)) << route->viewName;
      core::UI::instance().close(route->viewName);
      ASSERT_TRUE(until([&] { return !opened(route->viewName); }, 3));
    }
  }
  game::TipController::instance().closeGetWay();
  // The star-lodge tab shows while its feature is open and opens the lodge
  // window over this one, which stays on its page.
  const bool lodgesOpen = game::TransportUtil::instance().is_open_sys(core::Value(int64_t{11500}), false);
  ASSERT_NE(host.find("pageRBtn5"), nullptr);
  EXPECT_EQ(host.find("pageRBtn5")->isVisible(), lodgesOpen);
  EXPECT_EQ(host.get("pageRBtn5").getText(), "星\n宿");
  if (lodgesOpen) {
    ASSERT_TRUE(host.click("pageRBtn5"));
    ASSERT_TRUE(until([&] { return opened("XingXiuBaseView") && opened("XingXiu"); }, 3));
    EXPECT_TRUE(opened("jueweiView")) << "the character window left its page";
    core::UI::instance().close("XingXiuBaseView");
    ASSERT_TRUE(until([&] { return !opened("XingXiuBaseView"); }, 3));
  }
  ASSERT_NO_FATAL_FAILURE(openTab(6, "zhanhunView"));
  // No soul worn: the suits from green on, each at 0 of 8.
  EXPECT_NE(host.get("zhanhunView/s_taozhuan").getText().find("装备八个绿色品质战魂"), std::string::npos);
  EXPECT_NE(host.get("zhanhunView/s_taozhuan").getText().find("(0/8)"), std::string::npos);
  EXPECT_EQ(host.get("zhanhunView/s_taozhuan").getText().find("橙色"), std::string::npos) << "three suits from the first";
  ASSERT_NO_FATAL_FAILURE(openTab(3, "role_zhuansheng"));
  EXPECT_EQ(host.get("role_zhuansheng/s_curLevel").getText(), "当前转生等级：0转");

  // Reincarnation: short of coins the server refuses; with them the step is taken.
  ASSERT_TRUE(host.get("role_zhuansheng/line3").isVisible()) << "the coin line is the one pending";
  server.clearReceived();
  giveCoins(200000);
  ASSERT_TRUE(until([&] { return me.getMoney() >= 200000; }));
  until([] { return false; }, 0.2);
  ASSERT_TRUE(host.click("role_zhuansheng/line3/act"));
  ASSERT_TRUE(until([&] { return server.count("up_metempsychosis_level") == 1; }));
  ASSERT_TRUE(until([&] { return me.getmetemLevel() == 1; })) << "the server took the step";
  EXPECT_EQ(me.getLevel(), 50) << "the level falls back";
  EXPECT_TRUE(until([&] { return host.get("role_zhuansheng/s_curLevel").getText() == "当前转生等级：1转"; }, 2));
  EXPECT_EQ(character.growth(roadRole).metemLevel, 1);

  // Noble rank: the combat power and one token pay for level 1.
  // The guide's layer stands in place of the rise button; its own button asks
  // for the first rise, and the guide is then done for good.
  ASSERT_NO_FATAL_FAILURE(openTab(4, "jueweiView"));
  EXPECT_FALSE(host.get("jueweiView/upBtn").isVisible()) << "the rise button shows beside the guide's";
  ASSERT_TRUE(host.click("jueweiView/act_btn"));
  ASSERT_TRUE(until([&] { return server.count("up_noble_level") == 1; }));
  EXPECT_FALSE(host.get("jueweiView/guide").isVisible());
  EXPECT_TRUE(host.get("jueweiView/upBtn").isVisible()) << "the rise button did not come back after the guide";
  EXPECT_TRUE(until([] { return game::NoviceController::hasGuide(104); }, 3)) << "the noble guide is not marked done";
  ASSERT_TRUE(until([&] { return game::jueweiController::instance()->getJueWeiLevel() == 1; }));
  EXPECT_TRUE(until([&] { return game::BagController::instance()->getItemCount(5090001) == 2; })) << "one token paid";
  // The confirmed rise raises the popup from level 0 to 1; it closes itself.
  ASSERT_TRUE(until([&] { return opened("jueweiUpView"); }, 2)) << "the rise popup";
  EXPECT_EQ(host.get("jueweiUpView/title").getPicture(), "juewei_title_1.png");
  EXPECT_EQ(host.get("jueweiUpView/titleName").getText(), "勋爵");
  EXPECT_TRUE(until([&] { return !opened("jueweiUpView"); }, 7)) << "five seconds later it is gone";
  // The guide ended by closing its window; the player opens it again, and the
  // rise button asks for the next rise (the server judges its cost).
  ASSERT_TRUE(until([&] { return !opened("RoleBaseView"); }, 8)) << "the guide left its window open";
  ASSERT_TRUE(host.click("head_view/icon"));
  ASSERT_TRUE(until([&] { return opened("RoleBaseView"); }, 3));
  ASSERT_NO_FATAL_FAILURE(openTab(4, "jueweiView"));
  ASSERT_TRUE(host.click("jueweiView/upBtn"));
  ASSERT_TRUE(until([&] { return server.count("up_noble_level") == 2; }));
  EXPECT_FALSE(host.get("jueweiView/guide").isVisible());

  // War souls: a free hunt adds a soul and a history entry.
  ASSERT_NO_FATAL_FAILURE(openTab(6, "zhanhunView"));
  ASSERT_TRUE(host.click("zhanhunView/liemingBtn"));
  ASSERT_TRUE(until([&] { return host.get("zhanhunView/liehun").isVisible(); }, 1));
  ASSERT_TRUE(host.click("zhanhunView/liehunBtn"));
  ASSERT_TRUE(until([&] { return server.count("hunt_fight_soul") == 1; }));
  auto* role = game::RoleController::instance();
  ASSERT_TRUE(until([&] { return role->getZhanhunList().size() == 1 && soulsIn(PT::PACKAGE_TYPE_SOUL) == 4; }));
  {
    // The history's entry: the soul's icon and its name in its quality's colour.
    const int64_t hunted = role->getZhanhunList().front();
    ASSERT_TRUE(until([&] { return host.find("zhanhunView/hunted1/name") != nullptr; }, 1));
    EXPECT_EQ(host.get("zhanhunView/hunted1/name").getText(), ConfigManager::getItemName(Value(hunted)));
    EXPECT_EQ(host.get("zhanhunView/hunted1/name").getTextColour(),
              core::Color::COLOR_ITEM[ConfigManager::getItemColor(Value(hunted)).asInt(1)]);
  }
  ASSERT_TRUE(host.click("zhanhunView/backBtn"));
  until([] { return false; }, 0.2);
  auto* souls = dynamic_cast<game::zhanhunView*>(core::UI::instance().getOpenedUI("zhanhunView"));
  ASSERT_NE(souls, nullptr);

  // Souls in the bag bring the soul grid forward: five pages of five rows by
  // four columns, the four souls first and blank tiles after them.
  ASSERT_TRUE(until([&] { return !souls->bagPending(); }, 1)) << "the grid's rebuild never came";
  EXPECT_TRUE(host.get("zhanhunView/bagPage2").isVisible());
  EXPECT_FALSE(host.get("zhanhunView/bagPage1").isVisible());
  auto* grid = dynamic_cast<qv::GridView*>(host.find("zhanhunView/s_equipBag"));
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->getPageCount(), game::zhanhunView::kBagPages);
  for (int n = 1; n <= 4; ++n)
    EXPECT_EQ(host.get("zhanhunView/soul" + std::to_string(n) + "/icon").getPicture(),
              ConfigManager::getItemIcon(souls->sortedBag().at(static_cast<size_t>(n - 1)).get("item_type")))
        << "tile " << n;
  EXPECT_EQ(host.get("zhanhunView/soul5/icon").getPicture(), "") << "a tile past the last soul is blank";
  {
    // A tile's number is the soul's stack count, empty without one (not its level).
    const Value pile = souls->sortedBag().at(0).get("exdata").get(game::BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_PILE_NUM);
    EXPECT_EQ(host.get("zhanhunView/soul1/count").getText(), pile.isNil() ? "" : std::to_string(pile.asInt()));
    EXPECT_EQ(host.get("zhanhunView/soul1/count").getText().find("Lv."), std::string::npos);
  }
  const auto first = host.get("zhanhunView/soul1").getWorldCenter();
  const auto second = host.get("zhanhunView/soul2").getWorldCenter();
  const auto below = host.get("zhanhunView/soul5").getWorldCenter();
  EXPECT_GT(second.x, first.x) << "tile 2 stands beside tile 1";
  EXPECT_EQ(below.x, first.x) << "tile 5 opens the second row";
  EXPECT_LT(below.y, first.y);
  // The ring, the pointer, the grid and the sub-page buttons lie clear of one another.
  for (const std::string& fault :
       qv::layoutFaults(*host.find("zhanhunView"), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;
  // The radio buttons switch the bag area's sub-pages.
  ASSERT_TRUE(host.click("zhanhunView/bagRbtn1"));
  EXPECT_TRUE(host.get("zhanhunView/bagPage1").isVisible());
  EXPECT_FALSE(host.get("zhanhunView/bagPage2").isVisible());
  EXPECT_EQ(host.get("zhanhunView/bagRbtn1/lab").getTextColour(), core::Color::COLOR_HPBTN2_S);
  EXPECT_EQ(host.get("zhanhunView/bagRbtn2/lab").getTextColour(), core::Color::COLOR_HPBTN2_N);
  ASSERT_TRUE(host.click("zhanhunView/bagRbtn2"));
  EXPECT_TRUE(host.get("zhanhunView/bagPage2").isVisible());
  EXPECT_EQ(host.get("zhanhunView/s_bg").getPicture(), "ui/jpg/zbbg.jpg") << "the page's backdrop";
  // The shared pool shows on both sides.
  EXPECT_EQ(host.get("zhanhunView/allExp2").getText(), host.get("zhanhunView/allExp").getText());
  EXPECT_FALSE(host.get("zhanhunView/allExp2").getText().empty());
  // The pointer in the ring's centre turns to the chosen slot.
  souls->selectSlot(3);
  EXPECT_TRUE(host.get("zhanhunView/selectBg").isVisible());
  EXPECT_EQ(host.get("zhanhunView/selectBg").getRotation(), 90.0f);
  souls->selectSlot(1);
  EXPECT_EQ(host.get("zhanhunView/selectBg").getRotation(), 0.0f);

  // The bag's best soul, tapped: its tip sets it in its empty slot.
  const Value best = souls->sortedBag().at(0);
  auto& tips = game::TipController::instance();
  ASSERT_TRUE(host.click("zhanhunView/soul1"));
  ASSERT_TRUE(until([&] { return tips.itemTipWindow() != nullptr; }, 3)) << "the soul shows no tip";
  ASSERT_EQ(tips.itemTipWindow()->buttons.size(), 1u);
  EXPECT_EQ(tips.itemTipWindow()->buttons[0].text, "镶嵌");
  ASSERT_TRUE(tips.pressItemTip(1));
  ASSERT_TRUE(until([&] { return server.count("equip_fight_soul") == 1; }));
  EXPECT_EQ(server.received("equip_fight_soul").at(0).args.at(0).asInt(), best.get("item_id").asInt());
  ASSERT_TRUE(until([&] { return soulsIn(PT::PACKAGE_TYPE_SOUL_EQUIP) == 1 && soulsIn(PT::PACKAGE_TYPE_SOUL) == 3; }));
  // A soul no better than the one its slot wears shows its tip without the action.
  until([] { return false; }, 0.3);
  for (const Value& rec : souls->sortedBag()) {
    if (game::RoleConsts::soulSlot(rec.get("item_type").asInt()) != game::RoleConsts::soulSlot(best.get("item_type").asInt())) continue;
    size_t cell = 0;
    const auto bagNow = souls->sortedBag();
    while (cell < bagNow.size() && bagNow[cell].get("item_id").asInt() != rec.get("item_id").asInt()) ++cell;
    ASSERT_TRUE(host.click("zhanhunView/soul" + std::to_string(cell + 1)));
    ASSERT_TRUE(until([&] { return tips.itemTipWindow() != nullptr; }, 3));
    EXPECT_TRUE(tips.itemTipWindow()->buttons.empty()) << "a worse soul offers to replace the worn one";
    tips.closeItemTip();
    break;
  }

  // One key: the best soul of each other slot is worn and every other soul
  // of the bag, the two greens worse than slot 1's blue, is resolved.
  ASSERT_TRUE(host.click("zhanhunView/btnEatAll"));
  ASSERT_TRUE(until([&] { return server.count("equip_fight_soul") == 2; }));
  ASSERT_TRUE(until([&] { return server.count("item_resolve") == 2; }));
  EXPECT_FALSE(opened("TipDialogView")) << "the one-key button asks nothing";
  ASSERT_TRUE(until([&] { return soulsIn(PT::PACKAGE_TYPE_SOUL) == 0 && soulsIn(PT::PACKAGE_TYPE_SOUL_EQUIP) == 2; }));
  // The emptied bag leaves the attributes' sub-page in front.
  EXPECT_TRUE(until([&] { return host.get("zhanhunView/bagPage1").isVisible(); }, 1));
  EXPECT_FALSE(host.get("zhanhunView/bagPage2").isVisible());
  EXPECT_EQ(bag.package(roadRole, PT::PACKAGE_TYPE_SOUL_EQUIP).at(1).type, 4090102);
  EXPECT_TRUE(until([&] { return role->soulExp(game::RoleConsts::SoulExpPool) == 40; })) << "two greens of level 1";
  // The selected slot's text names what its next level brings.
  souls->selectSlot(1);
  {
    const std::string info = host.get("zhanhunView/curInfoLab").getText();
    const std::string head = "下级属性：</font><font color='#00ea00'>";
    const size_t at = info.find(head);
    ASSERT_NE(at, std::string::npos) << info;
    EXPECT_NE(info.substr(at + head.size(), 1), "<") << "the next level names no attribute: " << info;
    EXPECT_NE(info.find("基础生命"), std::string::npos) << "the soul's attributes are left out: " << info;
    EXPECT_NE(host.get("zhanhunView/s_attrDest").getText().find("基础生命"), std::string::npos)
        << host.get("zhanhunView/s_attrDest").getText();
  }

  // The monster tower's link closes the window and asks for the tower.
  // The attribute help left open beneath the windows goes first.
  for (auto& t = game::TipController::instance(); t.topConfirm() != 0;) t.press(t.topConfirm(), 1);
  server.clearReceived();
  ASSERT_NO_FATAL_FAILURE(tapLink("zhanhunView/linkDest", "14"));
  ASSERT_TRUE(until([&] { return !opened("RoleBaseView"); }, 3)) << "the window stayed";
  ASSERT_TRUE(until([&] { return server.count("teleport_event") == 1; }, 3));
  EXPECT_EQ(server.received("teleport_event").at(0).args.at(0).asInt(), 14);
}

// The own sheet's page switch: the normal page, the legend page with the
// worn legend pieces, the ancient holy page with the holy armour and the
// god souls; after the second merge the legend page splits into sub-pages.
TEST_F(CharacterRoadTest, TheSheetSwitchesBetweenItsPagesAndShowsTheWornFamilies) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* bagCtrl = game::BagController::instance();
  auto worn = [&](int64_t pkg) {
    const auto* g = bagCtrl->getItemDatasByPackageType(pkg);
    return g ? g->size() : 0;
  };
  ASSERT_TRUE(until([&] { return worn(PT::PACKAGE_TYPE_SJ_QL) == 1 && worn(PT::PACKAGE_TYPE_SH_QL) == 1 &&
                                 worn(PT::PACKEGE_TYPE_lEGEND_EQUIP) == 2 && worn(PT::PACKAGE_TYPE_DRAGON_STAMP) == 1; }))
      << "the stand-in gives a new role its worn families";
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  auto openSheet = [&] {
    ASSERT_TRUE(host.click("head_view/icon"));
    ASSERT_TRUE(until([&] { return opened("RoleView"); }, 3));
    until([] { return false; }, 0.1);
  };
  ASSERT_NO_FATAL_FAILURE(openSheet());
  auto* sheet = dynamic_cast<game::RoleView*>(core::UI::instance().getOpenedUI("RoleView"));
  ASSERT_NE(sheet, nullptr);
  const std::string helm = ConfigManager::getItemIcon(Value(int64_t{1403061}));
  EXPECT_EQ(sheet->pageType(), 2);
  EXPECT_TRUE(host.get("RoleView/equip_1").isVisible());
  // The right column starts with the helmet, the left one's second cell is
  // the armour: the plain dress a new role wears.
  EXPECT_EQ(host.get("RoleView/equip_6/icon").getPicture(), "equip_3.png");
  EXPECT_EQ(host.get("RoleView/equip_2/icon").getPicture(), ConfigManager::getItemIcon(Value(int64_t{1002011})));
  EXPECT_FALSE(host.get("RoleView/legend_1").isVisible());
  EXPECT_TRUE(host.get("RoleView/legend_9").isVisible()) << "a worn medal shows on every page";
  EXPECT_TRUE(host.get("RoleView/roleImg").isVisible()) << "the player's figure stands on the normal page";
  // Normal gear in its plain frame; the worn medal frameless.
  EXPECT_EQ(host.get("RoleView/equip_1").getPicture(), "item_a1.png");
  EXPECT_EQ(host.get("RoleView/legend_9").getPicture(), "");

  ASSERT_TRUE(host.click("RoleView/supreme_btn"));
  EXPECT_EQ(sheet->pageType(), 1);
  EXPECT_EQ(game::RoleController::instance()->setGetTheEquipShowType(), 1);
  EXPECT_FALSE(host.get("RoleView/equip_1").isVisible());
  EXPECT_TRUE(host.get("RoleView/legend_1").isVisible());
  EXPECT_EQ(host.get("RoleView/legend_1/icon").getPicture(), helm) << "legend entry 1 is the helmet position";
  EXPECT_EQ(host.get("RoleView/legend_2/icon").getPicture(), "sz_equip_4.png");
  EXPECT_EQ(host.get("RoleView/legend_2").getPicture(), "item_a2.png") << "god gear in its own frame";
  EXPECT_EQ(host.get("RoleView/legend_4/icon").getPicture(), "sz_equip_5.png") << "the right bracelet shares the left's";
  EXPECT_FALSE(host.get("RoleView/secondlayer").isVisible()) << "no sub-pages before the second merge";
  EXPECT_TRUE(host.get("RoleView/roleImg").isVisible()) << "and on the legend page";
  EXPECT_TRUE(host.get("RoleView/legend_2/get").isVisible()) << "an empty legend entry offers its way";
  EXPECT_FALSE(host.get("RoleView/legend_1/get").isVisible());
  EXPECT_EQ(host.get("RoleView/shenjian/lab6").getText(), "盾牌") << "the extra cells carry the legend page's labels";
  // A tap on the helmet and then on the medal within the click window: the
  // helmet's tip once the window ends, nothing for the medal.
  auto& tips = game::TipController::instance();
  const size_t before = tips.shown().size();
  ASSERT_TRUE(host.click("RoleView/legend_1"));
  ASSERT_TRUE(host.click("RoleView/legend_9"));
  ASSERT_TRUE(until([&] { return opened("TipItemView"); }, 2));
  until([] { return false; }, 0.4);
  size_t itemTips = 0;
  for (size_t i = before; i < tips.shown().size(); ++i)
    if (tips.shown()[i].kind == game::TipKind::ItemTips) {
      ++itemTips;
      EXPECT_EQ(tips.shown()[i].text, "龙族神盔");
    }
  EXPECT_EQ(itemTips, 1u);
  core::UI::instance().close("TipItemView");
  ASSERT_TRUE(until([&] { return !opened("TipItemView"); }, 1));

  ASSERT_TRUE(host.click("RoleView/supreme_btn"));
  ASSERT_EQ(sheet->pageType(), 4) << "the ancient holy page is open at this level";
  EXPECT_TRUE(host.get("RoleView/thirdlayer").isVisible());
  EXPECT_TRUE(host.get("RoleView/ygsz_supreme_btn").isVisible());
  EXPECT_EQ(host.get("RoleView/sj_item_1/icon").getPicture(), ConfigManager::getItemIcon(Value(int64_t{11101011})));
  EXPECT_EQ(host.get("RoleView/sj_item_2/icon").getPicture(), "item_a2.png");
  EXPECT_EQ(sheet->holyEffectParts(), (std::set<int64_t>{1})) << "the worn holy helm lights its part effect";
  ASSERT_TRUE(host.click("RoleView/backToSH"));
  EXPECT_TRUE(host.get("RoleView/ygsz_1_layer").isVisible());
  EXPECT_FALSE(host.get("RoleView/ygsz_5_layer").isVisible());
  EXPECT_EQ(host.get("RoleView/sh_item_1/icon").getPicture(), ConfigManager::getItemIcon(Value(int64_t{10101011})));
  EXPECT_TRUE(host.get("RoleView/sh_item_1/icontag").isVisible());
  EXPECT_EQ(host.get("RoleView/sh_item_1/icontag").getPicture(),
            "a_jie_" + std::to_string(game::BagController::getSignetEquipLevel(10101011)) + ".png");
  EXPECT_EQ(host.get("RoleView/backToSH").getPicture(), "a_role_shengzhuang.png");
  // A god soul's tap shows its kind's tip at once (no wait for a second tap,
  // which would take it off) and takes nothing off.
  server.clearReceived();
  const size_t soulTipsBefore = tips.shown().size();
  ASSERT_TRUE(host.click("RoleView/sh_item_1"));
  EXPECT_TRUE(opened("TipItemView"));
  until([] { return false; }, 0.6);
  EXPECT_EQ(server.count("unwear_equip"), 0u);
  size_t soulTips = 0;
  for (size_t i = soulTipsBefore; i < tips.shown().size(); ++i) soulTips += tips.shown()[i].kind == game::TipKind::ItemTips;
  EXPECT_GE(soulTips, 1u);
  core::UI::instance().close("TipItemView");
  ASSERT_TRUE(until([&] { return !opened("TipItemView"); }, 1));
  // A double tap on the holy helm takes it off through the bag.
  server.clearReceived();
  ASSERT_TRUE(host.click("RoleView/backToSH"));
  ASSERT_TRUE(host.click("RoleView/sj_item_1"));
  ASSERT_TRUE(host.click("RoleView/sj_item_1"));
  EXPECT_TRUE(until([&] { return server.count("unwear_equip") == 1; }, 2));
  EXPECT_TRUE(until([&] { return worn(PT::PACKAGE_TYPE_SJ_QL) == 0; }, 2)) << "the server took the helm off";
  EXPECT_EQ(bag.package(roadRole, PT::PACKAGE_TYPE_SJ_QL).size(), 0u);
  EXPECT_EQ(host.get("RoleView/sj_item_1/icon").getPicture(), ConfigManager::getItemIcon(Value(int64_t{11101011})))
      << "the holy page follows no changes while it is shown";
  ASSERT_TRUE(host.click("RoleView/backToSH"));
  ASSERT_TRUE(host.click("RoleView/backToSH"));
  EXPECT_EQ(host.get("RoleView/sj_item_1/icon").getPicture(), "item_a2.png") << "a redraw empties the cell";
  EXPECT_EQ(sheet->holyEffectParts(), (std::set<int64_t>{1})) << "the part effect stays while the sheet is open";
  EXPECT_FALSE(opened("TipItemView")) << "a double tap shows no tip";

  ASSERT_TRUE(host.click("RoleView/supreme_btn"));
  EXPECT_EQ(sheet->pageType(), 2) << "without the killer feature the holy page leads back";

  // The second merge: the legend page's bottom buttons choose its sub-pages.
  server.push("systemdata_info", {Value(int64_t{5013}), Value::array({Value(int64_t{1})}), Value::array({Value(int64_t{2})}),
                                  Value::array(), Value::array()});
  ASSERT_TRUE(until([] { return game::RoleController::checkSecondStage(); }));
  core::UI::instance().close("RoleBaseView");
  ASSERT_TRUE(until([&] { return !opened("RoleView"); }, 2));
  ASSERT_NO_FATAL_FAILURE(openSheet());
  sheet = dynamic_cast<game::RoleView*>(core::UI::instance().getOpenedUI("RoleView"));
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(host.click("RoleView/supreme_btn"));
  ASSERT_EQ(sheet->pageType(), 1);
  EXPECT_TRUE(host.get("RoleView/secondlayer").isVisible());
  EXPECT_TRUE(host.get("RoleView/sz_supreme_btn").isVisible());
  EXPECT_FALSE(host.get("RoleView/supreme_btn").isVisible());
  EXPECT_EQ(sheet->subPage(), 1);
  EXPECT_FALSE(host.get("RoleView/legend_10").isVisible()) << "the spirit beads move to the five-element sub-page";
  ASSERT_TRUE(host.click("RoleView/sbtn_5"));
  EXPECT_EQ(sheet->subPage(), 5);
  EXPECT_TRUE(host.get("RoleView/s_shashen_layer").isVisible());
  EXPECT_FALSE(host.get("RoleView/legend_1").isVisible());
  EXPECT_EQ(host.get("RoleView/ss_1/icon").getPicture(), ConfigManager::getItemIcon(Value(int64_t{1601001})));
  EXPECT_EQ(host.get("RoleView/zj_item_1/icon").getPicture(), ConfigManager::getItemIcon(Value(int64_t{1701001})));
  EXPECT_EQ(host.get("RoleView/zj_item_2/icon").getPicture(), "longyin_bg2.png");
  EXPECT_EQ(host.get("RoleView/zj_item_6/icon").getPicture(), "longyin_bg6_2.png");
  EXPECT_TRUE(host.get("RoleView/sbtn_5/select").isVisible());
  EXPECT_TRUE(sheet->killGodShown()) << "the killer-god sub-page shows the kill-god in the figure's place";
  // Each sub-page shows its own suits; the killer-god one the slaughter suit and its talent.
  EXPECT_TRUE(host.get("RoleView/killerGift").isVisible());
  EXPECT_TRUE(host.get("RoleView/killersuit").isVisible());
  EXPECT_FALSE(host.get("RoleView/legendSuit").isVisible());
  EXPECT_FALSE(host.get("RoleView/sz_rexueSuit").isVisible());
  // The hot-blood sub-page: empty entries offer their way; the peak war-god
  // icon opens the supreme suit skill's window, no piece worn yet.
  ASSERT_TRUE(host.click("RoleView/sbtn_2"));
  EXPECT_TRUE(host.get("RoleView/s_rexue_layer").isVisible());
  EXPECT_TRUE(host.get("RoleView/sz_rexueSuit").isVisible());
  EXPECT_FALSE(host.get("RoleView/rexueSuit").isVisible());
  EXPECT_FALSE(host.get("RoleView/killerGift").isVisible());
  EXPECT_EQ(host.get("RoleView/rx_5/icon").getPicture(), "rx_def_item_3.png");
  EXPECT_EQ(host.get("RoleView/rx_1/lab").getText(), "热血神剑");
  EXPECT_EQ(host.get("RoleView/rx_item_2/lab").getText(), "至尊神甲");
  ASSERT_TRUE(host.click("RoleView/item_dfzs"));
  ASSERT_TRUE(until([&] { return opened("killerGift3"); }, 2));
  EXPECT_EQ(host.get("killerGift2/next_level").getText(), "热血至尊神装1阶（0/8）");
  EXPECT_EQ(host.get("killerGift2/name").getText(), "巅峰战神");
  EXPECT_EQ(host.get("killerGift2/effectBG").getIntParam("model"), 6001) << "the suit's model stands in its place";
  ASSERT_TRUE(host.click("killerGift2/closeBtn"));
  ASSERT_TRUE(until([&] { return !opened("killerGift3"); }, 2));
  // The special rings: seven slots in the god-gear frame, the sovereign ring's without one.
  ASSERT_TRUE(host.click("RoleView/sbtn_4"));
  EXPECT_TRUE(host.get("RoleView/s_tejie_layer").isVisible());
  for (int n = 1; n <= 6; ++n)
    EXPECT_EQ(host.get("RoleView/tj_item_" + std::to_string(n)).getPicture(), "item_a2.png") << "ring slot " << n;
  EXPECT_TRUE(host.get("RoleView/tj_item_7").isVisible());
  EXPECT_EQ(host.get("RoleView/tj_item_7").getPicture(), "") << "the sovereign ring's slot is framed";
  ASSERT_TRUE(host.click("RoleView/sbtn_3"));
  EXPECT_TRUE(host.get("RoleView/s_wuxing_layer").isVisible());
  EXPECT_FALSE(host.get("RoleView/s_shashen_layer").isVisible());
  EXPECT_EQ(host.get("RoleView/wx_item_1/icon").getPicture(), "item_a2.png");
  EXPECT_FALSE(sheet->killGodShown());
  ASSERT_TRUE(host.click("RoleView/sz_supreme_btn"));
  EXPECT_EQ(sheet->pageType(), 4) << "after the second merge the legend page leads to the holy page";
  EXPECT_FALSE(host.get("RoleView/s_wuxing_layer").isVisible());
}

// The normal page's seal cell, treasure row and PK line: an empty seal is grey
// and leads to the official rank, the PK the server tells is shown and its
// button offers the potions that wash it.
TEST_F(CharacterRoadTest, TheNormalPageShowsTheSealTheTreasureRowAndThePkWithItsPotions) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  server.push("role_attribute", {Value(roadRole), Value(int64_t{15}), Value(int64_t{250})});
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().attr("pk").asInt() == 250; }));
  ASSERT_TRUE(host.click("head_view/icon"));
  ASSERT_TRUE(until([&] { return opened("RoleView"); }, 3));
  until([] { return false; }, 0.1);

  EXPECT_EQ(host.get("RoleView/pkValue").getText(), "250");
  EXPECT_TRUE(host.get("RoleView/guanyin").isVisible());
  EXPECT_TRUE(host.get("RoleView/guanyin/get").isVisible()) << "no seal worn: the obtain overlay";
  EXPECT_TRUE(host.get("RoleView/guanyin/icon").isGrey());
  EXPECT_TRUE(host.get("RoleView/treasureRow").isVisible());
  for (int k = 1; k <= 5; ++k) {
    const std::string cell = "RoleView/treasure_" + std::to_string(k);
    EXPECT_EQ(host.get(cell + "/bg").getPicture(), "fabao_" + std::to_string(k) + ".png");
    EXPECT_TRUE(host.get(cell + "/bg").isVisible()) << "no mount, wing or stove yet: " << cell;
  }

  // A tap on the mount cell without a mount says so.
  ASSERT_TRUE(host.click("RoleView/treasure_1"));
  EXPECT_TRUE(until([&] {
    const auto tips = game::TipController::instance().tips();
    return !tips.empty() && tips.back() == "请先激活坐骑";
  }, 2));
  // The wash button asks to buy three potions for 250 points.
  ASSERT_TRUE(host.click("RoleView/getBtn"));
  const auto* buy = game::TipController::instance().numWindow();
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->item_type, 5023017);
  EXPECT_EQ(buy->num, 3);
  ASSERT_TRUE(host.click("TipBuyNumView/btnCancel"));
  // The PK the server lowers is followed while the sheet is open.
  server.push("role_attribute", {Value(roadRole), Value(int64_t{15}), Value(int64_t{40})});
  EXPECT_TRUE(until([&] { return host.get("RoleView/pkValue").getText() == "40"; }, 2));
  // The empty seal leads to the official rank, whose window stands over the
  // sheet and takes the taps.
  ASSERT_TRUE(host.click("RoleView/guanyin"));
  if (until([&] { return opened("GuanZhiView"); }, 3)) {
    EXPECT_TRUE(host.click("GuanZhiView/upLevelBtn")) << "the sheet beneath took the tap";
    core::UI::instance().close("TipGetWayView");  // what the rise asks for, if it was short
    core::UI::instance().close("GuanZhiBaseView");
  } else {
    ADD_FAILURE() << "the seal opened no official rank";
  }
  // The other pages hide the seal; the legend page the treasure row too.
  ASSERT_TRUE(host.click("RoleView/supreme_btn"));
  EXPECT_FALSE(host.get("RoleView/guanyin").isVisible());
  EXPECT_FALSE(host.get("RoleView/treasureRow").isVisible());
}

// A new aptitude level flies the glow to its point; a soul's level-up
// sweeps its progress ring once round before it settles on the new need.
TEST_F(CharacterRoadTest, ANewAptitudeLevelFliesToItsPointAndASoulLevelUpSweepsItsRing) {
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 20, game::RoleConsts::ZiZhiItems[2], 1);
  bag.put(roadRole, PT::PACKAGE_TYPE_SOUL_EQUIP, 1, 4090102);
  server.setModule(roadRole, MT::MODULE_TYPE_SOUL_EXP, {{{game::RoleConsts::SoulExpPool, 500}}, {}});
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return soulsIn(PT::PACKAGE_TYPE_SOUL_EQUIP) == 1; }));
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  ASSERT_TRUE(host.click("head_view/icon"));
  ASSERT_TRUE(until([&] { return opened("RoleView"); }, 3));
  ASSERT_TRUE(host.click("RoleView/btn_zizhi"));
  ASSERT_TRUE(until([&] { return opened("role_zizhi"); }, 3));
  auto* zizhi = dynamic_cast<game::role_zizhi*>(core::UI::instance().getOpenedUI("role_zizhi"));
  ASSERT_NE(zizhi, nullptr);
  EXPECT_EQ(host.get("role_zizhi/s_level").getPicture(), "zizhi_title_1.png");
  // The page's three decorations play; the description and the plain combat number.
  for (const char* holder : {"role_zizhi/s_probg1", "role_zizhi/s_probg2", "role_zizhi/s_zuppan"})
    EXPECT_FALSE(host.get(holder).getChildren().empty()) << holder;
  EXPECT_EQ(host.get("role_zizhi/s_desc").getText(), core::Common::lang(70));
  EXPECT_EQ(host.get("role_zizhi/s_combat").getText(), std::to_string(game::RoleController::instance()->getZiZhiCombat().second));
  EXPECT_EQ(host.get("role_zizhi/s_light_1").getPicture(), "zizhi_light_point.png");
  EXPECT_EQ(host.get("role_zizhi/s_light_2").getPicture(), "zizhi_dark_point.png");
  ASSERT_TRUE(host.click("role_zizhi/item_3/useBtn"));
  ASSERT_TRUE(until([&] { return host.get("role_zizhi/s_level").getPicture() == "zizhi_title_2.png"; }, 3));
  EXPECT_EQ(zizhi->flightLevel(), 2);
  const auto to = host.get("role_zizhi/s_light_2").getPosition();
  EXPECT_TRUE(until([&] {
    const auto at = host.get("role_zizhi/s_glow").getPosition();
    return at.x == to.x && at.y == to.y;
  }, 2)) << "the glow lands on the new level's point";
  core::UI::instance().close("role_zizhi");

  ASSERT_NO_FATAL_FAILURE(openTab(6, "zhanhunView"));
  auto* souls = dynamic_cast<game::zhanhunView*>(core::UI::instance().getOpenedUI("zhanhunView"));
  ASSERT_NE(souls, nullptr);
  EXPECT_EQ(host.get("zhanhunView/s_zhanhun1/proValue").getText(), "200") << "level 2 needs 200";
  EXPECT_TRUE(host.get("zhanhunView/s_zhanhun1/proBg").isVisible()) << "the selected slot shows its ring";
  EXPECT_TRUE(host.get("zhanhunView/s_zhanhun1/addBtn").isVisible());
  EXPECT_EQ(host.get("zhanhunView/s_zhanhun1/addBtn").getPicture(), "up_zh.png") << "the pool pays for the next level";
  ASSERT_TRUE(host.click("zhanhunView/uplevelBtn"));
  ASSERT_TRUE(until([&] { return server.count("uplevel_soul") == 1; }));
  ASSERT_TRUE(until([&] { return souls->ringAnimating(1); }, 3)) << "the ring sweeps for the level gained";
  EXPECT_TRUE(until([&] { return !souls->ringAnimating(1); }, 4));
  EXPECT_EQ(host.get("zhanhunView/s_zhanhun1/proValue").getText(), "300");
  EXPECT_EQ(host.get("zhanhunView/s_zhanhun1/nameLal").getText(), "Lv.2");
  // The tips button tells the page's rules.
  ASSERT_TRUE(host.click("zhanhunView/zytipsBtn"));
  const auto& shown = game::TipController::instance().shown();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().kind, game::TipKind::TextTips);
  EXPECT_EQ(shown.back().text, core::Common::lang(75));
}

// The war-soul page opens on the first slot whose soul the pool can level
// up (slot 3 here: slot 1's next level costs more than the pool holds), and
// its free hunts go below zero once the hunts used pass the tower's grant.
TEST_F(CharacterRoadTest, TheSoulPageOpensOnTheFirstSlotThatCanRiseAndCountsFreeHuntsBelowZero) {
  bag.put(roadRole, PT::PACKAGE_TYPE_SOUL_EQUIP, 1, 4090102);  // level 2 needs 200
  bag.put(roadRole, PT::PACKAGE_TYPE_SOUL_EQUIP, 3, 4090301);  // level 2 needs 100
  server.setModule(roadRole, MT::MODULE_TYPE_SOUL_EXP,
                   {{{game::RoleConsts::SoulExpPool, 120}, {game::RoleConsts::SoulHuntsUsed, 3}}, {}});
  server.setModule(roadRole, MT::MODULE_TYPE_MONSTER_TOWER, {{{1, 1}}, {}});
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return soulsIn(PT::PACKAGE_TYPE_SOUL_EQUIP) == 2; }));
  ASSERT_TRUE(until([&] { return game::RoleController::instance()->soulExp(game::RoleConsts::SoulExpPool) == 120; }));
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  ASSERT_TRUE(host.click("head_view/icon"));
  ASSERT_TRUE(until([&] { return opened("RoleView"); }, 3));
  ASSERT_NO_FATAL_FAILURE(openTab(6, "zhanhunView"));
  auto* souls = dynamic_cast<game::zhanhunView*>(core::UI::instance().getOpenedUI("zhanhunView"));
  ASSERT_NE(souls, nullptr);
  EXPECT_EQ(souls->selected(), 3);
  EXPECT_EQ(host.get("zhanhunView/s_zhanhun3/addBtn").getPicture(), "up_zh.png");
  EXPECT_FALSE(host.get("zhanhunView/s_zhanhun1/addBtn").isVisible()) << "the pool cannot pay slot 1's next level";
  EXPECT_EQ(host.get("zhanhunView/selectBg").getRotation(), 90.0f);
  ASSERT_TRUE(host.click("zhanhunView/liemingBtn"));
  ASSERT_TRUE(until([&] { return host.get("zhanhunView/liehun").isVisible(); }, 1));
  EXPECT_EQ(host.get("zhanhunView/freeTimes").getText(), "免费次数：-2");
}

// Inner power: experience for seven levels glows on the bar; the rise the
// server grants fills the bar for levels 1 to 4 one by one, then for 7, and
// the page ends on level 7 without the glow; "获 取" offers the ways.
TEST_F(CharacterRoadTest, InnerPowerRisesSevenLevelsInFiveFillsOfTheBar) {
  gameserver::Character::Growth g;
  g.spiritExp = 100 + 400 + 900 + 1600 + 2500 + 3600 + 4900;
  character.setGrowth(roadRole, g);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  auto& me = game::MainPlayData::instance();
  ASSERT_TRUE(until([&] { return me.attr("spiritExp").asInt() == g.spiritExp; }));
  ASSERT_TRUE(host.click("head_view/icon"));
  ASSERT_TRUE(until([&] { return opened("RoleView"); }, 3));
  ASSERT_NO_FATAL_FAILURE(openTab(2, "NeiGongView"));
  auto* page = dynamic_cast<game::NeiGongView*>(core::UI::instance().getOpenedUI("NeiGongView"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(host.get("NeiGongView/expLab").getText(), std::to_string(g.spiritExp) + "/100");
  EXPECT_TRUE(page->glowShown()) << "more than level 1 asks";
  ASSERT_TRUE(host.click("NeiGongView/getBtn"));
  ASSERT_NE(game::TipController::instance().getWayWindow(), nullptr);
  EXPECT_EQ(game::TipController::instance().getWayWindow()->id, 104);
  game::TipController::instance().closeGetWay();

  ASSERT_TRUE(host.click("NeiGongView/btn1"));
  ASSERT_TRUE(until([&] { return server.count("up_spirit_level") == 1; }));
  EXPECT_EQ(server.received("up_spirit_level").at(0).args.at(0).asInt(), 1500);
  std::vector<int64_t> shown;
  bool played = false;  // the rise's effect on the page's own holder
  ASSERT_TRUE(until([&] {
    if (shown.empty() || shown.back() != page->shownLevel()) shown.push_back(page->shownLevel());
    played = played || !host.get("NeiGongView/effectHolder").getChildren().empty();
    return !page->rising() && page->shownLevel() == 7;
  }, 10)) << "the rise did not end on level 7";
  EXPECT_TRUE(played) << "the rise played nowhere on the page";
  EXPECT_EQ(shown, (std::vector<int64_t>{0, 1, 2, 3, 4, 7}));
  EXPECT_EQ(host.get("NeiGongView/s_level").getText(), "7");
  EXPECT_EQ(host.get("NeiGongView/expLab").getText(), "0/6400");
  EXPECT_FALSE(page->glowShown()) << "nothing left for level 8";
  EXPECT_EQ(character.growth(roadRole).spiritLevel, 7);
  // Experience that changes without a rise is shown at once, not left stale.
  server.push("role_attribute", {Value(roadRole), Value(int64_t{27}), Value(int64_t{1000})});
  EXPECT_TRUE(until([&] { return host.get("NeiGongView/expLab").getText() == "1000/6400"; }, 2))
      << host.get("NeiGongView/expLab").getText();
  EXPECT_EQ(host.get("NeiGongView/s_level").getText(), "7");
  // At the top of what it holds the page refuses before sending.
  ASSERT_TRUE(host.click("NeiGongView/btn1"));
  const auto& said = game::TipController::instance().tips();
  EXPECT_NE(std::find(said.begin(), said.end(), "内功经验不足"), said.end());
  EXPECT_EQ(server.count("up_spirit_level"), 1u);
}

// Inner-power jades: the main screen's bubble opens the window on the best
// full grade; a used jade of another grade shows that grade; the button
// takes the first full jade of the shown grade in bag order (the stand-in
// takes that jade, not an unfilled one of its grade), and the window closes
// once the shown grade has no full jade left.
TEST_F(CharacterRoadTest, TheJadeWindowTakesTheFullJadesOfItsGradeOneByOne) {
  const int64_t kStore = game::BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_STORE_SPIRIT_EXP;
  auto jade = [&](int64_t grid, int64_t type, int64_t stored) {
    const int64_t id = bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, grid, type);
    bag.shape(roadRole, PT::PACKAGE_TYPE_NORMAL, id, [&](gameserver::Bag::Item& i) { i.data[kStore] = stored; });
    return id;
  };
  const int64_t unfilled = jade(21, 5044003, 5);
  const int64_t first = jade(22, 5044003, 2000000);
  const int64_t second = jade(23, 5044003, 2000000);
  jade(24, 5044005, 50000000);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* bagCtrl = game::BagController::instance();
  ASSERT_TRUE(until([&] { return bagCtrl->getItemCount(5044003) == 3 && bagCtrl->getItemCount(5044005) == 1; }));
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");

  ASSERT_TRUE(until([&] { return mainTip(35) != nullptr; }, 5)) << "no bubble for the full best grade";
  EXPECT_EQ(mainTip(33), nullptr) << "one bubble, of the best grade";
  qv::Widget* icon = mainTip(35);
  host.tapAt(icon->convertToWorldSpace(engine::Vec2(icon->getWidth() / 2, icon->getHeight() / 2)));
  ASSERT_TRUE(until([&] { return opened("neigongyuView"); }, 3));
  ASSERT_TRUE(until([&] { return !host.get("neigongyuView/title").getPicture().empty(); }, 2));
  EXPECT_EQ(host.get("neigongyuView/title").getPicture(), "ngy_name_5044005.png");
  EXPECT_EQ(host.get("neigongyuView/amount").getText(), "5000万");
  EXPECT_EQ(host.get("neigongyuView/count").getText(), "1/1");
  core::UI::instance().close("neigongyuView");
  ASSERT_TRUE(until([&] { return !opened("neigongyuView"); }, 2));

  // The unfilled jade says so; a full one of its grade opens the window on that grade.
  bagCtrl->useItem(bagCtrl->getItemDataByItemId(unfilled));
  const auto& said = game::TipController::instance().tips();
  EXPECT_NE(std::find(said.begin(), said.end(), "内功经验尚未存满"), said.end());
  EXPECT_FALSE(opened("neigongyuView"));
  bagCtrl->useItem(bagCtrl->getItemDataByItemId(second));
  ASSERT_TRUE(until([&] { return opened("neigongyuView"); }, 3));
  ASSERT_TRUE(until([&] { return !host.get("neigongyuView/title").getPicture().empty(); }, 2));
  until([] { return false; }, 0.1);
  EXPECT_EQ(host.get("neigongyuView/title").getPicture(), "ngy_name_5044003.png") << "the used jade's grade";
  EXPECT_EQ(host.get("neigongyuView/amount").getText(), "200万");
  EXPECT_EQ(host.get("neigongyuView/count").getText(), "2/3");

  ASSERT_TRUE(host.click("neigongyuView/btn_get"));
  ASSERT_TRUE(until([&] { return server.count("take_sp_item_exp") == 1; }));
  EXPECT_EQ(server.received("take_sp_item_exp").at(0).args.at(0).asInt(), first);
  ASSERT_TRUE(until([&] { return host.get("neigongyuView/count").getText() == "1/2"; }, 3));
  EXPECT_TRUE(bagCtrl->getItemDataByItemId(unfilled).isTable()) << "the unfilled jade stays";
  EXPECT_EQ(character.growth(roadRole).spiritExp, 2000000);
  ASSERT_TRUE(host.click("neigongyuView/btn_get"));
  ASSERT_TRUE(until([&] { return !opened("neigongyuView"); }, 3)) << "no full jade of the shown grade is left";
  EXPECT_EQ(character.growth(roadRole).spiritExp, 4000000);
  EXPECT_EQ(bagCtrl->getItemCount(5044005), 1);
  EXPECT_NE(mainTip(35), nullptr) << "the best grade's bubble stays";
}

// A rename card's window sends the new name once; the name is shown when
// the server has taken it, and the card is spent.
TEST_F(CharacterRoadTest, ARenameIsShownOnceTheServerTakesIt) {
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 20, game::RoleConsts::RenameCard, 1);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* bagCtrl = game::BagController::instance();
  ASSERT_TRUE(until([&] { return bagCtrl->getItemCount(game::RoleConsts::RenameCard) == 1; }));
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  core::UI::instance().open("roleRenameView");
  ASSERT_TRUE(until([&] { return opened("roleRenameView"); }, 2));
  host.get("roleRenameView/s_input_name").setText("行者");
  ASSERT_TRUE(host.click("roleRenameView/s_downBtn"));
  EXPECT_EQ(server.count("set_newname"), 0u) << "the current name is refused before sending";
  host.get("roleRenameView/s_input_name").setText("新的行者");
  ASSERT_TRUE(host.click("roleRenameView/s_downBtn"));
  ASSERT_TRUE(host.click("roleRenameView/s_downBtn"));
  ASSERT_TRUE(until([&] { return !opened("roleRenameView"); }, 3)) << "the window closes on the server's new name";
  EXPECT_EQ(server.count("set_newname"), 1u) << "two taps, one request";
  EXPECT_EQ(game::MainPlayData::instance().playerName.asString(), "新的行者");
  EXPECT_EQ(server.roles("charroad").at(0).name, "新的行者");
  EXPECT_TRUE(until([&] { return bagCtrl->getItemCount(game::RoleConsts::RenameCard) == 0; }));
}

// The server holds the growth rules whatever the client asks.
TEST_F(CharacterRoadTest, TheServerRefusesGrowthTheRoleHasNotEarned) {
  bag.put(roadRole, PT::PACKAGE_TYPE_SOUL, 1, 4090301);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return soulsIn(PT::PACKAGE_TYPE_SOUL) == 1; }));
  const int64_t soul = bag.package(roadRole, PT::PACKAGE_TYPE_SOUL).at(1).id;
  auto& net = core::Network::instance();
  server.clearReceived();
  net.sendMsg("up_metempsychosis_level", {});                      // no coins
  net.sendMsg("up_noble_level", {});                               // no tokens
  net.sendMsg("equip_fight_soul", {Value(soul), Value(int64_t{2})});  // a slot-3 soul into slot 2
  net.sendMsg("uplevel_soul", {Value(int64_t{1})});                 // nothing worn
  net.sendMsg("hunt_fight_soul", {Value(int64_t{1})});              // no free hunt, no coins
  net.sendMsg("set_newname", {Value("ab")});                       // too short
  net.sendMsg("set_newname", {Value("新的名字")});                  // no rename card
  net.sendMsg("up_spirit_level", {Value(int64_t{1500})});           // no experience
  ASSERT_TRUE(until([&] { return server.count("up_spirit_level") == 1; }));
  until([] { return false; }, 0.3);
  const auto g = character.growth(roadRole);
  EXPECT_EQ(g.metemLevel, 0);
  EXPECT_EQ(g.noble, 0);
  EXPECT_EQ(g.spiritLevel, 0);
  EXPECT_EQ(bag.package(roadRole, PT::PACKAGE_TYPE_SOUL).size(), 1u);
  EXPECT_TRUE(bag.package(roadRole, PT::PACKAGE_TYPE_SOUL_EQUIP).empty());
  EXPECT_EQ(server.roles("charroad").at(0).name, "行者");
}

// A role past the killer feature's level reaches the killer page: its
// slaughter-suit and dragon-seal cells, the empty seals' plus buttons.
class CharacterKillerRoadTest : public apptest::ClientBootFixture {
 protected:
  CharacterKillerRoadTest() : ClientBootFixture("charkiller", {0, "杀神", 11, 90, 1}) {}
  gameserver::Bag bag{server};
  gameserver::Character character{server, bag};
};

TEST_F(CharacterKillerRoadTest, TheKillerPageShowsTheSlaughterSuitAndTheDragonSeals) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* bagCtrl = game::BagController::instance();
  ASSERT_TRUE(until([&] {
    const auto* g = bagCtrl->getItemDatasByPackageType(PT::PACKEGE_TYPE_MASSACRE_EQUIP);
    return g && g->size() == 1;
  }));
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  ASSERT_TRUE(host.click("head_view/icon"));
  ASSERT_TRUE(until([&] { return opened("RoleView"); }, 3));
  auto* sheet = dynamic_cast<game::RoleView*>(core::UI::instance().getOpenedUI("RoleView"));
  ASSERT_NE(sheet, nullptr);
  for (int page : {1, 4, 3}) {
    ASSERT_TRUE(host.click("RoleView/supreme_btn"));
    ASSERT_EQ(sheet->pageType(), page);
  }
  EXPECT_TRUE(host.get("RoleView/killerLayer").isVisible());
  EXPECT_FALSE(host.get("RoleView/roleImg").isVisible()) << "the killer page hides the figure";
  EXPECT_EQ(host.get("RoleView/supreme_btn/change_lab").getPicture(), "killtxt.png");
  EXPECT_EQ(host.get("RoleView/killer_1/icon").getPicture(), ConfigManager::getItemIcon(Value(int64_t{1601001})));
  // The right column's first cell is the suit map's armour position 2, empty here.
  EXPECT_EQ(host.get("RoleView/killer_6/icon").getPicture(), "equip_2.png");
  EXPECT_EQ(host.get("RoleView/seal_1/icon").getPicture(), ConfigManager::getItemIcon(Value(int64_t{1701001})));
  EXPECT_FALSE(host.get("RoleView/seal_1/get").isVisible());
  EXPECT_EQ(host.get("RoleView/seal_3/icon").getPicture(), "longyin_bg3.png");
  EXPECT_TRUE(host.get("RoleView/seal_3/get").isVisible()) << "an empty seal offers its way";
  ASSERT_TRUE(host.click("RoleView/supreme_btn"));
  EXPECT_EQ(sheet->pageType(), 2);
  EXPECT_FALSE(host.get("RoleView/killerLayer").isVisible());
  EXPECT_TRUE(host.get("RoleView/roleImg").isVisible()) << "the normal page shows the figure again";
}

}  // namespace
