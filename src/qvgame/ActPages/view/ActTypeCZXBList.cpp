/*
 * Fills the stage list with one row per entry of configData and turns a row's button into either a
 * claim request or a jump to the treasure hunt. The row callback is bound in ctor, and an update
 * goes through the base class before the list is filled. Drawing and clicking both get a row's
 * state from serverIndex and stateOf over moudleData, so the button's text and the effect of a
 * click follow the same rule.
 */
#include "qvgame/ActPages/view/ActTypeCZXBList.h"

#include <string>

#include "core/UIDefine.h"
#include "core/uiutil/Badges.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActPages/view/ActPages.h"
#include "qvgame/JinRiMuBiao/JinRiMuBiaoController.h"
#include "qvgame/hud/TransportUtil.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeCZXBList", ActTypeCZXBList);
CLIENT_REGISTER_UI("ActTypeCZXBList", {.filename = "qvgame.ActPages.view.ActTypeCZXBList", .ctrl = "ActManagerController"});

using core::Value;

namespace {
void setText(qv::Widget* w, const std::string& t) {
  if (w) w->setText(t);
}
// A missing threshold reads as 0, which zero hunts already reach.
int64_t need(const Value& row) { return row.get("condition_value").get(int64_t{1}).asInt(0); }
}  // namespace

// Takes the stage's base off the row id. An id of base + 3 gives 3, while the base itself and base
// + 21 both give 0. When no stage is known, the base of stage 1 is used.
int64_t ActTypeCZXBList::serverIndex(int64_t rowId, std::optional<int> stage) {
  const int64_t index = rowId - JinRiMuBiaoController::stageBase(stage.value_or(1));
  return index >= 1 && index <= kBlockRows ? index : 0;
}

// The claim flag is tested before the hunts, because a claimed row has normally reached its
// threshold too and would otherwise show as claimable again. With a threshold of 50, 60 hunts and
// the flag at 1 give 2, 60 hunts without the flag give 1, and 49 give 0. An index of 0 has no flag
// to read, so that row is judged by its hunts alone.
int ActTypeCZXBList::stateOf(const Value& moudleData, const Value& row, int64_t index) {
  const Value claimed = moudleData.get("lq_data");
  if (index > 0 && claimed.isTable() && claimed.get(index).asInt(0) == 1) return 2;
  return moudleData.get(int64_t{1}).asInt(0) >= need(row) ? 1 : 0;
}

void ActTypeCZXBList::ctor(const ViewOptions&) {
  ActPageList::bind(*this, "stage_list", [](BaseView& v, int i, qv::Widget* row) { static_cast<ActTypeCZXBList&>(v).drawRow(i, row); });
  if (JinRiMuBiaoController* today = JinRiMuBiaoController::instance()) today->setCZXBClick();
}

void ActTypeCZXBList::active(const ViewArgs& args) {
  BaseActView2::active(args);
  viewType = 1;
  initView();
  setBasePic("ui/jpg/act_czxb_bg.jpg");
}

void ActTypeCZXBList::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  if (qv::Widget* t = widget("img_type")) t->setPicture("zi_mr.png");
  ActPageList::fill(*this, "stage_list", configData.isTable() ? static_cast<int>(configData.size()) : 0, true);
}

void ActTypeCZXBList::drawRow(int i, qv::Widget* w) {
  const Value row = configData.isTable() ? configData.get(int64_t{i}) : Value();
  if (!w || !row.isTable()) return;
  const int64_t have = moudleData.get(int64_t{1}).asInt(0), needed = need(row);
  for (int j = 1; j <= 4; ++j) {
    qv::Widget* tile = w->getChild("item_base1_" + std::to_string(j));
    const int64_t item = row.get("prize_item").get(int64_t{j}).asInt(0);
    if (!tile) continue;
    // Set on both outcomes, so a tile that held a prize in an earlier drawing disappears when the
    // row now has none. A prize without a count is shown as 1.
    tile->setVisible(item > 0);
    if (item > 0) set_item_view(tile, item, static_cast<double>(row.get("prize_num").get(int64_t{j}).asInt(1)));
  }
  setText(w->getChild("label_value"), row.get("value").isNil() ? "" : std::to_string(row.get("value").asInt(0)));
  setText(w->getChild("lab_des"), std::to_string(needed));
  setText(w->getChild("lab_release"), std::string("<font align='center' color='") + (have >= needed ? "#09c300" : "#e00000") + "'>(" +
                                          std::to_string(have) + "/" + std::to_string(needed) + ")</font>");
  const int64_t index = serverIndex(row.get("module_type_id").asInt(), JinRiMuBiaoController::getTheCZXBStage());
  const int state = stateOf(moudleData, row, index);
  if (qv::Widget* btn = w->getChild("btn_lq")) {
    // Taken off before the state is applied, so a redraw does not stack a second flash and a row
    // that has since been claimed stops flashing.
    core::Badges::removeFlashEffect(btn);
    setWidgetEnabled(btn, state != 2);
    setText(btn->getChild("btn_lab"), state == 2 ? "已领取" : state == 1 ? "领取奖励" : "前往寻宝");
    if (state == 1) core::Badges::addFlashEffect(btn, 1.1f, 1.3f, 0, 1.5f);
    btn->setIntParam("index", i);
    btn->setIntParam("module_index", index);
    bindEvent(btn, "Clicked", [i](BaseView& v, const qv::EventArgs&) { static_cast<ActTypeCZXBList&>(v).onClaim(i); });
  }
}

// A reached row is claimed by its place in the block; one short of its hunts
// leads to the treasure hunt.
void ActTypeCZXBList::onClaim(int i) {
  const Value row = configData.isTable() ? configData.get(int64_t{i}) : Value();
  if (!row.isTable()) return;
  const int64_t index = serverIndex(row.get("module_type_id").asInt(), JinRiMuBiaoController::getTheCZXBStage());
  // Worked out again from the current data, not taken from what the button showed when it was
  // drawn.
  const int state = stateOf(moudleData, row, index);
  if (state == 0) return TransportUtil::instance().split_event_by_str("@use,3,1700,1");
  // A row outside the block has no place to send, so its click ends here even when its hunts are
  // reached.
  if (state == 2 || index == 0) return;
  ActManagerController* mgr = ActManagerController::instance();
  ActPageRequest::send(ActManagerController::claimEventOf(actType), mgr ? mgr->getCurMoudleIndex() : 0, index);
}

}  // namespace game
