// The one-time switch of the low-VIP chat filter against the stand-in game
// server: nothing before the server's third day; on it the filter goes off
// once and the player's module record remembers it, so neither a later day
// nor a later login switches it again.
#include <gtest/gtest.h>

#include "../../core/net/ConnectionFixture.h"
#include "core/base/EventBus.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/chat/ChatController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/set/constData/setConst.h"
#include "qvgame/set/setController.h"

namespace {

using core::Value;
constexpr int64_t kFixVip = GameConsts::MODULE_TYPE::MODULE_TYPE_FIX_VIP_MES;
constexpr int64_t kSettings = GameConsts::MODULE_TYPE::MODULE_TYPE_C_DEFINE_SET;

class ChatFixVipTest : public nettest::ConnectionFixture {
 protected:
  void SetUp() override {
    ConnectionFixture::SetUp();
    set = core::create<game::setController>(game::ModuleId::set);
    set->init();
    game::ChatController::instance().listen();
  }
  // The set_module_data writes of a module type the client sent so far.
  std::vector<gameserver::Received> writes(int64_t type) {
    std::vector<gameserver::Received> out;
    for (const auto& r : home.received("set_module_data"))
      if (r.args.at(0).asInt() == type) out.push_back(r);
    return out;
  }
  // The chat's flag as the settings store it (absent when never written).
  Value storedFlag() {
    for (const auto& r : writes(kSettings)) {
      const Value keys = r.args.at(1), vals = r.args.at(2);
      for (size_t i = 1; i <= keys.size(); ++i)
        if (keys[static_cast<int64_t>(i)].asInt() == game::setConst::CHAT_NO_VIP_MESSS) return vals[static_cast<int64_t>(i)];
    }
    return Value();
  }
  void askRecord() {
    game::GlobalController::instance().queryModuleInfo(kFixVip);
    settle();
  }
  std::shared_ptr<game::setController> set;
};

TEST_F(ChatFixVipTest, TheFilterGoesOffOnceFromTheServersThirdDay) {
  enterWorld();
  auto& chat = game::ChatController::instance();
  auto& gd = game::GameData::instance();
  ASSERT_TRUE(pumpUntil([&] { return set->enter; }));
  settle();
  EXPECT_TRUE(chat.checkHideVipState()) << "low-VIP lines are hidden until the settings say otherwise";

  gd.openDay = 2;
  askRecord();
  core::EventBus::instance().dispatchEvent(core::Event::IsOtherDayChange, Value(true));
  settle();
  EXPECT_TRUE(writes(kFixVip).empty()) << "nothing before day 3";
  EXPECT_TRUE(chat.checkHideVipState());

  gd.openDay = 3;
  core::EventBus::instance().dispatchEvent(core::Event::IsOtherDayChange, Value(true));
  settle();
  const auto marks = writes(kFixVip);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].args.at(1)[1].asInt(), 1);
  EXPECT_EQ(marks[0].args.at(2)[1].asInt(), 1);
  EXPECT_EQ(storedFlag().asInt(), 0);
  EXPECT_FALSE(chat.checkHideVipState());

  // The player hides them again; neither a new day nor the record coming
  // back from the server undoes that choice.
  set->setSetValue(game::setConst::CHAT_NO_VIP_MESSS, 1);
  gd.openDay = 4;
  core::EventBus::instance().dispatchEvent(core::Event::IsOtherDayChange, Value(true));
  askRecord();
  EXPECT_EQ(writes(kFixVip).size(), 1u);
  EXPECT_TRUE(chat.checkHideVipState());
}

// Until the record is known the switch cannot tell whether it ran: a day
// change before it arrives does nothing, the record's arrival runs it.
TEST_F(ChatFixVipTest, ADayChangeBeforeTheRecordArrivesWaitsForIt) {
  enterWorld();
  game::GameData::instance().openDay = 5;
  core::EventBus::instance().dispatchEvent(core::Event::IsOtherDayChange, Value(true));
  settle();
  EXPECT_TRUE(writes(kFixVip).empty());
  askRecord();
  EXPECT_EQ(writes(kFixVip).size(), 1u);
}

}  // namespace
