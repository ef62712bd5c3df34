/*
 * Fills the page's list by cloning its item template once per entry of configData, and answers a
 * row's button with either a jump or a claim message. A refresh keeps the record in record_, which
 * both drawing and clicking read afterwards. The two paths share judge_is_can_get, so a button's
 * look and its effect follow one rule. List positions pick the row, the waiting text and the link,
 * while module_type_id picks the value and the claim flag.
 */
#include "qvgame/ActPages/view/ActPagesLadder.h"

#include "core/UIDefine.h"
#include "core/net/Network.h"
#include "core/uiutil/AwardFormats.h"
#include "core/uiutil/Badges.h"
#include "core/utils/Utility.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/LegendEquip/constData/LegendEquipConst.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/hud/TransportUtil.h"
#include "qvgame/viewBase/Clicks.h"
#include "platform/qv/NumberFont.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActManager.view.ActTypeCZHL", ActTypeCZHL);
CLIENT_REGISTER_UI("ActTypeCZHL", {.filename = "qvgame.ActManager.view.ActTypeCZHL", .ctrl = "ActManagerController"});

namespace {
using core::Value;
void setText(qv::Widget* w, const std::string& t) {
  if (w) w->setText(t);
}
// The threshold may be a plain number or a table; only a table's first entry counts.
int64_t need(const Value& row) {
  const Value v = row.get("condition_value");
  return v.isTable() ? v.get(int64_t{1}).asInt() : v.asInt();
}
}  // namespace

void ActTypeCZHL::ctor(const ViewOptions&) {
  viewType = 3;
}

void ActTypeCZHL::active(const ViewArgs& args) {
  BaseActView2::active(args);
  viewType = 3;
  initView();
  setBasePic("ui/jpg/a_kfhd_ht_1.jpg");
}

int64_t ActTypeCZHL::valueOf(const Value& record, const Value& row) {
  const Value values = record.get("valueTab");
  // With {7: 30, 8: 90} row 8 reads 90; with the single entry {1: 50} every row shares 50.
  if (!values.isTable()) return 0;
  // Counted over all keys: a table keyed by row ids has no array part.
  if (core::table::len(values) > 1) return values.get(row.get("module_type_id").asInt()).asInt();
  return values.get(int64_t{1}).asInt();
}

std::pair<int, std::string> ActTypeCZHL::judge_is_can_get(const Value& record, int index, const Value& row) {
  // The value is judged first: a claimed row below its threshold reads as unreached.
  if (valueOf(record, row) < need(row)) {
    // One string, or a list of one, serves all rows. A longer list is read by position, and a
    // position without a string keeps the default text.
    const Value texts = record.get("notEnoughText");
    std::string text = "未达成";
    if (texts.isString()) text = texts.asString();
    else if (texts.isTable() && texts.size() == 1) text = texts.get(int64_t{1}).asString();
    else if (texts.isTable() && texts.get(int64_t{index}).isString()) text = texts.get(int64_t{index}).asString();
    return {2, text};
  }
  // Only a flag of exactly 1 under the row's id means claimed; without a flag table a reached row
  // stays claimable.
  const Value flags = record.get("getStateTab");
  if (flags.isTable() && flags.get(row.get("module_type_id").asInt()).asInt() == 1) return {3, "已领取"};
  const Value enough = record.get("enoughText");
  return {1, enough.isString() ? enough.asString() : "可领取"};
}

int64_t ActTypeCZHL::claimIndex(const Value& record, const Value& row) {
  const int64_t id = row.get("module_type_id").asInt();
  // With a modulus of 5, id 7 sends 2 and id 10 sends 5, so the result runs from 1 to 5. A
  // missing, zero or negative modulus sends the id unchanged.
  const int64_t m = record.get("enoughIndexMod").asInt(0);
  if (m <= 0) return id;
  const int64_t k = id % m;
  return k == 0 ? m : k;
}

void ActTypeCZHL::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  // Stored before the rows are built, because drawRow takes its values and flags from record_.
  record_ = record;
  // Anything but a table becomes an empty array, so the loop below draws no rows.
  if (!configData.isTable()) configData = Value::array();
  setText(widget("lab_title"), record.get("titleText").asString());
  auto* list = dynamic_cast<qv::ListView*>(widget("stage_list"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (!templ) return;
  list->removeAllItems();
  for (int64_t i = 1; i <= static_cast<int64_t>(configData.size()); ++i) {
    qv::Widget* item = templ->clone("row_" + std::to_string(i));
    item->setVisible(true);
    drawRow(item, static_cast<int>(i), configData.get(i));
    list->pushBackCustomItem(item);
  }
  list->jumpToTop();
}

void ActTypeCZHL::drawRow(qv::Widget* item, int index, const Value& row) {
  const int64_t showType = record_.get("showType").asInt(2);
  if (qv::Widget* des = item->getChild("label_des")) des->setVisible(showType == 2);
  if (qv::Widget* img = item->getChild("img_des")) img->setVisible(showType == 1);
  const int64_t have = valueOf(record_, row), goal = need(row);
  if (showType == 2) {
    const std::string progress = "(" + std::to_string(have) + "/" + std::to_string(goal) + ")";
    // Only the configured text is escaped; the font tag around the progress must stay live markup
    // to colour it green or red.
    setText(item->getChild("label_des"), core::AwardFormats::escapeMarkup(row.get("condition_show").asString()) + "<font color='" +
                                             (have >= goal ? "#00ff00" : "#ff0000") + "'>" + progress + "</font>");
  } else {
    qv::setNumberText(item->getChild("needNum"), qv::numberfont::kRecharge, std::to_string(goal) + "y");
  }
  const auto [state, text] = judge_is_can_get(record_, index, row);
  if (qv::Widget* btn = item->getChild("btn_lq")) {
    core::Badges::removeFlashEffect(btn);
    setText(btn->getChild("btn_lab"), text);
    // State 2 stays enabled because pressing an unreached row may follow its link.
    btn->setEnabled(state != 3);
    btn->setGrey(state == 3);
    if (state == 1) core::Badges::addFlashEffect(btn);
    btn->setIntParam("index", index);
    btn->setIntParam("module_index", row.get("module_type_id").asInt());
    // The handler captures the position alone, so a press judges the row again from the data held
    // at that moment.
    onClick<ActTypeCZHL>(*this, btn, [index](ActTypeCZHL& v) { v.req_get_award(index); });
  }
  setText(item->getChild("label_value"), std::to_string(row.get("value").asInt()));
  const Value items = row.get("prize_item"), nums = row.get("prize_num");
  for (int j = 1; j <= kTiles; ++j) {
    qv::Widget* tile = item->getChild("item_base1_" + std::to_string(j));
    if (!tile) continue;
    // A missing prize list or entry gives type 0, which hides the tile.
    int64_t type = items.isTable() ? items.get(int64_t{j}).asInt() : 0;
    tile->setVisible(type > 0);
    if (type <= 0) continue;
    // Hot-blood legend gear is shown as the player's own profession's piece.
    if (BagController::get_sz_type(type) == LegendEquipConst::LEGEND_EQUIP_TYPE_RX) type = BagController::getMainPlayerEquip(type);
    // Without a prize_num table each shown prize counts as 1.
    set_item_view(tile, type, static_cast<double>(nums.isTable() ? nums.get(int64_t{j}).asInt() : 1));
  }
}

void ActTypeCZHL::req_get_award(int index) {
  // Positions start at 1 and are checked against the current configData before the row is read.
  if (!configData.isTable() || index < 1 || index > static_cast<int>(configData.size())) return;
  const Value row = configData.get(int64_t{index});
  const int state = judge_is_can_get(record_, index, row).first;
  if (state == 2) {
    // An unreached row never sends a claim; without a non-empty link the press does nothing.
    const Value links = record_.get("notEnoughLinks");
    const Value link = links.isTable() ? links.get(int64_t{index}) : Value();
    if (link.isString() && !link.asView().empty()) TransportUtil::instance().split_event_by_str(link.asString());
    return;
  }
  if (state != 1) return;
  ActManagerController* mgr = ActManagerController::instance();
  // An event of 0 or none in the record falls back to the one derived from actType.
  const int64_t own = record_.get("enoughEvent").asInt(0);
  const int64_t event = own != 0 ? own : ActManagerController::claimEventOf(actType);
  core::Network::instance().sendMsg("executeSpecialEvent", {Value(event), Value(mgr ? mgr->getCurMoudleIndex() : 0),
                                                            Value(claimIndex(record_, row)), Value("")});
}

}  // namespace game
