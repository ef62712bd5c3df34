// The settings map against the stand-in game server: loading the role's
// record, filling what it lacks, storing one value, restoring the defaults,
// and the key readings each reader relies on.
#include "qvgame/set/setController.h"

#include <gtest/gtest.h>

#include "../../core/net/ConnectionFixture.h"
#include "app/ClientWiring.h"
#include "app/GameMode.h"
#include "platform/qv/AudioPlayerManager.h"
#include "support/HeadlessHost.h"
#include "core/managers/ConfigManager.h"
#include "core/net/ScriptInit.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/set/constData/setConst.h"

namespace {

using core::Value;
namespace S = game::setConst;
constexpr int64_t kType = GameConsts::MODULE_TYPE::MODULE_TYPE_C_DEFINE_SET;

Value uintList(std::initializer_list<int64_t> v) {
  Value list = Value::array();
  for (int64_t x : v) list.push(Value(x));
  return list;
}

class SettingsTest : public nettest::ConnectionFixture {
 protected:
  void SetUp() override {
    ConnectionFixture::SetUp();
    ctrl = core::create<game::setController>(game::ModuleId::set);
    ctrl->init();
    auto& a = game::setController::appliers();
    a.onSetDropChange = [this] { applied.push_back("drop"); };
    a.setActorShow = [this](int64_t k, int64_t v) { applied.push_back("show " + std::to_string(k) + "=" + std::to_string(v)); };
    a.setShowStateAll = [this](int64_t v) { applied.push_back("quick " + std::to_string(v)); };
  }
  void load() {
    home.clearReceived();
    game::GlobalController::instance().queryModuleInfo(kType);
    ASSERT_TRUE(pumpUntil([&] { return ctrl->enter; }));
    settle();
  }
  static size_t defaultCount() { return ConfigManager::getConfig("SetConfig").asTable()->countFields(); }
  std::shared_ptr<game::setController> ctrl;
  std::vector<std::string> applied;
};

TEST_F(SettingsTest, FirstLoginFillsTheDefaultsInOneMessageAndALaterLoadSendsNothing) {
  enterWorld();
  ASSERT_TRUE(pumpUntil([&] { return ctrl->enter; })) << "the record comes with the world";
  settle();
  auto sent = home.received("set_module_data");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].args[0].asInt(), kType);
  EXPECT_EQ(sent[0].args[1].size(), defaultCount());
  EXPECT_EQ(ctrl->getValueByKey(S::BH_HP_VALUE), 60);
  ASSERT_TRUE(pumpUntil([&] { return home.module(roleId, kType).has_value(); }));
  // The appliers ran once per load: pick-up filter, the nine hide toggles, the quick hide.
  EXPECT_EQ(std::count(applied.begin(), applied.end(), "drop"), 1 + 1);  // the echo of the fill loads again
  load();
  EXPECT_EQ(home.count("set_module_data"), 0u);
}

TEST_F(SettingsTest, SpecialRingsOfOtherJobsReadOnWhenAllThreeAreOff) {
  home.setModule(roleId, kType, {{{561, 0}, {562, 0}, {563, 0}}, {}});
  enterWorld();
  game::MainPlayData::instance().job = 2;
  load();
  EXPECT_EQ(ctrl->getValueByKey(561), 1);
  EXPECT_EQ(ctrl->getValueByKey(562), 0);
  EXPECT_EQ(ctrl->getValueByKey(563), 1);
  EXPECT_EQ(home.module(roleId, kType)->ints.at(561), 0) << "the server keeps its zeros";
}

TEST_F(SettingsTest, StoringOneValueSendsItAndReachesOneApplier) {
  enterWorld();
  load();
  struct Case {
    int64_t key, value;
    std::vector<std::string> applied;
  } cases[] = {
      {S::XT_SHOW_ID + 3, 1, {"show 223=1"}},
      {S::SQ_CKECK_ID + 4, 0, {"drop"}},
      {S::XT_SLIDER_ID + 2, 40, {}},  // the audio player
      {S::XT_AUTO_BUY_MED, 1, {}},  // the potion purchase check (its own tests)
      {S::XT_AUTO_BUY_MED, 0, {}},
      {S::KSPB, 1, {"quick 1"}},
      {S::ZYBOSS, 1, {"drop"}},  // any key above 300 only refreshes the pick-up filter
  };
  for (const Case& c : cases) {
    applied.clear();
    home.clearReceived();
    ctrl->setSetValue(c.key, c.value);
    EXPECT_EQ(applied, c.applied) << c.key;  // before the server's record comes back and loads again
    settle();
    auto sent = home.received("set_module_data");
    ASSERT_GE(sent.size(), 1u) << c.key;
    EXPECT_EQ(sent[0].args[1].size(), 1u);
    EXPECT_EQ(sent[0].args[1][1].asInt(), c.key);
    EXPECT_EQ(sent[0].args[2][1].asInt(), c.value);
    EXPECT_EQ(home.module(roleId, kType)->ints.at(c.key), c.value);
  }
  EXPECT_EQ(ctrl->getEffectValue(), 40);
}

TEST_F(SettingsTest, RestoringDefaultsDropsOtherFeaturesKeysUntilTheNextLoad) {
  enterWorld();
  load();
  ctrl->setSetValue(S::HHZP_IS_NORICE, 20260101);
  ctrl->setSetValue(S::BH_HP_VALUE, 10);
  settle();
  home.clearReceived();
  ctrl->setDefValues();
  EXPECT_TRUE(ctrl->getSetData().get(S::HHZP_IS_NORICE).isNil());
  EXPECT_EQ(ctrl->getValueByKey(S::BH_HP_VALUE), 60);
  settle();
  auto sent = home.received("set_module_data");
  ASSERT_GE(sent.size(), 1u);
  EXPECT_EQ(sent[0].args[1].size(), defaultCount());
  // The server's record still holds the other feature's key; the next load brings it back.
  load();
  EXPECT_EQ(ctrl->getValueByKey(S::HHZP_IS_NORICE), 20260101);
}

TEST_F(SettingsTest, ResetGoesBackToDefaultsAndKeepsListening) {
  enterWorld();
  load();
  ctrl->setSetValue(S::BH_HP_VALUE, 5);
  settle();
  ctrl->dtor();
  EXPECT_FALSE(ctrl->enter);
  EXPECT_EQ(ctrl->getValueByKey(S::BH_HP_VALUE), 60);
  load();
  EXPECT_EQ(ctrl->getValueByKey(S::BH_HP_VALUE), 5);
}

// A write that is not saved leaves the last saved values in force, all of
// them, re-applied, and says so; a write the server answered stays.
TEST_F(SettingsTest, AnUnsavedWriteIsUndoneWholeAndTheTipSaysSo) {
  enterWorld();
  load();
  ctrl->setSetValue(S::XT_SHOW_ID + 3, 1);
  settle();
  ASSERT_TRUE(pumpUntil([&] { return ctrl->unconfirmedWrites() == 0; }));
  const size_t tipsBefore = game::TipController::instance().tips().size();
  auto lastTip = [] { auto t = game::TipController::instance().tips(); return t.empty() ? std::string() : t.back(); };

  struct Case {
    const char* how;
    std::function<void()> fail;
  } cases[] = {
      {"the server refuses", [&] { home.systemFailed(*core::PacketID("set_module_data"), 2); }},
      {"the connection drops", [&] { home.dropConnections(); }},
  };
  for (const Case& c : cases) {  // the drop comes last: nothing reconnects here
    home.setSilent(true);  // the writes below get no answer
    const size_t writesBefore = home.count("set_module_data");
    ctrl->setSetValue(S::XT_SHOW_ID + 3, 0);
    ctrl->setSetValue(S::BH_HP_VALUE, 7);
    ctrl->setDefValues();
    EXPECT_EQ(ctrl->getValueByKey(S::BH_HP_VALUE), 60);
    // The server has read them while silent, before the failure below lets it answer again.
    ASSERT_TRUE(pumpUntil([&] { return home.count("set_module_data") >= writesBefore + 3; })) << c.how;
    applied.clear();
    c.fail();
    ASSERT_TRUE(pumpUntil([&] { return ctrl->unconfirmedWrites() == 0; })) << c.how;
    home.setSilent(false);
    EXPECT_EQ(ctrl->getValueByKey(S::XT_SHOW_ID + 3), 1) << c.how;
    EXPECT_EQ(ctrl->getValueByKey(S::BH_HP_VALUE), 60) << c.how;
    EXPECT_NE(std::find(applied.begin(), applied.end(), "show 223=1"), applied.end()) << c.how << ": re-applied";
    EXPECT_EQ(lastTip(), game::setController::kNotSavedTip) << c.how;
    EXPECT_EQ(home.module(roleId, kType)->ints.at(S::XT_SHOW_ID + 3), 1) << "the server kept the saved value";
  }
  EXPECT_GT(game::TipController::instance().tips().size(), tipsBefore);
}

TEST_F(SettingsTest, TheServerRefusesAWriteWhoseKeysAndValuesDoNotPair) {
  enterWorld();
  load();
  const size_t before = home.count("module_info");
  core::Network::instance().sendMsg("set_module_data", {Value(kType), uintList({S::BH_HP_VALUE, S::BH_MP_VALUE}),
                                                        uintList({5}), Value::array(), Value::array()});
  settle();
  EXPECT_EQ(home.module(roleId, kType)->ints.at(S::BH_HP_VALUE), 60) << "nothing of it stored";
  EXPECT_EQ(home.count("module_info"), before);
}

// The unset reading of each key, on a map that holds nothing.
TEST(SettingsModel, UnsetKeysReadTheirReadersDefaults) {
  core::Runtime::rebuild();
  auto m = core::create<game::setModel>();
  m->initSetValue(Value::table(), 1);
  m->setValues = Value::table();  // nothing stored at all
  EXPECT_TRUE(m->isPlayMusic());
  EXPECT_EQ(m->getMusicValue(), 100);
  EXPECT_EQ(m->getEffectValue(), 100);
  EXPECT_TRUE(m->isJujueVipHaoYou());
  EXPECT_FALSE(m->isJujueHaoYou());
  EXPECT_TRUE(m->isAutoReleaseLJ());
  struct Case {
    int64_t job, family, extra, key;
    bool open;
  } cases[] = {
      {1, 1, 0, 501, true}, {4, 1, 0, 503, true}, {2, 6, 2, 552, true}, {1, 0, 1, 491, true},
      {1, 8, 1, 571, false}, {1, 9, 1, 581, false}, {4, 7, 0, 563, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::setModel::recycleKey(c.job, c.family, c.extra), c.key);
    EXPECT_EQ(m->getJobRecycleOpen(c.job, c.family, c.extra), c.open) << c.key;
    EXPECT_EQ(m->getJobRecycleValue(c.job, c.family, c.extra), 1) << c.key;
  }
  m->setSetValue(S::XT_SLIDER_ID + 1, 0);
  EXPECT_FALSE(m->isPlayMusic());
  core::Runtime::rebuild();
}

}  // namespace

namespace {

// The running client's wiring hands the audio player these settings.
class SettingsAudioTest : public testhost::HeadlessTest {};

TEST_F(SettingsAudioTest, VolumeChangesReachTheAudioPlayerAtOnce) {
  auto game = core::create<GameMode>();
  GameMode::publish(game);
  game->init();
  wiring::installProductionWiring(*game);  // the running client's seams
  auto ctrl = core::create<game::setController>(game::ModuleId::set);
  ctrl->init();
  ctrl->setSetValue(S::XT_SLIDER_ID + 1, 50);
  EXPECT_NEAR(game->Audio->getMusicVolume(), 0.1, 1e-6);
  ctrl->setSetValue(S::XT_SLIDER_ID + 2, 25);
  EXPECT_NEAR(qv::AudioPlayerManager::getSingleton().getChannelVolume(core::Audio::GAME_CHANNEL), 0.05, 1e-6);
}

}  // namespace
