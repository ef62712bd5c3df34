/*
 * Keeps the part levels of each transform skin as the server reports them, and works out from
 * those levels, the config tables and the bag what can be activated or raised. The request methods
 * only send messages; a stored level changes when appearance_info arrives, which updates the model
 * and then fires HuanHua_Data_Change. Owned and worn skins are read from the ride and wing data
 * instead. Activation therefore spans two steps: requestActivate remembers the skin, and a later
 * horse or wing update confirms it and opens the success view.
 */
#include "qvgame/HuanHua/HuanHuaController.h"

#include <algorithm>

#include "core/RedDot/RedDotConfig.h"
#include "core/UI.h"
#include "core/managers/ConfigManager.h"
#include "core/net/NetMessage.h"
#include "core/net/Network.h"
#include "platform/base/Error.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/pet/PetController.h"
#include "qvgame/ride/rideController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/wing/WingController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::HuanHua, {.dic = "HuanHua",
                                           .ctrl = "HuanHuaController",
                                           .model = "HuanHuaModel",
                                           .protocol = std::vector<int64_t>{284}});
CLIENT_REGISTER_CONTROLLER("qvgame.HuanHua.HuanHuaController", HuanHuaController);
CLIENT_REGISTER_MODEL("qvgame.HuanHua.model.HuanHuaModel", HuanHuaModel);

namespace {
using core::Value;
Value partRow(int64_t skinId, int64_t pos) { return ConfigManager::getConfig("AppearanceData", Value(skinId)).get(pos); }
}  // namespace

// The two lists run in parallel: levels[i] belongs to position poss[i]. With poss {3, 1} and
// levels {5}, part 3 gets level 5 and part 1 gets 0, as its level is absent.
void HuanHuaModel::setAppearance_info(int64_t skinId, const std::vector<int64_t>& poss,
                                      const std::vector<int64_t>& levels) {
  std::map<int64_t, int64_t>& parts = levels_[skinId];
  // Each call is a full snapshot of the skin, so a part left out of the new lists falls back to
  // level 0.
  parts.clear();
  // Entries after the sixth and positions outside 1 to 6 are dropped; a repeated position keeps
  // its last level.
  for (size_t i = 0; i < poss.size() && i < 6; ++i)
    if (poss[i] >= 1 && poss[i] <= 6) parts[poss[i]] = i < levels.size() ? levels[i] : 0;
}

// Looks up with find so that a query never adds an entry. An unreported skin or part reads as
// level 0.
int64_t HuanHuaModel::partLevel(int64_t skinId, int64_t pos) const {
  auto s = levels_.find(skinId);
  if (s == levels_.end()) return 0;
  auto p = s->second.find(pos);
  return p == s->second.end() ? 0 : p->second;
}

HuanHuaController* HuanHuaController::instance() {
  return Globals::instance().as<HuanHuaController>("HuanHuaController");
}

void HuanHuaController::ctor(int) {
  bindSocketHandler("appearance_info", &HuanHuaController::appearance_info);
  const auto key = core::HandlerKey::token(this);
  addGlobalEventHandler(core::Event::HorseInfoUpdate, key, [this](const Value&) { onOwnedLooks(); });
  addGlobalEventHandler(core::Event::WingInfoUpdate, key, [this](const Value&) { onOwnedLooks(); });
}

void HuanHuaController::dtor() {
  pendingActivate_.reset();
  if (auto* m = dynamic_cast<HuanHuaModel*>(getModel())) m->dtor();
}

// The cast lets the const queries reach the model; a missing model raises here, so callers need no
// null check.
HuanHuaModel& HuanHuaController::model() const {
  auto* m = dynamic_cast<HuanHuaModel*>(const_cast<HuanHuaController*>(this)->getModel());
  if (!m) platform::raise("the transform-skin model is missing");
  return *m;
}

// The levels are stored before the event fires, so listeners that query the controller see the new
// values.
void HuanHuaController::appearance_info(const core::NetMessage& m) {
  const int64_t skin = m.get("skin_id").asInt();
  model().setAppearance_info(skin, m.intList("poss"), m.intList("levels"));
  fireGlobalEvent(core::Event::HuanHua_Data_Change, Value(skin));
}

std::vector<int64_t> HuanHuaController::getAppearSkinDataId() const {
  std::vector<int64_t> ids;
  const Value t = ConfigManager::getConfig("AppearSkinData");
  if (auto tab = t.asTable())
    for (const auto& [k, v] : tab->fields()) {
      (void)v;
      if (k.isInt()) ids.push_back(k.asInt());
    }
  // Sorted because getUplevelSkinIndex returns the first match, which makes the lowest skin id
  // win.
  std::sort(ids.begin(), ids.end());
  return ids;
}

// The ride and wing lists may hold skins that are not transform skins; only ids with an
// AppearSkinData row are kept.
std::set<int64_t> HuanHuaController::getHasActHuanHuaIds() const {
  std::set<int64_t> out;
  auto take = [&out](int64_t id) {
    if (ConfigManager::getConfig("AppearSkinData", Value(id)).isTable()) out.insert(id);
  };
  for (int64_t s : rideController::getHorseInfo().vecSkin) take(s);
  for (int64_t s : WingController::getWingData().vecSkins) take(s);
  return out;
}

std::set<int64_t> HuanHuaController::getOnHuaHuaIs() const {
  std::set<int64_t> out;
  for (int64_t id : {rideController::getHorseInfo().horse_id, WingController::getWingData().wings_id})
    if (id > 0 && ConfigManager::getConfig("AppearSkinData", Value(id)).isTable()) out.insert(id);
  return out;
}

int64_t HuanHuaController::partLevel(int64_t skinId, int64_t pos) const { return model().partLevel(skinId, pos); }

bool HuanHuaController::skinIsCanAct(int64_t skinId) const {
  if (isActSkinId(skinId)) return false;
  for (int64_t p = 1; p <= kParts; ++p)
    if (partLevel(skinId, p) < 1) return false;
  return true;
}

// The row test comes first, so a part without config is refused before the bag is asked. One item
// is enough.
bool HuanHuaController::skinPosIsCanUplevel(int64_t skinId, int64_t pos) const {
  const Value row = partRow(skinId, pos);
  return row.isTable() && BagController::countInBag(row.get("req_item_type").asInt()) >= 1 && partLevel(skinId, pos) < kPartMaxLevel;
}

bool HuanHuaController::checkOneSKinIsCanUp(int64_t skinId) const {
  if (skinIsCanAct(skinId)) return true;
  for (int64_t p = 1; p <= kParts; ++p)
    if (skinPosIsCanUplevel(skinId, p)) return true;
  return false;
}

// A skin not yet activated is returned even if nothing can be done for it. If skin 1 is active
// with nothing to raise, skin 2 inactive and skin 3 raisable, the result is 2. With no candidate
// it is the lowest id, or 0 for an empty table.
int64_t HuanHuaController::getUplevelSkinIndex() const {
  const std::vector<int64_t> ids = getAppearSkinDataId();
  for (int64_t id : ids) {
    if (!isActSkinId(id)) return id;
    for (int64_t p = 1; p <= kParts; ++p)
      if (skinPosIsCanUplevel(id, p)) return id;
  }
  return ids.empty() ? 0 : ids.front();
}

bool HuanHuaController::checkUpdateSkin() const {
  for (int64_t id : getAppearSkinDataId()) {
    if (skinIsCanAct(id)) return true;
    for (int64_t p = 1; p <= kParts; ++p)
      if (skinPosIsCanUplevel(id, p)) return true;
  }
  return false;
}

void HuanHuaController::requestActivate(int64_t skinId) {
  if (!skinIsCanAct(skinId)) return TipController::instance().showTip("所有部位达到1级才能激活");
  // Holds one skin only: a second request before the confirmation replaces the first, which then
  // gets no success view.
  pendingActivate_ = skinId;
  core::Network::instance().sendMsg("active_skin", {Value(skinId)});
}

void HuanHuaController::requestWear(int64_t skinId, bool wear) const {
  if (!isActSkinId(skinId)) return TipController::instance().showTip("请先激活幻化");
  core::Network::instance().sendMsg("appear_skin", {Value(skinId), Value(wear)});
}

// Spends as many items as fit in one request: 7 held with 3 levels left sends 3, 2 held sends 2.
void HuanHuaController::requestPartUp(int64_t skinId, int64_t pos) const {
  const Value row = partRow(skinId, pos);
  if (!row.isTable()) return;
  const int64_t level = partLevel(skinId, pos);
  if (level >= kPartMaxLevel) return TipController::instance().showTip("已满级");
  const int64_t held = BagController::countInBag(row.get("req_item_type").asInt());
  if (held < 1) return TipController::instance().showTip("材料不足");
  core::Network::instance().sendMsg("advance_appearance",
                                    {Value(skinId), Value(pos), Value(std::min(held, kPartMaxLevel - level))});
}

void HuanHuaController::showUpLevel(int64_t skinId, int64_t pos) const {
  // The window has to be open before getView is asked for it; one already open is just switched to
  // the new part.
  if (!core::UI::instance().isOpened("HuanHuaUpLevel")) core::UI::instance().open("HuanHuaUpLevel");
  if (auto* w = dynamic_cast<HuanHuaUpLevelApi*>(getView("HuanHuaUpLevel"))) w->showPart(skinId, pos);
}

namespace {
// Attribute sets are numbered per job: id 25 for job 2 becomes 20025. A missing id stays 0, since
// adding the job offset would make it look valid.
int64_t jobSet(int64_t id) {
  return id > 0 ? id + 10000 * MainPlayData::instance().getPlayerJob().asInt() : 0;
}
}  // namespace

// A set is repeated once per level, so a summing caller counts every level. Parts at levels 2 and
// 1 give the first set twice and the second once, plus the skin's own set once if activated.
std::vector<int64_t> HuanHuaController::getFightAttrId(int64_t skinId) const {
  std::vector<int64_t> ids;
  for (int64_t p = 1; p <= kParts; ++p) {
    const int64_t set = jobSet(partRow(skinId, p).get("attribute_id").asInt());
    // The clamp keeps a negative level from turning into a huge count in the unsigned cast.
    if (set > 0) ids.insert(ids.end(), static_cast<size_t>(std::max<int64_t>(0, partLevel(skinId, p))), set);
  }
  if (isActSkinId(skinId))
    if (const int64_t own = jobSet(getSkinActAttrId(skinId)); own > 0) ids.push_back(own);
  return ids;
}

// At level 3 this gives three copies, or four with isNext; at the maximum level both give the same
// list.
std::vector<int64_t> HuanHuaController::getPosAttrId(int64_t skinId, int64_t pos, bool isNext) const {
  const int64_t set = jobSet(partRow(skinId, pos).get("attribute_id").asInt());
  const int64_t level = partLevel(skinId, pos);
  const int64_t times = isNext ? std::min(level + 1, kPartMaxLevel) : level;
  if (set <= 0 || times <= 0) return {};
  return std::vector<int64_t>(static_cast<size_t>(times), set);
}

int64_t HuanHuaController::getSkinActAttrId(int64_t skinId) {
  return ConfigManager::getConfig("AppearSkinData", Value(skinId)).get("attribute_id").asInt();
}

int64_t HuanHuaController::partItem(int64_t skinId, int64_t pos) { return partRow(skinId, pos).get("req_item_type").asInt(); }

void HuanHuaController::onOwnedLooks() {
  if (!pendingActivate_ || !isActSkinId(*pendingActivate_)) return;
  const int64_t skin = *pendingActivate_;
  // Cleared before the view opens, so further horse or wing updates do not show the success again.
  pendingActivate_.reset();
  if (PetController* pet = PetController::instance())
    pet->showUpView(ConfigManager::getConfig("AppearSkinData", Value(skin)).get("skin").asInt(), "", "激活成功");
}

// Without a controller the check gives no answer, which is distinct from answering false.
CLIENT_RED_DOT_CHECK("checkUpdateSkin", []() -> std::optional<bool> {
  HuanHuaController* c = HuanHuaController::instance();
  if (!c) return std::nullopt;
  return c->checkUpdateSkin();
});

}  // namespace game
