// The bag tab of the bag window against the stand-in game server: the tidy
// button by filter row (tidies the bag, hidden, or leads to where soul stones,
// star fates and runes are worn), the soul stones put in order when their row
// is chosen, and the first opening's deletion of broken records, remembered
// once a request went out.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "../../core/net/ConnectionFixture.h"
#include "core/UI.h"
#include "platform/engine/Ref.h"
#include "platform/engine/UserDefault.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/bag/view/bagBaseView.h"
#include "qvgame/bag/view/newBagView.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"
#include "tools/gameserver/Bag.h"

namespace {

using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;

class BagTabRoadTest : public nettest::ConnectionFixture {
 protected:
  void SetUp() override {
    ConnectionFixture::SetUp();
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    server = std::make_unique<gameserver::Bag>(home);
    ctrl = core::create<game::BagController>(game::ModuleId::Bag);
    ctrl->init();
    game::TipController::instance().clear();
  }
  void TearDown() override {
    core::UI::instance().closeAllTopUI();
    game::GameData::instance().netServerId = 0;
    ctrl->withdraw();
    ctrl.reset();
    server.reset();
    ConnectionFixture::TearDown();
    engine::AutoreleasePool::instance().drain();
  }
  void answer() {
    settle();
    run(0.4, 0.05);
  }
  game::newBagView* openBag() {
    frame = std::dynamic_pointer_cast<game::bagBaseView>(core::UI::instance().open("bagBaseView"));
    if (!frame) return nullptr;
    return dynamic_cast<game::newBagView*>(core::UI::instance().getOpenedUI("newBagView"));
  }
  void closeBag() {
    core::UI::instance().close("bagBaseView");
    frame.reset();
    run(0.1, 0.05);
  }
  // The tidy requests the server received, as "package page".
  std::vector<std::string> tidies() {
    std::vector<std::string> out;
    for (const auto& r : home.received("tidy_pacakge"))
      out.push_back(std::to_string(r.args[0].asInt()) + " " + std::to_string(r.args[1].asInt()));
    return out;
  }

  testhost::HeadlessHost host;
  std::unique_ptr<gameserver::Bag> server;
  std::shared_ptr<game::BagController> ctrl;
  std::shared_ptr<game::bagBaseView> frame;
};

TEST_F(BagTabRoadTest, TheTidyButtonTidiesTheBagOnlyOnTheRowsThatListIt) {
  enterWorld();
  answer();
  ASSERT_NE(openBag(), nullptr);
  const std::string bag = std::to_string(PT::PACKAGE_TYPE_NORMAL) + " 0";
  struct Case {
    int row;
    bool shown;
    std::string label;
    std::vector<std::string> tidied;  // what one press sends
  } cases[] = {
      {1, true, "整  理", {bag}},
      {2, false, "", {}},
      {3, false, "", {}},
      {4, true, "魂石镶嵌", {}},
      {5, true, "星命装备", {}},
      {6, true, "神纹装备", {}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(host.click("menu" + std::to_string(c.row))) << "row " << c.row;
    answer();
    home.clearReceived();
    const qv::Widget& tidy = host.get("s_zhengli");
    EXPECT_EQ(tidy.isVisible(), c.shown) << "row " << c.row;
    EXPECT_EQ(tidy.getText(), c.label) << "row " << c.row;
    if (c.shown) ASSERT_TRUE(host.click("s_zhengli")) << "row " << c.row;
    answer();
    EXPECT_EQ(tidies(), c.tidied) << "row " << c.row;
  }
}

// Choosing the soul-stone row has the server put the stones in order, once
// for the choice however often it is chosen again; the server packs them.
TEST_F(BagTabRoadTest, TheSoulStoneRowPutsTheStonesInOrderOncePerChoice) {
  server->alsoSendAtEntry(PT::PACKAGE_TYPE_AMULET_STONE);
  server->put(roleId, PT::PACKAGE_TYPE_AMULET_STONE, 3, 4080001);
  server->put(roleId, PT::PACKAGE_TYPE_AMULET_STONE, 7, 4080002);
  enterWorld();
  answer();
  ASSERT_NE(openBag(), nullptr);
  const std::string stones = std::to_string(PT::PACKAGE_TYPE_AMULET_STONE) + " 0";
  ASSERT_TRUE(host.click("menu4"));
  ASSERT_TRUE(host.click("menu4"));
  answer();
  EXPECT_EQ(tidies(), std::vector<std::string>{stones}) << "the row chosen again sends nothing";
  const auto& held = *ctrl->model().getItemDatasByPackageType(PT::PACKAGE_TYPE_AMULET_STONE);
  EXPECT_EQ(held.size(), 2u);
  EXPECT_TRUE(held.count(1) && held.count(2)) << "the server packed the stones into the first grids";
  ASSERT_TRUE(host.click("menu1"));
  ASSERT_TRUE(host.click("menu4"));
  answer();
  EXPECT_EQ(tidies(), (std::vector<std::string>{stones, stones})) << "a new choice of the row";
}

TEST_F(BagTabRoadTest, TheRuneButtonOnACrossServerOnlySaysItCannotOpen) {
  enterWorld();
  answer();
  ASSERT_NE(openBag(), nullptr);
  ASSERT_TRUE(host.click("menu6"));
  answer();
  game::GameData::instance().netServerId = 10001;
  home.clearReceived();
  game::TipController::instance().clear();
  ASSERT_TRUE(host.click("s_zhengli"));
  answer();
  const auto tips = game::TipController::instance().tips();
  ASSERT_FALSE(tips.empty());
  EXPECT_EQ(tips.back(), "跨服无法打开");
  EXPECT_TRUE(tidies().empty());
}

// A record whose item type is below every kind is broken: an opening of the
// bag asks the server to delete each such record and remembers that it did,
// so no later opening asks again; an opening that found none leaves the flag
// unset, and the next opening looks again.
struct CleanUpCase {
  const char* name;
  bool flagBefore;
  std::vector<int64_t> types;  // grid 1, 2, ... of the bag
  std::vector<int64_t> deletedTypes;
  bool flagAfter;
};

class BagTabCleanUpRoadTest : public BagTabRoadTest, public ::testing::WithParamInterface<CleanUpCase> {};

TEST_P(BagTabCleanUpRoadTest, BrokenRecordsAreSentForDeletionUntilAnOpeningSentSome) {
  const CleanUpCase& c = GetParam();
  const char* flag = game::newBagView::kBrokenItemsFlag;
  if (c.flagBefore) engine::UserDefault::getInstance()->setBoolForKey(flag, true);
  std::map<int64_t, int64_t> typeOf;
  for (size_t g = 0; g < c.types.size(); ++g)
    typeOf[server->put(roleId, PT::PACKAGE_TYPE_NORMAL, static_cast<int64_t>(g) + 1, c.types[g])] = c.types[g];
  enterWorld();
  answer();
  ASSERT_NE(openBag(), nullptr);
  answer();
  std::vector<int64_t> deleted;
  for (const auto& r : home.received("del_item")) deleted.push_back(typeOf[r.args[0].asInt()]);
  std::sort(deleted.begin(), deleted.end());
  EXPECT_EQ(deleted, c.deletedTypes);
  EXPECT_EQ(engine::UserDefault::getInstance()->getBoolForKey(flag, false), c.flagAfter);
  EXPECT_EQ(engine::UserDefault::getInstance()->hasKey(flag), c.flagBefore || c.flagAfter) << "never stored as false";
  for (int64_t t : c.deletedTypes) EXPECT_EQ(ctrl->getItemCount(t), 0) << "the server deleted " << t;
  for (int64_t t : c.types)
    if (t >= 1000000) EXPECT_EQ(ctrl->getItemCount(t), 1) << "a sound record stays: " << t;
  // Closing and opening again: a flag once set keeps the bag from being scanned.
  if (c.flagAfter) {
    closeBag();
    home.clearReceived();
    ASSERT_NE(openBag(), nullptr);
    answer();
    EXPECT_EQ(home.count("del_item"), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Openings, BagTabCleanUpRoadTest,
    ::testing::Values(CleanUpCase{"BrokenOnesFound", false, {1001011, 500, 5010001, 999999}, {500, 999999}, true},
                      CleanUpCase{"NothingBroken", false, {1001011, 1000000}, {}, false},
                      CleanUpCase{"AlreadyCleaned", true, {500, 1001011}, {}, true}),
    [](const ::testing::TestParamInfo<CleanUpCase>& i) { return std::string(i.param.name); });

}  // namespace
