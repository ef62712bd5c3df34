// The legend equipment in the client booted as main boots it: the character
// window opens the legend window, whose god weapon is raised a level; the
// advancement window links its spirit and refines it with one attribute
// locked; the exchange forges a piece by its formula; the hot-blood suit
// pop-up opened twice lists each suit once. The stand-in takes every cost.
#include <gtest/gtest.h>

#include "support/ScreenCapture.h"
#include "qvgame/tip/JumpAnchor.h"

#include <algorithm>

#include "app/ClientBootFixture.h"
#include "qvgame/chongzhi/chongzhiController.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UIUtil.h"
#include "platform/qv/DrawList.h"
#include "platform/qv/DrawnCheck.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/RichText.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/LegendEquip/LegendEquipController.h"
#include "core/utils/Color.h"
#include "qvgame/LegendEquip/view/FuZhuangViews.h"
#include "qvgame/LegendEquip/view/LegendEquipViews.h"
#include "qvgame/LegendEquip/view/LegendRexueViews.h"
#include "qvgame/LegendEquip/view/TuLongViews.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/model/MainPlayData.h"
#include "config/AttributeConsts.h"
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
  LegendEquipRoadTest(std::string account, gameserver::Role role) : ClientBootFixture(std::move(account), std::move(role)) {}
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
    ASSERT_TRUE(until([&] { return opened(page); }, 10)) << page;
  }
  // A tap on a widget a page made at run time (a menu entry).
  void tapMade(const std::string& page, const std::string& name) {
    core::View* v = core::UI::instance().getOpenedUI(page);
    ASSERT_NE(v, nullptr) << page;
    qv::Widget* w = v->widget(name);
    ASSERT_NE(w, nullptr) << name;
    host.tapAt(w->getWorldCenter());
  }
  std::string text(const std::string& path) { return host.get(path).getText(); }
  // A rich text's picture element: a picture of that name is drawn, and no drawn text shows a picture name or markup.
  void iconDrawnIn(const std::string& path, const std::string& picturePrefix) { iconDrawnIn(host.as<qv::RichText>(path), path, picturePrefix); }
  void iconDrawnIn(const qv::RichText& list, const std::string& path, const std::string& picturePrefix) {
    const auto& elements = list.getElements();
    const auto icon = std::find_if(elements.begin(), elements.end(), [](const qv::RichElement& e) { return e.kind == qv::RichElement::Kind::Image; });
    ASSERT_NE(icon, elements.end()) << path << " shows no icon: " << list.getText();
    EXPECT_EQ(icon->text.rfind(picturePrefix, 0), 0u) << icon->text;
    EXPECT_GT(icon->width, 0);
    EXPECT_EQ(list.getPlainText().find(".png"), std::string::npos) << list.getPlainText();
    qv::RenderVisitor visitor;
    qv::RecordingRenderer frame;
    visitor.renderFrame(qv::defaultRenderRoots(), frame);
    bool drawn = false;
    for (const qv::DrawCommand& c : frame.commands()) {
      if (c.kind == qv::DrawCommand::Kind::Picture && c.name == icon->text) drawn = true;
      if (c.kind == qv::DrawCommand::Kind::Text) EXPECT_FALSE(qv::isMarkupOrFileName(c.name)) << c.name;
    }
    EXPECT_TRUE(drawn) << "the icon " << icon->text << " of " << path << " is not drawn as a picture";
  }
  // A tap on an item tile opens the tip of the item it shows (with a "获取" button where the page names a source).
  void tapTile(const std::string& path, const std::string& item, bool getButton = false) {
    core::UI::instance().close("TipItemView");
    ASSERT_TRUE(until([&] { return !opened("TipItemView"); }, 10));
    ASSERT_TRUE(host.click(path)) << path;
    ASSERT_TRUE(until([&] { return opened("TipItemView"); }, 10)) << path << " opened no item tip";
    const auto* tip = game::TipController::instance().itemTipWindow();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->name, item) << path;
    const bool get = std::any_of(tip->buttons.begin(), tip->buttons.end(), [](const auto& b) { return b.text == "获取"; });
    EXPECT_EQ(get, getButton) << path;
    core::UI::instance().close("TipItemView");
    ASSERT_TRUE(until([&] { return !opened("TipItemView"); }, 10));
  }
  void clickAndWait(const std::string& widget, const std::string& window) {
    ASSERT_TRUE(host.click(widget)) << widget;
    ASSERT_TRUE(until([&] { return opened(window); }, 10)) << window;
  }
};

// A role of the first reincarnation, for whom the supreme tab and the war outfit are open.
class LegendLateRoadTest : public LegendEquipRoadTest {
 protected:
  LegendLateRoadTest() : LegendEquipRoadTest("legendlate", {0, "转生者", 11, 1000, 1}) {}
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
  ASSERT_TRUE(until([&] { return opened("ClothAndWeaponComposite"); }, 10));
  {
    std::vector<const qv::Widget*> shown;
    for (const char* name : {"LegendEquipBaseView", "ClothAndWeaponComposite"})
      shown.push_back(core::UI::instance().getOpenedUI(name)->ui());
    for (const std::string& fault : qv::layoutFaults(shown, qv::WidgetManager::getSingleton().getScreenSize()))
      ADD_FAILURE() << fault;
  }
  ASSERT_TRUE(until([&] { return text("ClothAndWeaponComposite/item_have_equip/name") == "十阶神兵"; }));
  auto* page = view<game::ClothAndWeaponComposite>("ClothAndWeaponComposite");
  ASSERT_NE(page, nullptr);
  auto* levels = dynamic_cast<qv::ListView*>(core::UI::instance().getOpenedUI("ClothAndWeaponComposite")->ui()->getChildByPath("equip_list"));
  ASSERT_NE(levels, nullptr);
  // Worn level 10: the list runs from level 0 to level 11, the next one, which is selected and badged
  // (the bag pays its step); the worn level carries its mark.
  EXPECT_EQ(levels->getItemCount(), 12);
  EXPECT_EQ(page->selected(), 12);
  EXPECT_EQ(text("ClothAndWeaponComposite/item_target/name"), "十一阶神兵");
  EXPECT_EQ(text("ClothAndWeaponComposite/btn_up/text"), "合成");
  {
    qv::Widget* next = levels->getVisitItem(11);
    qv::Widget* worn = levels->getVisitItem(10);
    ASSERT_TRUE(next && worn) << "the list shows its end";
    EXPECT_EQ(next->getChild("equip_name")->getText(), "十一阶神兵");
    EXPECT_EQ(next->getPicture(), "sb_bg_s.png");
    EXPECT_TRUE(worn->getChild("on_put")->isVisible());
    EXPECT_FALSE(next->getChild("on_put")->isVisible());
    EXPECT_FALSE(worn->getChild("red_dot")->isVisible()) << "only the last entry is badged";
    // A touch on the worn level moves the selection; the right side stays on the upgrade.
    host.tapAt(worn->getWorldCenter());
    EXPECT_EQ(page->selected(), 11);
    EXPECT_EQ(worn->getPicture(), "sb_bg_s.png");
    EXPECT_EQ(next->getPicture(), "sb_bg_n.png");
    EXPECT_EQ(text("ClothAndWeaponComposite/item_target/name"), "十一阶神兵");
  }

  // The suit pop-up opened twice lists each suit once.
  ASSERT_NO_FATAL_FAILURE(clickAndWait("ClothAndWeaponComposite/legendSuit", "ReXueEquipSuit"));
  game::LegendEquipController::instance()->showReXueEquipSuit();
  auto* suit = view<game::ReXueEquipSuit>("ReXueEquipSuit");
  ASSERT_NE(suit, nullptr);
  const std::string whole = suit->panelText(1);
  size_t entries = 0;
  for (size_t at = whole.find("当前效果"); at != std::string::npos; at = whole.find("当前效果", at + 1)) ++entries;
  EXPECT_EQ(entries, 1u) << whole;
  // The entry opens with its heading, the suit's pieces under it, then the suit's attributes.
  EXPECT_EQ(whole.rfind("<font color='#d08e4d'>当前效果<br/> <font color='#", 0), 0u) << whole;
  // The worn level-10 weapon sets the suit's level; the missing armour after
  // it does not lower it, and is named at that level, greyed.
  EXPECT_NE(suit->ui()->getChildByPath("viewBG_1/suitName")->getText().find("[热血10]神兵神甲套装"), std::string::npos);
  EXPECT_NE(whole.find(" <font color='#46b038'>十阶神兵</font><br/> <font color='#6C6C6C'>"), std::string::npos) << whole;
  {
    // The loading screen stands over the road's windows; the picture is of the window.
    core::View* loading = core::UI::instance().getOpenedUI("LoadingView");
    if (loading && loading->ui()) loading->ui()->setVisible(false);
    EXPECT_TRUE(testhost::captureScreen("rexue-suit"));
    if (loading && loading->ui()) loading->ui()->setVisible(true);
  }
  core::UI::instance().close("ReXueEquipSuit");
  ASSERT_TRUE(until([&] { return !opened("ReXueEquipSuit"); }, 10));

  // Upgrade: the worn weapon becomes the next level's, its spirit link and attributes kept.
  ASSERT_TRUE(host.click("ClothAndWeaponComposite/btn_up"));
  ASSERT_TRUE(until([&] { return wornWeapon().get("item_type").asInt() == 1401111; })) << "the upgrade was not accepted";
  EXPECT_EQ(serverWeapon(weapon).type, 1401111);
  EXPECT_EQ(bag.countOf(roadRole, 4080101), 0);
  ASSERT_TRUE(until([&] { return text("ClothAndWeaponComposite/item_have_equip/name") == "十一阶神兵"; }));
  // The list now reaches the top level, selected again.
  EXPECT_EQ(levels->getItemCount(), 13);
  EXPECT_EQ(page->selected(), 13);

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
  EXPECT_FALSE(host.get("LegendTongLing/fight").getChildWidgets().empty()) << "no power panel";
  {
    // Each attribute line: its name in the name colour, its value in green.
    const std::string att = host.get("LegendTongLing/attLab").getText();
    EXPECT_NE(att.find("</font><font color='#00ff00'>"), std::string::npos) << att;
    EXPECT_EQ(att.rfind("<font color='", 0), 0u) << att;
    EXPECT_NE(att.rfind("<font color='#00ff00'>", 0), 0u) << "the names keep their colour: " << att;
  }
  EXPECT_EQ(host.get("LegendTongLing/bigEquip").getPicture(), "ui/szjj/sw1401.png") << "the piece's large picture";

  // Refining with the first attribute locked: only the second is rolled again.
  ASSERT_NO_FATAL_FAILURE(tapTab("LegendJinJieBaseView", 2, "LegendCuiLing"));
  auto* refine = view<game::LegendCuiLing>("LegendCuiLing");
  ASSERT_NE(refine, nullptr);
  ASSERT_TRUE(until([&] { return refine->selectedId() == weapon && refine->locks().activated() == 2; }));
  EXPECT_EQ(host.get("LegendCuiLing/bigEquip").getPicture(), "ui/szjj/sw1401.png");
  ASSERT_TRUE(host.click("LegendCuiLing/rightItem1/suoBtn"));
  EXPECT_EQ(refine->locks().list(), (std::vector<int64_t>{1, 0}));
  // Each slot's lock picture tells its state: locked, open, not activated.
  EXPECT_EQ(host.get("LegendCuiLing/rightItem1/suoBtn/suoImg").getPicture(), "lock1.png");
  EXPECT_EQ(host.get("LegendCuiLing/rightItem2/suoBtn/suoImg").getPicture(), "lock2.png");
  EXPECT_EQ(host.get("LegendCuiLing/rightItem3/suoBtn/suoImg").getPicture(), "lock3.png");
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
  // The armour's row is badged by the three essences; the helm's wants what the bag lacks.
  ASSERT_GE(exchange->rows(), 2);
  qv::Widget* armourRow = exchange->rowWidget(1);
  qv::Widget* helmRow = exchange->rowWidget(2);
  ASSERT_TRUE(armourRow && helmRow) << "the list fills the rows in view";
  EXPECT_TRUE(armourRow->getChild("red_dot")->isVisible());
  EXPECT_TRUE(armourRow->getChild("select")->isVisible());
  EXPECT_FALSE(helmRow->getChild("red_dot")->isVisible());
  EXPECT_NE(host.get("LegendEquipExchange/lab_cost").getText().find("3/3"), std::string::npos);
  EXPECT_NE(host.get("LegendEquipExchange/target_name").getText(), "");
  EXPECT_NE(host.find("LegendEquipExchange/fight_bg/_fightValue"), nullptr) << "the power stands on the standard panel";
  host.tapAt(helmRow->getWorldCenter());
  EXPECT_EQ(exchange->selectedTarget(), 1403011);
  EXPECT_FALSE(armourRow->getChild("select")->isVisible());
  EXPECT_TRUE(helmRow->getChild("select")->isVisible());
  game::TipController::instance().clear();
  const size_t formulasBefore = server.received("item_formula").size();
  ASSERT_TRUE(host.click("LegendEquipExchange/btn_up"));
  ASSERT_TRUE(until([&] {
    const auto tips = game::TipController::instance().tips();
    return !tips.empty() && tips.back() == "材料不足";
  }, 10));
  EXPECT_EQ(server.received("item_formula").size(), formulasBefore) << "a short material sends nothing";
  core::UI::instance().close("TipGetWayView");
  ASSERT_TRUE(until([&] { return !opened("TipGetWayView"); }, 10));
  host.tapAt(armourRow->getWorldCenter());
  ASSERT_EQ(exchange->selectedTarget(), 1402012);
  ASSERT_TRUE(host.click("LegendEquipExchange/btn_up"));
  ASSERT_TRUE(until([&] { return game::BagController::countInBag(1402012) == 1; })) << "the formula was not accepted";
  EXPECT_EQ(bag.countOf(roadRole, 4080105), 0);
  ASSERT_TRUE(until([&] { return !armourRow->getChild("red_dot")->isVisible(); }, 10)) << "the badge follows the bag";
  // The hint under the list blinks; it hides while the list scrolls, and comes back at the top or when a
  // scroll settles near it. (The shipped offers fit the list, so the list's own reports stand in for a scroll.)
  qv::Widget& hint = host.get("LegendEquipExchange/is_bottom");
  EXPECT_TRUE(hint.isVisible());
  EXPECT_GT(hint.getNumberOfRunningWidgetActions(), 0u) << "the hint does not blink";
  qv::Widget& list = host.get("LegendEquipExchange/equip_list");
  list.fireEvent("Scrolling");
  EXPECT_FALSE(hint.isVisible());
  list.fireEvent("ScrollToTop");
  EXPECT_TRUE(hint.isVisible());
  list.fireEvent("Scrolling");
  list.fireEvent("AutoScrollEnded");
  EXPECT_TRUE(hint.isVisible()) << "a scroll that ends at the top shows the hint";
}

// The advancement window lists every piece of stage ten or more, six rows a
// page: a piece on the second page is chosen and linked; the rows and the
// button carry the badge while the bag pays for the link.
TEST_F(LegendEquipRoadTest, TheAdvancementListPagesPastSixPiecesAndBadgesWhatTheBagPaysFor) {
  std::vector<int64_t> pieces;
  for (int64_t grid = 1; grid <= 7; ++grid) pieces.push_back(bag.put(roadRole, PT::PACKEGE_TYPE_lEGEND_EQUIP, grid, 1401101));
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 21, 4080120, 1);  // one link 0 -> 1
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return game::LegendEquipController::getAllLegendEquip().size() == 7; }));
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  ASSERT_NO_FATAL_FAILURE(clickAndWait("head_view/icon", "RoleView"));
  ASSERT_NO_FATAL_FAILURE(clickAndWait("RoleView/btn_shenzhuang", "LegendEquipBaseView"));
  ASSERT_TRUE(until([&] { return opened("ClothAndWeaponComposite"); }, 10));
  ASSERT_NO_FATAL_FAILURE(clickAndWait("ClothAndWeaponComposite/btn_jinjie", "LegendTongLing"));
  {
    std::vector<const qv::Widget*> shown;
    for (const char* name : {"LegendJinJieBaseView", "LegendTongLing"})
      shown.push_back(core::UI::instance().getOpenedUI(name)->ui());
    for (const std::string& fault : qv::layoutFaults(shown, qv::WidgetManager::getSingleton().getScreenSize()))
      ADD_FAILURE() << fault;
  }
  auto* link = view<game::LegendTongLing>("LegendTongLing");
  ASSERT_NE(link, nullptr);
  auto badged = [&](const std::string& path) {
    const qv::Widget* dot = host.get(path).getChild("redDocNotice");
    return dot && dot->isVisible();
  };
  ASSERT_TRUE(until([&] { return link->selectedId() == pieces[0] && link->state() == game::LegendTongLing::Ready; }));
  EXPECT_EQ(link->pages(), 2);
  EXPECT_EQ(text("LegendTongLing/offer_page"), "1/2");
  EXPECT_TRUE(badged("LegendTongLing/btn1")) << "the link is paid for";
  EXPECT_TRUE(badged("LegendTongLing/row_1"));
  EXPECT_EQ(text("LegendTongLing/row_1").find("●"), std::string::npos) << "the badge is a picture, not a glyph in the name";
  // Each row shows its piece's tile, whose tap opens the piece's tip, and its link level as five stars.
  EXPECT_EQ(host.get("LegendTongLing/row_1/slot").getPicture(), core::UIUtil::getItemIcon(1401101));
  EXPECT_EQ(host.get("LegendTongLing/row_1/starBg").getChildWidgets().size(), 5u);
  ASSERT_NO_FATAL_FAILURE(tapTile("LegendTongLing/row_1/slot", "十阶神兵"));

  // The seventh piece stands on the second page alone.
  ASSERT_TRUE(host.click("LegendTongLing/offer_next"));
  EXPECT_EQ(link->page(), 2);
  EXPECT_TRUE(host.get("LegendTongLing/row_1").isVisible());
  EXPECT_FALSE(host.get("LegendTongLing/row_2").isVisible());
  EXPECT_FALSE(host.get("LegendTongLing/row_1/selected").isVisible()) << "the chosen piece is on the first page";
  ASSERT_TRUE(host.click("LegendTongLing/row_1"));
  EXPECT_EQ(link->selectedId(), pieces[6]);
  EXPECT_TRUE(host.get("LegendTongLing/row_1/selected").isVisible()) << "the chosen row carries its marker";
  ASSERT_TRUE(host.click("LegendTongLing/btn1"));
  ASSERT_TRUE(until([&] {
    return bag.itemOf(roadRole, PT::PACKEGE_TYPE_lEGEND_EQUIP, pieces[6])->second.data[FD::ITEM_FIEDL_DATA_SUPER_LEVEL] == 1;
  })) << "the link was not accepted";
  EXPECT_EQ(server.received("up_super_level").back().args.at(1).asInt(), pieces[6]) << "the chosen piece, by its id";
  // The stone spent, the button and the rows lose their badges; the page and the choice stay.
  ASSERT_TRUE(until([&] { return link->state() == game::LegendTongLing::Short && !badged("LegendTongLing/btn1"); }));
  EXPECT_EQ(link->page(), 2);
  EXPECT_EQ(link->selectedId(), pieces[6]);
  EXPECT_FALSE(badged("LegendTongLing/row_1"));
  game::TipController::instance().clear();
  ASSERT_TRUE(host.click("LegendTongLing/btn1"));
  ASSERT_TRUE(until([&] {
    const auto tips = game::TipController::instance().tips();
    return !tips.empty() && tips.back() == "道具不足";
  }, 10));
  EXPECT_EQ(server.received("up_super_level").size(), 1u);

  // The refining page pages the same list; a piece with no premium attribute hides no button but has no badge.
  ASSERT_NO_FATAL_FAILURE(tapTab("LegendJinJieBaseView", 2, "LegendCuiLing"));
  auto* refine = view<game::LegendCuiLing>("LegendCuiLing");
  ASSERT_NE(refine, nullptr);
  ASSERT_TRUE(until([&] { return refine->pages() == 2; }));
  ASSERT_TRUE(host.click("LegendCuiLing/offer_next"));
  ASSERT_TRUE(host.click("LegendCuiLing/row_1"));
  EXPECT_EQ(refine->selectedId(), pieces[6]);
  EXPECT_TRUE(host.get("LegendCuiLing/row_1/selected").isVisible());
  EXPECT_TRUE(host.get("LegendCuiLing/upBtn").isVisible());
  EXPECT_FALSE(badged("LegendCuiLing/upBtn"));
}

// The sheet's suit buttons open their pop-ups; the hot-blood container's rare
// tab raises a worn hat. The sub-equipment tab: the five-element page composes a bead for an empty
// position and raises a worn one; the mount's page composes its first piece
// and then, short of material, refuses without asking the server; the wings'
// page raises the worn piece.
TEST_F(LegendEquipRoadTest, TheHotBloodAndSubEquipmentTabsRaiseAndComposeTheirPieces) {
  const int64_t hat = bag.put(roadRole, PT::PACKEGE_TYPE_lEGEND_EQUIP, 11, 1411051);
  const int64_t bead = bag.put(roadRole, PT::PACKEGE_TYPE_lEGEND_EQUIP, 18, 1418011);
  const int64_t ring = bag.put(roadRole, PT::PACKEGE_TYPE_lEGEND_EQUIP, 16, 1416011);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 23, 4080105, 2);  // the resurrection ring's next level
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 19, 4080102, 1);  // the rare hat's next level
  const int64_t wing = bag.put(roadRole, PT::PACKAGE_TYPE_WING_EQUIP, 5, 6305010);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 20, 4080130, 3);  // a bead made (2) and a bead raised (1)
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 21, 4080009, 2);  // the mount's head piece made
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 22, 4080010, 1);  // the wing piece raised
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* bagCtrl = game::BagController::instance();
  ASSERT_TRUE(until([&] {
    return game::LegendEquipController::getHavePutonTheEquipByPos(18).isTable() &&
           bagCtrl->getHasWearEquipByPos(5, PT::PACKAGE_TYPE_WING_EQUIP).isTable() &&
           game::BagController::countInBag(4080010) == 1;
  }));
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");

  ASSERT_NO_FATAL_FAILURE(clickAndWait("head_view/icon", "RoleView"));
  // The sheet's suit buttons: the war outfit's on the normal page, the legend suits' on the legend page.
  EXPECT_FALSE(host.get("RoleView/legendSuit").isVisible());
  ASSERT_NO_FATAL_FAILURE(clickAndWait("RoleView/tulongSuit", "TuLongZhanZhuangEquipSuit"));
  {
    // The war outfit's titles are the suits' names alone.
    const qv::Widget* title = core::UI::instance().getOpenedUI("TuLongZhanZhuangEquipSuit")->ui()->getChildByPath("viewBG_1/suitName");
    ASSERT_NE(title, nullptr);
    EXPECT_NE(title->getText().find(">[屠龙]战兵战甲套装<"), std::string::npos) << title->getText();
  }
  core::UI::instance().close("TuLongZhanZhuangEquipSuit");
  ASSERT_TRUE(until([&] { return !opened("TuLongZhanZhuangEquipSuit"); }, 10));

  ASSERT_NO_FATAL_FAILURE(clickAndWait("RoleView/btn_shenzhuang", "LegendEquipBaseView"));

  // The hot-blood container: its god armour tab redraws the shared page; its rare tab raises the worn hat.
  ASSERT_TRUE(until([&] { return opened("LegendPartBaseView") && opened("ClothAndWeaponComposite"); }, 10));
  EXPECT_FALSE(core::UI::instance().getOpenedUI("LegendPartBaseView")->ui()->getChild("pageRBtn4")->isVisible())
      << "the supreme tab waits for the second merge";
  ASSERT_NO_FATAL_FAILURE(tapTab("LegendPartBaseView", 2, "ClothAndWeaponComposite"));
  ASSERT_TRUE(until([&] { return view<game::ClothAndWeaponComposite>("ClothAndWeaponComposite")->kind() == 2; }, 10));
  ASSERT_NO_FATAL_FAILURE(tapTab("LegendPartBaseView", 3, "LegendRarePartView"));
  auto* rare = view<game::LegendRarePartView>("LegendRarePartView");
  ASSERT_NE(rare, nullptr);
  // The container's tab row stands aside of the window's own, by (20, 15) from its skin place.
  EXPECT_EQ(host.get("LegendPartBaseView/conTabs").getPositionX(), 390);
  EXPECT_EQ(host.get("LegendPartBaseView/conTabs").getPositionY(), 450);
  {
    core::View* loading = core::UI::instance().getOpenedUI("LoadingView");
    if (loading && loading->ui()) loading->ui()->setVisible(false);
    EXPECT_TRUE(testhost::captureScreen("legend-rare"));
    if (loading && loading->ui()) loading->ui()->setVisible(true);
  }
  {
    std::vector<const qv::Widget*> shown;
    for (const char* name : {"LegendEquipBaseView", "LegendPartBaseView", "LegendRarePartView"})
      shown.push_back(core::UI::instance().getOpenedUI(name)->ui());
    for (const std::string& fault : qv::layoutFaults(shown, qv::WidgetManager::getSingleton().getScreenSize()))
      ADD_FAILURE() << fault;
  }
  EXPECT_EQ(rare->levelsListed(1), 2) << "the worn level 5 and the next";
  EXPECT_EQ(rare->levelsListed(2), 1) << "an empty slot lists its first level";
  ASSERT_TRUE(until([&] { return text("LegendRarePartView/panel_right2/item_target2/name") == "六阶传说斗笠"; }));
  EXPECT_TRUE(rare->entryRed(1));
  ASSERT_TRUE(host.click("LegendRarePartView/btn_compose"));
  ASSERT_TRUE(until([&] {
    return game::LegendEquipController::getHavePutonTheEquipByPos(11).get("item_type").asInt() == 1411061;
  })) << "the hat was not raised";
  EXPECT_EQ(bag.itemOf(roadRole, PT::PACKEGE_TYPE_lEGEND_EQUIP, hat)->second.type, 1411061);
  ASSERT_TRUE(until([&] { return rare->tipsText().empty() && text("LegendRarePartView/panel_right2/item_have_equip/name") == "六阶传说斗笠"; }));
  ASSERT_NO_FATAL_FAILURE(tapTile("LegendRarePartView/panel_right2/item_have_equip", "六阶传说斗笠"));
  // A tab index handed to the page: group 1 builds its menu again on the
  // open row's lowest level; an index without a group changes nothing.
  ASSERT_TRUE(host.click("LegendRarePartView/secondMenue_102"));
  ASSERT_EQ(rare->secondIndex(), 102);
  rare->onChangePage(3);
  EXPECT_EQ(rare->secondIndex(), 102);
  rare->onChangePage(1);
  EXPECT_EQ(rare->secondIndex(), 101);
  // Its link opens the ways-to-get panel 126 at its offset from the link.
  ASSERT_TRUE(host.click("LegendRarePartView/getTextRLab"));
  ASSERT_TRUE(until([&] { return opened("TipGetWayView"); }, 10));
  ASSERT_TRUE(game::JumpAnchor::get().has_value());
  EXPECT_EQ(game::JumpAnchor::get()->widget, host.find("LegendRarePartView/getTextRLab"));
  EXPECT_EQ(game::JumpAnchor::get()->offx, 50);
  EXPECT_EQ(game::JumpAnchor::get()->offy, 70);
  ASSERT_NE(game::TipController::instance().getWayWindow(), nullptr);
  EXPECT_EQ(game::TipController::instance().getWayWindow()->id, 126);
  core::UI::instance().close("TipGetWayView");
  ASSERT_TRUE(until([&] { return !opened("TipGetWayView"); }, 10));

  // The special rings sit in a container of their own.
  ASSERT_NO_FATAL_FAILURE(tapTab("LegendEquipBaseView", 3, "LegendTeJieBaseView"));
  ASSERT_TRUE(until([&] { return opened("LegendTeJieView"); }, 10));
  {
    std::vector<const qv::Widget*> shown;
    for (const char* name : {"LegendEquipBaseView", "LegendTeJieBaseView", "LegendTeJieView"})
      shown.push_back(core::UI::instance().getOpenedUI(name)->ui());
    for (const std::string& fault : qv::layoutFaults(shown, qv::WidgetManager::getSingleton().getScreenSize()))
      ADD_FAILURE() << fault;
  }
  // The ring page lists the seven rings, each under its levels up to the next;
  // an empty ring offers its first level and leads to where it is won.
  auto* rings = view<game::LegendTeJieView>("LegendTeJieView");
  ASSERT_NE(rings, nullptr);
  EXPECT_EQ(rings->levelsListed(1), 1) << "an empty ring lists its first level";
  EXPECT_EQ(rings->levelsListed(2), 2) << "the worn level 1 and the next";
  EXPECT_EQ(rings->levelsListed(7), 1);
  EXPECT_TRUE(rings->entryRed(2)) << "the two essences pay the next level";
  EXPECT_FALSE(rings->entryRed(1));
  ASSERT_TRUE(until([&] { return text("LegendTeJieView/btn_compose/text") == "前往获取"; }));
  ASSERT_NO_FATAL_FAILURE(tapMade("LegendTeJieView", "firstMenue_2"));
  ASSERT_TRUE(until([&] { return text("LegendTeJieView/panel_right2/item_have_equip/name") == "一阶复活戒指"; }));
  EXPECT_EQ(text("LegendTeJieView/btn_compose/text"), "合成");
  EXPECT_FALSE(host.get("LegendTeJieView/panel_right2/item_target2/up").isVisible()) << "level 1 selected";
  ASSERT_TRUE(host.click("LegendTeJieView/btn_compose"));
  ASSERT_TRUE(until([&] {
    return game::LegendEquipController::getHavePutonTheEquipByPos(16).get("item_type").asInt() == 1416021;
  })) << "the ring was not raised";
  EXPECT_EQ(bag.itemOf(roadRole, PT::PACKEGE_TYPE_lEGEND_EQUIP, ring)->second.type, 1416021);
  // The page rebuilds on the piece's change: the next level is listed, and its cost is short now.
  ASSERT_TRUE(until([&] { return rings->levelsListed(2) == 3 && rings->tipsText() == "道具不足"; }));
  EXPECT_FALSE(rings->entryRed(2));
  const size_t upgradesBefore = server.received("item_upgrade").size();
  game::TipController::instance().clear();
  ASSERT_TRUE(host.click("LegendTeJieView/btn_compose"));
  ASSERT_TRUE(until([&] {
    const auto tips = game::TipController::instance().tips();
    return !tips.empty() && tips.back() == "道具不足";
  }, 10));
  EXPECT_EQ(server.received("item_upgrade").size(), upgradesBefore) << "too few essences sends nothing";

  ASSERT_NO_FATAL_FAILURE(tapTab("LegendEquipBaseView", 5, "FuZhuangBaseView"));
  ASSERT_TRUE(until([&] { return opened("WuXingEquipComposite"); }, 10));
  {
    std::vector<const qv::Widget*> shown;
    for (const char* name : {"LegendEquipBaseView", "FuZhuangBaseView", "WuXingEquipComposite"})
      shown.push_back(core::UI::instance().getOpenedUI(name)->ui());
    for (const std::string& fault : qv::layoutFaults(shown, qv::WidgetManager::getSingleton().getScreenSize()))
      ADD_FAILURE() << fault;
  }

  // The empty first position offers its level-1 bead, made by its formula.
  auto* beads = view<game::WuXingEquipComposite>("WuXingEquipComposite");
  ASSERT_NE(beads, nullptr);
  EXPECT_EQ(beads->levelsListed(1), 1);
  EXPECT_EQ(beads->levelsListed(2), 2) << "the worn level and the next";
  ASSERT_TRUE(until([&] { return text("WuXingEquipComposite/panel_right1/item_target1/name") == "一阶白虎金珠"; }));
  ASSERT_NO_FATAL_FAILURE(tapTile("WuXingEquipComposite/panel_right1/item_target1", "一阶白虎金珠"));
  ASSERT_TRUE(host.click("WuXingEquipComposite/btn_compose"));
  ASSERT_TRUE(until([&] { return game::BagController::countInBag(1417011) == 1; })) << "the bead was not made";
  EXPECT_EQ(server.received("item_formula").back().args.at(0).asInt(), 1417011);
  EXPECT_EQ(bag.countOf(roadRole, 4080130), 1);

  // The second position's worn bead rises a level.
  ASSERT_NO_FATAL_FAILURE(tapMade("WuXingEquipComposite", "firstMenue_2"));
  ASSERT_TRUE(until([&] { return beads->secondIndex() == 201 && beads->tipsText().empty(); }));
  ASSERT_TRUE(until([&] { return text("WuXingEquipComposite/panel_right2/item_target2/name") == "二阶青龙木珠"; }));
  ASSERT_TRUE(host.click("WuXingEquipComposite/btn_compose"));
  ASSERT_TRUE(until([&] {
    return game::LegendEquipController::getHavePutonTheEquipByPos(18).get("item_type").asInt() == 1418021;
  })) << "the bead was not raised";
  EXPECT_EQ(bag.itemOf(roadRole, PT::PACKEGE_TYPE_lEGEND_EQUIP, bead)->second.type, 1418021);
  EXPECT_EQ(bag.countOf(roadRole, 4080130), 0);

  // The mount's page makes its head piece; then, the material spent, it refuses by itself.
  ASSERT_NO_FATAL_FAILURE(tapTab("FuZhuangBaseView", 2, "FuZhuangComposite"));
  auto* mount = view<game::FuZhuangComposite>("FuZhuangComposite");
  ASSERT_NE(mount, nullptr);
  ASSERT_TRUE(until([&] { return mount->getSelectItemId() == 6205010 && mount->tipsText().empty(); }));
  EXPECT_TRUE(mount->entryRed(1)) << "the head piece's formula is affordable";
  EXPECT_EQ(host.get("FuZhuangComposite/panel_right1/item_target1/level").getPicture(), "shen_item_1.png");
  ASSERT_TRUE(host.click("FuZhuangComposite/btn_compose"));
  ASSERT_TRUE(until([&] { return game::BagController::countInBag(6205010) == 1; })) << "the mount piece was not made";
  ASSERT_TRUE(until([&] { return mount->tipsText() == "坐骑神装精华不足"; }));
  EXPECT_FALSE(mount->entryRed(1));
  ASSERT_TRUE(host.click("FuZhuangComposite/btn_compose"));

  // The wings' page: the worn piece's next level.
  ASSERT_NO_FATAL_FAILURE(tapTab("FuZhuangBaseView", 3, "FuZhuangComposite_wing"));
  auto* wings = view<game::FuZhuangComposite_wing>("FuZhuangComposite_wing");
  ASSERT_NE(wings, nullptr);
  ASSERT_TRUE(until([&] { return wings->firstIndex() == 1; }));
  ASSERT_NO_FATAL_FAILURE(tapMade("FuZhuangComposite_wing", "secondMenue_102"));
  ASSERT_TRUE(until([&] { return wings->getSelectItemId() == 6305020 && wings->tipsText().empty(); }));
  EXPECT_EQ(text("FuZhuangComposite_wing/panel_right2/item_target2/name"), "二阶神装灵羽");
  // Each piece's tile wears its god-equipment level's badge.
  EXPECT_EQ(host.get("FuZhuangComposite_wing/panel_right2/item_have_equip/level").getPicture(), "shen_item_1.png");
  EXPECT_EQ(host.get("FuZhuangComposite_wing/panel_right2/item_target2/level").getPicture(), "shen_item_2.png");
  ASSERT_TRUE(host.click("FuZhuangComposite_wing/btn_compose"));
  ASSERT_TRUE(until([&] {
    return bagCtrl->getHasWearEquipByPos(5, PT::PACKAGE_TYPE_WING_EQUIP).get("item_type").asInt() == 6305020;
  })) << "the wing piece was not raised";
  EXPECT_EQ(bag.itemOf(roadRole, PT::PACKAGE_TYPE_WING_EQUIP, wing)->second.type, 6305020);
  EXPECT_EQ(server.received("item_formula").size(), 2u) << "the refused press sent nothing";

  // Back on the sheet, its legend page's suit button.
  core::UI::instance().close("LegendEquipBaseView");
  ASSERT_TRUE(until([&] { return !opened("LegendEquipBaseView"); }, 10));
  ASSERT_TRUE(host.click("RoleView/supreme_btn"));
  ASSERT_TRUE(until([&] { return host.get("RoleView/legendSuit").isVisible(); }, 10));
  EXPECT_FALSE(host.get("RoleView/tulongSuit").isVisible());
  ASSERT_NO_FATAL_FAILURE(clickAndWait("RoleView/legendSuit", "LegendEquipSuit"));
  // The first suit's skill stands in its text as the skill's icon.
  ASSERT_NO_FATAL_FAILURE(iconDrawnIn("LegendEquipSuit/viewBG_1/showList", "ui/skill/"));
}

// The god-equipment tab: its pieces stand as tiles around the player's
// figure, the one whose next level the bag pays for chosen and badged; it
// rises a level, and an empty position leads to the exchange.
TEST_F(LegendEquipRoadTest, TheGodEquipmentTabShowsItsPiecesAroundTheFigureAndRaisesTheBadgedOne) {
  const int64_t helm = bag.put(roadRole, PT::PACKEGE_TYPE_lEGEND_EQUIP, 3, 1403011);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 19, 4080102, 1);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  // The legend window's god-equipment tab opens with the first turn.
  server.push("role_attribute", {Value(roadRole), Value(int64_t{AttributeConsts::_ROLEATTRIB_METEM_LEVEL}), Value(int64_t{1})});
  ASSERT_TRUE(until([&] {
    return game::MainPlayData::instance().getmetemLevel() == 1 && game::LegendEquipController::getHavePutonTheEquipByPos(3).isTable() &&
           game::BagController::countInBag(4080102) == 1;
  }));
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  ASSERT_NO_FATAL_FAILURE(clickAndWait("head_view/icon", "RoleView"));
  ASSERT_NO_FATAL_FAILURE(clickAndWait("RoleView/btn_shenzhuang", "LegendEquipBaseView"));
  ASSERT_NO_FATAL_FAILURE(tapTab("LegendEquipBaseView", 2, "OtherPartsComposite"));
  {
    std::vector<const qv::Widget*> shown;
    for (const char* name : {"LegendEquipBaseView", "OtherPartsComposite"})
      shown.push_back(core::UI::instance().getOpenedUI(name)->ui());
    for (const std::string& fault : qv::layoutFaults(shown, qv::WidgetManager::getSingleton().getScreenSize()))
      ADD_FAILURE() << fault;
  }
  auto* page = view<game::OtherPartsComposite>("OtherPartsComposite");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->selectedSlot(), 1) << "the helm's next level is paid for";
  EXPECT_EQ(host.get("OtherPartsComposite/panel_left").getPicture(), "ui/jpg/sb_bg_2.jpg");
  EXPECT_EQ(host.get("OtherPartsComposite/rightBg").getPicture(), "ui/jpg/sb_bg_5.jpg");
  EXPECT_TRUE(host.get("OtherPartsComposite/slot_1/redPot").isVisible());
  EXPECT_TRUE(host.get("OtherPartsComposite/slot_1/select").isVisible());
  EXPECT_EQ(host.get("OtherPartsComposite/slot_2/icon").getPicture(), "sz_equip_4.png") << "the empty necklace's placeholder";
  EXPECT_FALSE(host.get("OtherPartsComposite/slot_2/redPot").isVisible());
  // Positions open by the server's day: the bracelets from day 3, later ones after them.
  const bool bracelets = game::OtherPartsComposite::slotOpen(3);
  EXPECT_EQ(host.get("OtherPartsComposite/slot_3").isVisible(), bracelets);
  // The player's own figure, wearing what the scene shows.
  EXPECT_NE(host.get("OtherPartsComposite/roleImg").getIntParam("body"), 0);
  EXPECT_EQ(text("OtherPartsComposite/item_have_equip/name"), "一阶神盔");
  EXPECT_EQ(text("OtherPartsComposite/item_target/name"), "二阶神盔");
  EXPECT_NE(text("OtherPartsComposite/item_material/count").find("1/1"), std::string::npos);
  EXPECT_EQ(text("OtherPartsComposite/btn_up/text"), "合成");
  ASSERT_NO_FATAL_FAILURE(tapTile("OtherPartsComposite/item_target", "二阶神盔", true));
  ASSERT_TRUE(host.click("OtherPartsComposite/btn_up"));
  ASSERT_TRUE(until([&] { return game::LegendEquipController::getHavePutonTheEquipByPos(3).get("item_type").asInt() == 1403021; }))
      << "the helm was not raised";
  EXPECT_EQ(bag.itemOf(roadRole, PT::PACKEGE_TYPE_lEGEND_EQUIP, helm)->second.type, 1403021);
  ASSERT_TRUE(until([&] { return text("OtherPartsComposite/item_have_equip/name") == "二阶神盔"; }));
  EXPECT_FALSE(host.get("OtherPartsComposite/slot_1/redPot").isVisible()) << "the last level";
  EXPECT_EQ(text("OtherPartsComposite/item_target/name"), "");
  game::TipController::instance().clear();
  ASSERT_TRUE(host.click("OtherPartsComposite/btn_up"));
  ASSERT_TRUE(until([&] {
    const auto tips = game::TipController::instance().tips();
    return !tips.empty() && tips.back() == "已满星";
  }, 10));
  ASSERT_NO_FATAL_FAILURE(clickAndWait("OtherPartsComposite/legendSuit", "LegendEquipSuit"));
  core::UI::instance().close("LegendEquipSuit");
  ASSERT_TRUE(until([&] { return !opened("LegendEquipSuit"); }, 10));
  // The empty necklace: its first piece, and the button leads to the exchange tab.
  ASSERT_TRUE(host.click("OtherPartsComposite/slot_2"));
  EXPECT_EQ(page->selectedSlot(), 2);
  EXPECT_EQ(text("OtherPartsComposite/btn_up/text"), "前往兑换");
  ASSERT_NO_FATAL_FAILURE(clickAndWait("OtherPartsComposite/btn_up", "LegendEquipExchange"));
}

// Once the server has merged twice the hot-blood container offers the
// supreme tab: its first tile's worn helm rises a level, and its suit
// button opens the supreme suit pop-up.
TEST_F(LegendLateRoadTest, TheSupremeTabAfterTheSecondMergeRaisesTheSelectedPiece) {
  legend.setMergeCount(2);
  const int64_t helm = bag.put(roadRole, PT::PACKEGE_TYPE_lEGEND_EQUIP, 28, 1428011);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 20, 4080102, 1);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] {
    return game::LegendEquipController::getHavePutonTheEquipByPos(28).isTable() && game::BagController::countInBag(4080102) == 1 &&
           game::LegendEquipController::isShowReXuPage();
  }));
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  ASSERT_NO_FATAL_FAILURE(clickAndWait("head_view/icon", "RoleView"));
  ASSERT_NO_FATAL_FAILURE(clickAndWait("RoleView/btn_shenzhuang", "LegendPartBaseView"));
  // No god weapon worn and the first recharge's gift not claimed: the weapon tab leads to that gift.
  ASSERT_TRUE(until([&] { return opened("ClothAndWeaponComposite"); }, 10));
  EXPECT_EQ(text("ClothAndWeaponComposite/btn_up/text"), "前往获取");
  {
    // Nothing worn: one entry, the first-recharge piece, its free mark on the weapon page.
    auto* levels = dynamic_cast<qv::ListView*>(core::UI::instance().getOpenedUI("ClothAndWeaponComposite")->ui()->getChildByPath("equip_list"));
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->getItemCount(), 1);
    EXPECT_TRUE(host.get("ClothAndWeaponComposite/view_1").isVisible());
    EXPECT_FALSE(host.get("ClothAndWeaponComposite/view_2").isVisible());
    EXPECT_TRUE(host.get("ClothAndWeaponComposite/mfs_flag").isVisible());
  }
  ASSERT_NO_FATAL_FAILURE(clickAndWait("ClothAndWeaponComposite/btn_up", "firstCharge"));
  core::UI::instance().close("firstCharge");
  ASSERT_TRUE(until([&] { return !opened("firstCharge"); }, 10));
  // Once the gift is claimed the button says so and leads nowhere.
  gameserver::ModuleRecord gift;
  gift.ints[1] = 1;
  server.setModule(roadRole, GameConsts::MODULE_TYPE::MODULE_TYPE_TOTAL_FIRST_CHARGE, gift);
  server.withWorld([&](gameserver::World&) { server.lockedSendModule(roadRole, GameConsts::MODULE_TYPE::MODULE_TYPE_TOTAL_FIRST_CHARGE); });
  ASSERT_TRUE(until([] { return game::chongzhiController::instance()->hasGetAll_hl(); }, 10));
  ASSERT_NO_FATAL_FAILURE(tapTab("LegendPartBaseView", 2, "ClothAndWeaponComposite"));
  EXPECT_EQ(text("ClothAndWeaponComposite/btn_up/text"), "前往兑换") << "the armour tab leads to the exchange";
  EXPECT_FALSE(host.get("ClothAndWeaponComposite/mfs_flag").isVisible()) << "the armour is not the free gift";
  ASSERT_NO_FATAL_FAILURE(tapTab("LegendPartBaseView", 1, "ClothAndWeaponComposite"));
  EXPECT_EQ(text("ClothAndWeaponComposite/btn_up/text"), "已领取");
  EXPECT_FALSE(host.get("ClothAndWeaponComposite/btn_up").isEnabled());
  ASSERT_NO_FATAL_FAILURE(tapTab("LegendPartBaseView", 4, "LegendRexuePartView"));
  {
    std::vector<const qv::Widget*> shown;
    for (const char* name : {"LegendEquipBaseView", "LegendPartBaseView", "LegendRexuePartView"})
      shown.push_back(core::UI::instance().getOpenedUI(name)->ui());
    for (const std::string& fault : qv::layoutFaults(shown, qv::WidgetManager::getSingleton().getScreenSize()))
      ADD_FAILURE() << fault;
  }
  auto* supreme = view<game::LegendRexuePartView>("LegendRexuePartView");
  ASSERT_NE(supreme, nullptr);
  EXPECT_EQ(supreme->selectedPosition(), 28);
  // The figure wears the supreme look, whatever the player wears: the supreme clothes of the sex and sword, no wing.
  const qv::Widget& figure = host.get("LegendRexuePartView/s_rolepos");
  EXPECT_EQ(figure.getIntParam("body"), game::LegendEquipConst::RX_CLOTH_TYPEID(1));
  EXPECT_EQ(figure.getIntParam("weapon"), game::LegendEquipConst::RX_WEAPON_TYPEID);
  EXPECT_EQ(figure.getIntParam("wing"), 0);
  EXPECT_TRUE(host.get("LegendRexuePartView/rx_1/redPot").isVisible()) << "the helm's next level is affordable";
  EXPECT_TRUE(host.get("LegendRexuePartView/rx_item_1/addShenJian").isVisible()) << "no supreme sword worn";
  // Empty tiles show their slots' placeholders.
  // Empty side tiles show their slots' placeholders as the frame under the common one, the bottom ones as their icon;
  // a worn piece hides its slot frame.
  EXPECT_EQ(host.get("LegendRexuePartView/rx_3/item_bg").getPicture(), "rx_def_item_1.png");
  EXPECT_TRUE(host.get("LegendRexuePartView/rx_3/item_bg").isVisible());
  EXPECT_EQ(host.get("LegendRexuePartView/rx_3/icon").getPicture(), "");
  EXPECT_EQ(host.get("LegendRexuePartView/rx_6/item_bg").getPicture(), "rx_def_item_4.png");
  EXPECT_FALSE(host.get("LegendRexuePartView/rx_1/item_bg").isVisible());
  for (const char* tile : {"rx_1", "rx_3", "rx_item_1"})
    EXPECT_EQ(host.get(std::string("LegendRexuePartView/") + tile + "/item_bg2").getPicture(), "item_a2.png") << tile;
  EXPECT_EQ(host.get("LegendRexuePartView/rx_item_2/icon").getPicture(), "sz_equip_13.png");
  {
    // The bottom tiles' badge sits 13 further in than the side tiles'.
    const engine::Vec2 side = host.get("LegendRexuePartView/rx_1/redPot").getPosition();
    const engine::Vec2 bottom = host.get("LegendRexuePartView/rx_item_1/redPot").getPosition();
    EXPECT_FLOAT_EQ(side.x - bottom.x, 13);
    EXPECT_FLOAT_EQ(side.y - bottom.y, 13);
  }
  ASSERT_TRUE(until([&] { return text("LegendRexuePartView/panel_right2/item_target2/name") == "二阶至尊头盔"; }));
  ASSERT_NO_FATAL_FAILURE(tapTile("LegendRexuePartView/panel_right2/item_target2", "二阶至尊头盔"));
  ASSERT_TRUE(host.click("LegendRexuePartView/btn_compose"));
  ASSERT_TRUE(until([&] {
    return game::LegendEquipController::getHavePutonTheEquipByPos(28).get("item_type").asInt() == 1428021;
  })) << "the helm was not raised";
  EXPECT_EQ(bag.itemOf(roadRole, PT::PACKEGE_TYPE_lEGEND_EQUIP, helm)->second.type, 1428021);
  ASSERT_TRUE(until([&] { return text("LegendRexuePartView/panel_right2/item_have_equip/name") == "二阶至尊头盔"; }));
  EXPECT_EQ(supreme->selectedPosition(), 28) << "the position stays selected";

  // Another tile: an empty position leads to where it is won.
  ASSERT_TRUE(host.click("LegendRexuePartView/rx_3"));
  EXPECT_EQ(supreme->selectedPosition(), game::LegendEquipConst::ROLE_RX_VIEW_POS_CHANGE_TAB()[2]);
  EXPECT_EQ(text("LegendRexuePartView/btn_compose/text"), "前往获取");
  ASSERT_NO_FATAL_FAILURE(clickAndWait("LegendRexuePartView/suite_sm", "MoShenEquipSuit"));
  // The supreme suit's pop-up: its pieces, the outlook it grants, and beside
  // them the supreme look.
  auto* moShen = view<game::MoShenEquipSuit>("MoShenEquipSuit");
  ASSERT_NE(moShen, nullptr);
  auto part = [&](const std::string& path) -> const qv::Widget& {
    const qv::Widget* w = moShen->ui()->getChildByPath(path);
    if (!w) throw std::runtime_error("no widget " + path);
    return *w;
  };
  ASSERT_TRUE(until([&] { return part("viewBG_4").isVisible(); }, 10));
  EXPECT_NE(moShen->panelText(1).find("集齐全套热血激活热血至尊套装外观"), std::string::npos);
  // Its entry wears the supreme outfit's icon.
  ASSERT_NO_FATAL_FAILURE(iconDrawnIn(dynamic_cast<const qv::RichText&>(part("viewBG_1/showList")), "MoShenEquipSuit/viewBG_1/showList",
                                      core::UIUtil::getItemIcon(game::LegendEquipConst::RX_CLOTH_ICON_ID)));
  EXPECT_NE(part("viewBG_1/suitName").getText().find("]热血至尊套装"), std::string::npos);
  EXPECT_FALSE(part("viewBG_2").isVisible());
  EXPECT_EQ(part("viewBG_4/rolepos").getIntParam("body"), game::LegendEquipConst::RX_CLOTH_TYPEID(1));
  EXPECT_EQ(part("viewBG_4/rolepos").getIntParam("weapon"), game::LegendEquipConst::RX_WEAPON_TYPEID);
  // No suit stands behind the supreme pieces at this level: the look panel names no skill.
  EXPECT_EQ(part("viewBG_4/skill_item/icon").getPicture(), "");
  EXPECT_EQ(part("viewBG_4/skill_des").getText(), "");
  {
    std::vector<const qv::Widget*> shown{core::UI::instance().getOpenedUI("MoShenEquipSuit")->ui()};
    for (const std::string& fault : qv::layoutFaults(shown, qv::WidgetManager::getSingleton().getScreenSize()))
      ADD_FAILURE() << fault;
  }
  core::UI::instance().close("MoShenEquipSuit");
  ASSERT_TRUE(until([&] { return !opened("MoShenEquipSuit"); }, 10));

  // The ultimate suit's pop-up: its one suit beside the skin's fifth panel.
  ASSERT_NO_FATAL_FAILURE(clickAndWait("LegendRexuePartView/suite_zj", "ZhongJiEquipSuit"));
  auto* ultimate = view<game::ZhongJiEquipSuit>("ZhongJiEquipSuit");
  ASSERT_NE(ultimate, nullptr);
  auto panel = [&](const std::string& path) { return ultimate->ui()->getChildByPath(path); };
  ASSERT_TRUE(panel("viewBG_1") && panel("viewBG_5"));
  EXPECT_TRUE(panel("viewBG_1")->isVisible());
  EXPECT_TRUE(panel("viewBG_5")->isVisible());
  for (const char* hidden : {"viewBG_2", "viewBG_3", "viewBG_4"}) EXPECT_FALSE(panel(hidden)->isVisible()) << hidden;
  EXPECT_NE(panel("viewBG_1/suitName")->getText().find("]终极热血套装"), std::string::npos);
  {
    core::View* loading = core::UI::instance().getOpenedUI("LoadingView");
    if (loading && loading->ui()) loading->ui()->setVisible(false);
    EXPECT_TRUE(testhost::captureScreen("zhongji-suit"));
    if (loading && loading->ui()) loading->ui()->setVisible(true);
  }
}

// The war outfit, reached from the character sheet's "战 装" button: the
// worn eleven-turn sword is chosen for the essence the bag holds and becomes
// a war outfit, announced once by its tip and the success effect; the jump
// link leads to the same window.
TEST_F(LegendLateRoadTest, TheSheetsWarOutfitButtonOpensItsWindowWhichConvertsTheWornSword) {
  const int64_t sword = bag.put(roadRole, PT::PACKAGE_TYPE_EQUIP_NORMAL, 1, 1101131);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 20, 4080140, 3);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return game::TuLongZhanZhuangView::wornAt(1).isTable() && game::BagController::countInBag(4080140) == 3; }));
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  ASSERT_NO_FATAL_FAILURE(clickAndWait("head_view/icon", "RoleView"));
  // The sheet's button carries the badge: the sword can be converted.
  ASSERT_TRUE(until([&] {
    const auto* row = core::RedDotManager::instance().row(game::LegendEquipController::kWarOutfitBadge);
    return row && row->result && row->redPot.get() != nullptr;
  }, 10)) << "the war outfit's badge is not on the sheet";
  ASSERT_NO_FATAL_FAILURE(clickAndWait("RoleView/btn_zhanzhuang", "TuLongZhanZhuangView"));
  {
    std::vector<const qv::Widget*> shown;
    for (const char* name : {"TuLongZhanZhuangBaseView", "TuLongZhanZhuangView"})
      shown.push_back(core::UI::instance().getOpenedUI(name)->ui());
    for (const std::string& fault : qv::layoutFaults(shown, qv::WidgetManager::getSingleton().getScreenSize()))
      ADD_FAILURE() << fault;
  }
  auto* outfit = view<game::TuLongZhanZhuangView>("TuLongZhanZhuangView");
  ASSERT_NE(outfit, nullptr);
  EXPECT_EQ(outfit->selected(), 1);
  EXPECT_TRUE(host.get("TuLongZhanZhuangView/panel_left/slot_1/redPot").isVisible());
  EXPECT_EQ(text("TuLongZhanZhuangView/panel_right/view_2/item_target/name"), "[屠龙]屠龙战刃");
  EXPECT_EQ(host.get("TuLongZhanZhuangView/panel_right/view_2/item_target/name").getTextColour(), core::Color::COLOR_ITEM[6]);
  EXPECT_NE(host.get("TuLongZhanZhuangView/roleImg").getIntParam("body"), 0) << "the player's figure is not drawn";
  EXPECT_EQ(host.get("TuLongZhanZhuangView/panel_left").getPicture(), "ui/jpg/a_tlzz_left.jpg");
  EXPECT_EQ(host.get("TuLongZhanZhuangView/panel_right/view_2/imgBG").getPicture(), "ui/jpg/a_tlzz_right_2.jpg");
  EXPECT_EQ(host.get("TuLongZhanZhuangView/legendSuit").getPicture(), "a_role_tl.png");
  EXPECT_EQ(host.get("TuLongZhanZhuangView/legendSuit").getText(), "");
  ASSERT_NO_FATAL_FAILURE(tapTile("TuLongZhanZhuangView/panel_right/view_2/item_material", "屠龙精华", true));

  // An empty slot refuses by itself; the sword's slot sends the conversion.
  ASSERT_TRUE(host.click("TuLongZhanZhuangView/panel_left/slot_2"));
  EXPECT_EQ(outfit->selected(), 2);
  // The chosen slot is a switch already on; the one left takes taps again.
  EXPECT_FALSE(host.get("TuLongZhanZhuangView/panel_left/slot_2").isTouchEnabled());
  EXPECT_TRUE(host.get("TuLongZhanZhuangView/panel_left/slot_1").isTouchEnabled());
  ASSERT_TRUE(host.click("TuLongZhanZhuangView/btn_up"));
  ASSERT_TRUE(host.click("TuLongZhanZhuangView/panel_left/slot_1"));
  ASSERT_TRUE(host.click("TuLongZhanZhuangView/btn_up"));
  ASSERT_TRUE(until([&] { return game::TuLongZhanZhuangView::finished(game::TuLongZhanZhuangView::wornAt(1)); }))
      << "the conversion was not accepted";
  EXPECT_EQ(bag.itemOf(roadRole, PT::PACKAGE_TYPE_EQUIP_NORMAL, sword)->second.data[FD::ITEM_FIEDL_DATA_BATTLE_EQUIP_LEVEL], 1);
  EXPECT_EQ(server.received("item_battle_equip").size(), 1u) << "the empty slot's press sent nothing";
  auto& tips = game::TipController::instance();
  ASSERT_TRUE(until([&] { return opened("TipItemView"); }, 10)) << "the converted piece's tip did not show";
  ASSERT_NE(tips.itemTipWindow(), nullptr);
  EXPECT_TRUE(tips.itemTipWindow()->buttons.empty()) << "the announcement has no buttons";
  auto announced = [&] {
    return std::count_if(tips.shown().begin(), tips.shown().end(), [&](const auto& t) {
      return t.kind == game::TipKind::ItemTips && t.number == static_cast<double>(1101131);
    });
  };
  EXPECT_EQ(announced(), 1);
  ASSERT_TRUE(until([&] { return host.get("TuLongZhanZhuangView/panel_right/view_1").isVisible(); }));
  EXPECT_EQ(text("TuLongZhanZhuangView/panel_right/view_1/labDes2"), "已穿戴");
  EXPECT_FALSE(host.get("TuLongZhanZhuangView/btn_up").isVisible());
  core::UI::instance().close("TipItemView");
  EXPECT_FALSE(until([&] { return announced() > 1; }, 0.5)) << "the piece's change and the essence's each announced it";
  ASSERT_NO_FATAL_FAILURE(clickAndWait("TuLongZhanZhuangView/legendSuit", "TuLongZhanZhuangEquipSuit"));

  // The jump link opens the same window.
  core::UI::instance().close("TuLongZhanZhuangEquipSuit");
  core::UI::instance().close("TuLongZhanZhuangBaseView");
  ASSERT_TRUE(until([&] { return !opened("TuLongZhanZhuangView"); }, 10));
  game::TransportUtil::instance().split_event_by_str("@use,3,10400,1");
  ASSERT_TRUE(until([&] { return opened("TuLongZhanZhuangView"); }, 10));
}

}  // namespace

