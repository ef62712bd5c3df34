#include "qvgame/global/model/MainPlayData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

#include "core/base/EventBus.h"
#include "core/base/Runtime.h"
#include "core/net/ScriptInit.h"
#include "qvgame/global/model/SystemData.h"
#include "qvgame/global/model/GameData.h"
#include "config/AttributeConsts.h"
#include <cmath>
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"
#include "support/CapturedLog.h"

using core::Value;
using game::MainPlayData;
namespace MT = GameConsts::MODULE_TYPE;

namespace {

Value L(long long v) { return Value(v); }

// A decoded message of the server table's row `name`.
core::NetMessage message(const std::string& name, std::vector<Value> values) {
  auto& t = core::ScriptInit::instance().server2client();
  core::NetMessage m;
  m.row = t.row(*t.idOf(name));
  m.id = m.row->id;
  m.values = std::move(values);
  return m;
}

core::NetMessage moduleInfo(int64_t type, std::vector<std::pair<int64_t, int64_t>> ints) {
  Value keys = Value::array(), vals = Value::array();
  for (auto [k, v] : ints) {
    keys.push(L(k));
    vals.push(L(v));
  }
  return message("module_info", {L(1), L(type), keys, vals, Value::array(), Value::array()});
}

struct MainPlayDataTest : ::testing::Test {
  void SetUp() override { core::Runtime::rebuild(); }
  void TearDown() override { core::Runtime::rebuild(); }
};

}  // namespace

TEST_F(MainPlayDataTest, LookGivesJobSexAndJobClass) {
  auto& mp = MainPlayData::instance();
  struct Case {
    int look, job, sex, cls;
  } cases[] = {{21, 2, 1, 2}, {42, 4, 2, 3}, {11, 1, 1, 1}};
  for (const auto& c : cases) {
    mp.parseServerData(message("user_info", {L(7), Value("n"), L(c.look), L(1), L(2), L(3)}));
    EXPECT_EQ(mp.job, c.job) << c.look;
    EXPECT_EQ(mp.sex, c.sex) << c.look;
    EXPECT_EQ(mp.getPlayerJob().asInt(), c.cls) << c.look;
    EXPECT_EQ(mp.server_id.asInt(), 0);  // a record without server_id: home server 0
  }
  mp.setAttr("metemLevel", L(3));
  mp.setAttr("level", L(85));
  EXPECT_GT(mp.getAllLevel(), 2 * 1000 + 999);
  EXPECT_EQ(mp.getAllLevel(), 3085);
  // Rebirths the server sends at the ends of the range hold the combined level there.
  mp.setAttr("metemLevel", L(INT64_MAX / 1000 + 1));
  EXPECT_EQ(mp.getAllLevel(), INT64_MAX);
  mp.setAttr("metemLevel", L(INT64_MIN / 1000 - 1));
  EXPECT_EQ(mp.getAllLevel(), INT64_MIN);
}

TEST_F(MainPlayDataTest, GainTipsOnlyAfterTheFirstRecordAndOnlyForGains) {
  auto& mp = MainPlayData::instance();
  auto& tips = game::TipController::instance();
  mp.parseModuleInfo(moduleInfo(MT::MODULE_TYPE_SCORE_CURRENCY, {{6, 100}, {7, 50}}));
  EXPECT_TRUE(tips.shown().empty());
  mp.parseModuleInfo(moduleInfo(MT::MODULE_TYPE_SCORE_CURRENCY, {{6, 130}, {7, 20}}));
  ASSERT_EQ(tips.shown().size(), 1u);
  EXPECT_EQ(tips.shown()[0].text, "15");
  EXPECT_EQ(tips.shown()[0].number, 30);
  EXPECT_EQ(*mp.getPlayerMoneyByType(15), 130);
  EXPECT_FALSE(mp.getPlayerMoneyByType(2));
  // A reset brings the first-record rule back.
  mp.dtor();
  EXPECT_EQ(*mp.getPlayerMoneyByType(15), 0);
  mp.parseModuleInfo(moduleInfo(MT::MODULE_TYPE_SCORE_CURRENCY, {{6, 500}}));
  EXPECT_EQ(tips.shown().size(), 1u);
}

TEST_F(MainPlayDataTest, LocalWritesAndReads) {
  auto& mp = MainPlayData::instance();
  Value none = mp.getModuleData(77);
  none.set(1, L(5));  // writing into the map of a missing record stores nothing
  EXPECT_TRUE(mp.getModuleInfo(77).isNil());
  mp.setModuleInfoToNil(77);  // no record: nothing happens
  mp.setLocalModuleInfo(77, std::nullopt, L(1));
  EXPECT_TRUE(mp.getModuleInfo(77).isNil());
  mp.setLocalModuleInfo(77, 4, L(9));
  EXPECT_EQ(mp.getModuleData(77).get(4).asInt(), 9);
  mp.parseModuleInfo(moduleInfo(77, {{1, 2}, {3, 4}}));
  mp.setModuleInfoToNil(77, 1);
  EXPECT_TRUE(mp.getModuleData(77).get(1).isNil());
  EXPECT_EQ(mp.getModuleData(77).get(3).asInt(), 4);
  EXPECT_TRUE(mp.getModuleData(77).get(4).isNil());  // replaced whole by the record
  mp.setClienModuleTag(12, L(1));  // not connected: the send is dropped, the local value stays
  EXPECT_EQ(mp.getClienModuleTag(12), 1);
  EXPECT_EQ(mp.getClienModuleTag(13), 0);
}

TEST_F(MainPlayDataTest, SystemRecordsSkipKeysWithoutValues) {
  auto& sys = game::SystemData::instance();
  sys.parseSystemInfo(message("systemdata_info", {L(5018), Value::array({L(0), L(1), L(2)}),
                                                  Value::array({L(9), L(8)}), Value::array({L(0)}),
                                                  Value::array({Value("龙城")})}));
  Value ints = sys.getSystemData(5018);
  EXPECT_EQ(ints.get(0).asInt(), 9);
  EXPECT_EQ(ints.get(1).asInt(), 8);
  EXPECT_TRUE(ints.get(2).isNil());
  EXPECT_EQ(sys.getSystemInfo(5018).get("StrValues").get(0).asString(), "龙城");
  // A module record gives a missing value 0 instead.
  auto& mp = MainPlayData::instance();
  mp.parseModuleInfo(message("module_info", {L(1), L(77), Value::array({L(5)}), Value::array(), Value::array(),
                                             Value::array()}));
  EXPECT_EQ(mp.getModuleData(77).get(5), Value(0));
}

// The stores keyed by the server's type numbers keep a bounded number of
// types: once full, a record of a type already kept still replaces its old
// one, a new type is refused with a log line, and the store stays as it was.
TEST_F(MainPlayDataTest, StoresKeyedByServerTypesRefuseNewTypesOnceFull) {
  auto& sys = game::SystemData::instance();
  auto& mp = MainPlayData::instance();
  auto systemRecord = [](int64_t type, int64_t v) {
    return message("systemdata_info", {L(type), Value::array({L(1)}), Value::array({L(v)}), Value::array(), Value::array()});
  };
  auto skill = [](int64_t type, int64_t level) {
    return message("magic_info", {L(1), L(type), L(level), L(0), L(0)});
  };
  struct Store {
    const char* name;
    size_t cap;
    std::function<void(int64_t type, int64_t v)> send;
    std::function<int64_t(int64_t type)> read;  // -1 when the type is not kept
  } stores[] = {
      {"system data", game::SystemData::kMaxTypes, [&](int64_t t, int64_t v) { sys.parseSystemInfo(systemRecord(t, v)); },
       [&](int64_t t) { return sys.getSystemInfo(t).isNil() ? -1 : sys.getSystemData(t).get(1).asInt(); }},
      {"module data", MainPlayData::kMaxModuleTypes, [&](int64_t t, int64_t v) { mp.parseModuleInfo(moduleInfo(t, {{1, v}})); },
       [&](int64_t t) { return mp.getModuleInfo(t).isNil() ? -1 : mp.getModuleData(t).get(1).asInt(); }},
      {"skills", MainPlayData::kMaxMagicTypes, [&](int64_t t, int64_t v) { mp.setMagicInfo(skill(t, v)); },
       [&](int64_t t) { return mp.getMagicInfo(t).get("magic_level").isNil() ? -1 : mp.getMagicInfo(t).get("magic_level").asInt(); }},
  };
  for (const Store& s : stores) {
    SCOPED_TRACE(s.name);
    CapturedLog log;
    // Types as far apart as the server may put them, down to the ends of the range.
    const int64_t first = std::numeric_limits<int64_t>::min();
    s.send(first, 1);
    for (size_t i = 1; i < s.cap; ++i) s.send(int64_t(i) * 7919, 1);
    EXPECT_EQ(log.count("beyond the"), 0u);
    s.send(std::numeric_limits<int64_t>::max(), 5);
    EXPECT_EQ(s.read(std::numeric_limits<int64_t>::max()), -1) << "a new type past the cap";
    EXPECT_EQ(log.count(std::string(s.name) + ": refused a record of type " +
                        std::to_string(std::numeric_limits<int64_t>::max())), 1u);
    s.send(first, 9);
    EXPECT_EQ(s.read(first), 9) << "a kept type is still replaced";
  }
}

TEST_F(MainPlayDataTest, AttributesAnnounceTheirChangeAndDeathByHitPointsOpensTheRevivePanelOnce) {
  auto& mp = MainPlayData::instance();
  mp.setAttributeList({{1, "hp"}, {2, "level"}});
  std::vector<int64_t> sounds;
  mp.playUIEffect = [&](int64_t id) { sounds.push_back(id); };
  std::vector<Value> updates;
  core::EventBus::instance().addEventListener(core::Event::PlayerDataUpdate, core::HandlerKey::token(&updates),
                                              [&](const Value& v) { updates.push_back(v); });
  mp.updateDataByKey(99, L(5));  // not in the list: nothing changes, nothing fires
  EXPECT_TRUE(updates.empty());
  mp.updateDataByKey(2, L(85));
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].get("key").asInt(), 2);
  EXPECT_EQ(updates[0].get("value").asInt(), 85);
  EXPECT_EQ(updates[0].get("oldvalue").asInt(), 0);  // attribute fields start at 0
  EXPECT_EQ(mp.getLevel(), 85);

  auto& tips = game::TipController::instance();
  auto kinds = [&] {
    std::vector<std::string> k;
    for (const auto& s : tips.shown()) k.push_back(std::string(game::tipKindName(s.kind)));
    return k;
  };
  mp.updateDataByKey(1, L(120));
  mp.updateDataByKey(1, L(0));
  mp.updateDataByKey(1, L(0));
  mp.updateDataByKey(1, L(30));
  EXPECT_EQ(kinds(), (std::vector<std::string>{"rebornClose", "reborn", "rebornClose"}));
  EXPECT_EQ(sounds, (std::vector<int64_t>{301}));
}

// The demon-slaying tokens' refresh: the server's attribute gives its moment,
// the reader the whole seconds left. Going back to the login screen resets the
// fields that have starting values and keeps the tokens and the owner.
TEST_F(MainPlayDataTest, TheTokensRefreshInWholeSecondsAndOutliveTheReturnToLogin) {
  auto& mp = MainPlayData::instance();
  mp.updateDataByKey(32, L(3));
  mp.updateDataByKey(33, Value(game::GameData::instance().getCurServerTime() + 90.5));
  mp.updateDataByKey(30, L(1));
  mp.updateDataByKey(AttributeConsts::_ROLEATTRIB_OWNER_ID, L(2));
  mp.updateDataByKey(AttributeConsts::_ROLEATTRIB_LEVEL, L(40));
  const double left = mp.getMMLTime();
  EXPECT_EQ(left, std::floor(left)) << "whole seconds";
  EXPECT_GE(left, 89);
  EXPECT_LE(left, 90);
  mp.dtor();
  EXPECT_EQ(mp.getLevel(), 0) << "the level starts again";
  EXPECT_EQ(mp.getMMLCount(), 3);
  EXPECT_GE(mp.getMMLTime(), 89);
  EXPECT_EQ(mp.attr("owner_type").asInt(), 1);
  EXPECT_EQ(mp.attr("owner_id").asInt(), 2);
}
