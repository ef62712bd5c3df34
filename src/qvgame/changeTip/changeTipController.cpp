/*
 * Filters offers of items and skills, queues those that pass and feeds them to a popup.
 * saveShowTipData is the way in for the bag hooks and for offerNewSkill: it picks the filter by
 * showType, appends the entry and then asks the popup to show it. A popup that is busy leaves the
 * entry waiting in tipData_. The clearing methods change that queue alone and do not call the
 * popup.
 */
#include "qvgame/changeTip/changeTipController.h"

#include <algorithm>

#include "core/UI.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/WuHun/WuHunController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/changeTip/constData/changeTipConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/shacheng/shachengController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::changeTip, {.dic = "changeTip", .ctrl = "changeTipController", .model = "changeTipModel"});
CLIENT_REGISTER_CONTROLLER("qvgame.changeTip.changeTipController", changeTipController);

namespace C = changeTipConst;

changeTipController* changeTipController::instance() {
  return Globals::instance().as<changeTipController>("changeTipController");
}

bool changeTipController::acceptItem(const Entry& e) const {
  if (!e.itemData.isTable()) return false;
  const int64_t map = MainPlayData::instance().mapId;
  // No items are offered on these two maps; skill offers are not held back by them.
  if (map == shachengConst::MapId_LC_990 || map == shachengConst::MapId_LC_991) return false;
  const int64_t recordType = e.itemData.get("item_type").asInt();
  // The caller's item_type wins over the record's for the offer checks, while the gear and martial
  // soul tests below go by the record's own type.
  const int64_t offered = e.item_type != 0 ? e.item_type : recordType;
  if (BagController::familyCode(offered) == C::GUANZHI_FAMILY) return false;
  if (!BagController::checkIsNeedShow(offered)) return false;
  if (C::isGearKind(recordType)) {
    BagController* bag = BagController::instance();
    return bag && bag->checkEquipFitConditon(e.itemData);
  }
  if (BagController::familyCode(recordType) == C::WUHUN_FAMILY)
    return WuHunController::hasEmptypePos(recordType / 10000 % 10);
  return true;
}

bool changeTipController::acceptSkill(const Entry& e) const {
  if (e.skill_id == 0) return false;
  // Without a main screen these two tests are skipped and only the duplicate test below applies.
  if (HudController* hud = HudController::instance()) {
    if (!hud->getSkillIsFirst(e.skill_id)) return false;
    if (hud->getHaveSetSkill(e.skill_id)) return false;
  }
  return std::none_of(tipData_.begin(), tipData_.end(),
                      [&](const Entry& q) { return q.showType == C::SHOW_SKILL && q.skill_id == e.skill_id; });
}

bool changeTipController::saveShowTipData(const Entry& e) {
  const bool ok = e.showType == C::SHOW_SKILL ? acceptSkill(e) : acceptItem(e);
  if (!ok) return false;
  // Queued before it is shown, because the entry on display must stay in the queue until it is
  // dealt with. The result is true even if the popup is busy or did not open.
  tipData_.push_back(e);
  showTipView(e);
  return true;
}

void changeTipController::clearTypeData(int64_t showType) {
  std::erase_if(tipData_, [&](const Entry& q) { return q.showType == showType; });
}

void changeTipController::clearSkill(int64_t skillId) {
  std::erase_if(tipData_, [&](const Entry& q) { return q.showType == C::SHOW_SKILL && q.skill_id == skillId; });
}

std::vector<changeTipController::Entry> changeTipController::getShowEquipData() {
  std::vector<Entry> taken;
  std::vector<Entry> kept;
  // Splits in one pass, so both lists keep their order. The entries are moved out, which is why
  // tipData_ is replaced right after.
  for (Entry& q : tipData_) (q.showType == C::SHOW_SKILL ? kept : taken).push_back(std::move(q));
  tipData_ = std::move(kept);
  return taken;
}

void changeTipController::offerNewSkill(int64_t skillId, std::function<void()> confirm) {
  changeTipController* self = instance();
  if (!self) {
    // With no controller there is no popup to confirm in, so the confirm runs now; it may be empty
    // and is tested first.
    if (confirm) confirm();
    return;
  }
  self->saveShowTipData({.showType = C::SHOW_SKILL, .skill_id = skillId, .btnTxt = "设 置", .callFunc = std::move(confirm)});
}

ChangeTipPopup* changeTipController::popup() const { return dynamic_cast<ChangeTipPopup*>(getView(kPopup)); }

void changeTipController::showTipView(const Entry& e) {
  if (!popup()) core::UI::instance().open(kPopup);
  // Looked up again because open may just have created it; it can still be null, and then the
  // entry simply stays queued.
  ChangeTipPopup* p = popup();
  if (p && !p->isShowIng()) p->updateView(e);
}

}  // namespace game
