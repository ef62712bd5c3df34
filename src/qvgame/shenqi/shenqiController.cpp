/*
 * Keeps the player's artifact levels and steps as the server reports them and derives badges,
 * power figures and requests from them. Level records come in through the Reader and
 * artifactLevels, steps through artifact_steps; both store into shenqiModel first, then refresh
 * the open page, then fire stateChanged, so that listeners read the new state. Queries go through
 * modelOrNull and fall back to zero or an empty map when there is no model. Costs and attributes
 * are looked up in the config tables by type, while the track and milestone arithmetic is left to
 * shenqiRules. The send methods change nothing locally.
 */
#include "qvgame/shenqi/shenqiController.h"

#include <cmath>

#include "config/CombatPower.h"
#include "config/MagicData.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/UI.h"
#include "core/managers/ConfigManager.h"
#include "core/net/NetMessage.h"
#include "core/net/Network.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/shenqi/constData/shenqiConst.h"
#include "qvgame/shenqi/shenqiHooks.h"
#include "qvgame/shenqi/shenqiRules.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

// The ctrl name registered here is the one instance() looks the controller up by, so the two
// strings must stay equal.
CLIENT_REGISTER_MODULE(ModuleId::shenqi, {.dic = "shenqi",
                                          .ctrl = "shenqiController",
                                          .model = "shenqiModel",
                                          .protocol = std::vector<int64_t>{39501}});
CLIENT_REGISTER_CONTROLLER("qvgame.shenqi.shenqiController", shenqiController);
CLIENT_REGISTER_MODEL("qvgame.shenqi.model.shenqiModel", shenqiModel);

namespace {
using core::Value;
namespace SQ = shenqiConst;
namespace MT = GameConsts::MODULE_TYPE;
bool open() { return TransportUtil::instance().is_open_sys(Value(SQ::kFeature)); }
// A type's badge needs a live controller, the opened feature and an affordable next row; the
// feature test runs before the tables are read.
bool red(int64_t type) {
  shenqiController* c = shenqiController::instance();
  return c && open() && c->checkShenqiRed(type);
}
int64_t itemCount(int64_t type) {
  BagController* bag = BagController::instance();
  return bag ? bag->getItemCount(type) : 0;
}
// A row that is not a table counts as not affordable, so a missing config row never lights a
// badge. Holding exactly the required number is enough.
bool affordable(const Value& row) {
  return row.isTable() && itemCount(row.get("req_itemtype").asInt()) >= row.get("req_itemtype_num").asInt();
}
// Holds no controller pointer but looks it up on each record, so the one static reader stays
// usable whether or not a controller exists; without one the record is dropped.
class Reader : public ArtifactRecordReader {
 public:
  void artifactRecord(int64_t roleId, const std::map<int64_t, int64_t>& levels) override {
    if (shenqiController* c = shenqiController::instance()) c->artifactLevels(roleId, levels);
  }
};
}  // namespace

// One check per artifact type, 1 to 7. The type is fixed inside each lambda, so a further type
// needs its own line here.
CLIENT_RED_DOT_CHECK("checkShenqi1", [] { return red(1); });
CLIENT_RED_DOT_CHECK("checkShenqi2", [] { return red(2); });
CLIENT_RED_DOT_CHECK("checkShenqi3", [] { return red(3); });
CLIENT_RED_DOT_CHECK("checkShenqi4", [] { return red(4); });
CLIENT_RED_DOT_CHECK("checkShenqi5", [] { return red(5); });
CLIENT_RED_DOT_CHECK("checkShenqi6", [] { return red(6); });
CLIENT_RED_DOT_CHECK("checkShenqi7", [] { return red(7); });
// checkShenqiBZ is static and needs no instance; the controller is tested just so that the badge
// stays off while there is none.
CLIENT_RED_DOT_CHECK("checkShenqiBZ", [] { return shenqiController::instance() && open() && shenqiController::checkShenqiBZ(); });

void shenqiModel::setLevels(const std::map<int64_t, int64_t>& levels) {
  for (const auto& [type, level] : levels) artifact_info[type].level = level;
}

void shenqiModel::setSteps(const std::map<int64_t, int64_t>& steps) {
  // Clearing has to come before the writes, as this message is the full list of steps. A type
  // without a level record yet gets a new entry with level 0.
  for (auto& [type, a] : artifact_info) a.step = 0;
  for (const auto& [type, step] : steps) artifact_info[type].step = step;
}

// Uses find rather than the index operator, so asking about an unreported type gives 0 without
// adding it to the map.
int64_t shenqiModel::getCurLevel(int64_t type) const {
  auto it = artifact_info.find(type);
  return it == artifact_info.end() ? 0 : it->second.level;
}

int64_t shenqiModel::getCurStep(int64_t type) const {
  auto it = artifact_info.find(type);
  return it == artifact_info.end() ? 0 : it->second.step;
}

shenqiController* shenqiController::instance() { return Globals::instance().as<shenqiController>("shenqiController"); }

void shenqiController::ctor(int) { bindSocketHandler("artifact_steps", &shenqiController::artifact_steps); }

// Gives null when the model is absent or of another type, and every caller has to check for that.
// The const_cast lets const queries reach getModel.
shenqiModel* shenqiController::modelOrNull() const {
  return dynamic_cast<shenqiModel*>(const_cast<shenqiController*>(this)->getModel());
}
shenqiModel* shenqiController::model() const { return modelOrNull(); }

ArtifactRecordReader& shenqiController::recordReader() {
  static Reader r;
  return r;
}

void shenqiController::artifactLevels(int64_t roleId, const std::map<int64_t, int64_t>& levels) {
  // Records can name other roles; those must not overwrite the player's own levels.
  if (roleId != MainPlayData::instance().getPlayerId()) return;
  if (shenqiModel* md = modelOrNull()) md->setLevels(levels);
  refreshPage(false);
  shenqiHooks::stateChanged()();
}

void shenqiController::artifact_steps(const core::NetMessage& m) {
  const std::vector<int64_t> types = m.intList("types"), steps = m.intList("steps");
  std::map<int64_t, int64_t> map;
  // Pairs the two lists by position. With types {1, 3} and steps {4}, type 1 gets step 4 and type
  // 3 gets 0; a type listed twice keeps its last step.
  for (size_t i = 0; i < types.size(); ++i) map[types[i]] = i < steps.size() ? steps[i] : 0;
  if (shenqiModel* md = modelOrNull()) md->setSteps(map);
  refreshPage(false);
  shenqiHooks::stateChanged()();
}

void shenqiController::refreshPage(bool flag) {
  // The cast gives null when the view is not there or is no ShenqiPageApi, and the refresh is then
  // skipped.
  if (auto* page = dynamic_cast<ShenqiPageApi*>(getView("shenqiView"))) page->updataInfo(flag);
}

const std::map<int64_t, ArtifactState>& shenqiController::get_artifact_info() const {
  // The function returns a reference, so the empty fallback has to be static to outlive the call.
  static const std::map<int64_t, ArtifactState> none;
  shenqiModel* md = modelOrNull();
  return md ? md->artifact_info : none;
}
int64_t shenqiController::getCurLevel(int64_t type) const {
  shenqiModel* md = modelOrNull();
  return md ? md->getCurLevel(type) : 0;
}
int64_t shenqiController::getCurStep(int64_t type) const {
  shenqiModel* md = modelOrNull();
  return md ? md->getCurStep(type) : 0;
}

Value shenqiController::levelRows(int64_t type) { return ConfigManager::getConfig("ArtifactUpLevelData").get(type); }
Value shenqiController::stepRows(int64_t type) { return ConfigManager::getConfig("ArtifactStepLevelData").get(type); }
Value shenqiController::artifactRecord(int64_t type) { return ConfigManager::getConfig("ArtifactData").get(type).get(1); }

// Either track can light the badge: the level track is tried first, and the step track decides
// when the level is at its top or its next row cannot be paid. A type with no rows in either table
// stays dark.
bool shenqiController::checkShenqiRed(int64_t type) const {
  const Value levels = levelRows(type);
  if (levels.isTable() && levels.size() > 0) {
    const shenqiRules::Next n = shenqiRules::nextRow(levels, getCurLevel(type));
    if (!n.top && affordable(n.row)) return true;
  }
  const Value steps = stepRows(type);
  if (steps.isTable() && steps.size() > 0) {
    const shenqiRules::Next n = shenqiRules::nextRow(steps, getCurStep(type));
    if (!n.top) return affordable(n.row);
  }
  return false;
}

// A single key in the bag is enough. Otherwise the module record decides, with the lifetime draw
// count in field 1 and the claimed bits in field 2.
bool shenqiController::checkShenqiBZ() {
  if (itemCount(SQ::kKeyItem) >= 1) return true;
  const Value rec = MainPlayData::instance().getModuleData(MT::MODULE_TYPE_ARTIFACT_GAMBING);
  return shenqiRules::milestoneUnclaimed(rec.get(1).asInt(), rec.get(2).asInt());
}

// Adds the level row's power, the step row's power and the skill's power. The step row's self
// bonus raises the level part alone: 1000 with code 1001500 gains floor(1000 * 0.15) = 150. Its
// all bonus adds a fraction of the summed level powers of types 1 to `listed`, this type included,
// taken without their own self bonuses. The final cast drops any fraction.
int64_t shenqiController::artifactFight(int64_t type, int64_t listed) const {
  const int64_t level = getCurLevel(type), step = getCurStep(type);
  double base = 0, stepPower = 0;
  if (level > 0) base = static_cast<double>(config::fightCapacity(levelRows(type).get(level).get("attribute_id").asInt()));
  if (step > 0) {
    const Value row = stepRows(type).get(step);
    stepPower = static_cast<double>(config::fightCapacity(row.get("attribute_id").asInt()));
    const int64_t self = row.get("self_addtion").asInt(), all = row.get("all_addtion").asInt();
    if (self > 0) base += std::floor(base * shenqiRules::bonusFraction(self));
    if (all > 0) {
      double sum = 0;
      for (int64_t t = 1; t <= listed; ++t)
        if (int64_t lv = getCurLevel(t); lv > 0)
          sum += static_cast<double>(config::fightCapacity(levelRows(t).get(lv).get("attribute_id").asInt()));
      stepPower += shenqiRules::bonusFraction(all) * sum;
    }
  }
  double power = base + stepPower;
  // The skill counts from level 1 on, and just for artifacts whose record names a magic_type.
  if (const Value rec = artifactRecord(type); level > 0 && rec.get("magic_type").asInt() > 0) {
    power += ConfigManager::getSkillData(rec.get("magic_type").asInt(), rec.get("magic_level").asInt()).get("combat_power").asNumber();
  }
  return static_cast<int64_t>(power);
}

// Sums over the reported types with the default of 7 listed types, not with listedCount().
int64_t shenqiController::getSQAllFight() const {
  int64_t sum = 0;
  for (const auto& [type, a] : get_artifact_info()) {
    (void)a;
    sum += artifactFight(type);
  }
  return sum;
}

// Five types are listed until the merge day reaches 1, seven from then on.
int64_t shenqiController::listedCount() { return GameData::instance().getServerMergetDay() >= 1 ? SQ::kListedMerged : SQ::kListed; }

// The new level or step shows once the server's report has passed through artifactLevels or
// artifact_steps.
void shenqiController::send_artifact_up(int64_t type, int64_t track) {
  core::Network::instance().sendMsg("artifact_up", {Value(type), Value(track)});
}
void shenqiController::send_artifact_gambing(int64_t count) {
  core::Network::instance().sendMsg("artifact_treasure_draw", {Value(count)});
}
void shenqiController::send_take_artifact_gambing_prize() { core::Network::instance().sendMsg("take_artifact_treasure_prize", {}); }

void shenqiController::closeWin() { core::UI::instance().close("ShenqiBaseView"); }

// Does nothing when the window is not open, since the cast then gives null.
void shenqiController::selectPage(int index) {
  if (auto* w = dynamic_cast<BaseBigView*>(core::UI::instance().getOpenedUI("ShenqiBaseView"))) w->selectPage(index);
}

}  // namespace game
