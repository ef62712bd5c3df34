/*
 * Stores ring levels received from the network in the model and answers questions about them:
 * whether a ring is active, which configuration rows apply and whether it can be raised. The
 * message handler updates the model first and then an open view. Queries read that same model and
 * leave the row choice to TeJieRules. Badge checks run through checkRed, which remembers each
 * result in redResult for getRedItem to read later.
 */
#include "qvgame/tejie/TeJieController.h"

#include <optional>
#include <sstream>

#include "core/RedDot/RedDotConfig.h"
#include "core/managers/ConfigManager.h"
#include "core/net/NetMessage.h"
#include "core/base/Logging.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/tejie/TeJieRules.h"
#include "qvgame/tejie/constData/TeJieConst.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::TeJie, {.dic = "tejie",
                                         .ctrl = "TeJieController",
                                         .model = "TeJieModel",
                                         .protocol = std::vector<int64_t>{257}});
CLIENT_REGISTER_CONTROLLER("qvgame.tejie.TeJieController", TeJieController);
CLIENT_REGISTER_MODEL("qvgame.tejie.model.TeJieModel", TeJieModel);

namespace {
using core::Value;
int64_t job() { return MainPlayData::instance().job; }
// When the controller is missing or the feature is closed, checkRed is not reached, so redResult
// keeps what it held before.
bool ringRed(int64_t ring) {
  TeJieController* c = TeJieController::instance();
  return c && TransportUtil::instance().is_open_sys(Value(TeJieConst::kFeature)) && c->checkRed(ring);
}
std::string joined(const std::vector<int64_t>& v) {
  std::ostringstream o;
  for (size_t i = 0; i < v.size(); ++i) o << (i ? "," : "") << v[i];
  return o.str();
}
}  // namespace

// One check per ring number. Another ring needs its own line here, and kRings must cover it for
// getRedItem to find it.
CLIENT_RED_DOT_CHECK("check_tejie_1", [] { return ringRed(1); });
CLIENT_RED_DOT_CHECK("check_tejie_2", [] { return ringRed(2); });
CLIENT_RED_DOT_CHECK("check_tejie_3", [] { return ringRed(3); });
CLIENT_RED_DOT_CHECK("check_tejie_4", [] { return ringRed(4); });
CLIENT_RED_DOT_CHECK("check_tejie_5", [] { return ringRed(5); });
CLIENT_RED_DOT_CHECK("check_tejie_6", [] { return ringRed(6); });

TeJieController* TeJieController::instance() { return Globals::instance().as<TeJieController>("TeJieController"); }

void TeJieController::ctor(int) { bindSocketHandler("specialring_info", &TeJieController::specialring_info); }

// Relogin, or a server or role change: the badge results are forgotten (the model resets its levels).
void TeJieController::dtor() { redResult.clear(); }

// The cast removes const only to call getModel. A missing model or one of another type gives null,
// which the callers handle.
TeJieModel* TeJieController::modelOrNull() const {
  return dynamic_cast<TeJieModel*>(const_cast<TeJieController*>(this)->getModel());
}
TeJieModel* TeJieController::model() const { return modelOrNull(); }

void TeJieController::specialring_info(const core::NetMessage& m) {
  const std::vector<int64_t> types = m.intList("types"), levels = m.intList("levels");
  const int64_t flag = m.get("flag").asInt();
  core::log_info("specialring_info types", joined(types), "levels", joined(levels), "flag", flag);
  storeRings(types, levels, flag);
}

void TeJieController::storeRings(const std::vector<int64_t>& types, const std::vector<int64_t>& levels, int64_t flag) {
  // The lists are paired by position and the surplus of the longer one is ignored. Types 1,3 with
  // levels 2,5 set ring 1 to 2 and ring 3 to 5; rings not named keep their level.
  if (TeJieModel* md = modelOrNull())
    for (size_t i = 0; i < types.size() && i < levels.size(); ++i) md->TeJieData[types[i]] = levels[i];
  if (auto* page = dynamic_cast<TeJiePageApi*>(getView("TeJieView"))) {
    // Comes after the model is written, so the page can read the new levels. The success effect
    // follows only for flag 1.
    page->updataInfo();
    if (flag == 1) page->show_succ_effect(types, levels);
  }
}

// Returns a reference, so the fallback has to be a static empty map that outlives the call.
const std::map<int64_t, int64_t>& TeJieController::getTeJieData() const {
  static const std::map<int64_t, int64_t> none;
  TeJieModel* md = modelOrNull();
  return md ? md->TeJieData : none;
}

int64_t TeJieController::levelOf(int64_t ring) const {
  const auto& d = getTeJieData();
  auto it = d.find(ring);
  return it == d.end() ? 0 : it->second;
}

// A ring without an entry and one stored at level 0 both count as inactive.
bool TeJieController::checkIsActive(int64_t ring) const { return levelOf(ring) > 0; }

Value TeJieController::ringRows(int64_t ring) { return ConfigManager::getConfig("SpecialRingData").get(ring); }
Value TeJieController::magicRows(int64_t ring) { return ConfigManager::getConfig("SpecialRingMagicData").get(ring); }

std::pair<Value, Value> TeJieController::getCurConfig(int64_t ring) const {
  return TeJieRules::curRows(ringRows(ring), ring, job(), levelOf(ring));
}

Value TeJieController::getCurMagicConfig(int64_t ring) const {
  return TeJieRules::magicRow(magicRows(ring), ring, job(), levelOf(ring));
}

bool TeJieController::checkRed(int64_t ring) {
  const auto& d = getTeJieData();
  auto it = d.find(ring);
  // Kept optional, unlike levelOf, so the rule can tell a ring with no entry from one at level 0.
  std::optional<int64_t> level;
  if (it != d.end()) level = it->second;
  BagController* bag = BagController::instance();
  const bool red = TeJieRules::canRaise(ringRows(ring), ring, job(), level,
                                        [bag](int64_t type) { return bag ? bag->getItemCount(type) : 0; });
  redResult[ring] = red;
  return red;
}

// Picks the lowest ring whose last check was positive: with 2 false, 4 true and 5 true it returns
// 4. It runs no checks itself, and falls back to ring 1 when none is marked.
int64_t TeJieController::getRedItem() const {
  for (int64_t ring = 1; ring <= TeJieConst::kRings; ++ring) {
    auto it = redResult.find(ring);
    if (it != redResult.end() && it->second) return ring;
  }
  return 1;
}

}  // namespace game
