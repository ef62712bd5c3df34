/*
 * Runs three task panels opened from NPCs: two twins that share their code and skin and differ by
 * a traits record, and a separate dragon-hill panel. A twin's update turns the NPC id into a
 * module type, then either requests the day's record or paints it. updateInfo reads that record
 * into the task id, state page and awards, which the button handlers use later. The dragon panel
 * maps the NPC to a task id, keeps its config row and repaints on module changes. Confirm dialogs
 * can outlive a panel, so their callbacks hold copied values and reach singletons instead of the
 * view.
 */
#include "qvgame/task/view/HudExpTask.h"

#include "config/TaskDungeonBossData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/net/Network.h"
#include "core/uiutil/AwardFormats.h"
#include "core/utils/Common.h"
#include "core/utils/Utility.h"
#include "qvgame/Festival/FestivalController.h"
#include "qvgame/RiChangFuBen/RiChangFuBenController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/task/view/taskViewKit.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.task.view.HudExpTask", HudExpTask);
CLIENT_REGISTER_UI("HudExpTask", {.filename = "qvgame.task.view.HudExpTask", .ctrl = "taskController", .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_VIEW("qvgame.task.view.HudPrestigeTask", HudPrestigeTask);
CLIENT_REGISTER_UI("HudPrestigeTask", {.filename = "qvgame.task.view.HudPrestigeTask", .ctrl = "taskController", .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_VIEW("qvgame.task.view.HudDragonTask", HudDragonTask);
CLIENT_REGISTER_UI("HudDragonTask", {.filename = "qvgame.task.view.HudDragonTask", .ctrl = "taskController", .order = core::UI_ORDER_FRAME});

namespace {
using namespace taskViewKit;
using core::Key;
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;

std::string fill(const std::string& format, const std::vector<std::string>& values) {
  return core::utility::fillPlaceholders(format, values);
}
// Falls back to the uncoloured text when the helper returns no value, so a label is never left
// blank for that reason.
std::string colourText(const std::string& text, bool enough) {
  return core::UIUtil::setTextColorExp(text, enough).value_or(text);
}

// Award tiles "award_1" to "award_4" of the skin's award holder.
void showAwards(BaseView& view, const std::vector<core::Award>& awards, ViewBinding::Callback onTap) {
  for (size_t i = 1; i <= 4; ++i) {
    qv::Widget* tile = view.widget("award_" + std::to_string(i));
    if (!tile) continue;
    // The same four tiles are reused on every repaint, so the unused ones must be hidden
    // explicitly. With two awards, tiles 1 and 2 show and 3 and 4 disappear; a fifth award would
    // have no tile.
    tile->setVisible(i <= awards.size());
    if (i > awards.size()) continue;
    const core::Award& a = awards[i - 1];
    if (qv::Widget* icon = child(tile, "icon")) icon->setPicture(core::UIUtil::getAwardIcon(a).value_or(""));
    if (qv::Widget* count = child(tile, "count")) count->setText(core::UIUtil::getAwardCount(a).toText());
    // The 1-based position travels on the widget, and the tap handlers read it back to index the
    // panel's own award list. That list must therefore keep the order passed in here.
    tile->setIntParam("award", static_cast<long long>(i));
    view.bindEvent(tile, "Clicked", onTap);
  }
}

// The fields are positional and follow DailyPanelTraits. The first one must equal the name
// registered with CLIENT_REGISTER_UI, because dialog callbacks close the panel through core::UI by
// that name, and the controller files the open panel under it. The last number is the key of this
// panel's own mark within a module both twins share.
const DailyPanelTraits kExp{"HudExpTask", "经验任务", 116, 3,
                            taskConst::EXP_TASK_NEED_VIP, taskConst::EXP_TASK_NEED_LEVEL, taskConst::EXP_ONCE_NEED_MONEY,
                            "花费%s元宝立即完成所有经验任务", "花费%s元宝立即完成经验任务", 1};
const DailyPanelTraits kPrestige{"HudPrestigeTask", "官职任务", 124, 4,
                                 taskConst::PRESTIGE_TASK_NEED_VIP, taskConst::PRESTIGE_TASK_NEED_LEVEL,
                                 taskConst::PRESTIGE_ONCE_NEED_MONEY,
                                 "花费%s元宝立即完成所有官职任务", "花费%s元宝立即完成官职任务", 2};
constexpr const char* kNoAttempts = "今日的任务次数已经用完，提升VIP等级获得额外次数";
}  // namespace

// ------------------------------------------------------ experience, prestige

void HudExpTask::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/HudExpTask.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btnClose", bind(&HudExpTask::onClose)},
                                            {"yijianBtn", bind(&HudExpTask::onOneKey)},
                                            {"aceptBtn", bind(&HudExpTask::onAccept)},
                                            {"quickFinish", bind(&HudExpTask::onQuick)},
                                            {"gotoBtn", bind(&HudExpTask::onGoto)},
                                            {"submitTask", bind(&HudExpTask::onSubmit)}});
}
void HudPrestigeTask::declareClassValues(core::ClassValues& v) {
  // The twin loads the same skin, so the widget names bound here must match those of the
  // experience panel. The handlers are the inherited ones; they differ in effect only through
  // traits().
  v.set("UI_FILENAME", "ui/HudExpTask.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btnClose", bind(&HudPrestigeTask::onClose)},
                                            {"yijianBtn", bind(&HudPrestigeTask::onOneKey)},
                                            {"aceptBtn", bind(&HudPrestigeTask::onAccept)},
                                            {"quickFinish", bind(&HudPrestigeTask::onQuick)},
                                            {"gotoBtn", bind(&HudPrestigeTask::onGoto)},
                                            {"submitTask", bind(&HudPrestigeTask::onSubmit)}});
}

const DailyPanelTraits& HudExpTask::traits() const { return kExp; }
const DailyPanelTraits& HudPrestigeTask::traits() const { return kPrestige; }

// Resets what an earlier opening may have left, registers the panel with the controller, and only
// then calls update. Registration has to come first because update may send a request whose answer
// arrives as a push to the registered panel. The first argument is the NPC id; without it the
// panel stays open with its three state pages hidden.
void HudExpTask::active(const ViewArgs& args) {
  BaseView::active(args);
  moduleType_ = 0;
  if (qv::Widget* t = widget("title")) t->setText(traits().title);
  if (qv::Widget* d = widget("tips_double")) d->setVisible(FestivalController::is_task_double_open());
  for (int i = 1; i <= 3; ++i)
    if (qv::Widget* page = widget("task_state_" + std::to_string(i))) page->setVisible(false);
  // The total is read once per opening and serves only as the right-hand number of the
  // remaining-attempts text. The left-hand number comes from the day's record, and that one
  // decides whether attempts are left.
  if (RiChangFuBenController* daily = RiChangFuBenController::instance())
    total_ = static_cast<int64_t>(daily->getTheAllTimeByType(4).value_or(0));
  if (taskController* c = taskController::instance()) c->setPanel(traits().uiName, this);
  if (!args.empty()) update(args.front().asInt());
}

// Clears the controller's pointer to this view, which would otherwise dangle after destruction.
// Going through traits() lets the twin clear its own entry and not that of the experience panel.
void HudExpTask::dtor() {
  if (taskController* c = taskController::instance()) c->setPanel(traits().uiName, nullptr);
}

// An NPC id that is not in the table sets the module type to 0 and stops here, so nothing is
// requested or painted for it.
void HudExpTask::update(int64_t npcId) {
  auto it = taskConst::NPC_TAKS_KEY().find(npcId);
  moduleType_ = it == taskConst::NPC_TAKS_KEY().end() ? 0 : it->second;
  taskController* c = taskController::instance();
  if (!c || it == taskConst::NPC_TAKS_KEY().end()) return;
  // The day's record may have come before the panel opened: it shows at
  // once; until one has come the panel asks for it and waits for its push.
  if (c->initRC(moduleType_))
    c->initRCTask(moduleType_, 1);
  else
    updateInfo(moduleType_);
}

// Reads field 1 of the day's record afresh at each call, so the handlers judge by the latest push
// and not by the painted text. Without a controller it gives 0, which the callers treat as no
// attempts left.
int64_t HudExpTask::remaining() const {
  taskController* c = taskController::instance();
  return c ? c->getRCTaskData(moduleType_).get(Key(int64_t(1))).asInt() : 0;
}

// Repaints from the controller's record, both on a push and straight from update. A push for
// another module type is ignored, since one panel shows one type at a time. From the record it
// uses field 1 for attempts left, field 3 for the current task id, and "state" for the page to
// show.
void HudExpTask::updateInfo(int64_t type) {
  taskController* c = taskController::instance();
  if (!c || type != moduleType_) return;
  const Value rec = c->getRCTaskData(type);
  const int64_t current = rec.get(Key(int64_t(3))).asInt();
  auto def = taskConst::DEF_TASK_ID().find(type);
  // When the record names no current task, the default task id of the module type stands in, so
  // that accepting has an id to send. If the type has no default either, the id is 0.
  taskId_ = current != 0 ? current : (def == taskConst::DEF_TASK_ID().end() ? 0 : def->second);
  if (qv::Widget* d = widget("desc")) d->setText(core::Common::lang(traits().languageText));
  const int64_t left = rec.get(Key(int64_t(1))).asInt();
  if (qv::Widget* r = widget("remain"))
    r->setText("今日剩余次数:" + colourText(std::to_string(left) + "/" + std::to_string(total_), left > 0));
  const int state = static_cast<int>(rec.get("state").asInt());
  // At most one page shows: state 2 shows task_state_2 and hides the other two. A state outside 1
  // to 3 hides them all.
  for (int i = 1; i <= 3; ++i)
    if (qv::Widget* page = widget("task_state_" + std::to_string(i))) page->setVisible(i == state);

  HudController* hud = HudController::instance();
  // Back in the state where a task can be accepted, the mark is cleared. This re-arms the
  // automatic departure at the end of this method for the next accepted task.
  if (hud && state == taskConst::RC_TASK_STATE_ACPET) hud->setModuleValue(MT::MODULE_TYPE_MARKEXPTASKTAG, traits().markKey, 0);

  awards_.clear();
  // Awards come from the config step that fits the player's level, not from the record. The at()
  // lookup throws on an absent key, so a stageKey in the traits must exist in TASK_UTYPE_ID.
  const Value rows = ConfigManager::getTaskStepData(taskConst::TASK_UTYPE_ID().at(traits().stageKey));
  const taskController::Stage stage = taskController::getTheStageByLevel(rows);
  const Value row = rows.get(stage.index);
  const Value types = row.get("prize_type"), ids = row.get("prize_id"), amounts = row.get("prize_amount");
  // Type, id and amount are parallel lists counted from 1, and the length of the type list drives
  // the loop. Amounts are multiplied by the festival factor: 100 under a factor of 2 shows as 200.
  for (size_t i = 1; i <= types.size(); ++i) {
    const int64_t k = static_cast<int64_t>(i);
    awards_.push_back({types.get(k).asInt(), ids.get(k).asInt(),
                       amounts.get(k).asNumber() * FestivalController::get_task_double()});
  }
  showAwards(*this, awards_, bind(&HudExpTask::onAward));

  // Sends the player off automatically once per accepted task. The mark is set before go() because
  // go() closes the panel; when it is reopened with the task still running, the mark is 1 and the
  // panel stays up. This must remain the last step, after all painting.
  if (hud && state == taskConst::RC_TASK_STATE_YIJIE &&
      hud->getModuleValue(MT::MODULE_TYPE_MARKEXPTASKTAG, traits().markKey) != 1) {
    hud->setModuleValue(MT::MODULE_TYPE_MARKEXPTASKTAG, traits().markKey, 1);
    go();
  }
}

// Either condition suffices. With needs of VIP 4 and 2 reincarnations, a VIP 0 player with 2
// reincarnations passes, as does a VIP 4 player with none.
bool HudExpTask::passesGate() const {
  const MainPlayData& me = MainPlayData::instance();
  return me.getVip() >= traits().needVip || me.getmetemLevel() >= traits().needReincarnation;
}

// Explains the gate and offers both ways to meet it, one per button; either choice also closes the
// panel. The format must hold two placeholders, the VIP level first and the reincarnation count
// second. The name is copied because the callbacks run later, when this view may be gone.
void HudExpTask::gateDialog(const char* format) {
  const std::string name = traits().uiName;
  TipController::instance().showConfirm(
      "", fill(format, {std::to_string(traits().needVip), std::to_string(traits().needReincarnation)}), "开通VIP",
      "提升转生",
      [name] {
        TransportUtil::instance().split_event_by_str("@use,3,1001,1");
        core::UI::instance().close(name);
      },
      [name] {
        TransportUtil::instance().split_event_by_str("@use,3,103,1");
        core::UI::instance().close(name);
      });
}

// Checks the gate first, then the attempts, and asks for confirmation before anything is sent. The
// price in the text is attempts left times price per attempt: 3 left at 20 each reads 60. It is
// for display only, as the request carries just the module type, captured by value so that a later
// change of the panel cannot alter it.
void HudExpTask::onOneKey(const qv::EventArgs&) {
  if (!passesGate()) {
    gateDialog("达到VIP%s或者完成%s转可使用一键完成");
    return;
  }
  const int64_t left = remaining();
  if (left <= 0) {
    TipController::instance().showTip(kNoAttempts);
    return;
  }
  const int64_t type = moduleType_;
  const std::string name = traits().uiName;
  TipController::instance().showConfirm("", fill(traits().oneKeyText, {std::to_string(left * traits().ingotsPerAttempt)}),
                                        "确定", "取消",
                                        [type, name] {
                                          if (taskController* c = taskController::instance()) c->one_key_finish(type);
                                          core::UI::instance().close(name);
                                        },
                                        nullptr);
}

void HudExpTask::onAccept(const qv::EventArgs&) {
  if (remaining() <= 0) {
    TipController::instance().showTip(kNoAttempts);
    return;
  }
  if (taskController* c = taskController::instance()) c->send_accept_day_task(taskId_);
}

void HudExpTask::onQuick(const qv::EventArgs&) {
  if (!passesGate()) {
    gateDialog("达到VIP%s或者完成%s转可使用快速");
    return;
  }
  // The task id is fixed at the moment of the tap, so the confirmed request concerns the task the
  // dialog was opened for, even if a push changes taskId_ meanwhile.
  const int64_t task = taskId_;
  const std::string name = traits().uiName;
  TipController::instance().showConfirm("", fill(traits().quickText, {std::to_string(traits().ingotsPerAttempt)}), "确定",
                                        "取消",
                                        [task, name] {
                                          if (taskController* c = taskController::instance())
                                            c->send_quick_finish_day_task(task);
                                          core::UI::instance().close(name);
                                        },
                                        nullptr);
}

// Picks the way to travel from the type of the task's first requirement: 14 runs a fixed transport
// event, 8 teleports to an activity, and anything else teleports to the task's own target. The
// panel closes in every case, even when there is no scene controller and no travel starts.
void HudExpTask::go() {
  const Value req = ConfigManager::getTask(L(taskId_)).get("req").get(1);
  const int64_t kind = req.get("type").asInt();
  if (kind == 14) {
    TransportUtil::instance().split_event_by_str("@use,3,2200,1");
  } else if (SceneController* scene = SceneController::instance()) {
    if (kind == 8)
      scene->onActivityTeleport(4);
    else
      scene->onTaskTeleport(taskId_);
  }
  close();
}

void HudExpTask::onGoto(const qv::EventArgs&) { go(); }

void HudExpTask::onSubmit(const qv::EventArgs&) {
  if (taskController* c = taskController::instance()) c->send_submit_day_task(taskId_, 1);
}

void HudExpTask::onAward(const qv::EventArgs& e) {
  if (!e.sender) return;
  const size_t i = static_cast<size_t>(e.sender->getIntParam("award"));
  // The parameter counts from 1 and the vector from 0. The range check also covers a widget
  // without a usable number and a list that has become shorter since the tile was painted.
  if (i >= 1 && i <= awards_.size()) TipController::instance().showAwardTips(awards_[i - 1]);
}

// ------------------------------------------------------------- dragon hill

void HudDragonTask::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/HudDragonTask.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btnClose", bind(&HudDragonTask::onClose)},
                                            {"submitTask", bind(&HudDragonTask::onSubmit)}});
}

// Only the last digit counts, folded into groups of three: ids ending in 1, 4 or 7 give slot 1,
// those ending in 5 give 5 % 3 = 2, and those ending in 6 give 0, which becomes 3.
int64_t HudDragonTask::slotOf(int64_t taskId) {
  const int64_t s = (taskId % 10) % 3;
  return s == 0 ? 3 : s;
}

void HudDragonTask::active(const ViewArgs& args) {
  BaseView::active(args);
  state_ = 0;
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& rec) {
    // Module changes are broadcast for all types, hence the filter. The task id test skips a
    // change that arrives before a task has been chosen, when there is no config row to measure
    // progress against.
    if (rec.get("type").asInt() == MT::MODULE_TYPE_DRAGON_HILL && taskId_ != 0) refresh();
  });
  if (!args.empty()) update(args.front().asInt());
}

// An NPC without a dragon task leaves the panel as it is.
void HudDragonTask::update(int64_t npcId) {
  auto it = taskConst::DragonTaskType().find(npcId);
  if (it != taskConst::DragonTaskType().end()) updateInfo(it->second);
}

// Loads what depends only on the task: slot, title, config row and awards. The part that changes
// with progress is left to refresh(), which relies on slot_, row_ and awards_ and so must be
// called last.
void HudDragonTask::updateInfo(int64_t taskId) {
  taskId_ = taskId;
  slot_ = slotOf(taskId);
  static const char* const titles[] = {"ui/title/slzl.png", "ui/title/sltb.png", "ui/title/slsw.png"};
  if (qv::Widget* t = widget("title")) t->setPicture(titles[slot_ - 1]);
  row_ = ConfigManager::getTask(L(taskId));
  // Integer division makes this match ids 1800000 to 1809999. Those tasks use the alternative
  // award list once the server merge count reaches 3; other ids keep the normal list.
  const bool third = taskId / 10000 == 180 && GameData::instance().getServerMergetCnt() >= 3;
  const Value list = row_.get(third ? "award_3" : "award");
  awards_.clear();
  for (size_t i = 1; i <= list.size(); ++i) {
    const Value a = list.get(static_cast<int64_t>(i));
    awards_.push_back({a.get("type").asInt(), a.get("id").asInt(), a.get("num").asNumber()});
  }
  refresh();
}

// Derives the state from the module record: 0 means already taken, 1 means the goal is not
// reached, 2 means ready to submit. onSubmit relies on this value. Per slot the record holds
// progress under the slot number and the taken flag ten higher, so slot 2 reads fields 2 and 12.
void HudDragonTask::refresh() {
  const Value rec = MainPlayData::instance().getModuleData(MT::MODULE_TYPE_DRAGON_HILL);
  const int64_t need = row_.get("req").get(1).get("num").asInt();
  // Progress is capped at the goal for display: 12 kills against a need of 10 show as 10/10.
  const int64_t progress = std::min(rec.get(Key(slot_)).asInt(), need);
  const bool taken = rec.get(Key(10 + slot_)).asInt() != 0;
  const int64_t left = taken ? 0 : 1;
  state_ = taken ? 0 : (progress >= need ? 2 : 1);
  if (qv::Widget* b = widget("submitTask")) b->setVisible(left > 0);
  const std::string des = row_.get("des").toText();
  // The text ids for slots 1 to 3 are consecutive, 219 to 221.
  if (qv::Widget* d = widget("desc"))
    d->setText(core::Common::lang(218 + slot_) + "<br/>任务目标:" + des + "<br/>今日剩余次数:" + std::to_string(left));
  if (qv::Widget* p = widget("progress"))
    p->setText(des + ":" + colourText(std::to_string(progress) + "/" + std::to_string(need), progress >= need));
  showAwards(*this, awards_, [this](BaseView&, const qv::EventArgs& e) {
    const size_t i = e.sender ? static_cast<size_t>(e.sender->getIntParam("award")) : 0;
    if (i >= 1 && i <= awards_.size()) TipController::instance().showAwardTips(awards_[i - 1]);
  });
}

// A full bag is checked only when the task is ready, and it is the one case that keeps the panel
// open, so the player can make room and submit again. The other branches end in close(). The
// request names the slot, not the task id.
void HudDragonTask::onSubmit(const qv::EventArgs&) {
  auto& tips = TipController::instance();
  if (state_ == 0) {
    tips.showTip("今日剩余次数不足");
  } else if (state_ == 1) {
    tips.showTip("未满足任务条件");
  } else if (BagController::pakageIsFull()) {
    tips.showTip("背包容量不足");
    return;
  } else {
    core::Network::instance().sendMsg("take_dragon_hill_task", {L(slot_)});
  }
  close();
}

}  // namespace game
