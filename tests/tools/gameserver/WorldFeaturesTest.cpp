// The stand-in game server's world features driven directly on the server
// clock: fights and their refusals, drops and pick-ups, monster behaviour,
// respawns, revivals, teleports and the scripted players.
#include <gtest/gtest.h>

#include "qvgame/scene/model/consts/ObjectConsts.h"

#include <functional>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/AttributeConsts.h"
#include "tools/gameserver/Bots.h"
#include "tools/gameserver/Combat.h"
#include "tools/gameserver/Drops.h"
#include "tools/gameserver/Gather.h"
#include "tools/gameserver/Monsters.h"
#include "tools/gameserver/Teleport.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/World.h"

namespace {

using core::Value;
using gameserver::Bots;
using gameserver::Combat;
using gameserver::Drops;
using gameserver::Gather;
using gameserver::Monsters;
using gameserver::Refusal;
using gameserver::Teleport;
using gameserver::World;
using Cell = World::Cell;

// Start of the test clock in milliseconds. Times are given as offsets from it, so no result
// depends on the real time or on how fast the test runs.
constexpr int64_t kT0 = 1'767'225'600'000;
constexpr int64_t kWolf = 1020101;

// One message as a connection received it. The time is the fixture's clock at that moment, not the
// time handed to a call such as Combat::cast, so it advances only when a test moves the clock.
struct Sent {
  int connection;
  int64_t at;
  std::string name;
  std::vector<Value> args;
};

// Holds a world without network or server thread. Tests call the features directly, move the clock
// by hand and read what the world sent from one list shared by the connections.
class WorldFeatures : public ::testing::Test {
 protected:
  World w{CLIENT_RES_DIR};
  std::vector<Sent> sent;
  int64_t now = kT0;

  // Builds the send callback for one connection. It captures the fixture, so each message lands in
  // the shared list with its receiver and the clock's current value.
  World::Send recorder(int connection) {
    return [this, connection](const std::string& n, const std::vector<Value>& a) {
      sent.push_back({connection, now, n, a});
    };
  }
  // Puts a role on a map and returns the world's own player record, so tests can change its cell,
  // health or mana in place. Both skills are learned at level 1; a test needing others replaces
  // the list.
  World::Player& enter(int connection, int64_t role, int mapId, Cell at) {
    w.describe(connection, "角色" + std::to_string(role), 11, 1);
    w.enter(connection, role, 4242, mapId, 1, at, recorder(connection));
    World::Player& p = *w.mutablePlayer(connection);
    p.skills = {{10008, 1}, {10009, 1}};
    return p;
  }
  // The first wolf of the field, moved to `at` (its home too).
  World::Monster& wolfAt(Cell at) {
    // Picks the same wolf on each call and moves it without reviving or healing it. A test that
    // reuses a wolf after a fight has to restore its life and health itself.
    for (World::Monster& m : w.mutableMap(102)->monsters) {
      if (m.monsterType != kWolf) continue;
      // A monster without a target walks back to its home and also respawns there, so moving the
      // cell alone would let it wander off from where the test put it.
      m.cell = m.home = at;
      return m;
    }
    // A reference must be returned, so a field without a wolf ends the test with an exception.
    throw std::runtime_error("no wolf");
  }
  // Every other monster of the field out of the way for good.
  void onlyMonster(const World::Monster& keep) {
    // The others count as dead with a respawn time the clock can't reach, so ticks never bring
    // them back and what the test sees comes from the kept monster. Works on map 102 only.
    for (World::Monster& m : w.mutableMap(102)->monsters) {
      if (m.actorId == keep.actorId) continue;
      m.alive = false;
      m.goneAtMs = 0;
      m.respawnAtMs = std::numeric_limits<int64_t>::max();
    }
  }
  // Returns copies in the order of sending, so a result stays usable after the list is cleared.
  // Without a second argument it looks at connection 1.
  std::vector<Sent> of(const std::string& name, int connection = 1) const {
    std::vector<Sent> out;
    for (const Sent& s : sent)
      if (s.name == name && s.connection == connection) out.push_back(s);
    return out;
  }
  // Runs the world's clock in 50 ms ticks up to `until`.
  void runUntil(int64_t until) {
    // The last step is cut short so that the clock ends exactly on the given time, which the tests
    // of respawn and gathering times depend on. A time not after the current one runs no tick.
    while (now < until) {
      now = std::min(until, now + 50);
      w.tick(now);
    }
  }
};

// Each row sets up one situation and names the answer expected. Where a limit is a time, rows lie
// on both sides of it: the same skill is refused after 1500 ms and accepted after 6000, another
// skill is refused after 300 and accepted after 800.
TEST_F(WorldFeatures, AttacksAreRefusedAsARealServerRefusesThem) {
  struct Case {
    const char* what;
    std::function<void(World&, World::Player&, World::Monster&)> prep;
    int64_t skill;  // 0: the normal attack
    int64_t level;
    int64_t afterMs;  // after the preparation's cast, if any
    bool atOtherPlayer;
    Refusal want;
  };
  auto castAt0 = [](int64_t skill) {
    return [skill](World& w, World::Player& p, World::Monster& m) {
      // The preparation itself must be accepted, or the cooldown under test would never start. A
      // failed ASSERT leaves only this lambda, not the test.
      ASSERT_EQ(Combat::cast(w, p, m.actorId, skill, 1, kT0, skill == 0), Refusal::None);
    };
  };
  auto none = [](World&, World::Player&, World::Monster&) {};
  const Case cases[] = {
      {"a normal attack beside it", none, 0, 1, 0, false, Refusal::None},
      {"a dead wolf", [](World&, World::Player&, World::Monster& m) { m.alive = false; }, 0, 1, 0, false,
       Refusal::DeadTarget},
      {"two cells away", [](World&, World::Player&, World::Monster& m) { m.cell = {10, 22}; }, 0, 1, 0, false,
       Refusal::OutOfRange},
      {"a skill of reach 2 at two cells", [](World&, World::Player&, World::Monster& m) { m.cell = {10, 22}; },
       10009, 1, 0, false, Refusal::None},
      {"a skill of reach 1 at two cells", [](World&, World::Player&, World::Monster& m) { m.cell = {10, 22}; },
       10008, 1, 0, false, Refusal::OutOfRange},
      {"the same skill within its cooldown", castAt0(10008), 10008, 1, 1500, false, Refusal::SkillCooldown},
      {"the same skill after its cooldown", castAt0(10008), 10008, 1, 6000, false, Refusal::None},
      {"another skill within the public cooldown", castAt0(10008), 10009, 1, 300, false, Refusal::PublicCooldown},
      {"another skill after the public cooldown", castAt0(10008), 10009, 1, 800, false, Refusal::None},
      {"a normal attack within the public cooldown", castAt0(10008), 0, 1, 100, false, Refusal::None},
      {"normal attacks too close together", castAt0(0), 0, 1, 200, false, Refusal::SkillCooldown},
      {"normal attacks at their spacing", castAt0(0), 0, 1, 500, false, Refusal::None},
      {"too little mana", [](World&, World::Player& p, World::Monster&) { p.mp = 9; }, 10008, 1, 0, false,
       Refusal::NoMana},
      {"a skill of another profession", none, 20001, 1, 0, false, Refusal::NotLearned},
      {"a level above the learned one", none, 10008, 2, 0, false, Refusal::NotLearned},
      {"another player", none, 0, 1, 0, true, Refusal::NotAttackable},
      {"while dead", [](World&, World::Player& p, World::Monster&) { p.alive = false; }, 0, 1, 0, false,
       Refusal::Dead},
  };
  // Stands one cell from the attacker, so the refusal to attack a player can't be taken for one of
  // distance.
  World::Player& other = enter(2, 8, 102, {8, 23});
  (void)other;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Entering again is relied on to give a living player with full mana and no cooldowns;
    // otherwise the casts of one case, all near the same start time, would block the next.
    World::Player& p = enter(1, 7, 102, {8, 22});
    World::Monster& wolf = wolfAt({9, 22});
    // An earlier case may have killed the wolf or taken health from it, and wolfAt restores only
    // its position.
    wolf.alive = true;
    wolf.hp = 1000;
    c.prep(w, p, wolf);
    // Cleared after the preparation, whose own accepted cast sends messages that would otherwise
    // break the check that a refusal sends none.
    sent.clear();
    // 8 is the role id of the other player, used as a target in place of the monster's actor id.
    const int64_t target = c.atOtherPlayer ? 8 : wolf.actorId;
    EXPECT_EQ(Combat::cast(w, p, target, c.skill, c.level, kT0 + c.afterMs, c.skill == 0), c.want);
    if (c.want != Refusal::None) { EXPECT_TRUE(sent.empty()) << "a refused attack tells nobody anything"; }
  }
  World::Player& p = enter(1, 7, 102, {8, 22});
  EXPECT_EQ(Combat::cast(w, p, 123456789, 0, 1, kT0, true), Refusal::UnknownTarget);
  // The same target judgement is reachable without casting and must give the same answer for an
  // unknown id.
  EXPECT_EQ(Combat::judgeTarget(w, p, 123456789), Refusal::UnknownTarget) << "the announcement before an attack";
  EXPECT_EQ(Combat::judgeTarget(w, p, w.map(102)->monsters.back().actorId), Refusal::None);
}

TEST_F(WorldFeatures, AcceptedAttacksReachEveryoneInSightWithDamageAndMana) {
  World::Player& p = enter(1, 7, 102, {8, 22});
  enter(2, 8, 102, {8, 24});  // a watcher
  World::Monster& wolf = wolfAt({9, 22});
  const int64_t hp = wolf.hp;
  sent.clear();
  ASSERT_EQ(Combat::cast(w, p, wolf.actorId, 0, 1, kT0, true), Refusal::None);
  // The attacker and the watcher must each get exactly one copy of the attack and of its damage.
  for (int c : {1, 2}) {
    SCOPED_TRACE(c);
    ASSERT_EQ(of("attack", c).size(), 1u);
    ASSERT_EQ(of("show_damage", c).size(), 1u);
    const Sent d = of("show_damage", c)[0];
    EXPECT_EQ(d.args[0].asInt(), 7);
    EXPECT_EQ(d.args[1].asInt(), wolf.actorId);
    // The damage message carries the striker, the one struck and the amount, and the amount must
    // equal the health actually lost.
    EXPECT_EQ(d.args[2].asInt(), hp - wolf.hp);
  }
  EXPECT_EQ(hp - wolf.hp, Combat::attackOf(p) - 2) << "the wolf's defence is taken off";
  EXPECT_EQ(wolf.targetRole, 7) << "hit, it turns on the attacker";
  const int64_t mp = p.mp;
  sent.clear();
  // One second later, beyond the spacing of normal attacks. A skill is announced by magic_attack
  // and magic_effect instead of attack, and costs 10 mana at this level.
  ASSERT_EQ(Combat::cast(w, p, wolf.actorId, 10008, 1, kT0 + 1000, false), Refusal::None);
  EXPECT_EQ(p.mp, mp - 10);
  ASSERT_EQ(of("magic_attack").size(), 1u);
  ASSERT_EQ(of("magic_effect", 2).size(), 1u);
  const Sent e = of("magic_effect", 2)[0];
  EXPECT_EQ(e.args[3].asInt(), 10008);
  // The sixth argument is a table of those hit, counted from 1, so the wolf is its first entry.
  EXPECT_EQ(e.args[5].get(1).asInt(), wolf.actorId);
  ASSERT_FALSE(of("role_attribute").empty());
}

// The magic shield puts the damage-reduction flag on its caster and poison
// the poison flag on the monster hit, both in the status mask everyone in
// sight gets; each lapses by itself, and a monster killed while poisoned
// loses the flag with its life.
TEST_F(WorldFeatures, TheShieldAndPoisonComeAndGoAsStatusFlags) {
  namespace ST = ObjectConsts::STATUS_TYPE;
  World::Player& p = enter(1, 7, 102, {8, 22});
  enter(2, 8, 102, {8, 24});  // a watcher
  // Replaces the skills given on entering, since a skill not in this list is refused as not
  // learned.
  p.skills = {{Combat::kMagicShield, 1}, {Combat::kPoison, 1}};
  p.mp = p.maxMp = 500;
  World::Monster& wolf = wolfAt({9, 22});
  onlyMonster(wolf);
  // Enough health to outlast the whole poison time, so the flag is seen to lapse and not to go
  // with the monster's death.
  wolf.hp = 1000000;
  // Gives the newest status word sent about an actor to a connection. No value means nothing was
  // sent about it, while 0 means its flags were cleared; the checks below depend on this
  // difference.
  auto lastMask = [this](int64_t actor, int connection) -> std::optional<int64_t> {
    std::optional<int64_t> word;
    for (const Sent& s : of("status_mask", connection))
      if (s.args[0].asInt() == actor) word = s.args[1].get(1).asInt();
    return word;
  };
  sent.clear();
  // The shield falls on its caster, so no target is named and the id passed is 0.
  ASSERT_EQ(Combat::cast(w, p, 0, Combat::kMagicShield, 1, now, false), Refusal::None);
  for (int c : {1, 2}) EXPECT_EQ(lastMask(7, c), int64_t{1} << ST::STATUS_DAMAGE_DEC) << c;
  // The cast is dated two seconds ahead while the clock itself stays at the start. The poison
  // therefore ends at the start plus 2000 plus kPoisonMs, which is why the run below adds 2000,
  // and 100 ms more to be past the end.
  ASSERT_EQ(Combat::cast(w, p, wolf.actorId, Combat::kPoison, 1, now + 2000, false), Refusal::None);
  EXPECT_EQ(lastMask(wolf.actorId, 2), int64_t{1} << ST::STATUS_POISON);
  sent.clear();
  runUntil(now + Combat::kPoisonMs + 2000 + 100);
  EXPECT_EQ(lastMask(wolf.actorId, 1), 0) << "the poison wore off";
  EXPECT_EQ(lastMask(7, 1), std::nullopt) << "the shield still stands";
  // Counted from the start of the clock, when the shield was cast, and not from the present time,
  // which the poison run has already moved on.
  runUntil(kT0 + Combat::kShieldMs + 100);
  EXPECT_EQ(lastMask(7, 1), 0) << "the shield wore off";

  ASSERT_EQ(Combat::cast(w, p, wolf.actorId, Combat::kPoison, 1, now, false), Refusal::None);
  EXPECT_EQ(lastMask(wolf.actorId, 1), int64_t{1} << ST::STATUS_POISON);
  // Set after the poison is cast and with no tick before the blow, so it is the blow that kills
  // and the flag can't have lapsed by time.
  wolf.hp = 1;
  ASSERT_EQ(Combat::cast(w, p, wolf.actorId, 0, 1, now + 1000, true), Refusal::None);
  EXPECT_FALSE(wolf.alive);
  EXPECT_EQ(lastMask(wolf.actorId, 1), 0) << "the dead carry no statuses";
}

TEST_F(WorldFeatures, AKillGivesExperienceAndADropThatIsPickedUpOnce) {
  w.setRoll([](int) { return 0; });  // every chance comes true
  World::Player& p = enter(1, 7, 102, {7, 22});
  World::Player& other = enter(2, 8, 102, {10, 23});
  World::Monster& wolf = wolfAt({9, 22});
  wolf.hp = 1;
  sent.clear();
  // From (7, 22) to (9, 22) is two cells, one too many for a normal attack. The same attack at the
  // same time succeeds after the step, so a refused attack starts no cooldown.
  ASSERT_EQ(Combat::cast(w, p, wolf.actorId, 0, 1, kT0, true), Refusal::OutOfRange);
  p.cell = {8, 22};
  ASSERT_EQ(Combat::cast(w, p, wolf.actorId, 0, 1, kT0, true), Refusal::None);
  ASSERT_EQ(of("be_kill").size(), 1u);
  EXPECT_EQ(of("be_kill")[0].args[0].asInt(), wolf.actorId);
  EXPECT_EQ(of("be_kill")[0].args[1].asInt(), 7);
  EXPECT_EQ(p.exp, 30);
  // The killer hears its experience; a watcher hears only what it shows of
  // the killer (level and health), never its experience or money.
  auto valueOf = [](const Sent& m, int key) -> std::optional<int64_t> {
    const Value keys = m.args[1], values = m.args[2];
    for (size_t i = 1; i <= keys.size(); ++i)
      if (keys.get(int64_t(i)).asInt() == key) return values.get(int64_t(i)).asInt();
    return std::nullopt;
  };
  // The kill must come as one combined message to each connection, with different contents for
  // killer and watcher.
  ASSERT_EQ(of("role_attributes").size(), 1u);
  EXPECT_EQ(valueOf(of("role_attributes")[0], AttributeConsts::_ROLEATTRIB_EXP), 30);
  ASSERT_EQ(of("role_attributes", 2).size(), 1u);
  EXPECT_EQ(of("role_attributes", 2)[0].args[0].asInt(), 7);
  EXPECT_EQ(valueOf(of("role_attributes", 2)[0], AttributeConsts::_ROLEATTRIB_EXP), std::nullopt);
  EXPECT_EQ(valueOf(of("role_attributes", 2)[0], AttributeConsts::_ROLEATTRIB_MONEY), std::nullopt);
  EXPECT_EQ(valueOf(of("role_attributes", 2)[0], AttributeConsts::_ROLEATTRIB_HP), p.hp);
  EXPECT_FALSE(wolf.alive);
  EXPECT_EQ(Combat::cast(w, p, wolf.actorId, 0, 1, kT0 + 1000, true), Refusal::DeadTarget);
  // Five entries, each on its own cell: the wolf's first, then around it.
  const auto drops = of("mapitem_in_view");
  // With the roll fixed at 0 the number of drops is certain. Each message gives the drop's id,
  // item type, x, y and, as its seventh argument, the owner.
  ASSERT_EQ(drops.size(), 5u);
  EXPECT_EQ(of("mapitem_in_view", 2).size(), 5u) << "the watcher sees them too";
  EXPECT_EQ(drops[0].args[2].asInt(), 9);
  EXPECT_EQ(drops[0].args[3].asInt(), 22);
  EXPECT_EQ(drops[0].args[6].asInt(), 7) << "the killer owns it";
  const int64_t item = drops[0].args[0].asInt();
  const int64_t itemType = drops[0].args[1].asInt();

  // The rows share one drop and run in order: two refusals must leave it lying, the third row
  // takes it and the fourth finds it gone. The watcher stands one cell away, so his refusal is
  // about ownership and not distance.
  struct Case {
    const char* what;
    int connection;
    Cell at;
    int64_t atMs;
    Refusal want;
  };
  const Case cases[] = {
      {"the watcher while it is protected", 2, {10, 22}, kT0 + 100, Refusal::NotOwner},
      {"the killer two cells off", 1, {7, 22}, kT0 + 100, Refusal::TooFar},
      {"the killer beside it", 1, {8, 22}, kT0 + 200, Refusal::None},
      {"the killer once more", 1, {8, 22}, kT0 + 300, Refusal::DropGone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World::Player& picker = *w.mutablePlayer(c.connection);
    picker.cell = c.at;
    sent.clear();
    EXPECT_EQ(Drops::pick(w, picker, item, c.atMs), c.want);
  }
  // What the successful pick-up told: the bag and both views.
  sent.clear();
  // With no inventory installed the pick-up itself reports the item to the picker. A second drop
  // is used because the list was cleared in each case above and the first drop is taken.
  ASSERT_EQ(Drops::pick(w, p, drops[1].args[0].asInt(), kT0 + 400), Refusal::None);
  const auto bag = of("synchro_item_info");
  ASSERT_EQ(bag.size(), 1u);
  EXPECT_EQ(bag[0].args[5].asInt(), drops[1].args[1].asInt());
  EXPECT_EQ(of("mapitem_disappear").size(), 1u);
  EXPECT_EQ(of("mapitem_disappear", 2).size(), 1u);
  ASSERT_EQ(of("fly_item_to_bag").size(), 1u) << "the picker sees it fly into the bag";
  EXPECT_EQ(of("fly_item_to_bag")[0].args[1].get(1).asInt(), drops[1].args[1].asInt());
  EXPECT_TRUE(of("fly_item_to_bag", 2).empty());
  (void)itemType;
  // After the protection anyone may take one; money goes to the purse.
  int64_t money = 0;
  // Item type 1 is money, which adds to the player's purse instead of becoming a bag item.
  for (const auto& d : drops)
    if (d.args[1].asInt() == 1) money = d.args[0].asInt();
  ASSERT_NE(money, 0);
  other.cell = p.cell;
  sent.clear();
  // Exactly at the end of the protection, so the owner's time does not include its last instant.
  ASSERT_EQ(Drops::pick(w, other, money, kT0 + Drops::kOwnerMs), Refusal::None);
  EXPECT_EQ(other.money, 20);
  ASSERT_EQ(of("role_attribute", 2).size(), 1u);
  EXPECT_EQ(of("role_attribute", 2)[0].args[1].asInt(), AttributeConsts::_ROLEATTRIB_MONEY);
  // What nobody took leaves the ground at the end of its time.
  sent.clear();
  now = kT0 + Drops::kLifetimeMs;
  w.tick(now);
  // Of five drops three were taken: the first, the second and the money. The two left vanish in a
  // single tick even though the clock jumped there in one step.
  EXPECT_EQ(of("mapitem_disappear").size(), 2u);
  EXPECT_TRUE(w.drops().empty());
}

// With an inventory installed a picked-up item goes into the bag it keeps:
// a full bag leaves the item on the ground, a bag with room takes it once.
TEST_F(WorldFeatures, AnInstalledInventoryTakesThePickedUpItemOrLeavesItOnTheGround) {
  w.setRoll([](int) { return 0; });
  World::Player& p = enter(1, 7, 102, {8, 22});
  World::Monster& wolf = wolfAt({9, 22});
  wolf.hp = 1;
  ASSERT_EQ(Combat::cast(w, p, wolf.actorId, 0, 1, kT0, true), Refusal::None);
  int64_t item = 0, itemType = 0, count = 0;
  // Takes the first drop that is not money, since money would never ask the inventory. Its type
  // and count are kept to compare with what the inventory is offered.
  for (const auto& d : of("mapitem_in_view"))
    if (d.args[1].asInt() != 1 && !item) {
      item = d.args[0].asInt();
      itemType = d.args[1].asInt();
      count = d.args[5].asInt();
    }
  ASSERT_NE(item, 0);
  // Standing on the cell where the wolf died brings the drops lying around it within reach.
  p.cell = {9, 22};
  std::vector<std::pair<int64_t, int64_t>> granted;
  bool full = true;
  // The hook decides the pick-up: a text refuses it, no value accepts it. It must not be called
  // again for a drop already gone, which the size of the granted list shows at the end.
  w.grantItem = [&](World::Player& who, int64_t type, int64_t n) -> std::optional<std::string> {
    EXPECT_EQ(who.roleId, 7);
    if (full) return std::string("背包已满");
    granted.emplace_back(type, n);
    return std::nullopt;
  };
  sent.clear();
  EXPECT_EQ(Drops::pick(w, p, item, kT0 + 100), Refusal::BagFull);
  EXPECT_EQ(w.drops().count(item), 1u) << "it stays on the ground";
  EXPECT_TRUE(of("mapitem_disappear").empty());
  full = false;
  EXPECT_EQ(Drops::pick(w, p, item, kT0 + 200), Refusal::None);
  ASSERT_EQ(granted.size(), 1u);
  EXPECT_EQ(granted[0], std::make_pair(itemType, count));
  EXPECT_TRUE(of("synchro_item_info").empty()) << "the inventory reports the item, not the ground";
  EXPECT_EQ(Drops::pick(w, p, item, kT0 + 300), Refusal::DropGone);
  EXPECT_EQ(granted.size(), 1u);
  // The hook refers to local variables of this test, while the world belongs to the fixture and
  // outlives them, so it is taken out before they go.
  w.grantItem = nullptr;
}

// On an instance map whose drops gather to the player the pick-up is taken
// from anywhere on the map, the owner's protection still holds; on the field
// the same distance is refused.
TEST_F(WorldFeatures, OnAGatheringMapAFarDropIsTakenButStillOnlyByItsOwner) {
  // Each case has its own drop, owned by role 7 and put straight into the world. Player and drop
  // are 20 cells apart, from (5, 5) to (25, 25), so only the map's rule can allow the pick-up.
  struct Case {
    const char* what;
    int mapId;
    int64_t picker;
    Refusal want;
  };
  const Case cases[] = {
      {"the realm's owner across the map", 430, 7, Refusal::None},
      {"the realm's other player while protected", 430, 8, Refusal::NotOwner},
      {"the field's owner across the map", 102, 7, Refusal::TooFar},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World::Player& p = enter(1, c.picker, c.mapId, {5, 5});
    World::Drop d;
    d.id = w.newDropId();
    d.mapId = c.mapId;
    d.cell = {25, 25};
    d.type = Drops::kindOf(1);  // money
    d.itemType = 1;
    d.count = 30;
    d.owner = 7;
    d.ownerUntilMs = kT0 + Drops::kOwnerMs;
    d.expireAtMs = kT0 + Drops::kLifetimeMs;
    w.drops()[d.id] = d;
    const int64_t before = p.money;
    EXPECT_EQ(Drops::pick(w, p, d.id, kT0 + 100), c.want);
    // A refused drop must still lie there and an accepted one must be gone, with the purse
    // changing by the full 30 or not at all.
    EXPECT_EQ(w.drops().count(d.id), c.want == Refusal::None ? 0u : 1u);
    EXPECT_EQ(p.money - before, c.want == Refusal::None ? 30 : 0);
    // Frees connection 1, which the next case uses for another role or map.
    w.leave(1);
  }
}

TEST_F(WorldFeatures, AMonsterChasesAroundBlockedCellsAtItsStepTimeHitsOnItsCooldownAndGoesHome) {
  // The wolf stands west of the pond, the player north-east of it.
  World::Monster& wolf = wolfAt({21, 16});
  // Without other monsters the player's wounds and the recorded blows can come only from this
  // wolf.
  onlyMonster(wolf);
  const World::MonsterType& type = *w.monsterType(kWolf);
  World::Player& p = enter(1, 7, 102, {25, 13});
  const World::Map& field = *w.map(102);
  runUntil(kT0 + 12'000);
  std::vector<Sent> steps, blows;
  for (const Sent& s : of("move_to"))
    if (s.args[0].asInt() == wolf.actorId) steps.push_back(s);
  // In a damage message the first argument is the striker, so this keeps the wolf's blows and
  // drops those struck by others.
  for (const Sent& s : of("show_damage"))
    if (s.args[0].asInt() == wolf.actorId) blows.push_back(s);
  ASSERT_GE(steps.size(), 3u);
  Cell from{21, 16};
  int64_t last = 0;
  for (const Sent& s : steps) {
    const Cell to{int(s.args[1].asInt()), int(s.args[2].asInt())};
    SCOPED_TRACE(std::to_string(to.x) + "," + std::to_string(to.y));
    // A diagonal step also counts as distance 1, so this shows that the wolf moves one cell at a
    // time and skips none.
    EXPECT_EQ(World::distance(from, to), 1);
    EXPECT_TRUE(field.walkable(to));
    if (from.x != to.x && from.y != to.y) {
      // A diagonal step needs both cells beside it free: from (21, 16) to (22, 15) these are (22,
      // 16) and (21, 15).
      EXPECT_TRUE(field.walkable({to.x, from.y}) && field.walkable({from.x, to.y})) << "a corner cut";
    }
    // The first step has none before it to measure from; 0 marks that, as recorded times start far
    // above it.
    if (last) { EXPECT_GE(s.at - last, type.moveMs); }
    last = s.at;
    from = to;
  }
  EXPECT_LE(World::distance(wolf.cell, p.cell), type.attackRange);
  ASSERT_GE(blows.size(), 2u);
  for (size_t i = 1; i < blows.size(); ++i) EXPECT_GE(blows[i].at - blows[i - 1].at, type.attackCdMs);
  EXPECT_LT(p.hp, p.maxHp);
  // The player steps into the safe camp: the wolf goes home and heals.
  wolf.hp = 5;
  w.place(p, {3, 5});
  runUntil(now + 15'000);
  EXPECT_EQ(wolf.cell, wolf.home);
  EXPECT_EQ(wolf.hp, type.hp);
  EXPECT_EQ(wolf.targetRole, 0);
}

TEST_F(WorldFeatures, AKilledMonsterFallsThenStandsAgainAfterItsRespawnTime) {
  World::Player& p = enter(1, 7, 102, {8, 22});
  World::Monster& wolf = wolfAt({9, 22});
  onlyMonster(wolf);
  const World::MonsterType& type = *w.monsterType(kWolf);
  wolf.hp = 1;
  w.tick(now);
  ASSERT_EQ(Combat::cast(w, p, wolf.actorId, 0, 1, now, true), Refusal::None);
  const int64_t killedAt = now;
  auto gone = [&] {
    for (const Sent& s : of("role_disappear"))
      if (s.args[0].asInt() == wolf.actorId) return true;
    return false;
  };
  // The clock stops one tick before each limit and then exactly on it, so the corpse and the
  // respawn may be neither early nor late by a tick.
  runUntil(killedAt + Combat::kCorpseMs - 50);
  EXPECT_FALSE(gone()) << "its death still plays";
  runUntil(killedAt + Combat::kCorpseMs);
  EXPECT_TRUE(gone());
  runUntil(killedAt + type.reliveMs - 50);
  EXPECT_FALSE(wolf.alive);
  // Cleared so that the one monster_info counted afterwards is that of the respawn and not an
  // earlier one.
  sent.clear();
  runUntil(killedAt + type.reliveMs);
  EXPECT_TRUE(wolf.alive);
  EXPECT_EQ(wolf.hp, type.hp);
  EXPECT_EQ(wolf.cell, wolf.home);
  ASSERT_EQ(of("monster_info").size(), 1u) << "it comes into view again";
  EXPECT_EQ(of("monster_info")[0].args[0].asInt(), wolf.actorId);
}

// A monster an operator places to stay (the smoke test aims at it): only on
// a walkable cell of a known map and type; it never steps, not even after a
// player in its sight, hits one in its reach, and stands on its cell again
// after its respawn.
TEST_F(WorldFeatures, AMonsterPlacedToStayNeverStepsButFightsAndStandsThereAgain) {
  const World::Map& field = *w.map(102);
  Cell blocked{0, 0};
  while (field.walkable(blocked)) ++blocked.x;
  struct Refused {
    int mapId;
    int64_t type;
    Cell cell;
  };
  // Each entry is wrong in one way only: an unknown map, an unknown type or a blocked cell. The
  // result 0 means that nothing was placed.
  for (const Refused& r : {Refused{999, kWolf, {9, 22}}, Refused{102, 42, {9, 22}}, Refused{102, kWolf, blocked}}) {
    SCOPED_TRACE(std::to_string(r.mapId) + " " + std::to_string(r.type));
    EXPECT_EQ(w.placeStayingMonster(r.mapId, r.type, r.cell), 0);
  }
  // Two cells from the player's (8, 22), next to (9, 22).
  Cell at{10, 21};
  while (!field.walkable(at) && at.y < 23) ++at.y;
  ASSERT_TRUE(field.walkable(at));
  const int64_t id = w.placeStayingMonster(102, kWolf, at);
  ASSERT_NE(id, 0);
  World::Monster& stayer = *w.monster(102, id);
  onlyMonster(stayer);
  World::Player& p = enter(1, 7, 102, {8, 22});
  runUntil(kT0 + 6'000);
  // Counts messages about the placed monster since the start of the test. The list is never
  // cleared here, so the zero before the player's step covers the whole first run.
  auto about = [&](const std::string& name) {
    int n = 0;
    for (const Sent& s : of(name))
      if (s.args[0].asInt() == id) ++n;
    return n;
  };
  EXPECT_EQ(about("move_to"), 0) << "it stepped";
  EXPECT_EQ(stayer.cell, at);
  EXPECT_EQ(about("show_damage"), 0) << "it hit from beyond its reach";
  w.place(p, {9, 22});
  runUntil(now + 3'000);
  EXPECT_GE(about("show_damage"), 1) << "it did not fight the player in its reach";
  stayer.hp = 1;
  ASSERT_EQ(Combat::cast(w, p, id, 0, 1, now, true), Refusal::None);
  EXPECT_FALSE(stayer.alive);
  // In the safe camp the player is out of the fight, so the monster's cell after the respawn is
  // its own choice and not a chase.
  w.place(p, {3, 5});
  runUntil(now + w.monsterType(kWolf)->reliveMs + 1'000);
  EXPECT_TRUE(stayer.alive);
  EXPECT_EQ(stayer.cell, at);
}

TEST_F(WorldFeatures, AKilledPlayerStandsAgainAtTheRevivalPoint) {
  World::Player& p = enter(1, 7, 102, {8, 22});
  onlyMonster(wolfAt({9, 22}));
  p.hp = 1;
  // Two ticks are enough for the wolf beside him to strike, and one point of health makes the
  // first blow fatal.
  runUntil(now + 100);
  ASSERT_FALSE(p.alive);
  ASSERT_EQ(of("be_kill").size(), 1u);
  EXPECT_EQ(of("be_kill")[0].args[0].asInt(), 7);
  EXPECT_EQ(Combat::cast(w, p, 1, 0, 1, now, true), Refusal::Dead);
  // No monster has died here, so no drop exists, and still the answer is Dead and not DropGone:
  // being dead is judged first.
  EXPECT_EQ(Drops::pick(w, p, 1, now), Refusal::Dead);
  sent.clear();
  // He died at some tick in the last 100 ms, so by this time his revival is due, at most 100 ms
  // ago.
  runUntil(now + Combat::kReviveMs);
  EXPECT_TRUE(p.alive);
  EXPECT_EQ(p.hp, p.maxHp);
  EXPECT_EQ(p.cell, w.map(102)->entry);
  std::vector<Sent> own;
  for (const Sent& s : of("move_to"))
    if (s.args[0].asInt() == 7) own.push_back(s);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].args[4].asInt(), 2) << "placed there by a teleport move";
  // A grace in which no monster strikes him, announced in his status mask.
  constexpr int kGrace = ObjectConsts::STATUS_TYPE::STATUS_UNATKABLE;
  ASSERT_TRUE(p.statusUntilMs.count(kGrace));
  ASSERT_FALSE(of("status_mask").empty());
  EXPECT_EQ(of("status_mask").back().args[1].get(1).asInt(), int64_t{1} << kGrace);
  // Out of the revival point's safety, beside a wolf.
  w.place(p, {8, 22});
  onlyMonster(wolfAt({9, 22}));
  const int64_t hp = p.hp;
  // The grace began with the revival, up to 100 ms before now. Stopping 200 ms short of its length
  // keeps the whole run inside it.
  runUntil(now + Combat::kReviveGraceMs - 200);
  EXPECT_EQ(p.hp, hp) << "struck in his grace";
  runUntil(now + 3'000);
  EXPECT_FALSE(p.statusUntilMs.count(kGrace));
  EXPECT_LT(p.hp, hp) << "the grace never ended";
}

// Each case starts at (20, 12) on map 101. A refused teleport is expected to leave the player
// there, so the refusal rows repeat that map and cell.
TEST_F(WorldFeatures, TeleportsGoWhereTheirRowsSayWhenTheWorldAllowsIt) {
  struct Case {
    const char* what;
    std::function<Refusal(World&)> ask;
    Refusal want;
    int mapId;
    Cell at;
  };
  const Case cases[] = {
      {"to the field", [](World& w) { return Teleport::activity(w, 1, 23); }, Refusal::None, 102, {3, 5}},
      {"within the town", [](World& w) { return Teleport::activity(w, 1, 3); }, Refusal::None, 101, {25, 20}},
      {"a row that does not exist", [](World& w) { return Teleport::activity(w, 1, 99999); },
       Refusal::NoSuchTeleport, 101, {20, 12}},
      {"a quest without a teleport", [](World& w) { return Teleport::task(w, 1, 1001, 1); }, Refusal::NoSuchTeleport,
       101, {20, 12}},
      {"a kill quest under way, to its monsters", [](World& w) { return Teleport::task(w, 1, 100104, 1); },
       Refusal::None, 102, {38, 15}},
      {"a kill quest done, to its NPC", [](World& w) { return Teleport::task(w, 1, 100104, 2); }, Refusal::None, 102,
       {3, 4}},
      {"a quest state without a row", [](World& w) { return Teleport::task(w, 1, 100104, 0); },
       Refusal::NoSuchTeleport, 101, {20, 12}},
      {"a level above the role's", [](World& w) { return Teleport::to(w, 1, 80, 102, {3, 5}); },
       Refusal::LevelTooLow, 101, {20, 12}},
      {"a reincarnation level", [](World& w) { return Teleport::to(w, 1, 3000, 102, {3, 5}); },
       Refusal::LevelTooLow, 101, {20, 12}},
      {"a map of no world", [](World& w) { return Teleport::to(w, 1, 1, 999, {3, 5}); }, Refusal::NoDestination,
       101, {20, 12}},
      {"into the pond", [](World& w) { return Teleport::to(w, 1, 1, 102, {24, 15}); },
       Refusal::DestinationBlocked, 101, {20, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    enter(1, 7, 101, {20, 12});
    // Cleared after entering, which itself sends messages that would spoil the count of enter_map
    // and the check that a refusal sends nothing.
    sent.clear();
    EXPECT_EQ(c.ask(w), c.want);
    const World::Player& p = *w.player(1);
    EXPECT_EQ(p.mapId, c.mapId);
    EXPECT_EQ(p.cell, c.at);
    if (c.want != Refusal::None) { EXPECT_TRUE(sent.empty()); }
    if (c.want == Refusal::None && c.mapId != 101) { EXPECT_EQ(of("enter_map").size(), 1u); }
    // Within one map there is no enter_map; the player is moved by a move_to whose fifth argument
    // is 2, the teleport kind.
    if (c.want == Refusal::None && c.mapId == 101) { EXPECT_EQ(of("move_to")[0].args[4].asInt(), 2); }
  }
  // Every shipped task teleport serves a shipped task and lands on a cell one can stand on.
  const Value tasks = gameserver::tables::read(std::string(CLIENT_RES_DIR) + "/config/TaskData.txt", "TaskData").get("tasks");
  const Value rows = gameserver::tables::read(std::string(CLIENT_RES_DIR) + "/config/TaskTeleport.txt", "TaskTeleport");
  ASSERT_TRUE(rows.isTable());
  size_t seen = 0;
  gameserver::tables::eachRow(rows, [&](const core::Key& k, const Value& entry) {
    EXPECT_TRUE(tasks.get(k).isTable()) << "task " << k.asInt() << " does not ship";
    // A task can have several rows, counted from 1. Counting them over all tasks makes an empty
    // table fail at the end instead of passing with nothing checked.
    for (size_t i = 1; i <= entry.size(); ++i, ++seen) {
      const Value row = entry.get(int64_t(i));
      const World::Map* m = w.map(static_cast<int>(row.get("mapid").asInt()));
      ASSERT_NE(m, nullptr) << "task " << k.asInt();
      // The position columns are themselves tables; the first x and the first y form the cell
      // tested.
      EXPECT_TRUE(m->walkable({int(row.get("posx").get(1).asNumber()), int(row.get("posy").get(1).asNumber())}))
          << "task " << k.asInt() << " row " << i;
    }
  });
  EXPECT_GT(seen, 0u);
}

// A player coming into sight is described with the guild it belongs to and
// followed by the title it shows; one without a title sends no title line.
TEST_F(WorldFeatures, PlayersInSightComeWithTheirGuildAndTitle) {
  // The bots must stand in the world before the player enters, so that his first view describes
  // them.
  Bots::populate(w);
  enter(1, 7, 101, {22, 13});
  std::map<int64_t, Sent> roles, titles;
  for (const Sent& r : of("role_info")) roles[r.args[0].asInt()] = r;
  for (const Sent& t : of("title_show_info")) titles[t.args[0].asInt()] = t;
  // Checked before the lookups below, because the map's index operator would add an empty record
  // for a missing role and reading its arguments would run past the end.
  ASSERT_TRUE(roles.count(900000001)) << "the town's first bot stands in sight";
  EXPECT_EQ(roles[900000001].args[6].asInt(), 1);
  EXPECT_EQ(roles[900000001].args[7].asString(), "青龙会");
  ASSERT_TRUE(titles.count(900000001));
  EXPECT_EQ(titles[900000001].args[1].asInt(), 1);
  // Equal sizes also show that the player's own role is not among those described to him, as it
  // has no title.
  EXPECT_EQ(titles.size(), roles.size()) << "each town bot shows a title";
  enter(2, 8, 102, {37, 15});  // next to the field's bot without guild or title
  bool sawPlain = false;
  for (const Sent& r : of("role_info", 2)) {
    if (r.args[0].asInt() != 900000004) continue;
    sawPlain = true;
    EXPECT_EQ(r.args[6].asInt(), 0);
    EXPECT_EQ(r.args[7].asString(), "");
  }
  // Without this the checks in the loop would pass unseen if the plain bot were never in view.
  EXPECT_TRUE(sawPlain);
  for (const Sent& t : of("title_show_info", 2)) EXPECT_NE(t.args[0].asInt(), 900000004);
}

TEST_F(WorldFeatures, ScriptedPlayersAreSeenWalkingByTheRuleAndFighting) {
  Bots::populate(w);
  enter(1, 7, 101, {22, 13});
  enter(2, 8, 102, {6, 10});  // in the safe camp, where no monster fights
  ASSERT_FALSE(of("role_info").empty()) << "a scripted player stands in sight";
  const int64_t bot = of("role_info")[0].args[0].asInt();
  runUntil(kT0 + 30'000);
  std::map<int64_t, std::vector<Sent>> steps;
  // Both connections record their own copy of a step, so the key joins role and connection:
  // 900000001 on connection 1 becomes 9000000011. Mixed together, the copies would look like steps
  // of no distance and no delay.
  for (const Sent& s : sent)
    if (s.name == "move_to" && s.args[0].asInt() >= 900000001) steps[s.args[0].asInt() * 10 + s.connection].push_back(s);
  ASSERT_FALSE(steps.empty());
  EXPECT_TRUE(steps.count(bot * 10 + 1)) << "the town's one walks";
  for (const auto& [who, list] : steps) {
    for (size_t i = 1; i < list.size(); ++i) {
      EXPECT_GE(list[i].at - list[i - 1].at, Bots::kStepMs);
      const Cell a{int(list[i - 1].args[1].asInt()), int(list[i - 1].args[2].asInt())};
      const Cell b{int(list[i].args[1].asInt()), int(list[i].args[2].asInt())};
      EXPECT_EQ(World::distance(a, b), 1);
    }
  }
  bool fought = false;
  // Scripted players have role ids from 900000001 up; the first argument of an attack is the
  // attacker, so monsters' blows and the two entered roles don't count.
  for (const Sent& s : of("attack", 2)) fought = fought || s.args[0].asInt() >= 900000001;
  EXPECT_TRUE(fought) << "the field's ones fight monsters";
}

// The field's scripted players hunt the monsters about their home, but leave
// one an operator placed to stay to the players it was placed for (a road aims
// at it, and a bot that killed it first would take its target away).
struct BotPrey {
  const char* what;
  const char* name;
  bool placedToStay;
  bool fought;
};
// Adds the parameter to the ordinary fixture, so the cases use the same world, clock and helpers.
class ScriptedPlayersHunt : public WorldFeatures, public ::testing::WithParamInterface<BotPrey> {};

TEST_P(ScriptedPlayersHunt, TheMonstersAboutTheirHomeButNotOnePlacedToStay) {
  const BotPrey& c = GetParam();
  Bots::populate(w);
  const Cell near{16, 18};  // two cells from the field's first bot's home
  // Either a new monster is placed to stay or the field's own wolf is moved to the same cell, so
  // both are equally near to the bots and differ in how they came there and in type.
  const int64_t id = c.placedToStay ? w.placeStayingMonster(102, 1020103, near) : wolfAt(near).actorId;
  ASSERT_NE(id, 0);
  // Looks the monster up afresh each time instead of holding a pointer through 30 seconds of
  // ticks, and gives null if it has left the map's list.
  auto find = [&]() -> const World::Monster* {
    for (const World::Monster& m : w.map(102)->monsters)
      if (m.actorId == id) return &m;
    return nullptr;
  };
  ASSERT_NE(find(), nullptr);
  onlyMonster(*find());
  const int64_t fullHp = find()->hp;
  runUntil(kT0 + 30'000);
  const World::Monster* after = find();
  // Missing, dead or short of health each count as having been fought.
  const bool damaged = !after || !after->alive || after->hp < fullHp;
  EXPECT_EQ(damaged, c.fought) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Prey, ScriptedPlayersHunt,
                         ::testing::Values(BotPrey{"a wolf of the field", "Wolf", false, true},
                                           BotPrey{"a beetle placed to stay", "PlacedBeetle", true, false}),
                         [](const ::testing::TestParamInfo<BotPrey>& i) { return std::string(i.param.name); });

TEST_F(WorldFeatures, GatheringTakesItsTimeOnePlayerAtATimeAndAStepInterruptsIt) {
  const World::Interactive* herb = nullptr;
  const World::Interactive* portal = nullptr;
  // Finds the first gatherable object, kind 2, and the first portal, kind 4, on the field. The
  // pointers refer to the world's own entries and are used until the end of the test.
  for (const auto& [id, i] : w.interactives()) {
    if (i.mapId != 102) continue;
    if (i.kind == 2 && !herb) herb = &i;
    if (i.kind == 4 && !portal) portal = &i;
  }
  ASSERT_TRUE(herb && portal);
  const Cell beside{herb->cell.x + 1, herb->cell.y};
  World::Player& p = enter(1, 7, 102, beside);
  // The two players stand on opposite sides of the herb, each one cell away, so either could
  // gather it.
  World::Player& other = enter(2, 8, 102, {herb->cell.x - 1, herb->cell.y});
  struct Case {
    const char* what;
    World::Player* who;
    Cell at;
    int64_t id;
    Refusal want;
  };
  // The order matters: the fourth row leaves the first player gathering, and that is what makes
  // the herb busy for the other in the fifth. The portal row stands on the portal itself, so
  // distance is not the reason for its refusal.
  const Case cases[] = {
      {"two cells off", &p, {herb->cell.x + 2, herb->cell.y}, herb->id, Refusal::TooFar},
      {"a portal", &p, portal->cell, portal->id, Refusal::NotGatherable},
      {"an object of no map", &p, beside, 99999, Refusal::ObjectGone},
      {"beside it", &p, beside, herb->id, Refusal::None},
      {"while another gathers it", &other, other.cell, herb->id, Refusal::Busy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.who->cell = c.at;
    sent.clear();
    EXPECT_EQ(Gather::start(w, *c.who, c.id, now), c.want);
  }
  // The gatherer carries the gathering status, its record naming the object,
  // and the player beside him sees it.
  constexpr int kGathering = ObjectConsts::STATUS_TYPE::STATUS_INTERACTIVE;
  // Reads the gathering bit from the newest status mask a connection got, whoever it is about;
  // with no mask since the last clearing it is false.
  const auto gatheringShown = [&](int connection) {
    const auto masks = of("status_mask", connection);
    return !masks.empty() && (masks.back().args[1].get(1).asInt() >> kGathering & 1) == 1;
  };
  EXPECT_TRUE(p.statusUntilMs.count(kGathering));
  // A step interrupts; the other player may then gather it to the end.
  p.cell = {beside.x + 1, beside.y};
  sent.clear();
  runUntil(now + 100);
  ASSERT_EQ(of("mapinteractive_interrput").size(), 1u);
  EXPECT_FALSE(p.statusUntilMs.count(kGathering)) << "the interrupted gatherer keeps his status";
  EXPECT_FALSE(gatheringShown(1));
  // Accepted at once, which shows that the interruption released the herb and that no waiting time
  // follows it.
  ASSERT_EQ(Gather::start(w, other, herb->id, now), Refusal::None);
  ASSERT_EQ(of("mapinteractive_active", 2).size(), 1u);
  EXPECT_EQ(of("mapinteractive_active", 2)[0].args[1].asInt(), Gather::kGatherMs);
  const auto infos = of("status_info", 2);
  ASSERT_FALSE(infos.empty());
  EXPECT_EQ(infos.back().args[1].asInt(), kGathering);
  EXPECT_EQ(infos.back().args[7].asInt(), herb->id) << "the record names the object";
  EXPECT_TRUE(gatheringShown(2));
  // Stops 100 ms before the announced time, when the herb must still be there; the next run ends
  // exactly on it.
  runUntil(now + Gather::kGatherMs - 100);
  EXPECT_TRUE(of("mapinteractive_disappear", 2).empty());
  runUntil(now + 100);
  ASSERT_EQ(of("mapinteractive_disappear", 2).size(), 1u) << "gathered, it is gone";
  EXPECT_FALSE(other.statusUntilMs.count(kGathering));
  EXPECT_FALSE(gatheringShown(2));
  EXPECT_EQ(Gather::start(w, other, herb->id, now), Refusal::ObjectGone);
  sent.clear();
  // The herb's entry stays in the world while it rests, so its rest time can still be read here,
  // and the same object comes back into view.
  runUntil(now + herb->restMs);
  EXPECT_EQ(of("mapinteractive_in_view", 2).size(), 1u) << "back after its rest";
}

}  // namespace
