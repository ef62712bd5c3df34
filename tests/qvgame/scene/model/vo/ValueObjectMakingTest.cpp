// How the scene's value objects are made: the fields of every level read
// from one record, whether or not a preparation of the record is living, and
// the first values of a fresh object against what init() leaves an object
// that is made again.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "qvgame/global/model/GameData.h"
#include "qvgame/scene/SceneWorldFixture.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/vo/CarVo.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/scene/model/vo/NPCVo.h"
#include "qvgame/scene/model/vo/PetVo.h"
#include "qvgame/scene/model/vo/RecordKeys.h"
#include "qvgame/scene/model/vo/SummonVo.h"

namespace {

using core::Value;
using namespace ObjectConsts;

class ValueObjectMakingTest : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    writeTable("MonsterTypeData",
               "{ [3001] = { id = 3001, look = 3132, level = 10, radius = 1, type = 1, name = \"稻草人\" },"
               "  [3002] = { id = 3002, look = 3100, level = 20, radius = 2, type = 2, name = \"精英\" } }");
    writeTable("NpcData", "{ [10101] = { look = 5001, name = \"老兵\" }, [20001] = { look = 5002, name = \"铁匠\" } }");
  }
};

// --- reading a record ---

// What a plain read by name gives for the field.
Value plain(const Value& record, const char* name) { return record.get(name); }
std::string textOf(const Value& v) { return std::string(v.asView()); }

// The fields of every level of a player, a monster and an NPC as made from
// `record`, against plain reads of the record.
void expectMadeLikeGets(const Value& record) {
  auto player = core::create<PlayerVo>(record);
  EXPECT_EQ(player->id, plain(record, "role_id").asInt());
  EXPECT_EQ(player->getGridPos(), std::make_pair(int(plain(record, "pos_x").asInt()), int(plain(record, "pos_y").asInt())));
  EXPECT_EQ(player->dir, int(plain(record, "direction").asInt()));
  EXPECT_EQ(player->isUIModel, plain(record, "isUIModel").truthy());
  EXPECT_EQ(player->guildId, plain(record, "guild_id").asInt());
  EXPECT_EQ(player->getPlainGuildName(), textOf(plain(record, "guild_name")));
  EXPECT_EQ(player->name, textOf(plain(record, "name")));
  EXPECT_EQ(player->server_id, plain(record, "server_id").asInt());
  EXPECT_EQ(player->look, plain(record, "look").asInt());
  EXPECT_EQ(player->sex, player->look % 10);
  EXPECT_EQ(player->job, player->look / 10);
  EXPECT_EQ(player->speed, BattleConsts::ROLE_FAST_MOVE_SPEED);

  auto monster = core::create<MonsterVo>(record);
  EXPECT_EQ(monster->id, player->id);
  EXPECT_EQ(monster->getGridPos(), player->getGridPos());
  EXPECT_EQ(monster->getConfigID(), plain(record, "monster_type").asInt());
  EXPECT_EQ(monster->hasConfig(), monster->getConfigID() == 3001 || monster->getConfigID() == 3002);
  EXPECT_EQ(monster->speed, 0.45);
  const Value aoiType = plain(record, "aoiType");
  EXPECT_EQ(monster->getAoiType(), aoiType.isNumber() ? uint32_t(aoiType.asInt()) : ObjectType::Monster);

  auto npc = core::create<NPCVo>(record);
  EXPECT_EQ(npc->id, player->id);
  EXPECT_EQ(npc->getGridPos(), player->getGridPos());
  EXPECT_EQ(npc->isUIModel, player->isUIModel);
  EXPECT_EQ(npc->getConfigId(), plain(record, "npc_type").asInt());
  EXPECT_EQ(npc->getName(), npc->getConfigId() == 20001 ? "铁匠" : "老兵");
  for (const ObjectVoPtr& vo : std::vector<ObjectVoPtr>{player, monster, npc}) vo->destroy();
}

// Records of random layouts and field kinds, made with no preparation, with
// their own, and with another record's of the same layout living; some
// changed after they were prepared, some with defaults behind them.
TEST_F(ValueObjectMakingTest, EveryLevelReadsItsFieldsLikeGetsWhateverIsPrepared) {
  struct Field {
    std::string name;
    std::vector<Value> values;
  };
  const std::vector<Field> pool = {
      {"role_id", {Value(7), Value(123456789012LL), Value(2.9), Value("8")}},
      {"pos_x", {Value(0), Value(3), Value(-2), Value(4.5)}},
      {"pos_y", {Value(1), Value(5), Value("x")}},
      {"direction", {Value(0), Value(6)}},
      {"isUIModel", {Value(true), Value(false), Value(0), Value("")}},
      {"guild_id", {Value(0), Value(42)}},
      {"guild_name", {Value("龙门"), Value(""), Value(std::string(40, 'g')), Value(5)}},
      {"name", {Value("p"), Value("路人甲"), Value(std::string(30, 'n')), Value(7)}},
      {"server_id", {Value(3), Value(9001)}},
      // Looks past 32 bits split as small ones do.
      {"look", {Value(11), Value(22), Value(-13), Value(4294967295LL), Value(4294967313LL)}},
      {"monster_type", {Value(3001), Value(3002), Value(3999)}},
      {"aoiType", {Value(int(ObjectType::Trap)), Value("7")}},
      {"npc_type", {Value(20001), Value(30001)}},
      {"level", {Value(3)}},
      {"hp", {Value(100)}},
      {std::string(100, 'z'), {Value(1)}},
  };
  std::mt19937 rng(23);
  auto makeRecord = [&](const std::vector<size_t>& order) {
    core::TableRef t = core::Table::make();
    for (size_t f : order) t->rawset(pool[f].name, pool[f].values[rng() % pool[f].values.size()]);
    return t;
  };
  std::vector<std::vector<size_t>> layouts;
  for (int l = 0; l < 6; ++l) {
    std::vector<size_t> order(pool.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), rng);
    order.resize(rng() % (pool.size() + 1));
    layouts.push_back(order);
  }
  for (int round = 0; round < 600; ++round) {
    SCOPED_TRACE(round);
    const std::vector<size_t>& order = layouts[(round / 5) % layouts.size()];
    core::TableRef t = makeRecord(order);
    const Value record(t);
    switch (rng() % 6) {
      case 0:  // nothing prepared
        expectMadeLikeGets(record);
        break;
      case 1: {  // prepared, as the scene's add prepares it
        const RecordKeys::PreparedRecord prepared(record);
        expectMadeLikeGets(record);
        break;
      }
      case 2: {  // another record of the same layout prepared
        const Value other(makeRecord(order));
        const RecordKeys::PreparedRecord prepared(other);
        expectMadeLikeGets(record);
        break;
      }
      case 3: {  // prepared, then a field removed and another added
        const RecordKeys::PreparedRecord prepared(record);
        if (!order.empty()) t->rawset(pool[order[rng() % order.size()]].name, Value());
        const Field& added = pool[rng() % pool.size()];
        t->rawset(added.name, added.values[0]);
        expectMadeLikeGets(record);
        break;
      }
      case 4: {  // prepared, then a field overwritten in place
        const RecordKeys::PreparedRecord prepared(record);
        if (!order.empty()) {
          const Field& f = pool[order[rng() % order.size()]];
          t->rawset(f.name, f.values[rng() % f.values.size()]);
        }
        expectMadeLikeGets(record);
        break;
      }
      default: {  // defaults behind the record, before it is prepared
        t->setFallback(makeRecord(layouts[rng() % layouts.size()]));
        const RecordKeys::PreparedRecord prepared(record);
        expectMadeLikeGets(record);
        break;
      }
    }
  }
}

// --- first values ---

// Everything init() resets, level by level.
std::string resetState(const ObjectVo& vo) {
  std::ostringstream s;
  s << "id=" << vo.id << " aoi=" << vo.aoiId << " type=" << vo.aoiType << " pos=" << vo.posX << "," << vo.posY
    << " dir=" << vo.dir << " statuses=" << vo.getStatusCount() << "/" << vo.getStatusInfoList().size() << "/"
    << vo.getShowStatus().size() << " last=" << bool(vo.getLastStatusInfo(STATUS_TYPE::STATUS_SPEED_DOWN))
    << " bit0=" << vo.HavaStatuBit(0) << " speeds=" << vo.getInSpeed() << "," << vo.getDesSpeed();
  if (auto* m = dynamic_cast<const MoveableVo*>(&vo)) s << " step=" << m->speed << "," << m->addSpeed;
  if (auto* a = dynamic_cast<const ActorVo*>(&vo))
    s << " hp=" << a->hp << "/" << a->maxHp << " camp=" << a->camp << " select=" << a->getSelectTime()
      << " guild=" << (a->guildId ? std::to_string(*a->guildId) : "none");
  if (auto* p = dynamic_cast<const PlayerVo*>(&vo)) {
    const PlayerVo::Details& d = p->details();
    s << " name=" << p->name << " looks=" << d.level << "," << d.wing << "," << d.weapon << "," << d.weaponSB << ","
      << d.dress << "," << d.dressSB << "," << p->sex << " guildName=" << p->getPlainGuildName() << " gz=" << d.gz_level
      << " avatar=" << d.avatar << " pet=" << p->getPetId() << " ghost=" << d.ghost_skin << "," << d.ghost_level
      << " more=" << d.zujiId << "," << d.titleId << "," << d.jueweiLevel << "," << p->server_id << ","
      << d.ShenQiType << " awards=" << p->getZRSDAwardData().describe() << " set=" << p->getSceneSetRecord().type << ","
      << p->getSceneSetRecord().IntValues.size() << "," << p->getSceneSetRecord().StrValues.size();
  }
  if (auto* m = dynamic_cast<const MonsterVo*>(&vo))
    s << " monster=" << m->configId << " row=" << m->configData.describe();
  return s.str();
}

// What init() leaves alone: a fresh object's first values.
std::string keptState(const ObjectVo& vo) {
  std::ostringstream s;
  s << "grid=" << vo.sposx << "," << vo.sposy << " ui=" << vo.isUIModel << " block=" << bool(vo.lastBlock)
    << " map=" << bool(vo.sceneInfoVo) << " field=" << vo.field("vo_making_probe").describe();
  if (auto* a = dynamic_cast<const ActorVo*>(&vo))
    s << " sp=" << a->getSp() << "/" << a->getMaxSp() << " skin=" << a->getPetSkin() << " owner=" << a->getOwnerType()
      << "," << a->getOwnerId();
  if (auto* p = dynamic_cast<const PlayerVo*>(&vo)) {
    const PlayerVo::Details& d = p->details();
    s << " rank=" << d.rank.has_value() << " look=" << p->look << "," << p->job << " ride=" << d.ride << ","
      << d.turnpost_times << "," << d.official_title_level << " att=" << d.attPlayer;
  }
  if (auto* m = dynamic_cast<const MonsterVo*>(&vo))
    s << " belonger=" << m->getBelonger().first << "," << m->getBelongerId() << " top=" << m->getTopName()
      << " wa=" << m->getHaveWa();
  if (auto* n = dynamic_cast<const NPCVo*>(&vo)) s << " npc=" << n->configId << " row=" << n->configData.describe();
  return s.str();
}

// Every member either of the two states shows set away from its first value.
void scribble(ObjectVo& vo) {
  const int64_t later = game::GameData::instance().getServerMillisecond() + 600000;
  vo.id = 77;
  vo.aoiType = ObjectType::Trap;
  vo.posX = vo.posY = 9.5;
  vo.sposx = vo.sposy = 4;
  vo.dir = 3;
  vo.isUIModel = true;
  vo.lastBlock = core::Point{1, 2};
  vo.setStatusInfo(Value::table({{"role_id", 77}, {"status_id", STATUS_TYPE::STATUS_SPEED_DOWN}, {"power", 50}, {"timeout", later}}));
  vo.setStatusMask({1});
  vo.setField("vo_making_probe", Value(5));
  vo.setSpeedRates(0.25, 0.25);
  if (auto* m = dynamic_cast<MoveableVo*>(&vo)) m->speed = m->addSpeed = 2;
  if (auto* a = dynamic_cast<ActorVo*>(&vo)) {
    a->hp = a->maxHp = a->camp = 9;
    a->setSelectTime(8);
    for (const char* name : {"sp", "maxSp", "petSkin", "owner_type", "owner_id"}) a->setField(name, Value(9));
  }
  if (auto* p = dynamic_cast<PlayerVo*>(&vo)) {
    p->guildId = 9;  // reset by a player's init() only
    p->name = std::string(20, 'w');
    p->setPlainGuildName(p->name);
    p->setPetId(p->name);
    PlayerVo::Details& d = p->editDetails();
    d.level = d.wing = d.weapon = d.weaponSB = d.dress = d.dressSB = p->sex = d.gz_level = d.avatar = 5;
    d.ghost_skin = d.ghost_level = d.zujiId = d.titleId = d.jueweiLevel = p->server_id = d.ShenQiType = 5;
    d.rank = 5;
    p->look = p->job = d.ride = d.turnpost_times = d.official_title_level = 5;
    p->setZRSDAwardData(Value::array({1}));
    p->editSceneSet().type = 5;
    p->editSceneSet().IntValues[1] = 1;
    p->editSceneSet().StrValues[1] = "w";
    d.attPlayer = true;
  }
  if (auto* m = dynamic_cast<MonsterVo*>(&vo)) {
    m->configId = 3001;
    m->configData = Value::table({{"id", 3001}});
    m->setBelonger(std::string(20, 'b'), 5);
    m->setTopName(std::string(20, 'b'));
    m->setHavaWa();
  }
  if (auto* n = dynamic_cast<NPCVo*>(&vo)) {
    n->configId = 20001;
    n->configData = Value::table({{"look", 1}});
  }
}

template <class T>
void expectFreshIsReset(const std::string& kept, bool fromRecord = true) {
  SCOPED_TRACE(T::staticClass().name);
  {
    // A used object of the same size goes first: the fresh one below may
    // be made in its block.
    auto used = core::create<T>(Value());
    scribble(*used);
  }
  auto fresh = core::create<T>(Value());
  auto again = core::create<T>(Value());
  scribble(*again);
  again->init();
  EXPECT_EQ(resetState(*fresh), resetState(*again));
  EXPECT_EQ(keptState(*fresh), kept);
  if (!fromRecord) return;
  // And an object made again reads its record as a fresh one does
  // (registration, which only creation does, aside).
  const Value record = Value::table({{"role_id", 5}, {"pos_x", 1}, {"pos_y", 2}, {"name", "阿青"}, {"look", 12},
                                     {"monster_type", 3002}, {"npc_type", 20001}});
  auto made = core::create<T>(record);
  scribble(*again);
  again->init();
  again->initByData(record);
  again->aoiType = made->aoiType;
  again->aoiId = made->aoiId;
  EXPECT_EQ(resetState(*made), resetState(*again));
  made->destroy();
}

TEST_F(ValueObjectMakingTest, AFreshObjectHoldsWhatInitLeavesAnObjectMadeAgain) {
  const std::string object = "grid=0,0 ui=0 block=0 map=0 field=nil";
  const std::string actor = object + " sp=0/0 skin=0 owner=0,0";
  const std::string player = actor + " rank=0 look=0,0 ride=0,0,0 att=0";
  expectFreshIsReset<ObjectVo>(object);
  expectFreshIsReset<MoveableVo>(object);
  expectFreshIsReset<ActorVo>(actor);
  expectFreshIsReset<PlayerVo>(player);
  expectFreshIsReset<MainPlayerVo>(player);
  expectFreshIsReset<MonsterVo>(actor + " belonger=,0 top= wa=0");
  expectFreshIsReset<NPCVo>(object + " npc=0 row=nil");
  expectFreshIsReset<PetVo>(actor, false);
  expectFreshIsReset<SummonVo>(actor, false);
  expectFreshIsReset<CarVo>(actor, false);
}

// The target picker's counter and the actor's seldom written attributes
// share one block: whichever is written first makes it, and a later write of
// the other keeps what the first wrote; init() sets only the counter back.
TEST_F(ValueObjectMakingTest, TheCounterAndTheSeldomAttributesShareOneBlockWhicheverComesFirst) {
  struct Uncommon {
    const char* name;
    int64_t (ActorVo::*get)() const;
  };
  const Uncommon fields[] = {{"sp", &ActorVo::getSp},
                             {"maxSp", &ActorVo::getMaxSp},
                             {"petSkin", &ActorVo::getPetSkin},
                             {"owner_type", &ActorVo::getOwnerType},
                             {"owner_id", &ActorVo::getOwnerId}};
  for (const Uncommon& f : fields) {
    for (const bool counterFirst : {false, true}) {
      SCOPED_TRACE(std::string(f.name) + (counterFirst ? ", counter first" : ", attribute first"));
      auto a = core::create<ActorVo>(Value());
      if (counterFirst) a->setSelectTime(4);
      a->setField(f.name, Value(9));
      if (!counterFirst) a->setSelectTime(4);
      EXPECT_EQ(a->getSelectTime(), 5);
      EXPECT_EQ((a.get()->*f.get)(), 9);
      EXPECT_EQ(a->field(f.name).asInt(), 9);
      for (const Uncommon& other : fields)
        if (&other != &f) EXPECT_EQ((a.get()->*other.get)(), 0) << other.name;
      a->init();
      EXPECT_EQ(a->getSelectTime(), 0);
      EXPECT_EQ((a.get()->*f.get)(), 9);
    }
  }
}

// Statuses, the status mask and undeclared attribute values come with the
// first write; an object without them reads none, and init() clears the
// statuses and the mask but keeps the attribute values.
TEST_F(ValueObjectMakingTest, RarelyHeldPartsReadEmptyUntilWrittenAndInitClearsOnlyStatuses) {
  auto vo = core::create<ActorVo>(Value());
  EXPECT_TRUE(vo->getStatusInfoList().empty());
  EXPECT_TRUE(vo->getShowStatus().empty());
  EXPECT_FALSE(vo->getStatusInfo(STATUS_TYPE::STATUS_SPEED_DOWN));
  EXPECT_FALSE(vo->getLastStatusInfo(STATUS_TYPE::STATUS_SPEED_DOWN));
  EXPECT_FALSE(vo->HavaStatuBit(STATUS_TYPE::STATUS_DIE));
  EXPECT_TRUE(vo->field("vo_making_probe").isNil());
  for (int i = 0; i < 8; ++i) vo->update(1.0 / 60);  // the expiry pass finds nothing

  vo->setField("vo_making_probe", Value("kept"));
  EXPECT_EQ(vo->field("vo_making_probe").asString(), "kept");
  EXPECT_TRUE(vo->getStatusInfoList().empty());
  const int64_t later = game::GameData::instance().getServerMillisecond() + 600000;
  vo->setStatusInfo(Value::table({{"role_id", 1}, {"status_id", STATUS_TYPE::STATUS_PALSY}, {"timeout", later}}));
  vo->setStatusMask({double(1 << STATUS_TYPE::STATUS_PALSY)});
  EXPECT_EQ(vo->getStatusInfoList().size(), 1u);
  EXPECT_TRUE(vo->HavaStatuBit(STATUS_TYPE::STATUS_PALSY));

  vo->init();
  EXPECT_TRUE(vo->getStatusInfoList().empty());
  EXPECT_FALSE(vo->getLastStatusInfo(STATUS_TYPE::STATUS_PALSY));
  EXPECT_FALSE(vo->HavaStatuBit(STATUS_TYPE::STATUS_PALSY));
  EXPECT_EQ(vo->getStatusCount(), 0);
  EXPECT_EQ(vo->field("vo_making_probe").asString(), "kept");
  // A mask set again after init() starts from no bits: each set bit reports.
  int reported = 0;
  vo->addEventListener(Events::NameColorChange, core::HandlerKey::token(&reported), [&] { ++reported; });
  vo->setStatusMask({double(1 << 4)});
  EXPECT_EQ(reported, 1);
}

// What a player seldom holds (a guild name, a pet, the award list, the
// display set) is kept aside and made on the first write. Each member in
// turn, written alone: before any write every member reads a fresh player's
// value, also through the attribute names; the written one reads back (by
// its getter and, for the guild name, by its attribute name; the others are
// no attribute names) while every other still reads its first value; init() gives every one its first value
// again; a player made from a record with or without a guild name reads it.
TEST_F(ValueObjectMakingTest, SeldomHeldPlayerMembersReadTheirFirstValuesUntilWritten) {
  // Every such member as one line, through the getters and attribute names.
  auto describe = [](const PlayerVo& p) {
    std::ostringstream s;
    const PlayerVo::SceneSet& set = p.getSceneSetRecord();
    s << "guild=" << p.getPlainGuildName() << "|" << p.field("guildName").describe() << "|" << p.getGuildName()
      << " pet=" << p.getPetId() << " awards=" << p.getZRSDAwardData().describe() << " set=" << set.type << ":";
    for (const auto& [k, v] : set.IntValues) s << k << "=" << v << ",";
    for (const auto& [k, v] : set.StrValues) s << k << "=" << v << ",";
    s << " shown=" << p.sceneKeyShown(3) << p.getIsShowWing() << " map=" << p.getSceneSet().size();
    // The others are no attribute names: the attribute values keep nothing for them.
    for (const char* name : {"petId", "zrsdAwardTab", "sceneSet", "attTimer"})
      if (!p.field(name).isNil()) s << " " << name << "=" << p.field(name).describe();
    return s.str();
  };
  const std::string fresh = describe(*core::create<PlayerVo>(Value()));
  EXPECT_EQ(fresh, "guild=|\"\"| pet=0 awards=nil set=0: shown=11 map=0");

  struct Case {
    const char* what;
    std::function<void(PlayerVo&)> write;
    std::string reads;
  };
  const std::string longName(24, 'g');  // longer than a string keeps in place
  const std::vector<Case> cases = {
      {"guild name", [&](PlayerVo& p) { p.setPlainGuildName(longName); },
       "guild=" + longName + "|\"" + longName + "\"|" + longName + " pet=0 awards=nil set=0: shown=11 map=0"},
      {"guild name by attribute", [](PlayerVo& p) { p.setField("guildName", Value("帮")); },
       "guild=帮|\"帮\"|帮 pet=0 awards=nil set=0: shown=11 map=0"},
      {"guild name by update", [](PlayerVo& p) { p.setGuildName(std::string("盟")); },
       "guild=盟|\"盟\"|盟 pet=0 awards=nil set=0: shown=11 map=0"},
      {"empty guild name", [](PlayerVo& p) { p.setPlainGuildName(""); }, fresh},
      {"pet", [](PlayerVo& p) { p.setPetId("1234567890123456789012"); },
       "guild=|\"\"| pet=1234567890123456789012 awards=nil set=0: shown=11 map=0"},
      {"awards", [](PlayerVo& p) { p.setZRSDAwardData(Value::array({7})); },
       "guild=|\"\"| pet=0 awards={[1] = 7} set=0: shown=11 map=0"},
      {"display set", [](PlayerVo& p) { p.setSceneSet(3, 1); },
       "guild=|\"\"| pet=0 awards=nil set=0:3=1, shown=00 map=1"},
      {"stored display set",
       [](PlayerVo& p) {
         p.loadSceneSet(Value::table({{"type", 232}, {"data_keys", Value::array({3})}, {"datas", Value::array({1})},
                                      {"str_keys", Value::array({2})}, {"strs", Value::array({"s"})}}));
       },
       "guild=|\"\"| pet=0 awards=nil set=232:3=1,2=s, shown=00 map=1"},
      {"display set edited", [](PlayerVo& p) { p.editSceneSet().StrValues[4] = "t"; },
       "guild=|\"\"| pet=0 awards=nil set=0:4=t, shown=11 map=0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto p = core::create<PlayerVo>(Value());
    EXPECT_EQ(describe(*p), fresh);
    c.write(*p);
    EXPECT_EQ(describe(*p), c.reads);
    p->init();
    EXPECT_EQ(describe(*p), fresh);
    p->destroy();
  }

  for (const char* guild : {"", "聚义厅", "a guild name longer than kept in place"}) {
    SCOPED_TRACE(guild);
    auto p = core::create<PlayerVo>(Value::table({{"role_id", 5}, {"look", 11}, {"guild_name", guild}}));
    EXPECT_EQ(p->getPlainGuildName(), guild);
    EXPECT_EQ(p->field("guildName").asString(), guild);
    p->destroy();
  }
}

// The attack mark's timer is armed on the first mark: init() leaves it
// running, and a player that goes with it armed is never called back.
TEST_F(ValueObjectMakingTest, AnAttackMarkOutlivesInitButNotItsPlayer) {
  auto kept = core::create<PlayerVo>(Value());
  auto gone = core::create<PlayerVo>(Value());
  kept->setAttPlayer();
  gone->setAttPlayer();
  frame(60);
  kept->init();
  EXPECT_TRUE(kept->details().attPlayer);
  gone->destroy();
  gone.reset();  // a call back now would write into a freed player
  frame(15 * 60);
  EXPECT_FALSE(kept->details().attPlayer);
  kept->destroy();
}

// A listener told of a status bit may make the object anew, and init()
// drops the object's status mask: the mask being read stands until its read
// is over (under the sanitizers a mask let go mid-read is a use after free).
TEST_F(ValueObjectMakingTest, AStatusMaskOutlivesAListenerThatMakesTheObjectAnew) {
  auto vo = core::create<ActorVo>(Value());
  int told = 0;
  vo->addEventListener(Events::NameColorChange, core::HandlerKey::token(&told), [&] {
    ++told;
    vo->init();
  });
  // Two bits that report: the read goes on after the first listener's call.
  vo->setStatusMask({double((1 << STATUS_TYPE::STATUS_CRIME) | (1 << STATUS_TYPE::STATUS_YELLOWNAME))});
  EXPECT_EQ(told, 2);
  EXPECT_FALSE(vo->HavaStatuBit(STATUS_TYPE::STATUS_CRIME)) << "init() dropped the mask";
  // The object reads a mask again from no bits.
  vo->setStatusMask({double(1 << STATUS_TYPE::STATUS_REDNAME)});
  EXPECT_EQ(told, 3);
}

// A value object's one-shot timer under random starts, cancels, frames and
// goings, against a plain model of one armed deadline: it fires once per
// start that was neither cancelled nor replaced, never after a cancel or
// once its owner is gone, and cancels cleanly when never armed or fired.
TEST_F(ValueObjectMakingTest, OneShotTimersFireOnlyWhenLeftArmed) {
  std::mt19937 rng(5);
  for (int run = 0; run < 40; ++run) {
    SCOPED_TRACE(run);
    auto timer = std::make_unique<VoTimer>();
    int fired = 0, expected = 0;
    bool armed = false;  // the model: a start waiting for its frames
    int elapsed = 0;     // frames since that start (a start waits 6)
    for (int step = 0; step < 30; ++step) {
      switch (rng() % 5) {
        case 0:
          timer->start(0.1, [&fired] { ++fired; });
          armed = true;
          elapsed = 0;
          break;
        case 1:
          timer->cancel();
          armed = false;
          break;
        case 2:
          if (armed && elapsed + 1 > 4) {  // no frame near the deadline: run past it
            frame(12);
            ++expected;
            armed = false;
          } else {
            frame(1);
            ++elapsed;
          }
          break;
        case 3:
          frame(12);
          if (armed) ++expected;
          armed = false;
          break;
        default:
          if (rng() % 4 == 0) {  // the owner goes, armed or not
            timer.reset();
            frame(12);
            timer = std::make_unique<VoTimer>();
            armed = false;
          }
          break;
      }
      EXPECT_EQ(fired, expected);
      EXPECT_EQ(timer->pending(), armed);
    }
    timer.reset();
    frame(12);
    EXPECT_EQ(fired, expected);
  }
}

}  // namespace
