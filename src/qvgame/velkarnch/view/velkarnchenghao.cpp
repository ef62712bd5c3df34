/*
 * Draws the event window from the controller's rules and sends its button requests. active picks
 * the slots' titles, draws the bars and the entry state, and leaves the titles' looks and texts to
 * the next onUpdate, which does its work once and switches updates off. A change of the recharge
 * or entry record redraws the progress. The challenge button acts on entry_, which drawEntry
 * stores, so a click is judged by the state last drawn.
 */
#include "qvgame/velkarnch/view/velkarnchenghao.h"

#include "config/AttributeText.h"
#include "config/PetMountData.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/uiutil/AwardFormats.h"
#include "core/uiutil/Badges.h"
#include "core/uiutil/EffectShows.h"
#include "core/utils/Common.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tequan/tequanController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.velkarnch.view.velkarnchenghao", velkarnchenghao);
CLIENT_REGISTER_UI("velkarnchenghao", {.filename = "qvgame.velkarnch.view.velkarnchenghao", .ctrl = "velkarnchController",
                                       .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace VC = velkarnchConst;
constexpr int kDropCells = 6;
}  // namespace

void velkarnchenghao::ctor(const ViewOptions&) {
  onClick<velkarnchenghao>(*this, widget("closeBtn"), [](velkarnchenghao& v) { v.close(); });
  onClick<velkarnchenghao>(*this, widget("tiaozhanBtn"), [](velkarnchenghao& v) { v.challenge(); });
  onClick<velkarnchenghao>(*this, widget("btn_yb"), [](velkarnchenghao&) { velkarnchController::send_take_title_event_prize(1); });
  onClick<velkarnchenghao>(*this, widget("btn_zs"), [](velkarnchenghao&) { velkarnchController::send_take_title_event_prize(0); });
  onClick<velkarnchenghao>(*this, widget("btn_help"),
                           [](velkarnchenghao&) { TipController::instance().showTextTips(core::Common::lang(VC::HelpLang)); });
  if (qv::Widget* b = widget("tiaozhanBtn")) core::NodeBindRedDot(VC::RED_ENTRY, b);
  // The stage is read once here, so fillDrops uses the same row each time this view becomes
  // active.
  stage_ = velkarnchController::getStaticConfig();
}

void velkarnchenghao::active(const ViewArgs& args) {
  BaseView::active(args);
  // Marks the first visit as made, which turns the badge condition of kind 1 false.
  if (velkarnchController* c = velkarnchController::instance()) c->setEffectTag();
  // Reset before drawProgress, because drawEntry disables the button for a used-up entry and skips
  // that step while disabled_ is true.
  disabled_ = false;
  if (qv::Widget* b = widget("tiaozhanBtn")) setWidgetEnabled(b, true);
  fillDrops();
  fillSlots();
  drawProgress();
  // The titles' looks and attributes come one frame later.
  slotsDue_ = true;
  enableUpdate(true);
}

void velkarnchenghao::deactive() {
  if (qv::Widget* b = widget("tiaozhanBtn")) core::unBandRedDot(VC::RED_ENTRY, b);
  if (qv::Widget* w = widget("flashImg")) core::Badges::stopFlashEffect(w);
}

void velkarnchenghao::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& r) {
    const int64_t type = r.get("type").asInt();
    // The recharge record moves the bars and can open the entry; the legend boss record holds the
    // entries used.
    if (type == MT::MODULE_TYPE_DEPOSIT || type == MT::MODULE_TYPE_LEGEND_BOSS) drawProgress();
  });
}

void velkarnchenghao::onUpdate(double) {
  if (!slotsDue_) return;
  slotsDue_ = false;
  enableUpdate(false);
  const int64_t job = MainPlayData::instance().job;
  for (size_t n = 0; n < 3; ++n) {
    qv::Widget* slot = widget("s_login_t" + std::to_string(n + 1));
    const Value title = ConfigManager::getTitleData(Value(shown_[n]));
    if (!slot || !title.isTable()) continue;
    // Finds the title's row for its price and bonus: id 17 gives row 2, so 500 yuan and 110%. The
    // search stops at the last row even without a match.
    size_t row = 0;
    while (row + 1 < VC::TitleData.size() && VC::TitleData[row].titleId != shown_[n]) ++row;
    if (qv::Widget* w = slot->getChild("day")) w->setText("累计充值" + std::to_string(VC::TitleData[row].day) + "元");
    // The attribute text is chosen by job: attribute 25 with job 2 reads 20025. With attribute 0
    // the slot's text stays as it is.
    if (const int64_t attr = title.get("attribute_id").asInt(); attr != 0)
      if (qv::Widget* w = widget("s_attrdes" + std::to_string(n + 1)))
        w->setText(ConfigManager::getAttributeDest(attr + job * 10000) + "<br/>杀怪经验：" + VC::ExpBonus[row]);
    if (qv::Widget* holder = slot->getChild("ch_img")) {
      // The look from an earlier opening goes first, or two would stand in the same holder.
      if (looks_[n]) looks_[n]->destroy();
      holder->setScale(0.8f);
      looks_[n] = core::EffectShows::addEffect2(holder, title.get("look").asInt()).second;
      if (qv::Widget* name = slot->getChild("name")) name->setText(title.get("name").toText());
    }
  }
}

// Stores title ids, not indexes: a total of 499 gives 15, 16, 17 and 500 gives 16, 17, 20.
// onUpdate looks the ids up, so this must run before it.
void velkarnchenghao::fillSlots() {
  const auto shown = velkarnchShownTitles(velkarnchController::rechargeYuan(1));
  for (size_t n = 0; n < 3; ++n) shown_[n] = VC::TitleData[shown[n]].titleId;
}

void velkarnchenghao::drawProgress() {
  const velkarnchProgress p = velkarnchProgressOf(velkarnchController::rechargeYuan(1));
  for (size_t i = 0; i < 4; ++i)
    if (auto* bar = dynamic_cast<qv::ProgressBar*>(widget("s_upLevelPb_" + std::to_string(i + 1)))) bar->setValue(p.bars[i]);
  for (size_t n = 0; n < 3; ++n)
    if (qv::Widget* slot = widget("s_login_t" + std::to_string(n + 1)))
      if (qv::Widget* mark = slot->getChild("hasget")) mark->setVisible(p.reached[n]);
  if (qv::Widget* w = widget("probar1")) w->setVisible(!p.secondMode);
  if (qv::Widget* w = widget("probar2")) w->setVisible(p.secondMode);
  if (p.secondMode) {
    if (qv::Widget* w = widget("pro_head1")) w->setVisible(false);
    if (qv::Widget* w = widget("pro_head2")) w->setVisible(true);
  }
  drawEntry();
}

void velkarnchenghao::drawEntry() {
  entry_ = velkarnchEntryOf(velkarnchController::rechargeYuan(2), velkarnchController::enteredToday());
  qv::Widget* flash = widget("flashImg");
  if (entry_.remaining > 0) {
    // drawEntry runs again on record changes, so a flash already running is left alone rather than
    // started a second time.
    if (flash && !core::Badges::isFlashing(flash)) {
      flash->setVisible(true);
      core::Badges::runFlashEffect(flash, 1.02f, 1.02f, true);
    }
    return;
  }
  if (flash) {
    core::Badges::stopFlashEffect(flash);
    flash->setVisible(false);
  }
  // Without today's recharge allowed is 0 and the button is not disabled here, since it then leads
  // to the recharge page.
  if (entry_.allowed > 0 && !disabled_) {
    disabled_ = true;
    if (qv::Widget* b = widget("tiaozhanBtn")) setWidgetEnabled(b, false);
  }
}

void velkarnchenghao::challenge() {
  switch (velkarnchChallengeOf(entry_)) {
    case velkarnchChallenge::NotEnough:
      TipController::instance().showTip("可进入次数不足");
      return;
    case velkarnchChallenge::Recharge:
      tequanController::openTequanView(tequanConst::PAGECZ);
      return;
    case velkarnchChallenge::Enter:
      velkarnchController::send_enter_legend_boss_map();
      // The window closes at once, without waiting for an answer to the request.
      close();
      return;
  }
}

void velkarnchenghao::fillDrops() {
  const Value items = stage_.get("item").get(MainPlayData::instance().job);
  for (int n = 1; n <= kDropCells; ++n) {
    qv::Widget* cell = widget("awardList/cell" + std::to_string(n));
    // The cell is sought inside awardList first, then by its bare name; one found neither way is
    // skipped.
    if (!cell) cell = widget("cell" + std::to_string(n));
    if (!cell) continue;
    // Positions past the end of the job's item list count as type 0, which hides the cell.
    const int64_t type = items.isTable() && static_cast<size_t>(n) <= items.size() ? items.get(n).asInt() : 0;
    cell->setVisible(type != 0);
    if (type == 0) continue;
    qv::Widget* icon = cell->getChild("icon");
    if (!icon) continue;
    core::AwardFormats::setItemIcon(icon, type);
    icon->setTouchEnabled(true);
    onClick<velkarnchenghao>(*this, icon, [type](velkarnchenghao&) {
      TipController::ItemTip tip;
      tip.item_type = type;
      TipController::instance().showItemCommTips(tip);
    });
  }
}

}  // namespace game
