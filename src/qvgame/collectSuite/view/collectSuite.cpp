/*
 * Shows the collection's stage, its ten equipment slots, four prizes, a progress bar and the time
 * left, all drawn from the module record and the controller's count. Opening registers the window
 * as the controller's page, recounts the pieces, wires the clicks, starts the timers and draws.
 * From then on the controller calls onRecord or onPieces when data changes. A claim only sends a
 * request, and its outcome shows when the record changes. Closing detaches the page, stops the
 * timers and destroys the effects before the base class closes.
 */
#include "qvgame/collectSuite/view/collectSuite.h"

#include <algorithm>
#include <set>

#include "config/ActivityHallData.h"
#include "config/NamedRows.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/uiutil/Badges.h"
#include "platform/qv/Widgets.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/collectSuite/collectSuiteRules.h"
#include "qvgame/collectSuite/constData/collectSuiteConst.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"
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
// Every greyed show piece, for every job, is a row of the item table.
std::vector<int64_t> everyShowPiece() {
  // The set drops duplicates, since both sexes share one list: 40 types of stages 1 to 4 times
  // three jobs, plus 3 legend pieces, leave 123 ids.
  std::set<int64_t> out;
  for (const auto& [stage, bySex] : collectSuiteConst::ShowEquips())
    for (const auto& [sex, slots] : bySex)
      for (int64_t type : slots) {
        if (type <= 0) continue;
        // Legend pieces are listed with their final item type, so no job offset is added, just as
        // in showPiece.
        if (stage == collectSuiteRules::kLastStage) out.insert(type);
        else
          for (int64_t job : {1, 2, 4}) out.insert(type + job * 1000);
      }
  return {out.begin(), out.end()};
}
// Built during static initialization. ShowEquips keeps its table in a function-local static, so it
// is ready whatever the order in which files are initialized.
const config::NamesRows showPieces("ItemTypeData", "the equipment collection's show pieces", everyShowPiece());
// Widget i shows slot i, but widgets 2 and 3 trade slots.
int64_t slotOfWidget(int64_t i) { return i == 2 ? 3 : i == 3 ? 2 : i; }
namespace CC = collectSuiteConst;
// The tips of an item shown here: no action buttons.
void showTips(int64_t itemType) {
  // Type 0 stands for an empty cell, which has no tips to show.
  if (itemType <= 0) return;
  TipController::ItemTip tip;
  tip.item_type = itemType;
  tip.hideboth = true;
  TipController::instance().showItemCommTips(tip);
}
// The greyed show piece of a slot in a stage, 0 for none.
int64_t showPiece(int64_t stage, int64_t slot) {
  const auto& all = CC::ShowEquips();
  const auto it = all.find(stage);
  if (it == all.end()) return 0;
  const MainPlayData& me = MainPlayData::instance();
  const bool last = stage == collectSuiteRules::kLastStage;
  // The last stage keeps its single list under key 0; the earlier stages are looked up by the
  // player's sex.
  const auto list = it->second.find(last ? 0 : me.sex);
  if (list == it->second.end() || slot < 1 || slot > static_cast<int64_t>(list->second.size())) return 0;
  // Slots count from 1, the vector from 0. For stage 2, slot 3 and job 4 the list holds 1030200
  // and the result is 1034200. A 0 in the legend list stays 0.
  const int64_t type = list->second[static_cast<size_t>(slot - 1)];
  return type > 0 ? type + (last ? 0 : me.job * 1000) : 0;
}
}  // namespace

void collectSuite::declareClassValues(core::ClassValues& v) {
  v.set("UI_BASE_FILENAME", "ui/baseBigWin.ui");
  v.set("UI_FILENAME", "ui/collectSuite.ui");
  v.set("TITLE_NAME", "官  职");
}

void collectSuite::active(const ViewArgs& args) {
  collectSuiteController* c = ctrl();
  // The recount has to come before drawAll, because the prizes and the bar read the stored count.
  // setIsOpened clears the flag that kept the badge up since entry.
  if (c) {
    c->setView("collectSuite", std::static_pointer_cast<BaseView>(shared_from_this()));
    c->setIsOpened();
    c->getCurTaskPro();
  }
  BaseBigView2::active(args);
  for (int64_t k = 1; k <= 4; ++k) {
    if (qv::Widget* b = widgetAt("s_aitem" + num(k) + "/getBtn"))
      onClick<collectSuite>(*this, b, [k](collectSuite& v) { v.claim(k); });
    // The item is asked for at click time and only k is captured, because a new stage can put
    // another prize behind the same icon.
    if (qv::Widget* icon = widgetAt("s_aitem" + num(k) + "/icon"))
      onClick<collectSuite>(*this, icon, [k](collectSuite& v) { showTips(v.prizeItem(k)); });
  }
  for (int64_t i = 1; i <= 10; ++i)
    if (qv::Widget* w = widget("equip_item_" + num(i))) {
      w->setTouchEnabled(true);
      // As with the prizes, the click looks up what the cell shows at that moment, as drawSlots
      // may have changed it since.
      onClick<collectSuite>(*this, w, [i](collectSuite& v) { showTips(v.shownAt(i)); });
    }
  for (size_t i = 1; i <= CC::JumpData.size(); ++i)
    if (qv::Widget* w = findJumpIcon(static_cast<int64_t>(i))) {
      w->setPicture(CC::JumpData[i - 1].icon);
      w->setTouchEnabled(true);
      onClick<collectSuite>(*this, w, [i](collectSuite& v) { v.jump(static_cast<int64_t>(i)); });
    }
  // Renews the remaining time every second; drawAll writes it at once, so the first second is not
  // blank.
  tick_ = setTimer(1.0, [](BaseView& v, double) { static_cast<collectSuite&>(v).showTimeLeft(); });
  drawAll();
  // Half a second after the first drawing the bar's glow comes, once.
  glow_ = setTimer(kGlowDelay, [](BaseView& v, double) {
    auto& self = static_cast<collectSuite&>(v);
    // Ends the timer after its first run and clears the id, so close does not try to kill it
    // again.
    self.killTimer(self.glow_);
    self.glow_ = core::kNoTimer;
    // An effect already in place is kept, so the bar has one glow at a time.
    if (qv::Widget* w = self.widget("pro_effect"); w && !self.barEffect_.second)
      self.barEffect_ = core::UIUtil::addEffect2(w, kBarEffect);
  });
  // Seen with the day's duties done: the day is marked.
  if (collectSuiteController::isFinishiAllTask()) collectSuiteController::setShowTimes();
  // Recomputed from the records as they stand now. The mark requested just above takes effect when
  // its own record change arrives.
  if (c) c->showGuideArrow();
}

void collectSuite::close() {
  // Detaching comes first, so a later event no longer finds this page through the controller.
  if (collectSuiteController* c = ctrl()) c->setView("collectSuite", {});
  if (lastEffect_.second) lastEffect_.second->destroy();
  lastEffect_ = {nullptr, nullptr};
  // Each timer id and effect handle is reset once released, so a repeated close does not release
  // it twice.
  if (tick_ != core::kNoTimer) killTimer(tick_);
  tick_ = core::kNoTimer;
  if (glow_ != core::kNoTimer) killTimer(glow_);
  glow_ = core::kNoTimer;
  if (barTimer_ != core::kNoTimer) killTimer(barTimer_);
  barTimer_ = core::kNoTimer;
  if (barEffect_.second) barEffect_.second->destroy();
  barEffect_ = {nullptr, nullptr};
  BaseBigView2::close();
}

void collectSuite::onRecord() {
  const int64_t stage = collectSuiteController::getModuleData(0);
  // With the last stage fully claimed the feature no longer shows, so nothing is left to draw.
  if (stage == collectSuiteRules::kLastStage && collectSuiteController::getModuleData(2) == collectSuiteRules::kAllClaimed)
    return close();
  drawAll();
}

// The title and the time left depend on the record and not on the pieces, so they are left alone.
void collectSuite::onPieces() {
  drawSlots();
  drawPrizes();
}

void collectSuite::drawAll() {
  const int64_t stage = collectSuiteController::getModuleData(0);
  if (qv::Widget* w = widget("l_title")) w->setPicture("tzsj_state_" + num(stage) + ".png");
  if (qv::Widget* w = widget("txt_timebg")) w->setVisible(stage != collectSuiteRules::kLastStage);
  drawSlots();
  drawPrizes();
  showTimeLeft();
}

void collectSuite::drawSlots() {
  BagController* bag = BagController::instance();
  const int64_t stage = collectSuiteController::getModuleData(0);
  const BagModel::Grid* pieces = nullptr;
  // The same choice of grid as in getCurTaskPro. The two must stay alike, or the coloured cells
  // would no longer match the count beside the prizes.
  if (bag) pieces = stage <= 4 ? &bag->getEquip() : bag->getItemDatasByPackageType(PT::PACKEGE_TYPE_lEGEND_EQUIP);
  for (int64_t i = 1; i <= 10; ++i) {
    qv::Widget* w = widget("equip_item_" + num(i));
    if (!w) continue;
    // Trading slots 2 and 3 still covers all ten slots once each, so the number of coloured cells
    // equals the count.
    const int64_t slot = slotOfWidget(i);
    const Value* item = nullptr;
    if (pieces)
      if (auto it = pieces->find(slot); it != pieces->end()) item = &it->second;
    const bool fit = item && collectSuiteController::checkIsFitToShow(*item, stage);
    // A fitting piece in colour with its marks and fusion level; else the
    // stage's show piece greyed; else the empty cell.
    const int64_t type = fit ? item->get("item_type").asInt() : showPiece(stage, slot);
    // Kept by widget number, not by slot, for the tips opened by a click on this cell.
    shown_[static_cast<size_t>(i)] = type;
    w->setGrey(!fit);
    w->setPicture(type > 0 ? core::UIUtil::getItemIcon(type) : std::string("bag_cell.png"));
    core::UIUtil::ItemEffectOptions marks;
    if (fit)
      marks.fusionLevel =
          static_cast<int>(item->get("exdata").get(BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_MERGED_LEVEL).asInt());
    core::UIUtil::addItemEffect(w, type > 0 ? std::optional<int64_t>(type) : std::nullopt, marks);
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
    // Four rows per stage, one after another: prize 3 of stage 2 is row (2 - 1) * 4 + 3 = 7. A
    // prize without a row has its node hidden.
    const Value row = rows.get((stage - 1) * 4 + k);
    node->setVisible(row.isTable());
    if (!row.isTable()) continue;
    const int64_t item = row.get("prize_item").get(int64_t{1}).asInt();
    prizes_[static_cast<size_t>(k)] = item;
    if (qv::Widget* w = node->getChild("icon")) {
      if (k < 4) {
        w->setPicture(core::UIUtil::getItemIcon(item));
      } else {
        // The last prize shows the stage's effect, in place of the one drawn before.
        w->setPicture("bag_cell.png");
        // This runs on every change of record or pieces, so the former effect must go first or
        // effects would pile up on the icon.
        if (lastEffect_.second) lastEffect_.second->destroy();
        lastEffect_ = {nullptr, nullptr};
        // Index 0 is a filler and the array has six entries, so stages 1 to 5 pass the check.
        if (stage >= 1 && stage < static_cast<int64_t>(CC::LastEffectId.size()))
          lastEffect_ = core::UIUtil::addEffect2(w, CC::LastEffectId[static_cast<size_t>(stage)]);
      }
    }
    if (qv::Widget* w = node->getChild("count")) w->setText(k < 4 ? num(row.get("prize_num").get(int64_t{1}).asInt()) : "");
    const int64_t target = collectSuiteRules::kTargets[k];
    if (qv::Widget* w = node->getChild("needpro")) w->setText(num(target) + "件");
    if (qv::Widget* w = node->getChild("curpro"))
      w->setText("<font color='" + std::string(pieces >= target ? "#00ff00" : "#ffffff") + "'>(" + num(pieces) + "/" + num(target) + ")</font>");
    qv::Widget* btn = node->getChild("getBtn");
    if (!btn) continue;
    // Each button goes by its own target and bit, unlike claimable, which looks at the first
    // unclaimed prize alone. With 8 pieces and nothing claimed, buttons 1 to 3 are enabled.
    const bool can = collectSuiteRules::canClaim(pieces, bits, k);
    setWidgetEnabled(btn, can);
    // Taken off before it may be added again, so redraws do not stack the flash and a claimed
    // prize loses it.
    core::Badges::removeFlashEffect(btn);
    if (can) core::Badges::addFlashEffect(btn);
    if (qv::Widget* label = btn->getChild("lab1")) label->setText(collectSuiteRules::claimed(bits, k) ? "已领取" : "领取奖励");
    if (k == 4) btn->setVisible(pieces >= 10);
  }
  // With all ten pieces the jump panels give way to the last claim button.
  if (qv::Widget* w = widget("jumplayer1")) w->setVisible(pieces < 10 && stage < collectSuiteRules::kLastStage);
  if (qv::Widget* w = widget("jumplayer2")) w->setVisible(pieces < 10 && stage >= collectSuiteRules::kLastStage);
  drawBar(pieces);
}

// The bar: full at once with no fitting piece, then ten times 0.2 s apart
// it is set to the value of the count, the last timer replacing the one before.
void collectSuite::drawBar(int64_t pieces) {
  auto* bar = dynamic_cast<qv::ProgressBar*>(widget("probar"));
  if (!bar) return;
  bar->setMaxValue(10);
  // 10 is also what barValue returns for no pieces, so the timer below confirms this value and
  // does not move the bar.
  if (pieces == 0) bar->setValue(10);
  // A redraw during a running series drops the old timer and starts the count of steps anew.
  if (barTimer_ != core::kNoTimer) killTimer(barTimer_);
  barTicks_ = 0;
  barTimer_ = setTimer(kBarStep, [](BaseView& v, double) {
    auto& self = static_cast<collectSuite&>(v);
    collectSuiteController* c = ctrl();
    // The count is read on each tick and not captured, so a recount during the series shows at the
    // next step.
    if (auto* b = dynamic_cast<qv::ProgressBar*>(self.widget("probar"))) b->setValue(collectSuiteRules::barValue(c ? c->curPro() : 0));
    if (++self.barTicks_ < kBarSteps) return;
    self.killTimer(self.barTimer_);
    self.barTimer_ = core::kNoTimer;
  });
}

double collectSuite::barShown() const {
  // A missing bar gives 0, which is also the bar's value for ten fitting pieces.
  auto* bar = dynamic_cast<qv::ProgressBar*>(widget("probar"));
  return bar ? bar->getValue() : 0;
}

void collectSuite::showTimeLeft() {
  const int64_t stage = collectSuiteController::getModuleData(0);
  // The last stage has its time display hidden by drawAll, so there is nothing to write.
  if (stage == collectSuiteRules::kLastStage) return;
  const int64_t left = collectSuiteController::getEndTime() - static_cast<int64_t>(GameData::instance().getCurServerTime());
  // Once the end has passed, the texts keep their last values.
  if (left <= 0) return;
  // Each unit takes the remainder of the larger one: 200000 seconds left give 2 days, 7 hours and
  // 33 minutes.
  if (qv::Widget* w = widgetAt("txt_timebg/s_dayTxt")) w->setText(num(left / 86400) + "天");
  if (qv::Widget* w = widgetAt("txt_timebg/s_hourTxt")) w->setText(num(left % 86400 / 3600) + "时");
  if (qv::Widget* w = widgetAt("txt_timebg/s_mineTxt")) w->setText(num(left % 3600 / 60) + "分");
}

qv::Widget* collectSuite::findJumpIcon(int64_t i) {
  // The icons are numbered through across both panels, so each is found by trying one panel and
  // then the other. The result is null if neither has it, and active then skips the icon.
  for (const char* panel : {"jumplayer1", "jumplayer2"})
    if (qv::Widget* w = widgetAt(std::string(panel) + "/jpicon" + num(i))) return w;
  return nullptr;
}

void collectSuite::jump(int64_t i) {
  if (i < 1 || i > static_cast<int64_t>(CC::JumpData.size())) return;
  const CC::Jump& j = CC::JumpData[static_cast<size_t>(i - 1)];
  TransportUtil& transport = TransportUtil::instance();
  if (j.itype == 1) {
    // The teleport is a callable that may be unset; then nothing is started, yet the window still
    // closes. The table keeps the id as text, so it is turned into a number here.
    if (transport.activityTeleport) transport.activityTeleport(Value(std::string(j.value)).asInt());
  } else {
    transport.split_event_by_str(j.value);
  }
  close();
}

void collectSuite::claim(int64_t prize) {
  collectSuiteController* c = ctrl();
  // Checked again at the click because the button's state dates from the last redraw, while the
  // record or the count may have changed.
  if (!c || !collectSuiteRules::canClaim(c->curPro(), collectSuiteController::getModuleData(2), prize)) return;
  // Only the prize number is sent. The bits and the button stay as they are until the record's
  // change event calls onRecord.
  core::Network::instance().sendMsg("collectsuite_takePrize", {Value(static_cast<long long>(prize))});
}

}  // namespace game
