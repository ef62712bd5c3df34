#include "qvgame/collectSuite/view/collectSuite.h"

#include <algorithm>

#include "config/ActivityHallData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/uiutil/Badges.h"
#include "platform/qv/Widgets.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/collectSuite/collectSuiteRules.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.collectSuite.view.collectSuite", collectSuite);
CLIENT_REGISTER_UI("collectSuite", {.filename = "qvgame.collectSuite.view.collectSuite", .ctrl = "collectSuiteController",
                                    .order = core::UI_ORDER_FRAME, .sys_id = 8900});

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
std::string num(int64_t v) { return std::to_string(v); }
collectSuiteController* ctrl() { return collectSuiteController::instance(); }
// Widget i shows slot i, but widgets 2 and 3 trade slots.
int64_t slotOfWidget(int64_t i) { return i == 2 ? 3 : i == 3 ? 2 : i; }
}  // namespace

void collectSuite::declareClassValues(core::ClassValues& v) {
  v.set("UI_BASE_FILENAME", "ui/baseBigWin.ui");
  v.set("UI_FILENAME", "ui/collectSuite.ui");
  v.set("TITLE_NAME", "装备收集");
}

void collectSuite::active(const ViewArgs& args) {
  collectSuiteController* c = ctrl();
  if (c) {
    c->setView("collectSuite", std::static_pointer_cast<BaseView>(shared_from_this()));
    c->setIsOpened();
    c->getCurTaskPro();
  }
  BaseBigView2::active(args);
  for (int64_t k = 1; k <= 4; ++k)
    if (qv::Widget* b = widgetAt("s_aitem" + num(k) + "/getBtn"))
      onClick<collectSuite>(*this, b, [k](collectSuite& v) { v.claim(k); });
  tick_ = setTimer(1.0, [](BaseView& v, double) { static_cast<collectSuite&>(v).showTimeLeft(); });
  drawAll();
  if (c) c->showGuideArrow();
}

void collectSuite::close() {
  if (collectSuiteController* c = ctrl()) c->setView("collectSuite", {});
  if (tick_ != core::kNoTimer) killTimer(tick_);
  tick_ = core::kNoTimer;
  BaseBigView2::close();
}

void collectSuite::onRecord() {
  const int64_t stage = collectSuiteController::getModuleData(0);
  if (stage == collectSuiteRules::kLastStage && collectSuiteController::getModuleData(2) == collectSuiteRules::kAllClaimed)
    return close();
  drawAll();
}

void collectSuite::onPieces() {
  drawSlots();
  drawPrizes();
}

void collectSuite::drawAll() {
  const int64_t stage = collectSuiteController::getModuleData(0);
  if (qv::Widget* w = widget("l_title")) w->setText("第" + num(stage) + "阶段");
  if (qv::Widget* w = widget("txt_timebg")) w->setVisible(stage != collectSuiteRules::kLastStage);
  drawSlots();
  drawPrizes();
  showTimeLeft();
}

void collectSuite::drawSlots() {
  BagController* bag = BagController::instance();
  const int64_t stage = collectSuiteController::getModuleData(0);
  const BagModel::Grid* pieces = nullptr;
  if (bag) pieces = stage <= 4 ? &bag->getEquip() : bag->getItemDatasByPackageType(PT::PACKEGE_TYPE_lEGEND_EQUIP);
  for (int64_t i = 1; i <= 10; ++i) {
    qv::Widget* w = widget("equip_item_" + num(i));
    if (!w) continue;
    const int64_t slot = slotOfWidget(i);
    const Value* item = nullptr;
    if (pieces)
      if (auto it = pieces->find(slot); it != pieces->end()) item = &it->second;
    const bool fit = item && collectSuiteController::checkIsFitToShow(*item, stage);
    w->setGrey(!fit);
    w->setPicture(fit ? num(item->get("item_type").asInt()) + ".png" : std::string("bag_cell.png"));
  }
}

void collectSuite::drawPrizes() {
  collectSuiteController* c = ctrl();
  const int64_t stage = collectSuiteController::getModuleData(0), bits = collectSuiteController::getModuleData(2);
  const int64_t pieces = c ? c->curPro() : 0;
  const Value rows = ConfigManager::getActConfig(67);
  for (int64_t k = 1; k <= 4; ++k) {
    qv::Widget* node = widget("s_aitem" + num(k));
    if (!node) continue;
    const Value row = rows.get((stage - 1) * 4 + k);
    node->setVisible(row.isTable());
    if (!row.isTable()) continue;
    const int64_t item = row.get("prize_item").get(int64_t{1}).asInt();
    if (qv::Widget* w = node->getChild("icon")) w->setPicture(num(item) + ".png");
    if (qv::Widget* w = node->getChild("count")) w->setText(num(row.get("prize_num").get(int64_t{1}).asInt()));
    const int64_t target = collectSuiteRules::kTargets[k];
    if (qv::Widget* w = node->getChild("needpro")) w->setText(num(target) + "件");
    if (qv::Widget* w = node->getChild("curpro"))
      w->setText("<font color='" + std::string(pieces >= target ? "#00ff00" : "#ffffff") + "'>(" + num(pieces) + "/" + num(target) + ")</font>");
    qv::Widget* btn = node->getChild("getBtn");
    if (!btn) continue;
    const bool can = collectSuiteRules::canClaim(pieces, bits, k);
    setWidgetEnabled(btn, can);
    core::Badges::removeFlashEffect(btn);
    if (can) core::Badges::addFlashEffect(btn);
    btn->setText(collectSuiteRules::claimed(bits, k) ? "已领取" : "领取奖励");
    if (k == 4) btn->setVisible(pieces >= 10);
  }
  if (auto* bar = dynamic_cast<qv::ProgressBar*>(widget("probar"))) {
    bar->setMaxValue(10);
    bar->setValue(10 - collectSuiteRules::barValue(pieces));
  }
}

void collectSuite::showTimeLeft() {
  const int64_t stage = collectSuiteController::getModuleData(0);
  if (stage == collectSuiteRules::kLastStage) return;
  const int64_t left = collectSuiteController::getEndTime() - static_cast<int64_t>(GameData::instance().getCurServerTime());
  if (left <= 0) return;
  if (qv::Widget* w = widgetAt("txt_timebg/s_dayTxt")) w->setText(num(left / 86400) + "天");
  if (qv::Widget* w = widgetAt("txt_timebg/s_hourTxt")) w->setText(num(left % 86400 / 3600) + "时");
  if (qv::Widget* w = widgetAt("txt_timebg/s_mineTxt")) w->setText(num(left % 3600 / 60) + "分");
}

void collectSuite::claim(int64_t prize) {
  collectSuiteController* c = ctrl();
  if (!c || !collectSuiteRules::canClaim(c->curPro(), collectSuiteController::getModuleData(2), prize)) return;
  core::Network::instance().sendMsg("collectsuite_takePrize", {Value(static_cast<long long>(prize))});
}

}  // namespace game
