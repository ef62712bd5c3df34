/*
 * Drives four daily-task windows from the records taskController hands out. The two purchase
 * windows share TaskPrice: updateInfo sets the count, currency and unit price, redo recomputes the
 * refusal and repaints, and the confirm handler acts on that refusal. The information window opens
 * with an NPC id, which update turns into a module kind; updateInfo then ignores other kinds, and
 * one-second timers refresh the stage and check the distance to the NPC. The sky book window
 * repaints from bag and module events instead, and sends its claim directly over the network.
 */
#include "qvgame/task/view/taskWindows.h"

#include <algorithm>

#include "config/AttributeConsts.h"
#include "config/TaskDungeonBossData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/net/Network.h"
#include "core/uiutil/AwardFormats.h"
#include "core/utils/Common.h"
#include "core/utils/Math.h"
#include "core/utils/Utility.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/Festival/FestivalController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/vo/NPCVo.h"
#include "qvgame/task/view/taskViewKit.h"
#include "qvgame/tip/TipController.h"
#include "platform/qv/NumberFont.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.task.view.taskBuyView", taskBuyView);
CLIENT_REGISTER_UI("taskBuyView", {.filename = "qvgame.task.view.taskBuyView", .ctrl = "taskController"});
CLIENT_REGISTER_VIEW("qvgame.task.view.taskFinishView", taskFinishView);
CLIENT_REGISTER_UI("taskFinishView", {.filename = "qvgame.task.view.taskFinishView", .ctrl = "taskController"});
CLIENT_REGISTER_VIEW("qvgame.task.view.taskInfoView", taskInfoView);
CLIENT_REGISTER_UI("taskInfoView", {.filename = "qvgame.task.view.taskInfoView", .ctrl = "taskController"});
CLIENT_REGISTER_VIEW("qvgame.task.view.taskTianShu", taskTianShu);
// This window sets its own layer order; the other three registrations leave that field at its
// default.
CLIENT_REGISTER_UI("taskTianShu", {.filename = "qvgame.task.view.taskTianShu", .ctrl = "taskController", .order = core::UI_ORDER_FRAME});

namespace {
using namespace taskViewKit;
using core::Key;
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;

// May return nullptr, so each use below tests it before calling through.
taskController* ctrl() { return taskController::instance(); }
// Without a controller the result is an empty table, so callers can read slots from it without a
// check of their own.
Value record(int64_t key) { return ctrl() ? ctrl()->getRCTaskData(key) : Value::table(); }
// The record's current task, else its kind's own placeholder task: the
// experience task's id would buy a prestige record's attempts as experience
// attempts.
int64_t taskOf(const Value& rec, int64_t moduleType) {
  // Slot 3 holds the current task id, and 0 there means no task is current.
  const int64_t t = rec.get(Key(int64_t(3))).asInt();
  if (t != 0) return t;
  auto def = taskConst::DEF_TASK_ID().find(moduleType);
  return def == taskConst::DEF_TASK_ID().end() ? taskConst::DEFAULT_TASK : def->second;
}
// The stage row's parallel award lists, each amount times `times`.
std::vector<core::Award> stageAwards(const Value& row, double times) {
  std::vector<core::Award> out;
  const Value types = row.get("prize_type"), ids = row.get("prize_id"), amounts = row.get("prize_amount");
  // The lists are 1-based and matched by position, with prize_type setting the length. An amount
  // of 500 with times 10 gives one award of 5000.
  for (size_t i = 1; i <= types.size(); ++i) {
    const int64_t k = static_cast<int64_t>(i);
    out.push_back({types.get(k).asInt(), ids.get(k).asInt(), amounts.get(k).asNumber() * times});
  }
  return out;
}
void showItemTip(const core::Award& a) {
  TipController::ItemTip tip;
  tip.item_type = a.id;
  // The tip takes type 15 for an award of type 13; other types pass unchanged.
  tip.itype = a.type == 13 ? 15 : a.type;
  TipController::instance().showItemCommTips(tip);
}
void drawTile(qv::Widget* tile, const core::Award& a) {
  if (!tile) return;
  // The picture is set even when the award has no icon, so a reused tile does not keep the icon of
  // the award before it.
  if (qv::Widget* icon = child(tile, "icon")) icon->setPicture(core::UIUtil::getAwardIcon(a).value_or(""));
  setText(child(tile, "count"), core::UIUtil::getAwardCount(a).toText());
}
}  // namespace

// ------------------------------------------------------------------- price

std::string TaskPrice::currencyName(int64_t code) {
  // A code without a name falls back to the word for diamonds, so the shortage text still names a
  // currency.
  const std::string_view name = GameConsts::Money_Name(code);
  return name.empty() ? "钻石" : std::string(name);
}

// Must run after each change to the count, currency or unit price, because the confirm handlers
// read the stored refusal. A missing balance counts as 0, and an exact match can pay: 10 at 50
// each needs 500, so 499 is refused and 500 passes.
bool TaskPrice::check() {
  const double balance = MainPlayData::instance().getPlayerMoneyByType(currency).value_or(0);
  refusal = balance >= static_cast<double>(total()) ? "" : currencyName(currency) + "不足";
  return refusal.empty();
}

// -------------------------------------------------------------- buy window

void taskBuyView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/taskBuyView.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"jianBtn", bind(&taskBuyView::onMinus)},
                                            {"addBtn", bind(&taskBuyView::onPlus)},
                                            {"doBtn", bind(&taskBuyView::onBuy)},
                                            {"closeBtn", bind(&taskBuyView::onClose)},
                                            {"closeBtn1", bind(&taskBuyView::onClose)}});
}

void taskBuyView::active(const ViewArgs& args) {
  BaseView::active(args);
  setText(widget("title"), "购买次数");
  // Registers the window as a panel, through which the controller can reach updateInfo. The entry
  // outlives deactive, which does nothing here, and is cleared in dtor.
  if (ctrl()) ctrl()->setPanel("taskBuyView", this);
}

void taskBuyView::dtor() {
  // Clears the entry made in active, so the controller is not left with a pointer to a destroyed
  // window.
  if (ctrl()) ctrl()->setPanel("taskBuyView", nullptr);
}

void taskBuyView::updateInfo(int64_t moduleType) {
  moduleType_ = moduleType;
  const Value rec = record(moduleType);
  taskId_ = taskOf(rec, moduleType);
  // The window opens at the largest purchase, and the player lowers it from there.
  price_.count = kMax;
  // Slot 1 is the number of attempts left, so the text shows the difference: 3 left reads 7/10.
  setText(widget("s_times"), std::to_string(kMax - rec.get(Key(int64_t(1))).asInt()) + "/" + std::to_string(kMax));
  auto it = taskConst::RC_BUY_PRICE().find(moduleType);
  // A kind missing from the price table gets currency 0 at price 0, which makes the total 0 for
  // any count.
  price_.currency = it == taskConst::RC_BUY_PRICE().end() ? 0 : it->second.first;
  price_.perUnit = it == taskConst::RC_BUY_PRICE().end() ? 0 : it->second.second;
  if (qv::Widget* icon = widget("moneyIcon")) icon->setPicture(std::string(GameConsts::AWARD_BG_ICON(price_.currency)));
  // Stage data is looked up by type, 3 for the experience task and 4 for any other kind. The row
  // is kept so that redo can rescale the awards on each count change without asking the controller
  // again.
  stageRow_ = ctrl() ? ctrl()->getTheStageDataAndTimeStr(moduleType == MT::MODULE_TYPE_EXP_TASK ? 3 : 4).row : Value();
  // Comes last because it reads the price and the stage row set above.
  redo();
}

void taskBuyView::redo() {
  setText(widget("s_count"), std::to_string(price_.count));
  // Also stores the refusal that onBuy will act on, besides choosing the colour of the total.
  const bool enough = price_.check();
  if (qv::Widget* m = widget("s_money")) {
    m->setText(std::to_string(price_.total()));
    core::UIUtil::setTextColor(m, enough);
  }
  // Rebuilt from the stage row's single-attempt amounts each time, so repeated count changes do
  // not compound: 100 per attempt shows 300 at count 3, then 200 at count 2.
  awards_ = stageAwards(stageRow_, static_cast<double>(price_.count));
  // The layout has two tiles. Tiles without an award are hidden, and awards past the second are
  // not drawn.
  for (size_t i = 1; i <= 2; ++i) {
    qv::Widget* tile = widget("item" + std::to_string(i));
    setShown(tile, i <= awards_.size());
    if (!tile || i > awards_.size()) continue;
    drawTile(tile, awards_[i - 1]);
    // The stored index is 1-based, which leaves 0 free to mean no tile in onAward.
    tile->setIntParam("award", static_cast<long long>(i));
    bindEvent(tile, "Clicked", bind(&taskBuyView::onAward));
  }
}

void taskBuyView::onMinus(const qv::EventArgs&) {
  // The count stays within 1 to kMax; a press at either end changes nothing but still repaints.
  price_.count = std::max<int64_t>(1, price_.count - 1);
  redo();
}
void taskBuyView::onPlus(const qv::EventArgs&) {
  price_.count = std::min<int64_t>(kMax, price_.count + 1);
  redo();
}

void taskBuyView::onBuy(const qv::EventArgs&) {
  // Decides on the refusal left by the last redo. A diamond shortage calls showCZTips and closes
  // the window, while another currency's shortage shows its text and leaves the window open, so
  // the count can still be lowered.
  if (!price_.refusal.empty()) {
    if (price_.currency == 0) {
      TipController::instance().showCZTips();
      close();
    } else {
      TipController::instance().showTip(price_.refusal);
    }
    return;
  }
  if (ctrl()) ctrl()->send_buy_day_task_tiems(taskId_, price_.count);
  // Closes at once, without waiting for an answer to the request.
  close();
}

void taskBuyView::onAward(const qv::EventArgs& e) {
  // A missing sender becomes index 0, which the range check below rejects.
  const size_t i = e.sender ? static_cast<size_t>(e.sender->getIntParam("award")) : 0;
  if (i >= 1 && i <= awards_.size()) showItemTip(awards_[i - 1]);
}

// --------------------------------------------------------- one-key window

void taskFinishView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/taskFinishView.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"jianBtn", bind(&taskFinishView::onMinus)},
                                            {"addBtn", bind(&taskFinishView::onPlus)},
                                            {"doBtn", bind(&taskFinishView::onConfirm)},
                                            {"closeBtn", bind(&taskFinishView::onClose)},
                                            {"closeBtn1", bind(&taskFinishView::onClose)}});
}

void taskFinishView::active(const ViewArgs& args) {
  // No panel is registered here: this class is not a TaskPanelApi, and its updateInfo needs a
  // price row as well as the kind.
  BaseView::active(args);
  setText(widget("title"), "一键完成");
  setText(widget("shuoming"), "一键完成并领取奖励");
}

void taskFinishView::updateInfo(int64_t moduleType, const core::Value& priceRow) {
  const Value rec = record(moduleType);
  taskId_ = taskOf(rec, moduleType);
  // An absent slot and a stored 0 differ: absent gives the default of 10, while 0 makes the
  // maximum 0.
  const Value remaining = rec.get(Key(int64_t(1)));
  // The server's count sizes the count buttons: kept within a day's worth.
  max_ = remaining.isNil() ? kDefaultRemaining : std::clamp<int64_t>(remaining.asInt(), 0, 999);
  // Opens with all remaining attempts selected.
  price_.count = max_;
  // The task type is the id without its last five digits: 312345 gives 3.
  const int64_t type = taskId_ / 100000;
  // Anything but a table reads as price 0 in both currencies.
  const int64_t gold = priceRow.isTable() ? priceRow.get("gold").asInt() : 0;
  const int64_t money = priceRow.isTable() ? priceRow.get("money").asInt() : 0;
  // The experience task is recognised by its module kind and paid in coins. The other priced kinds
  // are recognised by task type and paid in diamonds.
  if (moduleType == MT::MODULE_TYPE_EXP_TASK) {
    price_.currency = 3;
    price_.perUnit = money;
  } else if (taskConst::DEF_TYPE_ID().count(type)) {
    price_.currency = 0;
    price_.perUnit = gold;
  } else {
    // A kind with no price of its own: nothing to pay here, the server decides.
    price_.currency = 0;
    price_.perUnit = 0;
  }
  if (qv::Widget* icon = widget("s_icon")) icon->setPicture(std::string(GameConsts::AWARD_BG_ICON(price_.currency)));
  // Sent along with the request in onConfirm and not part of the price shown. Types 3 and 4 send
  // 1, the others 3.
  multiple_ = type == 3 || type == 4 ? 1 : 3;
  redo();
}

void taskFinishView::redo() {
  setText(widget("s_count"), std::to_string(price_.count));
  const bool enough = price_.check();
  if (qv::Widget* m = widget("s_itemcount")) {
    m->setText(std::to_string(price_.total()));
    core::UIUtil::setTextColor(m, enough);
  }
}

void taskFinishView::onMinus(const qv::EventArgs&) {
  // The lower bound follows the maximum, since clamp needs its low bound not above its high one. A
  // maximum of 5 allows 1 to 5; a maximum of 0 pins the count at 0.
  price_.count = std::clamp<int64_t>(price_.count - 1, std::min<int64_t>(1, max_), max_);
  redo();
}
void taskFinishView::onPlus(const qv::EventArgs&) {
  price_.count = std::clamp<int64_t>(price_.count + 1, std::min<int64_t>(1, max_), max_);
  redo();
}

void taskFinishView::onConfirm(const qv::EventArgs&) {
  // The diamond shortage is recognised by its text, so this literal must stay equal to what
  // TaskPrice::check builds for diamonds. If the currency name or the suffix changes, change it
  // here too.
  if (price_.refusal == "钻石不足") {
    close();
    TipController::instance().showCZTips();
    return;
  }
  // Any other shortage is the server's to refuse: it checks the payment.
  if (ctrl()) ctrl()->send_one_key_finish(taskId_, price_.count, multiple_);
  close();
}

// ------------------------------------------------------ information window

void taskInfoView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/taskInfoView.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"aceptBtn", bind(&taskInfoView::onAccept)},
                                            {"gotoBtn", bind(&taskInfoView::onGoto)},
                                            {"finishBtn", bind(&taskInfoView::onFinish)},
                                            {"getBtn1", bind(&taskInfoView::onGet)},
                                            {"yijianBtn", bind(&taskInfoView::onOneKey)},
                                            {"buyBtn", bind(&taskInfoView::onBuy)},
                                            {"closeBtn", bind(&taskInfoView::onClose)}});
}

void taskInfoView::active(const ViewArgs& args) {
  BaseView::active(args);
  // Clears what an earlier opening left behind: the first fill records the star again, and an
  // empty stage makes countdown rebuild the awards.
  firstFill_ = true;
  star_.reset();
  stage_.reset();
  state_ = -1;
  // With state_ at -1, showState has no previous page to hide, so a page left visible here would
  // stay under the new one.
  for (const char* page : {"s_noState", "s_aceptState", "s_yijieState", "s_getState", "s_buyState"})
    setShown(widget(page), false);
  // Nothing else in this class shows these widgets again.
  for (const char* hidden : {"getBtn2", "s_xiaohao2", "s_refrushBtn", "s_yimanxin"}) setShown(widget(hidden), false);
  if (ctrl()) ctrl()->setPanel("taskInfoView", this);
  // A change in any of the four currencies refills the window, because the colour of the finishing
  // cost depends on the balance.
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    namespace A = AttributeConsts;
    const int64_t key = e.get("key").asInt();
    if (key == A::_ROLEATTRIB_MONEY_BIND || key == A::_ROLEATTRIB_MONEY || key == A::_ROLEATTRIB_GOLD ||
        key == A::_ROLEATTRIB_GOLD_BIND)
      updateInfo(moduleKey_);
  });
  distanceTimer_ = setTimer(1.0, [](BaseView& v, double) { static_cast<taskInfoView&>(v).checkDistance(); });
  // The first argument is an NPC id. This only selects the module kind; the task fields wait for
  // updateInfo.
  if (!args.empty()) update(args.front().asInt());
}

void taskInfoView::deactive() {
  // Both callbacks cast the view and touch its widgets, so they must not run on once the window is
  // inactive.
  killTimer(countdownTimer_);
  killTimer(distanceTimer_);
  // Resetting the ids keeps a later killTimer from acting on a timer that is already gone.
  countdownTimer_ = distanceTimer_ = core::kNoTimer;
}

void taskInfoView::dtor() {
  if (ctrl()) ctrl()->setPanel("taskInfoView", nullptr);
}

void taskInfoView::update(int64_t npcId) {
  npcId_ = npcId;
  auto it = taskConst::NPC_TAKS_KEY().find(npcId);
  // An NPC without a daily task gives -1, which updateInfo refuses.
  moduleKey_ = it == taskConst::NPC_TAKS_KEY().end() ? -1 : it->second;
  setShown(widget("s_shuaxinBg"), moduleKey_ != MT::MODULE_TYPE_MASTER_TASK);
}

bool taskInfoView::stageBased() const {
  // Depends on taskId_ for all but the experience task, so updateInfo sets the id before asking.
  return moduleKey_ == MT::MODULE_TYPE_EXP_TASK || taskConst::DEF_TYPE_ID().count(taskId_ / 100000) > 0;
}

void taskInfoView::updateInfo(int64_t key) {
  // Drops updates for other kinds, and any update before an NPC with a known kind is set.
  if (key != moduleKey_ || key < 0) return;
  const Value rec = record(key);
  const int64_t current = rec.get(Key(int64_t(3))).asInt();
  auto def = taskConst::DEF_TASK_ID().find(key);
  // Unlike taskOf, a kind without a placeholder gives 0 here, not DEFAULT_TASK.
  taskId_ = current != 0 ? current : (def == taskConst::DEF_TASK_ID().end() ? 0 : def->second);
  row_ = ConfigManager::getTask(L(taskId_));
  if (stageBased()) {
    // Runs once directly so that the stage and time do not stay blank for the first second.
    countdown();
    // updateInfo runs on every balance change, so without this each refill would leave another
    // timer running.
    killTimer(countdownTimer_);
    countdownTimer_ = setTimer(1.0, [](BaseView& v, double) { static_cast<taskInfoView&>(v).countdown(); });
  } else {
    std::vector<core::Award> list;
    const Value a = row_.get("award");
    for (size_t i = 1; i <= a.size(); ++i) {
      const Value x = a.get(static_cast<int64_t>(i));
      list.push_back({x.get("type").asInt(), x.get("id").asInt(), x.get("num").asNumber()});
    }
    // Kinds without stages take their awards from the task's own row, which must be ready before
    // showTask sizes the list.
    awards_ = core::UIUtil::filterAwards(list);
  }
  // countdown repaints the task only when the stage changes, so this call covers a new task or
  // attempt count within the same stage.
  showTask();
  showState(static_cast<int>(rec.get("state").asInt()));
  // The star is taken from the first fill after opening, and later fills leave it alone. If slot 4
  // is absent then, it stays empty.
  if (firstFill_) {
    firstFill_ = false;
    if (!rec.get(Key(int64_t(4))).isNil()) star_ = rec.get(Key(int64_t(4))).asInt();
  }
}

void taskInfoView::countdown() {
  if (!ctrl()) return;
  const taskController::StageTime t = ctrl()->getTheStageDataAndTimeStr(taskId_ / 100000);
  // The stage font gets the index with a leading j: stage 3 is passed as j3.
  qv::setNumberText(widget("s_level"), qv::numberfont::kStage, "j" + std::to_string(t.index));
  setShown(widget("s_level_time"), !t.isMax);
  if (!t.isMax) {
    setText(widget("s_hour"), std::to_string(t.hours));
    setText(widget("s_min"), std::to_string(t.minutes));
  }
  // showTask rebuilds the award list, so it runs when the stage index changes and not on each
  // tick.
  if (!stage_ || *stage_ != t.index) {
    awards_ = stageAwards(t.row, 1);
    stage_ = t.index;
    showTask();
  }
}

void taskInfoView::showTask() {
  setText(widget("s_name"), row_.get("name").toText());
  setText(widget("s_des"), stageBased() ? "" : "    " + row_.get("commitTxt").toText());
  if (auto* list = dynamic_cast<qv::ListView*>(widget("s_awardpg"))) {
    // Bound before the item count is set, because adding the items is what fires it.
    bindEvent(list, "ItemAdd", [](BaseView& v, const qv::EventArgs& e) {
      auto& self = static_cast<taskInfoView&>(v);
      const auto& awards = self.awards();
      if (!e.item || e.index < 0) return;
      const size_t i = static_cast<size_t>(e.index);
      setShown(child(e.item, "icon"), i < awards.size());
      setShown(child(e.item, "count"), i < awards.size());
      if (i >= awards.size()) return;
      drawTile(e.item, awards[i]);
      // The index is 0-based here, unlike in the buy window. The click handler looks it up in the
      // awards of that moment, hence its own range check.
      e.item->setIntParam("award", static_cast<long long>(i));
      v.bindEvent(e.item, "Clicked", [](BaseView& w, const qv::EventArgs& a) {
        const auto& list = static_cast<taskInfoView&>(w).awards();
        // Without a sender the index becomes the list size, which fails the check below.
        const size_t k = a.sender ? static_cast<size_t>(a.sender->getIntParam("award")) : list.size();
        if (k < list.size()) showItemTip(list[k]);
      });
    });
    // Dropping to 0 first makes the list add its items again even when the count is unchanged, so
    // each tile is drawn from the new awards.
    list->setItemCount(0);
    list->setItemCount(static_cast<int>(awards_.size()));
  }
  const int64_t left = record(moduleKey_).get(Key(int64_t(1))).asInt();
  if (qv::Widget* c = widget("s_count")) {
    c->setText(std::to_string(left));
    core::UIUtil::setTextColor(c, left >= 1);
  }
}

void taskInfoView::showState(int state) {
  // The order must match the state numbers 0 to 4, as the state is used directly as the index.
  static const char* const pages[] = {"s_noState", "s_aceptState", "s_yijieState", "s_getState", "s_buyState"};
  // An unknown state shows the first page.
  if (state < 0 || state > 4) state = 0;
  // Hides just the page shown before: going from 1 to 3 hides s_aceptState and shows s_getState.
  // Hiding must come before showing, or a repeated state would hide its own page.
  if (state_ >= 0 && state_ <= 4) setShown(widget(pages[state_]), false);
  state_ = state;
  setShown(widget(pages[state]), true);
  if (state == taskConst::RC_TASK_STATE_BUY) core::UIUtil::addFlashEffect(widget("buyBtn"));
  if (state == taskConst::RC_TASK_STATE_YIJIE) {
    qv::Widget* cost = widget("s_xiaohao1");
    const MainPlayData& me = MainPlayData::instance();
    // The experience task compares its cost with bound gold, the other stage kinds theirs with
    // currency 0. For any other kind the label keeps its text.
    if (moduleKey_ == MT::MODULE_TYPE_EXP_TASK) {
      setText(cost, "消耗" + std::to_string(taskConst::RC_FINISH_COUNT) + "元宝");
      if (cost) core::UIUtil::setTextColor(cost, me.getBindGold() >= taskConst::RC_FINISH_COUNT);
    } else if (taskConst::DEF_TYPE_ID().count(taskId_ / 100000)) {
      setText(cost, "消耗" + std::to_string(taskConst::RC_FINISH_COUNT2) + "钻石");
      if (cost) core::UIUtil::setTextColor(cost, me.getPlayerMoneyByType(0).value_or(0) >= taskConst::RC_FINISH_COUNT2);
    }
  }
}

void taskInfoView::checkDistance() {
  SceneController* scene = SceneController::instance();
  if (!scene) return;
  auto npc = scene->getNpcVo(npcId_);
  auto me = scene->getMainPlayerPosition();
  // While the NPC or the player has no known position, the window stays open.
  if (!npc || !me) return;
  // Both sides are squared, so no root is needed. Offsets of 180 and 240 give 32400 + 57600 =
  // 90000, which is the limit itself and keeps the window open.
  if (Math::distanceWithNoSqrt(npc->getPosition(), *me) > kReachSquared) close();
}

void taskInfoView::onAccept(const qv::EventArgs&) {
  // Copied so that the confirm callback sends the task that was asked about and does not touch the
  // window, which may be closed or refilled by then.
  const int64_t task = taskId_;
  // Derived from the experience task's placeholder id, so DEF_TASK_ID must hold an entry for that
  // kind: at() throws without one. For this type a star of 9 asks first, while 10 sends at once.
  const int64_t expType = taskConst::DEF_TASK_ID().at(MT::MODULE_TYPE_EXP_TASK) / 100000;
  // Without a star level the experience task asks as at the lowest one.
  if (task / 100000 == expType && star_.value_or(0) < 10) {
    TipController::instance().showConfirm("提示", "还能继续提高星级哦<br/>确定要接受任务吗?", "确定", "取消",
                                          [task] {
                                            if (ctrl()) ctrl()->send_accept_day_task(task);
                                          },
                                          nullptr);
    return;
  }
  if (ctrl()) ctrl()->send_accept_day_task(task);
}

void taskInfoView::onGoto(const qv::EventArgs&) {
  // The type of the task's first requirement chooses the route: 14 runs an event string, 8 an
  // activity teleport, and the rest teleport by task id.
  const int64_t kind = row_.get("req").get(1).get("type").asInt();
  if (kind == 14) {
    TransportUtil::instance().split_event_by_str("@use,3,2200,1");
  } else if (SceneController* scene = SceneController::instance()) {
    if (kind == 8)
      scene->onActivityTeleport(4);
    else
      scene->onTaskTeleport(taskId_);
  }
  // Closes whichever route was taken, also when there is no scene.
  close();
}

void taskInfoView::onFinish(const qv::EventArgs&) {
  // This and the next three handlers leave the window open; the page changes when updateInfo next
  // brings a new state.
  if (ctrl()) ctrl()->send_quick_finish_day_task(taskId_);
}
void taskInfoView::onGet(const qv::EventArgs&) {
  if (ctrl()) ctrl()->send_submit_day_task(taskId_, 1);
}
void taskInfoView::onOneKey(const qv::EventArgs&) {
  if (ctrl()) ctrl()->one_key_finish(moduleKey_);
}
void taskInfoView::onBuy(const qv::EventArgs&) {
  if (ctrl()) ctrl()->buyRCTask(moduleKey_);
}

// ---------------------------------------------------------------- sky book

const taskTianShu::Option taskTianShu::kOptions[3] = {{1, "一", 4}, {2, "二", 8}, {4, "四", 12}};

void taskTianShu::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/taskTianShu.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btn1", bind(&taskTianShu::onBtn1)},
                                            {"btn2", bind(&taskTianShu::onBtn2)},
                                            {"btn3", bind(&taskTianShu::onBtn3)},
                                            {"fightStart", bind(&taskTianShu::onFight)},
                                            {"btnClose", bind(&taskTianShu::onClose)}});
}

std::pair<int64_t, int64_t> taskTianShu::runs(int64_t done, int64_t daily) {
  // The runs left include the current one: 0 done of 5 gives (1, 5), and 2 done gives (3, 3). The
  // minimum stops the current run from passing the daily count: 5 done gives (5, 0).
  return {std::min(daily, done + 1), daily - done};
}

void taskTianShu::active(const ViewArgs& args) {
  BaseView::active(args);
  setShown(widget("tips_double"), FestivalController::is_task_double_open());
  showFragments();
  // The awards in one row centred on the start tile, 85 pixels apart.
  if (qv::Widget* start = widget("s_startItem")) {
    const auto& list = taskConst::_awards();
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string name = "award" + std::to_string(i + 1);
      // Tiles are found by name and created when missing, so opening the window again reuses them.
      qv::Widget* tile = child(start, name);
      if (!tile) {
        tile = start->createChild(name, "Widget");
        tile->createChild("icon", "Picturebox");
        tile->createChild("count", "Label");
      }
      // Subtracting half of the last index centres the row: three awards sit at -85, 0 and 85, and
      // two at -42.5 and 42.5.
      tile->setPosition({static_cast<float>((static_cast<double>(i) - (static_cast<double>(list.size()) - 1) / 2) * 85), 0});
      core::Award a{list[i].first, list[i].first, static_cast<double>(list[i].second)};
      // The second award is the run's experience (item type 7, scaled by the player's level).
      if (i == 1) a = {7, 7, static_cast<double>(list[i].second) * FestivalController::get_task_double()};
      drawTile(tile, a);
    }
  }
  if (auto* list = dynamic_cast<qv::ListView*>(widget("pgv1"))) {
    bindEvent(list, "ItemAdd", bind(&taskTianShu::onOption));
    list->setItemCount(0);
    // One item for each entry of kOptions; onOption draws them as they are added.
    list->setItemCount(3);
  }
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value& e) {
    // Other items, and fragments moving in other packages, do not affect the number shown.
    if (e.get("item_type").asInt() == kFragment && e.get("package_type").asInt() == GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL)
      showFragments();
  });
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& rec) {
    if (rec.get("type").asInt() == MT::MODULE_TYPE_SKY_BOOK) showRuns(rec.get("IntValues"));
  });
}

void taskTianShu::showFragments() {
  BagController* bag = BagController::instance();
  const int64_t held = bag ? bag->getItemCount(kFragment) : 0;
  if (qv::Widget* n = widget("s_need")) {
    n->setText(std::to_string(held));
    // Coloured as enough once the cheapest option is covered: 3 fragments fall short, 4 do. The
    // dearer options are not considered here.
    core::UIUtil::setTextColor(n, held >= kOptions[0].fragments);
  }
}

void taskTianShu::showRuns(const Value& rec) {
  // Slot 1 counts the runs done in this record, whereas in the daily-task records above it counts
  // the attempts left.
  const int64_t done = rec.get(Key(int64_t(1))).asInt();
  const auto [current, left] = runs(done, taskConst::TSTASKCOUNT);
  // The language text is a format of two numbers.
  setText(widget("s_dest1"),
          core::utility::fillPlaceholders(core::Common::lang(143), {std::to_string(current), std::to_string(left)}));
  setShown(widget("wt2"), done < taskConst::TSTASKCOUNT);
}

void taskTianShu::onOption(const qv::EventArgs& e) {
  // The upper bound is the last index of kOptions and must change with it.
  if (!e.item || e.index < 0 || e.index > 2) return;
  const Option& o = kOptions[e.index];
  setText(child(e.item, "caption"), std::string(o.caption) + "倍领取");
  setText(child(e.item, "need"), "消耗天数残卷x" + std::to_string(o.fragments));
  if (qv::Widget* b = child(e.item, "getBtn")) {
    // The button carries its own multiple, so one handler serves all three options: the third
    // sends 4, the same as btn3.
    b->setIntParam("multiple", o.multiple);
    bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs& a) {
      if (a.sender) static_cast<taskTianShu&>(v).commit(a.sender->getIntParam("multiple"));
    });
  }
}

// The server checks the fragments.
void taskTianShu::commit(int64_t multiple) { core::Network::instance().sendMsg("commit_sky_book", {L(multiple)}); }

void taskTianShu::onFight(const qv::EventArgs&) {
  // Without a HUD nothing is sent, but the window still closes.
  if (HudController* hud = HudController::instance()) hud->send_task_event(1);
  close();
}

}  // namespace game
