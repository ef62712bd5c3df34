/*
 * Connects the guardians' server data, configuration and window. The defend_info message writes
 * levels into the model and redraws the window if it is open; a change to a guardian piece redraws
 * it as well. The static queries combine those levels and the worn pieces from the bag with
 * configuration rows, giving badges, attribute sums and suit effects. sendLevelUp is the one
 * request that goes out.
 */
#include "qvgame/guard/GuardController.h"

#include "config/AttributeData.h"
#include "config/CombatPower.h"
#include "config/EquipGrowthData.h"
#include "config/ItemData.h"
#include "config/MagicData.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/UI.h"
#include "core/net/Network.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/guard/constData/GuardConst.h"
#include "qvgame/guard/model/GuardModel.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::Guard, {.dic = "guard", .ctrl = "GuardController", .model = "GuardModel",
                                         .protocol = std::vector<int64_t>{36500}});
CLIENT_REGISTER_CONTROLLER("qvgame.guard.GuardController", GuardController);
// The level-up badge of each guardian, behind the guardians' feature gate.
CLIENT_RED_DOT_CHECK("check_guard_red_1", [] {
  return TransportUtil::instance().is_open_sys(core::Value(GuardConst::kFeatureId)) && GuardController::checkRed(1);
});
CLIENT_RED_DOT_CHECK("check_guard_red_2", [] {
  return TransportUtil::instance().is_open_sys(core::Value(GuardConst::kFeatureId)) && GuardController::checkRed(2);
});
CLIENT_RED_DOT_CHECK("check_guard_red_3", [] {
  return TransportUtil::instance().is_open_sys(core::Value(GuardConst::kFeatureId)) && GuardController::checkRed(3);
});

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
// Key in a piece's `exdata` under which its scaling percentage is kept.
constexpr int64_t kScaleKey = 7;
}  // namespace

GuardController* GuardController::instance() { return Globals::instance().as<GuardController>("GuardController"); }

// Gives nullptr when there is no model or it is of another type, so callers test it.
GuardModel* GuardController::model() const {
  return dynamic_cast<GuardModel*>(const_cast<GuardController*>(this)->getModel());
}

void GuardController::ctor(int) { bindSocketHandler("defend_info", &GuardController::defend_info); }

void GuardController::dtor() {
  if (GuardModel* m = model()) m->dtor();
}

void GuardController::addAllGlobalEventHandler() {
  // A guardian piece put on, changed or taken off redraws the window when it
  // is open; it never opens the window by itself (the server may change a
  // piece at any time, in a fight too).
  addGlobalEventHandler(core::Event::UpdateItem, &GuardController::onUpdateItem);
}

void GuardController::onUpdateItem(const Value& e) {
  if (e.get("package_type").asInt() == PT::PACKEGE_TYPE_DEF_EQUIP) refreshOpenWindow();
}

// `types` and `levels` are parallel lists counted from 1. Only full pairs are used: with three
// types and two levels, the third type keeps its old level.
void GuardController::defend_info(const core::NetMessage& m) {
  const Value types = m.get("types"), levels = m.get("levels");
  if (GuardModel* md = model()) {
    const size_t n = std::min(types.size(), levels.size());
    for (size_t i = 1; i <= n; ++i)
      md->setGuardInfo(types.get(static_cast<int64_t>(i)).asInt(), levels.get(static_cast<int64_t>(i)).asInt());
  }
  refreshOpenWindow();
}

void GuardController::refreshOpenWindow() {
  // Without an open GuardView the cast gives nullptr and nothing happens.
  if (auto* w = dynamic_cast<GuardWindow*>(getView("GuardView"))) w->updateViewByType();
}

// A guardian without a recorded level counts as level 0, which makes row 1 its next level in
// checkRed.
int64_t GuardController::getGuardInfo(int64_t type) {
  const auto levels = getGuardLevels();
  const auto it = levels.find(type);
  return it == levels.end() ? 0 : it->second;
}

// Returns a copy, and an empty map while the controller or its model does not exist, so callers
// need no check of their own.
std::map<int64_t, int64_t> GuardController::getGuardLevels() {
  GuardController* c = instance();
  return c && c->model() ? c->model()->levels() : std::map<int64_t, int64_t>{};
}

Value GuardController::levelRows(int64_t type) { return ConfigManager::getConfig("DefData", Value(type)); }

// True when the bag holds enough of the item that the next level asks for. At level 4 it reads row
// 5; having exactly `req_num` is enough. At the last level there is no next row, so the badge
// stays off.
bool GuardController::checkRed(int64_t type) {
  const Value rows = levelRows(type);
  const Value next = rows.isTable() ? rows.get(getGuardInfo(type) + 1) : Value();
  if (!next.isTable()) return false;
  return BagController::countInBag(next.get("req_itemtype").asInt()) >= next.get("req_num").asInt();
}

// Maps part number to the worn piece for one guardian. Empty parts are left out instead of being
// stored as nil, so the result may have gaps.
std::map<int64_t, Value> GuardController::getTheSelectEquipData(int64_t type) {
  std::map<int64_t, Value> out;
  BagController* bag = BagController::instance();
  const BagModel::Grid* worn = bag ? bag->getItemDatasByPackageType(PT::PACKEGE_TYPE_DEF_EQUIP) : nullptr;
  if (!worn) return out;
  for (int64_t part = 1; part <= GuardConst::kParts; ++part) {
    const auto it = worn->find(GuardConst::gridOf(type, part));
    if (it != worn->end() && it->second.isTable()) out[part] = it->second;
  }
  return out;
}

// Adds up attributes and combat power over the given pieces. Each value is scaled by its own
// piece's percentage before it is added, so pieces with different percentages can be mixed.
GuardController::Summed GuardController::caculateAllEquipAttr(const std::vector<Value>& pieces) {
  Summed s;
  const int job = static_cast<int>(MainPlayData::instance().job);
  for (const Value& piece : pieces) {
    const Value item = ConfigManager::getItemData(piece.get("item_type"));
    const int64_t id = item.get("attribute_id").asInt();
    const Value scale = piece.get("exdata").get(kScaleKey);
    // A missing percentage is passed on as nullopt, which keeps it distinct from a stored 0.
    const std::optional<int64_t> percent = scale.isNil() ? std::nullopt : std::optional<int64_t>(scale.asInt());
    s.ids.push_back(id);
    const Value set = ConfigManager::getAttributeData(id);
    if (set.isTable())
      set.asTable()->forEach([&](const core::Key& key, const Value& v) {
        // `id` names the row and is no attribute; summing it would add a false entry.
        if (key.isString() && key.asString() != "id" && v.isNumber())
          s.attrs[key.asString()] += GuardRules::scaled(v.asInt(), percent);
      });
    s.power += GuardRules::scaled(config::fightCapacity(id, job), percent);
  }
  return s;
}

// Reduces the worn pieces to their item types by part and leaves the suit rules to GuardRules;
// `forceLevel` is handed on unchanged.
GuardRules::SuitState GuardController::getSuitInfo(int64_t type, std::optional<int64_t> forceLevel) {
  std::map<int64_t, int64_t> worn;
  for (const auto& [part, record] : getTheSelectEquipData(type)) worn[part] = record.get("item_type").asInt();
  return GuardRules::suitInfo(type, worn, forceLevel);
}

// Gives the skill rows of the current and the next suit effect, in that order. Whatever is missing
// on the way, be it suit, rows or magic, yields an empty table, so both values are always tables.
std::pair<Value, Value> GuardController::getSuitAttr(int64_t type, bool active, int64_t lowestItemType) {
  const auto [cur, next] = GuardRules::suitItemTypes(type, active, lowestItemType);
  auto effect = [](int64_t itemType) {
    const Value suit = ConfigManager::getEquipSuitId(Value(itemType));
    if (suit.isNil()) return Value::table();
    // A suit's rows stand one per profession column: the player's own, else the first.
    const Value rows = ConfigManager::getSuitEquipAttrNoJob(suit);
    if (!rows.isTable()) return Value::table();
    // The configuration may be a list of rows or a single row; in the second case `rows.get(1)` is
    // no table and `rows` itself is the row. The loop then walks the list up to its first gap and
    // takes the row of the player's profession.
    Value row = rows.get(1).isTable() ? rows.get(1) : rows;
    for (size_t i = 1; rows.get(static_cast<int64_t>(i)).isTable(); ++i)
      if (rows.get(static_cast<int64_t>(i)).get("profession").asInt() == MainPlayData::instance().job) row = rows.get(static_cast<int64_t>(i));
    const int64_t magic = row.get("magic_type").asInt();
    if (magic <= 0 || ConfigManager::getMagic(magic).isNil()) return Value::table();
    const Value skill = ConfigManager::getMagicByLv(magic, row.get("magic_level").asInt());
    return skill.isTable() ? skill : Value::table();
  };
  return {effect(cur), effect(next)};
}

// Only sends the request. The stored level is not touched here; it changes when defend_info
// arrives.
void GuardController::sendLevelUp(int64_t type) { core::Network::instance().sendMsg("up_defend_level", {Value(type)}); }

}  // namespace game
