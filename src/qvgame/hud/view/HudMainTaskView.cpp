/*
 * Runs one dialogue window through fill, answer and delayed destruction. UpdataRenWu() replaces
 * the content of the last dialogue with that of the new record, and the ways out (the bound
 * widgets, the copied buttons and the automatic timer) meet in answer(). That method sends the
 * chosen event, empties events_, hides the window and starts the destruction timer, which the next
 * UpdataRenWu() cancels. Event indices count from 1 here, with 0 standing for a dialogue without
 * events.
 */
#include "qvgame/hud/view/HudMainTaskView.h"

#include "config/TaskDungeonBossData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/sdk/SdkUtil.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/hud/HudController.h"

namespace game {

namespace {
using core::Value;

// Vertical offsets of the answer buttons, subtracted from 180.
const std::vector<float>& offsetsFor(size_t events) {
  // Static, because the caller keeps a reference to the result. Counts other than two and three
  // get the empty list, which tells the caller to compute its rows.
  static const std::vector<float> two = {66, 106}, three = {46, 86, 126}, none;
  return events == 2 ? two : events == 3 ? three : none;
}
constexpr float kButtonBase = 180;
}  // namespace

void HudMainTaskView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/mainTask.ui");
  // The three widgets share one handler that ignores its arguments, so pressing doBtn answers with
  // the first event exactly as closing does.
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"bg", bind(&HudMainTaskView::Onclick)},
                                            {"doBtn", bind(&HudMainTaskView::Onclick)},
                                            {"closeBtn", bind(&HudMainTaskView::Onclick)}});
}

void HudMainTaskView::ctor(const ViewOptions&) {}

void HudMainTaskView::active(const ViewArgs& args) {
  BaseView::active(args);
  if (qv::Widget* btn = widget("doBtn")) core::UIUtil::addFlashEffect(btn);
  if (core::sdk::SdkUtil::isShenHe()) AIController::setAIState(AI_STATA_NONE);
}

void HudMainTaskView::UpdataRenWu(const TaskEntry& record) {
  // Visible again; a pending destruction is off.
  core::TimerManager::instance().removeTimer(destroyTimer_);
  // The handle is reset along with the timer, since destructionPending() judges by the handle
  // alone.
  destroyTimer_ = core::kNoTimer;
  if (qv::Widget* name = widget("name")) name->setText(record.taskname);
  // The NPC's text, else the task's description; the player's name is escaped.
  std::string text = record.txt;
  // The length counts bytes, not characters: a text of 4 bytes is replaced, one of 5 stays.
  if (text.size() < kShortText) {
    const Value des = ConfigManager::getTask(Value(record.taskid)).get("des");
    text = des.isString() ? des.asString() : std::string();
  }
  const Value player = GameData::instance().playerName;
  const std::string safeName = core::UIUtil::escapeMarkup(player.isString() ? player.asString() : std::string());
  // The search resumes behind the inserted name, so a player name that itself contains the
  // placeholder cannot keep the loop running.
  for (size_t at = text.find("{name}"); at != std::string::npos; at = text.find("{name}", at + safeName.size()))
    text.replace(at, 6, safeName);
  if (qv::Widget* des = widget("des")) des->setText("    " + text);
  // Answer buttons: doBtn, and one copy for each further event.
  for (qv::Widget* c : copies_) c->destroy();
  // The copies were just destroyed, so both lists must drop their pointers before new buttons are
  // added.
  copies_.clear();
  buttons_.clear();
  // A record without events leaves events_ as it stands; after an answered dialogue that is an
  // empty list.
  if (!record.events.empty()) events_ = record.events;
  qv::Widget* doBtn = widget("doBtn");
  if (doBtn) {
    buttons_.push_back(doBtn);
    const std::vector<float>& offsets = offsetsFor(events_.size());
    for (size_t i = 1; i < events_.size(); ++i) {
      qv::Widget* copy = doBtn->clone("doBtn_" + std::to_string(i + 1));
      if (qv::Widget* lab = copy->getChild("linkTex")) lab->setText(events_[i].link);
      if (qv::Widget* parent = doBtn->getParentWidget()) parent->addChildWidget(copy);
      // Captured by value, because each copy must remember its own number: the first copy,
      // doBtn_2, answers with event 2.
      const size_t index = i + 1;
      bindEvent(copy, "Clicked", [index](BaseView& v, const qv::EventArgs&) {
        static_cast<HudMainTaskView&>(v).answer(index);
      });
      copies_.push_back(copy);
      buttons_.push_back(copy);
    }
    // Two or three events sit at their rows; more keep 40 apart below the third.
    if (events_.size() > 1) {
      for (size_t i = 0; i < buttons_.size(); ++i) {
        // Two events give y 180 - 66 = 114 and 180 - 106 = 74. With four the list is empty, so the
        // offsets are 46, 86, 126 and 166, giving y 134, 94, 54 and 14.
        const float off = i < offsets.size() ? offsets[i] : (offsets.empty() ? 46 + 40 * static_cast<float>(i) : offsets.back() + 40 * static_cast<float>(i + 1 - offsets.size()));
        buttons_[i]->setPosition(engine::Vec2(buttons_[i]->getPosition().x, kButtonBase - off));
      }
    }
  }
  fillAwards(record.awards);
  // A main-line dialogue answers by itself.
  core::TimerManager::instance().removeTimer(autoTimer_);
  autoTimer_ = core::kNoTimer;
  if (record.taskid < 200000) {
    autoTimer_ = core::TimerManager::instance().addTimer(
        [this](double) {
          // The timer runs once and is spent here; clearing the handle first keeps answer() from
          // removing a finished timer.
          autoTimer_ = core::kNoTimer;
          closeDialog();
        },
        HudDefine::AutoCommitTime, 1);
    AIController::setAutoTaskTime(-HudDefine::AutoCommitTime);
  }
}

void HudMainTaskView::fillAwards(const Value& awards) {
  auto* grid = dynamic_cast<qv::ListView*>(widget("awardpg"));
  if (!grid) return;
  const size_t n = awards.isTable() ? awards.size() : 0;
  grid->setItemCount(static_cast<int>(n));
  grid->refreshItems();
  for (size_t i = 0; i < n; ++i) {
    qv::Widget* cell = grid->getVisitItem(static_cast<int>(i));
    if (!cell) continue;
    // Award rows count from 1 while grid cells count from 0, so cell 0 shows row 1.
    const Value a = awards.get(static_cast<int64_t>(i + 1));
    const core::Award award{a.get("type").asInt(), a.get("id").asInt(), a.get("num").asNumber(0)};
    qv::Widget* icon = cell->getChild("icon");
    qv::Widget* count = cell->getChild("count");
    if (icon) {
      icon->setVisible(true);
      icon->setPicture(core::UIUtil::getAwardIcon(award).value_or(""));
    }
    if (count) {
      const Value shown = core::UIUtil::getFormatNum(award.num);
      count->setVisible(true);
      count->setText(shown.isNil() ? "0" : shown.toText());
    }
  }
  grid->jumpToTop();
}

// The event is sent before events_ is cleared because the range check needs the list. Once
// cleared, a second press on the same button sends nothing.
void HudMainTaskView::answer(size_t index) {
  core::TimerManager::instance().removeTimer(autoTimer_);
  autoTimer_ = core::kNoTimer;
  AIController::setAutoTaskTime(0);
  // Nothing is answered when the dialogue had no event (index 0).
  if (index > 0 && index <= events_.size())
    if (HudController* hud = HudController::instance()) hud->send_task_event(index);
  events_.clear();
  core::UI::instance().hide(getName());
  // The callback captures the window's name instead of the view, so it does not depend on this
  // object when it fires.
  destroyTimer_ = core::TimerManager::instance().safeDelayToTime(
      destroyTimer_, [name = getName()](double) { core::UI::instance().close(name); }, kKeepClosed);
}

void HudMainTaskView::closeDialog() { answer(events_.empty() ? 0 : 1); }

void HudMainTaskView::dtor() {
  // The automatic timer's callback holds a raw pointer to this view, so it must be gone before the
  // view is.
  core::TimerManager::instance().removeTimer(autoTimer_);
  core::TimerManager::instance().removeTimer(destroyTimer_);
  autoTimer_ = destroyTimer_ = core::kNoTimer;
}

CLIENT_REGISTER_VIEW("qvgame.hud.view.HudMainTaskView", HudMainTaskView);
// The filename has to match the class name registered above, as it is what links the window to its
// view.
CLIENT_REGISTER_UI("HudMainTaskView", {.filename = "qvgame.hud.view.HudMainTaskView", .ctrl = "HudController",
                                       .order = core::UI_ORDER_DIALOG, .style = core::UI_STYLE::NONE,
                                       .sys_id = std::nullopt});

}  // namespace game
