#include "qvgame/wanfa/view/wkViews.h"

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
    b->setVisible(row.isTable());
    if (t) t->setVisible(row.isTable());
    if (!row.isTable()) continue;
    b->setText(row.get("name").toText());
    if (t) t->setText(std::to_string(row.get("mine_time").asInt() / 60) + "分钟");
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
  std::string text = core::UIUtil::escapeMarkup(row.get("name").toText()) + "满载而归：";
  const Value ids = row.get("prize_ids"), amounts = row.get("prize_amouts");
  for (size_t i = 1; i <= ids.size() && i <= amounts.size(); ++i) {
    const auto at = static_cast<int64_t>(i);
    if (i > 1) text += "、";
    text += core::UIUtil::escapeMarkup(ConfigManager::getItemName(ids.get(at))) + "×" + std::to_string(amounts.get(at).asInt());
  }
  return text;
}

void wkAwardView::active(const ViewArgs& args) {
  BaseView::active(args);
  sent_ = false;
  if (qv::Widget* d = widget("desc")) d->setText(rewardText(wanfaController::mineGrade()));
  if (qv::Widget* b = widget("getBtn"))
    bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) {
      auto& self = static_cast<wkAwardView&>(v);
      // One request per press; the record's change tells the outcome.
      if (!self.sent_) core::Network::instance().sendMsg("take_mine_award");
      self.sent_ = true;
      self.close();
    });
}

}  // namespace game
