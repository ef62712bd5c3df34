/*
 * Builds one row per status by cloning a template widget, keeping the rows by status id in rows_
 * and their display order in order_; the two must change together. setRoleID is the entry point:
 * it wipes the old rows, picks the actor and starts the one-second countdown. Until it has run,
 * status events are ignored because roleId_ is 0. Expired times and RemoveStatus events both lead
 * to removeRow, which closes the window once no row is left and sets closing_ so that later steps
 * leave the layout alone.
 */
#include "qvgame/hud/view/StatusBar.h"

#include <algorithm>

#include "config/MagicData.h"
#include "core/UIDefine.h"
#include "core/base/Logging.h"
#include "core/base/RefusalLog.h"
#include "core/utils/Time.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/ObjectVo.h"
#include "qvgame/scene/model/vo/StatusVo.h"
#include "qvgame/skill/SkillController.h"

namespace game {

namespace {
using core::Value;
// A column that holds no text reads as an empty string, so callers can treat an empty icon as an
// unusable row.
std::string field(const Value& row, const char* name) {
  Value v = row.get(name);
  return v.isString() ? v.asString() : std::string();
}
}  // namespace

void StatusBar::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/statusBar.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"closeBtn", bind(&StatusBar::onClose)}});
}

void StatusBar::ctor(const ViewOptions&) {
  if (qv::Widget* templ = widget("baseItem")) templ->setVisible(false);
}

void StatusBar::active(const ViewArgs& args) { BaseView::active(args); }

void StatusBar::addAllGlobalEventHandler() {
  // Makes the handler for either event. The events are global, so a status is matched by its
  // role_id and those of other actors are dropped.
  auto onStatus = [this](bool add) {
    return [this, add](const Value& e) {
      auto s = e.as<StatusVo>();
      if (!s || roleId_ == 0 || s->role_id != roleId_) return;
      if (add)
        addStatus(*s);
      else
        removeRow(s->id);
    };
  };
  addGlobalEventHandler(core::Event::AddStatus, onStatus(true));
  addGlobalEventHandler(core::Event::RemoveStatus, onStatus(false));
}

bool StatusBar::forMainPlayer() const { return roleId_ != 0 && roleId_ == MainPlayData::instance().playerId; }

// In the milliseconds updateRow expects. 0 stands for no cooldown and for no skill controller
// alike, and updateRow takes it as time up.
int64_t StatusBar::rebirthLeft() const {
  SkillController* skills = SkillController::instance();
  if (!skills) return 0;
  auto [cooling, left] = skills->isRebornIsInCD();
  return cooling ? left : 0;
}

void StatusBar::setRoleID(std::optional<int64_t> roleId) {
  // No id leaves the present list and its actor untouched.
  if (!roleId) return;
  // A second actor starts from an empty list and one countdown.
  clearRows();
  roleId_ = *roleId;
  SceneModel* scene = SceneModel::current();
  std::shared_ptr<ObjectVo> vo = scene ? scene->getActor(roleId_) : nullptr;
  // The main player can still be shown when the lookup by id finds nothing: the scene's own main
  // player object is taken instead.
  if (!vo && scene && forMainPlayer()) vo = std::static_pointer_cast<ObjectVo>(scene->getMainPlayer());
  vo_ = vo;
  // clearRows has already killed the previous timer, so switching actors never leaves two
  // countdowns running.
  if (vo) timer_ = setTimer(1.0, [](BaseView& v, double) { static_cast<StatusBar&>(v).countDown(); });
  if (auto* list = dynamic_cast<qv::ScrollView*>(widget("statusList"))) list->jumpToTop();
  // This has to come before the actor's own statuses are added, because a row's place follows the
  // order of insertion.
  if (forMainPlayer() && rebirthLeft() > 0) {
    Value row = ConfigManager::getStatusData(Value(kRebirthStatusId));
    if (!row.isTable() || field(row, "icon").empty())
      core::log_error("Status error id ====", kRebirthStatusId);
    else
      addRow(kRebirthStatusId, field(row, "icon"), field(row, "name"), field(row, "desc"));
  }
  if (vo)
    for (const auto& [id, s] : vo->getStatusInfoList())
      if (s) addStatus(*s);
}

bool StatusBar::addStatus(const StatusVo& s) {
  Value row = ConfigManager::getStatusData(Value(s.id));
  if (!row.isTable() || field(row, "icon").empty()) {
    core::log_refused("status: an id of no row", "Status error id ====", s.id);
    return false;
  }
  // A status already listed keeps its row and adds no second one; its time comes from the actor's
  // status list, not from the object passed in.
  if (rows_.count(s.id)) return false;
  const auto& own = HudController::services().statusText;
  // The statusText service may supply a description of its own; without the service or a text for
  // this id, the table's desc is used.
  const std::optional<std::string> text = own ? own(s.id) : std::nullopt;
  addRow(s.id, field(row, "icon"), field(row, "name"), text ? *text : field(row, "desc"));
  return true;
}

void StatusBar::addRow(int64_t statusId, const std::string& icon, const std::string& name, const std::string& desc) {
  qv::Widget* templ = widget("baseItem");
  auto* list = dynamic_cast<qv::ScrollView*>(widget("statusList"));
  if (!templ || !list || rows_.count(statusId)) return;
  qv::Widget* item = templ->clone("status_" + std::to_string(statusId));
  // The template is hidden, so the clone has to be shown explicitly.
  item->setVisible(true);
  list->addItemChild(item);
  if (qv::Widget* w = item->getChild("icon")) {
    w->setPicture(icon);
    w->sizeToPicture();
  }
  if (qv::Widget* w = item->getChild("nameTxt")) w->setText(name);
  if (qv::Widget* w = item->getChild("descTxt")) w->setText(desc);
  // The row is recorded before its time is set, since updateRow finds it through rows_ and removes
  // it at once when no time is left.
  rows_[statusId] = item;
  order_.push_back(statusId);
  // The rebirth id is handled first: its time comes from the skill controller, and 99999999999
  // would not fit the int cast used for the other ids.
  if (statusId == kRebirthStatusId)
    updateRow(statusId, rebirthLeft());
  else if (auto vo = vo_.lock()) {
    auto s = vo->getStatusInfo(static_cast<int>(statusId));
    updateRow(statusId, s ? s->getLeftTime() : 0);
  }
  if (!closing_) layout();
}

bool StatusBar::updateRow(int64_t statusId, int64_t leftMs) {
  if (leftMs <= 0) {
    removeRow(statusId);
    return false;
  }
  auto it = rows_.find(statusId);
  if (it == rows_.end()) return false;
  // Whole seconds, rounded down: 59999 ms is shown as 59 seconds, and a row with 999 ms left shows
  // zero until a later tick removes it.
  if (qv::Widget* t = it->second->getChild("timeTxt")) t->setText(core::Time::getHMSByTime(static_cast<double>(leftMs / 1000)));
  return true;
}

void StatusBar::countDown() {
  // The times are collected first, because updateRow can erase from rows_ and even close the
  // window; the second loop stops as soon as closing_ is set.
  std::vector<std::pair<int64_t, int64_t>> left;
  if (auto vo = vo_.lock())
    for (const auto& [id, s] : vo->getStatusInfoList())
      if (s && rows_.count(id)) left.emplace_back(id, s->getLeftTime());
  if (rows_.count(kRebirthStatusId)) left.emplace_back(kRebirthStatusId, rebirthLeft());
  for (const auto& [id, ms] : left) {
    if (closing_) return;
    updateRow(id, ms);
  }
}

int StatusBar::statusCount() const {
  auto vo = vo_.lock();
  int n = vo ? vo->getStatusCount() : 0;
  if (forMainPlayer() && rebirthLeft() > 0) ++n;
  return n;
}

void StatusBar::removeRow(int64_t statusId) {
  auto it = rows_.find(statusId);
  // Removing an id that has no row ends here, so it can neither close the window nor move the
  // other rows.
  if (it == rows_.end()) return;
  it->second->destroy();
  rows_.erase(it);
  std::erase(order_, statusId);
  // The count of live statuses, and at least the rows still shown.
  const int count = std::max(statusCount(), static_cast<int>(rows_.size()));
  if (rows_.empty() || count <= 0) {
    closing_ = true;
    close();
    return;
  }
  layout();
}

std::string StatusBar::timeText(int64_t statusId) const {
  auto it = rows_.find(statusId);
  if (it == rows_.end()) return {};
  qv::Widget* t = it->second->getChild("timeTxt");
  return t ? t->getText() : std::string();
}

void StatusBar::layout() {
  qv::Widget* bg = widget("bg");
  qv::Widget* templ = widget("baseItem");
  auto* list = dynamic_cast<qv::ScrollView*>(widget("statusList"));
  if (!bg || !templ || !list) return;
  const float rowH = templ->getHeight();
  const size_t r = std::min(rows_.size(), kMaxRowsShown);
  // The window grows with its rows up to kMaxRowsShown, plus 8 points of margin above and below.
  // With rows 40 high, two rows give 96 and five rows give 136, the rest being reached by
  // scrolling.
  bg->setSize(bg->getWidth(), static_cast<float>(r) * rowH + 16);
  list->setAnchorPoint(engine::Vec2(0, 0));
  list->setContentSize(engine::Size(bg->getWidth(), static_cast<float>(r) * rowH));
  list->setPosition(engine::Vec2(0, 8));
  // Rows top to bottom in the order they were added: the rebirth cooldown first.
  const float total = static_cast<float>(rows_.size()) * rowH;
  list->setInnerContainerSize(engine::Size(bg->getWidth(), std::max(total, static_cast<float>(r) * rowH)));
  // y counts up from the bottom, so the first row gets the highest middle. Five rows of 40 make an
  // inner height of 200, with middles at 180, 140, 100, 60 and 20.
  float y = std::max(total, static_cast<float>(r) * rowH) - rowH / 2;
  for (int64_t id : order_) {
    auto it = rows_.find(id);
    if (it == rows_.end()) continue;
    it->second->setPosition(engine::Vec2(bg->getWidth() / 2, y));
    y -= rowH;
  }
}

// Destroys the rows directly instead of through removeRow, which would close the window at the
// last one; setRoleID needs it to stay open for the next actor.
void StatusBar::clearRows() {
  if (timer_ != core::kNoTimer) killTimer(timer_);
  timer_ = core::kNoTimer;
  for (auto& [id, item] : rows_) item->destroy();
  rows_.clear();
  order_.clear();
}

void StatusBar::dtor() {
  closing_ = true;
  clearRows();
}

CLIENT_REGISTER_VIEW("qvgame.global.view.StatusBar", StatusBar);
CLIENT_REGISTER_UI("StatusBar", {.filename = "qvgame.global.view.StatusBar", .ctrl = "HudController",
                                 .order = core::UI_ORDER_DIALOG, .style = core::UI_STYLE::NONE, .sys_id = std::nullopt});

}  // namespace game
