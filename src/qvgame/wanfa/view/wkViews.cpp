/*
 * Runs the mine's three windows: choosing a miner, taking a reward and robbing another miner. Each
 * active fills its texts and binds its action button, whose handler sends a request and closes the
 * window without waiting for an answer. All three look up a miner grade in MinerTypeData through
 * gradeRow. The prize texts pair prize_ids with prize_amouts by position.
 */
#include "qvgame/wanfa/view/wkViews.h"

#include <algorithm>

#include "config/ItemData.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/UIUtil.h"
#include "qvgame/wanfa/wanfaController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.wanfa.view.wkMinerView", wkMinerView);
CLIENT_REGISTER_UI("wkMinerView", {.filename = "qvgame.wanfa.view.wkMinerView", .ctrl = "fubenController",
                                   .order = core::UI_ORDER_FRAME + 1});
CLIENT_REGISTER_VIEW("qvgame.wanfa.view.wkAwardView", wkAwardView);
CLIENT_REGISTER_UI("wkAwardView", {.filename = "qvgame.wanfa.view.wkAwardView", .ctrl = "fubenController",
                                   .order = core::UI_ORDER_FRAME + 1});
CLIENT_REGISTER_VIEW("qvgame.wanfa.view.wkRobView", wkRobView);
CLIENT_REGISTER_UI("wkRobView", {.filename = "qvgame.wanfa.view.wkRobView", .ctrl = "fubenController",
                                 .order = core::UI_ORDER_FRAME + 1});

namespace {
using core::Value;
core::Value gradeRow(int64_t grade) { return ConfigManager::getConfig("MinerTypeData", Value(static_cast<long long>(grade))); }
void closeSelf(BaseView& v, const qv::EventArgs&) { v.close(); }
}  // namespace

void wkMinerView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/wkMinerView.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btnClose", closeSelf}});
}

void wkMinerView::active(const ViewArgs& args) {
  BaseView::active(args);
  spot_ = args.empty() ? 0 : args[0].asInt();
  if (qv::Widget* s = widget("spotTxt")) s->setText("矿点" + std::to_string(spot_) + "：选择一名矿工开采");
  for (long long g = 1; g <= kGrades; ++g) {
    const Value row = gradeRow(g);
    qv::Widget* b = widget("grade" + std::to_string(g));
    qv::Widget* t = widget("time" + std::to_string(g));
    if (!b) continue;
    // A grade without a config row hides its button and its time text, and gets no handler here.
    b->setVisible(row.isTable());
    if (t) t->setVisible(row.isTable());
    if (!row.isTable()) continue;
    b->setText(row.get("name").toText());
    // Whole minutes: a mine_time of 5400 shows 90, and 90 shows 1.
    if (t) t->setText(std::to_string(row.get("mine_time").asInt() / 60) + "分钟");
    // Spot and grade are copied into the handler, so the press sends the values this button was
    // bound with.
    const long long spot = spot_;
    bindEvent(b, "Clicked", [spot, g](BaseView& v, const qv::EventArgs&) {
      core::Network::instance().sendMsg("start_mine", {Value(spot), Value(g)});
      v.close();
    });
  }
}

void wkAwardView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/wkAwardView.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btnClose", closeSelf}});
}

std::string wkAwardView::rewardText(int64_t grade) {
  const Value row = gradeRow(grade);
  // Names are escaped so that markup characters in them show as plain text.
  std::string text = core::UIUtil::escapeMarkup(row.get("name").toText()) + "满载而归：";
  const Value ids = row.get("prize_ids"), amounts = row.get("prize_amouts");
  // Stopping at the shorter list keeps an id without an amount, or the reverse, out of the text.
  // With two prizes the separator comes only before the second.
  for (size_t i = 1; i <= ids.size() && i <= amounts.size(); ++i) {
    const auto at = static_cast<int64_t>(i);
    if (i > 1) text += "、";
    text += core::UIUtil::escapeMarkup(ConfigManager::getItemName(ids.get(at))) + "×" + std::to_string(amounts.get(at).asInt());
  }
  return text;
}

void wkAwardView::active(const ViewArgs& args) {
  BaseView::active(args);
  // Cleared on each activation, or a window used again would never send its request.
  sent_ = false;
  if (qv::Widget* d = widget("desc")) d->setText(rewardText(wanfaController::mineGrade()));
  if (qv::Widget* b = widget("getBtn"))
    bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) {
      auto& self = static_cast<wkAwardView&>(v);
      // One request per press; the record's change tells the outcome.
      if (!self.sent_) core::Network::instance().sendMsg("take_mine_award");
      // Set before close(), so another press that still reaches this handler sends nothing.
      self.sent_ = true;
      self.close();
    });
}

void wkRobView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/wkRobView.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btnClose", closeSelf}});
}

std::string wkRobView::robText(const core::Value& miner) {
  // Only the last digit of type is the grade: type 23 gives grade 3.
  const Value row = gradeRow(miner.get("type").asInt() % 10);
  std::string text = core::UIUtil::escapeMarkup(miner.get("nameOwner").toText()) + "的" +
                     core::UIUtil::escapeMarkup(row.get("name").toText()) + "，抢夺可得：";
  const Value ids = row.get("prize_ids"), amounts = row.get("prize_amouts");
  for (size_t i = 1; i <= ids.size() && i <= amounts.size(); ++i) {
    const auto at = static_cast<int64_t>(i);
    if (i > 1) text += "、";
    // A prize of 10 gives 10 * 30 / 100 = 3. A prize of 2 gives 0 after the integer division,
    // which is raised to 1. Multiplying first matters, as 30 / 100 alone would be 0.
    const int64_t share = std::max<int64_t>(1, amounts.get(at).asInt() * kSharePercent / 100);
    text += core::UIUtil::escapeMarkup(ConfigManager::getItemName(ids.get(at))) + "×" + std::to_string(share);
  }
  return text;
}

void wkRobView::active(const ViewArgs& args) {
  BaseView::active(args);
  const Value miner = args.empty() ? Value() : args[0];
  // Without a miner the id is 0 and the button below only closes the window.
  objectId_ = miner.get("mapinteractive_id").asInt(0);
  if (qv::Widget* d = widget("desc")) d->setText(miner.isTable() ? robText(miner) : "");
  if (qv::Widget* c = widget("countTxt"))
    c->setText("今日剩余抢夺次数：" + std::to_string(std::max<int64_t>(0, wanfaController::getHasWKCnt())));
  if (qv::Widget* b = widget("robBtn"))
    bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) {
      auto& self = static_cast<wkRobView&>(v);
      // The server judges the robbery; its record or its refusal tells the outcome.
      if (self.objectId_ > 0) core::Network::instance().sendMsg("rob_mine", {Value(static_cast<long long>(self.objectId_))});
      self.close();
    });
}

}  // namespace game
