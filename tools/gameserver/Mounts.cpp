/*
 * Runs the messages by which a role raises, dresses and rides its mount and wings, sockets skill
 * books and stars up deputy gear, with one Record per role in memory. The constructor reads the
 * config tables and registers the handlers; apart from wearing gear, they run through a wrapper
 * that locks mu_ and hands over the sender's Record. A handler checks the request against the
 * tables, takes the price from the bag, and only then changes levels or sockets and sends the new
 * state. Wearing gear is chained in front of the handler registered earlier.
 */
#include "tools/gameserver/Mounts.h"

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
// The cast settles on one integer type for Value's constructor, as int64_t is long on some
// platforms and long long on others.
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
Value list(const std::vector<int64_t>& v) {
  Value out = Value::array();
  for (int64_t x : v) out.push(L(x));
  return out;
}
// The attribute sendRide publishes: the look ridden, or 0 on foot.
constexpr int64_t kAttrRide = 29;
// A tier spans 11 levels, stars 0 to 10: level 10 is the top star of the first tier and level 11
// opens the second.
constexpr int64_t kMaxStar = 10;
constexpr int64_t kAttrGold = AttributeConsts::_ROLEATTRIB_GOLD;
constexpr int64_t kDeputyLevel = game::BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIEDL_DATA_DEPUTY_LEVEL;
// The profession of the role's look (its tens).
int64_t profOf(const FeatureContext& ctx) { return ctx.role ? ctx.role->look / 10 : 1; }
// Skins 100 to 199 are the mount's and the rest count as the wings': 105 / 100 is 1, 203 / 100 is
// 2. This decides which owned list and which look a skin touches.
bool isMountSkin(int64_t skin) { return skin / 100 == 1; }
}  // namespace

Mounts::Mounts(GameServer& server, Bag& bag, const std::string& resRoot) : bag_(bag) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  horses_ = tables::read(cfg + "HorseData.txt", "HorseData");
  wings_ = tables::read(cfg + "WingsData.txt", "WingsData");
  skins_ = tables::read(cfg + "AppearSkinData.txt", "AppearSkinData");
  parts_ = tables::read(cfg + "AppearanceData.txt", "AppearanceData");
  books_ = tables::read(cfg + "HWMagicData.txt", "HWMagicData");
  unlocks_ = tables::read(cfg + "HWMagicUnlockData.txt", "HWMagicUnlockData");
  items_ = tables::read(cfg + "ItemTypeData.txt", "ItemTypeData");
  stars_ = tables::read(cfg + "deputyUplevelData.txt", "deputyUplevelData");
  // The deputy gear the mount and the wing wear goes to the client with the bag.
  bag.alsoSendAtEntry(GameConsts::PACKAGE_TYPE::PACKEGE_TYPE_HORSE_EQUIP);
  bag.alsoSendAtEntry(GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_WING_EQUIP);
  // Must be read before the next line registers onWear under the same name, or the hand-on would
  // lead back to onWear itself.
  nextWear_ = server.handler("wear_equip");
  registrations_.addHandler(server, "wear_equip", [this](FeatureContext& c, const core::NetMessage& m) { onWear(c, m); });

  // Wraps a handler body so that it runs with mu_ held and gets the role's Record, made empty at
  // first use. The mutex is not recursive, so nothing a body reaches, bag calls and rebirthsOf
  // included, may call record(), setHorse(), setWing() or setGold() on the same thread.
  auto with = [this](auto body) {
    return [this, body](FeatureContext& ctx, const core::NetMessage& m) {
      std::lock_guard<std::mutex> lock(mu_);
      body(ctx, m, of(ctx.roleId));
    };
  };

  // 1 one star, 2 activation, 3 the next tier.
  registrations_.addHandler(server, "horse_advance", with([this](FeatureContext& ctx, const core::NetMessage& m, Record& r) {
    const int64_t kind = m.get("kind").asInt();
    const int64_t top = maxLevel(horses_);
    if (kind == 2) {
      if (r.horseStatus != 0) return ctx.refused(m.id, Refusal::ActivatedAlready);
      r.horseStatus = 1;
      // Activation is free and lifts level 0 to 1, but keeps a higher level.
      r.horseLevel = std::max<int64_t>(r.horseLevel, 1);
      r.horseId = horses_.get(r.horseLevel).get("skin_id").asInt();
      return sendHorse(ctx, r, true);
    }
    if (kind != 1 && kind != 3) return ctx.refused(m.id, Refusal::BadCount);
    if (r.horseStatus == 0) return ctx.refused(m.id, Refusal::NotActivated);
    if (r.horseLevel >= top) return ctx.refused(m.id, Refusal::AtTopLevel);
    const bool atTopStar = r.horseLevel % 11 == kMaxStar;
    // A plain star is refused at the top star and a tier step anywhere else: from level 9 only
    // kind 1 leads on, to 10, and from 10 only kind 3, to 11.
    if ((kind == 3) != atTopStar) return ctx.refused(m.id, Refusal::BadCount);
    const Value next = horses_.get(r.horseLevel + 1);
    const int64_t need = next.get("level_up_nums").asInt();
    // The price stands in the row of the level to be reached. A row that asks for nothing skips
    // the bag.
    if (need > 0 && !bag_.takeItems(ctx, {{next.get("level_up_item").asInt(), need}}))
      return ctx.refused(m.id, Refusal::TooFewMaterials);
    // A look without a row in the skin table came from the level and follows it upwards; a
    // transform skin stays on.
    const bool ordinaryLook = !skins_.get(r.horseId).isTable();
    ++r.horseLevel;
    if (ordinaryLook) r.horseId = next.get("skin_id").asInt();
    sendHorse(ctx, r, true);
    // The level may have changed the look, so those who see the rider get it again.
    if (r.riding) sendRide(ctx, r);
  }));

  // The look the client names is not read: the server rides its own.
  registrations_.addHandler(server, "ride_horse", with([this](FeatureContext& ctx, const core::NetMessage& m, Record& r) {
    // Zero means getting off, any other number getting on.
    const bool mount = m.get("look").asInt() != 0;
    if (mount && r.horseStatus == 0) return ctx.refused(m.id, Refusal::NotActivated);
    // Getting off while on foot changes nothing and is not answered.
    if (!mount && !r.riding) return;
    r.riding = mount;
    sendRide(ctx, r);
  }));

  // Wings need no activation: a Record starts at wing level 0 and the first advance buys row 1.
  // One message is one level, with no separate step between tiers.
  registrations_.addHandler(server, "wings_advance", with([this](FeatureContext& ctx, const core::NetMessage& m, Record& r) {
    if (r.wingLevel >= maxLevel(wings_)) return ctx.refused(m.id, Refusal::AtTopLevel);
    const Value next = wings_.get(r.wingLevel + 1);
    const int64_t need = next.get("level_up_nums").asInt();
    if (need > 0 && !bag_.takeItems(ctx, {{next.get("level_up_item").asInt(), need}}))
      return ctx.refused(m.id, Refusal::TooFewMaterials);
    const bool ordinaryLook = !skins_.get(r.wingsId).isTable();
    ++r.wingLevel;
    if (ordinaryLook) r.wingsId = next.get("skin_id").asInt();
    sendWing(ctx, r);
  }));

  registrations_.addHandler(server, "advance_appearance", with([this](FeatureContext& ctx, const core::NetMessage& m, Record& r) {
    const int64_t skin = m.get("skin_id").asInt(), pos = m.get("pos").asInt(), count = m.get("count").asInt();
    const Value row = parts_.get(skin).get(pos);
    if (!row.isTable() || pos < 1 || pos > 6 || count < 1) return ctx.refused(m.id, Refusal::BadCount);
    // The reference stays good across the bag call, since std::map does not move its elements. A
    // part not raised before starts at 0.
    int64_t& level = r.parts[skin][pos];
    if (level >= kPartMax) return ctx.refused(m.id, Refusal::AtTopLevel);
    // Cuts the request to what is left below the cap and charges just that: at level 97 with a
    // count of 5, n is 2 and two items are taken.
    const int64_t n = std::min(count, kPartMax - level);
    if (!bag_.takeItems(ctx, {{row.get("req_item_type").asInt(), n}}))
      return ctx.refused(m.id, Refusal::TooFewMaterials);
    level += n;
    sendParts(ctx, r, skin);
  }));

  registrations_.addHandler(server, "active_skin", with([this](FeatureContext& ctx, const core::NetMessage& m, Record& r) {
    const int64_t skin = m.get("skin_id").asInt();
    if (!skins_.get(skin).isTable()) return ctx.refused(m.id, Refusal::BadCount);
    std::vector<int64_t>& owned = isMountSkin(skin) ? r.vecSkin : r.vecSkins;
    if (std::find(owned.begin(), owned.end(), skin) != owned.end())
      return ctx.refused(m.id, Refusal::ActivatedAlready);
    // The six parts are the real price of a skin: each must have been raised to at least 1 through
    // advance_appearance, and nothing more is taken here.
    for (int64_t p = 1; p <= 6; ++p)
      if (r.parts[skin][p] < 1) return ctx.refused(m.id, Refusal::NotActivated);
    // Owning is not wearing: the look in use stays until appear_skin changes it.
    owned.push_back(skin);
    if (isMountSkin(skin)) sendHorse(ctx, r, false);
    else sendWing(ctx, r);
  }));

  registrations_.addHandler(server, "appear_skin", with([this](FeatureContext& ctx, const core::NetMessage& m, Record& r) {
    const int64_t skin = m.get("skin_id").asInt();
    const bool wear = m.get("wear").asBool();
    const bool mount = isMountSkin(skin);
    const std::vector<int64_t>& owned = mount ? r.vecSkin : r.vecSkins;
    if (std::find(owned.begin(), owned.end(), skin) == owned.end())
      return ctx.refused(m.id, Refusal::NotActivated);
    if (mount) {
      if (r.horseStatus == 0) return ctx.refused(m.id, Refusal::NotActivated);
      // Taking the skin off brings back the look of the present level, which may have risen while
      // the skin was worn.
      r.horseId = wear ? skin : horses_.get(r.horseLevel).get("skin_id").asInt();
      sendHorse(ctx, r, false);
      if (r.riding) sendRide(ctx, r);
    } else {
      r.wingsId = wear ? skin : wings_.get(r.wingLevel).get("skin_id").asInt();
      sendWing(ctx, r);
    }
  }));

  registrations_.addHandler(server, "active_hw_magic", with([this](FeatureContext& ctx, const core::NetMessage& m, Record& r) {
    const int64_t type = m.get("type").asInt(), pos = m.get("pos").asInt(), item = m.get("item_type").asInt();
    if ((type != 1 && type != 2) || pos < 1 || pos > 5) return ctx.refused(m.id, Refusal::BadCount);
    const int64_t prof = profOf(ctx);
    // The level 1 row must exist for the role's profession, so a book of another profession is
    // refused like an item that is no book. The same row gives the price below.
    if (!isBookOf(item, type) || !bookRow(item, 1, prof).isTable()) return ctx.refused(m.id, Refusal::NotABook);
    const int64_t level = type == 1 ? r.horseLevel : r.wingLevel;
    const Value slot = unlocks_.get(type).get(pos);
    // A slot without an unlock row asks for level 1, so books always need a mount or wings above
    // level 0.
    if (level < (slot.isTable() ? slot.get("req_level").asInt() : 1)) return ctx.refused(m.id, Refusal::SlotLocked);
    auto& books = r.books[type];
    if (books.count(pos) && books[pos].level > 0) return ctx.refused(m.id, Refusal::SlotTaken);
    // The kind is the hundreds and tens of the item type: 5101234 / 10 % 100 is 23, so 5101234 and
    // 5101235 are one kind. A kind may fill one slot only.
    for (const auto& [p, b] : books)
      if (b.level > 0 && b.itemType / 10 % 100 == item / 10 % 100) return ctx.refused(m.id, Refusal::SlotTaken);
    if (!bag_.takeItems(ctx, {{item, bookRow(item, 1, prof).get("req_num").asInt()}}))
      return ctx.refused(m.id, Refusal::TooFewMaterials);
    books[pos] = {item, 1};
    sendBooks(ctx, r, type);
  }));

  // A socketed book gives way to a better one of its kind, or to a kind socketed nowhere.
  registrations_.addHandler(server, "replace_hw_magic", with([this](FeatureContext& ctx, const core::NetMessage& m, Record& r) {
    const int64_t type = m.get("type").asInt(), pos = m.get("pos").asInt(), item = m.get("item_type").asInt();
    const int64_t prof = profOf(ctx);
    auto& books = r.books[type];
    if (!books.count(pos) || books[pos].level < 1) return ctx.refused(m.id, Refusal::NotActivated);
    if (!isBookOf(item, type) || !bookRow(item, 1, prof).isTable()) return ctx.refused(m.id, Refusal::NotABook);
    const Book old = books[pos];
    const int64_t kind = item / 10 % 100;
    bool socketed = false;
    for (const auto& [p, b] : books) socketed = socketed || (b.level > 0 && b.itemType / 10 % 100 == kind);
    // When the kind is socketed already, the swap must hit the very slot that holds it and bring a
    // higher quality; otherwise one kind would sit in two slots. A kind socketed nowhere may come
    // in at any quality.
    if (socketed && (old.itemType / 10 % 100 != kind || quality(item) <= quality(old.itemType)))
      return ctx.refused(m.id, Refusal::SlotTaken);
    const int64_t price = removalPrice(quality(old.itemType));
    if (r.gold < price) return ctx.refused(m.id, Refusal::NotEnoughMoney);
    if (!bag_.takeItems(ctx, {{item, bookRow(item, 1, prof).get("req_num").asInt()}}))
      return ctx.refused(m.id, Refusal::TooFewMaterials);
    // The new copies are already taken at this point, so they are handed back if the bag refuses
    // the old ones. Gold and socket change only after the bag has accepted.
    if (auto refused = bag_.giveItem(ctx, old.itemType, spentCopies(old.itemType, old.level, prof))) {
      bag_.giveItem(ctx, item, bookRow(item, 1, prof).get("req_num").asInt());
      return ctx.refused(m.id, Refusal::BagFull);
    }
    r.gold -= price;
    ctx.send("role_attribute", {L(ctx.roleId), L(kAttrGold), L(r.gold)});
    // The new book starts at level 1 whatever the old one had reached; that progress went back as
    // copies.
    books[pos] = {item, 1};
    sendBooks(ctx, r, type);
  }));

  registrations_.addHandler(server, "forget_hw_magic", with([this](FeatureContext& ctx, const core::NetMessage& m, Record& r) {
    const int64_t type = m.get("type").asInt(), pos = m.get("pos").asInt();
    auto& books = r.books[type];
    if (!books.count(pos) || books[pos].level < 1) return ctx.refused(m.id, Refusal::NotActivated);
    const Book old = books[pos];
    const int64_t price = removalPrice(quality(old.itemType));
    if (r.gold < price) return ctx.refused(m.id, Refusal::NotEnoughMoney);
    // Comes before gold and slot are touched, so a bag that refuses the copies leaves the book
    // socketed and the gold unspent.
    if (bag_.giveItem(ctx, old.itemType, spentCopies(old.itemType, old.level, profOf(ctx))))
      return ctx.refused(m.id, Refusal::BagFull);
    r.gold -= price;
    ctx.send("role_attribute", {L(ctx.roleId), L(kAttrGold), L(r.gold)});
    books.erase(pos);
    sendBooks(ctx, r, type);
  }));

  // Three books of one quality (4 or 5) become a random book of that quality.
  registrations_.addHandler(server, "trans_hw_magic", with([this](FeatureContext& ctx, const core::NetMessage& m, Record&) {
    const std::vector<int64_t> types = m.intList("item_types"), counts = m.intList("counts");
    if (types.empty() || types.size() != counts.size()) return ctx.refused(m.id, Refusal::BadCount);
    std::map<int64_t, int64_t> take;
    // q stays 0 until the first book sets it; the later ones must match it.
    int64_t total = 0, q = 0;
    for (size_t i = 0; i < types.size(); ++i) {
      // A type named twice is refused, because the map would keep only its last count while total
      // added both.
      if (counts[i] < 1 || take.count(types[i])) return ctx.refused(m.id, Refusal::BadCount);
      if (!isBookOf(types[i], 1) && !isBookOf(types[i], 2)) return ctx.refused(m.id, Refusal::NotABook);
      if (q != 0 && quality(types[i]) != q) return ctx.refused(m.id, Refusal::NotAMaterial);
      q = quality(types[i]);
      take[types[i]] = counts[i];
      total += counts[i];
    }
    // Three may be reached in several ways, such as counts 2 and 1 of two types or 3 of a single
    // one.
    if (total != 3 || (q != 4 && q != 5)) return ctx.refused(m.id, Refusal::BadCount);
    std::vector<int64_t> pool;
    // Mount and wing books share the pool, whichever the three were, so one side's books can turn
    // into the other's. Asking for level 1 keeps the rows of a book's higher levels from listing
    // it again.
    for (int64_t type = 1; type <= 2; ++type) {
      const Value rows = books_.get(type);
      for (size_t i = 1; rows.isTable() && i <= rows.size(); ++i) {
        const Value row = rows.get(static_cast<int64_t>(i));
        const int64_t t = row.get("item_type").asInt();
        if (row.get("level").asInt() == 1 && row.get("prof").asInt() == profOf(ctx) && quality(t) == q) pool.push_back(t);
      }
    }
    // Stands before the payment, so no book is spent when nothing can be made, and it keeps the
    // roll from running on an empty pool.
    if (pool.empty()) return ctx.refused(m.id, Refusal::NoSuchFormula);
    if (!bag_.takeItems(ctx, take)) return ctx.refused(m.id, Refusal::TooFewMaterials);
    // The roll serves directly as an index and therefore has to lie between 0 and size - 1.
    const int64_t made = pool[static_cast<size_t>(ctx.world.roll(static_cast<int>(pool.size())))];
    // giveItem returns a value when it refuses; the three books then go back.
    if (bag_.giveItem(ctx, made, 1)) {
      for (const auto& [t, n] : take) bag_.giveItem(ctx, t, n);
      return ctx.refused(m.id, Refusal::BagFull);
    }
  }));

  // A worn deputy piece of the mount or the wing takes its next star.
  registrations_.addHandler(server, "deputy_uplevel", with([this](FeatureContext& ctx, const core::NetMessage& m, Record&) {
    const int64_t pkg = m.get("package").asInt(), id = m.get("item_id").asInt();
    if (pkg != GameConsts::PACKAGE_TYPE::PACKEGE_TYPE_HORSE_EQUIP && pkg != GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_WING_EQUIP)
      return ctx.refused(m.id, Refusal::NotOwner);
    const auto worn = bag_.itemOf(ctx.roleId, pkg, id);
    // The first half of the pair is the position worn. Positions 1 to 4 are deputy places; the
    // divine pieces at 5 to 8 take no stars.
    if (!worn || worn->first < 1 || worn->first > 4) return ctx.refused(m.id, Refusal::NotOwner);
    const Value rows = stars_.get(worn->second.type);
    if (!rows.isTable()) return ctx.refused(m.id, Refusal::NoSuchFormula);
    auto data = worn->second.data.find(kDeputyLevel);
    // A piece never starred has no such entry and counts as star 0.
    const int64_t star = data == worn->second.data.end() ? 0 : data->second;
    if (star >= kStarTop) return ctx.refused(m.id, Refusal::AtTopLevel);
    const Value row = rows.get(star + 1);
    if (!row.isTable()) return ctx.refused(m.id, Refusal::AtTopLevel);
    const World::Player* p = ctx.world.playerByRole(ctx.roleId);
    // Two rebirths at level 300 compare as 2300. A role with no player in the world counts as
    // level 0, and an unset rebirthsOf as no rebirths.
    const int64_t level = (rebirthsOf ? rebirthsOf(ctx.roleId) * 1000 : 0) + (p ? p->level : 0);
    if (level < row.get("req_level").asInt()) return ctx.refused(m.id, Refusal::LevelTooLow);
    if (!bag_.takeItems(ctx, {{row.get("req_item").asInt(), row.get("req_num").asInt()}}))
      return ctx.refused(m.id, Refusal::TooFewMaterials);
    // The star is kept in the item's data, not in the Record, which is why this body leaves the
    // Record unnamed.
    bag_.setData(ctx, pkg, id, kDeputyLevel, star + 1);
  }));

  registrations_.addHandler(server, "up_hw_magic", with([this](FeatureContext& ctx, const core::NetMessage& m, Record& r) {
    const int64_t type = m.get("type").asInt(), pos = m.get("pos").asInt();
    auto& books = r.books[type];
    if (!books.count(pos) || books[pos].level < 1) return ctx.refused(m.id, Refusal::NotActivated);
    Book& b = books[pos];
    // The row of the level aimed at gives the price, paid in further copies of the same book. No
    // such row means the book is at its top.
    const Value next = bookRow(b.itemType, b.level + 1, profOf(ctx));
    if (!next.isTable()) return ctx.refused(m.id, Refusal::AtTopLevel);
    if (!bag_.takeItems(ctx, {{b.itemType, next.get("req_num").asInt()}}))
      return ctx.refused(m.id, Refusal::TooFewMaterials);
    ++b.level;
    sendBooks(ctx, r, type);
  }));

  registrations_.addEnterHook(server, [this](FeatureContext& ctx) {
    std::lock_guard<std::mutex> lock(mu_);
    Record& r = of(ctx.roleId);
    // Records outlive a stay in the game, so a role that left mounted would otherwise come back
    // riding.
    r.riding = false;
    sendHorse(ctx, r, false);
    sendWing(ctx, r);
    for (const auto& [skin, p] : r.parts) sendParts(ctx, r, skin);
    sendBooks(ctx, r, 1);
    sendBooks(ctx, r, 2);
    if (r.gold > 0) ctx.send("role_attribute", {L(ctx.roleId), L(kAttrGold), L(r.gold)});
  });
}

// Returns a copy that can be read without the lock and does not follow later changes. A role
// without a Record gives nothing, and asking does not create one.
std::optional<Mounts::Record> Mounts::record(int64_t roleId) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = records_.find(roleId);
  if (it == records_.end()) return std::nullopt;
  return it->second;
}

// Sets the level without price or message; the client learns of it with the next sendHorse. Level
// 0 also ends the activation, and a worn transform skin gives way to the look of the level.
void Mounts::setHorse(int64_t roleId, int64_t level) {
  std::lock_guard<std::mutex> lock(mu_);
  Record& r = of(roleId);
  r.horseLevel = std::clamp<int64_t>(level, 0, maxLevel(horses_));
  r.horseStatus = r.horseLevel > 0 ? 1 : 0;
  r.horseId = r.horseLevel > 0 ? horses_.get(r.horseLevel).get("skin_id").asInt() : 0;
}

// Works like setHorse, but wings have no status to keep in step: level 0 alone means there are
// none.
void Mounts::setWing(int64_t roleId, int64_t level) {
  std::lock_guard<std::mutex> lock(mu_);
  Record& r = of(roleId);
  r.wingLevel = std::clamp<int64_t>(level, 0, maxLevel(wings_));
  r.wingsId = r.wingLevel > 0 ? wings_.get(r.wingLevel).get("skin_id").asInt() : 0;
}

// A piece's family (0 wing deputy, 1 mount deputy, 2 mount divine, 3 wing
// divine), its position (1-4 deputy, 5-8 divine) and its gear level are in
// its item type; it goes on an activated mount or wing whose tier reaches
// its level, at its own position.
void Mounts::onWear(FeatureContext& ctx, const core::NetMessage& m) {
  namespace P = GameConsts::PACKAGE_TYPE;
  // The message holds package, position and item id, in this order.
  const int64_t pkg = m.at(0).asInt();
  if (pkg != P::PACKEGE_TYPE_HORSE_EQUIP && pkg != P::PACKAGE_TYPE_WING_EQUIP) {
    if (nextWear_) nextWear_(ctx, m);
    return;
  }
  const auto found = bag_.itemOf(ctx.roleId, P::PACKAGE_TYPE_NORMAL, m.at(2).asInt());
  if (!found) return ctx.refused(m.id, Refusal::NotOwner);
  const int64_t type = found->second.type;
  // Type 6103050 reads as family 1 (61 % 10), position 3 (6103 % 10) and level 5 (610305 % 100).
  const int64_t family = type / 100000 % 10, position = type / 1000 % 10, level = type / 10 % 100;
  const bool mount = family == 1 || family == 2, divine = family == 2 || family == 3;
  // The package must suit the family, and the position asked for must be the one in the type and
  // in the family's range. So 6103050 goes only into the mount's package at position 3.
  const bool fits = type / 1000000 == 6 && family <= 3 && (pkg == P::PACKEGE_TYPE_HORSE_EQUIP) == mount &&
                    position == m.at(1).asInt() && (divine ? position >= 5 && position <= 8 : position >= 1 && position <= 4);
  if (!fits) return ctx.refused(m.id, Refusal::WrongPackage);
  int64_t tier = 0;
  {
    // Held only while the level is read. The bag calls below run unlocked, so whatever they set
    // off may ask record().
    std::lock_guard<std::mutex> lock(mu_);
    const Record& r = of(ctx.roleId);
    const int64_t big = mount ? (r.horseStatus > 0 ? r.horseLevel : 0) : r.wingLevel;
    if (big <= 0) return ctx.refused(m.id, Refusal::NotActivated);
    // Levels become tiers of 11, where the second term lifts the first level of a tier: 10 gives
    // 20 / 11 = 1, 11 gives 21 / 11 + 1 = 2, and 12 gives 22 / 11 = 2.
    tier = (big + 10) / 11 + (big % 11 == 0 ? 1 : 0);
  }
  if (level > tier) return ctx.refused(m.id, Refusal::LevelTooLow);
  bag_.move(ctx, P::PACKAGE_TYPE_NORMAL, found->second.id, pkg, position);
  bag_.refreshAttributes(ctx);
}

// Counts from row 1 to the first missing key, so a gap ends the count and an empty table gives 0.
int64_t Mounts::maxLevel(const Value& table) const {
  int64_t n = 0;
  while (table.get(n + 1).isTable()) ++n;
  return n;
}

int64_t Mounts::horseLook(const Record& r) const { return r.horseId; }

// The table key comes from the item type: 5101234 / 1000 - 5100 is 1. Without a match the result
// is an empty Value, which callers test with isTable().
Value Mounts::bookRow(int64_t itemType, int64_t level, int64_t prof) const {
  const Value rows = books_.get(itemType / 1000 - 5100);
  for (size_t i = 1; rows.isTable() && i <= rows.size(); ++i) {
    const Value row = rows.get(static_cast<int64_t>(i));
    if (row.get("item_type").asInt() == itemType && row.get("level").asInt() == level && row.get("prof").asInt() == prof)
      return row;
  }
  return {};
}

// The name colour in the item table serves as the quality.
int64_t Mounts::quality(int64_t itemType) const { return items_.get(itemType).get("name_color").asInt(); }

// If levels 1 to 3 ask for 1, 2 and 3 copies, a level 3 book gives back 6.
int64_t Mounts::spentCopies(int64_t itemType, int64_t level, int64_t prof) const {
  int64_t n = 0;
  for (int64_t l = 1; l <= level; ++l) n += bookRow(itemType, l, prof).get("req_num").asInt();
  return n;
}

// Qualities other than 5 and 6, lower or higher, cost 200.
int64_t Mounts::removalPrice(int64_t quality) { return quality == 5 ? 1000 : quality == 6 ? 5000 : 200; }

// A negative amount becomes 0. Nothing is sent from here.
void Mounts::setGold(int64_t roleId, int64_t gold) {
  std::lock_guard<std::mutex> lock(mu_);
  of(roleId).gold = std::max<int64_t>(0, gold);
}

void Mounts::sendHorse(FeatureContext& ctx, const Record& r, bool levelUp) const {
  // The message carries a level beside each owned skin; the Record keeps none, so 1 is sent for
  // each.
  std::vector<int64_t> levels(r.vecSkin.size(), 1);
  ctx.send("s2c_horse_info", {L(r.horseLevel), L(r.horseStatus), L(r.horseId), Value(levelUp), list(r.vecSkin), list(levels)});
}

void Mounts::sendWing(FeatureContext& ctx, const Record& r) const {
  ctx.send("wing_info", {L(r.wingLevel), L(r.wingsId), list(r.vecSkins)});
}

void Mounts::sendParts(FeatureContext& ctx, const Record& r, int64_t skin) const {
  std::vector<int64_t> poss, levels;
  // Looked up with find because the Record is const; a skin without parts goes out with empty
  // lists.
  auto it = r.parts.find(skin);
  if (it != r.parts.end())
    for (const auto& [p, lv] : it->second) {
      poss.push_back(p);
      levels.push_back(lv);
    }
  ctx.send("appearance_info", {L(skin), list(poss), list(levels)});
}

void Mounts::sendBooks(FeatureContext& ctx, const Record& r, int64_t type) const {
  std::vector<int64_t> poss, items, levels;
  auto it = r.books.find(type);
  if (it != r.books.end())
    for (const auto& [p, b] : it->second) {
      poss.push_back(p);
      items.push_back(b.itemType);
      levels.push_back(b.level);
    }
  // Books go to those who see the role, with its id in front to tell whose they are. Position,
  // item and level lists run in step.
  ctx.world.toWatchers(ctx.roleId, "hw_magic_info", {L(ctx.roleId), L(type), list(poss), list(items), list(levels)});
}

void Mounts::sendRide(FeatureContext& ctx, const Record& r) const {
  ctx.world.toWatchers(ctx.roleId, "role_attribute", {L(ctx.roleId), L(kAttrRide), L(r.riding ? horseLook(r) : 0)});
}

}  // namespace gameserver
