// The treasure-hunt storage in the client booted as main boots it, against
// the stand-in game server: the town's storage keeper opens the storage,
// and a tap on an item takes it into the bag.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ClientBootFixture.h"
#include "core/base/EventBus.h"
#include "platform/qv/LayoutCheck.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/xunbao/view/baozangCangKuView.h"
#include "qvgame/xunbao/xunbaoController.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/TreasureStorage.h"

namespace {

namespace PT = GameConsts::PACKAGE_TYPE;

// Drives one storage visit from both ends: items are seeded on the server side, and the client's
// window and the server's bag are then polled until they agree. SetUp fills the treasure package
// before the test boots the client, and the ids it keeps tie each server item to its entry in the
// window. The helpers look the window up afresh on every call, so they can be polled before it
// exists.
class TreasureStorageRoadTest : public apptest::ClientBootFixture {
 protected:
  TreasureStorageRoadTest() : ClientBootFixture("xunbaoacc", {0, "寻宝客", 11, 60, 1}) {}
  void SetUp() override {
    ClientBootFixture::SetUp();
    first = bag.put(roadRole, PT::PACKAGE_TYPE_TREASURE, 1, 5042001, 1);
    second = bag.put(roadRole, PT::PACKAGE_TYPE_TREASURE, 2, 4190003, 1);
  }
  game::baozangCangKuView* window() {
    return dynamic_cast<game::baozangCangKuView*>(core::UI::instance().getOpenedUI("baozangCangKuView"));
  }
  // False while the window is closed, so a wait for !shown(id) alone would also pass if the window
  // had gone.
  bool shown(int64_t id) {
    auto* w = window();
    return w && std::find(w->shownIds().begin(), w->shownIds().end(), id) != w->shownIds().end();
  }
  // Must stay declared before storage, which is constructed with a reference to it.
  gameserver::Bag bag{server};
  gameserver::TreasureStorage storage{server, bag};
  int64_t first = 0, second = 0;
};

TEST_F(TreasureStorageRoadTest, TheKeeperOpensTheStorageWhoseItemsGoToTheBagOneTapEach) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
  ASSERT_TRUE(server.placeRole(roadRole, 35, 15));
  core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, core::Value(game::xunbaoConst::StorageKeeper));
  ASSERT_TRUE(until([&] { return window() != nullptr; }, 10)) << "the keeper opened no storage";
  ASSERT_TRUE(until([&] { return shown(first) && shown(second); }, 10)) << "the storage's items are not listed";
  std::vector<const qv::Widget*> views{window()->ui()};
  for (const std::string& fault : qv::layoutFaults(views, qv::WidgetManager::getSingleton().getScreenSize())) ADD_FAILURE() << fault;
  EXPECT_EQ(host.get("baozangCangKuView/s_count").getText(), "仓库 2/200");

  const int64_t before = bag.countOf(roadRole, 5042001);
  // Item widgets are named by the id put returned, not by the item number 5042001.
  ASSERT_TRUE(host.click("baozangCangKuView/item" + std::to_string(first)));
  ASSERT_TRUE(until([&] { return bag.countOf(roadRole, 5042001) == before + 1; }, 10)) << "the item did not reach the bag";
  // The bag is read at the server and the list at the client, so each needs its own wait.
  ASSERT_TRUE(until([&] { return !shown(first) && shown(second); }, 10)) << "the list did not follow the storage";
  EXPECT_EQ(server.count("treasure_storage_get"), 1u);

  ASSERT_TRUE(host.click("baozangCangKuView/item" + std::to_string(second)));
  ASSERT_TRUE(until([&] { return bag.countOf(roadRole, 4190003) == 1; }, 10));
  ASSERT_TRUE(until([&] { return window()->shownIds().empty(); }, 10));
  EXPECT_TRUE(host.get("baozangCangKuView/s_empty").isVisible());
}

}  // namespace
