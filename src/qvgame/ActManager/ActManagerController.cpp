#include "qvgame/ActManager/ActManagerController.h"

#include "config/CombatPower.h"
#include "config/MagicData.h"
#include "core/UI.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/role/RoleController.h"
#include "qvgame/viewBase/BaseActView.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::ActManager,
                       {.dic = "ActManager", .ctrl = "ActManagerController", .model = "ActManagerModel"});
CLIENT_REGISTER_CONTROLLER("qvgame.ActManager.ActManagerController", ActManagerController);

ActManagerController* ActManagerController::instance() {
  return Globals::instance().as<ActManagerController>("ActManagerController");
}

void ActManagerController::dtor() {
  selected_.clear();
  curModuleIndex_ = 0;
}

void ActManagerController::registerFamily(int actType, OpenCheck openCheck, DataRequest request) {
  families_[actType] = {std::move(openCheck), std::move(request)};
}

const InspectEquipment* ActManagerController::rankFigure(int64_t roleId) const {
  auto it = rankFigures_.find(roleId);
  return it == rankFigures_.end() ? nullptr : &it->second;
}

int ActManagerController::getSelectedTab(int actType) const {
  auto it = selected_.find(actType);
  return it == selected_.end() ? 0 : it->second;
}

void ActManagerController::updateActByTypeAndIndex(int actType, int tab) {
  selected_[actType] = tab;
  curModuleIndex_ = tab;
  auto it = families_.find(actType);
  if (it != families_.end() && it->second.request) it->second.request(tab);
}

std::pair<bool, std::string> ActManagerController::getActOpenTime(int actType, int tab) const {
  auto& registry = ActManagerConsts::ACT_REGESTER_TAB();
  auto reg = registry.find(actType);
  if (reg == registry.end() || reg->second.openCheck.empty()) return {false, ""};
  auto it = families_.find(actType);
  if (it == families_.end() || !it->second.openCheck) return {false, ""};
  return it->second.openCheck(tab);
}

void ActManagerController::updateTheChildView(int actType, int tab, const core::Value& mixData) {
  auto& registry = ActManagerConsts::ACT_REGESTER_TAB();
  auto reg = registry.find(actType);
  if (reg == registry.end() || tab < 1 || tab > static_cast<int>(reg->second.tabs.size())) return;
  if (!getActOpenTime(actType, tab).first) return;
  const std::string uiName = reg->second.tabs[tab - 1].get("uiName").toText();
  if (!core::UI::instance().isOpened(uiName)) return;
  if (auto* page = dynamic_cast<BaseActView2*>(core::UI::instance().getOpenedUI2(uiName)))
    page->updateViewInfo(actType, mixData);
}

int64_t ActManagerController::getRXEquipData(int64_t stage) {
  BagController* bag = BagController::instance();
  if (!bag) return 0;
  int64_t n = 0;
  for (const auto& [slot, r] : bag->getLegendEquip())
    if (slot >= BagConst::POSITION_WEAPON && slot <= BagConst::POSITION_REBORN_RING &&
        BagController::getEquipLevelByItemType(r.get("item_type").asInt()) >= stage)
      ++n;
  return n;
}

namespace {
// Worn deputy god-equipment of one kind (2 mount, 3 wing) in its package, by level digits.
int64_t wornGodPieces(int64_t package, int64_t kind, int64_t stage) {
  BagController* bag = BagController::instance();
  const BagModel::Grid* worn = bag ? bag->getItemDatasByPackageType(package) : nullptr;
  if (!worn) return 0;
  int64_t n = 0;
  for (const auto& [grid, r] : *worn) {
    const int64_t t = r.get("item_type").asInt();
    if (BagController::getFzEquipType(t) == kind && BagController::getFzEquipLevel(t) >= stage) ++n;
  }
  return n;
}
}  // namespace

int64_t ActManagerController::getRideGodEquipData(int64_t stage) {
  return wornGodPieces(GameConsts::PACKAGE_TYPE::PACKEGE_TYPE_HORSE_EQUIP, 2, stage);
}

int64_t ActManagerController::getWingGodEquipData(int64_t stage) {
  return wornGodPieces(GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_WING_EQUIP, 3, stage);
}

int64_t ActManagerController::getMyData(int64_t type, int64_t) {
  if (type == 1) return MainPlayData::instance().getLevel();
  return 0;
}

int64_t ActManagerController::getAwakenFight() {
  RoleController* role = RoleController::instance();
  if (!role) return 0;
  const int64_t job = MainPlayData::instance().getPlayerJob().asInt();
  int64_t total = 0;
  for (int64_t slot = 1; slot <= 5; ++slot) {
    const int64_t type = ConfigManager::getAwakenData(job * 100 + slot, 1).get("type").asInt();
    const int64_t level = type > 0 ? role->getAwakenLevel(type) : 0;
    if (level <= 0) continue;
    const core::Value row = ConfigManager::getAwakenData(job * 100 + slot, level);
    if (row.get("attribute_id").isNumber()) total += config::fightCapacity(row.get("attribute_id").asInt());
  }
  return total;
}

}  // namespace game
