/*
 * Keeps the reincarnation state the server sends and answers questions about it for pages and
 * badges. Two message handlers write the model and then refresh whichever page is open, while the
 * getters read the model live and combine it with the config rows and lunhuiRules. Level-up
 * requests change nothing locally; new levels show only when the server's next message has been
 * stored. Getters fall back to zero or empty values when there is no model.
 */
#include "qvgame/lunhui/lunhuiController.h"

#include <algorithm>

#include "core/RedDot/RedDotConfig.h"
#include "core/managers/ConfigManager.h"
#include "core/net/NetMessage.h"
#include "core/net/Network.h"
#include "qvgame/JinRiMuBiao/JinRiMuBiaoController.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::lunhui, {.dic = "lunhui",
                                          .ctrl = "lunhuiController",
                                          .model = "lunhuiModel",
                                          .protocol = std::vector<int64_t>{38502, 38503}});
CLIENT_REGISTER_CONTROLLER("qvgame.lunhui.lunhuiController", lunhuiController);
CLIENT_REGISTER_MODEL("qvgame.lunhui.model.lunhuiModel", lunhuiModel);

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
}  // namespace

lunhuiController* lunhuiController::instance() { return Globals::instance().as<lunhuiController>("lunhuiController"); }

void lunhuiController::ctor(int) {
  bindSocketHandler("recurrent_info", &lunhuiController::recurrent_info);
  bindSocketHandler("lunhuiinfo_new", &lunhuiController::lunhuiinfo_new);
}

void lunhuiController::dtor() {
  // Path 1 is the starting value of the kept index, restored here along with the cleared model.
  canUpIndex_ = 1;
  if (lunhuiModel* m = model()) m->dtor();
}

lunhuiModel* lunhuiController::model() const {
  // The const_cast lets the const getters reach the model through getModel.
  return dynamic_cast<lunhuiModel*>(const_cast<lunhuiController*>(this)->getModel());
}

void lunhuiController::recurrent_info(const core::NetMessage& m) {
  lunhuiModel* md = model();
  if (!md) return;
  md->exp = m.get("exp").asInt();
  const Value types = m.get("types"), levels = m.get("levels");
  // types and levels are parallel lists counted from 1: types {3, 1} with levels {12, 20} puts
  // path 3 at level 12 and path 1 at level 20. A path outside 1 to 6 is ignored, and a path not
  // named keeps its old level.
  for (int64_t i = 1; i <= static_cast<int64_t>(types.size()); ++i) {
    const int64_t path = types.get(i).asInt();
    if (path >= 1 && path <= lunhuiRules::kPaths) md->paths[static_cast<size_t>(path - 1)] = lunhuiRules::pathOf(levels.get(i).asInt());
  }
  if (auto* page = dynamic_cast<LiuDaoPageApi*>(getView("lunhuiView"))) page->updateInfo();
  // The combo-suit page needs only its cost lines redone, because a slot's tier requirement is
  // measured against path 1.
  if (auto* page = dynamic_cast<ComboSuitRebirthPageApi*>(getView("lunhui_new"))) page->setXiaoHao();
  // Today's goals count the six paths too.
  if (JinRiMuBiaoController* goals = JinRiMuBiaoController::instance()) goals->judge_jrmb_red();
}

std::vector<int64_t> lunhuiController::getCurAttrIds() const {
  std::vector<int64_t> ids;
  const lunhuiRules::Levels levels = getAllLevel();
  // Paths at level 0 have no row and grant nothing; a row without an attribute id is left out as
  // well.
  for (int64_t p = 1; p <= lunhuiRules::kPaths; ++p)
    if (int64_t level = levels[static_cast<size_t>(p - 1)]; level > 0)
      if (int64_t a = pathRows(p).get(level).get("attribute_id").asInt()) ids.push_back(a);
  return ids;
}

std::vector<int64_t> lunhuiController::getNextAttrIds() const {
  std::vector<int64_t> ids;
  const lunhuiRules::Levels levels = getAllLevel();
  // The ids as the table gives them: the attribute lookup finds the
  // profession's own row by its fallbacks where the table has one.
  const int64_t next = lunhuiRules::nextPath(levels);
  for (int64_t p = 1; p <= lunhuiRules::kPaths; ++p) {
    // The path about to rise is skipped here and added after the loop with its next level, so its
    // present set is not counted twice. Its id therefore comes last, not in path order.
    if (p == next) continue;
    if (int64_t level = levels[static_cast<size_t>(p - 1)]; level > 0)
      if (int64_t a = pathRows(p).get(level).get("attribute_id").asInt()) ids.push_back(a);
  }
  // At level 100 this stays at 100 instead of asking for row 101. A path still at level 0
  // contributes its row 1.
  const int64_t level = std::min<int64_t>(levels[static_cast<size_t>(next - 1)] + 1, 100);
  if (int64_t a = pathRows(next).get(level).get("attribute_id").asInt()) ids.push_back(a);
  return ids;
}

void lunhuiController::lunhuiinfo_new(const core::NetMessage& m) {
  lunhuiModel* md = model();
  if (!md) return;
  // Cleared first because the list is rebuilt by position; slots the message leaves out then read
  // as level 0 through slotLevel.
  md->newLunhuiInfo.clear();
  // Ten slots at most, each at a level from 0 to the top.
  const Value levels = m.get("level");
  const int64_t slots = std::min<int64_t>(static_cast<int64_t>(levels.size()), lunhuiRules::kSlots);
  // Clamping keeps later row lookups in range: a level of 12 is stored as 10, a negative one as 0.
  for (int64_t i = 1; i <= slots; ++i)
    md->newLunhuiInfo.push_back(std::clamp<int64_t>(levels.get(i).asInt(), 0, lunhuiRules::kSlotTop));
  if (auto* page = dynamic_cast<ComboSuitRebirthPageApi*>(getView("lunhui_new"))) page->updateInfo();
}

lunhuiRules::Levels lunhuiController::getAllLevel() const {
  lunhuiRules::Levels out{};
  if (lunhuiModel* md = model())
    for (size_t i = 0; i < out.size(); ++i) out[i] = md->paths[i].level;
  return out;
}

const std::vector<int64_t>& lunhuiController::getNewLunHuiInfo() const {
  // The result is a reference, so the empty case needs a vector that outlives the call.
  static const std::vector<int64_t> none;
  lunhuiModel* md = model();
  return md ? md->newLunhuiInfo : none;
}

int64_t lunhuiController::power() const {
  lunhuiModel* md = model();
  return md ? md->exp : 0;
}

int64_t lunhuiController::slotLevel(int64_t slot) const {
  lunhuiModel* md = model();
  // Slots count from 1 and the vector from 0; a slot the server has not reported counts as level
  // 0.
  if (!md || slot < 1 || slot > static_cast<int64_t>(md->newLunhuiInfo.size())) return 0;
  return md->newLunhuiInfo[static_cast<size_t>(slot - 1)];
}

// Level rows of one path, indexed by level from 1; slotRows does the same for a combo-suit slot.
Value lunhuiController::pathRows(int64_t path) { return ConfigManager::getConfig("RecurrentData", Value(static_cast<long long>(path))); }
Value lunhuiController::slotRows(int64_t slot) { return ConfigManager::getConfig("RoundData", Value(static_cast<long long>(slot))); }

std::optional<int64_t> lunhuiController::getCanUpNextId() const {
  return lunhuiRules::firstAffordable(getAllLevel(), power(), &lunhuiController::pathRows);
}

bool lunhuiController::checkRed_liuDao() {
  const std::optional<int64_t> path = getCanUpNextId();
  if (!path) return false;
  // Stored only on success, so getCanUpIndex keeps the last path found after none can rise.
  canUpIndex_ = *path;
  return true;
}

bool lunhuiController::checkRed_lunHui() const {
  BagController* bag = BagController::instance();
  const BagModel::Grid* worn = bag ? bag->getItemDatasByPackageType(PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL) : nullptr;
  if (!worn) return false;
  // Slots are measured against path 1's tier alone, not against the other five paths.
  const int64_t tier = getAllLevel()[0] > 0 ? lunhuiRules::pathOf(getAllLevel()[0]).chong : 0;
  for (int64_t slot = 1; slot <= lunhuiRules::kSlots; ++slot) {
    // An empty slot never lights the badge, even when its tier and material would suffice.
    if (!worn->count(slot)) continue;
    if (lunhuiRules::slotCheck(slotLevel(slot), slotRows(slot), tier, [bag](int64_t t) { return bag->getItemCount(t); }) ==
        lunhuiRules::SlotUp::Ok)
      return true;
  }
  return false;
}

void lunhuiController::send_uplevel_recurrent(int64_t type) {
  core::Network::instance().sendMsg("uplevel_recurrent", {Value(static_cast<long long>(type))});
}

// Gives no answer while the controller does not exist, and false while the feature is closed. The
// open check comes first, so a closed feature leaves the kept path index untouched.
CLIENT_RED_DOT_CHECK("checkLiuDao", []() -> std::optional<bool> {
  lunhuiController* c = lunhuiController::instance();
  if (!c) return std::nullopt;
  return TransportUtil::instance().is_open_sys(Value(int64_t{lunhuiController::kFeature})) && c->checkRed_liuDao();
});
CLIENT_RED_DOT_CHECK("checkLunHui", []() -> std::optional<bool> {
  lunhuiController* c = lunhuiController::instance();
  if (!c) return std::nullopt;
  return TransportUtil::instance().is_open_sys(Value(int64_t{lunhuiController::kFeature})) && c->checkRed_lunHui();
});

}  // namespace game
