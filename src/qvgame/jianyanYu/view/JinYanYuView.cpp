/*
 * Shows one grade of experience jade with its amount and count line, and asks the server to cash
 * in one jade per press. active() picks the grade to start with; updateView() draws it and decides
 * whether the window still has a reason to stay. Item and module events run updateView() again
 * with the grade held in type_, so the count follows the game data after a press. Each path that
 * finds nothing to show ends in closeLater().
 */
#include "qvgame/jianyanYu/view/JinYanYuView.h"

#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/managers/TimerManager.h"
#include "core/net/Network.h"
#include "core/utils/Common.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/jianyanYu/jianyanYuController.h"
#include "qvgame/tequan/tequanController.h"
#include "qvgame/tip/TipController.h"
#include "platform/qv/NumberFont.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.jianyanYu.view.JinYanYuView", JinYanYuView);
CLIENT_REGISTER_UI("JinYanYuView", {.filename = "qvgame.jianyanYu.view.JinYanYuView", .ctrl = "jianyanYuController",
                                    .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
namespace JC = jianyanYuConst;
std::string num(int64_t v) { return std::to_string(v); }
}  // namespace

void JinYanYuView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/JinYanYuView.ui");
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"btn_get", [](BaseView& b, const qv::EventArgs&) { static_cast<JinYanYuView&>(b).onGet(); }},
                          {"btn_help", [](BaseView&, const qv::EventArgs&) { TipController::instance().showTextTips(core::Common::lang(128)); }},
                          {"vip_link", [](BaseView&, const qv::EventArgs&) { tequanController::openTequanView(tequanConst::PAGECZ); }},
                          {"closeBtn", [](BaseView& b, const qv::EventArgs&) { b.close(); }}});
}

void JinYanYuView::active(const ViewArgs& args) {
  BaseView::active(args);
  // If the same view object is shown again after a close, the flag must be down, or closeLater()
  // would return at once.
  closing_ = false;
  // Opened with a jade type (the bag's use) it shows that type; opened otherwise (the main-screen icon) the best full jade.
  if (!args.empty() && args[0].isNumber() && BagConst::SaveExpItems.count(args[0].asInt())) updateView(args[0].asInt());
  else updateView();
}

void JinYanYuView::addAllGlobalEventHandler() {
  // Passing type_ keeps the grade on show through a refresh while uses are left; at 0 uses
  // updateView() chooses anew.
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& e) {
    if (BagConst::SaveExpItems.count(e.get("item_type").asInt())) updateView(type_);
  });
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    if (e.get("type").asInt() == GameConsts::MODULE_TYPE::MODULE_TYPE_EXP_ITME) updateView(type_);
  });
}

// The window leaves on the next frame, so a refresh in the middle of an event never closes it under itself.
void JinYanYuView::closeLater() {
  // Several events may ask for the close within one frame; the flag queues it once.
  if (closing_) return;
  closing_ = true;
  // The weak pointer lets the view be destroyed before the next frame comes; the callback then
  // does nothing.
  std::weak_ptr<BaseView> self = weak_from_this();
  core::TimerManager::instance().delayToNextFrame([self](double) {
    if (auto v = self.lock()) v->close();
  });
}

void JinYanYuView::updateView(std::optional<int64_t> given) {
  const int64_t left = jianyanYuController::getItemUseCnt().first;
  // With 3 uses left and kTop given, kTop stays. With 0 uses left the same call drops it and asks
  // getCanShowItemType().
  std::optional<int64_t> type = left > 0 && given && *given > 0 ? given : jianyanYuController::getCanShowItemType();
  // kSuper is exempt from the use count. With no grade to show, or another grade at 0 uses, the
  // main-screen icon goes together with the window.
  if (!type || (left <= 0 && *type != JC::kSuper)) {
    if (HudController* hud = HudController::instance())
      if (auto it = HudDefine::ChatViewTips().find("jianYanYu"); it != HudDefine::ChatViewTips().end()) hud->removeMainTipIcon(it->second);
    return closeLater();
  }
  // Any other grade closes the window but leaves the main-screen icon alone.
  if (*type != JC::kTop && *type != JC::kSuper) return closeLater();
  type_ = *type;
  qv::setNumberText(widget("exp_num"), qv::numberfont::kAmount,
                    jianyanYuController::FormatBigNum(jianyanYuController::getFullItemExp(type_)));
  if (qv::Widget* w = widget("title")) w->setPicture("name_jyy_" + num(type_) + ".png");
  if (qv::Widget* w = widget("vip_link")) w->setVisible(type_ != JC::kSuper);
  qv::Widget* caption = widget("left_txt");
  qv::Widget* count = widget("left_count");
  // For kSuper the line sets full jades against all of that type, so 2 full out of 5 reads 2/5;
  // for kTop it sets the uses left against the total.
  if (type_ == JC::kSuper) {
    const auto [full, all] = jianyanYuController::getFullExpItemNum(type_);
    if (caption) caption->setText("可领取数量：");
    if (full <= 0) return closeLater();
    if (count) count->setText("<font color='#00ff00'>" + num(full) + "/" + num(all) + "</font>");
  } else {
    const auto [usesLeft, total] = jianyanYuController::getItemUseCnt();
    if (caption) caption->setText("剩余次数：");
    if (usesLeft <= 0 || jianyanYuController::getFullItemExp(type_) <= 0) return closeLater();
    if (count) count->setText("<font color='#00ff00'>" + num(usesLeft) + "/" + num(total) + "</font>");
  }
}

void JinYanYuView::onGet() {
  if (jianyanYuController::getItemUseCnt().first <= 0 && type_ == JC::kTop) return TipController::instance().showTip("领取次数不足");
  // Only the first full jade is sent, as a list of one. Nothing is redrawn here: the window waits
  // for the item or module event.
  const std::vector<int64_t> ids = jianyanYuController::getFullExpItemId(type_);
  if (ids.empty()) return;
  Value list = Value::array();
  list.push(Value(ids.front()));
  core::Network::instance().sendMsg("take_item_exp", {Value(0), list});
}

}  // namespace game
