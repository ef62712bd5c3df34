// The treasure library in the client booted as main boots it: a super
// treasure map's dig leads into the library, whose panel shows the six
// awards and the marks the next box costs; a box tapped in the scene is
// walked to and gathered for its marks; leaving with five boxes unopened asks
// first. The next dig's library is opened whole through the one-key window,
// the missing marks paid in diamonds at the server's price, and left without
// asking.
#include <gtest/gtest.h>

#include "app/ClientBootFixture.h"
#include "core/UI.h"
#include "core/base/Event.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/DigTreasure/DigTreasureController.h"
#include "qvgame/DigTreasure/view/digTreasureOneKey.h"
#include "qvgame/DigTreasure/view/digTreasureView.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/fuben/view/mainLibraryView.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/scene_objects/InteractiveSo.h"
#include "qvgame/scene/view/SceneView.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Dig.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Library.h"
#include "tools/gameserver/Purse.h"

namespace {

using core::Value;
using gameserver::Library;
namespace MT = GameConsts::MODULE_TYPE;
namespace PT = GameConsts::PACKAGE_TYPE;
constexpr int64_t kSuperMap = 5025104;

class LibraryRoadTest : public apptest::ClientBootFixture {
 protected:
  LibraryRoadTest() : ClientBootFixture("libraryacc", {0, "寻宝人", 11, 60, 1}) {}
  void SetUp() override {
    ClientBootFixture::SetUp();
    shop.setMoney(roadRole, gameserver::Purse::kIngots, 1000);
    bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 20, kSuperMap, 2);
    bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 21, Library::kMark, 3);
  }
  int64_t mapOfRole() { return server.placeOf(roadRole) ? server.placeOf(roadRole)->mapId : 0; }
  int64_t curMap() {
    auto* scene = game::SceneController::instance();
    return scene ? scene->getCurSceneId() : 0;
  }
  game::mainLibraryView* panel() {
    auto* fb = game::fubenController::instance();
    return fb ? dynamic_cast<game::mainLibraryView*>(fb->currentPanel()) : nullptr;
  }
  std::string text(const std::string& path) { return host.find(path) ? host.find(path)->getText() : "(none)"; }
  void expectLaidOut(const char* view) {
    core::View* v = core::UI::instance().getOpenedUI(view);
    ASSERT_TRUE(v && v->ui()) << view << " is not open";
    for (const std::string& fault : qv::layoutFaults(*v->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
      ADD_FAILURE() << view << ": " << fault;
  }
  // A super map used from the bag, its site walked to and dug: the dig leads into the library.
  void digIntoTheLibrary() {
    auto* bagCtrl = game::BagController::instance();
    ASSERT_TRUE(until([&] { return bagCtrl->getItemCount(kSuperMap) > 0; }, 10));
    bagCtrl->useItem(bagCtrl->getItemDataByTypeId(kSuperMap).front());
    ASSERT_TRUE(until([&] { return opened("digTreasureView"); }, 10)) << "the digging window did not open";
    ASSERT_TRUE(host.click("digTreasureView/btn_go"));
    ASSERT_TRUE(realTime([&] { return mapOfRole() == Library::kMap && curMap() == Library::kMap; }, 30))
        << "the dig led nowhere (" << server.count("start_grub_treasure") << " digs asked)";
    ASSERT_TRUE(until([&] { return panel() != nullptr; }, 10)) << "the library opened no panel";
  }
  void touch(scene::InteractiveSo& so) {
    so.onTouch(Value::table({{"etype", Value(static_cast<long long>(core::Event::Touch_began))}}));
    so.onTouch(Value::table({{"etype", Value(static_cast<long long>(core::Event::Touch_ended))}}));
  }
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::TreasureDig dig{server, bag};
  Library library{server, bag, shop, dig};
};

TEST_F(LibraryRoadTest, ADigLeadsIntoTheLibraryWhoseBoxesAreGatheredOrOpenedAtOnceAndLeavingAsksWhileFiveAreLeft) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  server.withWorld([&](gameserver::World& w) { gameserver::Purse(shop).tellIngots(w, roadRole); });
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getGold() == 1000; }, 10)) << "the diamonds were not told";
  const int64_t town = curMap();
  ASSERT_NO_FATAL_FAILURE(digIntoTheLibrary());
  auto& tips = game::TipController::instance();

  // The panel: the map's name, no countdown, the six awards, the marks against the first box's one.
  EXPECT_EQ(text("mainLibraryView/mapName"), "藏宝阁");
  EXPECT_FALSE(host.find("mainLibraryView/timeTxt")->isVisible());
  const auto awards = Library::awardsOf(1);
  ASSERT_TRUE(until([&] { return text("mainLibraryView/s_gridView/tile6/count") == std::to_string(awards[5].count); }, 10));
  for (int k = 1; k <= 6; ++k) {
    const std::string tile = "mainLibraryView/s_gridView/tile" + std::to_string(k);
    EXPECT_EQ(text(tile + "/count"), std::to_string(awards[static_cast<size_t>(k - 1)].count)) << tile;
    EXPECT_FALSE(host.find(tile + "/tag")->isVisible()) << tile;
  }
  EXPECT_EQ(text("mainLibraryView/s_txt_need"), "<font color='#00ff00'>3/1</font>");
  EXPECT_TRUE(host.find("mainLibraryView/btn_onekey")->isEnabled());
  ASSERT_NO_FATAL_FAILURE(expectLaidOut("mainLibraryView"));

  // A box tapped in the scene is walked to and gathered: its award is taken for one mark.
  std::vector<int64_t> boxes;
  server.withWorld([&](gameserver::World& w) { boxes = Library::boxesOf(w); });
  ASSERT_EQ(boxes.size(), 6u);
  auto* view = scene::SceneView::instance();
  ASSERT_TRUE(until([&] { return view && view->getInteractiveSo(boxes[1]) != nullptr; }, 10)) << "the box is not in the scene";
  server.clearReceived();
  touch(*view->getInteractiveSo(boxes[1]));
  ASSERT_TRUE(realTime([&] { return game::DigTreasureController::hasGetAward(2); }, 30))
      << "the box was not gathered (" << server.count("active_mapinteractive") << " asked)";
  EXPECT_EQ(server.count("active_mapinteractive"), 1u) << "one touch, one request";
  ASSERT_TRUE(until([&] { return host.find("mainLibraryView/s_gridView/tile2/tag")->isVisible(); }, 10));
  EXPECT_TRUE(until([&] { return text("mainLibraryView/s_txt_need") == "<font color='#00ff00'>2/2</font>"; }, 10))
      << text("mainLibraryView/s_txt_need");
  EXPECT_EQ(bag.countOf(roadRole, awards[1].item), awards[1].count);
  EXPECT_FALSE(host.find("mainLibraryView/btn_onekey")->isEnabled()) << "one-key only while no box is open";

  // Five left: leaving asks, and only the yes leaves.
  while (tips.topConfirm() != 0) tips.closeConfirm(tips.topConfirm());
  ASSERT_TRUE(host.click("mainLibraryView/exitBtn"));
  ASSERT_NE(tips.topConfirm(), 0) << "five unopened boxes and no question";
  EXPECT_EQ(tips.dialog(tips.topConfirm())->title, "提示");
  EXPECT_EQ(tips.dialog(tips.topConfirm())->text, "存在未开启宝箱，是否退出");
  EXPECT_EQ(server.count("leave_map"), 0u);
  ASSERT_TRUE(tips.press(tips.topConfirm(), 1));
  ASSERT_TRUE(realTime([&] { return mapOfRole() == town && curMap() == town; }, 20)) << "the yes did not leave";
  EXPECT_EQ(server.count("leave_map"), 1u);
  EXPECT_TRUE(until([&] { return panel() == nullptr; }, 10));

  // The second map's library is opened whole: two marks held of 21, the other 19 at 10 diamonds.
  ASSERT_NO_FATAL_FAILURE(digIntoTheLibrary());
  ASSERT_TRUE(until([&] { return host.find("mainLibraryView/btn_onekey")->isEnabled(); }, 10)) << "a fresh library offers one-key";
  ASSERT_TRUE(host.click("mainLibraryView/btn_onekey"));
  ASSERT_TRUE(until([&] { return opened("digTreasureOneKey"); }, 10)) << "no one-key window";
  ASSERT_NO_FATAL_FAILURE(expectLaidOut("digTreasureOneKey"));
  EXPECT_EQ(text("digTreasureOneKey/s_txt_xh"), "<font align='center'>消耗：<font color=#00ff00>印记*2 + 190元宝</font></font>");
  EXPECT_EQ(text("digTreasureOneKey/s_gridview/cell1/count"), std::to_string(awards[0].count));
  server.clearReceived();
  ASSERT_TRUE(host.click("digTreasureOneKey/btn_oneKey"));
  EXPECT_TRUE(until([&] { return !opened("digTreasureOneKey"); }, 10)) << "the window stays";
  ASSERT_TRUE(until([&] { return game::mainLibraryView::unopenedBoxes() == 0; }, 10)) << "the boxes were not opened";
  EXPECT_EQ(server.count("oneKeyTreasureMap"), 1u);
  EXPECT_EQ(shop.money(roadRole, gameserver::Purse::kIngots), 810) << "the server's price: 19 marks at 10";
  EXPECT_EQ(bag.countOf(roadRole, Library::kMark), 0);
  ASSERT_TRUE(until([&] { return host.find("mainLibraryView/s_gridView/tile6/tag")->isVisible(); }, 10));
  EXPECT_FALSE(host.find("mainLibraryView/btn_onekey")->isEnabled());

  // With no marks left the add button offers what the next box would cost.
  ASSERT_TRUE(until([&] { return text("mainLibraryView/s_txt_need") == "<font color='#ff0000'>0/6</font>"; }, 10))
      << text("mainLibraryView/s_txt_need");
  ASSERT_TRUE(host.click("mainLibraryView/btn_add"));
  ASSERT_NE(tips.numWindow(), nullptr) << "no quick buy";
  EXPECT_EQ(tips.numWindow()->item_type, Library::kMark);
  EXPECT_EQ(tips.numWindow()->num, 6);
  tips.closeNum();
  // So does a box touched in the scene, which asks the server nothing.
  server.clearReceived();
  ASSERT_TRUE(until([&] { return view->getInteractiveSo(boxes[0]) != nullptr; }, 10));
  touch(*view->getInteractiveSo(boxes[0]));
  ASSERT_NE(tips.numWindow(), nullptr) << "a box touched without marks offers no quick buy";
  EXPECT_EQ(tips.numWindow()->item_type, Library::kMark);
  EXPECT_EQ(tips.numWindow()->num, 6);
  tips.closeNum();
  EXPECT_FALSE(realTime([&] { return server.count("active_mapinteractive") > 0; }, 1)) << "the touch went to the server";

  // Every box open: the way out asks nothing.
  while (tips.topConfirm() != 0) tips.closeConfirm(tips.topConfirm());
  ASSERT_TRUE(host.click("mainLibraryView/exitBtn"));
  EXPECT_EQ(tips.topConfirm(), 0);
  ASSERT_TRUE(realTime([&] { return mapOfRole() == town && curMap() == town; }, 20)) << "the library was not left";
}

}  // namespace
