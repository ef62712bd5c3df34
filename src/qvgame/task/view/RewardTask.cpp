/*
 * Shows the list of bounty tasks, the details of the selected one and a ladder of extra awards
 * earned by score. The controller's rows are copied into the page; a 1-based selection picks the
 * row that the right side and the buttons work on. Buttons only send requests or start a journey
 * and change no progress here. The page repaints when a change of its module is announced. Going
 * to a task closes the page first, so the gathering that may follow runs on copied values alone.
 */
#include "qvgame/task/view/RewardTask.h"

#include "config/ItemData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/TimerManager.h"
#include "core/net/Network.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/vo/InteractiveVo.h"
#include "qvgame/task/taskController.h"
#include "qvgame/tequan/tequanController.h"
#include "qvgame/task/view/taskViewKit.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.task.view.RewardTask", RewardTask);
CLIENT_REGISTER_UI("RewardTask", {.filename = "qvgame.task.view.RewardTask", .ctrl = "taskController", .order = core::UI_ORDER_FRAME, .sys_id = 9200});

namespace {
using namespace taskViewKit;
using core::Value;
constexpr int64_t kExperience = 7;
constexpr int64_t kExperienceBase = 8;  // the award type whose count function is the experience base
// The jump links of the gathering tasks, and how the gathering after the teleport runs.
constexpr int64_t kHerbLink = 12, kMineLink = 13;
// The first is the time handed to the scene with the pending link, the second the period of the
// gathering timer.
constexpr double kLinkSeconds = 3, kGatherSpacing = 1.5;
}  // namespace

void RewardTask::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/RewardTask.ui");
  v.set("TITLE_NAME", "赏金任务");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btn_go", bind(&RewardTask::onGo)},
                                            {"btn_quick", bind(&RewardTask::onQuick)},
                                            {"btn_finish", bind(&RewardTask::onFinish)},
                                            {"btnClose", bind(&RewardTask::onClose)}});
}

taskController* RewardTask::ctrl() const { return taskController::instance(); }

// Appends the condition text that fits the player's reincarnation count. Below 9 the loop keeps
// the last key not above the count, which needs the keys to come in ascending order: with keys 0,
// 3 and 6, a count of 4 picks 3. From 9 upwards only key 9 is used, so a count of 12 also reads
// it. When nothing fits, the plain destination text is returned.
std::string RewardTask::describe(const taskConst::RewardTaskRow& row) {
  std::string out = row.dest;
  if (row.condition.empty()) return out;
  const int64_t r = MainPlayData::instance().getmetemLevel();
  const std::pair<std::string, int64_t>* pick = nullptr;
  if (r >= 9) {
    auto it = row.condition.find(9);
    if (it != row.condition.end()) pick = &it->second;
  } else {
    for (const auto& [k, v] : row.condition)
      if (k <= r) pick = &v;
  }
  return pick ? out + pick->first : out;
}

// The count turns green once the target is reached and is red before: 3/5 is red, 5/5 green.
std::string RewardTask::progressText(const taskConst::RewardTaskRow& row, int64_t p) {
  const char* colour = p >= row.target ? "#00ff00" : "#ff0000";
  return "<font align = 'left'>" + describe(row) + "<font color = " + colour + ">（" + std::to_string(p) + "/" +
         std::to_string(row.target) + "）</font></font>";
}

// A claimed task always shows as full, whatever its counter says, so a target of 5 reads 5/5 after
// claiming. Without a controller the progress is 0.
int64_t RewardTask::shownProgress(const taskConst::RewardTaskRow& row) const {
  taskController* c = ctrl();
  if (!c) return 0;
  return c->isHasGetAward(row.id) ? row.target : c->getRTTaskPro(row.id);
}

// Returns null when the selection lies outside the list, for instance when there are no rows. The
// pointer refers into rows_, so it goes stale as soon as refresh() replaces the rows; use it at
// once and do not store it.
const taskConst::RewardTaskRow* RewardTask::current() const {
  if (selected_ < 1 || selected_ > static_cast<int>(rows_.size())) return nullptr;
  return &rows_[static_cast<size_t>(selected_ - 1)];
}

void RewardTask::active(const ViewArgs& args) {
  BaseView::active(args);
  selected_ = 1;
  if (taskController* c = ctrl()) rows_ = c->getRewardTaskShowData();
  if (auto* list = dynamic_cast<qv::ListView*>(widget("s_pageview"))) {
    // The handler is bound before the count is set, because the items created by the new count are
    // filled through this event.
    bindEvent(list, "ItemAdd", bind(&RewardTask::onListItem));
    list->setItemCount(0);
    list->setItemCount(static_cast<int>(rows_.size()));
  }
  for (int i = 1; i <= static_cast<int>(taskConst::RwardProb().size()); ++i) {
    if (qv::Widget* icon = child(widget("award_" + std::to_string(i)), "icon")) {
      // Stores the ladder step on the icon, counted from 1, for onLadderTap to read back.
      icon->setIntParam("tier", i);
      bindEvent(icon, "Clicked", bind(&RewardTask::onLadderTap));
    }
  }
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& rec) {
    if (rec.get("type").asInt() == GameConsts::MODULE_TYPE::MODULE_TYPE_METEM_TASK) refresh();
  });
  refreshRight();
  refreshLadder();
}

// Fetches the rows again before any painting, since the right side and the list items both read
// rows_. The selection is a position and is kept, so the player stays on the same line of the
// list.
void RewardTask::refresh() {
  if (taskController* c = ctrl()) rows_ = c->getRewardTaskShowData();
  refreshRight();
  refreshLadder();
  if (auto* list = dynamic_cast<qv::ListView*>(widget("s_pageview"))) list->refreshItems();
}

// Serves both new and refreshed items, so every property is set both ways: a claimed mark or
// highlight must also be removed when it no longer applies. Only the name and score are disabled
// for a claimed task; the item itself keeps its click handler and can still be selected.
void RewardTask::fillItem(qv::Widget* item, int index) {
  if (!item || index < 1 || index > static_cast<int>(rows_.size())) return;
  const auto& row = rows_[static_cast<size_t>(index - 1)];
  const bool claimed = ctrl() && ctrl()->isHasGetAward(row.id);
  qv::Widget* name = child(item, "name");
  qv::Widget* score = child(item, "score");
  setText(name, progressText(row, shownProgress(row)));
  setText(score, "（" + std::to_string(row.score) + "赏金积分）");
  setShown(child(item, "finish"), claimed);
  if (name) setWidgetEnabled(name, !claimed);
  if (score) setWidgetEnabled(score, !claimed);
  setShown(child(item, "select"), index == selected_);
  item->setIntParam("index", index);
  bindEvent(item, "Clicked", bind(&RewardTask::onItemTap));
}

// List events count from 0, while the page counts from 1 throughout.
void RewardTask::onListItem(const qv::EventArgs& e) { fillItem(e.item, e.index + 1); }

void RewardTask::onItemTap(const qv::EventArgs& e) {
  if (!e.sender) return;
  selected_ = static_cast<int>(e.sender->getIntParam("index"));
  refreshRight();
  // The whole list is refreshed, as the highlight must leave the old item as well as appear on the
  // new one.
  if (auto* list = dynamic_cast<qv::ListView*>(widget("s_pageview"))) list->refreshItems();
}

void RewardTask::refreshRight() {
  const taskConst::RewardTaskRow* row = current();
  if (!row || !ctrl()) return;
  setText(widget("target_txt"), progressText(*row, shownProgress(*row)));
  for (int i = 1; i <= kAwardTiles; ++i) {
    qv::Widget* tile = widget("item_" + std::to_string(i));
    qv::Widget* icon = child(tile, "icon");
    qv::Widget* count = child(tile, "count");
    const size_t k = static_cast<size_t>(i - 1);
    if (k >= row->item_types.size()) {
      // A tile beyond the row's awards is emptied by hand; otherwise it would still show an award
      // of the task selected before.
      setShown(icon, false);
      setText(count, "");
      continue;
    }
    const int64_t type = row->item_types[k];
    // The amounts may be fewer than the types; a missing one counts as 0 instead of reading past
    // the end.
    const int64_t num = k < row->nums.size() ? row->nums[k] : 0;
    setShown(icon, true);
    if (icon) icon->setPicture(ConfigManager::getItemIcon(L(type)));
    // Experience counts in multiples of the experience base of the player's level.
    const Value shown = type == kExperience ? core::UIUtil::getAwardCount(core::Award{kExperienceBase, 0, static_cast<double>(num)})
                                            : core::UIUtil::getFormatNum(static_cast<double>(num));
    setText(count, shown.toText());
  }
  // These two flags choose the buttons. An unfinished, unclaimed task offers going and quick
  // finishing; a finished, unclaimed one offers only the flashing finish button; a claimed one
  // offers none of them.
  const bool finished = ctrl()->getRewardTaskPro(row->id) >= row->target;
  const bool claimed = ctrl()->isHasGetAward(row->id);
  setShown(widget("btn_go"), !finished && !claimed);
  setShown(widget("btn_quick"), !finished && !claimed);
  qv::Widget* finish = widget("btn_finish");
  setShown(finish, finished && !claimed);
  // The one button serves whichever task is selected, so the flash has to be taken off when the
  // selection moves to a task that cannot be claimed.
  if (finish) {
    if (finished && !claimed)
      core::UIUtil::addFlashEffect(finish);
    else
      core::UIUtil::removeFlashEffect(finish);
  }
}

// Paints the score and every step of the award ladder. A step flashes when its score is reached
// and it is unclaimed: with 60 points, steps at 20 and 50 flash until claimed and one at 100 does
// not. onLadderTap tests the same condition, so the two must change together.
void RewardTask::refreshLadder() {
  taskController* c = ctrl();
  if (!c) return;
  const int64_t score = c->getModuleData(101);
  setText(widget("s_curScore"), std::to_string(score));
  const auto& tiers = taskConst::RwardProb();
  core::UIUtil::SectionProValue bar;
  bar.curValue = static_cast<double>(score);
  for (size_t i = 0; i < tiers.size(); ++i) {
    const int tier = static_cast<int>(i + 1);
    qv::Widget* tile = widget("award_" + std::to_string(tier));
    qv::Widget* icon = child(tile, "icon");
    if (icon) icon->setPicture(ConfigManager::getItemIcon(L(tiers[i].prize)));
    setText(child(tile, "num"), std::to_string(tiers[i].num));
    setText(child(tile, "score"), std::to_string(tiers[i].score) + "积分");
    const bool claimed = c->hasGetExtraAward(tier);
    setShown(child(tile, "hasget"), claimed);
    if (icon) {
      if (!claimed && score >= tiers[i].score)
        core::UIUtil::addFlashEffect(icon, 1.2f, 1.2f);
      else
        core::UIUtil::removeFlashEffect(icon);
    }
    // Thresholds and bar widgets are added in pairs, so that the same index means the same step in
    // both lists when the sectioned bar is drawn after the loop.
    bar.proValue.push_back(static_cast<double>(tiers[i].score));
    bar.proBars.push_back(child(widget("probg"), "pro_" + std::to_string(tier)));
  }
  core::UIUtil::setSectionProValue(bar);
}

// One tap has two meanings: a step that can be claimed sends the claim, any other shows the tip of
// its prize. Nothing is marked as claimed here; that shows once the controller's data says so.
void RewardTask::onLadderTap(const qv::EventArgs& e) {
  taskController* c = ctrl();
  if (!c || !e.sender) return;
  const int64_t tier = e.sender->getIntParam("tier");
  const auto& tiers = taskConst::RwardProb();
  if (tier < 1 || tier > static_cast<int64_t>(tiers.size())) return;
  const auto& t = tiers[static_cast<size_t>(tier - 1)];
  if (!c->hasGetExtraAward(tier) && c->getModuleData(101) >= t.score) {
    // The second argument tells the requests of this message apart: 3 claims a ladder step, 2
    // finishes a task quickly and 1 submits a finished one. The first is a step number here but a
    // task id in the other two.
    core::Network::instance().sendMsg("metem_task", {L(tier), L(3)});
    return;
  }
  TipController::ItemTip tip;
  tip.item_type = t.prize;
  TipController::instance().showItemCommTips(tip);
}

void RewardTask::onGo(const qv::EventArgs&) {
  const taskConst::RewardTaskRow* row = current();
  if (!row) return;
  const Value link = ConfigManager::getConfig("JumplinkData", L(row->jumpId));
  // A task without a usable jump entry does nothing, and the page stays open.
  if (!link.isTable() || link.get("jump_id").toText().empty()) return;
  // What the closing destroys is copied first: the page goes with its window.
  const std::string jump = link.get("jump_id").toText();
  const int64_t id = row->id, target = row->target, jumpId = row->jumpId;
  close();  // the page stands in its own window
  TransportUtil::instance().split_event_by_str(jump);
  if (jumpId != kHerbLink && jumpId != kMineLink) return;
  // The gathering tasks: once the player lands, gather what is left to do,
  // one object every 1.5 seconds (at least once).
  SceneController* scene = SceneController::instance();
  if (!scene) return;
  scene::PendingLink after;
  after.elements = {Value(HudDefine::TaskLinkType::callfunc)};
  // Captures plain numbers only, since the page is already closed when this runs. What is left is
  // worked out at that point, not at the tap: target 10 with progress 7 gives 3 rounds, and a
  // finished count still gives 1.
  after.callback = [id, target] {
    taskController* c = taskController::instance();
    const int64_t need = target - (c ? c->getRTTaskPro(id) : 0);
    core::TimerManager::instance().addTimer(
        [](double) {
          // The object is looked up anew in each round, as the one gathered before may be gone. A
          // round that finds none sends nothing but still counts.
          SceneController* s = SceneController::instance();
          if (auto obj = s ? s->getInteractiveByConfigId() : nullptr)
            core::Network::instance().sendMsg("active_mapinteractive", {L(obj->getInteractiveId())});
        },
        kGatherSpacing, static_cast<int>(std::max<int64_t>(1, need)));
  };
  scene->addLinkInfo(std::move(after), kLinkSeconds);
}

void RewardTask::onQuick(const qv::EventArgs&) {
  const taskConst::RewardTaskRow* row = current();
  if (!row) return;
  // The required level itself passes; only lower ones get the message, whose button opens the
  // privilege page.
  if (MainPlayData::instance().getVip() < kQuickFinishVip) {
    TipController::instance().showMessage(
        "提示", "<font color='#ff0000'>VIP" + std::to_string(kQuickFinishVip) + "</font>以上的玩家可以使用快速完成",
        [] { tequanController::openTequanView(tequanConst::PAGETQ); }, "开通VIP");
    return;
  }
  core::Network::instance().sendMsg("metem_task", {L(row->id), L(2)});
}

// Sends the claim for the selected task, and nothing when no row is selected. The page stays open
// and is repainted by the module change.
void RewardTask::onFinish(const qv::EventArgs&) {
  if (const taskConst::RewardTaskRow* row = current()) core::Network::instance().sendMsg("metem_task", {L(row->id), L(1)});
}

}  // namespace game
