/*
 * Keeps the roles' items, worn gear, warehouse and hit points, and answers the item messages that
 * change them. A request is checked before anything moves; then the holder's packages, keyed by
 * package type and grid, are changed and sync tells the client grid by grid. Entering the world
 * runs sendAll, which fills a new holder and sends its packages. Other features reach the same
 * packages through calls such as exchange, takeOut and putIn. The recursive mutex mu_ guards the
 * holders and lets one public method call another; where the server's lock is needed too, it is
 * taken first.
 */
#include "tools/gameserver/Bag.h"

#include <algorithm>
#include <set>

#include "core/net/ScriptInit.h"
#include "platform/base/Log.h"
#include "qvgame/bag/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace IT = GameConsts::ITEM_INFO_TYPE;

// Error numbers of refused item requests.
constexpr int64_t kNotOwned = 1, kBadCount = 2, kUnfit = 3, kNoRoom = 4, kNotAllowed = 5;
// The text of an item the role's level or profession cannot use.
constexpr int64_t kUnfitText = kRefusalTextBase + 900;
// The most that one grid takes of a stacking item when items are given; a piece of equipment fills
// a grid by itself.
constexpr int64_t kStack = 999;
constexpr int64_t kAttrHp = 3, kAttrMaxHp = 4, kAttrMp = 5, kAttrMaxMp = 6, kAttrExp = 2, kAttrMoneyBind = 10,
                  kAttrPower = 11;

Value L(int64_t v) { return Value(static_cast<long long>(v)); }


// A row of the item table may leave a column out, and the base table then supplies the value.
// Reading the row directly would miss those defaults.
Value field(const Value& row, const Value& defaults, const char* name) {
  Value v = row.get(name);
  return v.isNil() ? defaults.get(name) : v;
}

// The millions digit tells equipment: 1001011 gives 1 and is equipment, 5010001 gives 5 and is
// not.
bool isEquipment(int64_t t) { return t / 1000000 == 1 || t / 1000000 == 6; }
// The slot is the number in the thousands: 1001011 leaves 1011 and gives slot 1, while 1002011
// gives slot 2.
int64_t slotOf(int64_t t) { return t % 100000 / 1000; }
// The partner of a paired slot (bracelets, rings), 0 for other slots.
int64_t partnerOf(int64_t slot) {
  switch (slot) {
    case 5: return 6;
    case 6: return 5;
    case 7: return 8;
    case 8: return 7;
    default: return 0;
  }
}
}  // namespace

Bag::Bag(GameServer& server, const std::string& resRoot) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  items_ = tables::read(cfg + "ItemTypeData.txt", "ItemTypeData");
  itemDefaults_ = tables::read(cfg + "ItemBaseData.txt", "ItemBaseData");
  recycling_ = tables::read(cfg + "EquipmentRecyclingData.txt", "EquipmentRecyclingData");
  attributes_ = tables::read(cfg + "AttributeData104.txt", "AttributeData104");
  server_ = &server;
  regs_ = std::make_unique<FeatureRegistrations>(server);
  server.withWorld([this](World& w) {
    // The world gives items through this callback. It has no message to answer, so it builds a
    // context from the player's own role and send function.
    w.grantItem = [this, &w](World::Player& p, int64_t itemType, int64_t count) {
      FeatureContext ctx{0, p.roleId, w.lastTick(), w, p.send};
      return giveItem(ctx, itemType, count);
    };
  });
  regs_->addEnterHook([this](FeatureContext& ctx) { sendAll(ctx); });
  regs_->addHandler("use_item", [this](FeatureContext& c, const core::NetMessage& m) { onUse(c, m); });
  regs_->addHandler("wear_equip", [this](FeatureContext& c, const core::NetMessage& m) { onWear(c, m); });
  regs_->addHandler("unwear_equip", [this](FeatureContext& c, const core::NetMessage& m) { onUnwear(c, m); });
  regs_->addHandler("storage_put_item", [this](FeatureContext& c, const core::NetMessage& m) { onStorePut(c, m); });
  regs_->addHandler("storage_get_item", [this](FeatureContext& c, const core::NetMessage& m) { onStoreGet(c, m); });
  regs_->addHandler("discard_item", [this](FeatureContext& c, const core::NetMessage& m) { onDiscard(c, m); });
  regs_->addHandler("del_item", [this](FeatureContext& c, const core::NetMessage& m) { onDiscard(c, m); });
  regs_->addHandler("tidy_pacakge", [this](FeatureContext& c, const core::NetMessage& m) { onTidy(c, m); });
  regs_->addHandler("split_item", [this](FeatureContext& c, const core::NetMessage& m) { onSplit(c, m); });
  regs_->addHandler("query_package", [this](FeatureContext& c, const core::NetMessage& m) { onQuery(c, m); });
  regs_->addHandler("equipment_recycling", [this](FeatureContext& c, const core::NetMessage& m) { onRecycle(c, m); });
}

Bag::~Bag() {
  // The callback holds a pointer to this bag, so it must be cleared, under the server's lock,
  // before the bag goes.
  server_->withWorld([](World& w) { w.grantItem = nullptr; });
}

// Gives null while the role is not in the world, and callers test for that before they touch the
// fight values.
World::Player* Bag::worldPlayer(FeatureContext& ctx) { return ctx.world.mutablePlayerByRole(ctx.roleId); }

Value Bag::itemRow(int64_t itemType) const { return items_.get(itemType); }

bool Bag::stacks(int64_t itemType) const { return !isEquipment(itemType); }

// Creates an empty holder for a role it has not seen. Lookups that must not create one search
// holders_ themselves.
Bag::Holder& Bag::holderOf(int64_t roleId) { return holders_[roleId]; }

// The role's look packs two values, the profession in the tens and the sex in the units: 21 is
// profession 2, sex 1. Without a role the profile keeps its default values.
Bag::Profile Bag::profileOf(const FeatureContext& ctx) const {
  Profile p;
  if (ctx.role) {
    p.job = ctx.role->look / 10;
    p.sex = ctx.role->look % 10;
    p.level = ctx.role->level;
  }
  return p;
}

// Returns a copy, so the caller can read it after the lock is released, but changes to it do not
// reach the bag.
std::optional<Bag::Holder> Bag::holder(int64_t roleId) const {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  auto it = holders_.find(roleId);
  if (it == holders_.end()) return std::nullopt;
  return it->second;
}

int64_t Bag::put(int64_t roleId, int64_t packageType, int64_t grid, int64_t itemType, int64_t count, int64_t flag) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  Holder& h = holderOf(roleId);
  // Marking the holder as started keeps sendAll from adding the starting kit to what is put here.
  // The item replaces whatever the grid held, and no message is sent.
  h.started = true;
  Item item{nextId_++, itemType, count, flag, {}, {}};
  h.packages[packageType][grid] = item;
  return item.id;
}

void Bag::setCapacity(int64_t roleId, int64_t capacity) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  holderOf(roleId).capacity = capacity;
}

int64_t Bag::storageCapacity(int64_t roleId) const {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  auto it = holders_.find(roleId);
  // A role without a holder gets the capacity a new holder would start with.
  return it == holders_.end() ? Holder{}.storageCapacity : it->second.storageCapacity;
}

void Bag::growStorage(FeatureContext& ctx, int64_t capacity) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  Holder& h = holderOf(ctx.roleId);
  // The capacity is the new total, not an amount to add; the client is told at once, which
  // setCapacity does not do for the bag.
  h.storageCapacity = capacity;
  ctx.send("package_base_info", {L(PT::PACKAGE_TYPE_STORAGE), L(capacity)});
}

void Bag::setHp(int64_t roleId, int64_t hp) {
  // The server's lock first, then the bag's, as its handlers take them.
  server_->withWorld([&](World& w) {
    std::lock_guard<std::recursive_mutex> lock(mu_);
    Holder& h = holderOf(roleId);
    h.hp = hp;
    // In the world the value is capped at the player's maximum and takes effect now. Otherwise it
    // waits in pendingHp until sendAttributes finds the role in the world.
    if (World::Player* p = w.mutablePlayerByRole(roleId)) p->hp = std::min(hp, p->maxHp);
    else h.pendingHp = hp;
  });
}

// Forgetting the holder drops the role's items as well, so its next entry is treated as that of a
// new role and gets the starting kit.
void Bag::clear(int64_t roleId) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  holders_.erase(roleId);
}

int64_t Bag::freeGridsLocked(const Holder& h) const {
  auto it = h.packages.find(PT::PACKAGE_TYPE_NORMAL);
  const int64_t used = it == h.packages.end() ? 0 : static_cast<int64_t>(it->second.size());
  // The capacity can be set below the number of grids in use, and the count of free grids then
  // stays at 0 instead of going negative.
  return std::max<int64_t>(0, h.capacity - used);
}

int64_t Bag::freeGrids(int64_t roleId) const {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  auto it = holders_.find(roleId);
  // A role without a holder counts as having no free grid.
  return it == holders_.end() ? 0 : freeGridsLocked(it->second);
}

// Grids are numbered from 1 and the lowest gap is taken: with 1, 2 and 4 used and a limit of 5,
// the answer is 3. A package that already holds as many items as the limit has no free grid, even
// if some lie beyond it.
std::optional<int64_t> Bag::firstFreeGrid(const Holder& h, int64_t packageType, int64_t limit) const {
  auto it = h.packages.find(packageType);
  if (it != h.packages.end() && static_cast<int64_t>(it->second.size()) >= limit) return std::nullopt;
  for (int64_t g = 1; g <= limit; ++g)
    if (it == h.packages.end() || !it->second.count(g)) return g;
  return std::nullopt;
}

// Packages are keyed by grid while clients name items by id, so the grid is found by a walk
// through the package. The id is looked for in the one package named.
std::optional<int64_t> Bag::find(const Holder& h, int64_t packageType, int64_t itemId) const {
  auto it = h.packages.find(packageType);
  if (it == h.packages.end()) return std::nullopt;
  for (const auto& [g, item] : it->second)
    if (item.id == itemId) return g;
  return std::nullopt;
}

// Tells the client about one grid; it changes nothing on the server, so callers update the package
// themselves. The data list is flat: the pile key and the count, then each further key followed by
// its value.
void Bag::sync(FeatureContext& ctx, int kind, int64_t packageType, int64_t grid, const Item& item) const {
  Value data = Value::array({L(game::BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_PILE_NUM), L(item.count)});
  for (const auto& [key, value] : item.data) {
    data.push(L(key));
    data.push(L(value));
  }
  Value attrs = Value::array();
  for (int64_t a : item.attrs) attrs.push(L(a));
  ctx.send("synchro_item_info", {L(kind), L(ctx.roleId), L(packageType), L(grid), L(item.id), L(item.type),
                                 L(item.flag), data, attrs});
}

// Adds ten for each level, five maximum attributes of each piece worn in the normal slots, and
// what the extraPower callback reports. The pieces' hit points are added onto extraHp, so the
// caller must start it at 0.
int64_t Bag::powerOf(const Holder& h, const Profile& p, int64_t roleId, int64_t* extraHp) const {
  int64_t power = p.level * 10;
  auto worn = h.packages.find(PT::PACKAGE_TYPE_EQUIP_NORMAL);
  if (worn != h.packages.end()) {
    for (const auto& [slot, item] : worn->second) {
      const Value attr = attributes_.get(itemRow(item.type).get("attribute_id").asInt());
      power += attr.get("atk_max").asInt() + attr.get("matk_max").asInt() + attr.get("datk_max").asInt() +
               attr.get("def_max").asInt() + attr.get("mdef_max").asInt();
      if (extraHp) *extraHp += attr.get("max_hp").asInt();
    }
  }
  if (extraPower) power += extraPower(roleId);
  return power;
}

int64_t Bag::combatPower(FeatureContext& ctx) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  // The same sum as the client is shown, without the hit points, hence the null pointer.
  return powerOf(holderOf(ctx.roleId), profileOf(ctx), ctx.roleId, nullptr);
}

void Bag::refreshAttributes(FeatureContext& ctx) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  sendAttributes(ctx, holderOf(ctx.roleId), profileOf(ctx));
}

// Works out the maxima and power again and sends them. At level 10 with 50 hit points from gear,
// the bag's own figures are 350 hit points and 150 mana, but for a role in the world the player's
// values replace them.
void Bag::sendAttributes(FeatureContext& ctx, Holder& h, const Profile& p) const {
  int64_t extraHp = 0;
  const int64_t power = powerOf(h, p, ctx.roleId, &extraHp);
  h.maxHp = 100 + p.level * 20 + extraHp;
  h.maxMp = 50 + p.level * 10;
  if (World::Player* wp = worldPlayer(ctx)) {
    // In the world the fights keep the values; the bag reports the same ones.
    h.maxHp = wp->maxHp;
    h.maxMp = wp->maxMp;
    // Hit points set while the role was away are applied once, before the holder copies the
    // player's current values below.
    if (h.pendingHp) {
      wp->hp = std::min(*h.pendingHp, wp->maxHp);
      h.pendingHp.reset();
    }
    // A negative value marks a new role whose starting hit points are not set yet. Copying the
    // player's values over it would lose that mark and send the attributes too early.
    if (h.hp >= 0) {
      h.hp = wp->hp;
      h.mp = wp->mp;
    }
  }
  h.hp = std::min(h.hp, h.maxHp);
  h.mp = std::min(h.mp, h.maxMp);
  // A new role's values are sent once its starting hit points are set: a
  // negative value cannot travel, and 0 would read as a death.
  if (h.hp < 0) return;
  ctx.send("role_attributes", {L(ctx.roleId), Value::array({L(kAttrMaxHp), L(kAttrHp), L(kAttrMaxMp), L(kAttrMp), L(kAttrPower)}),
                               Value::array({L(h.maxHp), L(h.hp), L(h.maxMp), L(h.mp), L(power)})});
}

void Bag::setUseHook(int64_t itemType, UseHook hook) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  useHooks_[itemType] = std::move(hook);
  // The item type may have had a keeping hook before; without this erase its items would still not
  // be used up.
  keptOnUse_.erase(itemType);
}

// The hook runs as with setUseHook, but onUse leaves the item in the bag afterwards.
void Bag::setKeepingUseHook(int64_t itemType, UseHook hook) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  useHooks_[itemType] = std::move(hook);
  keptOnUse_.insert(itemType);
}

void Bag::refuse(FeatureContext& ctx, const core::NetMessage& m, const std::string& why) const {
  platform::log::write(platform::log::Level::Info, "game server: " + m.name() + " refused: " + why);
  int64_t code = kNotAllowed;
  // The reason is matched word for word, so a handler that phrases it differently falls back to
  // kNotAllowed. The daily limit keeps that code as well but still gets a text of its own.
  if (why == "not owned") code = kNotOwned;
  else if (why == "count") code = kBadCount;
  else if (why == "unfit") code = kUnfit;
  else if (why == "no room") code = kNoRoom;
  // What a player meets in ordinary play reads as words; a request about an
  // item that is not the role's, or that no window sends, stays a failure.
  int64_t text = 0;
  if (code == kNoRoom) text = refusalText(Refusal::BagFull);
  else if (code == kBadCount) text = refusalText(Refusal::BadCount);
  else if (code == kUnfit) text = kUnfitText;
  else if (why == "daily limit") text = refusalText(Refusal::UseLimit);
  if (text != 0)
    ctx.refusedWithText(m.id, code, text);
  else
    ctx.failed(m.id, code);
}

void Bag::sendAll(FeatureContext& ctx) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  // The holder stays referenced throughout, since sendAttributes writes the maxima that the
  // starting hit points are then taken from.
  Holder& h = holderOf(ctx.roleId);
  const Profile p = profileOf(ctx);
  if (!h.started) {
    // The starting kit: potions and a weapon of the role's profession in the
    // bag, and the profession's plain dress worn, so that a new role shows
    // its profession from the first step.
    h.started = true;
    // Profession 2 gets the weapon and dress ending in 14, profession 4 those ending in 17, and
    // any other those ending in 11.
    const int64_t weapon = p.job == 2 ? 1001014 : p.job == 4 ? 1001017 : 1001011;
    const int64_t dress = p.job == 2 ? 1002014 : p.job == 4 ? 1002017 : 1002011;
    h.packages[PT::PACKAGE_TYPE_NORMAL][1] = Item{nextId_++, 5010001, 5, 0, {}, {}};
    h.packages[PT::PACKAGE_TYPE_NORMAL][2] = Item{nextId_++, weapon, 1, 0, {}, {}};
    // A dress that another feature has already put into slot 2 is kept.
    if (h.packages[PT::PACKAGE_TYPE_EQUIP_NORMAL].count(2) == 0)
      h.packages[PT::PACKAGE_TYPE_EQUIP_NORMAL][2] = Item{nextId_++, dress, 1, 0, {}, {}};
    h.hp = -1;
  }
  const bool fresh = h.hp < 0;
  // For a new role this first call only works out the maxima, as its negative hit points stop the
  // sending; the second call below sends the values.
  sendAttributes(ctx, h, p);
  if (fresh) {
    h.hp = h.maxHp / 2;  // a new role starts wounded, so its potions are worth using
    h.mp = h.maxMp;
    // The player must get the starting values before the next call, which copies the player's
    // values back into the holder and would otherwise undo them.
    if (World::Player* wp = worldPlayer(ctx)) {
      wp->hp = h.hp;
      wp->mp = h.mp;
    }
    sendAttributes(ctx, h, p);
  }
  for (int64_t pkg : {static_cast<int64_t>(PT::PACKAGE_TYPE_NORMAL), static_cast<int64_t>(PT::PACKAGE_TYPE_EQUIP_NORMAL),
                      static_cast<int64_t>(PT::PACKAGE_TYPE_STORAGE)})
    sendPackage(ctx, h, pkg);
  // The treasure-hunt storage, when the role holds anything there.
  if (!h.packages[PT::PACKAGE_TYPE_TREASURE].empty()) sendPackage(ctx, h, PT::PACKAGE_TYPE_TREASURE);
  for (int64_t pkg : entryPackages_) sendPackage(ctx, h, pkg);
  // The legend gear, when the role wears any.
  if (!h.packages[PT::PACKEGE_TYPE_lEGEND_EQUIP].empty()) sendPackage(ctx, h, PT::PACKEGE_TYPE_lEGEND_EQUIP);
}

void Bag::sendPackage(FeatureContext& ctx, Holder& h, int64_t pkg) {
  // The bag and the warehouse have a capacity to report; the other packages are sent without one.
  const int64_t cap = pkg == PT::PACKAGE_TYPE_NORMAL ? h.capacity : pkg == PT::PACKAGE_TYPE_STORAGE ? h.storageCapacity : 0;
  if (cap > 0) ctx.send("package_base_info", {L(pkg), L(cap)});
  const auto& grids = h.packages[pkg];
  // The begin message announces how many items follow and the end message closes the list. An
  // empty package is still sent, as a list of 0.
  ctx.send("package_size_begin", {L(pkg), L(static_cast<int64_t>(grids.size()))});
  for (const auto& [g, item] : grids) sync(ctx, IT::ITEM_INFO_SYNCHRO, pkg, g, item);
  ctx.send("package_size_end", {L(pkg)});
}

// The client asks for one of the role's own packages again (the warehouse
// window does when it opens).
void Bag::onQuery(FeatureContext& ctx, const core::NetMessage& m) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  const int64_t pkg = m.at(0).asInt();
  if (pkg != PT::PACKAGE_TYPE_NORMAL && pkg != PT::PACKAGE_TYPE_EQUIP_NORMAL && pkg != PT::PACKAGE_TYPE_STORAGE)
    return refuse(ctx, m, "package");
  sendPackage(ctx, holderOf(ctx.roleId), pkg);
}

// An empty result means the items were given; otherwise the text says why not and the bag is
// unchanged.
std::optional<std::string> Bag::giveItem(FeatureContext& ctx, int64_t itemType, int64_t count) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  return giveLocked(ctx, holderOf(ctx.roleId), itemType, count);
}

// Gives everything or nothing, and the caller must already hold the lock. Stacks of the type are
// filled first in grid order, and the rest goes into new grids.
std::optional<std::string> Bag::giveLocked(FeatureContext& ctx, Holder& h, int64_t itemType, int64_t count) {
  if (count <= 0 || !itemRow(itemType).isTable()) return std::string("no such item");
  auto& bag = h.packages[PT::PACKAGE_TYPE_NORMAL];
  // Room first: what the stacks take, then whole grids for the rest.
  int64_t rest = count;
  if (stacks(itemType))
    for (const auto& [g, item] : bag)
      if (item.type == itemType) rest -= std::min(rest, kStack - item.count);
  const int64_t per = stacks(itemType) ? kStack : 1;
  // Rounds up to whole grids. Giving 1000 with one stack of 990 in the bag leaves 991 after the
  // stack takes 9, and (991 + 998) / 999 is 1 grid. Ten pieces of equipment need 10.
  const int64_t grids = (rest + per - 1) / per;
  if (grids > freeGridsLocked(h)) return std::string(kBagFull);
  rest = count;
  if (stacks(itemType)) {
    for (auto& [g, item] : bag) {
      if (rest == 0) break;
      if (item.type != itemType || item.count >= kStack) continue;
      const int64_t n = std::min(rest, kStack - item.count);
      item.count += n;
      rest -= n;
      sync(ctx, IT::ITEM_INFO_UPDATE, PT::PACKAGE_TYPE_NORMAL, g, item);
    }
  }
  while (rest > 0) {
    // The check above left enough free grids, so a grid is found on each pass and the result can
    // be read without a test.
    const int64_t g = *firstFreeGrid(h, PT::PACKAGE_TYPE_NORMAL, h.capacity);
    const int64_t n = std::min(rest, per);
    bag[g] = Item{nextId_++, itemType, n, 0, {}, {}};
    rest -= n;
    sync(ctx, IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_NORMAL, g, bag[g]);
  }
  // The first number tells the direction: 0 here for items gained, 2 in consume for items spent.
  ctx.send("synchro_item_num", {L(0), L(itemType), L(count), L(0)});
  return std::nullopt;
}

// Trades the listed items for a result in one step. Nothing in the packages changes until the
// items, the amounts and the room have all passed, so any answer but Done leaves the bag as it
// was.
Bag::Exchange Bag::exchange(FeatureContext& ctx, const std::vector<int64_t>& itemIds,
                           const std::map<int64_t, int64_t>& take, int64_t giveType, int64_t giveCount) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  Holder& h = holderOf(ctx.roleId);
  auto& bag = h.packages[PT::PACKAGE_TYPE_NORMAL];
  if (giveCount <= 0 || !itemRow(giveType).isTable()) return Exchange::NotHeld;
  std::vector<int64_t> grids;
  std::map<int64_t, int64_t> held;  // item type -> count in the listed items
  for (int64_t id : itemIds) {
    const auto grid = find(h, PT::PACKAGE_TYPE_NORMAL, id);
    // An item listed twice is turned down, as its count would otherwise be added twice and cover
    // materials the role does not have.
    if (!grid || std::find(grids.begin(), grids.end(), *grid) != grids.end()) return Exchange::NotHeld;
    const Item& item = bag[*grid];
    // A listed item must be of a type the recipe takes.
    if (!take.count(item.type)) return Exchange::NotHeld;
    grids.push_back(*grid);
    held[item.type] += item.count;
  }
  for (const auto& [type, count] : take)
    if (count <= 0 || held[type] < count) return Exchange::TooFew;
  // What stays of each listed item once the materials are taken.
  std::map<int64_t, int64_t> left;  // grid -> count
  std::map<int64_t, int64_t> rest = take;
  for (int64_t g : grids) {
    const Item& item = bag[g];
    // Takes from the listed items in the order given. If 5 are needed and stacks of 3 and 4 are
    // listed, the first is left with 0 and the second with 2.
    const int64_t n = std::min(rest[item.type], item.count);
    rest[item.type] -= n;
    left[g] = item.count - n;
  }
  // Room for the result: its stacks that stay, then the grids free after.
  int64_t freeAfter = freeGridsLocked(h), room = 0;
  for (const auto& [g, count] : left)
    if (count == 0) ++freeAfter;
  if (stacks(giveType))
    for (const auto& [g, item] : bag) {
      if (item.type != giveType) continue;
      const int64_t count = left.count(g) ? left[g] : item.count;
      // A stack of the result's type that the trade empties offers no room as a stack, because its
      // grid is already counted as free.
      if (count > 0) room += kStack - count;
    }
  const int64_t per = stacks(giveType) ? kStack : 1;
  // What the remaining stacks cannot take needs new grids. With room for 9 and 1000 to give, 991
  // are left over and take 1 grid.
  const int64_t outside = std::max<int64_t>(0, giveCount - room);
  if ((outside + per - 1) / per > freeAfter) return Exchange::NoRoom;
  for (const auto& [g, count] : left) {
    Item& item = bag[g];
    if (count == item.count) continue;
    if (count == 0) {
      // The item is a reference into the map, so it is copied before the erase for the message
      // that follows.
      const Item gone = item;
      bag.erase(g);
      sync(ctx, IT::ITEM_INFO_DEL, PT::PACKAGE_TYPE_NORMAL, g, gone);
    } else {
      item.count = count;
      sync(ctx, IT::ITEM_INFO_UPDATE, PT::PACKAGE_TYPE_NORMAL, g, item);
    }
  }
  for (const auto& [type, count] : take) ctx.send("synchro_item_num", {L(2), L(type), L(count), L(0)});
  // The room was counted above for the bag as it now stands, so the result is not looked at.
  giveLocked(ctx, h, giveType, giveCount);
  return Exchange::Done;
}

// Takes several types at once or none of them. Each type is checked before the first is touched,
// so a missing one leaves the others whole. A count of 0 is accepted and takes nothing.
bool Bag::takeItems(FeatureContext& ctx, const std::map<int64_t, int64_t>& take) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  auto& bag = holderOf(ctx.roleId).packages[PT::PACKAGE_TYPE_NORMAL];
  for (const auto& [type, count] : take)
    if (count < 0 || countOf(ctx.roleId, type) < count) return false;
  for (const auto& [type, count] : take) {
    int64_t rest = count;
    for (auto it = bag.begin(); it != bag.end() && rest > 0;) {
      // The grid and item are copied and the iterator moved on first, because consume erases a
      // grid it empties and would leave the iterator pointing at nothing.
      const int64_t grid = it->first;
      const Item item = it->second;
      ++it;
      if (item.type != type) continue;
      const int64_t n = std::min(rest, item.count);
      consume(ctx, bag, grid, n);
      rest -= n;
    }
  }
  return true;
}

// Adds up the stacks of the type in the bag alone; worn or stored items do not count.
int64_t Bag::countOf(int64_t roleId, int64_t itemType) const {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  auto h = holders_.find(roleId);
  if (h == holders_.end()) return 0;
  auto p = h->second.packages.find(PT::PACKAGE_TYPE_NORMAL);
  if (p == h->second.packages.end()) return 0;
  int64_t n = 0;
  for (const auto& [grid, item] : p->second)
    if (item.type == itemType) n += item.count;
  return n;
}

// The caller must have checked that the grid holds at least n, since the count is not tested here.
// The map passed in must be the bag's, because the messages name that package.
void Bag::consume(FeatureContext& ctx, std::map<int64_t, Item>& bag, int64_t grid, int64_t n) const {
  Item& item = bag[grid];
  // The type is copied because the item may be gone by the time the last message needs it.
  const int64_t used = item.type;
  item.count -= n;
  if (item.count == 0) {
    const Item gone = item;
    bag.erase(grid);
    sync(ctx, IT::ITEM_INFO_DEL, PT::PACKAGE_TYPE_NORMAL, grid, gone);
  } else {
    sync(ctx, IT::ITEM_INFO_UPDATE, PT::PACKAGE_TYPE_NORMAL, grid, item);
  }
  ctx.send("synchro_item_num", {L(2), L(used), L(n), L(0)});
}

void Bag::onUse(FeatureContext& ctx, const core::NetMessage& m) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  Holder& h = holderOf(ctx.roleId);
  const Profile p = profileOf(ctx);
  auto& bag = h.packages[PT::PACKAGE_TYPE_NORMAL];
  const auto grid = find(h, PT::PACKAGE_TYPE_NORMAL, m.at(0).asInt());
  if (!grid) return refuse(ctx, m, "not owned");
  Item& item = bag[*grid];
  // A count of 0 in the message means one item.
  const int64_t n = m.at(1).asInt() == 0 ? 1 : m.at(1).asInt();
  if (n < 0 || n > item.count) return refuse(ctx, m, "count");
  const Value row = itemRow(item.type);
  const int64_t req = field(row, itemDefaults_, "level_require").asInt();
  const int64_t prof = field(row, itemDefaults_, "prof_require").asInt();
  // The level is compared when the requirement is below 1000: 45 turns away level 44 and lets 45
  // through. A profession of 0 fits everyone.
  if ((req % 1000 > p.level && req / 1000 == 0) || (prof != 0 && prof != p.job)) return refuse(ctx, m, "unfit");
  if (isEquipment(item.type)) return refuse(ctx, m, "not usable");
  // A hook takes over the item's effect. No result means it accepted, and then one item is used up
  // unless the type is kept; a number means it refused, and the item stays. The id in inUse_ is
  // set just while the hook runs.
  if (auto hook = useHooks_.find(item.type); hook != useHooks_.end()) {
    inUse_ = item.id;
    const std::optional<int64_t> refused = hook->second(ctx);
    inUse_ = 0;
    if (refused) return ctx.refusedWithText(m.id, *refused, 0);
    if (!keptOnUse_.count(item.type)) consume(ctx, bag, *grid, 1);
    return;
  }
  // Treasure maps, cultivation pills and lucky dice are used up without an
  // attribute change: the stand-in keeps no digging, cultivation or drop
  // rates. A map may not be used from the bag, yet the map's own use (the
  // dig) is this message; cultivation pills keep their daily limit in the
  // role's module data.
  if (item.type / 100 == 50251 || item.type / 10 == 502600) {
    consume(ctx, bag, *grid, n);
    return;
  }
  if (const int64_t* limit = game::BagConst::find(game::BagConst::XWD_LIMIT_NUM, item.type)) {
    constexpr int64_t kPills = GameConsts::MODULE_TYPE::MODULE_TYPE_METEMPSYCHOSIS;
    // A reference into the role's module data, so the addition below is stored there and
    // sendModule shows it to the client. With a limit of 10 and 8 used, 3 more are refused and 2
    // are accepted.
    int64_t& used = ctx.module(kPills).ints[item.type];
    if (used + n > *limit) return refuse(ctx, m, "daily limit");
    used += n;
    consume(ctx, bag, *grid, n);
    ctx.sendModule(kPills);
    return;
  }
  if (field(row, itemDefaults_, "use_bottom").asInt() == 1) return refuse(ctx, m, "not usable");
  // The effects the stand-in knows: life and mana potions (501), the healing
  // potions that restore both (507), and the recall and random scrolls (506),
  // used up without a move: the stand-in keeps no safe point or free cells.
  const int64_t quality = std::max<int64_t>(1, field(row, itemDefaults_, "name_color").asInt());
  const int64_t family = item.type / 10000;
  if (family != 501 && family != 506 && family != 507) return refuse(ctx, m, "not usable");
  // Three potions of quality 2 restore 600, before the cap at the maximum.
  const int64_t amount = 100 * quality * n;
  // Type 5010002 is the one potion of family 501 that restores mana instead of life; family 507
  // restores both.
  const bool heals = family == 507 || (family == 501 && item.type != 5010002);
  const bool refills = family == 507 || item.type == 5010002;
  World::Player* wp = worldPlayer(ctx);
  // Fights change the player's values without telling the bag, so they are read before the potion
  // is added and written back after. Adding to the holder's older numbers would undo damage taken
  // since.
  if (wp) {
    h.hp = wp->hp;
    h.maxHp = wp->maxHp;
    h.mp = wp->mp;
    h.maxMp = wp->maxMp;
  }
  if (refills) h.mp = std::min(h.maxMp, h.mp + amount);
  if (heals) h.hp = std::min(h.maxHp, h.hp + amount);
  if (wp) {
    wp->hp = h.hp;
    wp->mp = h.mp;
  }
  // The item may be erased here, so what the messages below need was worked out beforehand.
  consume(ctx, bag, *grid, n);
  if (heals) ctx.send("role_attribute", {L(ctx.roleId), L(kAttrHp), L(h.hp)});
  if (refills) ctx.send("role_attribute", {L(ctx.roleId), L(kAttrMp), L(h.mp)});
}

void Bag::onWear(FeatureContext& ctx, const core::NetMessage& m) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  Holder& h = holderOf(ctx.roleId);
  const Profile p = profileOf(ctx);
  const int64_t pkg = m.at(0).asInt(), slot = m.at(1).asInt(), id = m.at(2).asInt();
  const auto grid = find(h, PT::PACKAGE_TYPE_NORMAL, id);
  if (!grid) return refuse(ctx, m, "not owned");
  auto& bag = h.packages[PT::PACKAGE_TYPE_NORMAL];
  // Copied by value, because the grid is erased before the item is put into its slot.
  const Item item = bag[*grid];
  // Takes equipment with millions digit 1 whose hundred thousands digit is not 4: 1001011 passes,
  // 1401011 does not.
  if (item.type / 1000000 != 1 || item.type / 100000 % 10 == 4 || pkg != PT::PACKAGE_TYPE_EQUIP_NORMAL)
    return refuse(ctx, m, "not wearable here");
  // The client picks the side for paired pieces: one made for slot 5 may go into 5 or 6, but a
  // weapon of slot 1 has no partner.
  if (slot != slotOf(item.type) && slot != partnerOf(slotOf(item.type))) return refuse(ctx, m, "wrong slot");
  const Value row = itemRow(item.type);
  const int64_t req = field(row, itemDefaults_, "level_require").asInt();
  const int64_t prof = field(row, itemDefaults_, "prof_require").asInt();
  const int64_t sex = field(row, itemDefaults_, "gender_require").asInt();
  // A requirement of 1000 or more is refused outright here, whatever the role's level.
  if (req / 1000 > 0 || req % 1000 > p.level || (prof != 0 && prof != p.job) || (sex != 0 && sex != p.sex))
    return refuse(ctx, m, "unfit");
  auto& worn = h.packages[PT::PACKAGE_TYPE_EQUIP_NORMAL];
  // The grid is emptied first so that a piece taken off can move into it; a swap therefore works
  // with a full bag.
  bag.erase(*grid);
  sync(ctx, IT::ITEM_INFO_DEL, PT::PACKAGE_TYPE_NORMAL, *grid, item);
  if (auto old = worn.find(slot); old != worn.end()) {
    // The piece worn there goes into the grid the new one left.
    const Item off = old->second;
    sync(ctx, IT::ITEM_INFO_DEL, PT::PACKAGE_TYPE_EQUIP_NORMAL, slot, off);
    bag[*grid] = off;
    sync(ctx, IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_NORMAL, *grid, off);
  }
  worn[slot] = item;
  sync(ctx, IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_EQUIP_NORMAL, slot, item);
  // Worn pieces count towards power and hit points, so the values are sent again after the change.
  sendAttributes(ctx, h, p);
}

void Bag::onUnwear(FeatureContext& ctx, const core::NetMessage& m) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  Holder& h = holderOf(ctx.roleId);
  const int64_t pkg = m.at(0).asInt(), slot = m.at(1).asInt();
  auto& worn = h.packages[pkg];
  auto it = worn.find(slot);
  // The worn families the character sheet takes pieces off: normal gear,
  // the slaughter suit, legend gear, dragon seals, the god souls (24 to 27),
  // the holy armour, the star pieces and the combo suit.
  static const std::set<int64_t> kWorn = {
      PT::PACKAGE_TYPE_EQUIP_NORMAL, PT::PACKEGE_TYPE_MASSACRE_EQUIP, PT::PACKEGE_TYPE_lEGEND_EQUIP,
      PT::PACKAGE_TYPE_DRAGON_STAMP, PT::PACKAGE_TYPE_SH_QL,          PT::PACKAGE_TYPE_SH_QL + 1,
      PT::PACKAGE_TYPE_SH_QL + 2,    PT::PACKAGE_TYPE_SJ_HH,          PT::PACKAGE_TYPE_SJ_QL,
      PT::PACKAGE_TYPE_STARS,        PT::PACKAGE_TYPE_GOD_STARS,      PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL};
  if (!kWorn.count(pkg) || it == worn.end()) return refuse(ctx, m, "not owned");
  // Unlike a swap in onWear, taking a piece off leaves no grid behind in the bag, so a free one is
  // needed before anything is erased.
  const auto grid = firstFreeGrid(h, PT::PACKAGE_TYPE_NORMAL, h.capacity);
  if (!grid) return refuse(ctx, m, "no room");
  const Item item = it->second;
  worn.erase(it);
  sync(ctx, IT::ITEM_INFO_DEL, pkg, slot, item);
  h.packages[PT::PACKAGE_TYPE_NORMAL][*grid] = item;
  sync(ctx, IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_NORMAL, *grid, item);
  sendAttributes(ctx, h, profileOf(ctx));
}

void Bag::onStorePut(FeatureContext& ctx, const core::NetMessage& m) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  Holder& h = holderOf(ctx.roleId);
  const auto grid = find(h, PT::PACKAGE_TYPE_NORMAL, m.at(0).asInt());
  if (!grid) return refuse(ctx, m, "not owned");
  const Item item = h.packages[PT::PACKAGE_TYPE_NORMAL][*grid];
  // The item's own flag can forbid storing it; the check comes before any grid is touched.
  if (item.flag & game::BagConst::ITEM_FLAG::ITEMFLAG_STORAGE_DISABLE) return refuse(ctx, m, "not storable");
  const auto to = firstFreeGrid(h, PT::PACKAGE_TYPE_STORAGE, h.storageCapacity);
  if (!to) return refuse(ctx, m, "no room");
  h.packages[PT::PACKAGE_TYPE_NORMAL].erase(*grid);
  sync(ctx, IT::ITEM_INFO_DEL, PT::PACKAGE_TYPE_NORMAL, *grid, item);
  // The whole stack moves with its id, flag and data, and is not merged with a stack of the same
  // type already there.
  h.packages[PT::PACKAGE_TYPE_STORAGE][*to] = item;
  sync(ctx, IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_STORAGE, *to, item);
}

void Bag::onStoreGet(FeatureContext& ctx, const core::NetMessage& m) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  Holder& h = holderOf(ctx.roleId);
  const auto grid = find(h, PT::PACKAGE_TYPE_STORAGE, m.at(0).asInt());
  if (!grid) return refuse(ctx, m, "not owned");
  // The target grid is found before the warehouse gives the item up, so a full bag leaves it where
  // it was.
  const auto to = firstFreeGrid(h, PT::PACKAGE_TYPE_NORMAL, h.capacity);
  if (!to) return refuse(ctx, m, "no room");
  const Item item = h.packages[PT::PACKAGE_TYPE_STORAGE][*grid];
  h.packages[PT::PACKAGE_TYPE_STORAGE].erase(*grid);
  sync(ctx, IT::ITEM_INFO_DEL, PT::PACKAGE_TYPE_STORAGE, *grid, item);
  h.packages[PT::PACKAGE_TYPE_NORMAL][*to] = item;
  sync(ctx, IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_NORMAL, *to, item);
}

void Bag::onDiscard(FeatureContext& ctx, const core::NetMessage& m) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  Holder& h = holderOf(ctx.roleId);
  const auto grid = find(h, PT::PACKAGE_TYPE_NORMAL, m.at(0).asInt());
  if (!grid) return refuse(ctx, m, "not owned");
  const Item item = h.packages[PT::PACKAGE_TYPE_NORMAL][*grid];
  // The whole stack goes, whatever its count, and nothing is given in return.
  h.packages[PT::PACKAGE_TYPE_NORMAL].erase(*grid);
  sync(ctx, IT::ITEM_INFO_DEL, PT::PACKAGE_TYPE_NORMAL, *grid, item);
}

// A stack of the bag gives `num` of its items to a new stack in the bag's
// first free grid: the count must leave at least one behind, and the bag needs
// a free grid. The old stack is sent updated, the new one added.
void Bag::onSplit(FeatureContext& ctx, const core::NetMessage& m) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  Holder& h = holderOf(ctx.roleId);
  const auto grid = find(h, PT::PACKAGE_TYPE_NORMAL, m.at(0).asInt());
  if (!grid) return refuse(ctx, m, "not owned");
  Item& item = h.packages[PT::PACKAGE_TYPE_NORMAL][*grid];
  const int64_t num = m.at(1).asInt();
  // A stack of 5 can give away 1 to 4; giving all 5 would leave an empty stack behind.
  if (num < 1 || num >= item.count) return refuse(ctx, m, "count");
  const auto free = firstFreeGrid(h, PT::PACKAGE_TYPE_NORMAL, h.capacity);
  if (!free) return refuse(ctx, m, "no room");
  item.count -= num;
  // The new stack gets an id of its own and keeps the flag, so a bound item stays bound when
  // split. The item's data is not copied.
  Item part{nextId_++, item.type, num, item.flag, {}, {}};
  h.packages[PT::PACKAGE_TYPE_NORMAL][*free] = part;
  sync(ctx, IT::ITEM_INFO_UPDATE, PT::PACKAGE_TYPE_NORMAL, *grid, h.packages[PT::PACKAGE_TYPE_NORMAL][*grid]);
  sync(ctx, IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_NORMAL, *free, part);
}

// Tidying packs the bag's (or the warehouse's, the treasure store's or the soul stones') items into the first grids,
// ordered by item type (stacks of one type kept apart); each moved item is
// sent as an update. The warehouse window names the page it shows; the
// whole warehouse is packed.
void Bag::onTidy(FeatureContext& ctx, const core::NetMessage& m) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  const int64_t pkg = m.at(0).asInt();
  if (pkg != PT::PACKAGE_TYPE_NORMAL && pkg != PT::PACKAGE_TYPE_STORAGE && pkg != PT::PACKAGE_TYPE_TREASURE &&
      pkg != PT::PACKAGE_TYPE_AMULET_STONE)
    return refuse(ctx, m, "package");
  Holder& h = holderOf(ctx.roleId);
  auto& bag = h.packages[pkg];
  std::vector<std::pair<int64_t, Item>> items(bag.begin(), bag.end());
  // The sort is stable, so stacks of one type keep the order their grids had. A type 5 item in
  // grid 3 and a type 2 item in grid 7 end up in grids 2 and 1.
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.second.type < b.second.type; });
  bag.clear();
  int64_t g = 1;
  for (const auto& [old, item] : items) {
    bag[g] = item;
    // An item that stays in its grid is not sent; the client already shows it there.
    if (old != g) sync(ctx, IT::ITEM_INFO_UPDATE, pkg, g, item);
    ++g;
  }
}

void Bag::onRecycle(FeatureContext& ctx, const core::NetMessage& m) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  Holder& h = holderOf(ctx.roleId);
  const Value ids = m.at(1);
  // A refusal answers with the recycling result itself, its first number 0 and the rest empty,
  // where the other handlers use refuse.
  auto fail = [&](const std::string& why) {
    platform::log::write(platform::log::Level::Info, "game server: equipment_recycling refused: " + why);
    ctx.send("equip_recycling_result", {L(0), L(0), L(0), Value::array(), Value::array()});
  };
  // Pieces are recycled out of the bag or out of the treasure-hunt storage;
  // the rewards always go into the bag.
  const int64_t from = m.at(0).asInt();
  if (from != PT::PACKAGE_TYPE_NORMAL && from != PT::PACKAGE_TYPE_TREASURE) return fail("package");
  const int64_t n = static_cast<int64_t>(ids.size());
  // Only the recycle tab keeps to 200 pieces a request: the page's buttons and
  // the automatic sweep send a whole group, which may be most of a full bag.
  // Every piece must be owned and listed once, which bounds the list.
  if (n == 0) return fail("count");
  std::vector<int64_t> grids;
  std::map<int64_t, int64_t> rewards;  // item type -> count
  int64_t exp = 0, money = 0;
  for (int64_t i = 1; i <= n; ++i) {
    const auto grid = find(h, from, ids.get(i).asInt());
    // A piece named twice is turned down, since its rewards would otherwise be added twice.
    // Nothing has been removed yet at this point.
    if (!grid || std::find(grids.begin(), grids.end(), *grid) != grids.end()) return fail("not owned");
    const Value row = recycling_.get(h.packages[from][*grid].type);
    if (!row.isTable()) return fail("not recyclable");
    grids.push_back(*grid);
    exp += row.get("exp").asInt();
    money += row.get("bind_money").asInt();
    // The two lists run side by side from 1: the k-th type is given the k-th number. Amounts of
    // one type from several pieces are added together.
    const Value types = row.get("target_itemtype"), nums = row.get("target_num");
    for (size_t k = 1; k <= types.size(); ++k)
      rewards[types.get(static_cast<int64_t>(k)).asInt()] += nums.get(static_cast<int64_t>(k)).asInt();
  }
  // The rewards need room once the recycled pieces are gone.
  int64_t needed = 0;
  for (const auto& [type, count] : rewards) {
    bool stacked = false;
    for (const auto& [g, item] : h.packages[PT::PACKAGE_TYPE_NORMAL])
      if (item.type == type && (from != PT::PACKAGE_TYPE_NORMAL || std::find(grids.begin(), grids.end(), g) == grids.end()))
        stacked = true;
    if (!stacked) ++needed;
  }
  // Pieces from the bag free their own grids, those from the treasure storage free none there.
  // With a full bag, 3 bag pieces make room for 3 new reward types, while 3 treasure pieces make
  // room for none.
  const int64_t freed = from == PT::PACKAGE_TYPE_NORMAL ? static_cast<int64_t>(grids.size()) : 0;
  if (needed > freeGridsLocked(h) + freed) return fail("no room");
  // All pieces leave before the first reward is given, because the room check counted on their
  // grids.
  for (int64_t g : grids) {
    const Item item = h.packages[from][g];
    h.packages[from].erase(g);
    sync(ctx, IT::ITEM_INFO_DEL, from, g, item);
  }
  Value types = Value::array(), nums = Value::array();
  for (const auto& [type, count] : rewards) {
    giveLocked(ctx, h, type, count);
    types.push(L(type));
    nums.push(L(count));
  }
  h.exp += exp;
  h.bindMoney += money;
  // These two messages carry the role's new totals, the result message what this request brought.
  ctx.send("role_attribute", {L(ctx.roleId), L(kAttrExp), L(h.exp)});
  ctx.send("role_attribute", {L(ctx.roleId), L(kAttrMoneyBind), L(h.bindMoney)});
  ctx.send("equip_recycling_result", {L(1), L(exp), L(money), types, nums});
}

// --- packages other server features keep ---

void Bag::alsoSendAtEntry(int64_t packageType) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  // Features sharing a package ask for it each; it is sent once.
  if (std::find(entryPackages_.begin(), entryPackages_.end(), packageType) == entryPackages_.end())
    entryPackages_.push_back(packageType);
}

// Returns the grid along with a copy of the item, and creates no holder for an unknown role.
std::optional<std::pair<int64_t, Bag::Item>> Bag::itemOf(int64_t roleId, int64_t packageType, int64_t itemId) const {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  auto h = holders_.find(roleId);
  if (h == holders_.end()) return std::nullopt;
  auto pk = h->second.packages.find(packageType);
  if (pk == h->second.packages.end()) return std::nullopt;
  for (const auto& [grid, item] : pk->second)
    if (item.id == itemId) return std::make_pair(grid, item);
  return std::nullopt;
}

std::map<int64_t, Bag::Item> Bag::package(int64_t roleId, int64_t packageType) const {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  auto h = holders_.find(roleId);
  if (h == holders_.end()) return {};
  auto pk = h->second.packages.find(packageType);
  return pk == h->second.packages.end() ? std::map<int64_t, Item>{} : pk->second;
}

// Adds a single new item with its data to a package and returns its id. The limit applies when the
// grid is picked here; a grid named by the caller must be empty but is not held against the limit.
std::optional<int64_t> Bag::add(FeatureContext& ctx, int64_t packageType, int64_t itemType,
                                std::map<int64_t, int64_t> data, int64_t limit, std::optional<int64_t> grid) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  Holder& h = holderOf(ctx.roleId);
  auto& pk = h.packages[packageType];
  if (!grid) grid = firstFreeGrid(h, packageType, limit);
  if (!grid || pk.count(*grid)) return std::nullopt;
  Item item{nextId_++, itemType, 1, 0, std::move(data), {}};
  pk[*grid] = item;
  sync(ctx, IT::ITEM_INFO_ADD, packageType, *grid, item);
  return item.id;
}

// Moves an item to a named grid and swaps it with whatever is there. The caller must have checked
// that the item fits that package and grid.
bool Bag::move(FeatureContext& ctx, int64_t fromPackage, int64_t itemId, int64_t toPackage, int64_t toGrid) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  Holder& h = holderOf(ctx.roleId);
  const auto from = find(h, fromPackage, itemId);
  if (!from) return false;
  auto& src = h.packages[fromPackage];
  auto& dst = h.packages[toPackage];
  const Item moving = src[*from];
  // The source grid is emptied before the target is looked at, so a move within one package works
  // too, even onto the same grid.
  src.erase(*from);
  sync(ctx, IT::ITEM_INFO_DEL, fromPackage, *from, moving);
  if (auto there = dst.find(toGrid); there != dst.end()) {
    const Item back = there->second;
    dst.erase(there);
    sync(ctx, IT::ITEM_INFO_DEL, toPackage, toGrid, back);
    // The displaced item goes to the grid just left, so the swap needs no free grid.
    src[*from] = back;
    sync(ctx, IT::ITEM_INFO_ADD, fromPackage, *from, back);
  }
  dst[toGrid] = moving;
  sync(ctx, IT::ITEM_INFO_ADD, toPackage, toGrid, moving);
  return true;
}

// Removes the item with its whole count, from any package; consume is the one that takes part of a
// stack.
bool Bag::remove(FeatureContext& ctx, int64_t packageType, int64_t itemId) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  Holder& h = holderOf(ctx.roleId);
  const auto grid = find(h, packageType, itemId);
  if (!grid) return false;
  const Item gone = h.packages[packageType][*grid];
  h.packages[packageType].erase(*grid);
  sync(ctx, IT::ITEM_INFO_DEL, packageType, *grid, gone);
  return true;
}

bool Bag::setData(FeatureContext& ctx, int64_t packageType, int64_t itemId, int64_t key, int64_t value) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  Holder& h = holderOf(ctx.roleId);
  const auto grid = find(h, packageType, itemId);
  if (!grid) return false;
  Item& item = h.packages[packageType][*grid];
  item.data[key] = value;
  sync(ctx, IT::ITEM_INFO_UPDATE, packageType, *grid, item);
  return true;
}

// Changes an item without telling the client. The change runs while the bag is locked, and the id
// is put back afterwards, so lookups by id still find the item.
bool Bag::shape(int64_t roleId, int64_t packageType, int64_t itemId, const std::function<void(Item&)>& change) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  Holder& h = holderOf(roleId);
  const auto grid = find(h, packageType, itemId);
  if (!grid) return false;
  Item& item = h.packages[packageType][*grid];
  const int64_t id = item.id;
  change(item);
  item.id = id;
  return true;
}

bool Bag::rework(FeatureContext& ctx, int64_t packageType, int64_t itemId, const std::function<void(Item&)>& change) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  if (!shape(ctx.roleId, packageType, itemId, change)) return false;
  Holder& h = holderOf(ctx.roleId);
  // The item was just found and shape keeps its id, so this search succeeds.
  const int64_t grid = *find(h, packageType, itemId);
  sync(ctx, IT::ITEM_INFO_UPDATE, packageType, grid, h.packages[packageType][grid]);
  return true;
}

// Takes the count from the lowest grids first, or nothing at all when the role has too few. Unlike
// takeItems, a count of 0 is refused.
bool Bag::takeByType(FeatureContext& ctx, int64_t itemType, int64_t count) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  if (count <= 0 || countOf(ctx.roleId, itemType) < count) return false;
  auto& bag = holderOf(ctx.roleId).packages[PT::PACKAGE_TYPE_NORMAL];
  // The grids are listed first because consume erases from the map that would otherwise be walked.
  std::vector<int64_t> grids;
  for (const auto& [grid, item] : bag)
    if (item.type == itemType) grids.push_back(grid);
  for (int64_t grid : grids) {
    if (count == 0) break;
    const int64_t n = std::min(count, bag[grid].count);
    consume(ctx, bag, grid, n);
    count -= n;
  }
  return true;
}

// ---------------------------------------------------------------- items changing hands

std::optional<Bag::Item> Bag::takeOut(FeatureContext& ctx, int64_t itemId, int64_t count) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  Holder& h = holderOf(ctx.roleId);
  const auto grid = find(h, PT::PACKAGE_TYPE_NORMAL, itemId);
  if (!grid || count < 1) return std::nullopt;
  auto& bag = h.packages[PT::PACKAGE_TYPE_NORMAL];
  Item& held = bag[*grid];
  if (held.count < count) return std::nullopt;
  // The part taken keeps the id, flag and data of the stack. After a partial take both carry the
  // same id, so whoever receives it must give it a new one, as putIn does.
  Item taken = held;
  taken.count = count;
  if (held.count == count) {
    bag.erase(*grid);
    sync(ctx, IT::ITEM_INFO_DEL, PT::PACKAGE_TYPE_NORMAL, *grid, taken);
  } else {
    held.count -= count;
    sync(ctx, IT::ITEM_INFO_SYNCHRO, PT::PACKAGE_TYPE_NORMAL, *grid, held);
  }
  return taken;
}

// Puts the item into a grid of its own, without merging it into stacks, and keeps its flag and
// data. The id it came with is replaced, so callers must use the one returned.
std::optional<int64_t> Bag::putIn(FeatureContext& ctx, Item item) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  Holder& h = holderOf(ctx.roleId);
  const auto grid = firstFreeGrid(h, PT::PACKAGE_TYPE_NORMAL, h.capacity);
  if (!grid) return std::nullopt;
  item.id = nextId_++;
  h.packages[PT::PACKAGE_TYPE_NORMAL][*grid] = item;
  sync(ctx, IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_NORMAL, *grid, item);
  return item.id;
}

// Pays both amounts or neither. Bound money goes first and the purse covers the rest: for 400
// coins with 300 bound and 500 in the purse, 0 bound and 400 in the purse remain.
bool Bag::spendExpAndCoins(FeatureContext& ctx, int64_t exp, int64_t coins) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  Holder& h = holderOf(ctx.roleId);
  const int64_t purse = Purse::coins(ctx.world, ctx.roleId);
  if (exp < 0 || coins < 0 || h.exp < exp || h.bindMoney + purse < coins) return false;
  h.exp -= exp;
  const int64_t bound = std::min(h.bindMoney, coins);
  h.bindMoney -= bound;
  if (coins > bound) Purse::setCoins(ctx.world, ctx.roleId, purse - (coins - bound));
  ctx.send("role_attribute", {L(ctx.roleId), L(kAttrExp), L(h.exp)});
  ctx.send("role_attribute", {L(ctx.roleId), L(kAttrMoneyBind), L(h.bindMoney)});
  return true;
}

}  // namespace gameserver
