/*
 * Turns the server's mount and skill-book messages into model state, and answers from that state
 * what the mount windows, tips and red dots ask. A message is stored first and announced
 * afterwards, so listeners read the new values. Player actions check their conditions locally,
 * then send a request or show a tip; the stored record changes only when the server reports back.
 * Static readers cope with a missing controller or model, while the message handlers need the
 * model. Wing levels come through RideHooks, and the book code serves mount and wing alike by
 * type, 1 or 2.
 */
#include "qvgame/GuanZhi/GuanZhiController.h"
#include "qvgame/GuanZhi/constData/GuanZhiConst.h"
#include "qvgame/ride/rideController.h"

#include <algorithm>
#include <filesystem>

#include "config/PetMountData.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/UI.h"
#include "core/net/NetMessage.h"
#include "core/net/Network.h"
#include "core/uiutil/FightPanel.h"
#include "core/utils/Utility.h"
#include "platform/base/Error.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/pet/PetController.h"
#include "qvgame/ride/RideHooks.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::ride, {.dic = "ride",
                                        .ctrl = "rideController",
                                        .model = "rideModel",
                                        .protocol = std::vector<int64_t>{279, 287, 13020}});
CLIENT_REGISTER_CONTROLLER("qvgame.ride.rideController", rideController);

namespace {
using core::Value;
}  // namespace

// Counts rows from 1 up to the first gap, so rows 1, 2 and 4 give 2. A missing table file gives 0,
// which callers then use as the top level.
int64_t rideConst::MaxHorseLevel() {
  if (!std::filesystem::exists(ConfigManager::tableFile("HorseData"))) return 0;
  const Value t = ConfigManager::getConfig("HorseData");
  int64_t n = 0;
  while (t.get(n + 1).isTable()) ++n;
  return n;
}

rideController* rideController::instance() { return Globals::instance().as<rideController>("rideController"); }

void rideController::ctor(int) {
  bindSocketHandler("s2c_horse_info", &rideController::s2c_horse_info);
  bindSocketHandler("groom_system_skin_result", &rideController::groom_system_skin_result);
  bindSocketHandler("hw_magic_info", &rideController::hw_magic_info);
  // Stays false until the first entry into the game has ended; showUplevelView opens nothing
  // before that.
  enterFinish_ = false;
  addGlobalEventHandler(core::Event::FirstEnterGameEnd, core::HandlerKey::token(this),
                        [this](const Value&) { enterFinish_ = true; });
  // A book gained in the bag may beat a socketed one.
  addGlobalEventHandler(core::Event::ItemCountChange, core::HandlerKey::token(this), [this](const Value& e) {
    if (e.get("package_type").asInt() == GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL && modelOrNull())
      showReplaceTip(e.get("item_type").asInt());
  });
}

void rideController::dtor() {
  enterFinish_ = false;
  bookRows_.clear();
  bookRowsJob_ = -1;
  if (rideModel* m = modelOrNull()) m->reset();
}

// Null when there is no model or it is of another class. Code that may run without a model asks
// here; model() raises instead.
rideModel* rideController::modelOrNull() const {
  return dynamic_cast<rideModel*>(const_cast<rideController*>(this)->getModel());
}

rideModel& rideController::model() const {
  rideModel* m = modelOrNull();
  if (!m) platform::raise("the mount model is missing");
  return *m;
}

// ---------------------------------------------------------------- messages

void rideController::s2c_horse_info(const core::NetMessage& m) {
  // Read before setHorseInfo replaces the record, since the comparisons below need the level from
  // before this message.
  const int64_t old = model().getHorseLevel();
  HorseRecord r;
  r.level = m.get("level").asInt();
  r.horse_status = m.get("horse_status").asInt();
  r.horse_id = m.get("horse_id").asInt();
  r.bLevelUp = m.get("bLevelUp").asBool();
  r.vecSkin = m.intList("vecSkin");
  r.vecSkinLevel = m.intList("vecSkinLevel");
  model().setHorseInfo(r);
  if (r.level > old) TipController::instance().showEffect(rideConst::SuccessEffect);
  // The official tasks that count the mount's level count it again.
  if (r.level != old)
    if (GuanZhiController* gz = GuanZhiController::instance()) gz->updateOfficerTaskInfo(GuanZhiConst::GZ_TASK_TYPE_ZQ);
  // Shown at levels divisible by 11, but not at the last row, which has no next look to show. With
  // 50 rows, a level-up to 22 opens the window with the look of row 23.
  if (r.bLevelUp && r.level % 11 == 0 && r.level != rideConst::MaxHorseLevel()) showUplevelView(1);
}

void rideController::groom_system_skin_result(const core::NetMessage& m) {
  if (m.get("ret").asBool()) TipController::instance().showTip("技能开启成功");
}

// A message without a numeric type is dropped silently, and one the model refuses stops before any
// announcement. The own player's books fire both the global event and the hook, another player's
// only the hook.
void rideController::hw_magic_info(const core::NetMessage& m) {
  if (!m.get("type").isNumber()) return;
  if (!model().hw_magic_info(m.record(), MainPlayData::instance().getPlayerId())) return;
  if (m.get("uid").asInt() == MainPlayData::instance().getPlayerId()) fireGlobalEvent(core::Event::XinFaInfoExchage, Value());
  // An open sheet of that player redraws its skill books.
  RideHooks::playerBooksChanged()(m.get("uid").asInt());
}

// ---------------------------------------------------------------- the mount

HorseRecord rideController::getHorseInfo() {
  // Returns a copy, and a default record with level 0 when the controller or model is absent, so
  // the static getters below need no check of their own.
  rideController* c = instance();
  rideModel* m = c ? c->modelOrNull() : nullptr;
  return m ? m->getHorseInfo() : HorseRecord{};
}

// Without a mount the tier reads 0, so no gear level passes it.
std::tuple<int64_t, int64_t, int64_t> rideController::get_horse_level() {
  // Without a mount the tier is the first (a gear piece of that tier is
  // offered; wearing it is refused until the mount is activated).
  const int64_t L = get_ride_level();
  if (L <= 0) return {1, 0, 0};
  return {getJieByBigLevel(L), rideConst::starOf(L), L};
}

// The tier count comes from the length of the mount table, so adding rows can change it. Levels of
// 0 or less read as tier 1.
int64_t rideController::getJieByBigLevel(int64_t bigLevel) {
  if (bigLevel <= 0) return 1;
  return rideConst::tierOf(bigLevel, rideConst::tierCount(rideConst::MaxHorseLevel()));
}

// The look in use wins if it has a row in AppearSkinData; otherwise the look follows the level. A
// horse_id of 7 without such a row at level 12 gives the skin_id of mount row 12. With neither,
// the result is 0.
int64_t rideController::getRideModelID() {
  const HorseRecord h = getHorseInfo();
  const Value skin = ConfigManager::getConfig("AppearSkinData", Value(h.horse_id));
  if (h.horse_id > 0 && skin.isTable()) return skin.get("skin").asInt();
  if (h.level > 0) return ConfigManager::getHorseConfig(Value(h.level)).get("skin_id").asInt();
  return 0;
}

// Takes the look and name from the lowest level of the stage; a stage that no row carries gives
// nullopt.
std::optional<std::pair<int64_t, std::string>> rideController::getCurStageLevel(int64_t stage) {
  for (int64_t l = 1; l <= rideConst::MaxHorseLevel(); ++l) {
    const Value row = ConfigManager::getHorseConfig(Value(l));
    if (row.get("stage").asInt() == stage) return std::pair{row.get("skin_id").asInt(), row.get("name").toText()};
  }
  return std::nullopt;
}

// vecSkin and vecSkinLevel are matched by index. A look that is not in the list and a look without
// a level entry both give 1, so the result does not tell whether the player owns it.
int64_t rideController::getHHRideLevel(int64_t look) {
  const HorseRecord h = getHorseInfo();
  for (size_t i = 0; i < h.vecSkin.size(); ++i)
    if (h.vecSkin[i] == look) return i < h.vecSkinLevel.size() ? h.vecSkinLevel[i] : 1;
  return 1;
}

// Builds a snapshot for the page: texts, costs and the bag count are those of this moment. The
// page needs a fresh one after the mount or the bag changes.
RideViewData rideController::makeRideViewData(std::optional<int64_t> stage) const {
  const auto [tier, star, L] = get_horse_level();
  const int64_t maxLevel = rideConst::MaxHorseLevel();
  const Value cur = ConfigManager::getHorseConfig(Value(L));
  const HorseRecord h = getHorseInfo();
  RideViewData d;
  // A stage asked for wins, then the stage of the current row, then 1 when the level has no row.
  d.stage = stage ? *stage : cur.get("stage").isNumber() ? cur.get("stage").asInt() : 1;
  // Clamped so that the top level reads its own row instead of one past the end. At level 0 this
  // is row 1, the first cost.
  const Value next = ConfigManager::getHorseConfig(Value(std::min(L + 1, maxLevel)));
  d.needItem = next.get("level_up_item").asInt();
  d.needNum = next.get("level_up_nums").asInt();
  // At star 9 the preview reads two rows ahead while the cost above still reads one ahead, so the
  // two can come from different rows.
  d.next_attr_id =
      ConfigManager::getHorseConfig(Value(std::min(star == 9 ? L + 2 : L + 1, maxLevel))).get("attribute_id").asInt();
  d.cur_attr_id = cur.get("attribute_id").asInt();
  if (auto look = getCurStageLevel(d.stage)) {
    d.module_id = look->first;
    d.name = look->second;
  }
  d.starNum = star;
  d.big_level = L;
  d.jie = std::max<int64_t>(1, tier);
  d.maxIndex = rideConst::tierCount(maxLevel);
  d.full = L >= maxLevel;
  d.full_levelTxt = "坐骑已满级";
  d.set_btnTxt = MainPlayData::instance().attr("ride").asInt() > 0 ? "休息" : "骑乘";
  // Looks the controller up again at the click instead of capturing this, so a page that outlives
  // the controller does nothing.
  d.setBtnCall = [] {
    if (rideController* c = instance()) c->requestRide();
  };
  d.uplv_btnTxt = h.horse_status == 0 ? "激 活" : star == rideConst::MaxStar ? "升 阶" : "升 星";
  // Copied into plain values because the callback runs after this function has returned and its
  // locals are gone.
  const int64_t have = BagController::countInBag(d.needItem), need = d.needNum, item = d.needItem, status = h.horse_status;
  const int64_t starNow = star;
  // Sends horse_advance with 3 at the top star, 2 to activate and 1 for a star. Cases 3 and 1 need
  // enough items: with 4 held and 5 needed nothing is sent and the item tip opens. Activation
  // checks the player's level instead and does not look at the bag.
  d.uplevelCall = [have, need, item, status, starNow] {
    if (starNow == rideConst::MaxStar) {
      if (have >= need) return core::Network::instance().sendMsg("horse_advance", {Value(int64_t{3})});
      return TipController::instance().showTipsGetItem(item);
    }
    if (status == 0) {
      if (MainPlayData::instance().getLevel() >= rideConst::RideActLevel)
        return core::Network::instance().sendMsg("horse_advance", {Value(int64_t{2})});
      return TipController::instance().showTip("未达到开启等级");
    }
    if (have >= need) return core::Network::instance().sendMsg("horse_advance", {Value(int64_t{1})});
    TipController::instance().showTipsGetItem(item);
  };
  return d;
}

// Dismounting is sent to the server directly, while mounting goes through the scene. Without an
// activated mount neither happens, only the tip.
void rideController::requestRide() const {
  if (!hasHorseAct()) return TipController::instance().showTip("请先激活坐骑");
  if (MainPlayData::instance().attr("ride").asInt() > 0)
    return core::Network::instance().sendMsg("ride_horse", {Value(int64_t{0})});
  // The main player's own mounting refuses in a fight (with its tip) and
  // where the map forbids riding, and tells the server.
  if (SceneController* sc = SceneController::instance()) sc->mainPlayerRideToHorse(true);
}

// Other indexes are ignored, and so is a view that is not a RidePage.
void rideController::changePage(int index) {
  if (index != 1 && index != 2) return;
  if (auto* page = dynamic_cast<RidePage*>(getView("riding_house"))) page->updateView(index);
}

// Type 1 shows the mount, any other value the wings. The look comes from the next level's row, but
// the picture carries the present tier: at tier 2 the mount's picture is horse_2.png.
void rideController::showUplevelView(int type) {
  if (!enterFinish_) return;
  Value row;
  std::string picture;
  if (type == 1) {
    const auto [tier, star, L] = get_horse_level();
    (void)star;
    row = ConfigManager::getHorseConfig(Value(std::min(L + 1, rideConst::MaxHorseLevel())));
    picture = core::utility::fillPlaceholders("horse_%d.png", {std::to_string(tier)});
  } else {
    const auto [tier, star, L] = RideHooks::wingLevel();
    (void)star;
    row = ConfigManager::getWingConfig(Value(std::min(L + 1, RideHooks::wings().maxLevel())));
    picture = core::utility::fillPlaceholders("wing_%d.png", {std::to_string(tier)});
  }
  const int64_t look = row.get("skin_id").asInt();
  // A row without a look leaves nothing to show, so no window opens.
  if (look <= 0) return;
  if (PetController* pet = PetController::instance()) pet->showUpView(look, picture);
}

bool rideController::checkHorse() const {
  if (MainPlayData::instance().getAllLevel() < TransportUtil::instance().get_open_level_by_sysId(Value(int64_t{9401}))) return false;
  const int64_t L = get_ride_level(), maxLevel = rideConst::MaxHorseLevel();
  // Must come before the level 0 test: with an empty table both levels are 0, and the answer has
  // to be false.
  if (L >= maxLevel) return false;
  if (L == 0) return true;
  if (checkHorseZb()) return true;
  const Value next = ConfigManager::getHorseConfig(Value(std::min(L + 1, maxLevel)));
  // Enough items for the next level: 3 held for 3 needed gives true, 2 gives false.
  return BagController::countInBag(next.get("level_up_item").asInt()) >= next.get("level_up_nums").asInt();
}

// Adds 10000 per job number to the row's attribute id before asking for its power, so set 25 for
// job 2 is looked up as 20025. Without a mount or a set the power is 0.
int64_t rideController::getCurHorseFight() {
  const int64_t L = get_ride_level();
  if (L <= 0) return 0;
  const int64_t set = ConfigManager::getHorseConfig(Value(L)).get("attribute_id").asInt();
  return set > 0 ? core::FightPanel::fightCapacity(set + 10000 * MainPlayData::instance().getPlayerJob().asInt()) : 0;
}

// Some gear position of a family (0 wing deputy, 1 mount deputy, 2 mount
// divine, 3 wing divine) has a better piece waiting in the bag.
bool rideController::hasGearUp(int64_t family) {
  BagController* bag = BagController::instance();
  if (!bag) return false;
  // Families 2 and 3 use positions 5 to 8, the other two 1 to 4.
  const int64_t first = family == 2 || family == 3 ? 5 : 1;
  for (int64_t pos = first; pos < first + 4; ++pos)
    if (bag->getBagCanWearFzEquip(pos, family).isTable()) return true;
  return false;
}
bool rideController::hasHorseFuZhuangUp() { return hasGearUp(1); }
bool rideController::hasHorseShenZhuangUp() { return hasGearUp(2); }
bool rideController::hasWingFuZhuangUp() { return hasGearUp(0); }
bool rideController::checkHorseZb() { return hasHorseFuZhuangUp() || hasHorseShenZhuangUp(); }

// ---------------------------------------------------------------- skill books

int64_t rideController::getXinFaItemUtype(int64_t itemType) {
  // The family is the id without its last three digits: 5101007 gives 5101, a mount book (1), and
  // 5102007 a wing book (2). Anything else gives 0, which callers treat as no book.
  const int64_t family = itemType / 1000;
  return family == 5101 ? 1 : family == 5102 ? 2 : 0;
}

// Both item and level must match a row of the book's group. A level without a row gives 0, so
// callers that hold no book pass at least 1.
int64_t rideController::getMagicTypeOfBook(int64_t itemType, int64_t level) {
  const Value group = ConfigManager::getConfig("HWMagicData", Value(getXinFaItemUtype(itemType)));
  for (size_t i = 1; group.isTable() && i <= group.size(); ++i) {
    const Value row = group.get(static_cast<int64_t>(i));
    if (row.get("item_type").asInt() == itemType && row.get("level").asInt() == level) return row.get("magic_type").asInt();
  }
  return 0;
}

Value rideController::getMagicSkillId(int64_t type) const { return ConfigManager::getConfig("HWMagicUnlockData", Value(type)); }

// An empty slot or a type with no record yet gives item 0 and level 0. The model must exist, since
// model() raises otherwise.
MagicSlot rideController::getMagicInfoByPos(int64_t type, int64_t pos) const {
  const auto* slots = model().get_xf_MagicInfo(type);
  if (!slots) return {};
  auto it = slots->find(pos);
  return it == slots->end() ? MagicSlot{} : it->second;
}

// Role 0 stands for the own player, whose books are read from the slot map. The result is 0 for an
// item that is no book, and for a player whose record is not kept.
int64_t rideController::heldBookLevel(int64_t itemType, int64_t roleId) const {
  const int64_t type = getXinFaItemUtype(itemType);
  if (type == 0) return 0;
  if (roleId == 0 || roleId == MainPlayData::instance().getPlayerId()) {
    for (int64_t pos = 1; pos <= 5; ++pos)
      if (const MagicSlot slot = getMagicInfoByPos(type, pos); slot.item_type == itemType) return slot.level;
    return 0;
  }
  // Another player's books: the last record the server sent of them.
  const Value record = get_player_MagicInfo(roleId, type);
  const Value items = record.get("item_types"), levels = record.get("levels");
  // The index of the item is also the index of its level; the first match decides.
  for (size_t i = 1; items.isTable() && i <= items.size(); ++i)
    if (items.get(static_cast<int64_t>(i)).asInt() == itemType) return levels.get(static_cast<int64_t>(i)).asInt();
  return 0;
}

// A slot without a req_level needs level 1, so it stays shut while the mount or the wings are at
// level 0.
bool rideController::reachCondition(int64_t type, int64_t pos) const {
  const Value row = getMagicSkillId(type).get(pos);
  const int64_t need = row.get("req_level").isNumber() ? row.get("req_level").asInt() : 1;
  const int64_t level = type == 1 ? get_ride_level() : RideHooks::wings().level();
  return level >= need;
}

// Compares the kinds of the books, not their item ids, so another book of the same kind counts as
// learnt.
bool rideController::isHasLearnType(int64_t itemType) const {
  const int64_t type = getXinFaItemUtype(itemType);
  const auto* slots = model().get_xf_MagicInfo(type);
  if (!slots) return false;
  for (const auto& [pos, slot] : *slots)
    if (slot.level >= 1 && getXinFayType(slot.item_type) == getXinFayType(itemType)) return true;
  return false;
}

// One entry for each book of the type, ordered by item id. The bag is only walked to find which
// books it holds.
std::vector<std::pair<int64_t, int64_t>> rideController::getLearnViewItemData(int64_t type) const {
  std::map<int64_t, int64_t> counts;
  if (BagController* bag = BagController::instance())
    for (const auto& [grid, item] : bag->getBagData()) {
      // The count is assigned, not added, because it is asked for by item type: two grids with the
      // same book write the same entry twice instead of doubling it.
      const int64_t t = item.get("item_type").asInt();
      if (getXinFaItemUtype(t) == type) counts[t] = BagController::countInBag(t);
    }
  return {counts.begin(), counts.end()};
}

// The checks run in order and the first that fails shows its tip and ends the attempt. The slot
// map is not touched here; it changes when hw_magic_info brings the new record.
void rideController::learnBook(int64_t type, int64_t pos, int64_t itemType) const {
  if (!isUnLock(type, pos)) return TipController::instance().showTip("该心法位未开启");
  if (getXinFaItemUtype(itemType) != type || BagController::countInBag(itemType) < 1) return TipController::instance().showTip("道具不足");
  if (isHasLearnType(itemType)) return TipController::instance().showTip("已学习同类心法");
  core::Network::instance().sendMsg("active_hw_magic", {Value(type), Value(pos), Value(itemType)});
}

// Without a controller the check gives nullopt, no answer, as distinct from false. The checks
// below keep to the same rule.
CLIENT_RED_DOT_CHECK("checkHorse", []() -> std::optional<bool> {
  rideController* c = rideController::instance();
  if (!c) return std::nullopt;
  return c->checkHorse();
});
// The gear switches of the mount and the wing pages: a better piece waits for a position.
CLIENT_RED_DOT_CHECK("checkHorseZb", []() -> std::optional<bool> {
  // A mount that is not activated gives no answer either, even if gear for it lies in the bag.
  if (!rideController::instance() || !rideController::hasHorseAct()) return std::nullopt;
  return rideController::checkHorseZb();
});
CLIENT_RED_DOT_CHECK("checkWingZb", []() -> std::optional<bool> {
  // Asks whether the wing feature is present, as hasWingFuZhuangUp itself looks only at the bag.
  if (!RideHooks::wings().present()) return std::nullopt;
  return rideController::hasWingFuZhuangUp();
});
CLIENT_RED_DOT_CHECK("checkUpdateStar", []() -> std::optional<bool> {
  rideController* c = rideController::instance();
  if (!c) return std::nullopt;
  return c->checkUpdateStar();
});
// The page number is the book type: 1 for the mount here, 2 for the wings below.
CLIENT_RED_DOT_CHECK("checkXinFaHorse", []() -> std::optional<bool> {
  rideController* c = rideController::instance();
  if (!c) return std::nullopt;
  return c->check_horse_wing_page(1);
});
CLIENT_RED_DOT_CHECK("checkXinFaWing", []() -> std::optional<bool> {
  rideController* c = rideController::instance();
  if (!c) return std::nullopt;
  return c->check_horse_wing_page(2);
});
CLIENT_RED_DOT_CHECK("checkXinFaCombine", []() -> std::optional<bool> {
  rideController* c = rideController::instance();
  if (!c) return std::nullopt;
  return c->check_xinfa_combine();
});
// Joins the three checks above, so it has to follow any change in what they test. It stops at the
// first that is true.
CLIENT_RED_DOT_CHECK("checkXinFa", []() -> std::optional<bool> {
  rideController* c = rideController::instance();
  if (!c) return std::nullopt;
  return c->check_horse_wing_page(1) || c->check_horse_wing_page(2) || c->check_xinfa_combine();
});

}  // namespace game
