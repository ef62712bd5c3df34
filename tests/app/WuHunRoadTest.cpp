// Martial souls and the ingot phantom in the client booted as main boots it,
// against the stand-in server. The bag shows a soul's own tip, whose button
// wears it; the system menu opens the martial-soul window, whose level page
// raises the soul level; the star tab raises a worn soul's star; the
// recycling tab recycles the chosen souls only after the confirmation; a
// soul stone the server gives ripens on the server's clock (also across a
// relogin) and the incubation tab takes the soul; the main screen's phantom
// icon opens the phantom window, whose button activates a phantom.
#include <gtest/gtest.h>

#include "app/ClientBootFixture.h"
#include "core/utils/Common.h"
#include "config/ItemData.h"
#include "platform/qv/LayoutCheck.h"
#include "qvgame/WuHun/WuHunController.h"
#include "qvgame/WuHun/constData/WuHunConst.h"
#include "qvgame/WuHun/view/WuHunViews.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/YuanBaoHuanLing/YuanBaoHuanLingConst.h"
#include "qvgame/YuanBaoHuanLing/YuanBaoHuanLingController.h"
#include "qvgame/drop/DropController.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/view/SceneView.h"
#include "qvgame/YuanBaoHuanLing/view/YuanBaoViews.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/model/constData/killerConst.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/ArtifactLevels.h"
#include "tools/gameserver/MartialSouls.h"
#include "tools/gameserver/Phantom.h"
#include "tools/gameserver/Skins.h"

namespace {

using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
using C = game::WuHunController;
constexpr int64_t kAttack5 = 4310501, kAttack6 = 4310601, kAttack3 = 4310301, kDefence3 = 4320301;
constexpr int64_t kStarStone = 5037501;

class WuHunRoadTest : public apptest::ClientBootFixture {
 protected:
  WuHunRoadTest() : ClientBootFixture("wuhunroad", {0, "武魂者", 11, 80, 1}) {}
  gameserver::Bag bag{server};
  gameserver::ArtifactLevels artifactLevels;
  gameserver::MartialSouls souls{server, bag, artifactLevels};
  gameserver::Phantom phantom{server, bag};
  gameserver::Skins skins{server, bag};

  template <class V>
  V* view(const std::string& name) {
    return dynamic_cast<V*>(core::UI::instance().getOpenedUI(name));
  }
  void noLayoutFaults(const std::vector<std::string>& names) {
    std::vector<const qv::Widget*> trees;
    for (const std::string& n : names) {
      core::View* v = core::UI::instance().getOpenedUI(n);
      ASSERT_NE(v, nullptr) << n;
      trees.push_back(v->ui());
    }
    for (const std::string& fault : qv::layoutFaults(trees, qv::WidgetManager::getSingleton().getScreenSize()))
      ADD_FAILURE() << fault;
  }
  void tapTab(const std::string& window, int tab, const std::string& page) {
    core::View* v = core::UI::instance().getOpenedUI(window);
    ASSERT_NE(v, nullptr) << window;
    qv::Widget* button = v->ui()->getChild("pageRBtn" + std::to_string(tab));
    ASSERT_NE(button, nullptr) << window << " tab " << tab;
    host.tapAt(button->getWorldCenter());
    ASSERT_TRUE(until([&] { return opened(page); }, 10)) << page;
  }
  // The bag's cell that shows an item type.
  std::string bagCell(int64_t type) {
    const std::string icon = ConfigManager::getItemIcon(Value(static_cast<long long>(type)));
    for (int i = 1; i <= 40; ++i) {
      qv::Widget* cell = host.find("newBagView/cell" + std::to_string(i));
      if (cell && cell->getChild("icon") && cell->getChild("icon")->getPicture() == icon) return "newBagView/cell" + std::to_string(i);
    }
    return "";
  }
  int64_t worn(int64_t package, int64_t slot) {
    const auto items = bag.package(roadRole, package);
    auto it = items.find(slot);
    return it == items.end() ? 0 : it->second.type;
  }
  void openSoulWindow() {
    ASSERT_TRUE(until([&] { return opened("hudrSystem"); }));
    ASSERT_TRUE(host.click("change_menu"));
    until([] { return false; }, 0.4);
    ASSERT_TRUE(host.click("sysBtn15")) << "the menu offers no martial-soul entry";
    ASSERT_TRUE(until([&] { return opened("wuhun_faqi"); }, 10)) << "the window shows no soul-level page";
  }
  // The stand-in's clock moves on; the client learns it from the next heartbeat.
  void advanceClock(int64_t seconds) {
    server.setClockMillis(server.clockMillis() + seconds * 1000);
    core::Network::instance().sendMsg("heart_beat", {Value(20)});
    const double target = static_cast<double>(server.clockMillis()) / 1000 - 5;
    ASSERT_TRUE(until([&] { return game::GameData::instance().getCurServerTime() >= target; }, 10))
        << "the client's server time did not follow";
  }
};

TEST_F(WuHunRoadTest, WearStarRecycleIncubateAndTheLevelUp) {
  server.setClockMillis(1767000000000);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 1, kAttack5);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 2, kAttack6);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 3, kAttack3);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 4, kDefence3);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 5, kStarStone, 3);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 6, 2010103, 1);  // a phantom skin's activation
  gameserver::MartialSouls::Record start;
  start.power = 80;  // the first level wants 50
  souls.setRecord(roadRole, start);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  ASSERT_TRUE(until([&] { return C::soulPower() == 80 && C::getWuHunEquip().size() == 4; }))
      << "the souls and the soul power never arrived";

  // The bag: a soul's tip wears it into the lowest free slot of its kind.
  ASSERT_TRUE(host.click("bagBtn"));
  ASSERT_TRUE(until([&] { return opened("newBagView") && !bagCell(kAttack6).empty(); }, 10));
  for (int64_t type : {kAttack6, kAttack5}) {
    ASSERT_TRUE(host.click(bagCell(type)));
    ASSERT_TRUE(until([&] { return opened("wuhun_equip_tip"); }, 10)) << "the soul's tip did not open";
    noLayoutFaults({"wuhun_equip_tip"});
    EXPECT_FALSE(host.get("wuhun_equip_tip/s_itembg").isTouchEnabled()) << "the head tile, which leads nowhere, takes taps";
    EXPECT_EQ(host.get("wuhun_equip_tip/s_leftBtn").getText(), "穿 戴");
    ASSERT_TRUE(host.click("wuhun_equip_tip/s_leftBtn"));
    ASSERT_TRUE(until([&] { return !opened("wuhun_equip_tip"); }, 10));
    ASSERT_TRUE(until([&] { return C::getEquipByPos(1, type == kAttack6 ? 1 : 2).isTable(); })) << type << " was not worn";
  }
  EXPECT_EQ(worn(PT::PACKAGE_TYPE_ATK_WUHUN, 1), kAttack6);
  EXPECT_EQ(worn(PT::PACKAGE_TYPE_ATK_WUHUN, 2), kAttack5);
  // Both open attack slots are taken: a third attack soul is refused by the client itself.
  const size_t asked = server.count("puton_wuhun");
  Value third;
  for (const Value& r : C::getWuHunEquip())
    if (r.get("item_type").asInt() == kAttack3) third = r;
  ASSERT_TRUE(third.isTable());
  EXPECT_FALSE(C::puOnWuhun(third));
  EXPECT_EQ(server.count("puton_wuhun"), asked);
  core::UI::instance().close("bagBaseView");
  ASSERT_TRUE(until([&] { return !opened("newBagView"); }, 10));

  // The soul level: one raise, the success shown once the server's new level came.
  ASSERT_NO_FATAL_FAILURE(openSoulWindow());
  noLayoutFaults({"WuHunBaseView", "wuhun_faqi"});
  auto* level = view<game::WuHunLevelPage>("wuhun_faqi");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(host.get("wuhun_faqi/value").getText(), "80/50");
  // Level 0 shows stage 0 and the first level's look; no inner-power reduction stands apart yet.
  EXPECT_EQ(host.get("wuhun_faqi/s_jie").getPicture(), "a_sw_stage_0.png");
  EXPECT_EQ(level->lookEffect(), 100037501);
  EXPECT_EQ(host.get("wuhun_faqi/s_extra/value").getText(), "");
  ASSERT_TRUE(host.click("wuhun_faqi/s_btn_uplv"));
  ASSERT_TRUE(until([&] { return C::soulLevel() == 1; })) << "the level was not raised";
  EXPECT_EQ(souls.record(roadRole).power, 30);
  ASSERT_TRUE(until([&] { return level->successes() == 1; }));
  EXPECT_EQ(host.get("wuhun_faqi/stageLab").getText(), "法器 1阶1星");
  EXPECT_EQ(host.get("wuhun_faqi/s_jie").getPicture(), "a_sw_stage_1.png");
  EXPECT_EQ(level->lookEffect(), 100037501) << "level 1 keeps the look of its row";
  EXPECT_FALSE(host.get("wuhun_faqi/combat_bg").getChildWidgets().empty()) << "the level's power is not on its panel";
  // Without the power the page refuses by itself.
  ASSERT_TRUE(host.click("wuhun_faqi/s_btn_uplv"));
  until([] { return false; }, 0.3);
  EXPECT_EQ(server.count("up_wuhun_level"), 1u);

  // Stars: the worn quality-6 soul takes one.
  ASSERT_NO_FATAL_FAILURE(tapTab("WuHunBaseView", 2, "WuHunBasePageView"));
  ASSERT_TRUE(until([&] { return opened("wuhun_gongji"); }, 10));
  noLayoutFaults({"WuHunBaseView", "WuHunBasePageView", "wuhun_gongji"});
  EXPECT_FALSE(host.get("wuhun_gongji/fight").getChildWidgets().empty()) << "the worn souls' power is not on its panel";
  // The inner strip of tabs is lowered once, not again on every switch back.
  auto stripOf = [] {
    core::View* v = core::UI::instance().getOpenedUI("WuHunBasePageView");
    qv::Widget* strip = v && v->ui() ? v->ui()->getChild("conTabs") : nullptr;
    return strip ? strip->getPositionY() : -1.0f;
  };
  const float stripY = stripOf();
  ASSERT_GE(stripY, 0.0f);
  ASSERT_NO_FATAL_FAILURE(tapTab("WuHunBaseView", 1, "wuhun_faqi"));
  ASSERT_NO_FATAL_FAILURE(tapTab("WuHunBaseView", 2, "WuHunBasePageView"));
  EXPECT_EQ(stripOf(), stripY);
  // A worn soul plays its quality's effect; the same slot of the other kind, empty, plays none.
  auto* wear = view<game::WuHunWearPage>("wuhun_gongji");
  ASSERT_NE(wear, nullptr);
  const auto sixth = game::killerConst::SHENWEN_COLOR_EFFECT(ConfigManager::getItemColor(Value(kAttack6)).asInt(), 1);
  ASSERT_TRUE(sixth.has_value());
  EXPECT_EQ(wear->qualityEffect(1), *sixth);
  EXPECT_EQ(wear->qualityEffect(12), 0);
  ASSERT_NO_FATAL_FAILURE(tapTab("WuHunBasePageView", 2, "wuhun_gongji"));
  ASSERT_TRUE(until([&] { return wear->kind() == 2; }, 10));
  EXPECT_EQ(wear->qualityEffect(1), 0) << "the defence slot kept the attack soul's effect";
  ASSERT_NO_FATAL_FAILURE(tapTab("WuHunBasePageView", 1, "wuhun_gongji"));
  ASSERT_TRUE(until([&] { return wear->kind() == 1; }, 10));
  EXPECT_EQ(wear->qualityEffect(1), *sixth);
  EXPECT_NE(host.get("wuhun_gongji/slot1/name").getText().find("天罡攻魂"), std::string::npos);
  ASSERT_NO_FATAL_FAILURE(tapTab("WuHunBasePageView", 5, "wuhun_upstar"));
  noLayoutFaults({"WuHunBaseView", "WuHunBasePageView", "wuhun_upstar"});
  auto* stars = view<game::WuHunStarPage>("wuhun_upstar");
  ASSERT_NE(stars, nullptr);
  EXPECT_EQ(host.get("wuhun_upstar/material/count").getText(), "3/1");
  ASSERT_TRUE(host.click("wuhun_upstar/btn_up"));
  ASSERT_TRUE(until([&] { return C::starOf(C::getEquipByPos(1, 1)) == 1; })) << "the star was not raised";
  ASSERT_TRUE(until([&] { return stars->successes() == 1; }));
  EXPECT_EQ(bag.countOf(roadRole, kStarStone), 2);
  ASSERT_TRUE(until([&] { return host.get("wuhun_upstar/material/count").getText() == "2/2"; }))
      << "the page did not redraw at the new star";

  // Recycling: the spare attack soul is chosen by default (both open attack slots hold better
  // souls); the defence soul would fill an empty slot, so it carries the up mark instead.
  ASSERT_NO_FATAL_FAILURE(tapTab("WuHunBasePageView", 3, "wuhun_house"));
  noLayoutFaults({"WuHunBaseView", "WuHunBasePageView", "wuhun_house"});
  auto* recycle = view<game::WuHunRecyclePage>("wuhun_house");
  ASSERT_NE(recycle, nullptr);
  ASSERT_EQ(recycle->candidates().size(), 2u);
  const bool attackFirst = recycle->candidates()[0].get("item_type").asInt() == kAttack3;
  const std::string attackTile = attackFirst ? "cand1" : "cand2", defenceTile = attackFirst ? "cand2" : "cand1";
  EXPECT_EQ(recycle->picks().pickedIds().size(), 1u);
  EXPECT_TRUE(host.get("wuhun_house/" + attackTile + "/select").isVisible());
  EXPECT_TRUE(host.get("wuhun_house/" + defenceTile + "/up").isVisible());
  EXPECT_EQ(host.get("wuhun_house/reward1/count").getText(), "30");
  // The filter's drop-down opens and closes from its button, its arrow turned up while open; picking the
  // filter it shows closes it with the arrow back.
  ASSERT_TRUE(host.click("wuhun_house/s_codition"));
  EXPECT_TRUE(host.get("wuhun_house/s_seletView").isVisible());
  EXPECT_LT(host.get("wuhun_house/s_codition/arrow").getScaleY(), 0);
  ASSERT_TRUE(host.click("wuhun_house/s_codition"));
  EXPECT_FALSE(host.get("wuhun_house/s_seletView").isVisible());
  EXPECT_GT(host.get("wuhun_house/s_codition/arrow").getScaleY(), 0);
  ASSERT_TRUE(host.click("wuhun_house/s_codition"));
  ASSERT_TRUE(host.click("wuhun_house/lab1"));
  EXPECT_FALSE(host.get("wuhun_house/s_seletView").isVisible());
  EXPECT_GT(host.get("wuhun_house/s_codition/arrow").getScaleY(), 0);
  ASSERT_EQ(recycle->candidates().size(), 2u);
  EXPECT_EQ(host.get("wuhun_house/reward1/count").getText(), "30");
  // The player takes the defence soul and keeps the attack soul back.
  ASSERT_TRUE(host.click("wuhun_house/" + defenceTile));
  EXPECT_EQ(host.get("wuhun_house/reward1/count").getText(), "60");
  ASSERT_TRUE(host.click("wuhun_house/" + attackTile));
  EXPECT_EQ(host.get("wuhun_house/reward1/count").getText(), "30");
  ASSERT_TRUE(host.click("wuhun_house/s_btn_recycle"));
  auto& tips = game::TipController::instance();
  ASSERT_TRUE(until([&] { return recycle->confirmHandle() != 0 && tips.isConfirmOpen(recycle->confirmHandle()); }, 10));
  until([] { return false; }, 0.3);
  EXPECT_EQ(server.count("recycle_wuhun"), 0u) << "recycled before the player confirmed";
  ASSERT_TRUE(until([&] { return opened("TipDialogView"); }, 10));
  ASSERT_TRUE(host.click("TipDialogView/btnRight"));
  ASSERT_TRUE(until([&] { return server.count("recycle_wuhun") == 1; }));
  ASSERT_TRUE(until([&] { return C::soulPower() == 60; })) << "the soul power of the recycled soul never came";
  EXPECT_EQ(bag.countOf(roadRole, kDefence3), 0);
  EXPECT_EQ(bag.countOf(roadRole, kAttack3), 1) << "the soul kept back was recycled";
  ASSERT_TRUE(until([&] { return recycle->candidates().size() == 1; }));
  EXPECT_FALSE(recycle->picks().picked(recycle->candidates()[0].get("item_id").asInt()))
      << "the refresh chose again the soul the player kept back";

  // Incubation: the server gives a soul stone; the notice flies off; the soul ripens on the server's clock.
  ASSERT_TRUE(souls.startGestation(roadRole, kAttack5, 3600));
  ASSERT_TRUE(until([&] { return opened("wuhun_get_stone"); }, 10)) << "the award notice did not open";
  ASSERT_TRUE(until([&] { return C::getPregnantInfo(1).has_value(); }));
  ASSERT_TRUE(host.click("wuhun_get_stone/btn_confirm"));
  EXPECT_FALSE(host.get("wuhun_get_stone/bg").isVisible());
  ASSERT_TRUE(until([&] { return !opened("wuhun_get_stone"); }, 10));
  // The main screen's incubation button shows the time left and leads to the incubation tab.
  core::UI::instance().close("WuHunBaseView");
  ASSERT_TRUE(until([&] { return !opened("WuHunBasePageView"); }, 10));
  ASSERT_TRUE(until([&] { return host.find("wuhunBtn") && host.get("wuhunBtn").isVisible(); }, 10))
      << "the main screen shows no incubation button";
  EXPECT_EQ(host.get("wuhunBtn/lab").getText().rfind("00:59:", 0), 0u) << host.get("wuhunBtn/lab").getText();
  ASSERT_TRUE(host.click("wuhunBtn"));
  ASSERT_TRUE(until([&] { return opened("wuhun_yunyu"); }, 10)) << "the button did not land on the incubation tab";
  noLayoutFaults({"WuHunBaseView", "WuHunBasePageView", "wuhun_yunyu"});
  ASSERT_TRUE(until([&] {
    const std::string t = host.get("wuhun_yunyu/cell1/name").getText();
    return t.rfind("00:59:", 0) == 0 || t == "01:00:00";
  }, 10)) << host.get("wuhun_yunyu/cell1/name").getText();
  ASSERT_TRUE(host.click("wuhun_yunyu/cell1"));
  until([] { return false; }, 0.3);
  EXPECT_EQ(server.count("take_wuhun"), 0u) << "a busy slot was asked for";
  ASSERT_NO_FATAL_FAILURE(advanceClock(3601));
  ASSERT_TRUE(until([&] { return host.get("wuhun_yunyu/cell1/name").getText() == "取出"; }, 10));
  EXPECT_TRUE(C::checkPregnantRed());
  ASSERT_TRUE(host.click("wuhun_yunyu/cell1"));
  ASSERT_TRUE(until([&] { return !C::getPregnantInfo(1).has_value(); })) << "the ripe soul was not taken";
  EXPECT_EQ(server.count("take_wuhun"), 1u);
  EXPECT_EQ(bag.countOf(roadRole, kAttack5), 1) << "the soul did not reach the bag";
  core::UI::instance().close("WuHunBaseView");
  ASSERT_TRUE(until([&] { return !opened("wuhun_yunyu"); }, 10));

  // The phantom: the main screen's icon opens its window; the first phantom is activated.
  ASSERT_TRUE(host.click("ybhl_icon"));
  ASSERT_TRUE(until([&] { return opened("YuanBaoHuanLing"); }, 10)) << "the phantom window did not open";
  noLayoutFaults({"YuanBaoBaseView", "YuanBaoHuanLing"});
  EXPECT_EQ(host.get("YuanBaoHuanLing/labReqDes").getText(), "可激活");
  EXPECT_FALSE(host.get("YuanBaoHuanLing/s_bl_img").isVisible()) << "the first phantom grants no lucky charges";
  // The tiles: the selected one's backdrop, each phantom's name and icon pictures; the selection's look plays.
  EXPECT_EQ(host.get("YuanBaoHuanLing/phantom1").getPicture(), "a_item_bg_s.png");
  EXPECT_EQ(host.get("YuanBaoHuanLing/phantom2").getPicture(), "a_item_bg_n.png");
  EXPECT_EQ(host.get("YuanBaoHuanLing/phantom2/name").getPicture(), "a_ybhl_stage_2.png");
  EXPECT_EQ(host.get("YuanBaoHuanLing/phantom2/icon").getPicture(), "a_ybhl_icon_2.png");
  {
    auto* phantomPage = dynamic_cast<game::YuanBaoHuanLingPage*>(core::UI::instance().getOpenedUI("YuanBaoHuanLing"));
    ASSERT_NE(phantomPage, nullptr);
    EXPECT_EQ(phantomPage->lookShown(), 8101);
  }
  auto helpShows = [&](const std::string& button, int64_t text) {
    const size_t dialogs = tips.openDialogs().size();
    ASSERT_TRUE(host.click(button));
    ASSERT_EQ(tips.openDialogs().size(), dialogs + 1) << button << " opened no help";
    EXPECT_EQ(tips.dialog(tips.openDialogs().back())->text, core::Common::lang(text));
    EXPECT_FALSE(core::Common::lang(text).empty());
    tips.closeConfirm(tips.openDialogs().back());
    ASSERT_TRUE(until([&] { return tips.openDialogs().size() == dialogs; }, 10));
  };
  ASSERT_NO_FATAL_FAILURE(helpShows("YuanBaoHuanLing/btnHelp", game::YuanBaoHuanLingConst::PHANTOM_RULES_TEXT));
  EXPECT_TRUE(game::YuanBaoHuanLingController::checkRed());
  ASSERT_TRUE(host.click("YuanBaoHuanLing/btnAct"));
  ASSERT_TRUE(until([&] { return game::YuanBaoHuanLingController::getHuanLingIsAct(1); })) << "the phantom was not activated";
  ASSERT_TRUE(until([&] { return game::YuanBaoHuanLingController::phantomLevel() == 1; }));
  EXPECT_EQ(phantom.record(roadRole).level, 1);
  ASSERT_TRUE(until([&] { return host.get("YuanBaoHuanLing/btnAct").getText() == "已激活"; }, 10));
  // The main screen's icon shows the ingots picked against the new phantom's cap.
  ASSERT_TRUE(until([&] { return host.get("labYbRelease").getText().find("0/1000") != std::string::npos; }, 10))
      << host.get("labYbRelease").getText();
  EXPECT_TRUE(until([&] { return opened("HuanLingGetNew"); }, 10)) << "no pop-up for the new phantom";
  // The pop-up names the phantom by its plate and plays its look.
  ASSERT_TRUE(until([&] { return host.get("HuanLingGetNew/nameBG/name").getPicture() == "a_ybhl_stage_1.png"; }, 10));
  if (auto* fresh = view<game::HuanLingGetNew>("HuanLingGetNew")) EXPECT_EQ(fresh->lookShown(), 8101);
  core::UI::instance().close("HuanLingGetNew");
  // A piggy bank reaching the bag is offered for a free slot; put in, the page shows it there.
  server.withWorld([&](gameserver::World& w) {
    if (gameserver::World::Player* p = w.mutablePlayerByRole(roadRole)) w.grantItem(*p, 5033012, 1);
  });
  ASSERT_TRUE(until([&] { return opened("PiggyBankGetNew"); }, 10)) << "the piggy bank was not offered";
  noLayoutFaults({"PiggyBankGetNew"});
  ASSERT_TRUE(host.click("PiggyBankGetNew/btn_put_on"));
  ASSERT_TRUE(until([&] { return !game::YuanBaoHuanLingController::haveThePiggyPos() || game::YuanBaoHuanLingController::ghostKey(5) > 0; }))
      << "the piggy bank did not go into a slot";
  EXPECT_EQ(bag.countOf(roadRole, 5033012), 0);
  ASSERT_TRUE(until([&] { return host.get("YuanBaoHuanLing/equipNode_1/icon").isVisible(); }, 10));
  // The slot's piggy bank shows its tips.
  const size_t shownBefore = tips.shown().size();
  ASSERT_TRUE(host.click("YuanBaoHuanLing/equipNode_1"));
  ASSERT_TRUE(until([&] { return opened("TipItemView"); }, 10)) << "the slot's piggy bank showed no tips";
  ASSERT_GT(tips.shown().size(), shownBefore);
  EXPECT_EQ(tips.shown().back().kind, game::TipKind::ItemTips);
  EXPECT_EQ(tips.shown().back().number, 5033012.0);
  core::UI::instance().close("TipItemView");
  ASSERT_TRUE(until([&] { return !opened("TipItemView"); }, 10));
  // Phantom 2 wants VIP 1: refused by the page, nothing sent.
  ASSERT_TRUE(host.click("YuanBaoHuanLing/phantom2"));
  {
    auto* phantomPage = view<game::YuanBaoHuanLingPage>("YuanBaoHuanLing");
    ASSERT_NE(phantomPage, nullptr);
    EXPECT_EQ(phantomPage->selected(), 2);
    ASSERT_NE(phantomPage->tile(2), nullptr);
    EXPECT_EQ(phantomPage->tile(2)->getPicture(), "a_item_bg_s.png");
    EXPECT_EQ(phantomPage->tile(1)->getPicture(), "a_item_bg_n.png");
    EXPECT_FALSE(phantomPage->tile(2)->getChild("red")->isVisible()) << "a phantom whose gate is shut carries a red mark";
  }
  const size_t tipsBefore = tips.shown().size();
  ASSERT_TRUE(host.click("YuanBaoHuanLing/btnAct"));
  until([] { return false; }, 0.3);
  EXPECT_EQ(server.count("gold_ghost_uplevel"), 1u);
  ASSERT_GT(tips.shown().size(), tipsBefore);
  EXPECT_EQ(tips.shown().back().kind, game::TipKind::Tip);
  EXPECT_EQ(tips.shown().back().text, "VIP1可激活");
  // Two requirements: each part carries its suffix in the tip, the gate line carries it once.
  ASSERT_TRUE(host.click("YuanBaoHuanLing/phantom3"));
  EXPECT_EQ(host.get("YuanBaoHuanLing/labReqDes").getText(), "转职1次或VIP3可激活");
  ASSERT_TRUE(host.click("YuanBaoHuanLing/btnAct"));
  EXPECT_EQ(tips.shown().back().text, "转职1次可激活或VIP3可激活");
  EXPECT_EQ(server.count("gold_ghost_uplevel"), 1u);
  // The badge names the highest lucky tier a phantom grants, with its count.
  struct Badge {
    int phantom;
    const char* picture;
    const char* count;
  };
  for (const Badge& b : {Badge{2, "a_view_xybl_1.png", "+1"}, Badge{3, "a_view_xybl_2.png", "+1"},
                         Badge{5, "a_view_xybl_3.png", "+1"}, Badge{7, "a_view_xybl_3.png", "+2"}}) {
    ASSERT_TRUE(host.click("YuanBaoHuanLing/phantom" + std::to_string(b.phantom)));
    ASSERT_TRUE(host.get("YuanBaoHuanLing/s_bl_img").isVisible()) << "phantom " << b.phantom;
    EXPECT_EQ(host.get("YuanBaoHuanLing/s_bl_img").getPicture(), b.picture) << "phantom " << b.phantom;
    EXPECT_EQ(host.get("YuanBaoHuanLing/s_bl_img/lab1").getText(), b.count) << "phantom " << b.phantom;
  }

  // The skin tab: a phantom skin is activated with its material and worn.
  ASSERT_NO_FATAL_FAILURE(tapTab("YuanBaoBaseView", 2, "YuanBaoLegend"));
  noLayoutFaults({"YuanBaoBaseView", "YuanBaoLegend"});
  ASSERT_NO_FATAL_FAILURE(helpShows("YuanBaoLegend/helpBtn", game::YuanBaoHuanLingConst::SKIN_RULES_TEXT));
  auto* skins = view<game::YuanBaoLegendPage>("YuanBaoLegend");
  ASSERT_NE(skins, nullptr);
  const std::vector<int64_t> phantomSkins = game::YuanBaoHuanLingController::phantomSkins();
  ASSERT_FALSE(phantomSkins.empty());
  EXPECT_EQ(host.get("YuanBaoLegend/jhBtn").getText(), "激 活");
  // The skin's tile shows its head and title plates; the page its title, stage and look.
  {
    const Value first = game::YuanBaoHuanLingController::getLegendConf(phantomSkins[0], 1);
    const std::string key = std::to_string(first.get("type").asInt()) + "_" + std::to_string(first.get("order").asInt());
    // The strip holds a tile per skin, made as it came into view; at its left end the left arrow stands greyed.
    ASSERT_EQ(skins->tiles().size(), phantomSkins.size());
    qv::Widget* tile = skins->tiles().at(1);
    EXPECT_EQ(tile->getChild("icon")->getPicture(), "hl_head" + key + ".png");
    EXPECT_EQ(tile->getChild("name")->getPicture(), "hl_title_s" + key + ".png");
    EXPECT_TRUE(tile->getChild("select")->isVisible());
    EXPECT_TRUE(tile->getChild("red")->isVisible()) << "the skin the bag activates carries no badge";
    EXPECT_FALSE(tile->getChild("hh_tag")->isVisible());
    EXPECT_TRUE(tile->getChild("icon")->isGrey()) << "a skin not owned shows its head lit";
    EXPECT_TRUE(host.get("YuanBaoLegend/btn_left").isGrey());
    EXPECT_FALSE(host.get("YuanBaoLegend/btn_right").isGrey());
    EXPECT_FALSE(host.get("YuanBaoLegend/tempDest").isVisible());
    // The level's attributes stand a name and a value to a row, and its power beside the look.
    const std::string name1 = host.get("YuanBaoLegend/curAttr1/attName").getText();
    EXPECT_NE(name1, "");
    EXPECT_NE(host.get("YuanBaoLegend/curAttr1/attValue").getText(), "");
    EXPECT_TRUE(host.get("YuanBaoLegend/curAttr1/attrBg").isVisible());
    int rows = 0;
    for (int row = 1; row <= 5; ++row)
      if (host.get("YuanBaoLegend/curAttr" + std::to_string(row) + "/attrBg").isVisible()) ++rows;
    for (int row = rows + 1; row <= 5; ++row)
      EXPECT_EQ(host.get("YuanBaoLegend/curAttr" + std::to_string(row) + "/attName").getText(), "") << "row " << row;
    qv::Widget* fight = host.get("YuanBaoLegend/wt3").getChild("_fightValue");
    ASSERT_NE(fight, nullptr) << "no power figure";
    EXPECT_NE(fight->getText(), "0");
    EXPECT_TRUE(host.get("YuanBaoLegend/needBg").isVisible());
    EXPECT_EQ(host.get("YuanBaoLegend/titleName").getPicture(), "hl_title_s" + key + ".png");
    EXPECT_EQ(host.get("YuanBaoLegend/jieImg").getPicture(), "a_sw_stage_1.png");
    EXPECT_EQ(skins->lookShown(), first.get("look").asInt());
  }
  auto pulses = [&] {
    qv::Widget* pulse = host.get("YuanBaoLegend/jhBtn").getChild("flashimg");
    return pulse && pulse->isVisible();
  };
  EXPECT_TRUE(pulses()) << "the activation the bag pays does not pulse";
  EXPECT_FALSE(host.get("YuanBaoLegend/hhBtn").isVisible()) << "a skin not owned cannot be worn";
  ASSERT_TRUE(host.click("YuanBaoLegend/jhBtn"));
  EXPECT_EQ(skins->successes(), 1) << "the success effect plays as the activation is asked";
  ASSERT_TRUE(until([&] { return game::YuanBaoHuanLingController::skinLevel(phantomSkins[0]) == 1; })) << "not activated";
  // The new skin is announced in the pop-up's skin variant: no allowance, no lucky badges.
  ASSERT_TRUE(until([&] {
    auto* shown = view<game::HuanLingGetNew>("HuanLingGetNew");
    return shown && shown->showType() == 2;
  }, 10)) << "no pop-up for the new phantom skin";
  EXPECT_FALSE(host.get("HuanLingGetNew/dayNumBG").isVisible());
  EXPECT_FALSE(host.get("HuanLingGetNew/superNum").isVisible());
  EXPECT_EQ(host.get("HuanLingGetNew/nameBG/name").getPicture().rfind("hl_title_b", 0), 0u);
  noLayoutFaults({"HuanLingGetNew"});
  core::UI::instance().close("HuanLingGetNew");
  ASSERT_TRUE(until([&] { return host.get("YuanBaoLegend/hhBtn").isVisible(); }, 10));
  ASSERT_TRUE(host.click("YuanBaoLegend/hhBtn"));
  ASSERT_TRUE(until([&] { return game::YuanBaoHuanLingController::wornSkin() == phantomSkins[0]; })) << "not worn";
  ASSERT_TRUE(until([&] { return host.get("YuanBaoLegend/hhBtn").getText() == "取 消"; }, 10));
  EXPECT_TRUE(skins->tiles().at(1)->getChild("hh_tag")->isVisible()) << "the worn skin's tile carries no worn mark";
  EXPECT_FALSE(skins->tiles().at(1)->getChild("icon")->isGrey());
  // The next level's material is short: where to get it opens, and nothing is sent.
  const Value second = game::YuanBaoHuanLingController::getLegendConf(phantomSkins[0], 2);
  ASSERT_TRUE(second.isTable());
  ASSERT_LT(bag.countOf(roadRole, second.get("req_itemtype").asInt()), second.get("req_num").asInt());
  EXPECT_FALSE(pulses()) << "a raise the bag cannot pay pulses";
  ASSERT_TRUE(host.click("YuanBaoLegend/jhBtn"));
  ASSERT_TRUE(until([&] { return opened("TipGetWayView"); }, 10)) << "a short material showed no ways to get it";
  EXPECT_EQ(server.count("uplevel_skin"), 0u);
  EXPECT_EQ(skins->successes(), 1) << "a raise the bag cannot pay played the success effect";
  core::UI::instance().close("TipGetWayView");
}

// The incubation's end is the server's: after a relogin the slot shows the
// time still left on the server's clock, not a countdown begun again, and it
// ripens when the server's clock reaches the end.
TEST_F(WuHunRoadTest, TheIncubationKeepsTheServersEndAcrossARelogin) {
  server.setClockMillis(1767000000000);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 1, kStarStone, 1);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  ASSERT_TRUE(souls.startGestation(roadRole, kAttack6, 7200));
  ASSERT_TRUE(until([&] { return C::getPregnantInfo(1).has_value(); }));
  const double end = C::getPregnantInfo(1)->second;
  ASSERT_NO_FATAL_FAILURE(advanceClock(1800));

  // Back to the login, as a lost connection takes the player there.
  core::Network::instance().disconnect();
  game::GlobalController::instance().relogin();
  EXPECT_FALSE(C::getPregnantInfo(1).has_value()) << "the old role's slots outlived the reset";
  game::GlobalController::instance().openLoginView(0);
  ASSERT_TRUE(until([&] { return opened("LoginView"); }));
  if (until([&] { return opened("loginNoticeView"); }, 2)) {
    ASSERT_TRUE(host.click("loginNoticeView/closeBtn2"));
  }
  ASSERT_TRUE(host.click("startBtn"));
  ASSERT_TRUE(until([&] { return opened("LoginSelectRole"); }));
  ASSERT_TRUE(host.click("startbtn"));
  ASSERT_TRUE(until([&] { return game::LoginController::instance().getIsInScene() && C::getPregnantInfo(1).has_value(); }))
      << "the slots were not sent again";
  EXPECT_EQ(server.count("select_role"), 2u) << "the role did not enter again";
  EXPECT_DOUBLE_EQ(C::getPregnantInfo(1)->second, end);
  const auto [left, any] = C::getPregnantTime();
  EXPECT_TRUE(any);
  EXPECT_NEAR(left, 5400, 15) << "the time left is not the server's";
  EXPECT_FALSE(C::isCanGetStone(1));
  ASSERT_NO_FATAL_FAILURE(advanceClock(5401));
  ASSERT_TRUE(until([&] { return C::isCanGetStone(1); }, 10));
  EXPECT_LE(C::getPregnantTime().first, 0);
  C::takeWuHun(1);
  ASSERT_TRUE(until([&] { return !C::getPregnantInfo(1).has_value(); }));
  EXPECT_EQ(bag.countOf(roadRole, kAttack6), 1);
}

}  // namespace

namespace {

// A worn soul's tip, opened from its slot, replaces it with a better bag
// soul in the same slot, and takes the new one off into the bag.
TEST_F(WuHunRoadTest, AWornSoulIsReplacedFromItsTipAndTakenOff) {
  bag.put(roadRole, PT::PACKAGE_TYPE_ATK_WUHUN, 1, kAttack5);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 1, kAttack6);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  ASSERT_TRUE(until([&] { return C::getEquipByPos(1, 1).isTable() && C::getWuHunEquip().size() == 1; }));
  EXPECT_TRUE(C::checkReplaceRed(1));
  ASSERT_NO_FATAL_FAILURE(openSoulWindow());
  ASSERT_NO_FATAL_FAILURE(tapTab("WuHunBaseView", 2, "WuHunBasePageView"));
  ASSERT_TRUE(until([&] { return opened("wuhun_gongji"); }, 10));
  ASSERT_TRUE(host.click("wuhun_gongji/slot1"));
  ASSERT_TRUE(until([&] { return opened("wuhun_equip_tip"); }, 10));
  EXPECT_EQ(host.get("wuhun_equip_tip/s_leftBtn").getText(), "卸 下");
  ASSERT_TRUE(host.get("wuhun_equip_tip/s_rightBtn").isVisible());
  {
    // Where the soul comes from: its item's jump list (the default record's
    // when the item names none), one touchable line per link.
    const int64_t bottom = ConfigManager::getItemData(Value(kAttack5)).get("bottom_id").asInt();
    ASSERT_GT(bottom, 0);
    const Value links = ConfigManager::getConfig("BottomData", Value(bottom)).get("link_id");
    auto* tip = view<game::WuHunEquipTip>("wuhun_equip_tip");
    ASSERT_NE(tip, nullptr);
    ASSERT_EQ(tip->sources().size(), links.size());
    const std::string text = host.get("wuhun_equip_tip/s_viewlist").getText();
    EXPECT_NE(text.find("获取途径"), std::string::npos);
    for (size_t i = 1; i <= links.size(); ++i)
      EXPECT_NE(text.find(ConfigManager::getConfig("JumplinkData", links.get(static_cast<int64_t>(i))).get("name").toText()),
                std::string::npos);
    // Following a source closes the tip.
    ASSERT_FALSE(tip->sources().empty());
    const std::string jump = tip->sources().front();
    ASSERT_NO_FATAL_FAILURE(tapLink("wuhun_equip_tip/s_viewlist", std::string(game::WuHunEquipTip::kSourceValue) + "1"));
    ASSERT_TRUE(until([&] { return !opened("wuhun_equip_tip"); }, 10)) << "following a source leaves the tip open";
    ASSERT_TRUE(until([&] { return host.find("wuhun_equip_tip") == nullptr; }, 10)) << "the closed tip lingers";
    if (jump.rfind("@use,3,", 0) == 0)
      if (auto route = game::TransportUtil::instance().route(std::stoll(jump.substr(7))); route && opened(route->viewName)) {
        core::UI::instance().close(route->viewName);
        ASSERT_TRUE(until([&] { return !opened(route->viewName); }, 10));
      }
    if (!opened("wuhun_gongji")) {
      ASSERT_NO_FATAL_FAILURE(openSoulWindow());
      ASSERT_NO_FATAL_FAILURE(tapTab("WuHunBaseView", 2, "WuHunBasePageView"));
      ASSERT_TRUE(until([&] { return opened("wuhun_gongji"); }, 10));
    }
    ASSERT_TRUE(host.click("wuhun_gongji/slot1"));
    ASSERT_TRUE(until([&] { return opened("wuhun_equip_tip"); }, 10));
  }
  ASSERT_TRUE(host.click("wuhun_equip_tip/s_rightBtn"));
  ASSERT_TRUE(until([&] { return opened("wuhun_change"); }, 10));
  noLayoutFaults({"wuhun_change"});
  auto* change = view<game::WuHunChangeView>("wuhun_change");
  ASSERT_NE(change, nullptr);
  ASSERT_EQ(change->entries().size(), 2u) << "the worn soul and the one better bag soul";
  EXPECT_TRUE(host.get("wuhun_change/row1/cur").isVisible());
  ASSERT_TRUE(host.click("wuhun_change/row2/wearBtn2"));
  ASSERT_TRUE(until([&] { return worn(PT::PACKAGE_TYPE_ATK_WUHUN, 1) == kAttack6; })) << "the soul was not replaced";
  EXPECT_EQ(server.received("puton_wuhun").at(0).args.at(1).asInt(), 1) << "not the worn soul's slot";
  EXPECT_EQ(bag.countOf(roadRole, kAttack5), 1) << "the replaced soul did not go back to the bag";
  ASSERT_TRUE(until([&] { return !opened("wuhun_change"); }, 10));
  ASSERT_TRUE(until([&] { return C::getEquipByPos(1, 1).get("item_type").asInt() == kAttack6; }));
  EXPECT_FALSE(C::checkReplaceRed(1));
  // Taken off from its tip, into the bag.
  ASSERT_TRUE(host.click("wuhun_gongji/slot1"));
  ASSERT_TRUE(until([&] { return opened("wuhun_equip_tip"); }, 10));
  ASSERT_TRUE(host.click("wuhun_equip_tip/s_leftBtn"));
  ASSERT_TRUE(until([&] { return worn(PT::PACKAGE_TYPE_ATK_WUHUN, 1) == 0; })) << "the soul was not taken off";
  EXPECT_EQ(bag.countOf(roadRole, kAttack6), 1);
  ASSERT_TRUE(until([&] { return host.get("wuhun_gongji/slot1/name").getText() == "已解锁"; }, 10));
}

// A boss the player hits first is the player's (the stand-in tells every
// watcher); when the player kills it the phantom picks up its ingots, and
// the ingot effect lays its own drops around the boss, apart from the
// world's drops, then shows the ingot effect.
TEST_F(WuHunRoadTest, ABossThePlayerOwnsBringsTheIngotEffect) {
  constexpr int64_t kBossType = 1020301;
  server.withWorld([&](gameserver::World&) {
    server.lockedModule(roadRole, GameConsts::MODULE_TYPE::MODULE_TYPE_GHOST_INFO).ints[100] = 1000;
  });
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  int64_t boss = 0;
  server.withWorld([&](gameserver::World& w) {
    const gameserver::World::Player* p = w.playerByRole(roadRole);
    if (!p) return;
    for (int dx = -2; dx <= 2 && !boss; ++dx)
      for (int dy = -2; dy <= 2 && !boss; ++dy)
        if (dx || dy) boss = w.placeStayingMonster(p->mapId, kBossType, {p->cell.x + dx, p->cell.y + dy});
    for (auto& mo : w.mutableMap(p->mapId)->monsters)
      if (mo.actorId == boss) mo.hp = 40;
  });
  ASSERT_NE(boss, 0) << "no cell for the boss beside the player";
  auto* scene = game::SceneController::instance();
  ASSERT_TRUE(until([&] { return scene->getActorVo(boss) != nullptr; }, 10)) << "the boss is not in view";
  game::AIController::setAIState(game::AI_STATA_KILLLMONSTER);
  ASSERT_TRUE(realTime([&] { return game::YuanBaoHuanLingController::ghostKey(1) == 20; }, 60))
      << "the phantom picked up no ingots for the boss";
  game::AIController::setAIState(game::AI_STATA_NONE);
  EXPECT_EQ(phantom.belongersNamed(), 1) << "the stand-in did not name the boss's belonger once";
  auto* phantomCtl = game::YuanBaoHuanLingController::instance();
  ASSERT_TRUE(until([&] { return phantomCtl->effects() == 1; }, 10)) << "no ingot effect after the kill";
  ASSERT_EQ(phantomCtl->effectDrops().size(), 16u) << "20 ingots give 20 drops, sixteen placed";
  auto* view = scene::SceneView::instance();
  ASSERT_NE(view, nullptr);
  EXPECT_NE(view->getEffectDropSo(100000), nullptr) << "the effect's first drop is not shown";
  EXPECT_EQ(game::DropController::getAllDropVo().count(100000), 0u) << "an effect drop reached the world's drops";
  EXPECT_TRUE(until([&] {
    for (const auto& e : game::TipController::instance().effects())
      if (e.kind == "yb") return true;
    return false;
  }, 10)) << "the ingot effect did not show";
}

}  // namespace

namespace {

// The replace window keeps the worn soul on top and pages every better bag
// soul beneath it: one on the second page is worn in the worn soul's slot.
TEST_F(WuHunRoadTest, TheReplaceWindowPagesEveryBetterSoul) {
  bag.put(roadRole, PT::PACKAGE_TYPE_ATK_WUHUN, 1, kAttack5);
  int64_t last = 0;
  for (int64_t grid = 1; grid <= 5; ++grid) last = bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, grid, kAttack6);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  ASSERT_TRUE(until([&] { return C::getEquipByPos(1, 1).isTable() && C::getWuHunEquip().size() == 5; }));
  ASSERT_NO_FATAL_FAILURE(openSoulWindow());
  ASSERT_NO_FATAL_FAILURE(tapTab("WuHunBaseView", 2, "WuHunBasePageView"));
  ASSERT_TRUE(until([&] { return opened("wuhun_gongji"); }, 10));
  ASSERT_TRUE(host.click("wuhun_gongji/slot1"));
  ASSERT_TRUE(until([&] { return opened("wuhun_equip_tip"); }, 10));
  ASSERT_TRUE(host.click("wuhun_equip_tip/s_rightBtn"));
  ASSERT_TRUE(until([&] { return opened("wuhun_change"); }, 10));
  noLayoutFaults({"wuhun_change"});
  auto* change = view<game::WuHunChangeView>("wuhun_change");
  ASSERT_NE(change, nullptr);
  ASSERT_EQ(change->entries().size(), 6u) << "the worn soul and the five better bag souls";
  EXPECT_EQ(host.get("wuhun_change/offer_page").getText(), "1/2");
  for (int row = 1; row <= 5; ++row) EXPECT_TRUE(host.get("wuhun_change/row" + std::to_string(row)).isVisible()) << row;
  ASSERT_TRUE(host.click("wuhun_change/offer_next"));
  EXPECT_EQ(host.get("wuhun_change/offer_page").getText(), "2/2");
  EXPECT_TRUE(host.get("wuhun_change/row1/cur").isVisible()) << "the worn soul stays on top";
  EXPECT_TRUE(host.get("wuhun_change/row2").isVisible());
  EXPECT_FALSE(host.get("wuhun_change/row3").isVisible());
  ASSERT_TRUE(host.click("wuhun_change/row2/wearBtn2"));
  ASSERT_TRUE(until([&] { return server.count("puton_wuhun") == 1; }, 10));
  EXPECT_EQ(server.received("puton_wuhun").at(0).args.at(1).asInt(), 1) << "not the worn soul's slot";
  EXPECT_EQ(server.received("puton_wuhun").at(0).args.at(2).asInt(), last) << "not the soul of the second page";
  ASSERT_TRUE(until([&] { return !opened("wuhun_change"); }, 10));
}

}  // namespace

namespace {

// The star-up list pages every worn soul that can carry stars: the ninth is
// chosen on the second page and its star is asked for it.
TEST_F(WuHunRoadTest, TheStarListPagesEveryWornSoulThatTakesStars) {
  int64_t ninth = 0;
  for (int64_t grid = 1; grid <= 9; ++grid) ninth = bag.put(roadRole, PT::PACKAGE_TYPE_ATK_WUHUN, grid, kAttack6);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 1, kStarStone, 3);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  ASSERT_TRUE(until([&] { return C::getCanUpStarEquip().size() == 9; }));
  ASSERT_NO_FATAL_FAILURE(openSoulWindow());
  ASSERT_NO_FATAL_FAILURE(tapTab("WuHunBaseView", 2, "WuHunBasePageView"));
  ASSERT_NO_FATAL_FAILURE(tapTab("WuHunBasePageView", 5, "wuhun_upstar"));
  noLayoutFaults({"WuHunBaseView", "WuHunBasePageView", "wuhun_upstar"});
  auto* stars = view<game::WuHunStarPage>("wuhun_upstar");
  ASSERT_NE(stars, nullptr);
  EXPECT_EQ(host.get("wuhun_upstar/offer_page").getText(), "1/2");
  ASSERT_TRUE(host.click("wuhun_upstar/offer_next"));
  EXPECT_EQ(host.get("wuhun_upstar/offer_page").getText(), "2/2");
  EXPECT_TRUE(host.get("wuhun_upstar/entry1").isVisible());
  EXPECT_FALSE(host.get("wuhun_upstar/entry2").isVisible());
  ASSERT_TRUE(host.click("wuhun_upstar/entry1"));
  EXPECT_EQ(stars->selected(), 9u);
  ASSERT_TRUE(host.click("wuhun_upstar/btn_up"));
  ASSERT_TRUE(until([&] { return server.count("up_wuhun_star") == 1; }, 10));
  EXPECT_EQ(server.received("up_wuhun_star").at(0).args.at(1).asInt(), ninth) << "not the soul of the second page";
  // The material's get-way links and the page's help.
  ASSERT_NO_FATAL_FAILURE(tapLink("wuhun_upstar/getTextRLab", ""));
  ASSERT_TRUE(until([&] { return opened("TipGetWayView"); }, 10)) << "the material's links did not open";
  core::UI::instance().close("TipGetWayView");
  ASSERT_TRUE(until([&] { return !opened("TipGetWayView"); }, 10));
  auto& tips = game::TipController::instance();
  const size_t dialogs = tips.openDialogs().size();
  ASSERT_TRUE(host.click("wuhun_upstar/btn_help"));
  ASSERT_EQ(tips.openDialogs().size(), dialogs + 1) << "the help did not open";
  EXPECT_EQ(tips.dialog(tips.openDialogs().back())->text, core::Common::lang(game::WuHunStarPage::kHelpText));
}

TEST_F(WuHunRoadTest, EveryPageHelpButtonShowsItsRules) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  ASSERT_NO_FATAL_FAILURE(openSoulWindow());
  namespace K = game::WuHunConst;
  struct Case {
    int outer, inner;
    const char* page;
    const char* button;
    int64_t text;
  };
  // The recycling page explains the soul level and its essence, as the level page does.
  const Case cases[] = {{1, 0, "wuhun_faqi", "tipBtn", K::LEVEL_RULES_TEXT},
                        {3, 0, "wuhun_shenqi", "tipBtn", K::ARTIFACT_RULES_TEXT},
                        {2, 1, "wuhun_gongji", "tipsBtn", K::WEAR_RULES_TEXT},
                        {2, 3, "wuhun_house", "tipsBtn", K::LEVEL_RULES_TEXT},
                        {2, 4, "wuhun_yunyu", "tipsBtn", K::INCUBATION_RULES_TEXT}};
  auto& tips = game::TipController::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    ASSERT_NO_FATAL_FAILURE(tapTab("WuHunBaseView", c.outer, c.inner ? "WuHunBasePageView" : c.page));
    if (c.inner) ASSERT_NO_FATAL_FAILURE(tapTab("WuHunBasePageView", c.inner, c.page));
    if (c.inner) noLayoutFaults({"WuHunBaseView", "WuHunBasePageView", c.page});
    else noLayoutFaults({"WuHunBaseView", c.page});
    const size_t dialogs = tips.openDialogs().size();
    ASSERT_TRUE(host.click(std::string(c.page) + "/" + c.button));
    ASSERT_EQ(tips.openDialogs().size(), dialogs + 1) << "the help did not open";
    const std::string shown = tips.dialog(tips.openDialogs().back())->text;
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(shown, core::Common::lang(c.text));
    tips.closeConfirm(tips.openDialogs().back());
    ASSERT_TRUE(until([&] { return tips.openDialogs().size() == dialogs; }, 10));
  }
  // The incubation page shows its rules from the start.
  EXPECT_EQ(host.get("wuhun_yunyu/rule").getText(), core::Common::lang(K::INCUBATION_RULES_TEXT));
}

}  // namespace
