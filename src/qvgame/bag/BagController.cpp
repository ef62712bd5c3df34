/*
 * Runs the bag: takes the server's item messages, keeps them in the bag model and answers
 * questions about what a piece is, where it is worn and whether it beats the worn one. Most
 * answers come from the digits of the item type together with its config row. Messages go to the
 * model, which calls back through the outlets set in wireStore; those trigger automatic recycling
 * and pass records to other features through BagHooks. Requests to wear, store, recycle, buy or
 * discard are checked here first, show a tip when refused, and otherwise go out as a network
 * message. Local state changes when the server answers, not when the request is sent.
 */
#include "qvgame/bag/BagController.h"
#include "qvgame/bag/BagHooks.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>

#include "config/AttributeConsts.h"
#include "config/AttributeData.h"
#include "config/CombatPower.h"
#include "config/ItemData.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "core/base/Runtime.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/net/ScriptInit.h"
#include "core/utils/Color.h"
#include "core/utils/Utility.h"
#include "platform/base/Error.h"
#include "platform/qv/Widget.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/constData/LegendSkillConst.h"
#include "qvgame/global/model/constData/LegendEquipConst.h"
#include "qvgame/global/model/constData/ShengZhuangConst.h"
#include "qvgame/bag/BagRecordAccess.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/bag/view/bagBaseView.h"
#include "qvgame/bag/view/newBagCombine.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/vo/PlayerVo.h"
#include "qvgame/kuafu/kuafuController.h"
#include "qvgame/tequan/tequanController.h"
#include "qvgame/tip/TipController.h"
#include "core/utils/Arith.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::Bag, {.dic = "bag",
                                       .ctrl = "BagController",
                                       .model = "BagModel",
                                       .protocol = std::vector<int64_t>{340, 341, 342, 343, 344, 345, 346, 347}});
CLIENT_REGISTER_CONTROLLER("qvgame.bag.BagController", BagController);

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace IT = GameConsts::ITEM_INFO_TYPE;
namespace KT = BagConst::ITEM_TYPE;
namespace FD = BagConst::ITEM_FIELD_DATA_TYPE;
namespace LC = LegendEquipConst;

using bagrecord::typeOf;
using bagrecord::idOf;
using bagrecord::cfgOf;
using bagrecord::me;
void tip(const std::string& text) { TipController::instance().showTip(text); }
BagHooks::GearStanding& standing() { return BagHooks::gearStanding(); }

// "%s" and "%d" filled in order with the texts given.
std::string fill(const std::string& pattern, const std::vector<std::string>& args) {
  return core::utility::fillPlaceholders(pattern, args);
}

// Qualities outside 1 to 7 are pulled to the nearest end before the table is read, so 0 uses
// colour 1 and 9 uses colour 7.
std::string qualityColour(int64_t quality) {
  const int64_t q = std::clamp<int64_t>(quality, 1, 7);
  return core::Color::COLOR_ITEM_STR[q];
}
}  // namespace

// ---------------------------------------------------------------- life

BagController* BagController::instance() { return Globals::instance().as<BagController>("BagController"); }

void BagController::ctor(int) {
  bindSocketHandler("synchro_item_info", &BagController::synchro_item_info);
  bindSocketHandler("package_base_info", &BagController::package_base_info);
  bindSocketHandler("package_size_begin", &BagController::package_size_begin);
  bindSocketHandler("package_size_end", &BagController::package_size_end);
  // synchro_item_num has two overloads, and the cast picks the one that takes the message.
  bindSocketHandler("synchro_item_num", static_cast<void (BagController::*)(const core::NetMessage&)>(
                                            &BagController::synchro_item_num));
  bindSocketHandler("super_result", &BagController::super_result);
  bindSocketHandler("update_item_base_info", &BagController::update_item_base_info);
  bindSocketHandler("equip_recycling_result", &BagController::equip_recycling_result);
}

// wireStore reaches the model through model(), which raises when there is none, so the model has
// to exist once the base init has returned.
void BagController::init() {
  BaseController::init();
  wireStore();
  bagRedDot = {0, 0};
}

// The timer started by useShuYe captures this controller, so it must be removed before the object
// goes away. Resetting the ids keeps a later call from touching a timer that no longer exists.
void BagController::dtor() {
  userTime = 0;
  req_item_type = 0;
  bagRedDot = {0, 0};
  core::TimerManager::instance().removeTimer(badgeTimer_);
  badgeTimer_ = core::kNoTimer;
  core::TimerManager::instance().removeTimer(shuYeTimer_);
  shuYeTimer_ = core::kNoTimer;
}

void BagController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::PlayerDataUpdate, &BagController::onPlayerDataUpdate);
}

void BagController::userInfoReset() { model().reset(); }

// Callers get a reference and need no null check: a missing model, or one of another class, raises
// here instead.
BagModel& BagController::model() {
  auto* m = dynamic_cast<BagModel*>(getModel());
  if (!m) platform::raise("the bag model is missing");
  return *m;
}

// The store reports through these callbacks and so needs no knowledge of the controller. Hooks are
// looked up inside the lambdas, when they run, rather than when they are wired.
void BagController::wireStore() {
  BagModel::Outlets& o = model().outlets;
  o.wornLook = [](const Value& r, int64_t itemType, int64_t packageType, bool weapon) {
    SceneController* scene = SceneController::instance();
    SceneModel* sm = scene ? scene->model() : nullptr;
    if (!sm) return;
    // The record can belong to any role, so the look goes to the player with that role id, and
    // nothing happens when that player is not in the scene.
    std::shared_ptr<PlayerVo> actor = sm->getPlayer(r.get("role_id").asInt());
    if (!actor) return;
    if (weapon)
      actor->setWeapon(itemType, static_cast<int>(packageType));
    else
      actor->setDressId(itemType, static_cast<int>(packageType));
  };
  o.beforeKeep = [](const Value& r) { BagHooks::beforeKeep()(r); };
  o.bagCountChanged = [this] {
    BagHooks::fullnessChanged()(isPackageFull(PT::PACKAGE_TYPE_NORMAL));
  };
  // Automatic recycling looks at the new record before the other features hear of it. Its answer
  // is dropped, so recordAdded also receives a piece whose recycling has just been requested.
  o.added = [this](const Value& r) {
    autoRecycleEquip(std::nullopt, r);
    BagHooks::recordAdded()(r);
  };
  o.bagRecord = [this](const Value& r) { checkHaveCanUse(r); };
  o.addPassEnd = [](const Value& r) { BagHooks::addPassEnd()(r); };
  o.guildListEnd = [] { BagHooks::guildStorageEnd()(); };
}

void BagController::onPlayerDataUpdate(const Value& e) {
  // A level or rebirth change re-offers the best bag piece per slot.
  auto name = AttributeConsts::ATTR_DATA_LIST.find(static_cast<int>(e.get("key").asInt()));
  if (name == AttributeConsts::ATTR_DATA_LIST.end() || (name->second != "level" && name->second != "metemLevel")) return;
  checkIsEquipReminde(true);
}

// Values 1 to 9 mean a quick-use offer. Value 10 is left out because synchro_item_num handles it
// with the fragment popup.
bool BagController::checkIsNeedShow(int64_t itemType) {
  const Value cfg = cfgOf(itemType);
  if (!cfg.isTable()) return false;
  const int64_t q = cfg.get("quick_use").asInt();
  return q >= 1 && q <= 9;
}

// Picks the highest ranked bag piece per slot and hands the list over in slot order, since the map
// is sorted by slot. With nobody listening on the hook the bag is not scanned at all.
void BagController::checkIsEquipReminde(bool) {
  if (BagHooks::reofferPieces().empty()) return;
  std::map<int64_t, Value> best;
  // Family digit 1 counts as five levels more: a level 6 piece of that family ranks 11 and beats
  // an ordinary level 10 piece.
  auto rank = [](int64_t t) { return getEquipLevelByItemType(t) + (familyDigit(t) == 1 ? 5 : 0); };
  for (const Value& r : filter_bag_equip()) {
    const int64_t slot = getEquipPosByItemType(typeOf(r));
    auto it = best.find(slot);
    // The comparison is strict, so among equally ranked pieces the first one met in the bag stays.
    if (it == best.end() || rank(typeOf(r)) > rank(typeOf(it->second))) best[slot] = r;
  }
  std::vector<Value> offers;
  for (const auto& [slot, r] : best)
    if (slot >= 1 && slot <= BagConst::POSITION_MEDAL_EQUIP) offers.push_back(r);
  BagHooks::reofferPieces()(offers);
}

void BagController::send(const char* name, const std::vector<Value>& args) {
  core::Network::instance().sendMsg(std::string_view(name), args);
}

// ---------------------------------------------------------------- messages

void BagController::synchro_item_info(const core::NetMessage& m) { model().synchro_item_info(m.record()); }
void BagController::package_base_info(const core::NetMessage& m) { model().package_base_info(m.record()); }
void BagController::package_size_begin(const core::NetMessage& m) {
  model().package_size_begin(m.at(0).asInt(), m.at(1).asInt());
}
void BagController::package_size_end(const core::NetMessage& m) { model().package_size_end(m.at(0).asInt()); }

void BagController::synchro_item_num(const core::NetMessage& m) {
  const Value rec = m.record();
  synchro_item_num(rec, m.get("type").asInt(), m.get("item_type").asInt(), m.get("num").asInt(), m.get("source"));
}

// Shows all effects of a changed item count: k is the kind of change, with 0 treated as a gain, t
// the item type, n the number and s the source. A numeric source listed in SOURCE_TYPE is silent
// and skips the effect, the offer and the popups; a source that is not a number is never silent.
void BagController::synchro_item_num(const Value& recordIn, int64_t k, int64_t t, int64_t n, const Value& s) {
  const bool silent = s.isNumber() && BagConst::SOURCE_TYPE.count(s.asInt());
  TipController& tips = TipController::instance();
  // 1. The flying effect of a gain.
  if (!silent && k == 0 && !(s.isNumber() && s.asInt() == 2003 && core::UI::instance().isOpened("MaterialFuben")))
    tips.showGetEffect(t);
  // 2. The quick-use offer.
  if (!silent) {
    // A message without a record gets a minimal one of type 0, so that the offer below still has
    // an item type to work with.
    Value record = recordIn.isTable() ? recordIn : Value::table({{"type", Value(0)}, {"item_type", Value(t)}});
    // The record's own item type wins over t when it has one.
    const int64_t look = record.get("item_type").isNil() ? t : typeOf(record);
    std::vector<Value> candidates;
    if (getItemType(look).first == KT::ITEM_TYPE_XINGMING) {
      for (const auto& [g, r] : model().grid(PT::PACKAGE_TYPE_XINGMING)) {
        if (typeOf(r) == look) {
          // Turning the type to 1 makes the check after this block fail, so a star-fate piece
          // already in its package is not offered a second time here.
          record.set("type", Value(1));
          break;  // the star-fate feature takes the piece as its record arrives (its own hook)
        }
      }
    } else {
      candidates = getItemDataByTypeId(look);
    }
    // The offer carries the first bag record of the type, or nil when the bag holds none yet.
    if (record.get("type").asInt() == 0) BagHooks::offerItem()(look, candidates.empty() ? Value() : candidates.front(), n);
  }
  const Value cfg = cfgOf(t);
  // 3. The fragment popup.
  if (k == 0 && !silent && cfg.isTable() && cfg.get("quick_use").asInt() == 10) tips.showGetSuiPian(t);
  // A combo-suit piece gained: the guide's combo-equipment offer.
  if (k == 0 && !silent && n > 0 && judge_is_suit_equip(t))
    core::UI::instance().open("guideLianJiEquip", nullptr,
                              {recordIn.isTable() ? recordIn : Value::table({{"item_type", Value(t)}})});
  // 4. The notice lines.
  if (!silent || BagConst::SOURCE_SHOWTIP_TYPE.count(s.asInt())) {
    // A silent source gets here only if SOURCE_SHOWTIP_TYPE lists it. That lookup runs only for
    // silent sources, which are always numbers, so reading s as an integer there is sound.
    const std::string name = ConfigManager::getItemName(t);
    const int64_t quality = cfg.isTable() ? cfg.get("name_color").asInt(1) : 1;
    // Kinds without their own text use the plain pattern. Only its %s is filled here; the {0}
    // stays in the text and goes out with the count in args.
    const std::string* line = BagConst::find(BagConst::TIPS_TEXT, k);
    const std::string text = fill(line ? *line : "%s{0}", {core::Color::getItemNameTxt(Value(name), std::clamp<int64_t>(quality, 1, 7))});
    // The tip's key; a server's far numbers wrap it rather than overflow.
    BagHooks::gainNotice()("exp", Value::table({{"id", Value(static_cast<int64_t>(uint64_t(t) + uint64_t(k) * 100000000u))},
                                                {"args", Value::array({Value(n)})}}), text);
    if (const std::string* chat = BagConst::find(BagConst::TIPS_TEXT2, k))
      BagHooks::chatLine()(fill(*chat, {qualityColour(quality), std::to_string(t), name, std::to_string(n)}));
  }
}

void BagController::super_result(const core::NetMessage& m) {
  TipController::instance().showGetSuiPian(m.get("item_type").asInt(), Value(), "极品获得");
}

// A call without an item type keeps the earlier one, while the job is replaced each time, so
// leaving it nil clears a job set before.
void BagController::setReqItemType(std::optional<int64_t> itemType, const Value& reqJob) {
  if (itemType) req_item_type = *itemType;
  req_job = reqJob;
}

// The reply is paired with its request through req_item_type, which setReqItemType must have set
// beforehand. A value of 0 means no request was made, and the reply is ignored.
void BagController::update_item_base_info(const core::NetMessage& m) {
  if (req_item_type == 0) return;
  if (!m.get("is_exist").truthy()) {
    tip("道具不存在");
    return;
  }
  Value rec = m.record();
  // The item type is written in from the request, and exdata is built from the raw data list
  // because checks such as judge_is_tlzz read their fields from exdata.
  rec.set("item_type", Value(req_item_type));
  rec.set("exdata", BagModel::buildExdata(rec.get("data")));
  TipController::ItemTip item;
  item.item_type = req_item_type;
  item.itemData = rec;
  TipController::ItemTipOptions options;
  options.hideboth = options.hidecompare = options.hideShow = true;
  if (req_job.isNumber()) options.job = static_cast<int>(req_job.asInt());
  TipController::instance().showItemCommTips(item, options);
}

void BagController::equip_recycling_result(const core::NetMessage& m) {
  fireGlobalEvent(core::Event::RecycleEquipResult, m.record());
}

// ---------------------------------------------------------------- queries

int64_t BagController::countInBag(int64_t itemType) {
  BagController* bag = instance();
  return bag ? bag->getItemCount(itemType) : 0;
}

// Counts are given for the ordinary bag and the amulet stone package; any other package answers 0
// without asking the model.
int64_t BagController::getItemCount(int64_t itemType, std::optional<int64_t> p) {
  const int64_t pk = p.value_or(PT::PACKAGE_TYPE_NORMAL);
  if (pk != PT::PACKAGE_TYPE_NORMAL && pk != PT::PACKAGE_TYPE_AMULET_STONE) return 0;
  return model().getBagItemCountById(itemType, pk);
}
int64_t BagController::getBagItemJinJieNum(int64_t itemType, int64_t level, std::optional<int64_t> p) {
  return model().getBagItemJinJieNum(itemType, level, p);
}
std::vector<int64_t> BagController::getItemsById(int64_t itemType) { return model().getBagItemsById(itemType); }
std::vector<Value> BagController::getItemDataByTypeId(int64_t itemType) { return model().getItemDataByTypeId(itemType); }
Value BagController::getItemDataByItemId(int64_t itemId) { return model().getItemDataByItemId(itemId); }
const BagModel::Grid* BagController::getItemDatasByPackageType(int64_t p) { return model().getItemDatasByPackageType(p); }
const BagModel::Grid& BagController::getBagData() { return model().getBagData(); }
std::vector<Value> BagController::getBagItems(std::vector<Value> arr, std::optional<int64_t> p) {
  model().getBagItems(arr, p);
  return arr;
}
const BagModel::Grid& BagController::getEquip() { return model().getEquip(); }
const BagModel::Grid& BagController::getLegendEquip() { return model().getLegendEquip(); }
Value BagController::getEquipDataByPos(int64_t pos) { return model().getEquipDataByPos(pos); }
const BagModel::Grid& BagController::getTradeItemData() { return model().getTradeItemData(); }

std::vector<Value> BagController::filter_bag_equip() {
  std::vector<Value> out;
  for (const auto& [g, r] : getBagData())
    if (getItemType(typeOf(r)).first == KT::ITEM_TYPE_EQUIP) out.push_back(r);
  return out;
}

// The look is the animation number in the config of the piece worn at that legendary slot; 0
// stands for an empty slot, a missing config row or no controller.
int64_t BagController::getLegendEquipLook(int64_t pos) {
  BagController* self = instance();
  if (!self) return 0;
  const BagModel::Grid& g = self->getLegendEquip();
  auto it = g.find(pos);
  return it == g.end() ? 0 : getLegendEquipLookByID(typeOf(it->second));
}

int64_t BagController::getLegendEquipLookByID(int64_t itemType) {
  const Value cfg = cfgOf(itemType);
  return cfg.isTable() ? cfg.get("animation").asInt() : 0;
}

std::optional<int64_t> BagController::getBagCapacity(std::optional<int64_t> p) { return model().getBagCapacity(p); }

// While the model has no capacity for the package, the standard grid number stands in, so a
// fullness check always has a limit.
int64_t BagController::getClientCapacity(std::optional<int64_t> p) {
  return getBagCapacity(p).value_or(BagConst::BAG_GRID_NUM);
}

int64_t BagController::getPakageCount(std::optional<int64_t> p) { return model().getPakageCount(p); }

// Packages without a case here never count as full. For the others, reaching the limit is enough:
// 50 records in 50 cells is full.
bool BagController::isPackageFull(int64_t p) {
  int64_t limit = 0;
  switch (p) {
    case PT::PACKAGE_TYPE_NORMAL: limit = getClientCapacity(); break;
    case PT::PACKAGE_TYPE_STORAGE: limit = BagConst::CAGNKU_GRID_NUM; break;
    case PT::PACKAGE_TYPE_TREASURE: limit = BagConst::TREASURE_GRID_NUM; break;
    case PT::PACKAGE_TYPE_XINGMING: limit = BagConst::XINGMING_GRID_NUM; break;
    case PT::PACKEGE_TYPE_TEXTURE_STORAGE: limit = BagConst::SHENWEN_GRID_NUM; break;
    default: return false;
  }
  return getPakageCount(p) >= limit;
}

int BagController::getBagLimit() {
  BagController* self = instance();
  if (!self) return 0;
  // Held at 0 from below, so 52 records in a bag of 50 report no free cell rather than -2.
  return static_cast<int>(std::max<int64_t>(0, self->getClientCapacity() - self->getPakageCount()));
}

bool BagController::pakageIsFull() {
  BagController* self = instance();
  return self && self->isPackageFull(PT::PACKAGE_TYPE_NORMAL);
}

// ---------------------------------------------------------------- kinds

bool BagController::judge_is_equip(int64_t t) { return t > 0 && BagConst::EQUIP_TYPES.count(t / 1000000); }

// The three-way answers tell "not equipment" apart from "equipment, but not of this kind": the
// first is nullopt, the second false. Callers that do not care use value_or(false). Equipment
// itself is recognised by the item type divided by 1000000.
BagController::Tri BagController::judge_is_FuZhuangEquip(int64_t t) {
  if (!judge_is_equip(t)) return std::nullopt;
  return t / 1000000 == KT::ITEM_TYPE_FUZHUANG;
}

bool BagController::judge_is_LegendFuZhuang(int64_t t) {
  return judge_is_FuZhuangEquip(t).value_or(false) && (familyDigit(t) == 2 || familyDigit(t) == 3);
}

BagController::Tri BagController::judge_is_sz_equip(int64_t t) {
  if (!judge_is_equip(t)) return std::nullopt;
  return familyDigit(t) == BagConst::ITEM_TYPE_lEGEND_EQUIP;
}

// Two ways lead to true: a hundreds digit of 7 or more, as in 5022712 where 712 / 100 is 7, or a
// slot whose legendary kind is the RX one.
BagController::Tri BagController::judge_is_rxsz_equip(int64_t t) {
  if (!judge_is_equip(t)) return std::nullopt;
  return t % 1000 / 100 >= 7 || get_sz_type(t) == LC::LEGEND_EQUIP_TYPE_RX;
}

// Gives true or nullopt and never false, so the result has to be read with value_or(false) and not
// compared with false.
BagController::Tri BagController::judge_is_wing_equip(int64_t t) {
  if (judge_is_equip(t) && familyDigit(t) == 0) return true;
  return std::nullopt;
}

BagController::Tri BagController::judge_is_guard_equip(int64_t t) {
  if (!judge_is_equip(t)) return std::nullopt;
  return familyCode(t) == KT::ITEM_TYPE_GUARD;
}

// The kind comes from the slot, through a table, and only for pieces with the legendary family
// digit. 0 covers everything else, including a legendary piece whose slot the table does not list.
int64_t BagController::get_sz_type(int64_t t) {
  if (!judge_is_equip(t) || familyDigit(t) != BagConst::ITEM_TYPE_lEGEND_EQUIP) return 0;
  const int64_t* kind = BagConst::find(LC::LEGEND_EQUIP_POS_TYPE(), getEquipPosByItemType(t));
  return kind ? *kind : 0;
}

// A legendary family digit alone is not enough: the slot must be of the TJ or RX kind, lie between
// weapon and reborn ring, or be one of the extra positions. Five-element pieces and medals have
// checks of their own.
BagController::Tri BagController::judge_is_legend_equip(int64_t t) {
  if (!judge_is_equip(t)) return std::nullopt;
  if (familyDigit(t) != BagConst::ITEM_TYPE_lEGEND_EQUIP) return false;
  const int64_t kind = get_sz_type(t);
  const int64_t slot = getEquipPosByItemType(t);
  return kind == LC::LEGEND_EQUIP_TYPE_TJ || kind == LC::LEGEND_EQUIP_TYPE_RX ||
         (slot >= BagConst::POSITION_WEAPON && slot <= BagConst::POSITION_REBORN_RING) ||
         LC::LEGEND_EQUIP_EXTERN_POS().count(slot) > 0;
}

bool BagController::judge_is_wuxing_equip(int64_t t) { return get_sz_type(t) == LC::LEGEND_EQUIP_TYPE_WX; }
bool BagController::judge_is_medal_equip(int64_t t) { return get_sz_type(t) == LC::LEGEND_EQUIP_TYPE_XZ; }

// Decides by the slot range, where judge_is_wuxing_equip goes by the kind table. wornPackageOf
// relies on this version.
BagController::Tri BagController::model_is_wuxing_equip(int64_t t) {
  if (!judge_is_equip(t)) return std::nullopt;
  const int64_t slot = getEquipPosByItemType(t);
  return familyDigit(t) == BagConst::ITEM_TYPE_lEGEND_EQUIP && slot >= BagConst::POSITION_REBORN_JIN &&
         slot <= BagConst::POSITION_REBORN_TU;
}

BagController::Tri BagController::model_is_medal_equip(int64_t t) {
  if (!judge_is_equip(t)) return std::nullopt;
  return familyDigit(t) == BagConst::ITEM_TYPE_lEGEND_EQUIP && getEquipPosByItemType(t) == BagConst::POSITION_MEDAL_EQUIP;
}

bool BagController::judge_is_tj_equip(int64_t t) { return get_sz_type(t) == LC::LEGEND_EQUIP_TYPE_TJ; }
// The thousands part of the type is the slot: 27 marks the one ring that can be worn only after
// the others, see isCanWearZhuZai.
bool BagController::judge_is_ZhuZai_TJ(int64_t t) { return judge_is_tj_equip(t) && t / 1000 % 100 == 27; }
bool BagController::judge_is_rx_equip(int64_t t) { return get_sz_type(t) == LC::LEGEND_EQUIP_TYPE_RX; }
bool BagController::judge_is_lz_equip(int64_t t) { return get_sz_type(t) == LC::LEGEND_EQUIP_TYPE_SZ; }

bool BagController::judge_is_HunShi(int64_t t) {
  auto [major, minor] = getItemType(t);
  return major == KT::ITEM_TYPE_CAILIAO && minor == 6;
}

bool BagController::judge_is_tlzz(const Value& record) {
  return record.isTable() && record.get("exdata").get(FD::ITEM_FIEDL_DATA_BATTLE_EQUIP_LEVEL).asInt() >= 1;
}

// Compares item ids and not types, so a second copy of a worn piece does not count as worn. Only
// the ordinary worn package is searched.
bool BagController::judge_is_ondress_equip(const Value& record) {
  if (!record.isTable()) return false;
  for (const auto& [g, r] : getEquip())
    if (idOf(r) == idOf(record)) return true;
  return false;
}

BagController::Tri BagController::judge_is_shenhun_equip(int64_t t) {
  if (t / 1000000 == KT::ITEM_TYPE_SHENHUN) return true;
  return std::nullopt;
}
BagController::Tri BagController::judge_is_shengzhuang_equip(int64_t t) {
  if (t / 1000000 == KT::ITEM_TYPE_SHENGZHUANG) return true;
  return std::nullopt;
}
bool BagController::judge_is_xingming_equip(int64_t t) { return t / 1000000 == KT::ITEM_TYPE_XINGMING; }

BagController::Tri BagController::judge_is_killer_equip(int64_t t) {
  if (!judge_is_equip(t)) return std::nullopt;
  return familyCode(t) == 15;
}
BagController::Tri BagController::judge_is_killer_suit(int64_t t) {
  if (!judge_is_equip(t)) return std::nullopt;
  return familyCode(t) == 16;
}
bool BagController::judge_is_shenwen_equip(int64_t t) { return t / 1000000 == KT::ITEM_TYPE_SHENWEN; }
bool BagController::checkIsXingXiuEquip(int64_t t) { return t / 1000000 == KT::ITEM_TYPE_XINGXIU; }

// Accepts a whole record or a bare item type, which is why some callers wrap the number in a
// Value. Anything without a numeric type gives nullopt.
BagController::Tri BagController::judge_is_guanzhi_equip(const Value& record) {
  const Value t = record.isTable() ? record.get("item_type") : record;
  if (!t.isNumber()) return std::nullopt;
  return familyCode(t.asInt()) == 18;
}

BagController::Tri BagController::judge_is_equip_with_suit(int64_t t) {
  if (!judge_is_equip(t)) return std::nullopt;
  return familyCode(t) == 10 || familyCode(t) == 11;
}

// The slot is made of the hundred-thousands and ten-thousands digits, and six slots form a group.
// Slot 13 is part 1 of its group, and slot 12, where the remainder is 0, is part 6.
std::pair<int64_t, int64_t> BagController::getShenWenPosByItemType(int64_t t) {
  const int64_t slot = t % 1000000 / 10000;
  const int64_t part = slot % 6;
  return {slot, part == 0 ? 6 : part};
}

int64_t BagController::getXingXiuType(int64_t t) { return checkIsXingXiuEquip(t) ? familyDigit(t) : 0; }

// The answer is whether the piece fits, whether the sex fits and whether the job fits. The last
// digit of the type names the required sex and job, and a digit missing from the table requires
// nothing. The job part is only tested after the sex fits, so it is false whenever the sex part
// is.
std::optional<std::tuple<bool, bool, bool>> BagController::theEquipIsFitSexAndJob(const Value& record) {
  const Value t = record.get("item_type");
  if (!t.isNumber()) return std::nullopt;
  const auto* req = BagConst::find(BagConst::THE_EQUIP_TAIL_NUM, t.asInt() % 10);
  const auto [sexReq, jobReq] = req ? *req : std::pair<int64_t, int64_t>{0, 0};
  const bool sexFit = sexReq == 0 || sexReq == me().sex;
  const bool jobFit = sexFit && (jobReq == 0 || jobReq == me().job);
  return std::make_tuple(sexFit && jobFit, sexFit, jobFit);
}

// A record's own flags decide when there is a record; the config row is read only when there is
// none, so two copies of one type can differ.
bool BagController::isBandItem(int64_t itemType, const Value& record) {
  const int64_t flag = record.isTable() ? record.get("flag").asInt() : cfgOf(itemType).get("flag").asInt();
  return (flag & BagConst::ITEM_FLAG::ITEMFLAG_EXCHANGE_DISABLE) > 0;
}

// Sorts legendary pieces into recycling groups: 1 for weapon to armour, 2 for helmet to shoes, 3
// for legendary costume pieces and 0 for no group. getEquipType passes the group on as the second
// number of category 6.
int64_t BagController::judge_legend_recycle(int64_t t) {
  if (judge_is_legend_equip(t).value_or(false) && !judge_is_tj_equip(t)) {
    const int64_t slot = getEquipPosByItemType(t);
    if (slot >= BagConst::POSITION_WEAPON && slot <= BagConst::POSITION_ARMOR) return 1;
    if (slot >= BagConst::POSITION_HELMET && slot <= BagConst::POSITION_SHOES) return 2;
  }
  if (judge_is_LegendFuZhuang(t)) return 3;
  return 0;
}

// Gives the recycling category and a second number for it. The first match wins, so the order of
// the checks is part of the result: a legendary weapon passes the earlier tests and ends as {6,
// 1}. nullopt means the piece has no category, and isCanRecycle then has no answer either.
std::optional<std::pair<int64_t, int64_t>> BagController::getEquipType(int64_t t) {
  if (judge_is_equip_with_suit(t).value_or(false)) return std::pair<int64_t, int64_t>{1, 0};
  if (judge_is_wuxing_equip(t)) return std::pair<int64_t, int64_t>{2, 0};
  if (judge_is_shenhun_equip(t).value_or(false)) return std::pair<int64_t, int64_t>{9, 1};
  if (getFzEquipType(t) == 1) return std::pair<int64_t, int64_t>{3, 0};
  if (judge_is_wing_equip(t).value_or(false)) return std::pair<int64_t, int64_t>{4, 0};
  if (judge_is_medal_equip(t)) return std::pair<int64_t, int64_t>{0, 0};
  if (judge_is_killer_equip(t).value_or(false)) return std::pair<int64_t, int64_t>{5, 0};
  if (const int64_t l = judge_legend_recycle(t); l > 0) return std::pair<int64_t, int64_t>{6, l};
  if (judge_is_tj_equip(t)) return std::pair<int64_t, int64_t>{7, 0};
  if (judge_is_guanzhi_equip(Value(t)).value_or(false)) return std::pair<int64_t, int64_t>{8, 1};
  return std::nullopt;
}

// The rings worn before the sovereign ring, the last of the ring list.
int BagController::getHasWearTeJieNum() {
  int n = 0;
  const BagModel::Grid& g = getLegendEquip();
  const auto& rings = LC::ROLE_TEJIE_VIEW_POS_CHANGE_TAB();
  for (auto it = rings.begin(); it + 1 < rings.end(); ++it)
    if (g.count(*it)) ++n;
  return n;
}

// The number of other rings worn must equal the list size less one; with seven rings in the list,
// six have to be on.
bool BagController::isCanWearZhuZai() {
  return getHasWearTeJieNum() == static_cast<int>(LC::ROLE_TEJIE_VIEW_POS_CHANGE_TAB().size()) - 1;
}

// Pieces that match none of the checks count as ordinary gear. That includes divine souls and holy
// armour, whose real package getEquipTypeIdByPos looks up on its own.
int64_t BagController::wornPackageOf(int64_t t) {
  if (judge_is_legend_equip(t).value_or(false) || model_is_wuxing_equip(t).value_or(false) ||
      model_is_medal_equip(t).value_or(false))
    return PT::PACKEGE_TYPE_lEGEND_EQUIP;
  if (judge_is_killer_suit(t).value_or(false)) return PT::PACKEGE_TYPE_MASSACRE_EQUIP;
  if (judge_is_guanzhi_equip(Value(t)).value_or(false)) return PT::PACKAGE_TYPE_OFFICIAL;
  return PT::PACKAGE_TYPE_EQUIP_NORMAL;
}

namespace {
// The units digit of the same piece for a profession (1, 2, 4), either sex.
int64_t professionDigit(int64_t profession) {
  // The digits lie three apart to leave room for the sex: profession 2 starts at 4, and equipFor
  // adds 1 or 2 to reach 5 or 6.
  switch (profession) {
    case 1: return 1;
    case 2: return 4;
    case 4: return 7;
    default: return 0;
  }
}
}  // namespace

// Rebuilds the item type for another profession from its digits. A piece 5103061 in slot 3 at
// level 6 becomes 5100000 + 3000 + 60 + 7 = 5103067 for profession 4. Pieces open to all
// professions, unknown professions and unknown types come back unchanged.
int64_t BagController::equipFor(int64_t itemType, int64_t profession, int64_t sex) {
  const Value item = cfgOf(itemType);
  if (!item.isTable() || item.get("prof_require").asInt() == 0) return itemType;
  const int64_t digit = professionDigit(profession);
  if (digit == 0) return itemType;
  const int64_t slot = getEquipPosByItemType(itemType);
  int64_t tail = digit;
  // Only slot 2 has separate variants per sex, and only when the piece asks for one; elsewhere the
  // profession's digit stands alone.
  if (slot == 2 && item.get("gender_require").asInt() != 0 && (sex == 1 || sex == 2)) tail = digit + sex;
  const int64_t variant = itemType / 100000 * 100000 + slot * 1000 + getEquipLevelByItemType(itemType) * 10 + tail;
  // The computed type is used only if a config row exists for it, so a caller never gets a type
  // without config in exchange for a valid one.
  return cfgOf(variant).isTable() ? variant : itemType;
}

int64_t BagController::getMainPlayerEquip(int64_t itemType) { return equipFor(itemType, me().job, me().sex); }

// ---------------------------------------------------------------- slots and comparison

int64_t BagController::modelEquipPos(int64_t t) {
  if (judge_is_guanzhi_equip(Value(t)).value_or(false)) {
    // Official gear goes by its grid in the official package, a page of ten per tier.
    const int64_t grid = getGuanZhiEquipPos(t);
    // Brings a grid to its place from 1 to 10 within the page: 23 becomes 3, and 20 becomes 10
    // rather than 0.
    const int64_t place = grid - (grid - 1) / 10 * 10;
    if ((place == BagConst::POSITION_HAND_L || place == BagConst::POSITION_RING_L) && getGuanZhiEquips().count(grid))
      return grid + 1;
    return grid;
  }
  const int64_t slot = getEquipPosByItemType(t);
  const BagModel::Grid& worn = model().grid(wornPackageOf(t));
  // Hands and rings are pairs with the right slot directly after the left. While the left one is
  // taken the answer moves to the right, even if that is taken too; replaceLowerZhanLi then weighs
  // the two.
  if ((slot == BagConst::POSITION_HAND_L || slot == BagConst::POSITION_RING_L) && worn.count(slot)) return slot + 1;
  return slot;
}

int64_t BagController::getEquipPos(int64_t t) { return replaceLowerZhanLi(modelEquipPos(t), t); }

// Without an item type the position is looked up in the ordinary worn package, which is right only
// for ordinary gear; other families must pass t.
Value BagController::getEquipTypeIdByPos(int64_t pos, std::optional<int64_t> t) {
  int64_t package = t ? wornPackageOf(*t) : PT::PACKAGE_TYPE_EQUIP_NORMAL;
  // Divine souls and holy armour are worn in the package of their type (none: nothing worn).
  if (t && package == PT::PACKAGE_TYPE_EQUIP_NORMAL) {
    std::optional<int64_t> own;
    if (judge_is_shenhun_equip(*t).value_or(false)) own = get_shenhun_package(*t).value_or(-1);
    else if (judge_is_shengzhuang_equip(*t).value_or(false)) own = get_shengzhaung_package(*t).value_or(-1);
    if (own) package = *own;
  }
  const BagModel::Grid& worn = model().grid(package);
  auto it = worn.find(pos);
  return it == worn.end() ? Value() : it->second;
}

// For slots that come in pairs, chooses which of the two a new piece should go to. A free partner
// is taken first, then a free pos, and with both worn the weaker piece gives way. Unpaired slots
// come back as they are.
int64_t BagController::replaceLowerZhanLi(int64_t pos, int64_t t) {
  const bool official = familyCode(t) == 18;
  // Official slots run on over pages of ten, so the place within the page decides whether the slot
  // is paired: 29 is place 9 and 30 is place 10. The partner is still counted from pos and so
  // stays on its page.
  int64_t place = official ? pos % 10 : pos;
  if (official && place == 0) place = 10;
  int64_t partner = 0;
  using namespace BagConst;
  if (place == POSITION_HAND_L || place == POSITION_RING_L || place == POSITION_DEF_SHOULDER_L || place == POSITION_DEF_KNEE_L)
    partner = pos + 1;
  else if (place == POSITION_HAND_R || place == POSITION_RING_R || place == POSITION_DEF_SHOULDER_R ||
           place == POSITION_DEF_KNEE_R)
    partner = pos - 1;
  else
    return pos;
  const Value here = getEquipTypeIdByPos(pos, t);
  const Value there = getEquipTypeIdByPos(partner, t);
  if (!there.isTable()) return partner;
  if (!here.isTable()) return pos;
  // If the piece at pos is the better one, the partner is the one to replace; otherwise pos stays.
  return compareEquipAttack(here, there).first ? partner : pos;
}

// A piece is measured by the largest of its three maximum attacks, whichever profession that
// attack belongs to.
int64_t BagController::getMaxAttack(const Value& attrs) {
  return std::max({attrs.get("atk_max").asInt(), attrs.get("matk_max").asInt(), attrs.get("datk_max").asInt()});
}

// Type 0 stands for no piece and counts as no attack. The attributes are read for the player's own
// job, so the same piece can score differently for another player.
int64_t BagController::getEquipMaxAttack(int64_t t) {
  if (t == 0) return 0;
  return getMaxAttack(ConfigManager::getAttributeData(cfgOf(t).get("attribute_id"), static_cast<int>(me().job)));
}

// A requirement of 0 for sex or profession means anyone. The level is compared with the combined
// level from getAllLevel, and a type without a config row fits nobody.
bool BagController::fitsPlayer(int64_t t) {
  const Value cfg = cfgOf(t);
  if (!cfg.isTable()) return false;
  const int64_t g = cfg.get("gender_require").asInt();
  const int64_t p = cfg.get("prof_require").asInt();
  return (g == 0 || g == me().sex) && (p == 0 || p == me().job) && me().getAllLevel() >= cfg.get("level_require").asInt();
}

// An empty slot makes any piece better. Otherwise the level must be strictly higher, so a piece of
// equal level does not count as an improvement.
bool BagController::isLegendEquipBetter(const Value& record) {
  const int64_t t = typeOf(record);
  const Value worn = getEquipTypeIdByPos(getEquipPos(t), t);
  if (!worn.isTable()) return true;
  return getEquipLevelByItemType(t) > getEquipLevelByItemType(typeOf(worn));
}

std::string BagController::getItemStateIconPath(int64_t t) {
  return fitsPlayer(t) ? std::string() : BagConst::BAG_ITEM_STATE_CANNOT_USE;
}

// Gives the picture for a tile's mark, or an empty string for none. The first matching family
// decides by its own comparison, since worn pieces of different families lie in different packages
// and are measured differently.
std::string BagController::getChangeIconPath(int64_t t, const Value& recordIn) {
  const Value record = recordIn.isTable() ? recordIn : Value::table({{"item_type", Value(t)}});
  auto mark = [](bool better) { return better ? BagConst::BAG_ITEM_STATE_UP : std::string(); };
  const int64_t major = getItemType(t).first;
  if (major == KT::ITEM_TYPE_EQUIP) {
    if (judge_is_killer_equip(t).value_or(false)) return mark(isKillerEquipBetter(record));
    if (judge_is_killer_suit(t).value_or(false)) {
      // Below the needed kill-god stage a suit piece gets the cannot-use picture, while the dragon
      // stamp pieces below get no mark at all.
      if (!killGodStageReached(t)) return BagConst::BAG_ITEM_STATE_CANNOT_USE;
      return mark(isKillerSuitBetter(record));
    }
    if (judge_is_longyin_equip(t)) return killGodStageReached(t) ? mark(isLongYinEquipBetter(record)) : std::string();
    if (judge_is_guanzhi_equip(Value(t)).value_or(false)) {
      if (standing().officeLevel() < cfgOf(t).get("value").asInt()) return {};
      return mark(isGuanZhiEquipBetter(record));
    }
    if (judge_is_legend_equip(t).value_or(false) || judge_is_medal_equip(t) || judge_is_wuxing_equip(t))
      return mark(isLegendEquipBetter(record));
    return mark(compareEquipAttack(record, getEquipTypeIdByPos(getEquipPos(t))).first);
  }
  if (major == KT::ITEM_TYPE_FUZHUANG) {
    const int64_t kind = getFzEquipType(t);
    // Kinds 1 and 2 belong to the mount and are held against its tier; the other kinds use the
    // wing's tier.
    const int64_t tier = kind == 1 || kind == 2 ? standing().mountTier()
                                                : standing().wingTier();
    if (tier < getFzEquipLevel(t)) return {};
    const Value worn = wornFuZhuangOf(t);
    if (!worn.isTable() || worn.get("item_type").isNil()) return BagConst::BAG_ITEM_STATE_UP;
    return mark(compareEquipAttack(record, worn).first);
  }
  if (major == KT::ITEM_TYPE_XINGXIU) return mark(isXingXiuEquipBetter(record));
  // A family registered by another feature is asked before the divine soul and holy armour checks,
  // so its own comparison takes precedence for types it claims.
  if (const BagHooks::GearFamily* family = BagHooks::gearFamilyOf(t); family && family->better)
    return mark(family->better(record));
  if (major == KT::ITEM_TYPE_SHENHUN) return mark(isShenHunEquipBetter(record));
  if (major == KT::ITEM_TYPE_SHENGZHUANG) return mark(isShengzhuangBetter(record));
  return {};
}

// Each of the four child widgets is optional and set on its own, so tiles that lack some of them
// work as well. Visibility is written in both directions because a tile may still show the state
// of an earlier item.
void BagController::setItemState(int64_t t, qv::Widget* tile, const Value& record) {
  if (!tile) return;
  const std::string cannot = getItemStateIconPath(t);
  const std::string change = getChangeIconPath(t, record);
  if (qv::Widget* use = tile->getChild("useState")) {
    use->setVisible(!cannot.empty());
    if (!cannot.empty()) use->setPicture(cannot);
  }
  if (qv::Widget* red = tile->getChild("redPot")) {
    // The config can ask for the red dot, but then only for a usable piece and from level 138 on.
    // checkItemRedDot can switch it on regardless of that.
    const bool byTable = cfgOf(t).get("red_pot").asInt() == 1 && cannot.empty() && me().getLevel() >= 138;
    red->setVisible(byTable || (record.isTable() && checkItemRedDot(record)));
  }
  if (qv::Widget* bind = tile->getChild("bind")) bind->setVisible(isBandItem(t, record));
  if (qv::Widget* up = tile->getChild("upState")) {
    // The improvement mark gives way to the cannot-use mark, so an arrow does not appear on a
    // piece the player is unable to wear.
    const bool shown = cannot.empty() && !change.empty();
    up->setVisible(shown);
    if (shown) up->setPicture(change);
  }
}

void BagController::clearItemState(qv::Widget* tile) {
  if (!tile) return;
  for (const char* name : {"useState", "redPot", "bind", "upState"})
    if (qv::Widget* w = tile->getChild(name)) w->setVisible(false);
}

bool BagController::isShowChangIcon(const Value& record) {
  const int64_t t = typeOf(record);
  return getItemType(t).first == KT::ITEM_TYPE_EQUIP && !getChangeIconPath(t, record).empty() &&
         getItemStateIconPath(t).empty();
}

// Answers whether a piece can be worn now and is an improvement. Type, use level and sex are
// checked for all; after that the first matching family adds its own condition, such as an opened
// feature, an office level or a kill-god stage, before its comparison. Ordinary gear falls through
// to the attack comparison at the end.
bool BagController::checkEquipFitConditon(const Value& record) {
  if (!record.isTable()) return false;
  const int64_t t = typeOf(record);
  const int64_t major = t / 1000000;
  if (major != KT::ITEM_TYPE_EQUIP && major != KT::ITEM_TYPE_FUZHUANG && major != KT::ITEM_TYPE_XINGXIU &&
      major != KT::ITEM_TYPE_LY && major != KT::ITEM_TYPE_SHENHUN && major != KT::ITEM_TYPE_SHENGZHUANG)
    return false;
  if (!checkUseLevel(t, false)) return false;
  const Value cfg = cfgOf(t);
  const int64_t g = cfg.get("gender_require").asInt();
  if (g != 0 && g != me().sex) return false;
  const int64_t value = cfg.get("value").asInt();
  TransportUtil& features = TransportUtil::instance();
  // A worn entry can be a table without an item type, which counts as nothing worn, so any costume
  // piece then passes.
  auto held = [](const Value& r) { return r.isTable() && !r.get("item_type").isNil(); };
  if (judge_is_legend_equip(t).value_or(false)) return isLegendEquipBetter(record);
  if (checkIsXingXiuEquip(t)) return features.is_open_sys(Value(int64_t{11500})) && isXingXiuEquipBetter(record, true);
  if (judge_is_longyin_equip(t)) return features.is_open_sys(Value(int64_t{11700})) && isLongYinEquipBetter(record);
  if (judge_is_guanzhi_equip(Value(t)).value_or(false))
    return features.is_open_sys(Value(int64_t{902})) && standing().officeLevel() >= value &&
           isGuanZhiEquipBetter(record);
  if (judge_is_medal_equip(t))
    return standing().hotBloodGodPieces(value % 100) >= value / 100 && isLegendEquipBetter(record);
  if (judge_is_wuxing_equip(t)) return me().getTheTurnpostTimes() >= value && isLegendEquipBetter(record);
  if (judge_is_FuZhuangEquip(t).value_or(false)) {
    const Value worn = wornFuZhuangOf(t);
    return !held(worn) || compareEquipAttack(record, worn).first;
  }
  if (judge_is_killer_equip(t).value_or(false)) return killGodStageReached(t) && isKillerEquipBetter(record);
  if (judge_is_killer_suit(t).value_or(false)) return killGodStageReached(t) && isKillerSuitBetter(record);
  if (judge_is_shenhun_equip(t).value_or(false)) return isShenHunEquipBetter(record);
  if (judge_is_shengzhuang_equip(t).value_or(false)) return isShengzhuangBetter(record);
  return compareEquipAttack(record, getEquipTypeIdByPos(getEquipPos(t))).first;
}

// ---------------------------------------------------------------- wearing and storing

void BagController::equipPutOn(const Value& record) {
  if (!record.isTable()) return;
  const int64_t t = typeOf(record);
  const Value cfg = cfgOf(t);
  // getEquipPos has already applied replaceLowerZhanLi once, and the second pass matters when both
  // slots of a pair are empty: the first moves from left to right and the second back to the left.
  // With a worn piece on either side the second pass changes nothing.
  int64_t slot = replaceLowerZhanLi(getEquipPos(t), t);
  const int64_t prof = cfg.get("prof_require").asInt(), sex = cfg.get("gender_require").asInt();
  if (prof != 0 && prof != me().job) return tip("非本职业装备");
  if (sex != 0 && sex != me().sex) return tip("装备穿戴性别不正确");
  // The id is taken out of the record once, as a Value, since both wear and the rune message send
  // it.
  const Value id(idOf(record));
  auto wear = [&](int64_t package, int64_t at) { send("wear_equip", {Value(package), Value(at), id}); };
  auto opened = [](int64_t feature, bool tips) { return TransportUtil::instance().is_open_sys(Value(feature), tips); };
  // The kill-god stage a piece asks: ceil(value / 10).
  auto stageShort = [&](int64_t value) {
    // Rounded up, so a value of 25 needs stage 3 and a value of 20 needs stage 2.
    const int64_t stage = core::divUp(value, 10);
    if (standing().killGodStage() >= stage) return false;
    tip(fill("杀神等级不足%s阶", {std::to_string(stage)}));
    return true;
  };
  const int64_t value = cfg.get("value").asInt();

  if (judge_is_legend_equip(t).value_or(false) || judge_is_tj_equip(t) || judge_is_rx_zz_equip(t)) {
    // The sovereign ring is refused until all rings before it in the list are on.
    if (judge_is_ZhuZai_TJ(t) && !isCanWearZhuZai()) return tip("请先穿戴其他特戒");
    return wear(PT::PACKEGE_TYPE_lEGEND_EQUIP, slot);
  }
  if (judge_is_wuxing_equip(t)) {
    if (value > me().getTheTurnpostTimes())
      return tip(fill("转职为%s可穿戴", {LegendSkillConst::jobTitle(prof, value)}));
    return wear(PT::PACKEGE_TYPE_lEGEND_EQUIP, slot);
  }
  if (judge_is_medal_equip(t)) {
    if (const std::string why = medalShortfall(value); !why.empty()) return tip(why);
    return wear(PT::PACKEGE_TYPE_lEGEND_EQUIP, slot);
  }
  if (judge_is_FuZhuangEquip(t).value_or(false)) {
    const int64_t kind = getFzEquipType(t), level = getFzEquipLevel(t);
    // The rebirth part of a level requirement is its thousands: 3080 asks for rebirth 3.
    const int64_t rebirth = cfg.get("level_require").asInt() / 1000;
    const bool mount = kind == 1 || kind == 2;
    if (!mount && kind != 0 && kind != 3) return;  // no deputy gear of that kind is worn
    // The mount or wing must be active before its tier means anything, so this is asked first and
    // has its own tip.
    if (mount ? !standing().mountActive() : !standing().wingActive())
      return tip(mount ? "请先激活坐骑" : "请先激活翅膀");
    const int64_t tier = mount ? standing().mountTier() : standing().wingTier();
    if (tier < level) return tip(fill(mount ? "坐骑等级不足%s阶" : "翅膀等级不足%s阶", {std::to_string(level)}));
    if (me().getmetemLevel() < rebirth) return tip(fill("转生等级不足%s转", {std::to_string(rebirth)}));
    return wear(mount ? PT::PACKEGE_TYPE_HORSE_EQUIP : PT::PACKAGE_TYPE_WING_EQUIP, getFzEquipPos(t));
  }
  if (judge_is_killer_equip(t).value_or(false)) {
    if (stageShort(value)) return;
    return wear(PT::PACKEGE_TYPE_STAMP_EQUIP, getSignetEquipWearPos(t));
  }
  if (judge_is_killer_suit(t).value_or(false)) {
    if (!opened(10603, false) || stageShort(value)) return;
    return wear(PT::PACKEGE_TYPE_MASSACRE_EQUIP, standing().slaughterSlot(t));
  }
  if (judge_is_shenwen_equip(t)) {
    if (GameData::instance().isKuaFu()) return tip("跨服无法装备");
    auto [ok, why] = standing().runeGate(t);
    if (!ok) return tip(why);
    // Runes have their own message, which takes the slot and the item id but no package.
    return send("inlaid_texture", {Value(getShenWenPosByItemType(t).first), id});
  }
  if (judge_is_shenhun_equip(t).value_or(false)) {
    if (!opened(14500, true)) return;
    const int64_t pos = getEquipPosByItemType(t);
    auto [ok, why] = standing().soulGate(t % 1000000 / 100000, pos);
    if (!ok) return tip(why);
    // A type without a package sends nothing, and no tip tells the player.
    if (const auto package = get_shenhun_package(t)) wear(*package, pos);
    return;
  }
  if (const int64_t kind = getXingXiuType(t); kind > 0) {
    if (!opened(11500, true)) return;
    const int64_t pos = getXingXiuPosByItemType(t);
    auto [ok, why] = standing().starGate(pos, kind);
    if (!ok) return tip(why);
    return wear(kind == 1 ? PT::PACKAGE_TYPE_GOD_STARS : PT::PACKAGE_TYPE_STARS, pos);
  }
  if (judge_is_longyin_equip(t)) {
    // A config row without a value counts as 10 and so needs stage 1.
    if (!opened(11700, true) || stageShort(cfg.get("value").asInt(10))) return;
    return wear(PT::PACKAGE_TYPE_DRAGON_STAMP, getLYEquipPos(t));
  }
  if (judge_is_guanzhi_equip(record).value_or(false)) {
    if (!opened(902, true)) return;
    if (standing().officeLevel() < value)
      return tip(fill("官职等级未达到%s", {standing().officeTitle(value)}));
    // The client numbers each page's slots from a further 10; the server takes 1 to 10.
    slot = slot > 10 ? (slot % 10 == 0 ? 10 : slot % 10) : slot;
    return wear(PT::PACKAGE_TYPE_OFFICIAL, slot);
  }
  if (judge_is_shengzhuang_equip(t).value_or(false)) {
    if (!opened(14500, true)) return;
    const auto [armour, pos] = getShengZhuangPosByItemType(t);
    auto [ok, why] = standing().armourGate(armour, getEquipLevelByItemType(t));
    if (!ok) return tip(why);
    // An armour number without a package in the table ends here quietly, with nothing sent.
    const auto& packages = ShengZhuangConst::SJ_PACKAGE_TYPE();
    if (auto it = packages.find(armour); it != packages.end()) wear(it->second, pos);
    return;
  }
  wear(PT::PACKAGE_TYPE_EQUIP_NORMAL, slot);
}

// Gives the reason a medal cannot be worn, or an empty string when it can. Below 10000 the value
// holds one condition, a count and a stage: 405 asks for 4 pieces of stage 5. From 10000 on it
// holds three stages of two digits each, where 50306 means stage 5 of the first group, 3 of the
// mount and 6 of the wing.
std::string BagController::medalShortfall(int64_t value) {
  if (value < 10000) {
    const int64_t need = value / 100, stage = value % 100;
    if (standing().hotBloodGodPieces(stage) < need)
      return fill("穿戴%s件%s阶热血神装可穿戴", {std::to_string(need), std::to_string(stage)});
    return {};
  }
  struct Stage {
    int64_t stage, need;
    const char* name;
    const HookSlot<int64_t(int64_t)>& count;
  };
  const Stage stages[] = {{value / 10000, 12, "热血神装", standing().hotBloodGodPieces},
                          {value / 100 % 100, 4, "坐骑神装", standing().mountGodPieces},
                          {value % 100, 4, "翅膀神装", standing().wingGodPieces}};
  // A stage of 0 means that group asks for nothing. The first group that falls short gives the
  // text, so the player learns of one lack at a time.
  for (const Stage& s : stages)
    if (s.stage > 0 && s.count(s.stage) < s.need)
      return fill("穿戴%s件%s阶%s可穿戴", {std::to_string(s.need), std::to_string(s.stage), s.name});
  return {};
}

// The piece goes back to the bag, so a full bag stops the request. The message names the worn
// package and the grid from the record, not a computed slot, since with paired slots the computed
// one could point at the other piece. The family checks only select the package.
void BagController::equipPutOff(const Value& record) {
  if (!record.isTable()) return;
  if (isPackageFull(PT::PACKAGE_TYPE_NORMAL)) return tip("请先清理背包");
  const int64_t t = typeOf(record);
  const Value grid(record.get("grid").asInt());
  const int64_t slot = getEquipPos(t);
  if (judge_is_legend_equip(t).value_or(false) || LC::RX_EQUIP_SECOND_STAGE().count(slot) || judge_is_medal_equip(t) ||
      judge_is_wuxing_equip(t))
    return send("unwear_equip", {Value(PT::PACKEGE_TYPE_lEGEND_EQUIP), grid});
  // This family has its own message, which carries the grid alone.
  if (judge_is_quenmar_equip(t)) return send("unwear_sarma_equip", {grid});
  if (judge_is_killer_equip(t).value_or(false)) return send("unwear_equip", {Value(PT::PACKEGE_TYPE_STAMP_EQUIP), grid});
  if (judge_is_guanzhi_equip(record).value_or(false))
    return send("unwear_equip", {Value(PT::PACKAGE_TYPE_OFFICIAL), grid});
  if (judge_is_killer_suit(t).value_or(false)) return send("unwear_equip", {Value(PT::PACKEGE_TYPE_MASSACRE_EQUIP), grid});
  if (judge_is_longyin_equip(t)) return send("unwear_equip", {Value(PT::PACKAGE_TYPE_DRAGON_STAMP), grid});
  if (judge_is_shenhun_equip(t).value_or(false)) {
    if (const auto package = get_shenhun_package(t)) send("unwear_equip", {Value(*package), grid});
    return;
  }
  if (judge_is_shengzhuang_equip(t).value_or(false)) {
    if (const auto package = get_shengzhaung_package(t)) send("unwear_equip", {Value(*package), grid});
    return;
  }
  if (const int64_t x = getXingXiuType(t); x > 0)
    return send("unwear_equip", {Value(x == 1 ? PT::PACKAGE_TYPE_GOD_STARS : PT::PACKAGE_TYPE_STARS), grid});
  send("unwear_equip", {Value(PT::PACKAGE_TYPE_EQUIP_NORMAL), grid});
}

// Gives whether a store is in front of the player and which: 1 personal storage, 2 guild store, 3
// treasure store. Lower numbers win when several are open. A personal storage on a hidden tab
// gives {false, 1}, so callers must test the first part and not just the type.
std::pair<bool, std::optional<int>> BagController::getHaveWareHouseOpen() {
  static const char* const kViews[] = {"newBagCangKu", "guild_warehouse", "baozangCangKuView"};
  core::UI& ui = core::UI::instance();
  for (int type = 1; type <= 3; ++type) {
    if (!ui.getOpenedUI(kViews[type - 1])) continue;
    // The tab stays loaded, hidden, while the player looks at another tab.
    if (type == 1) return {getCurPageIndex() == 4, 1};
    return {true, type};
  }
  return {false, std::nullopt};
}

// Adds up the price of each grid after the current capacity up to and including index: for index
// 53 and capacity 50 that is grids 53, 52 and 51. An index already within the capacity costs 0.
int64_t BagController::getStorageOpenGold(int64_t index, int64_t capacity) {
  int64_t sum = 0;
  for (int64_t grid = index; grid > capacity; --grid)
    sum += ConfigManager::getStorageOpenData(Value(grid)).get("open_gold").asInt();
  return sum;
}

void BagController::querryCangKuData() { send("query_package", {Value(PT::PACKAGE_TYPE_STORAGE)}); }

// The refusal hook and the no-storage flag are asked before the open store is looked at, so they
// hold for both stores. With the treasure store open, or none, nothing is sent.
void BagController::depositItem(const Value& record) {
  if (!record.isTable()) return;
  if (auto why = BagHooks::itemRefusal()(typeOf(record))) return tip(*why);
  if (record.get("flag").asInt() & BagConst::ITEM_FLAG::ITEMFLAG_STORAGE_DISABLE) return tip("该物品无法存入仓库");
  const auto [open, type] = getHaveWareHouseOpen();
  if (open && type == 1) {
    if (isPackageFull(PT::PACKAGE_TYPE_STORAGE)) return tip("仓库已满");
    send("storage_put_item", {Value(idOf(record))});
  } else if (open && type == 2) {
    // The guild messages take a list of ids, so the single id is wrapped in an array.
    send("guild_check_in", {Value::array({Value(idOf(record))})});
  }
}

// Free space in the bag is checked here only for the personal storage; the other two stores get
// the request without that check.
void BagController::takeOutItem(const Value& record) {
  if (!record.isTable()) return;
  const auto [open, type] = getHaveWareHouseOpen();
  if (open && type == 1) {
    if (isPackageFull(PT::PACKAGE_TYPE_NORMAL)) return tip("请先清理背包");
    send("storage_get_item", {Value(idOf(record))});
  } else if (open && type == 2) {
    send("guild_check_out", {Value::array({Value(idOf(record))})});
  } else if (open && type == 3) {
    BagHooks::treasureStoreTake()(idOf(record));
  }
}

// The stack's count is its pile field; the splitting window reads it as `num`.
void BagController::cf_item(const Value& record) {
  if (!record.isTable()) return;
  const int64_t pile = BagModel::pileOf(record);
  // A pile of one cannot be divided, so the splitting window is not opened for it.
  if (pile <= 1) return tip("物品无法继续拆分");
  TipController::instance().showChaiFenView(Value::table(
      {{"item_id", Value(idOf(record))}, {"item_type", Value(typeOf(record))}, {"num", Value(pile)}}));
}

void BagController::showEquipAttrView(int64_t t, std::function<void()> buttonCallback, const Value& param) {
  TipController::instance().showEquipAttrView(t, std::move(buttonCallback), param);
}

void BagController::discard_item(const Value& record) {
  if (!record.isTable()) return;
  if (GameData::instance().isKuaFu()) return tip("跨服禁止丢弃物品");
  // The id is copied before the action is built, because the player may confirm much later and the
  // lambda must not depend on the caller's record.
  const Value id(idOf(record));
  discardOrDelItem(typeOf(record), [this, id] { send("discard_item", {id}); }, "丢弃");
}

void BagController::del_item(const Value& record) {
  if (!record.isTable()) return;
  if (auto why = BagHooks::itemRefusal()(typeOf(record))) return tip(*why);
  const Value id(idOf(record));
  discardOrDelItem(typeOf(record), [this, id] { send("del_item", {id}); }, "删除");
}

// Below quality 4 the action runs at once; from 4 on it waits for the player's confirmation and
// does not run on cancel. An item without a config row counts as quality 1 and so goes without
// asking.
void BagController::discardOrDelItem(int64_t t, std::function<void()> action, const std::string& verb) {
  const Value cfg = cfgOf(t);
  const int64_t quality = cfg.isTable() ? cfg.get("name_color").asInt(1) : 1;
  if (quality < 4) {
    action();
    return;
  }
  const std::string text = fill("<font align='center'><font color=%s>%s</font>为珍贵物品<br/>是否确定%s</font>",
                                {qualityColour(quality), cfg.get("name").asString(), verb});
  TipController::instance().showConfirm("提示", text, "确定", "取消", std::move(action), nullptr);
}

// ---------------------------------------------------------------- the bag window

std::pair<bool, std::string> BagController::clickBagPage(int index) {
  int64_t vip = 0, teleport = 0;
  std::string who, what;
  if (index == 2) {
    vip = BagConst::BagRecycleVip, teleport = 4, who = "回收NPC", what = "回收";
  } else if (index == 4) {
    vip = BagConst::BagCangKuVip, teleport = 21, who = "仓库保管员", what = "保存";
  } else {
    return {true, ""};
  }
  if (me().getVip() >= vip) return {true, ""};
  const std::string v = std::to_string(vip);
  const std::string text = "点击<font color = '#21ff2f'>传送</font>立即前往<font color = '#21ff2f'>" + who +
                           "</font>处<br/>开通<font color = '#ff0000'>VIP" + v + "</font>,随时随地" + what + "装备！";
  // Both buttons close the bag after acting. The teleport number is captured by value because the
  // dialog outlives this call.
  TipController::instance().showConfirm(
      "提示", text, "开通VIP" + v, "传送",
      [] {
        tequanController::openTequanView(tequanConst::PAGECZ);
        core::UI::instance().close("bagBaseView");
      },
      [teleport] {
        if (SceneController* scene = SceneController::instance()) scene->onActivityTeleport(teleport);
        core::UI::instance().close("bagBaseView");
      });
  return {false, ""};
}

// Without an open bag window the first tab is reported, so getHaveWareHouseOpen, which looks for
// tab 4, does not take the storage as shown.
int BagController::getCurPageIndex() {
  auto* frame = dynamic_cast<bagBaseView*>(getView("bagBaseView"));
  return frame ? frame->getPageIndex() : 1;
}

bool BagController::checkCanShow(int64_t itemType, const std::vector<int64_t>& bigTypes) {
  return std::find(bigTypes.begin(), bigTypes.end(), getItemType(itemType).first) != bigTypes.end();
}

// Lists the records of one menu row, with index counted from 1; an index outside the menu gives an
// empty list. Rows that name item kinds give a packed list of matches, whereas a row without kinds
// shows the whole package with its gaps.
std::vector<Value> BagController::getBagShowItemData(int index, bool isCK) {
  std::vector<Value> out;
  const auto& rows = isCK ? BagConst::CangKuMenueInfo() : BagConst::BagMenueInfo();
  if (index < 1 || static_cast<size_t>(index) > rows.size()) return out;
  const BagConst::MenuRow& row = rows[static_cast<size_t>(index - 1)];
  const auto& records = model().grid(row.pagkage_type);
  if (!row.big_type.empty()) {
    for (const auto& [grid, r] : records)
      if (checkCanShow(typeOf(r), row.big_type)) out.push_back(r);
    return out;
  }
  // The whole package by grid: position i holds grid i and an empty grid is a
  // gap. A grid no package reaches is listed after them rather than sizing
  // the list.
  std::vector<Value> beyond;
  for (const auto& [grid, r] : records) {
    if (grid < 1 || grid > kMaxListedGrid) {
      beyond.push_back(r);
      continue;
    }
    // Growing the list leaves nil values for the grids skipped: records in grids 1 and 4 give four
    // entries with the second and third empty.
    if (out.size() < static_cast<size_t>(grid)) out.resize(static_cast<size_t>(grid));
    out[static_cast<size_t>(grid - 1)] = r;
  }
  out.insert(out.end(), beyond.begin(), beyond.end());
  // The rune row is packed and in the rune feature's order.
  if (!isCK && row.pagkage_type == PT::PACKEGE_TYPE_TEXTURE_STORAGE) {
    // The gaps must go before the hook orders the list, so that it receives records alone.
    out.erase(std::remove_if(out.begin(), out.end(), [](const Value& r) { return !r.isTable(); }), out.end());
    BagHooks::runeOrder()(out);
  }
  return out;
}

// ---------------------------------------------------------------- recycling

bool BagController::equipIsCanRecycle(int64_t t) { return ConfigManager::getRecycleEquipData(Value(t)).isTable(); }

// A type that cannot be recycled gives an empty table rather than nil, so the fields can be read
// without a check.
Value BagController::getRecycleEquipReward(int64_t t) {
  const Value row = ConfigManager::getRecycleEquipData(Value(t));
  if (!row.isTable()) return Value::table();
  return Value::table({{"exp", row.get("exp")},
                       {"hero_exp", row.get("hero_exp")},
                       {"bind_money", row.get("bind_money")},
                       {"target_num", row.get("target_num")}});
}

// Says whether an ordinary piece is weak enough to recycle. One made for another profession or sex
// always is. With an empty slot the piece is kept, and an attack equal to the worn one counts as
// recyclable.
bool BagController::isCompareFightCanHS(const Value& record) {
  const int64_t t = typeOf(record);
  const Value cfg = cfgOf(t);
  const int64_t p = std::min<int64_t>(cfg.get("prof_require").asInt(), 4), g = cfg.get("gender_require").asInt();
  if ((p != 0 && p != me().job) || (g != 0 && g != me().sex)) return true;
  const Value worn = getEquipDataByPos(getEquipPos(t));
  if (!worn.isTable()) return false;
  return getEquipMaxAttack(t) <= getEquipMaxAttack(typeOf(worn));
}

// Collects bag pieces the player has no use for. Only gear, costume and divine soul types with a
// recycling row are considered; a piece for another profession or sex goes in directly, and the
// rest are compared by their family's own measure. The player's recycling settings are not applied
// here but in checkIsCanRecycle.
std::vector<Value> BagController::getCanRecycleInfo() {
  std::vector<Value> out;
  for (const auto& [g, r] : getBagData()) {
    const int64_t t = typeOf(r);
    const int64_t major = t / 1000000;
    if (major != KT::ITEM_TYPE_EQUIP && major != KT::ITEM_TYPE_FUZHUANG && major != KT::ITEM_TYPE_SHENHUN) continue;
    if (!equipIsCanRecycle(t)) continue;
    const Value cfg = cfgOf(t);
    const int64_t p = std::min<int64_t>(cfg.get("prof_require").asInt(), 4);
    const int64_t s = std::min<int64_t>(cfg.get("gender_require").asInt(), 2);
    bool candidate = false;
    if ((p != 0 && p != me().job) || (s != 0 && s != me().sex)) {
      candidate = true;
    } else if (judge_is_legend_equip(t).value_or(false) || judge_is_wuxing_equip(t)) {
      candidate = !isLegendEquipBetter(r);
    } else if (judge_is_gy_equip(t) || judge_is_medal_equip(t)) {
      const Value worn = judge_is_gy_equip(t) ? getEquipDataByPos(BagConst::POSITION_GUANYIN)
                                              : getEquipTypeIdByPos(BagConst::POSITION_MEDAL_EQUIP, t);
      // With nothing worn the piece is kept. Otherwise an equal level already makes it a
      // candidate.
      candidate = worn.isTable() && getEquipLevelByItemType(typeOf(worn)) >= getEquipLevelByItemType(t);
    } else if (major == KT::ITEM_TYPE_FUZHUANG || major == KT::ITEM_TYPE_SHENHUN) {
      candidate = false;  // their worn packages belong to the mount, wing and holy-equipment features, not built yet
    } else {
      candidate = isCompareFightCanHS(r);
    }
    if (candidate) out.push_back(r);
  }
  return out;
}

BagController::Tri BagController::isCanRecycle(const Value& itemConfig) {
  // A config can carry its type under itemtype; the row's id is used when it does not.
  const int64_t t = itemConfig.get("itemtype").isNil() ? itemConfig.get("id").asInt() : itemConfig.get("itemtype").asInt();
  const auto cat = getEquipType(t);
  if (!cat) return std::nullopt;
  const BagHooks::RecycleRules& rules = BagHooks::recycleRules();
  const int64_t prof = itemConfig.get("prof_require").asInt();
  // A category switched off in the settings ends the question before any limit is read.
  if (!rules.open(prof, cat->first, cat->second)) return false;
  // Medals, official gear and divine souls have no level limit: the open setting alone decides.
  if (cat->first == 0 || cat->first == 8 || cat->first == 9) return true;
  const int64_t limit = rules.limit(prof, cat->first, cat->second);
  const int64_t req = itemConfig.get("level_require").asInt();
  // Category 1 is limited by the required level, the others by the level inside the item type: for
  // 5103061, 61 / 10 gives level 6.
  const int64_t level = cat->first == 1 ? req : t % 1000 / 10;
  return level <= limit && req <= me().getAllLevel();
}

// A config without a profession entry falls outside the category rules, unless it is a recyclable
// legendary or a divine soul, and then passes up to a required level of 150.
bool BagController::checkIsCanRecycle(const Value& record) {
  if (!record.isTable()) return false;
  const int64_t t = typeOf(record);
  const Value cfg = cfgOf(t);
  if (!cfg.get("prof_require").isNil() || judge_legend_recycle(t) > 0 || judge_is_shenhun_equip(t).value_or(false))
    return isCanRecycle(cfg).value_or(false);
  return cfg.get("level_require").asInt() <= 150;
}

// Combines the list of unneeded pieces with the player's settings, and stops at the first piece
// that passes both.
bool BagController::checkRecycleRedDot() {
  for (const Value& r : getCanRecycleInfo())
    if (checkIsCanRecycle(r)) return true;
  return false;
}

int64_t BagController::getAutoRecycleMoudel() {
  return me().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_HUISHOU_AUTO).get(0).asInt();
}

namespace {
// The limit has two meanings. Below 10 it is a rebirth cap: limit 3 takes a requirement of 2080,
// whose rebirth part is 2, and any requirement below 1000. From 10 on it is a level cap for pieces
// without rebirth, so limit 80 takes 80 but not 2080.
bool qualifies(int64_t limit, int64_t levelRequire) {
  const int64_t z = levelRequire / 1000, l = levelRequire % 1000;
  return limit < 10 ? z <= limit : (z == 0 && l <= limit);
}
// Settings count from 1 and the table from 0. A number past the table gives null, which callers
// treat as automatic recycling switched off.
const int64_t* autoLimit(int64_t index) {
  if (index < 1 || static_cast<size_t>(index) > BagConst::AutoRecylLevel.size()) return nullptr;
  return &BagConst::AutoRecylLevel[static_cast<size_t>(index - 1)];
}
}  // namespace

// With a record, lists the ids of all bag pieces of that one type once the type qualifies. Without
// one, goes through the whole bag and also asks isQHCanRecycle for each piece, so the enhancement
// threshold applies to this pass alone.
std::vector<int64_t> BagController::getAutoRecycleEquip(int64_t limit, const Value& record) {
  std::vector<int64_t> ids;
  if (record.isTable()) {
    const int64_t t = typeOf(record);
    if (!equipIsCanRecycle(t) || !qualifies(limit, cfgOf(t).get("level_require").asInt())) return ids;
    for (const auto& [g, r] : getBagData())
      if (typeOf(r) == t) ids.push_back(idOf(r));
    return ids;
  }
  for (const auto& [g, r] : getBagData()) {
    const int64_t t = typeOf(r);
    if (equipIsCanRecycle(t) && isQHCanRecycle(idOf(r)) && qualifies(limit, cfgOf(t).get("level_require").asInt()))
      ids.push_back(idOf(r));
  }
  return ids;
}

// Returns false only when a recycling request has been sent, and true when nothing was done,
// whatever the reason.
bool BagController::autoRecycleEquip(std::optional<int64_t> index, const Value& record) {
  if (!record.isTable()) return true;
  if (getItemType(typeOf(record)).first != KT::ITEM_TYPE_EQUIP) return true;
  if (me().getVip() < BagConst::AutoRecycleVip) return true;
  const int64_t i = index.value_or(getAutoRecycleMoudel());
  // A setting of 0 or less means automatic recycling is off.
  if (i <= 0) return true;
  const int64_t* limit = autoLimit(i);
  if (!limit) return true;
  const std::vector<int64_t> ids = getAutoRecycleEquip(*limit, record);
  if (ids.empty()) return true;
  sendRecycle(ids);
  return false;
}

// Applies the setting to the pieces already in the bag, while autoRecycleEquip deals with one
// newly added record.
void BagController::selectAutoRecyleLv(std::optional<int64_t> index) {
  if (me().getVip() < BagConst::AutoRecycleVip) return;
  const int64_t i = index.value_or(getAutoRecycleMoudel());
  if (i <= 0) return;
  const int64_t* limit = autoLimit(i);
  if (!limit) return;
  const std::vector<int64_t> ids = getAutoRecycleEquip(*limit);
  if (!ids.empty()) sendRecycle(ids);
}

bool BagController::isQHCanRecycle(int64_t itemId) {
  const Value stored = me().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_C_DEFINE_HUISHOU).get(0);
  // A player who has not stored a threshold gets the default, which differs from a stored 0.
  const int64_t threshold = stored.isNil() ? BagConst::Recycle_DefauleQhValue : stored.asInt();
  return getEquipQhLevel(itemId) <= threshold;
}

// Gives two lists of equal length, ids and item types, where the same position means the same
// piece. The rebirth part is cut off before comparing, so 2080 counts as 80, and a remainder of 0
// is left out.
std::pair<std::vector<int64_t>, std::vector<int64_t>> BagController::getLowerLevelEquip(int64_t level) {
  std::pair<std::vector<int64_t>, std::vector<int64_t>> out;
  for (const auto& [g, r] : getBagData()) {
    const int64_t t = typeOf(r);
    if (getItemType(t).first != KT::ITEM_TYPE_EQUIP || !equipIsCanRecycle(t)) continue;
    const int64_t l = cfgOf(t).get("level_require").asInt() % 1000;
    if (l != 0 && l < level) {
      out.first.push_back(idOf(r));
      out.second.push_back(t);
    }
  }
  return out;
}

int64_t BagController::getRecycleMapExp() {
  const Value table = ConfigManager::getHuiShouExpData();
  if (!table.isTable()) return 0;
  const int64_t rebirth = me().getmetemLevel();
  if (rebirth == 0) return table.get(1).get("exp").asInt();
  int64_t exp = 0;
  bool found = false;
  // Keys belong to a rebirth by their thousands, so key 2080 serves rebirth 2. The walk cannot be
  // broken off, so the found flag keeps the first match and later rows of that rebirth are passed
  // over.
  table.asTable()->forEach([&](const core::Key& k, const Value& row) {
    if (!found && k.isInt() && k.asInt() / 1000 == rebirth) {
      exp = row.get("exp").asInt();
      found = true;
    }
  });
  return exp;
}

void BagController::sendRecycle(const std::vector<int64_t>& itemIds) {
  Value list = Value::array();
  for (int64_t id : itemIds) list.push(Value(id));
  send("equipment_recycling", {Value(PT::PACKAGE_TYPE_NORMAL), list});
}

}  // namespace game

// --- the personal shop ---

namespace game {

// Searches the shop rows from the last to the first and takes the first whose server day and
// rebirth the player has both reached, so later rows win. If none fits, row 1 is used. On a cross
// server the day is counted from the date that server gives.
std::pair<core::Value, int64_t> BagController::getShopConfig() {
  const int64_t rebirth = MainPlayData::instance().getmetemLevel();
  GameData& gd = GameData::instance();
  const int64_t day = gd.isKuaFu() ? getOpenDay(kuafuController::getTheOpenLastDay()) : gd.getServerStartDay();
  const core::Value table = ConfigManager::getConfig("ShopData");
  int64_t rows = 0;
  while (!table.get(rows + 1).isNil()) ++rows;
  // The rows were counted from 1 up to the first gap, so rows behind a gap are not considered.
  for (int64_t i = rows; i >= 1; --i) {
    const core::Value row = table.get(i);
    if (day >= row.get("start_days_min").asInt() && rebirth >= row.get("req_zs_level").asInt()) return {row, i};
  }
  return {table.get(int64_t{1}), 1};
}

// Counts the days since an opening date whose digits are year, month and day, yyyymmdd. Parts out
// of range give 0, as does a missing date.
int64_t BagController::getOpenDay(std::optional<int64_t> date) {
  if (!date) return 0;
  const int64_t d = *date % 100, month = *date / 100 % 100, year = *date / 10000;
  if (month < 1 || month > 12 || d < 1 || d > 31 || year < 1970 || year > 9999) return 0;
  std::tm start{};
  start.tm_year = static_cast<int>(year - 1900);
  start.tm_mon = static_cast<int>(month - 1);
  start.tm_mday = static_cast<int>(d);
  // A negative value leaves it to mktime to work out whether daylight saving time applies on that
  // day.
  start.tm_isdst = -1;
  const std::time_t at = std::mktime(&start);
  // mktime turns an impossible day into a real one, so the 31st of a 30-day month comes back as
  // the 1st of the next; the changed day gives it away.
  if (at == static_cast<std::time_t>(-1) || start.tm_mday != d) return 0;  // no such day of that month
  const double now = std::floor(GameData::instance().getCurServerTime());
  // Started days count in full: 36 hours after the local midnight of the opening date give 2, and
  // the first moment of that date gives 0.
  return static_cast<int64_t>(std::ceil((now - static_cast<double>(at)) / 86400.0));
}

// Gives what is left and the limit itself. The bought amount is looked up by the row's itemtype in
// the stored module data, and no entry there means none bought. An item without a quick-buy row
// gives {0, 0}.
std::pair<int64_t, int64_t> BagController::getQuickBuyLeftCnt(int64_t itemType) {
  const core::Value row = ConfigManager::getQuickBuyItems(Value(itemType));
  const int64_t limit = row.isTable() ? row.get("buy_limit").asInt() : 0;
  const core::Value bought = MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_QUICK_NUY_LIMIT);
  const core::Value today = bought.isTable() && row.isTable() ? bought.get(row.get("itemtype").asInt()) : core::Value();
  return {limit - (today.isNumber() ? today.asInt() : 0), limit};
}

// Checks the balance in the given currency, sends the purchase and then runs the action. The
// action runs once the request is sent, not when the server confirms it, so it must not assume the
// items are in the bag. Currencies without a case are sent with no balance check.
bool BagController::autoBuyToQuick(int64_t itemType, int64_t count, int64_t currency,
                                   const std::function<void()>& action) {
  const core::Value cfg = cfgOf(itemType);
  if (!cfg.isTable()) return false;
  // An unknown balance counts as 0, so for the listed currencies any item with a price is refused.
  const double balance = MainPlayData::instance().getPlayerMoneyByType(currency).value_or(0);
  const double n = static_cast<double>(count);
  switch (currency) {
    case 0:
      if (balance < cfg.get("price_gold").asNumber() * n) {
        TipController::instance().showCZTips();
        return false;
      }
      break;
    case 1:
      if (balance < cfg.get("price_money_bind").asNumber() * n) {
        tip("绑金(删)不足");
        return false;
      }
      break;
    case 3:
      if (balance < cfg.get("price_money").asNumber() * n) {
        TipController::instance().showQuickBuyTips(5031003, 1);
        return false;
      }
      break;
    case 5:
      if (balance < cfg.get("price_gold_bind").asNumber() * n) {
        tip("元宝不足");
        return false;
      }
      break;
    default: break;
  }
  if (!sendQuickBuy(itemType, count)) return false;
  if (action) action();
  return true;
}

// The message carries the id of the quick-buy row, not the item type. False means the item has no
// such row and nothing was sent.
bool BagController::sendQuickBuy(int64_t itemType, int64_t count) {
  const core::Value quick = ConfigManager::getQuickBuyItems(Value(itemType));
  if (!quick.isTable()) return false;
  core::Network::instance().sendMsg("quick_buy", {quick.get("id"), Value(count)});
  return true;
}

// ---------------------------------------------------------------- combining

int64_t BagController::canCombineNum(int64_t targetType) {
  const Value formula = ConfigManager::getItemFormulaData(Value(targetType));
  if (!formula.isTable()) return 0;
  const Value ids = formula.get("req_id"), nums = formula.get("req_num");
  // A starting bound for the minimum; it is also the answer when no material limits the count.
  int64_t can = 99999999;
  for (int64_t i = 1; i <= static_cast<int64_t>(ids.size()); ++i) {
    const int64_t per = nums.get(i).asInt();
    // A material needed 0 times (or a broken row) never limits the count.
    if (per <= 0) continue;
    can = std::min(can, getItemCount(ids.get(i).asInt()) / per);
  }
  return can;
}

// Looks at the required level alone; whether the materials suffice is the question of
// canCombineNum.
bool BagController::checkCanCombine(int64_t targetType) {
  const Value formula = ConfigManager::getItemFormulaData(Value(targetType));
  return formula.isTable() && me().getAllLevel() >= formula.get("req_level").asInt();
}

// nullopt means the combining feature is not open yet, false that nothing in the menu entry can be
// made. Entries count from 1, and one target with level and materials met is enough.
BagController::Tri BagController::checkCombineRedDot(int n) {
  if (!TransportUtil::instance().is_open_sys(Value(int64_t{1505}))) return std::nullopt;
  const auto& menu = BagConst::CombineMenueCfg();
  if (n < 1 || n > static_cast<int>(menu.size())) return false;
  for (int64_t t : menu[static_cast<size_t>(n - 1)].item_types)
    if (checkCanCombine(t) && canCombineNum(t) > 0) return true;
  return false;
}

void BagController::useShuYe() {
  TransportUtil::instance().split_event_by_str("@use,3,1505,5");
  // The selection waits for a later tick, and the window is looked up then and not now; if it is
  // not open, nothing is selected. The stored id is cleared first because the timer has done its
  // work.
  shuYeTimer_ = core::TimerManager::instance().delayUpdate(shuYeTimer_, 0.01, [this](double) {
    shuYeTimer_ = core::kNoTimer;
    // The book entry's first formula, wherever its row stands among the
    // shown ones (an entry with nothing offered has no row).
    if (auto* win = dynamic_cast<newBagCombine*>(core::UI::instance().getOpenedUI("newBagCombine")))
      if (const int position = win->positionOf(newBagCombine::kBookEntry); position > 0)
        win->initSelectItem(position, position * 100 + 1);
  });
}

namespace {
// The badge predicates of the combining menu's first four entries.
BagController::Tri combineBadge(int n) {
  // Badge checks can run before the controller exists, in which case there is no answer rather
  // than false.
  BagController* bag = BagController::instance();
  return bag ? bag->checkCombineRedDot(n) : std::nullopt;
}
}  // namespace
CLIENT_RED_DOT_CHECK("checkMenue_1", [] { return combineBadge(1); });
CLIENT_RED_DOT_CHECK("checkMenue_2", [] { return combineBadge(2); });
CLIENT_RED_DOT_CHECK("checkMenue_3", [] { return combineBadge(3); });
CLIENT_RED_DOT_CHECK("checkMenue_4", [] { return combineBadge(4); });
// The recycle tab's badge: a piece of the bag the settings let go.
CLIENT_RED_DOT_CHECK("checkRecycleRedDot", []() -> BagController::Tri {
  BagController* bag = BagController::instance();
  if (!bag) return std::nullopt;
  return bag->checkRecycleRedDot();
});

}  // namespace game
