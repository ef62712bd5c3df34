/*
 * Drives the side panel with its task list, team page and PK tab. Task rows exist twice, as a
 * graphic half and a text half in two scroll views that are kept at the same offset. A model event
 * or level change starts a short timer, after which refresh() refills the rows in place or, if
 * their number changed, rebuilds them. An optional target row sits above the tasks, and submit
 * arrows that live outside the lists are moved along with their rows in onUpdate. The row widgets
 * are held as raw pointers, so whatever destroys rows must also clear the first-row pointer and
 * the arrow table.
 */
#include "qvgame/hud/view/HudTaskView.h"
#include "qvgame/hud/HudHooks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "config/AttributeConsts.h"
#include "config/TaskDungeonBossData.h"
#include "config/WorldData.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/base/EventBus.h"
#include "core/net/Network.h"
#include "core/sdk/Sdk.h"
#include "core/utils/Color.h"
#include "platform/qv/Actions.h"
#include "platform/qv/RichText.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/hud/model/HudModel.h"
#include "qvgame/hud/view/HudTeamSamllView.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/team/TeamController.h"
#include "qvgame/team/constData/TeamConsts.h"
#include "qvgame/tip/TipController.h"

namespace game {

namespace {
using core::Value;
using namespace HudDefine;
namespace MT = GameConsts::MODULE_TYPE;
namespace PT = GameConsts::PACKAGE_TYPE;

// The two daily kinds whose rows show a submit arrow.
constexpr int kDailyKinds[] = {TASK_TYPE_RC, TASK_TYPE_GX};
// fillRow() shows the arrow in this state and takes it away in any other.
constexpr int kDailyHandIn = TASKSTATE_WANCHENG;
// Automatic play's step that sends the player to the giving NPC.
constexpr int kStepToGivingNpc = 0;

// Nil becomes an empty string and other values their text. A numeric 0 therefore arrives as "0",
// which is why onRowTap() tests for that string too.
std::string str(const Value& v) { return v.isString() ? v.asString() : v.isNil() ? std::string() : v.toText(); }

std::string npcName(int64_t npcId) { return str(ConfigManager::getNpc(Value(npcId)).get("name")); }

// Escapes the text, so callers pass it raw; text escaped beforehand would be escaped twice. The
// colour goes in unchanged.
std::string coloured(const std::string& text, const char* colour) {
  return "<font color='" + std::string(colour) + "'>" + core::UIUtil::escapeMarkup(text) + "</font>";
}

// Accepts null, so nested lookups such as child(child(a, "x"), "y") need no check in between.
qv::Widget* child(qv::Widget* w, const char* name) { return w ? w->getChild(name) : nullptr; }

void setText(qv::Widget* w, const std::string& text) {
  if (w) w->setText(text);
}

// The teleport records of a task: one record or a list of them.
std::vector<Value> teleportRecords(int64_t taskId) {
  const Value rows = ConfigManager::getTaskTelesport(Value(taskId));
  if (!rows.isTable()) return {};
  // A list has something at index 1, a single record has not. The single record is wrapped so that
  // callers can loop in both cases.
  if (rows.get(1).isNil()) return {rows};
  std::vector<Value> out;
  for (size_t i = 1; i <= rows.size(); ++i) out.push_back(rows.get(static_cast<int64_t>(i)));
  return out;
}

HudController* hud() { return HudController::instance(); }
TeamController* team() { return TeamController::instance(); }
void showTeamPage(int page) {
  if (TeamController* t = team()) t->showTeamViewPage(page);
}
// Null when there is no controller or its model is of another type, so the result has to be tested
// before use.
HudModel* hudModel() {
  HudController* h = hud();
  return h ? dynamic_cast<HudModel*>(h->getModel()) : nullptr;
}
}  // namespace

void HudTaskView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/hudRenwu.ui");
  // The three tabs share one handler, which tells them apart by the sender's "id" parameter.
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btn1_renwu", bind(&HudTaskView::OnMenuClick)},
                                            {"btn2_renwu", bind(&HudTaskView::OnMenuClick)},
                                            {"btn3_renwu", bind(&HudTaskView::OnMenuClick)},
                                            {"openBtn_renwu", bind(&HudTaskView::onToggle)}});
}

void HudTaskView::ctor(const ViewOptions&) {
  // The panel keeps to the left edge and to the middle of the screen's height.
  if (qv::Widget* root = ui() ? ui()->getSkinRoot() : nullptr)
    if (qv::Widget* panel = widget("renwuPanel")) {
      // The layout is taken as 720 high. On a root of 800 the extra height is 80, so the panel's y
      // grows by 40.
      const float extraH = root->getHeight() - 720;
      panel->setPosition(engine::Vec2(panel->getPosition().x, panel->getPosition().y + extraH / 2));
    }
  // Remembers the x of the open panel before anything slides it. OpenView() computes both end
  // positions from this value.
  if (qv::Widget* move = widget("moveBg")) homeX_ = move->getPosition().x;
  if (qv::Widget* mark = widget("is_bottom"))
    mark->runAction(qv::RepeatForever::create(
        qv::Sequence::create({qv::FadeIn::create(0.75f), qv::FadeOut::create(0.75f)})));
  for (int kind : kDailyKinds)
    if (qv::Widget* holder = widget("ArrowEffect" + std::to_string(kind))) holder->setVisible(false);
}

void HudTaskView::active(const ViewArgs& args) {
  BaseView::active(args);
  setBtnSelect(1);
  rebuildTeamPage();
  if (qv::Widget* team = widget("btn2_renwu")) core::NodeBindRedDot(kTeamRedDot, team);
  // The key is made from the method and this view. dtor() must build the same key to find the
  // listener again.
  if (HudModel* m = hudModel())
    m->addEventListener(HudModel::kUpdataRenWu, core::HandlerKey::of(&HudTaskView::UpdataRenWu, this),
                        [this] { UpdataRenWu(); });
  // Fills the rows after the refresh delay, so the list is not yet up to date when active()
  // returns.
  UpdataRenWu();
  // onUpdate() keeps the two lists and the arrows aligned, so it must run while the panel is in
  // use.
  enableUpdate(true);
}

void HudTaskView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    const int64_t id = e.get("key").asInt();
    // A level change can affect both the task rows and the target row's level condition. The
    // second attribute touches the target row alone.
    if (id == AttributeConsts::_ROLEATTRIB_LEVEL) {
      UpdataRenWu();
      fillTargetRow();
    } else if (id == AttributeConsts::_ROLEATTRIB_METEM_LEVEL) {
      fillTargetRow();
    }
  });
  auto teamChanged = [this](const Value&) { rebuildTeamPage(); };
  for (core::EventId id : {core::Event::UpdateTeamMember, core::Event::UpdateTeam_BreakUp,
                           core::Event::UpdateTeam_ChangeCaptin, core::Event::UpdateTeam_MemberLeave})
    addGlobalEventHandler(id, teamChanged);
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    const int64_t type = e.get("type").asInt();
    if (type != MT::MODULE_TYPE_TASK_TARGET && type != MT::MODULE_TYPE_MONSTER_TOWER &&
        type != MT::MODULE_TYPE_SKY_GOD_TOWER)
      return;
    // All three module types refresh the target row, but only the target module itself can take
    // the row away below.
    fillTargetRow();
    if (type == MT::MODULE_TYPE_TASK_TARGET && targetShown_ && hud() && !hud()->getTheTargetTaskIsOpen()) {
      // The pointers are cleared with the widgets, because rebuild() reuses any target row that is
      // not null. layoutLists() then closes the gap, for which targetShown_ must already be false.
      if (targetGraphic_) targetGraphic_->destroy();
      if (targetText_) targetText_->destroy();
      targetGraphic_ = targetText_ = nullptr;
      targetShown_ = false;
      layoutLists();
    }
  });
  addGlobalEventHandler(core::Event::DisconnectEvent, [this](const Value&) {
    // The team data is cleared first, since the page is rebuilt from what the controller holds at
    // that moment.
    if (TeamController* t = team()) t->clearTeamData();
    rebuildTeamPage();
  });
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& e) {
    const int64_t pkg = e.get("package_type").asInt();
    if (pkg == PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL || pkg == PT::PACKAGE_TYPE_EQUIP_NORMAL) fillTargetRow();
  });
  addGlobalEventHandler(core::Event::MapChange, [this](const Value&) {
    // The PK button is hidden at every map change. If its page was open and the new state does not
    // allow it, the panel falls back to the task tab.
    if (qv::Widget* pk = widget("btn3_renwu")) pk->setVisible(false);
    if (hud() && !hud()->canshowPkList() && page_ == 3) setBtnSelect(1);
  });
}

qv::ScrollView* HudTaskView::graphicList() const { return dynamic_cast<qv::ScrollView*>(widget("renwuList")); }
qv::ScrollView* HudTaskView::textList() const { return dynamic_cast<qv::ScrollView*>(widget("renwuList_text")); }

// ------------------------------------------------------------------ refresh

void HudTaskView::UpdataRenWu() {
  // The work is put off by kRefreshDelay, with the handle of the last timer passed back in. The
  // handle is reset before refresh() runs, so it does not name a timer that has already fired.
  refreshTimer_ = core::TimerManager::instance().delayUpdate(refreshTimer_, kRefreshDelay, [this](double) {
    refreshTimer_ = core::kNoTimer;
    refresh();
  });
}

void HudTaskView::refresh() {
  HudModel* m = hudModel();
  if (!m) return;
  ++refreshes_;
  const std::vector<int64_t> order = m->getOrder();
  // With an unchanged row count the widgets are reused, which keeps the scroll position. Any other
  // count needs new rows and a new layout.
  if (order.size() != rows_.size()) return rebuild(order);
  for (size_t i = 0; i < rows_.size(); ++i) {
    // A reused row may now show another task, while its widgets keep the name they got when
    // cloned. To find a row go by taskId, as rowGraphic() and rowText() do, not by the widget
    // name.
    rows_[i].taskId = order[i];
    if (const TaskEntry* e = m->getTaskById(order[i])) fillRow(rows_[i], *e, i == 0);
  }
  updateArrows();
}

void HudTaskView::clearRows() {
  for (Row& r : rows_) {
    if (r.graphic) r.graphic->destroy();
    if (r.text) r.text->destroy();
  }
  rows_.clear();
  // Pointed into a row that has just been destroyed. showZhuXianEffect() and onRowTap() test it
  // for null.
  firstRow_ = nullptr;
}

void HudTaskView::rebuild(const std::vector<int64_t>& order) {
  ++rebuilds_;
  HudModel* m = hudModel();
  qv::ScrollView* graphics = graphicList();
  qv::ScrollView* texts = textList();
  qv::Widget* gTempl = widget("renwuBase");
  qv::Widget* tTempl = widget("renwuBase2");
  // Everything needed is checked before the old rows are touched, so an incomplete layout leaves
  // the list as it was.
  if (!m || !graphics || !texts || !gTempl || !tTempl) return;
  // The target row stays alive while the lists are emptied.
  engine::RefPtr<qv::Widget> keepG(targetGraphic_), keepT(targetText_);
  if (targetGraphic_) targetGraphic_->removeFromParent();
  if (targetText_) targetText_->removeFromParent();
  clearRows();
  // The arrow table points at row widgets that clearRows() has destroyed. It is emptied before the
  // new rows are filled, because fillRow() enters the arrows that still apply.
  for (auto& [kind, pair] : arrows_) core::UIUtil::removeArrowEffect(pair.second);
  arrows_.clear();
  for (size_t i = 0; i < order.size(); ++i) {
    Row row;
    row.taskId = order[i];
    row.graphic = gTempl->clone("renwu_" + std::to_string(order[i]));
    row.text = tTempl->clone("renwu_text_" + std::to_string(order[i]));
    row.graphic->setVisible(true);
    row.text->setVisible(true);
    graphics->addItemChild(row.graphic);
    texts->addItemChild(row.text);
    // Filled before it is stored, so fillRow() works on a local Row here. Nothing bound there may
    // keep a reference to it.
    if (const TaskEntry* e = m->getTaskById(order[i])) fillRow(row, *e, i == 0);
    rows_.push_back(row);
  }
  targetShown_ = false;
  if (hud() && hud()->getTheTargetTaskIsOpen()) {
    // The target row is cloned once and then reused by later rebuilds, until the target closes and
    // it is destroyed.
    if (!targetGraphic_) {
      if (qv::Widget* t = widget("target_task_view")) targetGraphic_ = t->clone("target_row");
      if (qv::Widget* t = widget("target_task_view2")) targetText_ = t->clone("target_row_text");
    }
    if (targetGraphic_ && targetText_) {
      targetGraphic_->setVisible(true);
      targetText_->setVisible(true);
      graphics->addItemChild(targetGraphic_);
      texts->addItemChild(targetText_);
      // Must be set before fillTargetRow(), which returns at once while the row counts as not
      // shown.
      targetShown_ = true;
      fillTargetRow();
    }
  } else {
    if (targetGraphic_) targetGraphic_->destroy();
    if (targetText_) targetText_->destroy();
    targetGraphic_ = targetText_ = nullptr;
  }
  // Runs after all rows are in the lists, because the content height depends on their number. The
  // arrows follow last, as they read the new row positions.
  layoutLists();
  updateArrows();
}

void HudTaskView::layoutLists() {
  qv::ScrollView* graphics = graphicList();
  qv::ScrollView* texts = textList();
  qv::Widget* templ = widget("renwuBase");
  if (!graphics || !texts || !templ) return;
  const float rowH = templ->getHeight();
  std::vector<std::pair<qv::Widget*, qv::Widget*>> ordered;
  // The target row takes the top place, although it was added to the lists after the task rows.
  if (targetShown_) ordered.emplace_back(targetGraphic_, targetText_);
  for (const Row& r : rows_) ordered.emplace_back(r.graphic, r.text);
  // The content is never lower than the list itself, so a few rows still start at the top. With
  // rows of 80 in a list of 200, four rows give a total of 320 and centres at 280, 200, 120 and
  // 40. Two rows give a total of 200 and centres at 160 and 80.
  const float total = std::max(graphics->getHeight(), rowH * static_cast<float>(ordered.size()));
  for (qv::ScrollView* list : {graphics, texts}) list->setInnerContainerSize(engine::Size(list->getWidth(), total));
  float y = total - rowH / 2;
  for (auto& [g, t] : ordered) {
    if (g) g->setPosition(engine::Vec2(graphics->getWidth() / 2, y));
    if (t) t->setPosition(engine::Vec2(texts->getWidth() / 2, y));
    y -= rowH;
  }
  graphics->jumpToTop();
  texts->jumpToTop();
  // Both lists have just been moved to the top. Recording that offset keeps syncLists() from
  // taking the jump for a scroll by the player.
  lastOffset_ = 0;
  placeBottomMark();
}

void HudTaskView::placeBottomMark() {
  qv::Widget* mark = widget("is_bottom");
  if (!mark) return;
  const size_t n = rows_.size();
  // The mark appears from three rows on, counting the target row: target plus two tasks, or three
  // tasks. Inside an instance it stays hidden.
  mark->setVisible(!inFuben_ && ((targetShown_ && n >= 2) || (!targetShown_ && n >= 3)));
}

// ------------------------------------------------------------------ one row

void HudTaskView::fillRow(Row& row, const TaskEntry& e, bool first) {
  const Value cfg = ConfigManager::getTask(Value(e.taskid));
  // State label.
  std::string state;
  // This one row has its own wording in the buy state. The others take theirs from the state
  // table, and a state that is unknown or empty there shows no label.
  if (e.taskid == kSweepRow && e.state == TASKSTATE_BUY) {
    state = "[可扫荡]";
  } else if (auto it = TaskStateDest().find(e.state); it != TaskStateDest().end() && !it->second.empty()) {
    state = "[" + it->second + "]";
  }
  // Comes after the label is chosen, so a task with "show" set has no state label whatever its
  // state is.
  if (cfg.get("show").truthy()) state.clear();
  setText(child(row.text, "state"), state);
  // Name, with the task id in desktop builds.
  std::string name = e.name;
  if (core::sdk::Sdk::isWin32()) name += std::to_string(e.taskid);
  qv::Widget* nameLabel = child(row.text, "name");
  setText(nameLabel, name);
  // Title picture and label of the kind.
  qv::Widget* titleBg = child(row.graphic, "title_bg");
  if (auto it = TaskTypeBg().find(e.ttype); it != TaskTypeBg().end()) {
    if (titleBg) titleBg->setPicture(it->second.picture);
    if (nameLabel && core::Color::COLOR_TASK.has(it->second.colour)) {
      const engine::Color3B c = core::Color::COLOR_TASK[it->second.colour];
      nameLabel->setTextColour(core::Color::rgb(c.r, c.g, c.b));
    }
  }
  auto dest = TaskTypeDest().find(e.ttype);
  setText(child(titleBg, "title"), dest == TaskTypeDest().end() ? std::string() : dest->second);
  // Kept for the flash effect, which runs on the first row no matter which task stands there.
  if (first) firstRow_ = row.graphic;
  fillGoal(row, e, cfg);
  bindRowTap(row);
  // Fly shoe.
  // The shoe lies in the text layer, which lies over the graphic one and takes
  // the row's taps: there its own tap reaches it.
  qv::Widget* shoe = child(row.text, "fly_shose");
  if (shoe) {
    // Rows are refilled in place, so the shoe may still carry the visibility and flash of the task
    // shown before. It starts hidden and is switched on again below if it applies.
    shoe->setVisible(false);
    core::UIUtil::removeFlashEffect(shoe);
    const int64_t id = e.taskid;
    bool teleportable = false;
    // A task can be flown to only in states that have a record of their own: the record's idx must
    // equal the current state.
    for (const Value& r : teleportRecords(e.taskid))
      if (r.get("idx").asInt() == e.state) teleportable = true;
    if (teleportable) {
      shoe->setVisible(true);
      // The handler keeps the task id instead of the row, since rows may be destroyed or given to
      // another task.
      bindEvent(shoe, "Clicked", [id](BaseView& v, const qv::EventArgs&) { static_cast<HudTaskView&>(v).onShoeTap(id); });
      auto* scene = SceneController::instance();
      const Value rec = scene ? scene->teleport().getTaskDataByType(e.taskid) : Value();
      auto& player = MainPlayData::instance();
      // The flash draws attention to the first row's shoe only, and only while the goal is on
      // another map and the player's level is not above kShoeFlashLevel.
      if (first && !rec.isNil() && rec.get("mapid").asInt() != player.mapId && player.getLevel() <= kShoeFlashLevel)
        core::UIUtil::addFlashEffect(shoe, 0.9f, 0.9f, 0, 0, "shoseflash.png");
    }
    // With "showfly" the shoe appears even without a matching teleport record, and its tap does
    // the same as a tap on the row.
    if (cfg.get("showfly").truthy()) {
      shoe->setVisible(true);
      bindEvent(shoe, "Clicked", [id](BaseView& v, const qv::EventArgs&) { static_cast<HudTaskView&>(v).onRowTap(id); });
    }
  }
  // Submit arrow of the daily kinds.
  for (int kind : kDailyKinds) {
    if (e.ttype != kind) continue;
    // The holder belongs to the panel, not to the row. updateArrows() therefore has to move it
    // when the list scrolls.
    qv::Widget* holder = widget("ArrowEffect" + std::to_string(kind));
    if (!holder) continue;
    if (e.state == kDailyHandIn) {
      // Refreshes pass here again and again, so the effect is added only if this kind has none
      // yet. The row pointer below is stored each time, as the task may have moved to another row.
      if (!arrows_.count(kind)) core::UIUtil::addArrowEffect(holder, 0, 0, "a_task_submit.png");
      holder->setVisible(true);
      arrows_[kind] = {row.graphic, holder};
    } else {
      // The entry leaves the table together with the effect, so a later hand-in state adds the
      // effect anew.
      core::UIUtil::removeArrowEffect(holder);
      holder->setVisible(false);
      arrows_.erase(kind);
    }
  }
}

// Chooses the goal line by state: a finished task names the NPC to report to, a task not yet taken
// names the one who gives it, and a running one shows its text with a counter. The order matters,
// since the first match wins.
void HudTaskView::fillGoal(Row& row, const TaskEntry& e, const Value& cfg) {
  qv::Widget* destLabel = child(row.text, "dest");
  qv::Widget* numLabel = child(row.text, "num");
  std::string goal, progress;
  const bool dragonHill = e.taskid >= kDragonHillFirst && e.taskid <= kDragonHillLast;
  // Tasks in the dragon hill range skip this case. When finished they go on to the tests below
  // instead of naming the reporting NPC.
  if (e.state == TASKSTATE_WANCHENG && !dragonHill) {
    goal = "回复 ：" + npcName(cfg.get("subNpc").asInt());
  } else if (TaskStateNpc().count(e.state) || e.ttype == TASK_TYPE_SUPER) {
    goal = "寻找 ：" + npcName(cfg.get("pubNpc").asInt());
  } else {
    goal = !e.des.empty() ? e.des.front() : e.req.des;
    // Missing target data counts as 0. With 3 of 10 the text is "(3/10)" in red; from 10 on it
    // turns green.
    const int64_t have = e.target_data.empty() ? 0 : e.target_data.front();
    const bool reached = static_cast<double>(have) >= e.count;
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%lld/%lld)", static_cast<long long>(have), static_cast<long long>(e.count));
    progress = coloured(buf, reached ? "#00ff00" : "#ff0000");
  }
  // Overrides whichever case was chosen above: the configured description replaces the goal and
  // the counter is dropped.
  if (cfg.get("show").truthy()) {
    goal = str(cfg.get("des"));
    progress.clear();
  }
  setText(destLabel, core::UIUtil::escapeMarkup(goal));
  setText(numLabel, progress);
  if (numLabel && destLabel) {
    // The estimate is a fallback. If the panel has its measuring label, the width is taken from
    // that instead, set in the same font size and with the same escaped text as the visible label.
    float width = qv::estimateTextWidth(goal, destLabel->getFontSize());
    if (auto* measure = dynamic_cast<qv::RichText*>(widget("baseLabel_rw"))) {
      measure->setFontSize(destLabel->getFontSize());
      measure->setText(core::UIUtil::escapeMarkup(goal));
      width = measure->getTextWidth();
    }
    // The counter follows directly behind the goal: a label at x = 20 with text 100 wide puts it
    // at 124. It has to be placed again at each fill because the text length changes.
    numLabel->setPosition(engine::Vec2(destLabel->getPosition().x + width + 4, numLabel->getPosition().y));
  }
}

void HudTaskView::bindRowTap(Row& row) {
  // Copied out of the row, because rebuild() passes a local Row that is gone by the time of the
  // tap.
  const int64_t id = row.taskId;
  auto tap = [id](BaseView& v, const qv::EventArgs&) { static_cast<HudTaskView&>(v).onRowTap(id); };
  bindEvent(row.graphic, "Clicked", tap);
  bindEvent(row.text, "Clicked", tap);
}

// Tries three ways in order and stops at the first that fits: the configured link, the activity
// teleport for a first requirement of type 8, and automatic play. The first two need no entry in
// the model.
void HudTaskView::onRowTap(int64_t taskId) {
  const Value cfg = ConfigManager::getTask(Value(taskId));
  // Both an empty link and "0" mean that the task has none.
  if (const std::string link = str(cfg.get("link")); !link.empty() && link != "0") {
    TransportUtil::instance().split_event_by_str(link);
    return;
  }
  if (cfg.get("req").get(1).get("type").asInt() == 8) {
    if (auto* scene = SceneController::instance()) scene->onActivityTeleport(4);
    return;
  }
  HudModel* m = hudModel();
  const TaskEntry* e = m ? m->getTaskById(taskId) : nullptr;
  if (!e) return;
  Value data = Value::table({{"task_id", Value(taskId)}});
  // Without this step automatic play gets just the task id. It is added only in the states in
  // which the player still has to see the giving NPC.
  if (TaskStateNpc().count(e->state)) data.set("step", Value(kStepToGivingNpc));
  AIController::setAIState(AI_STATA_TASK, data);
  // Tapping a task of this kind ends the flash that showZhuXianEffect() started on the first row.
  if (TaskKind(taskId) == TASK_TYPE_ZX && firstRow_) {
    core::UIUtil::stopFlashEffect(child(firstRow_, "flashImg"));
    if (qv::Widget* flash = child(firstRow_, "flashImg")) flash->setVisible(false);
  }
}

void HudTaskView::onShoeTap(int64_t taskId) {
  if (auto* scene = SceneController::instance()) scene->onTaskTeleport(taskId);
}

// Does nothing while the list is empty, since child() passes the null first row through. The flash
// runs until a matching tap in onRowTap() stops it or the row is destroyed.
void HudTaskView::showZhuXianEffect() {
  qv::Widget* flash = child(firstRow_, "flashImg");
  if (!flash) return;
  flash->setVisible(true);
  core::UIUtil::runFlashEffect(flash, 1.01f, 1.1f);
}

// ---------------------------------------------------------- submit arrows

std::vector<int> HudTaskView::arrowsShown() const {
  std::vector<int> out;
  for (const auto& [kind, pair] : arrows_) out.push_back(kind);
  return out;
}

void HudTaskView::updateArrows() {
  qv::ScrollView* graphics = graphicList();
  if (!graphics) return;
  const float h = graphics->getInnerContainerSize().height;
  const float s = graphics->getScrollOffset();
  for (auto& [kind, pair] : arrows_) {
    auto [rowW, holder] = pair;
    if (!rowW || !holder) continue;
    // h minus the row's y is the row's distance from the top of the content, and the scroll offset
    // is added back. With h = 320, a row at 280 and no scrolling, the holder's y is 246 - 40 =
    // 206; scrolled by 50 it is 256. Only y changes.
    holder->setPosition(engine::Vec2(holder->getPosition().x, 246 - (h - rowW->getPosition().y) + s));
  }
}

// Makes the two lists look like one, since the player's drag moves just one of them.
void HudTaskView::syncLists() {
  qv::ScrollView* graphics = graphicList();
  qv::ScrollView* texts = textList();
  if (!graphics || !texts) return;
  const float g = graphics->getScrollOffset(), t = texts->getScrollOffset();
  // Nothing has moved since the last frame, which is the usual case.
  if (g == lastOffset_ && t == lastOffset_) return;
  // Whichever list moved leads; the other follows.
  const float now = g != lastOffset_ ? g : t;
  // Say the last offset was 0 and the text list is now at 30: the graphic list jumps to 30 and 30
  // becomes the new reference. If both have moved, the graphic list decides.
  if (g != now) graphics->jumpToOffset(now);
  if (t != now) texts->jumpToOffset(now);
  lastOffset_ = now;
  if (qv::Widget* mark = widget("is_bottom")) {
    // The mark is meant for a list at rest at its top. Half a unit of tolerance absorbs small
    // remainders of the scrolling.
    if (now <= 0.5f)
      placeBottomMark();
    else
      mark->setVisible(false);
  }
}

void HudTaskView::onUpdate(double) {
  // Lists first: updateArrows() reads the graphic list's offset, which syncLists() may just have
  // changed.
  syncLists();
  if (!arrows_.empty()) updateArrows();
}

// ------------------------------------------------------- open and close

bool HudTaskView::onOpenBtnClick() {
  open_ = !open_;
  OpenView();
  return open_;
}

// Applies open_ without changing it, so it can be called again for the same state.
// onOpenBtnClick() does the switching.
void HudTaskView::OpenView() {
  if (HudController* h = hud()) h->setTaskViewState(open_);
  if (qv::Widget* toggle = widget("openBtn_renwu")) toggle->setScaleX(open_ ? 1 : -1);
  qv::Widget* move = widget("moveBg");
  qv::ScrollView* list = graphicList();
  if (!move) return;
  // The closed position lies one list width to the left: with the home at 0 and a list 250 wide it
  // is -250. Counting from homeX_, not from the current x, gives the right end even if a slide is
  // cut short.
  const float x = open_ ? homeX_ : homeX_ - (list ? list->getWidth() : move->getWidth());
  // Ends a slide still under way, so that two moves do not pull the panel in different directions
  // after a quick second tap.
  move->stopAllActions();
  move->runAction(qv::MoveTo::create(static_cast<float>(kSlideTime), x, move->getPosition().y));
  // The instance's tracking panel slides with the panel.
  HudHooks::trackerSlid()(open_);
}

// ------------------------------------------------------------------- tabs

void HudTaskView::OnMenuClick(const qv::EventArgs& e) {
  // An event without a sender counts as the task tab.
  const int id = e.sender ? static_cast<int>(e.sender->getIntParam("id")) : 1;
  if (id == 2) {
    // A refused team tab goes back to the task tab and returns here, so userBtnSelect() is not
    // told of the tap.
    if (GameData::instance().isCleanScene()) return setBtnSelect(1);
    if (MainPlayData::instance().getLevel() < TeamConsts::MakeTeam_MinLevel) {
      TipController::instance().showTip("等级不足" + std::to_string(TeamConsts::MakeTeam_MinLevel) + "级");
      return setBtnSelect(1);
    }
    // The team page is already open, so this second tap opens the full team view. It starts on the
    // applications if any are waiting, otherwise on the own team.
    if (page_ == 2) {
      const bool pending = team() && team()->isHasAppyOrInvite();
      showTeamPage(pending ? TeamConsts::ViewPage::MakeTeamApplyPage : TeamConsts::ViewPage::MyTeamPage);
    } else {
      rebuildTeamPage();
    }
  }
  setBtnSelect(id);
  if (HudController* h = hud()) h->userBtnSelect(id);
}

// For switching from code: the scene and level checks of OnMenuClick() do not apply, and
// userBtnSelect() is not called.
void HudTaskView::onChangePage(int id) {
  rebuildTeamPage();
  setBtnSelect(id);
}

// Shows one page and greys the buttons of the other two. Inside an instance the task page stays
// hidden even when its tab is chosen, because the tracking panel takes its place.
void HudTaskView::setBtnSelect(int id) {
  page_ = id;
  const char* pages[] = {"renwuBg", "zuduiList", "pklist"};
  for (int i = 1; i <= 3; ++i) {
    if (qv::Widget* p = widget(pages[i - 1])) p->setVisible(i == id && !(i == 1 && inFuben_));
    if (auto* b = dynamic_cast<qv::Button*>(widget("btn" + std::to_string(i) + "_renwu"))) b->setGrey(i != id);
  }
  if (inFuben_)
    if (qv::Widget* toggle = widget("openBtn_renwu")) toggle->setVisible(true);
  // The instance's tracking panel shows on the task tab only.
  HudHooks::trackerTab()(id);
}

void HudTaskView::onEnterFuben() {
  if (qv::Widget* p = widget("renwuBg")) p->setVisible(false);
  if (qv::Widget* mark = widget("is_bottom")) mark->setVisible(false);
  // Must be set before setBtnSelect(), which would otherwise show the task page again.
  inFuben_ = true;
  setBtnSelect(1);
}

void HudTaskView::onExitFuben() {
  // Cleared first for the same reason: while it is set, choosing the task tab would leave the task
  // page hidden.
  inFuben_ = false;
  if (qv::Widget* mark = widget("is_bottom")) mark->setVisible(rows_.size() >= 2);
  setBtnSelect(1);
}

std::vector<int64_t> HudTaskView::rowIds() const {
  std::vector<int64_t> out;
  for (const Row& r : rows_) out.push_back(r.taskId);
  return out;
}

// The widget belongs to the list and is destroyed at the next rebuild, so the pointer should not
// be kept. An id without a row gives null.
qv::Widget* HudTaskView::rowGraphic(int64_t taskId) const {
  for (const Row& r : rows_)
    if (r.taskId == taskId) return r.graphic;
  return nullptr;
}

qv::Widget* HudTaskView::rowText(int64_t taskId) const {
  for (const Row& r : rows_)
    if (r.taskId == taskId) return r.text;
  return nullptr;
}

// -------------------------------------------------------------- team page

void HudTaskView::addTeamRow(const std::string& key, const std::string& name, const std::string& icon, bool captain,
                             float gap, std::function<void()> tap) {
  // Adds the row without placing it; rebuildTeamPage() sets all positions at the end, once the
  // number of rows is known.
  auto* list = dynamic_cast<qv::ScrollView*>(widget("zuduiList"));
  qv::Widget* templ = widget("itemTeamBase");
  if (!list || !templ) return;
  // A row is named by what it does (a member's row by the member), so the
  // page of a team just formed shows rows of its own.
  qv::Widget* row = templ->clone("team_" + key);
  row->setVisible(true);
  setText(child(row, "name"), name);
  if (qv::Widget* w = child(row, "icon")) {
    w->setPicture(icon);
    // A job without a picture passes an empty name, and its icon is hidden instead of showing the
    // template's.
    w->setVisible(!icon.empty());
  }
  if (qv::Widget* w = child(row, "captin")) w->setVisible(captain);
  row->setIntParam("gap", static_cast<long long>(gap));
  list->addItemChild(row);
  bindEvent(row, "Clicked", [tap](BaseView&, const qv::EventArgs&) {
    if (tap) tap();
  });
  // Recorded so that the next rebuild can destroy it. A row left out here would stay in the list
  // for good.
  teamRows_.push_back(row);
}

void HudTaskView::rebuildTeamPage() {
  auto* list = dynamic_cast<qv::ScrollView*>(widget("zuduiList"));
  qv::Widget* templ = widget("itemTeamBase");
  // The old rows go before the layout check, so the stored pointers are dropped in any case.
  for (qv::Widget* r : teamRows_) r->destroy();
  teamRows_.clear();
  if (!list || !templ) return;
  TeamController* t = team();
  const std::optional<int64_t> teamId = t ? t->getTeamId() : std::nullopt;
  float gap = 0;
  // No id and id 0 both mean that the player has no team. He then gets the two rows for finding
  // and creating one.
  if (!teamId || *teamId == 0) {
    addTeamRow("nearby", "附近队伍", "find_team.png", false, 0,
               [] { showTeamPage(TeamConsts::ViewPage::NearbyTeamPage); });
    addTeamRow("create", "创建队伍", "add_a2.png", false, 0,
               [] { core::Network::instance().sendMsg("team_create", {}); });
  } else {
    gap = 5;
    for (const TeamMember& m : t->getTeamInfo()) {
      const char* icon = m.job == 1 ? "job_icon_1.png" : m.job == 2 ? "job_icon_2.png" : m.job == 4 ? "job_icon_3.png" : "";
      const int64_t id = m.id;
      addTeamRow("member" + std::to_string(id), m.name, icon, t->isCaptin(m.id), gap, [this, id] { onMemberTap(id); });
    }
    // The invite row is offered only while the team has a free place.
    if (static_cast<int64_t>(t->getTeamNum()) < TeamConsts::Team_Num_Max)
      addTeamRow("invite", "邀请玩家", "find_team.png", false, gap,
                 [] { showTeamPage(TeamConsts::ViewPage::NearbyPlayerPage); });
  }
  // Rows from the top, `gap` apart.
  const float rowH = templ->getHeight();
  const float n = static_cast<float>(teamRows_.size());
  // The gaps lie between rows, so there is one fewer than rows. Five rows of 60 with a gap of 5
  // need 300 + 20 = 320; the first centre is at 290, the next at 225 and the last at 30.
  const float total = std::max(list->getHeight(), n * rowH + std::max(0.0f, n - 1) * gap);
  list->setInnerContainerSize(engine::Size(list->getWidth(), total));
  float y = total - rowH / 2;
  for (qv::Widget* r : teamRows_) {
    r->setPosition(engine::Vec2(list->getWidth() / 2, y));
    y -= rowH + gap;
  }
  list->jumpToTop();
}

// The menu depends on who taps whom. On his own row a captain can dismiss the team and, if others
// are in it, also leave; an ordinary member can leave. On another's row a captain can remove the
// member or hand over the lead. A member who taps someone else has no choices, so no menu opens.
void HudTaskView::onMemberTap(int64_t memberId) {
  namespace T = TeamConsts;
  const int64_t me = MainPlayData::instance().playerId;
  TeamController* t = team();
  if (!t) return;
  const bool lead = t->isCaptin(me);
  std::vector<int> buttons;
  if (memberId == me) {
    if (lead && t->getTeamNum() <= 1)
      buttons = {T::BtnIdx_DismissTeam};
    else if (lead)
      buttons = {T::BtnIdx_DismissTeam, T::BtnIdx_LeaveTeam};
    else
      buttons = {T::BtnIdx_LeaveTeam};
  } else if (lead) {
    buttons = {T::BtnIdx_KickOutTeam, T::BtnIdx_GiveUpCaptin};
  }
  if (buttons.empty()) return;
  core::UI::instance().open(HudTeamSamllView::kUIName);
  // The menu is looked up after opening, and its buttons are set only if it is really there.
  if (auto* menu = dynamic_cast<HudTeamSamllView*>(core::UI::instance().getOpenedUI(HudTeamSamllView::kUIName)))
    menu->showViewDetail(buttons, memberId);
}

// ------------------------------------------------------------- target row

bool HudTaskView::targetReached() const {
  HudController* h = hud();
  if (!h) return false;
  const auto [index, progress, goal] = h->getTheTaskIsFinshedById();
  (void)index;
  // A goal of 0 does not count as reached, otherwise 0 of 0 would already offer the prize.
  return goal > 0 && progress >= goal;
}

void HudTaskView::fillTargetRow() {
  HudController* h = hud();
  if (!targetShown_ || !h || !targetGraphic_ || !targetText_) return;
  const auto [index, progress, goal] = h->getTheTaskIsFinshedById();
  const Value rec = ConfigManager::getConfig("TargetTaskData").get(index);
  setText(child(targetText_, "name"), "目标 " + str(rec.get("name")));
  const int64_t level = rec.get("level").asInt();
  // Values from 1000 on are shown in thousands: 2000 becomes "2转", while 80 becomes "80级".
  const std::string levelText = level >= 1000 ? std::to_string(level / 1000) + "转" : std::to_string(level) + "级";
  const bool reached = goal > 0 && progress >= goal;
  // Below the required level the row shows the condition instead of the progress, even if the goal
  // has been met.
  if (MainPlayData::instance().getAllLevel() < level) {
    setText(child(targetText_, "condition"), "参与条件:");
    setText(child(targetText_, "condition_des"), coloured(levelText, "#ff0000"));
  } else {
    setText(child(targetText_, "condition"), "目标进度:");
    if (reached) {
      setText(child(targetText_, "condition_des"), coloured("(点击领取)", "#00ff00"));
      core::UIUtil::runFlashEffect(targetGraphic_, 1.0f, 1.0f);
    } else {
      setText(child(targetText_, "condition_des"),
              coloured("(" + std::to_string(progress) + "/" + std::to_string(goal) + ")", "#ff0000"));
    }
  }
  const int64_t item = rec.get("itemtype").asInt();
  qv::Widget* itemView = child(targetGraphic_, "item_view");
  if (qv::Widget* icon = child(itemView, "icon")) icon->setPicture(core::UIUtil::getItemIcon(item));
  const int64_t num = rec.get("num").asInt();
  // A single item shows no number.
  setText(child(itemView, "count"), num > 1 ? std::to_string(num) : std::string());
  const std::string teleport = str(rec.get("teleport"));
  auto rowTap = [teleport](BaseView& v, const qv::EventArgs&) {
    auto& self = static_cast<HudTaskView&>(v);
    // Checked at the tap, not when the row was filled, because the progress may have changed in
    // between.
    if (self.targetReached())
      core::Network::instance().sendMsg("takePrize", {});
    else
      self.followTarget(teleport);
  };
  bindEvent(targetGraphic_, "Clicked", rowTap);
  bindEvent(targetText_, "Clicked", rowTap);
  // The shoe leads to the target even when the goal is reached; the prize is claimed by a tap on
  // the row.
  if (qv::Widget* shoe = child(targetText_, "fly_shose"))
    bindEvent(shoe, "Clicked", [teleport](BaseView& v, const qv::EventArgs&) {
      static_cast<HudTaskView&>(v).followTarget(teleport);
    });
  if (itemView)
    bindEvent(itemView, "Clicked", [item](BaseView&, const qv::EventArgs&) {
      TipController::ItemTip tip;
      tip.item_type = item;
      TipController::instance().showItemCommTips(tip);
    });
}

// Splits the text at its commas and lets the second field choose the way. "1,3,205" goes on whole
// to split_event_by_str(), while "1,2,205" calls onActivityTeleport() with 205. With fewer than
// three fields and no "3" in second place nobody travels, but automatic play is still ended below.
void HudTaskView::followTarget(const std::string& teleport) {
  if (teleport.empty()) return;
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t at = teleport.find(','); ; at = teleport.find(',', start)) {
    fields.push_back(teleport.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  if (fields.size() >= 2 && fields[1] == "3") {
    TransportUtil::instance().split_event_by_str(teleport);
  } else if (fields.size() >= 3) {
    if (auto* scene = SceneController::instance()) scene->onActivityTeleport(std::atoll(fields[2].c_str()));
  }
  // Runs after the travel call and ends automatic play, so that the former task does not lead the
  // player away from the target.
  if (const auto& idle = AIController::idleMainPlayer()) idle();
  AIController::setAIState(AI_STATA_NONE);
}

void HudTaskView::dtor() {
  // The timer and the model's listener both capture this, so either one firing later would reach a
  // destroyed view.
  core::TimerManager::instance().removeTimer(refreshTimer_);
  refreshTimer_ = core::kNoTimer;
  if (HudModel* m = hudModel())
    m->removeEventListener(HudModel::kUpdataRenWu, core::HandlerKey::of(&HudTaskView::UpdataRenWu, this));
}

CLIENT_REGISTER_VIEW("qvgame.hud.view.HudTaskView", HudTaskView);
// The filename given here has to equal the name the view is registered under in the line above, as
// it ties the UI entry to the class.
CLIENT_REGISTER_UI("HudTaskView", {.filename = "qvgame.hud.view.HudTaskView", .ctrl = "HudController",
                                   .order = core::UI_ORDER_MAIN, .style = core::UI_STYLE::NONE, .sys_id = std::nullopt});

}  // namespace game
