// The scene's value objects on their own: statuses and flags, step times,
// hit points, the look resolution, the main player's attacker list, the
// monster, pet, summon, cart, exit and interactive records.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/scene/SceneWorldFixture.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/consts/SceneConsts.h"
#include "qvgame/scene/model/vo/CarVo.h"
#include "qvgame/scene/model/vo/InteractiveVo.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/scene/model/vo/NPCVo.h"
#include "qvgame/scene/scene_objects/BaseSo.h"
#include "qvgame/scene/model/vo/PetVo.h"
#include "qvgame/scene/model/vo/SceneTrapVo.h"
#include "qvgame/scene/model/vo/SummonVo.h"

namespace {

using namespace ObjectConsts;
using core::Value;

class ValueObjectTest : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    writeTable("ItemBaseData", "{ name = \"\", animation = 0, gender_require = 0, name_color = 1, level_require = 0, color_effect = 0 }");
    writeTable("ItemTypeData",
               "{ [1301001] = { itemtype = 1301001, name = \"布衣\", animation = 2020100, gender_require = 0 },"
               "  [1301002] = { itemtype = 1301002, name = \"女装\", animation = 2020200, gender_require = 1 },"
               "  [1201001] = { itemtype = 1201001, name = \"木剑\", animation = 1001005 } }");
    writeTable("AppearSkinData", "{ [601] = { skin = 6601 }, [701] = { skin = 7701 } }");
    writeTable("HorseRoleData", "{ [7701] = { up_look = 7702, man_roleID = 7711, woman_roleID = 7712 } }");
    writeTable("MonsterTypeData",
               "{ [3001] = { id = 3001, look = 3132, level = 10, radius = 1, type = 1, name = \"稻草人\", flag = 65536 },"
               "  [3002] = { id = 3002, look = 3100, level = 20, radius = 2, type = 2, name = \"精英\", flag = 65535 },"
               "  [3003] = { id = 3003, look = 3200, level = 30, radius = 2, type = 3, name = \"石魔\", head = 305, atk_effect = 2 } }");
  }
  // A small open map, entered at its first cell.
  void enterArena() {
    drawMap("arena", {"....", "...."});
    writeTable("MapData", "{ [300] = { id = 300, mapdoc = \"arena\", type = 1, flag = 0 } }");
    writeTable("PortalData", "{ }");
    writeTable("RegionData", "{ }");
    model->enterScene(300, 24, 16);
  }
  template <class T>
  std::shared_ptr<T> make(Value record) {
    return core::create<T>(record);
  }
  static Value statusMessage(int64_t actor, int status, int64_t power, int64_t timeout) {
    return Value::table({{"role_id", actor}, {"status_id", status}, {"power", power}, {"timeout", timeout}});
  }
};

// A status record ends when the server clears its flag or its time passes;
// the expiry pass runs on every fourth update and announces each removal.
TEST_F(ValueObjectTest, StatusRecordsAndFlags) {
  auto vo = make<ActorVo>(Value());
  std::vector<int> removed;
  core::EventBus::instance().addEventListener(core::Event::RemoveStatus, core::HandlerKey::token(&removed),
                                              [&](const Value& v) { removed.push_back(v.as<StatusVo>()->id); });
  const int64_t now = game::GameData::instance().getServerMillisecond();
  vo->setStatusInfo(statusMessage(1, STATUS_TYPE::STATUS_SPEED_DOWN, 100, now + 60000));
  vo->setStatusInfo(statusMessage(1, STATUS_TYPE::STATUS_SPEED_DOWN, 100, now + 60000));  // same id: replaced
  vo->setStatusInfo(statusMessage(1, STATUS_TYPE::STATUS_PALSY, 0, now - 50));          // over at once
  EXPECT_EQ(vo->getStatusCount(), 2);
  EXPECT_EQ(vo->getStatusInfo(STATUS_TYPE::STATUS_PALSY)->timeout, now);  // 50 ms later than sent
  for (int i = 0; i < 3; ++i) vo->update(1.0 / 60);
  EXPECT_TRUE(removed.empty());
  vo->update(1.0 / 60);  // the fourth call
  EXPECT_EQ(removed, std::vector<int>{STATUS_TYPE::STATUS_PALSY});
  EXPECT_FALSE(vo->getStatusInfo(STATUS_TYPE::STATUS_PALSY));
  EXPECT_TRUE(vo->getLastStatusInfo(STATUS_TYPE::STATUS_PALSY));
  EXPECT_EQ(vo->getStatusCount(), 1);

  // The first mask with statuses 0 and 33 (and the red-name flag 4): only set
  // bits report; the same words again report nothing.
  std::vector<Value> colour;
  vo->addEventListener(Events::NameColorChange, core::HandlerKey::token(&colour), [&](const Value& v) { colour.push_back(v); });
  EXPECT_FALSE(vo->HavaStatuBit(STATUS_TYPE::STATUS_DIE));
  vo->setStatusMask({double(1 | 1 << 4), 2});
  for (int s = 0; s < 64; ++s) EXPECT_EQ(vo->HavaStatuBit(s), s == 0 || s == 4 || s == 33) << s;
  ASSERT_EQ(colour.size(), 1u);
  EXPECT_EQ(colour[0].asInt(), 1);
  vo->setStatusMask({double(1 | 1 << 4), 2});
  EXPECT_EQ(colour.size(), 1u);

  // Clearing the slowing status's flag ends its record with time left and
  // clears the step-time modifiers.
  vo->setStatusMask({double(1 | 1 << 4 | 1 << STATUS_TYPE::STATUS_SPEED_DOWN), 2});
  EXPECT_GT(vo->getDesSpeed(), 0);
  vo->setStatusMask({double(1 | 1 << 4), 2});
  EXPECT_EQ(vo->getDesSpeed(), 0);
  EXPECT_TRUE(vo->getStatusInfo(STATUS_TYPE::STATUS_SPEED_DOWN)->isOverTime());
  for (int i = 0; i < 4; ++i) vo->update(1.0 / 60);
  EXPECT_EQ(removed.back(), STATUS_TYPE::STATUS_SPEED_DOWN);
  EXPECT_EQ(vo->getStatusCount(), 0);
}

TEST_F(ValueObjectTest, StepTimesHitPointsAndOwners) {
  auto vo = make<ActorVo>(Value::table({{"role_id", 5}}));
  vo->speed = 0.5;
  vo->setStatusInfo(statusMessage(5, STATUS_TYPE::STATUS_SPEED_DOWN, 100, int64_t(1e13)));
  vo->role_static_info(Value::table({{"move_speed", 2000}}));
  EXPECT_DOUBLE_EQ(vo->getSpeed(), 0.55);  // 0.5 + (0 + 0.2 - 0.1) * 0.5

  // A fresh actor is alive; with no known maximum its share is full, not infinite.
  auto fresh = make<ActorVo>(Value());
  EXPECT_EQ(fresh->getHp(), 1);
  EXPECT_FALSE(fresh->isDead());
  EXPECT_EQ(fresh->getHpPercent(), 1.0);
  fresh->setHp(0);
  EXPECT_EQ(fresh->getHpPercent(), 0.0);
  fresh->maxHp = 200;
  fresh->setHp(50);
  EXPECT_EQ(fresh->getHpPercent(), 0.25);

  int hpEvents = 0;
  fresh->addEventListener(Events::HpChange, core::HandlerKey::token(&hpEvents), [&] { ++hpEvents; });
  fresh->setHp(50);
  EXPECT_EQ(hpEvents, 0);
  fresh->updateActorProperty(3, Value(50));  // attribute updates fire without comparing
  EXPECT_EQ(hpEvents, 1);

  // The owner id is read by the owner type that came before it.
  std::vector<int64_t> campChanges;
  core::EventBus::instance().addEventListener(core::Event::MainPlayerCampChange, core::HandlerKey::token(&campChanges),
                                              [&](const Value& v) { campChanges.push_back(v.asInt()); });
  vo->updateActorProperty(30, Value(1));   // owner type: camp
  vo->updateActorProperty(25, Value(2));   // owner id
  vo->updateActorProperty(25, Value(2));
  EXPECT_EQ(vo->getCamp(), 2);
  EXPECT_EQ(campChanges, std::vector<int64_t>{5});
  vo->updateActorProperty(30, Value(2));   // guild
  vo->updateActorProperty(25, Value(7));
  EXPECT_EQ(vo->getGuildId(), 7);
  EXPECT_EQ(vo->getCamp(), 2);

  EXPECT_EQ(vo->getSelectTime(), 0);
  vo->setSelectTime(0);
  EXPECT_EQ(vo->getSelectTime(), 1);
  vo->setSelectTime(3);
  EXPECT_EQ(vo->getSelectTime(), 4);
  vo->setSelectTime(0);
  EXPECT_EQ(vo->getSelectTime(), 5);
}

// The look resolution's rules, one row per case.
TEST_F(ValueObjectTest, PlayerLooks) {
  struct Case {
    const char* what;
    int64_t look, dress, weapon, wing, ride;
    int64_t body, weaponModel, wingModel, horse;
  };
  const Case cases[] = {
      {"a plain man", 11, 0, 0, 0, 0, 2010001, 0, 0, 0},
      {"a woman in armour for both sexes", 12, 1301001, 0, 0, 0, 2020102, 0, 0, 0},
      {"armour for one sex", 12, 1301002, 0, 0, 0, 2020200, 0, 0, 0},
      {"a weapon with a record", 11, 0, 1201001, 0, 0, 2010001, 1001005, 0, 0},
      {"a weapon without a record", 11, 0, 1201999, 0, 0, 2010001, 1201999, 0, 0},
      {"a wing and a mount replaced by skins", 11, 0, 0, 601, 701, 2010001, 0, 6601, 7701},
      {"a wing and a mount of their own", 11, 0, 0, 602, 702, 2010001, 0, 602, 702},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto p = make<PlayerVo>(Value());
    p->look = c.look;
    p->sex = c.look % 10;
    p->job = c.look / 10;
    p->editDetails().dress = c.dress;
    p->editDetails().weapon = c.weapon;
    p->editDetails().wing = c.wing;
    p->editDetails().ride = c.ride;
    EXPECT_EQ(p->getBodyModelId(), c.body);
    EXPECT_EQ(p->getWeaponModelId(), c.weaponModel);
    EXPECT_EQ(p->getWingModelId(), c.wingModel);
    EXPECT_EQ(p->getHorseModelId(), c.horse);
  }
  auto woman = make<PlayerVo>(Value::table({{"look", 22}}));
  EXPECT_EQ(woman->job, 2);
  EXPECT_EQ(woman->sex, 2);
  EXPECT_EQ(woman->getDoubleHitModelId(), 2050000 + 200 + 2 + 10);
  woman->editDetails().ride = 701;
  EXPECT_EQ(woman->getHorseFrontModelId(), 7702);
  EXPECT_EQ(woman->getHorseBodyModelId(), 7712);
  woman->editDetails().ride = 5;
  EXPECT_EQ(woman->getHorseFrontModelId(), 0);
  EXPECT_FALSE(woman->getHorseBodyModelId());
  // The wing is hidden by the player's own display set.
  woman->editDetails().wing = 601;
  woman->editSceneSet().IntValues[3] = 1;
  EXPECT_EQ(woman->getWingModelId(), 0);
}

// A legend weapon hidden by the display set changes silently; showing it
// again announces it; the footprint is copied before its event.
TEST_F(ValueObjectTest, PlayerSettersAndDisplaySet) {
  auto p = make<PlayerVo>(Value());
  std::vector<core::EventId> events;
  for (core::EventId e : {Events::ArmsChange, Events::DressIDChange, Events::WingChange, Events::ZuJiChange,
                          Events::ReXueZhiZunChange, Events::RankChange})
    p->addEventListener(e, core::HandlerKey::token(&events), [&events, e, &p] {
      events.push_back(e);
      if (e == Events::ZuJiChange) { EXPECT_EQ(p->details().zujiId, 7); }
    });
  p->setRank(5);
  p->setRank(5);
  p->setRank(99);
  EXPECT_EQ(std::count(events.begin(), events.end(), Events::RankChange), 2);
  events.clear();
  p->editSceneSet().IntValues[1] = 1;
  p->setWeapon(1201001, GameConsts::PACKAGE_TYPE::PACKEGE_TYPE_lEGEND_EQUIP);
  EXPECT_EQ(p->details().weaponSB, 1201001);
  EXPECT_TRUE(events.empty());
  p->setSceneSet(1, 0);
  EXPECT_EQ(events, std::vector<core::EventId>{Events::ArmsChange});
  p->setSceneSet(4, 7);
  p->setSceneSet(5, 1);
  EXPECT_EQ(events.back(), Events::ZuJiChange);
  EXPECT_EQ(p->getSceneSet().at(5), 1);
  events.clear();
  p->loadSceneSet(Value::table({{"type", 232}, {"data_keys", Value::array({4})}, {"datas", Value::array({3})}}));
  EXPECT_EQ(events, (std::vector<core::EventId>{Events::ArmsChange, Events::DressIDChange, Events::WingChange,
                                                Events::ReXueZhiZunChange}));
  EXPECT_EQ(p->details().zujiId, 3);
  EXPECT_EQ(p->getHideName(), "勇士");
  p->editDetails().gz_level = 10;
  EXPECT_EQ(p->getGuanZhiShowId(), 2);
  p->editDetails().gz_level = 11;
  EXPECT_EQ(p->getGuanZhiShowId(), 3);

  // The attack mark lasts 15 s after the last hit.
  p->setAttPlayer();
  for (int i = 0; i < 600; ++i) frame();  // 10 s
  p->setAttPlayer();
  for (int i = 0; i < 840; ++i) frame();  // 14 s
  EXPECT_TRUE(p->details().attPlayer);
  for (int i = 0; i < 90; ++i) frame();
  EXPECT_FALSE(p->details().attPlayer);
}

// Every detail of a player as one line, so that a write shows which one it reached.
std::string detailsOf(const PlayerVo& p) {
  const PlayerVo::Details& d = p.details();
  std::string s;
  for (int64_t v : {d.level, d.wing, d.weapon, d.weaponSB, d.dress, d.dressSB, d.gz_level, d.avatar, d.ghost_skin,
                    d.ghost_level, d.zujiId, d.titleId, d.jueweiLevel, d.ShenQiType, d.ride, d.turnpost_times,
                    d.official_title_level})
    s += std::to_string(v) + ",";
  return s + "rank=" + (d.rank ? std::to_string(*d.rank) : "none") + ",att=" + std::to_string(d.attPlayer);
}

// A player's details are not in its record: a player made from one
// reads them all at 0 (and no rank), by field and by name. Each way of
// writing one (setter, attribute name, in place) lands in that detail alone
// and is kept through the writes of a player's other rare fields and through a
// later record reading, which sets only the peerage back to 0.
TEST_F(ValueObjectTest, PlayerDetailsReadTheirDefaultsUntilEachIsWritten) {
  const std::string fresh = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,rank=none,att=0";
  const Value record = Value::table({{"role_id", 5}, {"name", "p"}, {"look", 21}, {"guild_name", ""}});
  {
    auto p = make<PlayerVo>(record);
    EXPECT_EQ(detailsOf(*p), fresh);
    for (const char* name : {"level", "wing", "avatar", "ghost_level", "ShenQiType", "ride", "turnpost_times",
                             "official_title_level"}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(p->field(name).asInt(), 0);
      EXPECT_TRUE(p->field(name).isNumber());
    }
    EXPECT_EQ(p->getLevel(), 0);
    EXPECT_EQ(p->getWeapon(), 0);
    EXPECT_EQ(p->getDressId(), 0);
    EXPECT_EQ(p->getPetId(), "0");
    EXPECT_EQ(p->getPlainGuildName(), "");
    EXPECT_TRUE(p->getSceneSet().empty());
    EXPECT_EQ(p->job, 2);
    EXPECT_EQ(p->sex, 1);
  }
  struct Case {
    const char* what;
    std::function<void(PlayerVo&)> write;
    std::string after;
    std::string afterRecord = "";  // empty: as `after`
  };
  const int legend = GameConsts::PACKAGE_TYPE::PACKEGE_TYPE_lEGEND_EQUIP;
  const std::vector<Case> cases = {
      {"level", [](PlayerVo& p) { p.setLevel(7); }, "7,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,rank=none,att=0"},
      {"wing by name", [](PlayerVo& p) { p.setField("wing", Value(7)); }, "0,7,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,rank=none,att=0"},
      {"weapon", [](PlayerVo& p) { p.setWeapon(7); }, "0,0,7,0,0,0,0,0,0,0,0,0,0,0,0,0,0,rank=none,att=0"},
      {"legend weapon", [=](PlayerVo& p) { p.setWeapon(7, legend); }, "0,0,0,7,0,0,0,0,0,0,0,0,0,0,0,0,0,rank=none,att=0"},
      {"dress", [](PlayerVo& p) { p.setDressId(7); }, "0,0,0,0,7,0,0,0,0,0,0,0,0,0,0,0,0,rank=none,att=0"},
      {"legend dress", [=](PlayerVo& p) { p.setDressId(7, legend); }, "0,0,0,0,0,7,0,0,0,0,0,0,0,0,0,0,0,rank=none,att=0"},
      {"office", [](PlayerVo& p) { p.setGuanZhiLevel(7); }, "0,0,0,0,0,0,7,0,0,0,0,0,0,0,0,0,0,rank=none,att=0"},
      {"avatar by name", [](PlayerVo& p) { p.setField("avatar", Value(7)); }, "0,0,0,0,0,0,0,7,0,0,0,0,0,0,0,0,0,rank=none,att=0"},
      {"ghost skin", [](PlayerVo& p) { p.onHuanLingSkin(7); }, "0,0,0,0,0,0,0,0,7,0,0,0,0,0,0,0,0,rank=none,att=0"},
      {"ghost level by name", [](PlayerVo& p) { p.setField("ghost_level", Value(7)); }, "0,0,0,0,0,0,0,0,0,7,0,0,0,0,0,0,0,rank=none,att=0"},
      {"footprint", [](PlayerVo& p) { p.changeSceneSet(4, 7); }, "0,0,0,0,0,0,0,0,0,0,7,0,0,0,0,0,0,rank=none,att=0"},
      {"title", [](PlayerVo& p) { p.setPlayerChengWei(7); }, "0,0,0,0,0,0,0,0,0,0,0,7,0,0,0,0,0,rank=none,att=0"},
      {"peerage", [](PlayerVo& p) { p.setJueWeiLevel(7); }, "0,0,0,0,0,0,0,0,0,0,0,0,7,0,0,0,0,rank=none,att=0", fresh},
      {"artifact by name", [](PlayerVo& p) { p.setField("ShenQiType", Value(7)); }, "0,0,0,0,0,0,0,0,0,0,0,0,0,7,0,0,0,rank=none,att=0"},
      {"ride by name", [](PlayerVo& p) { p.setField("ride", Value(7)); }, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,7,0,0,rank=none,att=0"},
      {"turns by name", [](PlayerVo& p) { p.setField("turnpost_times", Value(7)); }, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,7,0,rank=none,att=0"},
      {"office title by name", [](PlayerVo& p) { p.setField("official_title_level", Value(7)); }, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,7,rank=none,att=0"},
      {"rank", [](PlayerVo& p) { p.setRank(7); }, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,rank=7,att=0"},
      {"attack mark", [](PlayerVo& p) { p.setAttPlayer(); }, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,rank=none,att=1"},
      {"in place", [](PlayerVo& p) { p.editDetails().zujiId = 7; }, "0,0,0,0,0,0,0,0,0,0,7,0,0,0,0,0,0,rank=none,att=0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto p = make<PlayerVo>(record);
    c.write(*p);
    EXPECT_EQ(detailsOf(*p), c.after);
    p->setPetId("9");
    p->setPlainGuildName("g");
    p->setZRSDAwardData(Value::array({1}));
    EXPECT_EQ(detailsOf(*p), c.after);
    p->initByData(record);
    EXPECT_EQ(detailsOf(*p), c.afterRecord.empty() ? c.after : c.afterRecord);
    p->destroy();
  }
  // Read by name, a written detail answers its value.
  auto p = make<PlayerVo>(record);
  p->setLevel(12);
  p->setField("ride", Value(40002));
  EXPECT_EQ(p->field("level").asInt(), 12);
  EXPECT_EQ(p->field("ride").asInt(), 40002);
  EXPECT_EQ(p->getLevel(), 12);
}

// Two hits by the same player 3 s apart keep one entry that ends 10 s after
// the second hit: three announcements in all. Only the first hit while out
// of combat shows a tip.
TEST_F(ValueObjectTest, MainPlayerAttackerListTiming) {
  game::MainPlayData::instance().playerId = 7;
  auto me = make<MainPlayerVo>(Value::table({{"role_id", 7}, {"look", 11}}));
  EXPECT_FALSE(me->isRegisterToAoi());
  EXPECT_EQ(me->getAoiType(), ObjectType::MainPlayer);
  enterArena();
  model->addPlayer(Value::table({{"role_id", 9}, {"look", 22}, {"pos_x", 1}, {"pos_y", 1}}));
  auto attacker = model->getActor(9);

  std::vector<int64_t> updates;
  core::EventBus::instance().addEventListener(core::Event::AttackerUpdate, core::HandlerKey::token(&updates),
                                              [&](const Value& v) { updates.push_back(v.asInt()); });
  me->CheckInPk(9, me.get(), attacker);
  EXPECT_TRUE(me->getPKIng());
  EXPECT_TRUE(me->details().attPlayer);
  me->update(3);
  me->CheckInPk(9, me.get(), attacker);
  EXPECT_EQ(me->getAttrackList().size(), 1u);
  me->update(9.9);
  EXPECT_EQ(me->getAttrackList().size(), 1u);
  me->update(0.2);
  EXPECT_TRUE(me->getAttrackList().empty());
  EXPECT_EQ(updates, (std::vector<int64_t>{9, 9, 9}));
  EXPECT_EQ(log.count("受到攻击"), 1u);

  // The main player hitting a player announces 1; a monster changes nothing.
  updates.clear();
  me->CheckInPk(7, attacker.get(), me);
  EXPECT_EQ(updates, std::vector<int64_t>{1});
  model->addMonster(Value::table({{"role_id", 51}, {"monster_type", 3001}, {"pos_x", 2}, {"pos_y", 1}}));
  me->CheckInPk(7, model->getActor(51).get(), me);
  me->CheckInPk(51, me.get(), model->getActor(51));
  EXPECT_EQ(updates, std::vector<int64_t>{1});
  me->destroy();
}

// A monster takes the row it was admitted by only for its own type; any
// other type, and a monster made outside such a scope, reads its table.
TEST_F(ValueObjectTest, AMonsterReadsTheRowItWasAdmittedByOnlyForItsType) {
  const Value given = Value::table({{"id", 3001}, {"name", "给定"}});
  {
    const MonsterVo::KnownRow known(3001, given);
    EXPECT_EQ(make<MonsterVo>(Value::table({{"role_id", 1}, {"monster_type", 3001}}))->getName(), "给定");
    EXPECT_EQ(make<MonsterVo>(Value::table({{"role_id", 2}, {"monster_type", 3002}}))->getName(), "精英");
    {
      const Value inner = Value::table({{"id", 3002}, {"name", "里层"}});
      const MonsterVo::KnownRow nested(3002, inner);
      EXPECT_EQ(make<MonsterVo>(Value::table({{"role_id", 3}, {"monster_type", 3002}}))->getName(), "里层");
      EXPECT_EQ(make<MonsterVo>(Value::table({{"role_id", 4}, {"monster_type", 3001}}))->getName(), "给定");
    }
    EXPECT_EQ(make<MonsterVo>(Value::table({{"role_id", 5}, {"monster_type", 3002}}))->getName(), "精英");
  }
  EXPECT_EQ(make<MonsterVo>(Value::table({{"role_id", 6}, {"monster_type", 3001}}))->getName(), "稻草人");
  // Through the model: a known type is made with its row, an unknown one
  // and one that names no number are not made at all.
  enterArena();
  model->addMonster(Value::table({{"role_id", 61}, {"monster_type", 3003}, {"pos_x", 2}, {"pos_y", 1}}));
  ASSERT_TRUE(model->getMonster(61));
  EXPECT_EQ(model->getMonster(61)->getName(), "石魔");
  EXPECT_TRUE(model->getMonster(61)->isBoss());
  model->addMonster(Value::table({{"role_id", 62}, {"monster_type", 3999}, {"pos_x", 2}, {"pos_y", 1}}));
  model->addMonster(Value::table({{"role_id", 63}, {"monster_type", "3001"}, {"pos_x", 2}, {"pos_y", 1}}));
  EXPECT_FALSE(model->getMonster(62));
  EXPECT_FALSE(model->getMonster(63));
}

// The model finds a monster type's row again where the table keeps it: a
// row put in place of another, one taken out, the table loaded again (with
// its rows moved, or kept in its array part) are each read as the table
// holds them now.
TEST_F(ValueObjectTest, TheModelReadsAMonsterTypesRowAsTheTableHoldsItNow) {
  enterArena();
  int64_t next = 700;
  // The name of a monster of `type` made through the model; "" when none is made.
  auto nameOf = [&](int64_t type) -> std::string {
    const int64_t id = ++next;
    model->addMonster(Value::table({{"role_id", id}, {"monster_type", type}, {"pos_x", 2}, {"pos_y", 1}}));
    const auto vo = model->getMonster(id);
    return vo ? vo->getName() : "";
  };
  auto table = [] { return ConfigManager::getConfig("MonsterTypeData").asTable(); };
  EXPECT_EQ(nameOf(3001), "稻草人");
  EXPECT_EQ(nameOf(3001), "稻草人");
  EXPECT_EQ(nameOf(3002), "精英");
  EXPECT_EQ(nameOf(3003), "石魔");

  table()->rawset(3001, Value::table({{"id", 3001}, {"name", "换过"}}));
  EXPECT_EQ(nameOf(3001), "换过");
  // The first row taken out: the others may stand elsewhere now.
  table()->rawset(3001, Value());
  EXPECT_EQ(nameOf(3001), "");
  EXPECT_EQ(nameOf(3002), "精英");
  EXPECT_EQ(nameOf(3003), "石魔");
  table()->rawset(3001, Value::table({{"id", 3001}, {"name", "回来"}}));
  EXPECT_EQ(nameOf(3001), "回来");
  table()->rawset(3002, "不是行");
  EXPECT_EQ(nameOf(3002), "");

  // Loaded again from an edited file, in another order.
  writeTable("MonsterTypeData",
             "{ [3003] = { id = 3003, name = \"新石魔\" }, [3002] = { id = 3002, name = \"新精英\" } }");
  ConfigManager::reloadModule("config/MonsterTypeData");
  EXPECT_EQ(nameOf(3002), "新精英");
  EXPECT_EQ(nameOf(3003), "新石魔");
  EXPECT_EQ(nameOf(3001), "");
  // Dropped and loaded again on the next lookup.
  writeTable("MonsterTypeData", "{ [3002] = { id = 3002, name = \"三版\" } }");
  ConfigManager::dropModule("config/MonsterTypeData");
  EXPECT_EQ(nameOf(3002), "三版");

  // Ids 1..n are kept in the table's array part.
  writeTable("MonsterTypeData", "{ { id = 1, name = \"一\" }, { id = 2, name = \"二\" } }");
  ConfigManager::reloadModule("config/MonsterTypeData");
  EXPECT_EQ(nameOf(1), "一");
  EXPECT_EQ(nameOf(2), "二");
  table()->rawset(1, Value::table({{"id", 1}, {"name", "新一"}}));
  EXPECT_EQ(nameOf(1), "新一");
  EXPECT_EQ(nameOf(3002), "");
}

// A monster made while an add of its type announces the added one (a
// listener's) reads its row as the table holds it at the time: the add
// holds no count of the row it found where the table keeps it, so a row
// put in its place, or the table loaded again, is what the listener's
// monster reads (never the row that went).
TEST_F(ValueObjectTest, AMonsterMadeDuringAnAddReadsItsRowAsTheTableHoldsItThen) {
  enterArena();
  auto table = [] { return ConfigManager::getConfig("MonsterTypeData").asTable(); };
  struct Case {
    const char* what;
    std::function<void()> change;  // what the listener does to the table first
    std::string name;              // the name its monster of type 3001 reads then
  };
  const Case cases[] = {
      {"the table as it was", [] {}, "稻草人"},
      {"a row put in place of the one found",
       [&] { table()->rawset(3001, Value::table({{"id", 3001}, {"name", "换过"}})); }, "换过"},
      {"rows added beside it (the table's fields grow)",
       [&] {
         for (int64_t id = 5000; id < 5064; ++id) table()->rawset(id, Value::table({{"id", id}, {"name", "新"}}));
       },
       "稻草人"},
      {"the table loaded again",
       [&] {
         writeTable("MonsterTypeData", "{ [3002] = { id = 3002 }, [3001] = { id = 3001, name = \"新版\" } }");
         ConfigManager::reloadModule("config/MonsterTypeData");
       },
       "新版"},
  };
  int64_t next = 800;
  for (const Case& c : cases) {
    writeTable("MonsterTypeData", "{ [3001] = { id = 3001, name = \"稻草人\" } }");
    ConfigManager::reloadModule("config/MonsterTypeData");
    // Met once, so that the next add finds the row where the table keeps it.
    model->addMonster(Value::table({{"role_id", ++next}, {"monster_type", 3001}, {"pos_x", 2}, {"pos_y", 1}}));
    std::string heard;
    int listener = 0;
    model->addEventListener(SceneConsts::Events::AddMonster, core::HandlerKey::token(&listener), [&](const Value&) {
      c.change();
      heard = make<MonsterVo>(Value::table({{"role_id", 1}, {"monster_type", 3001}}))->getName();
    });
    model->addMonster(Value::table({{"role_id", ++next}, {"monster_type", 3001}, {"pos_x", 2}, {"pos_y", 1}}));
    model->removeEventListener(SceneConsts::Events::AddMonster, core::HandlerKey::token(&listener));
    ASSERT_TRUE(model->getMonster(next)) << c.what;
    EXPECT_EQ(model->getMonster(next)->getName(), "稻草人") << c.what;
    EXPECT_EQ(heard, c.name) << c.what;
  }
}

// An NPC reads its type's row, or the stand-in row 10101, as the NPC table
// holds them at the time it is made.
TEST_F(ValueObjectTest, AnNpcReadsItsRowAsTheTableHoldsItNow) {
  writeTable("NpcData", "{ [10101] = { name = \"老兵\" }, [20001] = { name = \"铁匠\" } }");
  int64_t next = 0;
  auto nameOf = [&](int64_t type) {
    return make<NPCVo>(Value::table({{"role_id", ++next}, {"npc_type", type}}))->getName();
  };
  auto table = [] { return ConfigManager::getConfig("NpcData").asTable(); };
  EXPECT_EQ(nameOf(20001), "铁匠");
  EXPECT_EQ(nameOf(30001), "老兵");
  EXPECT_EQ(nameOf(20001), "铁匠");
  table()->rawset(20001, Value::table({{"name", "新铁匠"}}));
  EXPECT_EQ(nameOf(20001), "新铁匠");
  table()->rawset(10101, Value());
  EXPECT_EQ(nameOf(20001), "新铁匠");
  EXPECT_EQ(nameOf(30001), "");
  writeTable("NpcData", "{ [30001] = { name = \"路人\" }, [20001] = { name = \"三版铁匠\" } }");
  ConfigManager::reloadModule("config/NpcData");
  EXPECT_EQ(nameOf(20001), "三版铁匠");
  EXPECT_EQ(nameOf(30001), "路人");
}

// A monster's volume is its row's radius in grid lengths, read at the place
// the last row kept it: rows that keep it elsewhere, lack it, or take it
// from their defaults, in any order, still read their own.
TEST_F(ValueObjectTest, AMonsterVolumeIsItsOwnRowsRadiusWhateverTheRowBefore) {
  const Value defaults = Value::table({{"radius", 5}});
  Value withDefaults = Value::table({{"id", 3001}, {"name", "默认"}});
  withDefaults.asTable()->setFallback(defaults.asTable());
  Value ownOverDefaults = Value::table({{"radius", 4}, {"id", 3001}});
  ownOverDefaults.asTable()->setFallback(defaults.asTable());
  const struct {
    const char* what;
    Value row;
    double volume;
  } cases[] = {
      {"radius third", Value::table({{"id", 3001}, {"name", "a"}, {"radius", 1}}), 16.0},
      {"same layout", Value::table({{"id", 3001}, {"name", "b"}, {"radius", 3}}), 48.0},
      {"radius first", Value::table({{"radius", 2}, {"id", 3001}}), 32.0},
      {"another key where radius stood", Value::table({{"look", 7}, {"id", 3001}, {"name", "c"}}), 0.0},
      {"fewer fields than the place", Value::table({{"id", 3001}}), 0.0},
      {"from its defaults", withDefaults, 80.0},
      {"own over its defaults", ownOverDefaults, 64.0},
      {"not a number", Value::table({{"id", 3001}, {"radius", "x"}}), 0.0},
      {"radius third again", Value::table({{"id", 3001}, {"name", "d"}, {"radius", 0.5}}), 8.0},
  };
  for (int round = 0; round < 2; ++round)
    for (const auto& c : cases) {
      const MonsterVo::KnownRow known(3001, c.row);
      auto vo = make<MonsterVo>(Value::table({{"role_id", 1}, {"monster_type", 3001}}));
      EXPECT_EQ(vo->getVolume(), c.volume) << c.what;
      const core::Value* r = c.row.tablePtr()->find(core::Key("radius"));
      EXPECT_EQ(vo->getVolume(), (r ? r->asNumber() : 0.0) * 16.0) << c.what;
    }
}

TEST_F(ValueObjectTest, MonsterPetSummonAndCartRecords) {
  auto boss = make<MonsterVo>(Value::table({{"role_id", 1}, {"monster_type", 3003}}));
  EXPECT_EQ(boss->getInitDir(), 0);
  EXPECT_TRUE(boss->isBoss());
  EXPECT_EQ(boss->getHeadIcon(), "ui/bossHead/3_5_head.png");
  EXPECT_EQ(boss->getTitle(), "boss_title_scene2.png");
  EXPECT_EQ(boss->getVolume(), 32.0);
  EXPECT_FALSE(boss->isCanWa());
  auto plain = make<MonsterVo>(Value::table({{"role_id", 2}, {"monster_type", 3001}}));
  EXPECT_EQ(plain->getBodyScale(), 1.1);
  EXPECT_TRUE(plain->isCanWa());
  EXPECT_EQ(plain->getName2(), "稻草人");
  EXPECT_EQ(plain->getHeadIcon(), "ui/bossHead/1_2_head.png");
  auto elite = make<MonsterVo>(Value::table({{"role_id", 3}, {"monster_type", 3002}}));
  EXPECT_EQ(elite->getBodyScale(), 1.3);
  EXPECT_FALSE(elite->isCanWa());
  int belonger = 0;
  plain->addEventListener(Events::BelongerChange, core::HandlerKey::token(&belonger), [&] { ++belonger; });
  plain->setBelonger("阿青", 7);
  plain->setBelonger("阿青", 7);
  EXPECT_EQ(belonger, 2);
  // The owner, the second name line and the dug mark read back what was
  // set; a monster given none reads none, whichever of them the other got.
  plain->setTopName("守门人");
  boss->setHavaWa();
  using Belonger = std::pair<std::string, int64_t>;
  const std::vector<std::pair<std::shared_ptr<MonsterVo>, std::string>> monsters = {
      {plain, "阿青,7 守门人 0"}, {boss, ",0  1"}, {elite, ",0  0"}};
  for (const auto& [m, want] : monsters) {
    const Belonger b = m->getBelonger();
    EXPECT_EQ(b.first + "," + std::to_string(b.second) + " " + m->getTopName() + " " + std::to_string(m->getHaveWa()),
              want);
    EXPECT_EQ(m->getBelongerId(), b.second);
  }

  // A clone: its own model and name, never attackable, automatic play not told.
  game::MainPlayData::instance().playerId = 7;
  auto clone = make<SummonVo>(Value::table({{"role_id", 60}, {"owner_id", 7}, {"owner_name", "阿青"}, {"name", "分身"}}));
  EXPECT_EQ(clone->getModelId(), 2019961);
  EXPECT_FALSE(clone->canAttackSummon());
  EXPECT_FALSE(game::AIController::hasSummon());
  EXPECT_EQ(clone->getName(), "阿青的分身");

  auto cart = make<CarVo>(Value::table({{"role_id", 70}, {"owner_id", 8}}));
  EXPECT_EQ(cart->getBodyModelId(), 1168);
  cart->updateActorProperty(1, Value(7));  // the cart level
  EXPECT_EQ(cart->getBodyModelId(), 1168);
  cart->updateActorProperty(1, Value(3));
  EXPECT_EQ(cart->getBodyModelId(), 1170);
  cart->setStatusInfo(statusMessage(70, STATUS_TYPE::STATUS_SPEED_DOWN, 100, int64_t(1e13)));
  EXPECT_DOUBLE_EQ(cart->getSpeed(), 4 * BattleConsts::ROLE_FAST_MOVE_SPEED);
}

TEST_F(ValueObjectTest, InteractiveRecordsAndGatherers) {
  writeTable("InteractiveTypeData",
             "{ [1020002] = { id = 1020002, type = 5, range = 1, name = \"战旗\" },"
             "  [1030001] = { id = 1030001, type = 16, range = 2, look = 5000 },"
             "  [1040001] = { id = 1040001, type = 1, range = 0, name = \"宝箱\" } }");
  drawMap("field", {"......", "......", "......"});
  writeTable("MapData", "{ [301] = { id = 301, mapdoc = \"field\", type = 1, flag = 0 } }");
  writeTable("PortalData", "{ }");
  writeTable("RegionData", "{ }");
  model->enterScene(301, 0, 0);
  auto banner = make<InteractiveVo>(Value::table({{"mapinteractive_id", 1}, {"type", 1020002}, {"pos_x", 1}, {"pos_y", 1}, {"timeout", 99}}));
  EXPECT_EQ(banner->getGridPos(), std::make_pair(1, 2));  // one row lower
  EXPECT_EQ(banner->getTimeout(), 99);                    // a tombstone kind
  EXPECT_EQ(banner->getBodyModelID(), 99999);
  auto throne = make<InteractiveVo>(Value::table({{"mapinteractive_id", 2}, {"type", 1030001}, {"timeout", 99}}));
  EXPECT_EQ(throne->getName().first, "无主");
  EXPECT_EQ(throne->getTimeout(), 0);
  EXPECT_EQ(throne->getBodyModelID(), 5000);
  auto chest = make<InteractiveVo>(Value::table({{"mapinteractive_id", 3}, {"type", 1040001}}));
  chest->add_flag(7, "阿青");
  chest->add_flag(8, "阿紫");
  EXPECT_EQ(chest->getPlayerName(), "阿紫");
  chest->remove_falg(7, "阿青");
  EXPECT_EQ(chest->getPlayerName(), "阿紫");
  chest->remove_falg(8, "阿紫");
  EXPECT_EQ(chest->getPlayerName(), "");
}

}  // namespace

namespace {

class RecordDefaultsTest : public ValueObjectTest {};

// Records that arrive without some fields, and an NPC whose id has no row.
TEST_F(RecordDefaultsTest, MissingFieldsAndRowsFallBack) {
  StatusVo shield(Value::table({{"role_id", 0}, {"status_id", STATUS_TYPE::STATUS_BOSS_SHIELD}}));
  EXPECT_EQ(shield.getHDMaxHp(), 1);
  EXPECT_EQ(shield.getHDHp(), 0);
  EXPECT_TRUE(shield.isNeedID());
  EXPECT_FALSE(shield.isNeedID(5));
  StatusVo full(Value::table({{"role_id", 5}, {"status_id", STATUS_TYPE::STATUS_BOSS_SHIELD}, {"level", 900}, {"power", 300}}));
  EXPECT_EQ(full.getHDMaxHp(), 900);
  EXPECT_EQ(full.getHDHp(), 300);

  writeTable("NpcData", "{ [10101] = { look = 5001, name = \"老兵\" }, [20001] = { look = 5002, look2 = 6001, name = \"铁匠\" } }");
  auto smith = make<NPCVo>(Value::table({{"role_id", 20001}, {"npc_type", 20001}}));
  EXPECT_EQ(smith->getWeaponModelId(), 6001);
  EXPECT_EQ(smith->getInitDir(), 0);
  auto stranger = make<NPCVo>(Value::table({{"role_id", 30001}, {"npc_type", 30001}, {"direction", 3}}));
  EXPECT_EQ(stranger->getConfigId(), 30001);  // the server's and the tasks' id stays
  EXPECT_EQ(stranger->getName(), "老兵");      // shown as NPC 10101
  EXPECT_EQ(stranger->getModelId(), 5001);
  EXPECT_EQ(stranger->getWeaponModelId(), 0);
  EXPECT_EQ(stranger->getInitDir(), 3);
}

// What a gatherer reads of an object: the gathering skill its record names.
TEST_F(RecordDefaultsTest, AGatheringSkillComesFromTheObjectsRecord) {
  writeTable("NpcData", "{ [10101] = { look = 5001, name = \"老兵\" },"
                        " [20002] = { look = 5002, name = \"草药\", collect_id = 90002 } }");
  auto herb = make<NPCVo>(Value::table({{"role_id", 20002}, {"npc_type", 20002}}));
  auto plain = make<NPCVo>(Value::table({{"role_id", 10101}, {"npc_type", 10101}}));
  EXPECT_EQ(scene::VoModel(herb.get()).getCollectId(), 90002);
  EXPECT_EQ(scene::VoModel(plain.get()).getCollectId(), 0) << "no collect_id: the default gathering skill";
}

}  // namespace
