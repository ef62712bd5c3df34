/*
 * Turns changes in the phantom's records into pop-ups, red marks and an ingot drop effect.
 * Entering the game sets isEnter_ and fills the piggy-bank map; from then on level and skin gains
 * open the new-phantom pop-up, and the death of a boss the player owns starts a delayed comparison
 * of the ingot count. Gains are measured against two stored bases, blYbNum_ and skinInfo_, which
 * stay unset until a first record arrives. The phantom-skin list and the capacity map are cached
 * in this unit, while gates, levels and counts are read anew at each question.
 */
#include "qvgame/YuanBaoHuanLing/YuanBaoHuanLingController.h"

#include <algorithm>
#include <map>

#include "config/AttributeConsts.h"
#include "config/ItemData.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/UI.h"
#include "core/base/Event.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/YuanBaoHuanLing/YuanBaoHuanLingConst.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/zhuangban/zhuangbanController.h"
#include "qvgame/zhuangban/model/SkinModel.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/scene/MapUtil.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::YuanBaoHuanLing, {.dic = "YuanBaoHuanLing", .ctrl = "YuanBaoHuanLingController",
                                                   .model = "YuanBaoHuanLingModel",
                                                   .protocol = std::vector<int64_t>{37502}});
CLIENT_REGISTER_CONTROLLER("qvgame.YuanBaoHuanLing.YuanBaoHuanLingController", YuanBaoHuanLingController);
CLIENT_RED_DOT_CHECK("checkYBHL", [] { return YuanBaoHuanLingController::checkRed(); });
CLIENT_RED_DOT_CHECK("chechGhostSkinRed", [] { return YuanBaoHuanLingController::chechGhostSkinRed(); });

namespace {
using core::Value;
namespace Y = YuanBaoHuanLingConst;
namespace MT = GameConsts::MODULE_TYPE;
// int64_t is long on some platforms and long long on others; the cast hands Value the same type on
// all of them.
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
MainPlayData& me() { return MainPlayData::instance(); }
// The phantom-skin list, once built; and the piggy-bank capacities by value.
std::optional<std::vector<int64_t>>& legendIds() {
  // Unset means the list is not built yet, while an empty vector is a built list without skins.
  static std::optional<std::vector<int64_t>> ids;
  return ids;
}
std::map<int64_t, int64_t>& maxLimitNum() {
  // Entries outlast dtor; fillPiggyValues writes them again at each game entry.
  static std::map<int64_t, int64_t> byValue;
  return byValue;
}
// Replaces the first %s and returns a format without one unchanged: "VIP%s" with "3" gives "VIP3".
std::string fill(const std::string& format, const std::string& value) {
  const size_t at = format.find("%s");
  return at == std::string::npos ? format : format.substr(0, at) + value + format.substr(at + 2);
}
}  // namespace

YuanBaoHuanLingController* YuanBaoHuanLingController::instance() {
  // This is the name registered above as the module's ctrl. Callers such as getNewPiggyBank test
  // the result for null.
  return Globals::instance().as<YuanBaoHuanLingController>("YuanBaoHuanLingController");
}

void YuanBaoHuanLingController::ctor(int) { bindSocketHandler("lucky_critical_info", &YuanBaoHuanLingController::lucky_critical_info); }

// The two bases become unset, not 0 or empty, so the next records are taken as a new base and not
// as gains. The pending boss check has to be removed because its callback holds this.
void YuanBaoHuanLingController::dtor() {
  isEnter_ = false;
  blYbNum_.reset();
  skinInfo_.reset();
  legendIds().reset();
  core::TimerManager::instance().removeTimer(check_);
  check_ = core::kNoTimer;
  drops_.clear();
}

void YuanBaoHuanLingController::addAllGlobalEventHandler() {
  // Until this event the level handler returns early and updateSkillInfo just stores its base, so
  // values that arrive before the entry are not announced as new.
  addGlobalEventHandler(core::Event::EnterGameEnd, core::HandlerKey::unique(),
                        [this](const Value&) {
                          isEnter_ = true;
                          fillPiggyValues();
                        });
  addGlobalEventHandler(core::Event::ModuleInfoChange, core::HandlerKey::unique(),
                        [this](const Value& e) {
                          // The first GHOST_INFO record sets the ingot base and later ones must
                          // leave it, since checkIngots measures the gain against it and moves it
                          // itself. With a base of 200 and a later record of 500, the next boss
                          // check still sees 300.
                          if (e.get("type").asInt() == MT::MODULE_TYPE_GHOST_INFO && !blYbNum_) blYbNum_ = ghostKey(Y::KEY_PICKED);
                        });
  addGlobalEventHandler(core::Event::PlayerDataUpdate, core::HandlerKey::unique(),
                        [this](const Value& e) {
                          if (e.get("key").asInt() != AttributeConsts::_ROLEATTRIB_GHOST_LEVEL || !isEnter_) return;
                          // An update that repeats or lowers the level opens nothing.
                          if (e.get("value").asInt() > e.get("oldvalue").asInt()) getNewHuanLing();
                        });
  addGlobalEventHandler(core::Event::BOSSDIE, core::HandlerKey::unique(),
                        [this](const Value& e) { onBossDie(e); });
  addGlobalEventHandler(core::Event::Skin_Info_Change, core::HandlerKey::unique(), [this](const Value&) {
    if (zhuangbanController* skins = zhuangbanController::instance()) updateSkillInfo(skins->model().getSkillInfo());
  });
}

void YuanBaoHuanLingController::updateSkillInfo(const std::map<int64_t, int64_t>& levels) {
  if (!skinInfo_) {
    skinInfo_ = levels;
    return;
  }
  if (isEnter_) {
    for (const auto& [id, level] : levels) {
      // A skin counts as gained when it stands at level 1 and the base does not hold it. With a
      // base of {12: 1}, a record {12: 2, 13: 1} leads to skin 13; the raise of 12 is passed over.
      if (level != 1 || skinInfo_->count(id)) continue;
      const Value first = getLegendConf(id, 1);
      // The levels can include skins of other slots, so the type of the level 1 row decides
      // whether this is a phantom skin.
      if (!first.isTable() || first.get("type").asInt() != SkinConsts::kPhantomSlot) continue;
      if (!getView("HuanLingGetNew")) core::UI::instance().open("HuanLingGetNew");
      // The view is looked up again after opening; the cast gives null when it is not there, and
      // the gain then goes unshown.
      if (auto* v = dynamic_cast<NewPhantomApi*>(getView("HuanLingGetNew"))) v->updateHuaHuaNew(id);
      // One pop-up for each record: the map runs in id order, so the lowest new id is shown, and
      // the others enter the base below without one.
      break;
    }
  }
  skinInfo_ = levels;
}

void YuanBaoHuanLingController::lucky_critical_info(const core::NetMessage& m) {
  // A notice that already stands is filled again, not opened a second time.
  if (!getView("LuckyCriticalTip")) core::UI::instance().open("LuckyCriticalTip");
  if (auto* v = dynamic_cast<LuckyNoticeApi*>(getView("LuckyCriticalTip")))
    v->updateViewInfo(m.get("index").asInt(), m.get("itemtype").asInt());
}

// ------------------------------------------------------------ questions

Value YuanBaoHuanLingController::ghostInfo() { return me().getModuleData(MT::MODULE_TYPE_GHOST_INFO); }

bool YuanBaoHuanLingController::getHuanLingIsAct(int64_t n) {
  return me().getModuleData(MT::MODULE_TYPE_GOLD_GOST_INFO).get(n).asInt() != 0;
}

Value YuanBaoHuanLingController::phantomRow(int64_t n) {
  try {
    // A number without a row may throw; the catch turns that into nil, so callers test isTable()
    // and need no handler of their own.
    return ConfigManager::getConfig("GoldghostData", L(n));
  } catch (const std::exception&) {
    return Value();
  }
}

int64_t YuanBaoHuanLingController::phantomLevel() { return me().attr("ghost_level").asInt(); }

// A requirement of 0 is absent. With 2 job changes or VIP 1 asked, a player with no job change and
// VIP 1 passes by the last clause. The t > 0 and v > 0 tests are needed because an absent
// requirement would otherwise be met by everyone, 0 >= 0, and cancel the other one.
bool YuanBaoHuanLingController::gateMet(const Value& row, int64_t jobChanges, int64_t vip) {
  const int64_t t = row.get("req_turnpost_times").asInt(), v = row.get("req_vip_level").asInt();
  return (t == 0 && v == 0) || (t > 0 && jobChanges >= t) || (v > 0 && vip >= v);
}

bool YuanBaoHuanLingController::gateMet(const Value& row) { return gateMet(row, me().getTheTurnpostTimes(), me().getVip()); }

// The suffix goes behind each part, before the joining word: 2 job changes or VIP 1 with the
// suffix "可激活" gives "转职2次可激活或VIP1可激活".
std::string YuanBaoHuanLingController::gateText(const Value& row, const std::string& suffixEach) {
  std::vector<std::string> parts;
  if (int64_t t = row.get("req_turnpost_times").asInt()) parts.push_back(fill(Y::TURNPOST_TIMES, std::to_string(t)) + suffixEach);
  if (int64_t v = row.get("req_vip_level").asInt()) parts.push_back(fill(Y::VIP_LEVEL_LIMIE, std::to_string(v)) + suffixEach);
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) text += (i ? "或" : "") + parts[i];
  return text;
}

bool YuanBaoHuanLingController::checkRed() {
  if (me().getAllLevel() < TransportUtil::instance().get_open_level_by_sysId(L(Y::FEATURE))) return false;
  // The isTable test must come before gateMet: a missing row would read as one without
  // requirements and light the mark.
  for (int64_t n = 1; n <= Y::PHANTOMS; ++n)
    if (!getHuanLingIsAct(n) && phantomRow(n).isTable() && gateMet(phantomRow(n))) return true;
  return false;
}

bool YuanBaoHuanLingController::haveThePiggyPos() {
  // The states of slots 1 to 3 lie at keys 5, 6 and 7, right behind their capacity values at 2, 3
  // and 4.
  for (int64_t slot = 1; slot <= 3; ++slot)
    if (ghostKey(Y::KEY_PIGGY_STATE + slot) == 0) return true;
  return false;
}

void YuanBaoHuanLingController::getNewPiggyBank(const Value& record) {
  YuanBaoHuanLingController* c = instance();
  // Without a free slot the offer is dropped silently, before a pop-up opens.
  if (!c || !record.isTable() || !haveThePiggyPos()) return;
  if (!c->getView("PiggyBankGetNew")) core::UI::instance().open("PiggyBankGetNew");
  if (auto* v = dynamic_cast<PiggyOfferApi*>(c->getView("PiggyBankGetNew"))) v->updateViewInfo(record);
}

std::pair<std::string, std::string> YuanBaoHuanLingController::getReleaseYBAndBL() {
  // The sum covers keys 8, 9 and 10, so 2, 0 and 1 remaining charges read "幸运爆率*3".
  const int64_t lucky = ghostKey(Y::KEY_LUCKY + 1) + ghostKey(Y::KEY_LUCKY + 2) + ghostKey(Y::KEY_LUCKY + 3);
  return {std::to_string(ghostKey(Y::KEY_PICKED)) + "/" + std::to_string(ghostKey(Y::KEY_PICK_CAP)),
          "幸运爆率*" + std::to_string(lucky)};
}

// The map goes from capacity to item type because a slot's record holds the capacity value, while
// the phantom page needs the item type to draw the slot.
void YuanBaoHuanLingController::fillPiggyValues() {
  for (int64_t t : BagConst::PIGGY_BANK_TAB) {
    const Value rec = ConfigManager::getItemData(L(t));
    // An item type without its own record reads the default record: no capacity of its own.
    const int64_t id = rec.get("itemtype").isNil() ? rec.get("id").asInt() : rec.get("itemtype").asInt();
    if (rec.isTable() && id == t) maxLimitNum()[rec.get("value").asInt()] = t;
  }
}

std::optional<int64_t> YuanBaoHuanLingController::piggyOfValue(int64_t value) {
  const auto it = maxLimitNum().find(value);
  if (it == maxLimitNum().end()) return std::nullopt;
  return it->second;
}

void YuanBaoHuanLingController::getNewHuanLing() {
  if (!getView("HuanLingGetNew")) core::UI::instance().open("HuanLingGetNew");
  if (auto* v = dynamic_cast<NewPhantomApi*>(getView("HuanLingGetNew"))) v->updateViewInfo();
}

// ------------------------------------------------------------ phantom skins

Value YuanBaoHuanLingController::getLegendConf(int64_t skinId, int64_t level) {
  try {
    // Rows are keyed by skin * 100 + level: skin 12 at level 3 is row 1203. A level has to stay
    // below 100, or the key runs into the next skin's block.
    return ConfigManager::getConfig("SkinData", L(skinId * 100 + level));
  } catch (const std::exception&) {
    return Value();
  }
}

const std::vector<int64_t>& YuanBaoHuanLingController::phantomSkins() {
  if (legendIds()) return *legendIds();
  std::map<int64_t, int64_t> orderOf;
  Value all;
  try {
    all = ConfigManager::getConfig("SkinData");
  } catch (const std::exception&) {
    return legendIds().emplace();
  }
  if (auto rows = all.asTable())
    rows->forEach([&](const core::Key&, const Value& row) {
      // A skin has one row for each level, so its id comes up repeatedly; the first row met gives
      // its order.
      if (row.get("type").asInt() == SkinConsts::kPhantomSlot && !orderOf.count(row.get("id").asInt()))
        orderOf[row.get("id").asInt()] = row.get("order").asInt();
    });
  std::vector<int64_t> ids;
  for (const auto& [id, order] : orderOf) ids.push_back(id);
  // The ids leave the map in ascending order and the stable sort keeps that among equals: ids 5, 7
  // and 9 with orders 2, 1 and 1 become 7, 9, 5.
  std::stable_sort(ids.begin(), ids.end(), [&](int64_t a, int64_t b) { return orderOf[a] < orderOf[b]; });
  // The reference handed out points into the cache, so it must not be held across dtor's reset.
  return legendIds().emplace(std::move(ids));
}

std::optional<size_t> YuanBaoHuanLingController::getSkinJumpIndex() {
  const std::vector<int64_t>& ids = phantomSkins();
  for (size_t i = 0; i < ids.size(); ++i)
    if (canRaiseSkin(ids[i])) return i + 1;
  return std::nullopt;
}

int64_t YuanBaoHuanLingController::skinLevel(int64_t skinId) {
  zhuangbanController* skins = zhuangbanController::instance();
  return skins ? skins->model().level(skinId) : 0;
}

int64_t YuanBaoHuanLingController::wornSkin() {
  zhuangbanController* skins = zhuangbanController::instance();
  return skins ? skins->model().wornSkin(me().getPlayerId(), SkinConsts::kPhantomSlot) : 0;
}

// A skin not owned is at level 0, so its next row is level 1 and one test serves both activating
// and raising. Above the top level there is no row and the answer is false.
bool YuanBaoHuanLingController::canRaiseSkin(int64_t skinId) {
  const Value next = getLegendConf(skinId, skinLevel(skinId) + 1);
  return next.isTable() && BagController::countInBag(next.get("req_itemtype").asInt()) >= next.get("req_num").asInt();
}

bool YuanBaoHuanLingController::chechGhostSkinRed() { return getSkinJumpIndex().has_value(); }

// ------------------------------------------------------------ the ingot drop effect

const std::array<std::pair<int, int>, 16>& YuanBaoHuanLingController::effectOffsets() {
  // These are the border cells of a 5 by 5 square, walked one step at a time. checkIngots takes
  // them by index, so EFFECT_DROPS_MAX must not exceed the 16 entries here.
  static const std::array<std::pair<int, int>, 16> ring = {{{2, 2},   {1, 2},   {0, 2},  {-1, 2}, {-2, 2}, {-2, 1},
                                                           {-2, 0},  {-2, -1}, {-2, -2}, {-1, -2}, {0, -2}, {1, -2},
                                                           {2, -2},  {2, -1},  {2, 0},  {2, 1}}};
  return ring;
}

Value YuanBaoHuanLingController::EffectDrop::record(double serverTime) const {
  return Value::table({{"mapitem_id", L(mapitem_id)},
                       {"itemtype", L(0)},
                       {"type", L(5)},
                       {"data", L(1)},
                       {"pos_x", L(x)},
                       {"pos_y", L(y)},
                       {"idOwner", L(1)},
                       {"ownerTimeout", Value(serverTime + 1000)},
                       {"idDroper", L(idDroper)},
                       {"isfly", true},
                       {"showDelay", L(5)}});
}

// Integer division leaves 0 below 100, where d itself is used: 250 gives 2, 100 gives 1 and 99
// gives 99, which checkIngots then cuts to 16.
int64_t YuanBaoHuanLingController::effectDropCount(int64_t d) {
  if (d <= 0) return 0;
  return d / 100 == 0 ? d : d / 100;
}

void YuanBaoHuanLingController::onBossDie(const Value& e) {
  auto vo = e.as<ObjectVo>();
  auto* monster = vo ? dynamic_cast<MonsterVo*>(vo.get()) : nullptr;
  // The test for a player id of 0 keeps a monster whose owner id is 0 from matching a player whose
  // id is not known yet.
  if (!monster || monster->getBelonger().second != me().getPlayerId() || me().getPlayerId() == 0) return;
  const core::Point at = monster->getPosition();
  const auto cell = MapUtil::getGridByPixel(static_cast<int>(me().getMapId()), at.x, at.y);
  const int64_t boss = monster->getId();
  // A position without a grid cell falls back to cell 0, 0.
  const int cx = cell ? cell->x : 0, cy = cell ? cell->y : 0;
  // The ingot count is compared half a second after the death. The callback takes the boss id and
  // cell by value, so it does not need the monster by then.
  check_ = core::TimerManager::instance().safeDelayToTime(check_, [this, boss, cx, cy](double) {
    check_ = core::kNoTimer;
    checkIngots(boss, cx, cy);
  }, 0.5);
}

void YuanBaoHuanLingController::checkIngots(int64_t bossId, int cellX, int cellY) {
  const int64_t c = ghostKey(Y::KEY_PICKED);
  const int64_t d = c - blYbNum_.value_or(0);
  if (d == 0 || c <= 0) return;
  // The base moves on at once, so the next boss counts just what is gained after this. With a base
  // of 200 and c at 450, d is 250 and two drops follow, ids 100000 and 100001, at offsets (2, 2)
  // and (1, 2) from the boss's cell.
  blYbNum_ = c;
  // The effect's drops are its own, numbered from 100000 every time; the
  // world's drop table is never touched.
  drops_.clear();
  const auto& ring = effectOffsets();
  const int64_t n = std::min(effectDropCount(d), Y::EFFECT_DROPS_MAX);
  const double now = GameData::instance().getServerTime();
  for (int64_t k = 0; k < n; ++k) {
    drops_.push_back({Y::EFFECT_DROP_ID + k, cellX + ring[k].first, cellY + ring[k].second, bossId});
    if (auto* scene = SceneController::instance()) scene->addEffectDrop(drops_.back().record(now));
  }
  ++effects_;
  // This callback captures nothing, so it does not depend on the controller still being there when
  // it runs.
  core::TimerManager::instance().addTimer([](double) { TipController::instance().showYBEffect(); }, 3.0, 1);
}

}  // namespace game
