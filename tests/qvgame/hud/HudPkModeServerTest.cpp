// The PK mode and the chat strip's lines against the stand-in game server:
// the server keeps new players in peace and the camp mode for cross servers,
// its answer alone sets the mode the HUD announces; a system line of the
// world chat sent on the world entry reaches the strip once the main screen
// stands, its markup escaped.
#include <gtest/gtest.h>

#include "../../core/net/ConnectionFixture.h"
#include "core/UI.h"
#include "platform/engine/Ref.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/chat/ChatController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "tools/gameserver/Pk.h"
#include "tools/gameserver/World.h"

namespace {

using core::Value;
namespace PK = GameConsts::PK_MODE;

class HudPkModeServerTest : public nettest::ConnectionFixture {
 protected:
  void SetUp() override {
    ConnectionFixture::SetUp();
    hud = core::create<game::HudController>(game::ModuleId::Hud);
    hud->init();
    game::ChatController::instance().listen();
    core::EventBus::instance().addEventListener(core::Event::PK_MODEL_CHANGE, core::HandlerKey::token(this),
                                                [this](const Value& v) { announced.push_back(v.asInt()); });
    core::EventBus::instance().addEventListener(core::Event::AddChatInfo, core::HandlerKey::token(&lines),
                                                [this](const Value& v) { lines.push_back(v); });
  }
  void TearDown() override {
    core::EventBus::instance().removeEventListener(core::Event::PK_MODEL_CHANGE, core::HandlerKey::token(this));
    core::EventBus::instance().removeEventListener(core::Event::AddChatInfo, core::HandlerKey::token(&lines));
    core::UI::instance().closeAllTopUI();
    hud->withdraw();
    hud.reset();
    ConnectionFixture::TearDown();
    // No director runs here to empty the autorelease pool of the main screen's widgets.
    engine::AutoreleasePool::instance().drain();
  }
  void setLevel(int64_t level) {
    home.withWorld([&](gameserver::World& w) {
      if (auto* p = w.mutablePlayerByRole(roleId)) p->level = level;
    });
  }
  void ask(int mode) {
    core::Network::instance().sendMsg("pk_mode", {Value(mode)});
    settle();
  }
  std::shared_ptr<game::HudController> hud;
  std::vector<int64_t> announced;
  std::vector<Value> lines;
};

TEST_F(HudPkModeServerTest, TheServerDecidesThePkModeByLevelAndServerKind) {
  ASSERT_NO_FATAL_FAILURE(enterWorld());
  settle();
  EXPECT_EQ(game::MainPlayData::instance().pkMode, PK::PKSAFE_PEACE) << "the entry tells the mode";
  announced.clear();
  struct Case {
    int64_t level;
    int mode;
    int expected;  // the mode afterwards
  };
  const Case cases[] = {
      {gameserver::Pk::kProtectedLevel, PK::PKSAFE_FREE, PK::PKSAFE_PEACE},  // new-player protection
      {gameserver::Pk::kProtectedLevel + 1, PK::PKSAFE_FREE, PK::PKSAFE_FREE},
      {gameserver::Pk::kProtectedLevel + 1, PK::PKSAFE_CAMP, PK::PKSAFE_FREE},  // not a cross server
      {gameserver::Pk::kProtectedLevel + 1, 9, PK::PKSAFE_FREE},               // no such mode
      {gameserver::Pk::kProtectedLevel + 1, PK::PKSAFE_GUILD, PK::PKSAFE_GUILD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " asks " + std::to_string(c.mode));
    setLevel(c.level);
    const size_t failedBefore = home.count("pk_mode");
    ask(c.mode);
    EXPECT_EQ(home.count("pk_mode"), failedBefore + 1);
    EXPECT_EQ(game::MainPlayData::instance().pkMode, c.expected);
  }
  EXPECT_EQ(announced, (std::vector<int64_t>{PK::PKSAFE_FREE, PK::PKSAFE_GUILD})) << "only accepted changes";

  // The next login keeps the mode the server holds.
  game::MainPlayData::instance().pkMode = PK::PKSAFE_PEACE;
  world->enterMaps = 0;
  game::GlobalController::instance().relogin();
  ASSERT_NO_FATAL_FAILURE(enterWorld());
  settle();
  EXPECT_EQ(game::MainPlayData::instance().pkMode, PK::PKSAFE_GUILD);
}

TEST_F(HudPkModeServerTest, TheWorldEntrysSystemLineReachesTheStripOnceTheMainScreenStands) {
  ASSERT_NO_FATAL_FAILURE(enterWorld());
  settle();
  EXPECT_TRUE(lines.empty()) << "no strip yet";
  EXPECT_EQ(game::ChatController::instance().earlyLines(), 1u);
  core::EventBus::instance().dispatchEvent(core::Event::EnterGameEndUI, Value::table({{"isRelogin", false}}));
  frame(0.02);
  frame(0.02);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].get(2).asString(), gameserver::Pk::kWelcome);
  EXPECT_EQ(lines[0].get(3).asInt(), game::ChatConst::TXTATR_WORLD);
  EXPECT_NE(lines[0].get(1).asString().find("[世界]"), std::string::npos);
  EXPECT_NE(lines[0].get(1).asString().find(gameserver::Pk::kWelcome), std::string::npos);

  // Later lines go straight on; a speaker's markup is shown, not obeyed.
  home.push("talk_channel", {Value(5LL), Value(1LL), Value(0LL), Value(0LL), Value(0LL), Value(0LL),
                             Value("<font color='#ff0000'>坏</font>"), Value(0LL), Value(""), Value("hi"), Value(0LL), Value(0LL)});
  settle();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].get(1).asString().find("<font color='#ff0000'>"), std::string::npos);
}

}  // namespace
