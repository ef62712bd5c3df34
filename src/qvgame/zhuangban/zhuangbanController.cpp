#include "qvgame/zhuangban/zhuangbanController.h"

#include "config/PetMountData.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "core/net/Network.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/zhuangban/ZhuangbanHooks.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/vo/PlayerVo.h"
#include "qvgame/set/constData/setConst.h"
#include "qvgame/set/setController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::zhuangban, {.dic = "zhuangban",
                                             .ctrl = "zhuangbanController",
                                             .protocol = std::vector<int64_t>{12001, 12002}});
CLIENT_REGISTER_CONTROLLER("qvgame.zhuangban.zhuangbanController", zhuangbanController);

namespace {
SkinPage* openPage() { return dynamic_cast<SkinPage*>(core::UI::instance().getOpenedUI(zhuangbanController::kFashionPage)); }
}  // namespace

CLIENT_RED_DOT_CHECK("chechZhuangBanRed", [] {
  const zhuangbanController* c = zhuangbanController::instance();
  return c && c->chechZhuangBanRed();
});

zhuangbanController* zhuangbanController::instance() {
  return Globals::instance().as<zhuangbanController>("zhuangbanController");
}

void zhuangbanController::ctor(int) {
  bindSocketHandler("skill_info", &zhuangbanController::skill_info);
  bindSocketHandler("skill_show", &zhuangbanController::skill_show);
}

void zhuangbanController::dtor() {
  model_.clear();
  skinsReady_ = settingsReady_ = false;
}

std::optional<SkinRow> zhuangbanController::skinRow(int64_t skinId, int64_t level) {
  core::Value r = ConfigManager::getSkinConfigData(core::Value(skinId), core::Value(level));
  if (!r.isTable()) return std::nullopt;
  SkinRow row;
  row.id = r.get("id").asInt();
  row.type = r.get("type").asInt();
  row.order = r.get("order").asInt();
  row.look = r.get("look").asInt();
  row.req_itemtype = r.get("req_itemtype").asInt();
  row.req_num = r.get("req_num").asInt();
  row.attribute_id = r.get("attribute_id").asInt();
  row.magic_type = r.get("magic_type").asInt();
  row.magic_level = r.get("magic_level").asInt();
  return row;
}

std::vector<int64_t> zhuangbanController::dressUpList() {
  std::vector<int64_t> out;
  core::Value list = ConfigManager::getSkinConfigData();
  for (size_t i = 1; i <= list.size(); ++i) out.push_back(list.get(int64_t(i)).get("id").asInt());
  return out;
}

void zhuangbanController::skill_info(const core::NetMessage& m) {
  model_.setOwn(m.intList("skin_ids"), m.intList("levels"), dressUpList(), &zhuangbanController::skinRow);
  core::EventBus::instance().dispatchEvent(core::Event::Skin_Info_Change);
  if (SkinPage* p = openPage()) p->updateSkillInfo();
  skinsReady_ = true;
  runTempCheck();
}

void zhuangbanController::skill_show(const core::NetMessage& m) {
  const int64_t roleId = m.get("role_id").asInt();
  const std::vector<int64_t> ids = m.intList("skin_ids");
  const std::set<int> changed = model_.setShow(roleId, ids, &zhuangbanController::skinRow);
  SceneController* scene = SceneController::instance();
  if (auto vo = scene ? scene->getPlayer(roleId) : nullptr) {
    vo->onHuanLingSkin(model_.getSkillShow(roleId, SkinConsts::kPhantomSlot));
    // The displayed figure rebuilds the parts whose look changed.
    if (changed.count(1)) vo->dispatchEvent(ObjectConsts::Events::ArmsChange);
    if (changed.count(2)) vo->dispatchEvent(ObjectConsts::Events::DressIDChange);
    if (changed.count(3)) vo->dispatchEvent(ObjectConsts::Events::WingChange);
  }
  if (roleId == MainPlayData::instance().playerId) {
    if (SkinPage* p = openPage()) p->updateSkillInfo();
  } else {
    ZhuangbanHooks::otherLooksArrived()(roleId, model_.getAllSkillShow(roleId));
  }
  core::EventBus::instance().dispatchEvent(core::Event::Skin_HuanHua_Change);
}

int64_t zhuangbanController::getSkillShow(int64_t roleId, int slot) {
  const zhuangbanController* c = instance();
  return c ? c->model_.getSkillShow(roleId, slot) : 0;
}

bool zhuangbanController::checkZhungBanRedById(int64_t skinId) const {
  return skinCanRise(skinId, model_.level(skinId), &zhuangbanController::skinRow, BagController::countInBag);
}

std::optional<int> zhuangbanController::getZhuangBanJumpIndex() const {
  const std::vector<int64_t> list = dressUpList();
  for (size_t i = 0; i < list.size(); ++i)
    if (checkZhungBanRedById(list[i])) return static_cast<int>(i) + 1;
  return std::nullopt;
}

void zhuangbanController::tempZhuanbanTips() {
  settingsReady_ = true;
  runTempCheck();
}

void zhuangbanController::runTempCheck() {
  if (!skinsReady_ || !settingsReady_ || model_.level(1) <= 0) return;
  const int64_t day = GameData::instance().getServerStartDay();
  setController* set = setController::instance();
  if (day >= 8 || !set) return;
  const int64_t key = setConst::HJTLDTIPS + day;
  if (!set->getSetData().get(key).isNil()) return;
  set->setSetValue(key, 1);
}

void zhuangbanController::send_active_skill(int64_t skinId) {
  core::Network::instance().sendMsg("active_skill", {core::Value(skinId)});
}
void zhuangbanController::send_uplevel_skin(int64_t skinId) {
  core::Network::instance().sendMsg("uplevel_skin", {core::Value(skinId)});
}
void zhuangbanController::send_wear_skill(int64_t skinId, bool wear) {
  core::Network::instance().sendMsg("wear_skill", {core::Value(skinId), core::Value(wear)});
}

}  // namespace game
