// Combining against the stand-in game server through the real connection:
// the combining window sends item_formula, the server takes the materials
// and gives the results as item synchronisation, and the window follows;
// the server refuses unknown formulas, bad counts, foreign or missing
// materials, the level and merge-day gates and a full bag.
#include <gtest/gtest.h>

#include "core/managers/ConfigManager.h"
#include "qvgame/login/LoginController.h"

#include <algorithm>
#include <string>

#include "../../core/net/ConnectionFixture.h"
#include "core/UI.h"
#include "platform/engine/Ref.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/bag/view/newBagCombine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Combine.h"
#include "tools/gameserver/Refusal.h"

namespace {

using core::Value;
using gameserver::Refusal;
namespace PT = GameConsts::PACKAGE_TYPE;

constexpr int64_t kJade1 = 5043001, kJade2 = 5043002, kJade3 = 5043003;
constexpr int64_t kPage = game::BagConst::BAG_ITEM_TYPE_ID_SHUYE;

class BagCombineRoadTest : public nettest::ConnectionFixture {
 protected:
  void SetUp() override {
    ConnectionFixture::SetUp();
    // Refusals come as the texts of the shipped system messages.
    game::LoginController::instance().systemMsgRow = [](int64_t id) {
      return ConfigManager::getConfig("SystemMsgData", Value(id));
    };
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    server = std::make_unique<gameserver::Bag>(home);
    combine = std::make_unique<gameserver::Combine>(home, *server);
    ctrl = core::create<game::BagController>(game::ModuleId::Bag);
    ctrl->init();
    // alice: a level 50 mage.
    jades = server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 1, kJade1, 5);
    pages = server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 2, kPage, 8);
    morePages = server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 3, kPage, 3);
    game::MainPlayData::instance().setAttr("level", Value(50));
    game::MainPlayData::instance().job = 2;
    game::TipController::instance().clear();
  }
  void TearDown() override {
    core::UI::instance().close("newBagCombine");
    frame(0.1);
    ctrl->withdraw();
    ctrl.reset();
    combine.reset();
    ConnectionFixture::TearDown();
    engine::AutoreleasePool::instance().drain();
  }
  // The round trip, the store's batched events and the window's refresh.
  void answer() {
    settle();
    for (int i = 0; i < 8; ++i) frame(0.05);
  }
  int64_t serverCount(int64_t type) const {
    int64_t n = 0;
    if (auto h = server->holder(roleId))
      for (const auto& [g, item] : h->packages.at(PT::PACKAGE_TYPE_NORMAL))
        if (item.type == type) n += item.count;
    return n;
  }
  static size_t tipCount(const std::string& text) {
    const auto tips = game::TipController::instance().tips();
    return static_cast<size_t>(std::count(tips.begin(), tips.end(), text));
  }

  testhost::HeadlessHost host;
  std::unique_ptr<gameserver::Bag> server;
  std::unique_ptr<gameserver::Combine> combine;
  std::shared_ptr<game::BagController> ctrl;
  int64_t jades = 0, pages = 0, morePages = 0;
};

TEST_F(BagCombineRoadTest, TheWindowCombinesAndFollowsTheServersItemUpdates) {
  enterWorld();
  answer();
  ASSERT_EQ(ctrl->getItemCount(kJade1), 5);
  core::UI::instance().open("newBagCombine");
  answer();
  auto* w = dynamic_cast<game::newBagCombine*>(core::UI::instance().getOpenedUI("newBagCombine"));
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->currentFormulaId(), 101);
  w->onAdd();
  ASSERT_EQ(w->chosenCount(), 2);
  w->onCombine();
  answer();
  ASSERT_EQ(home.count("item_formula"), 1u);
  EXPECT_EQ(serverCount(kJade1), 1);
  EXPECT_EQ(ctrl->getItemCount(kJade1), 1);
  EXPECT_EQ(ctrl->getItemCount(kJade2), 2);
  // The low jade is done; the window moved on to the next jade it can make.
  EXPECT_EQ(w->currentFormulaId(), 102);
  EXPECT_EQ(w->target(), kJade3);
  EXPECT_EQ(w->chosenCount(), 1);

  // The book entry asks first; both page stacks go with the request.
  w->initSelectItem(3, 301);
  ASSERT_EQ(w->currentEntry(), 3);
  w->onAdd();
  ASSERT_EQ(w->chosenCount(), 2);
  w->onCombine();
  settle();
  EXPECT_EQ(home.count("item_formula"), 1u) << "nothing is sent before the answer";
  auto& tips = game::TipController::instance();
  ASSERT_NE(tips.topConfirm(), 0);
  tips.press(tips.topConfirm(), 1);
  answer();
  ASSERT_EQ(home.count("item_formula"), 2u);
  EXPECT_EQ(home.received("item_formula").back().args[1].size(), 2u);
  EXPECT_EQ(ctrl->getItemCount(kPage), 1);
  EXPECT_EQ(ctrl->getItemCount(5101010), 2);
  EXPECT_EQ(serverCount(5101010), 2);
}

TEST_F(BagCombineRoadTest, TheServerRefusesWhatTheFormulaTableDoesNotAllow) {
  enterWorld();
  answer();
  const int64_t stray = server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 4, kJade3, 2);
  struct Case {
    const char* what;
    int64_t target;
    std::vector<int64_t> ids;
    int64_t count;
    Refusal error;
  } cases[] = {
      {"no formula makes it", 424242, {jades}, 1, Refusal::NoSuchFormula},
      {"a count of zero", kJade2, {jades}, 0, Refusal::BadCount},
      {"an absurd count", kJade2, {jades}, gameserver::Combine::kMaxCount + 1, Refusal::BadCount},
      {"more than the items hold", kJade2, {jades}, 3, Refusal::TooFewMaterials},
      {"pages for the jade", kJade2, {pages}, 1, Refusal::NotAMaterial},
      {"an item that is not the role's", kJade2, {424242}, 1, Refusal::NotAMaterial},
      {"one item listed twice", kJade2, {jades, jades}, 3, Refusal::NotAMaterial},
      {"below the formula's level", 5043004, {stray}, 1, Refusal::LevelTooLow},
      {"before its merge day", 5043005, {stray}, 1, Refusal::NotOpenYet},
  };
  auto refused = [&](const Case& c) {
    Value ids = Value::array();
    for (int64_t id : c.ids) ids.push(Value(id));
    // An ordinary refusal reads as its text.
    const std::string expected =
        ConfigManager::getConfig("SystemMsgData", Value(gameserver::refusalText(c.error))).get("msg").asString();
    const size_t before = tipCount(expected);
    core::Network::instance().sendMsg("item_formula", {Value(c.target), ids, Value(c.count)});
    return pumpUntil([&] { return tipCount(expected) == before + 1; }, 2);
  };
  for (const Case& c : cases) EXPECT_TRUE(refused(c)) << c.what;
  EXPECT_EQ(serverCount(kJade1), 5);
  EXPECT_EQ(serverCount(kJade2), 0);

  // A full bag: the pages that stay keep their grids and the book has none;
  // a stack used up first frees its grid for the book.
  server->setCapacity(roleId, 4);
  EXPECT_TRUE(refused({"full bag", 5101010, {pages, morePages}, 1, Refusal::BagFull}));
  EXPECT_EQ(serverCount(kPage), 11);
  core::Network::instance().sendMsg("item_formula", {Value(5101010), Value::array({Value(morePages), Value(pages)}), Value(1)});
  answer();
  EXPECT_EQ(serverCount(5101010), 1);
  EXPECT_EQ(serverCount(kPage), 6);
  EXPECT_EQ(ctrl->getItemCount(kPage), 6);
}

}  // namespace
