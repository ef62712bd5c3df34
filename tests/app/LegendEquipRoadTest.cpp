// The legend equipment in the client booted as main boots it: the character
// window opens the legend window, whose god weapon is raised a level; the
// advancement window links its spirit and refines it with one attribute
// locked; the exchange forges a piece by its formula; the hot-blood suit
// pop-up opened twice lists each suit once. The stand-in takes every cost.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ClientBootFixture.h"
#include "platform/qv/LayoutCheck.h"
#include "qvgame/LegendEquip/LegendEquipController.h"
#include "qvgame/LegendEquip/view/LegendEquipViews.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/bag/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Combine.h"
#include "tools/gameserver/LegendEquip.h"

namespace {

namespace PT = GameConsts::PACKAGE_TYPE;
namespace FD = game::BagConst::ITEM_FIELD_DATA_TYPE;
using core::Value;

class LegendEquipRoadTest : public apptest::ClientBootFixture {
 protected:
  LegendEquipRoadTest() : ClientBootFixture("legendroad", {0, "神装者", 11, 60, 1}) {}
  gameserver::Bag bag{server};
  gameserver::Combine combine{server, bag};
  gameserver::LegendEquip legend{server, bag};

  Value wornWeapon() { return game::LegendEquipController::getHavePutonTheEquipByPos(1); }
  gameserver::Bag::Item serverWeapon(int64_t id) { return bag.itemOf(roadRole, PT::PACKEGE_TYPE_lEGEND_EQUIP, id)->second; }
  template <class V>
  V* view(const std::string& name) {
    return dynamic_cast<V*>(core::UI::instance().getOpenedUI(name));
  }
  // A tap on a window's tab, as a finger lands on it.
  void tapTab(const std::string& window, int tab, const std::string& page) {
    core::View* v = core::UI::instance().getOpenedUI(window);
    ASSERT_NE(v, nullptr) << window;
    qv::Widget* button = v->ui()->getChild("pageRBtn" + std::to_string(tab));
    ASSERT_NE(button, nullptr);
    host.tapAt(button->getWorldCenter());
    ASSERT_TRUE(until([&] { return opened(page); }, 3)) << page;
  }
  void clickAndWait(const std::string& widget, const std::string& window) {
    ASSERT_TRUE(host.click(widget)) << widget;
    ASSERT_TRUE(until([&] { return opened(window); }, 3)) << window;
  }
};

TEST_F(LegendEquipRoadTest, TheCharacterWindowLeadsToUpgradeSpiritLinkRefiningAndTheExchange) {
  const int64_t weapon = bag.put(roadRole, PT::PACKEGE_TYPE_lEGEND_EQUIP, 1, 1401101);
  bag.shape(roadRole, PT::PACKEGE_TYPE_lEGEND_EQUIP, weapon, [](gameserver::Bag::Item& i) {
    i.data[FD::ITEM_FIEDL_DATA_SUPER_LEVEL] = 3;
    i.attrs = {10000, 20001};
  });
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 20, 4080101, 2);  // the weapon's next level
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 21, 4080120, 4);  // spirit link 3 -> 4
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 22, 4080121, 3);  // refining two attributes, one locked
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 23, 4080110, 1);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 24, 4080105, 3);  // the armour's formula
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return wornWeapon().isTable() && game::BagController::countInBag(4080105) == 3; }));
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");

  // The portrait opens the character window; its legend button the legend window on the hot-blood tab.
  ASSERT_NO_FATAL_FAILURE(clickAndWait("head_view/icon", "RoleView"));
  ASSERT_NO_FATAL_FAILURE(clickAndWait("RoleView/btn_shenzhuang", "LegendEquipBaseView"));
  ASSERT_TRUE(until([&] { return opened("ClothAndWeaponComposite"); }, 3));
  {
    std::vector<const qv::Widget*> shown;
    for (const char* name : {"LegendEquipBaseView", "ClothAndWeaponComposite"})
      shown.push_back(core::UI::instance().getOpenedUI(name)->ui());
    for (const std::string& fault : qv::layoutFaults(shown, qv::WidgetManager::getSingleton().getScreenSize()))
      ADD_FAILURE() << fault;
  }
  ASSERT_TRUE(until([&] { return host.get("ClothAndWeaponComposite/itemName").getText() == "十阶神兵"; }));

  // Upgrade: the worn weapon becomes the next level's, its spirit link and attributes kept.
  ASSERT_TRUE(host.click("ClothAndWeaponComposite/btn_up"));
  ASSERT_TRUE(until([&] { return wornWeapon().get("item_type").asInt() == 1401111; })) << "the upgrade was not accepted";
  EXPECT_EQ(serverWeapon(weapon).type, 1401111);
  EXPECT_EQ(bag.countOf(roadRole, 4080101), 0);
  ASSERT_TRUE(until([&] { return host.get("ClothAndWeaponComposite/itemName").getText() == "十一阶神兵"; }));

  // The suit pop-up opened twice lists each suit once.
  ASSERT_NO_FATAL_FAILURE(clickAndWait("ClothAndWeaponComposite/btn_suit", "ReXueEquipSuit"));
  game::LegendEquipController::instance()->showReXueEquipSuit();
  auto* suit = view<game::ReXueEquipSuit>("ReXueEquipSuit");
  ASSERT_NE(suit, nullptr);
  const std::string text = suit->panelText(1);
  size_t entries = 0;
  for (size_t at = text.find("当前效果"); at != std::string::npos; at = text.find("当前效果", at + 1)) ++entries;
  EXPECT_EQ(entries, 1u) << text;
  core::UI::instance().close("ReXueEquipSuit");

  // Spirit link on the advancement window: level 3 -> 4 for four stones.
  ASSERT_NO_FATAL_FAILURE(clickAndWait("ClothAndWeaponComposite/btn_jinjie", "LegendTongLing"));
  auto* link = view<game::LegendTongLing>("LegendTongLing");
  ASSERT_NE(link, nullptr);
  ASSERT_TRUE(until([&] { return link->selectedId() == weapon && link->state() == game::LegendTongLing::Ready; }));
  ASSERT_TRUE(host.click("LegendTongLing/btn1"));
  ASSERT_TRUE(until([&] { return game::LegendEquipController::superLevel(wornWeapon()) == 4; })) << "the link was not accepted";
  EXPECT_EQ(serverWeapon(weapon).data[FD::ITEM_FIEDL_DATA_SUPER_LEVEL], 4);
  EXPECT_EQ(bag.countOf(roadRole, 4080120), 0);
  ASSERT_TRUE(until([&] { return host.get("LegendTongLing/levelLab").getText() == "通灵等级：4"; }));

  // Refining with the first attribute locked: only the second is rolled again.
  ASSERT_NO_FATAL_FAILURE(tapTab("LegendJinJieBaseView", 2, "LegendCuiLing"));
  auto* refine = view<game::LegendCuiLing>("LegendCuiLing");
  ASSERT_NE(refine, nullptr);
  ASSERT_TRUE(until([&] { return refine->selectedId() == weapon && refine->locks().activated() == 2; }));
  ASSERT_TRUE(host.click("LegendCuiLing/rightItem1/suoBtn"));
  EXPECT_EQ(refine->locks().list(), (std::vector<int64_t>{1, 0}));
  ASSERT_TRUE(until([&] { return refine->affordable(); }));
  ASSERT_TRUE(host.click("LegendCuiLing/upBtn"));
  ASSERT_TRUE(until([&] { return bag.countOf(roadRole, 4080121) == 0; })) << "the refining was not accepted";
  const auto sent = server.received("reset_super_attr");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].args.at(1).asInt(), weapon) << "the chosen piece, by its id";
  EXPECT_EQ(sent[0].args.at(2).size(), 2u) << "one lock per attribute";
  ASSERT_TRUE(until([&] {
    const Value attrs = wornWeapon().get("attrs");
    return attrs.isTable() && attrs.size() == 2 && attrs.get(1).asInt() == 10000 && attrs.get(2).asInt() % 1000 != 1;
  })) << "the refined attributes did not arrive";
  EXPECT_EQ(refine->locks().locked(), 1) << "the locks stay set for the next refine of the piece";
  core::UI::instance().close("LegendJinJieBaseView");

  // The exchange forges the armour by its formula.
  ASSERT_NO_FATAL_FAILURE(tapTab("LegendEquipBaseView", 4, "LegendEquipExchange"));
  auto* exchange = view<game::LegendEquipExchange>("LegendEquipExchange");
  ASSERT_NE(exchange, nullptr);
  ASSERT_TRUE(until([&] { return exchange->selectedTarget() == 1402012; }));
  ASSERT_TRUE(host.click("LegendEquipExchange/btn_change"));
  ASSERT_TRUE(until([&] { return game::BagController::countInBag(1402012) == 1; })) << "the formula was not accepted";
  EXPECT_EQ(bag.countOf(roadRole, 4080105), 0);
}

}  // namespace
