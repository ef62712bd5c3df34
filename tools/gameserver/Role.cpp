/*
 * Holds each role's growth in memory, answers the requests that raise it and tells the client the
 * result. The constructor loads the tables, then hooks into the bag for combat power, item use and
 * entry packages, and registers the handlers and the entry hook. Requests follow one pattern:
 * check, pay, raise, then send. The send methods rebuild their messages from the current state, so
 * they must run after the change. Levels live in growth_, soul experience and tower progress in
 * module records, and soul levels in the data of the bag items themselves.
 */
#include "tools/gameserver/Role.h"

#include <algorithm>

#include "config/AttributeConsts.h"
#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "qvgame/bag/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/World.h"

namespace gameserver {

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace MT = GameConsts::MODULE_TYPE;
using namespace AttributeConsts;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
constexpr int64_t kTopMetem = 10;
constexpr int64_t kRenameCard = 5023024;
constexpr int64_t kSoulLevelKey = game::BagConst::ITEM_FIELD_DATA_TYPE::ITEM_SOUL_LEVEL;
constexpr int64_t kJadeStoreKey = game::BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_STORE_SPIRIT_EXP;
constexpr int64_t kZiZhiItems[] = {5080001, 5080002, 5080003};
// Keys above the slot numbers in the soul experience record, whose keys 1 to 8 hold the experience
// of the single slots.
constexpr int64_t kSoulPool = 1000, kSoulHunted = 1001, kSoulHuntsUsed = 100;
// The fields of the static record, in the message's order after role_id and move_speed.
const char* const kStaticFields[] = {"max_hp",   "max_mp",       "max_sp",          "atk_min",     "atk_max",
                                     "matk_min", "matk_max",     "datk_min",        "datk_max",    "def_min",
                                     "def_max",  "mdef_min",     "mdef_max",        "hit",         "flee",
                                     "critical", "critical_damage", "tenacity",     "lucky",       "curse",
                                     "hp_recover", "mp_recover", "maxhp_percent",   "maxmp_percen", "damage_derate_percent",
                                     "damage_deepen", "sp_reduce", "holy_atk",      "fixed_dmg_derate"};

// Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx): three Chinese
// characters take nine bytes and count as 3.
size_t utf8Length(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}
// The tens of look carry the job: 21 gives 2. Without a role the job is 1.
int64_t jobOf(const FeatureContext& ctx) { return ctx.role ? ctx.role->look / 10 : 1; }
void refuse(FeatureContext& ctx, const core::NetMessage& m, Refusal r) { ctx.refused(m.id, r); }
}  // namespace

Character::Character(GameServer& server, Bag& bag, const std::string& resRoot) : server_(server), bag_(bag) {
  // The path is kept as a member because attributeSet reads further tables long after
  // construction.
  cfg_ = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  const std::string& cfg = cfg_;
  metem_ = tables::read(cfg + "MetempsychosisData.txt", "MetempsychosisData");
  noble_ = tables::read(cfg + "NobleData.txt", "NobleData");
  spirit_ = tables::read(cfg + "SpiritData.txt", "SpiritData");
  ziZhiNum_ = tables::read(cfg + "QualificationsnumData.txt", "QualificationsnumData");
  souls_ = tables::read(cfg + "FightSoulUplevelData.txt", "FightSoulUplevelData");
  soulSlots_ = tables::read(cfg + "FightSoulData.txt", "FightSoulData");
  items_ = tables::read(cfg + "ItemTypeData.txt", "ItemTypeData");
  bag_.alsoSendAtEntry(PT::PACKAGE_TYPE_SOUL_EQUIP);
  bag_.alsoSendAtEntry(PT::PACKAGE_TYPE_SOUL);
  for (int64_t pkg : {PT::PACKEGE_TYPE_MASSACRE_EQUIP, PT::PACKAGE_TYPE_DRAGON_STAMP, PT::PACKAGE_TYPE_SH_QL, PT::PACKAGE_TYPE_SJ_QL})
    bag_.alsoSendAtEntry(pkg);
  // The bag asks back for this share of the combat power, which is why growth changes are followed
  // by bag_.refreshAttributes.
  bag_.extraPower = [this](int64_t roleId) { return growthPower(roleId); };
  installGrowth(server);
  installSouls(server);
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) { sendAll(ctx); });
}

// Returns a copy, and a default Growth for an unknown role without storing it. Code that means to
// change the growth uses growth_ directly.
Character::Growth Character::growth(int64_t roleId) const {
  auto it = growth_.find(roleId);
  return it == growth_.end() ? Growth{} : it->second;
}

void Character::setGrowth(int64_t roleId, Growth g) { growth_[roleId] = std::move(g); }

// For example, metemLevel 2, noble 3, spiritLevel 40 and ziZhiCombat 150 give 1000 + 900 + 800 +
// 150 = 2850.
int64_t Character::growthPower(int64_t roleId) const {
  const Growth g = growth(roleId);
  return g.metemLevel * 500 + g.noble * 300 + g.spiritLevel * 20 + g.ziZhiCombat;
}

// The tables are nested by level, then by job. Jobs outside 1 to 3 are clamped, and a level
// without a row gives an empty Value, which the upgrade handlers read as the top being reached.
Value Character::jobRow(const Value& table, int64_t level, const FeatureContext& ctx) const {
  const Value rows = table.get(level);
  return rows.isTable() ? rows.get(std::clamp<int64_t>(jobOf(ctx), 1, 3)) : Value();
}

// The id's leading digits name the table: 30000012 / 10000000 = 3 leads to AttributeData3. A table
// is read at its first use and then kept in attributeTables_.
Value Character::attributeSet(int64_t id) {
  const std::string table = "AttributeData" + std::to_string(id / 10000000);
  auto it = attributeTables_.find(table);
  if (it == attributeTables_.end()) it = attributeTables_.emplace(table, tables::read(cfg_ + table + ".txt", table)).first;
  return it->second.get(id);
}

Value Character::soulLevels(int64_t itemType) const { return souls_.get(itemType); }

int64_t Character::money(FeatureContext& ctx) const {
  const World::Player* p = ctx.world.playerByRole(ctx.roleId);
  return p ? p->money : 0;
}

// ---------------------------------------------------------------- what the client is told

const std::vector<Character::KitPiece>& Character::wornKit() {
  static const std::vector<KitPiece> kit = {
      {PT::PACKEGE_TYPE_lEGEND_EQUIP, 3, 1403061}, {PT::PACKEGE_TYPE_lEGEND_EQUIP, 22, 1422001},
      {PT::PACKEGE_TYPE_MASSACRE_EQUIP, 1, 1601001}, {PT::PACKAGE_TYPE_DRAGON_STAMP, 1, 1701001},
      {PT::PACKAGE_TYPE_SH_QL, 1, 10101011},        {PT::PACKAGE_TYPE_SJ_QL, 1, 11101011},
  };
  return kit;
}

// A role's first entry: the sheet's worn families get their first pieces,
// each into an empty grid only.
void Character::giveWornKit(FeatureContext& ctx) {
  Growth& g = growth_[ctx.roleId];
  if (g.wornKit) return;
  // Set before the pieces are handed out and regardless of how many fit, so a grid that was
  // occupied now is not filled at a later entry.
  g.wornKit = true;
  for (const KitPiece& k : wornKit())
    if (!bag_.package(ctx.roleId, k.package).count(k.grid)) bag_.add(ctx, k.package, k.itemType, {}, 100, k.grid);
}

// The worn kit goes first, so that the attribute messages after it are built with the pieces
// already in the bag.
void Character::sendAll(FeatureContext& ctx) {
  giveWornKit(ctx);
  sendGrowthAttributes(ctx);
  sendStatic(ctx);
  sendZiZhi(ctx);
  ctx.send("user_noble_info", {L(ctx.roleId), L(growth(ctx.roleId).noble)});
  for (int64_t type : {MT::MODULE_TYPE_SOUL_EXP, MT::MODULE_TYPE_MONSTER_TOWER, MT::MODULE_TYPE_SKY_GOD_TOWER})
    ctx.sendModule(type);
}

// Sends types and values as two parallel arrays. Level, experience and money come from the world's
// player and are left out when there is none; the three growth values go out in either case.
void Character::sendGrowthAttributes(FeatureContext& ctx) {
  const Growth g = growth(ctx.roleId);
  const World::Player* p = ctx.world.playerByRole(ctx.roleId);
  // Type 27 carries spiritExp; the order here must match the values below.
  std::vector<Value> types = {L(_ROLEATTRIB_METEM_LEVEL), L(_ROLEATTRIB_SPIRIT_LEVEL), L(27)};
  std::vector<Value> values = {L(g.metemLevel), L(g.spiritLevel), L(g.spiritExp)};
  if (p) {
    for (auto [t, v] : {std::pair{_ROLEATTRIB_LEVEL, p->level}, {_ROLEATTRIB_EXP, p->exp}, {_ROLEATTRIB_MONEY, p->money}}) {
      types.push_back(L(t));
      values.push_back(L(v));
    }
  }
  Value t = Value::array(), v = Value::array();
  for (size_t i = 0; i < types.size(); ++i) {
    t.push(types[i]);
    v.push(values[i]);
  }
  ctx.send("role_attributes", {L(ctx.roleId), t, v});
  bag_.refreshAttributes(ctx);
}

// Recomputes the whole sheet on each call: base values from the level, plus the attribute sets of
// metempsychosis, noble rank, inner power and each worn soul. At level 30 the base gives max_hp
// 100 + 600 = 700 and atk 60 to 120. Nothing is carried over from an earlier call, so no bonus can
// add up twice.
void Character::sendStatic(FeatureContext& ctx) {
  const Growth g = growth(ctx.roleId);
  const World::Player* p = ctx.world.playerByRole(ctx.roleId);
  const int64_t level = p ? p->level : 1;
  std::map<std::string, int64_t> sum = {{"max_hp", 100 + level * 20}, {"max_mp", 50 + level * 10},
                                        {"atk_min", level * 2},       {"atk_max", level * 4},
                                        {"def_min", level},           {"def_max", level * 2},
                                        {"hit", 100},                 {"flee", 50}};
  auto addSet = [&](int64_t id, int64_t weight) {
    // Drops ids of zero or less, so a row that yields no attribute_id adds nothing.
    if (id <= 0 || weight <= 0) return;
    const Value set = attributeSet(id);
    for (const char* f : kStaticFields) {
      const std::string base = std::string("base_") + f;
      // A set may name a field plainly or with the base_ prefix; both are added.
      sum[f] += (set.get(f).asInt() + set.get(base).asInt()) * weight;
    }
  };
  addSet(jobRow(metem_, g.metemLevel, ctx).get("attribute_id").asInt(), 1);
  addSet(jobRow(noble_, g.noble, ctx).get("attribute_id").asInt(), 1);
  addSet(spirit_.get(g.spiritLevel).get("attribute_id").asInt(), 1);
  for (const auto& [grid, soul] : bag_.package(ctx.roleId, PT::PACKAGE_TYPE_SOUL_EQUIP)) {
    // A soul without stored level data counts as level 1; uplevel_soul and item_resolve use the
    // same default.
    const int64_t lv = soul.data.count(kSoulLevelKey) ? soul.data.at(kSoulLevelKey) : 1;
    addSet(soulLevels(soul.type).get(lv).get("attribute_id").asInt(), 1);
  }
  std::vector<Value> args = {L(ctx.roleId), L(10000)};
  // The message has no field names, so kStaticFields alone fixes the positions; fields that no
  // source touched go out as 0.
  for (const char* f : kStaticFields) args.push_back(L(sum[f]));
  ctx.send("role_static_info", args);
}

void Character::sendZiZhi(FeatureContext& ctx) {
  const Growth g = growth(ctx.roleId);
  Value items = Value::array(), uses = Value::array();
  for (int64_t item : kZiZhiItems) {
    items.push(L(item));
    uses.push(L(g.ziZhiUses.count(item) ? g.ziZhiUses.at(item) : 0));
  }
  ctx.send("qulifications_info", {L(g.ziZhiCombat), items, uses});
}

// ---------------------------------------------------------------- growth requests

void Character::installGrowth(GameServer& server) {
  registrations_.addHandler(server, "set_newname", [this](FeatureContext& ctx, const core::NetMessage& m) {
    const std::string name = m.get("name").toText();
    const size_t n = utf8Length(name);
    // Control characters and the markup characters are refused, since the name is sent on to other
    // clients. The cast matters: where char is signed, the bytes of a Chinese name are negative
    // and would fall below 0x20.
    const bool plain = std::none_of(name.begin(), name.end(), [](char c) {
      return static_cast<unsigned char>(c) < 0x20 || c == '<' || c == '>' || c == '&' || c == '"' || c == '\'';
    });
    if (n < 3 || n > 7 || !plain) return refuse(ctx, m, Refusal::NameRefused);
    if (ctx.role && ctx.role->name == name) return refuse(ctx, m, Refusal::NameTaken);
    // The card is only counted here and taken after the rename succeeded, so a name refused by
    // lockedRename does not cost a card.
    if (bag_.countOf(ctx.roleId, kRenameCard) < 1) return refuse(ctx, m, Refusal::TooFewMaterials);
    if (!server_.lockedRename(ctx.roleId, name)) return refuse(ctx, m, Refusal::NameTaken);
    bag_.takeByType(ctx, kRenameCard, 1);
    // The new name reaches the role and everyone who sees it as the role's record.
    World::Player* p = ctx.world.mutablePlayerByRole(ctx.roleId);
    if (!p) return;
    p->name = name;
    const std::vector<Value> info = {L(ctx.roleId), Value(name), L(p->look), L(p->cell.x), L(p->cell.y), L(4),
                                     L(p->guildId), Value(p->guildName)};
    ctx.world.toWatchers(ctx.roleId, "role_info", info);
  });

  registrations_.addHandler(server, "up_metempsychosis_level", [this](FeatureContext& ctx, const core::NetMessage& m) {
    Growth& g = growth_[ctx.roleId];
    World::Player* p = ctx.world.mutablePlayerByRole(ctx.roleId);
    if (!p) return refuse(ctx, m, Refusal::NotRunning);
    if (g.metemLevel >= kTopMetem) return refuse(ctx, m, Refusal::TopLevel);
    // The row of the next level holds the conditions and the price, not the row of the current
    // one.
    const Value row = jobRow(metem_, g.metemLevel + 1, ctx);
    if (!row.isTable()) return refuse(ctx, m, Refusal::TopLevel);
    if (p->level < row.get("req_user_level").asInt()) return refuse(ctx, m, Refusal::LevelTooLow);
    // The two towers keep their progress under different keys, 1 for the monster tower and 0 for
    // the sky tower.
    const int64_t monster = ctx.module(MT::MODULE_TYPE_MONSTER_TOWER).ints[1];
    const int64_t sky = ctx.module(MT::MODULE_TYPE_SKY_GOD_TOWER).ints[0];
    if (monster < row.get("req_monster_tower_layer").asInt() || sky < row.get("req_sky_tower_layer").asInt())
      return refuse(ctx, m, Refusal::TooFewTowerFloors);
    const int64_t gold = row.get("req_bind_gold").asInt();
    if (p->money < gold) return refuse(ctx, m, Refusal::NotEnoughMoney);
    p->money -= gold;
    ++g.metemLevel;
    // The rise costs character level: the player drops to rollback_level, but not below 1. Both
    // sends follow because the level feeds the attributes and the static sheet.
    p->level = std::max<int64_t>(1, row.get("rollback_level").asInt());
    sendGrowthAttributes(ctx);
    sendStatic(ctx);
  });

  // Aptitude pills: one use raises the aptitude combat, up to the band's limit.
  for (size_t k = 0; k < 3; ++k) {
    // The hooks outlive this loop, so they capture item and k by value.
    const int64_t item = kZiZhiItems[k];
    bag_.setUseHook(item, [this, item, k](FeatureContext& ctx) -> std::optional<int64_t> {
      Growth& g = growth_[ctx.roleId];
      // Bands cover ten levels each: levels 0 to 10 give band 1, 11 would give 2, and the result
      // stays within 1 to 12.
      const int64_t band = std::clamp<int64_t>((std::max<int64_t>(g.metemLevel, 1) + 9) / 10, 1, 12);
      int64_t limit = 0;
      tables::eachRow(ziZhiNum_, [&](const core::Key&, const Value& row) {
        if (row.get("level").asInt() == band && row.get("itemtype").asInt() == item) limit = row.get("use_num_limit").asInt();
      });
      // The limit stays 0 when no row fits the band and the pill, so such a pill is refused.
      // Returning an error number refuses the use, nullopt lets it pass.
      if (g.ziZhiUses[item] >= limit) return errorNo(Refusal::UseLimit);
      ++g.ziZhiUses[item];
      // The three pills add 50, 100 and 150.
      g.ziZhiCombat += 50 * static_cast<int64_t>(k + 1);
      sendZiZhi(ctx);
      bag_.refreshAttributes(ctx);
      return std::nullopt;
    });
  }

  registrations_.addHandler(server, "up_noble_level", [this](FeatureContext& ctx, const core::NetMessage& m) {
    Growth& g = growth_[ctx.roleId];
    const Value row = jobRow(noble_, g.noble + 1, ctx);
    if (!row.isTable()) return refuse(ctx, m, Refusal::TopLevel);
    if (bag_.combatPower(ctx) < row.get("level_req_combat").asInt()) return refuse(ctx, m, Refusal::CombatTooLow);
    // Comes after the combat check because it already consumes the materials; nothing may refuse
    // after it.
    if (!bag_.takeByType(ctx, row.get("level_up_item").asInt(), row.get("level_up_nums").asInt()))
      return refuse(ctx, m, Refusal::TooFewMaterials);
    ++g.noble;
    // Goes to everyone who sees the role, whereas the static sheet after it goes through ctx.
    ctx.world.toWatchers(ctx.roleId, "user_noble_info", {L(ctx.roleId), L(g.noble)});
    sendStatic(ctx);
    bag_.refreshAttributes(ctx);
  });

  // Inner power rises as many levels as the experience held pays for, up to the asked cap.
  registrations_.addHandler(server, "up_spirit_level", [this](FeatureContext& ctx, const core::NetMessage& m) {
    Growth& g = growth_[ctx.roleId];
    // The client's wish can lower the cap but not lift it above kSpiritCap.
    const int64_t cap = std::min<int64_t>(kSpiritCap, m.get("max_level").asInt());
    int64_t rose = 0;
    // Each level is paid for separately. With 250 experience and rows costing 100, 120 and 150,
    // two levels rise and 30 remains for later.
    while (g.spiritLevel < cap) {
      const Value row = spirit_.get(g.spiritLevel + 1);
      if (!row.isTable() || g.spiritExp < row.get("exp").asInt()) break;
      g.spiritExp -= row.get("exp").asInt();
      ++g.spiritLevel;
      ++rose;
    }
    if (rose == 0) return refuse(ctx, m, g.spiritLevel >= cap ? Refusal::TopLevel : Refusal::SoulExpShort);
    sendGrowthAttributes(ctx);
    sendStatic(ctx);
  });

  registrations_.addHandler(server, "take_sp_item_exp", [this](FeatureContext& ctx, const core::NetMessage& m) {
    const auto found = bag_.itemOf(ctx.roleId, PT::PACKAGE_TYPE_NORMAL, m.get("item_id").asInt());
    // Dividing by 10 accepts the types 5044000 to 5044009, whatever the last digit.
    if (!found || found->second.type / 10 != 504400) return refuse(ctx, m, Refusal::NotOwner);
    const Bag::Item& jade = found->second;
    // Read out before the jade is taken, as this amount is credited afterwards. A jade without
    // stored data counts as empty.
    const int64_t stored = jade.data.count(kJadeStoreKey) ? jade.data.at(kJadeStoreKey) : 0;
    const int64_t capacity = items_.get(jade.type).get("value").asInt();
    if (stored < capacity) return refuse(ctx, m, Refusal::NotFull);
    // The jade asked for goes, not another of its grade.
    if (!bag_.takeOut(ctx, jade.id, 1)) return refuse(ctx, m, Refusal::NotOwner);
    // Credited only once the jade has really left the bag, so one jade cannot pay twice.
    growth_[ctx.roleId].spiritExp += stored;
    sendGrowthAttributes(ctx);
  });
}

// ---------------------------------------------------------------- war souls

void Character::installSouls(GameServer& server) {
  registrations_.addHandler(server, "equip_fight_soul", [this](FeatureContext& ctx, const core::NetMessage& m) {
    const int64_t slot = m.get("slot").asInt();
    const auto found = bag_.itemOf(ctx.roleId, PT::PACKAGE_TYPE_SOUL, m.get("item_id").asInt());
    if (!found) return refuse(ctx, m, Refusal::NotOwner);
    // A soul's type encodes its slot: 4090302 / 1000 = 4090 marks a soul, and 4090302 / 100 % 10 =
    // 3 means that it fits slot 3 only.
    if (found->second.type / 1000 != 4090 || found->second.type / 100 % 10 != slot) return refuse(ctx, m, Refusal::NotASoul);
    const World::Player* p = ctx.world.playerByRole(ctx.roleId);
    // Puts both levels on one scale, the one open_level is compared with: metemLevel 2 at level 45
    // gives 2045, which ranks above any level below 1000 in an earlier metempsychosis.
    const int64_t all = growth(ctx.roleId).metemLevel * 1000 + (p ? p->level : 1);
    if (slot < 1 || slot > 8 || soulSlots_.get(slot).get("open_level").asInt() > all)
      return refuse(ctx, m, Refusal::SoulSlotLocked);
    bag_.move(ctx, PT::PACKAGE_TYPE_SOUL, found->second.id, PT::PACKAGE_TYPE_SOUL_EQUIP, slot);
    sendStatic(ctx);
  });

  registrations_.addHandler(server, "uplevel_soul", [this](FeatureContext& ctx, const core::NetMessage& m) {
    const int64_t slot = m.get("slot").asInt();
    const auto worn = bag_.package(ctx.roleId, PT::PACKAGE_TYPE_SOUL_EQUIP);
    auto it = worn.find(slot);
    if (it == worn.end()) return refuse(ctx, m, Refusal::NotASoul);
    const int64_t level = it->second.data.count(kSoulLevelKey) ? it->second.data.at(kSoulLevelKey) : 1;
    const Value levels = soulLevels(it->second.type);
    // The soul's own table sets its top level: the number of rows.
    if (level >= static_cast<int64_t>(levels.size())) return refuse(ctx, m, Refusal::TopLevel);
    ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_SOUL_EXP);
    // Experience already in the slot counts first and the pool pays the rest. With req_exp 300 and
    // 80 in the slot, 220 is needed, and a pool of 500 falls to 280.
    const int64_t need = levels.get(level + 1).get("req_exp").asInt() - rec.ints[slot];
    if (rec.ints[kSoulPool] < need) return refuse(ctx, m, Refusal::SoulExpShort);
    // When the slot alone covers the price, need is negative; max keeps the pool from growing by
    // the difference.
    rec.ints[kSoulPool] -= std::max<int64_t>(0, need);
    rec.ints[slot] = 0;
    bag_.setData(ctx, PT::PACKAGE_TYPE_SOUL_EQUIP, it->second.id, kSoulLevelKey, level + 1);
    ctx.sendModule(MT::MODULE_TYPE_SOUL_EXP);
    sendStatic(ctx);
  });

  registrations_.addHandler(server, "hunt_fight_soul", [this](FeatureContext& ctx, const core::NetMessage& m) {
    const int64_t kind = m.get("kind").asInt();
    if (kind != 1) return refuse(ctx, m, Refusal::NotEnoughMoney);  // ingot hunts: this server sells no ingots
    World::Player* p = ctx.world.mutablePlayerByRole(ctx.roleId);
    if (!p) return refuse(ctx, m, Refusal::NotRunning);
    // A full soul bag is refused before any coins or free hunts are spent.
    if (bag_.package(ctx.roleId, PT::PACKAGE_TYPE_SOUL).size() >= static_cast<size_t>(kSoulBagSize))
      return refuse(ctx, m, Refusal::BagFull);
    ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_SOUL_EXP);
    // Each monster tower floor gives one free hunt; once they are used up, a hunt costs
    // kHuntCoins.
    const int64_t free = ctx.module(MT::MODULE_TYPE_MONSTER_TOWER).ints[1] - rec.ints[kSoulHuntsUsed];
    if (free <= 0) {
      if (p->money < kHuntCoins) return refuse(ctx, m, Refusal::NotEnoughMoney);
      p->money -= kHuntCoins;
    }
    ++rec.ints[kSoulHuntsUsed];
    Growth& g = growth_[ctx.roleId];
    // The result follows the role's hunt count, not chance. Count 0 gives slot 1 and quality 1
    // (type 4090101), count 9 gives slot 2 and quality 1 (4090201). As 8 and 3 share no factor, 24
    // hunts in a row yield every pair once.
    const int64_t slot = g.hunts % 8 + 1, quality = g.hunts % 3 + 1;
    ++g.hunts;
    const int64_t type = 4090000 + 100 * slot + quality;
    bag_.add(ctx, PT::PACKAGE_TYPE_SOUL, type, {{kSoulLevelKey, 1}}, kSoulBagSize);
    rec.ints[kSoulHunted] = type;
    ctx.sendModule(MT::MODULE_TYPE_SOUL_EXP);
    // The hunted type is cleared after it was sent, so that later sends of this record do not
    // report the same soul again.
    rec.ints[kSoulHunted] = 0;
    sendGrowthAttributes(ctx);
  });

  registrations_.addHandler(server, "item_resolve", [this](FeatureContext& ctx, const core::NetMessage& m) {
    const auto found = bag_.itemOf(ctx.roleId, PT::PACKAGE_TYPE_SOUL, m.get("item_id").asInt());
    if (!found) return refuse(ctx, m, Refusal::NotOwner);
    const Bag::Item& soul = found->second;
    const int64_t level = soul.data.count(kSoulLevelKey) ? soul.data.at(kSoulLevelKey) : 1;
    ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_SOUL_EXP);
    // The last digit of the type is the quality: type 4090302 at level 4 returns 20 * 2 * 4 = 160
    // to the pool that uplevel_soul draws from.
    rec.ints[kSoulPool] += 20 * (soul.type % 10) * level;
    bag_.remove(ctx, PT::PACKAGE_TYPE_SOUL, soul.id);
    ctx.sendModule(MT::MODULE_TYPE_SOUL_EXP);
  });
}

}  // namespace gameserver
