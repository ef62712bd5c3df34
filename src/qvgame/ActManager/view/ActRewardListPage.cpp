/*
 * Draws a family's prepared rows as a list of prizes with buttons. Each record that arrives
 * replaces the stored rows and leads to a full redraw, which clones the list's item template once
 * per row. What a button needs is copied out of its row at that moment, so a tap works from those
 * copies. The tap then orders a recharge, sends the row's own message or goes through the common
 * claim. The static helpers build rows and texts in the form that the drawing code reads.
 */
#include "qvgame/ActManager/view/ActRewardListPage.h"

#include "config/ItemData.h"
#include "core/net/Network.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/tequan/tequanController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActManager.view.ActRewardListPage", ActRewardListPage);

using core::Value;

void ActRewardListPage::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActRewardList.ui"); }

// Starts with an empty array because active() draws at once, perhaps before a record has come.
void ActRewardListPage::ctor(const ViewOptions&) { rows_ = Value::array(); }

void ActRewardListPage::active(const ViewArgs& args) {
  BaseActView2::active(args);
  draw();
}

void ActRewardListPage::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  // A record without a rowsView table empties the list instead of leaving the former rows on show.
  rows_ = record.get("rowsView").isTable() ? record.get("rowsView") : Value::array();
  if (act_des) act_des->setText(record.get("desc").asString());
  draw();
}

void ActRewardListPage::draw() {
  if (ActManagerController* mgr = ActManagerController::instance(); mgr && actType != 0)
    set_activity_time(mgr->getActOpenTime(actType, mgr->getCurSelectIndex(actType)).second);
  auto* list = dynamic_cast<qv::ListView*>(widget("reward_list"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  // Without the list or its template the page stops here, with the time text already set.
  if (!templ) return;
  list->removeAllItems();
  // Value arrays count from 1, so the loop includes size().
  for (int64_t i = 1; i <= static_cast<int64_t>(rows_.size()); ++i) {
    const Value r = rows_.get(i);
    qv::Widget* row = templ->clone("row" + std::to_string(i));
    row->setVisible(true);
    if (qv::Widget* w = row->getChild("lab_title")) w->setText(r.get("title").asString());
    if (qv::Widget* w = row->getChild("lab_items")) w->setText(r.get("items").asString());
    if (qv::Widget* w = row->getChild("lab_progress")) w->setText(r.get("progress").asString());
    // A row without a state counts as 2, not reached, which leaves its button grey and
    // untouchable.
    const int64_t state = r.get("state").asInt(2);
    if (qv::Widget* b = row->getChild("btn_get")) {
      const std::string label = r.get("label").isString() ? r.get("label").asString() : "领取奖励";
      b->setText(state == 1 ? "已领取" : state == 0 ? label : "未达成");
      b->setTouchEnabled(state == 0);
      b->setGrey(state != 0);
      const int64_t index = r.get("index").asInt();
      const std::string request = r.get("request").asString();
      const int64_t recharge = r.get("recharge").asInt(0);
      std::vector<Value> args;
      if (const Value a = r.get("args"); a.isTable())
        for (int64_t k = 1; k <= static_cast<int64_t>(a.size()); ++k) args.push_back(Value(static_cast<long long>(a.get(k).asInt())));
      // With no args, or an empty args table, the row's index is the only number sent with its
      // request.
      if (args.empty()) args.push_back(Value(static_cast<long long>(index)));
      // A row may carry the claim id of a sub-activity and a text argument of its own.
      const int64_t event = r.get("event").asInt(0);
      const std::string text = r.get("text").asString();
      // The order decides: a positive recharge wins over a request, and a request wins over the
      // claim.
      onClick<ActRewardListPage>(*this, b, [index, args, request, recharge, event, text](ActRewardListPage& v) {
        // A row bought with real money orders its recharge package.
        if (recharge > 0)
          tequanController::reqReCharge(recharge);
        // A row may name a message of its own (a draw), sent with its index or its own numbers.
        else if (!request.empty())
          core::Network::instance().sendMsg(std::string_view(request), args);
        else
          v.claim(index, event, text);
      });
    }
    list->pushBackCustomItem(row);
  }
  list->jumpToTop();
}

// Sets the five basic fields only. A caller adds label, request, args, recharge, event or text to
// the result; left out, the button makes a plain claim.
Value ActRewardListPage::row(const std::string& title, const Value& prizeRow, int64_t state, int64_t index,
                             const std::string& progress) {
  return Value::table({{"title", Value(title)},
                       {"items", Value(itemsText(prizeRow))},
                       {"progress", Value(progress)},
                       {"state", Value(state)},
                       {"index", Value(index)}});
}

// Pairs prize_item with prize_num by position; a missing number counts as 1. Items A and B with
// the single number 5 give "A x5  B x1".
std::string ActRewardListPage::itemsText(const Value& prizeRow) {
  const Value items = prizeRow.get("prize_item"), nums = prizeRow.get("prize_num");
  std::string out;
  for (int64_t i = 1; items.isTable() && i <= static_cast<int64_t>(items.size()); ++i) {
    if (!out.empty()) out += "  ";
    out += ConfigManager::getItemName(items.get(i)) + " x" + std::to_string(nums.get(i).asInt(1));
  }
  return out;
}

// For a need of 5, having 7 gives a green (5/5) and having 3 a red (3/5).
std::string ActRewardListPage::progressText(int64_t have, int64_t need) {
  const bool reached = have >= need;
  return std::string("<font color='") + (reached ? "#09c300" : "#e00000") + "'>(" +
         std::to_string(reached ? need : have) + "/" + std::to_string(need) + ")</font>";
}

// Sends nothing without a manager or an activity type. The module index is read at the tap, not
// when the row was drawn.
void ActRewardListPage::claim(int64_t index, int64_t event, const std::string& text) {
  ActManagerController* mgr = ActManagerController::instance();
  if (!mgr || actType == 0) return;
  core::Network::instance().sendMsg(
      std::string_view("executeSpecialEvent"),
      {Value(event != 0 ? event : ActManagerController::claimEventOf(actType)),
       Value(static_cast<long long>(mgr->getCurMoudleIndex())), Value(static_cast<long long>(index)), Value(text)});
}

}  // namespace game
