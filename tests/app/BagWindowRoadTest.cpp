// The bag window of a role whose every tab is open, in the client booted as
// main boots it, against the stand-in: at the design size its tabs stand
// clear of the tidy button; a stack's tip offers the split, whose
// confirmation asks the server to split the stack, and the bag then holds
// both stacks.
#include <gtest/gtest.h>

#include "app/ClientBootFixture.h"
#include "core/UI.h"
#include "platform/engine/Director.h"
#include "platform/qv/LayoutCheck.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/bag/model/BagModel.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Bag.h"

namespace {

namespace PT = GameConsts::PACKAGE_TYPE;
constexpr int64_t kStack = 5090001;  // noble tokens, a stackable item

class BagWindowRoadTest : public apptest::ClientBootFixture {
 protected:
  BagWindowRoadTest() : ClientBootFixture("bagwinacc", {0, "背囊", 11, 80, 1}) {}
  void SetUp() override {
    ClientBootFixture::SetUp();
    engine::Director::getInstance()->setWinSize({1280, 720});
  }
  // The bag's records of an item type, by count.
  std::vector<int64_t> stacks(int64_t type) {
    std::vector<int64_t> out;
    const auto* grid = game::BagController::instance()->getItemDatasByPackageType(PT::PACKAGE_TYPE_NORMAL);
    if (!grid) return out;
    for (const auto& [g, r] : *grid)
      if (r.get("item_type").asInt() == type) out.push_back(game::BagModel::pileOf(r));
    std::sort(out.begin(), out.end());
    return out;
  }
  gameserver::Bag bag{server};
};

TEST_F(BagWindowRoadTest, TheTabsStandClearAndAStackSplitsOnTheServer) {
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 1, kStack, 5);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return stacks(kStack) == std::vector<int64_t>{5}; })) << [&] {
    std::string out;
    if (const auto* grid = game::BagController::instance()->getItemDatasByPackageType(PT::PACKAGE_TYPE_NORMAL))
      for (const auto& [g, r] : *grid) out += std::to_string(g) + ":" + r.get("item_type").toText() + "x" + std::to_string(game::BagModel::pileOf(r)) + " ";
    return out;
  }();
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  ASSERT_TRUE(host.click("change_menu"));
  until([] { return false; }, 0.4);
  ASSERT_TRUE(host.click("bagBtn"));
  ASSERT_TRUE(until([&] { return opened("bagBaseView") && opened("newBagView"); }, 3));
  until([] { return false; }, 0.3);
  // Every tab shows, the combining one too, and none lies under another control.
  ASSERT_NE(host.find("pageRBtn5"), nullptr);
  EXPECT_TRUE(host.find("pageRBtn5")->isVisible());
  std::vector<const qv::Widget*> holders;
  for (core::View* v : {core::UI::instance().getOpenedUI("bagBaseView"), core::UI::instance().getOpenedUI("newBagView")})
    if (v && v->ui()) holders.push_back(v->ui());
  for (const std::string& fault : qv::layoutFaults(holders, qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;
  // The tidy button of the bag tab stands clear of every tab.
  qv::Widget* tidy = host.find("newBagView/s_zhengli");
  ASSERT_NE(tidy, nullptr);
  ASSERT_TRUE(tidy->isVisible());
  for (int i = 1; i <= 8; ++i)
    if (qv::Widget* tab = host.find("pageRBtn" + std::to_string(i)); tab && tab->isVisible())
      EXPECT_FALSE(tab->getWorldRect().intersectsRect(tidy->getWorldRect())) << "tab " << i << " under the tidy button";

  // The stack's tip offers the split; its window asks how many go.
  ASSERT_TRUE(host.click("newBagView/cell1"));
  ASSERT_TRUE(until([&] { return opened("TipItemView"); }, 2));
  EXPECT_EQ(host.get("TipItemView/btnLeft").getText(), "拆 分");
  EXPECT_EQ(host.get("TipItemView/btnRight").getText(), "使  用");
  ASSERT_TRUE(host.click("TipItemView/btnLeft"));
  ASSERT_TRUE(until([&] { return opened("TipBuyNumView"); }, 2));
  ASSERT_TRUE(host.click("TipBuyNumView/btnPlus"));
  ASSERT_TRUE(host.click("TipBuyNumView/btnOk"));
  ASSERT_TRUE(until([&] { return !server.received("split_item").empty(); }, 2)) << "the confirmation sent nothing";
  EXPECT_EQ(server.received("split_item").back().args.at(1).asInt(), 2);
  EXPECT_TRUE(until([&] { return stacks(kStack) == std::vector<int64_t>({2, 3}); }, 2));
}

// The bag's tiles carry the marks of their items' kinds as the inventory tells them: a hot-blood
// legend weapon its legend-set mark, a sub-equipment piece its stage, a holy-armour piece its stage.
TEST_F(BagWindowRoadTest, TilesCarryTheMarksOfTheirItemKinds) {
  struct Case {
    int64_t type;
    const char* mark;
    const char* picture;
  };
  const Case cases[] = {
      {1401101, "szIcon", "a_rx_10.png"},      // hot-blood weapon, level 10
      {6011010, "fzIcon", "1jie.png"},         // mount sub-equipment, level 1
      {11101011, "sjIcon", "a_ql_stage_1.png"},  // holy armour, stage 1
  };
  int grid = 1;
  for (const Case& c : cases) bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, grid++, c.type);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return game::BagController::countInBag(11101011) == 1; }));
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  ASSERT_TRUE(host.click("change_menu"));
  until([] { return false; }, 0.4);
  ASSERT_TRUE(host.click("bagBtn"));
  ASSERT_TRUE(until([&] { return opened("newBagView"); }, 3));
  grid = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    qv::Widget* icon = host.find("newBagView/cell" + std::to_string(grid++) + "/icon");
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(until([&] { return icon->getChild(c.mark) != nullptr; }, 1)) << "no " << c.mark;
    EXPECT_EQ(icon->getChild(c.mark)->getPicture(), c.picture);
  }
}

}  // namespace
