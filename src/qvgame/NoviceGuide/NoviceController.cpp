/*
 * Decides which guide, notice, tip or invitation the player sees, from config rows, the player's
 * level, server days and flags kept in the player's module records. The first guide record starts
 * the initial checks, and later level changes repeat them. A window that opens with an unfinished
 * guide becomes the current one: `cfg_` and `viewObj_` describe it, and `timerIds_` holds its step
 * timers. Closing it, or the last manual click, leads to `endGuide`, which clears that state,
 * records the guide as done and looks for the next notice.
 */
#include "qvgame/NoviceGuide/NoviceController.h"

#include <algorithm>

#include "config/AttributeConsts.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UI.h"
#include "core/View.h"
#include "core/base/Logging.h"
#include "core/net/Network.h"
#include "core/sdk/SdkUtil.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/NoviceGuide/view/GuideViews.h"
#include "qvgame/chongzhi/chongzhiController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/role/RoleController.h"
#include "qvgame/role/constData/RoleConsts.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::NoviceGuide, {.dic = "NoviceGuide", .ctrl = "NoviceController", .model = "NoviceModel"});
CLIENT_REGISTER_CONTROLLER("qvgame.NoviceGuide.NoviceController", NoviceController);
CLIENT_REGISTER_MODEL("qvgame.NoviceGuide.model.NoviceModel", NoviceModel);

CLIENT_RED_DOT_CHECK("checkPushSys", [] { return std::optional<bool>(NoviceController::checkPushSys()); });

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace NC = NoviceConst;
bool review() { return core::sdk::SdkUtil::isShenHe(); }
int64_t total() { return MainPlayData::instance().getAllLevel(); }
core::UI& ui() { return core::UI::instance(); }
// Gives an empty value when the record is absent, so callers test `isTable()` before reading a
// key.
Value ints(int64_t type) {
  const Value rec = MainPlayData::instance().getModuleInfo(type);
  return rec.isTable() ? rec.get("IntValues") : Value();
}
// Sends the key with value 1 and also sets it in the local record, without waiting for a reply
// from the server.
void sendFlag(int64_t type, int64_t key) {
  core::Network::instance().sendMsg("set_module_data", {Value(type), Value::array({Value(key)}), Value::array({Value(int64_t{1})}),
                                                        Value::array(), Value::array()});
  MainPlayData::instance().setLocalModuleInfo(type, key, Value(int64_t{1}));
}
// A widget is shown when it and every widget above it are visible.
bool shown(const qv::Widget* w) {
  // A null widget skips the loop and counts as not shown.
  for (const engine::Node* n = w; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return w != nullptr;
}
}  // namespace

// Callers test the result for null, since the static methods can run while no controller exists.
NoviceController* NoviceController::instance() { return Globals::instance().as<NoviceController>("NoviceController"); }

void NoviceController::ctor(int) {}

void NoviceController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::UIOpen, &NoviceController::onUIOpen);
  addGlobalEventHandler(core::Event::UIClose, &NoviceController::onUIClose);
  addGlobalEventHandler(core::Event::ModuleInfoChange, &NoviceController::onModuleInfo);
  addGlobalEventHandler(core::Event::PlayerDataUpdate, &NoviceController::onPlayerData);
  addGlobalEventHandler(core::Event::AddMainTask, &NoviceController::onAddMainTask);
}

// Relogin, server switch or role change: the initial checks run again at the
// next guide record, and the first-recharge invitation may show once more.
void NoviceController::dtor() {
  cancelTimers();
  // The refresh timer is not in `timerIds_`, so `cancelTimers` does not reach it and it is removed
  // separately.
  if (refresh_ != core::kNoTimer) core::TimerManager::instance().removeTimer(refresh_);
  refresh_ = core::kNoTimer;
  cfg_ = nullptr;
  viewObj_.reset();
  isinit_ = false;
  showShouChong_ = false;
  offered_.clear();
}

// Reads ids 1, 2, 3 and on, stopping at the first gap: with rows 1, 2 and 4, row 4 is not read.
// The result is kept for the whole run, even when empty, so the config must be loaded before the
// first call.
const std::vector<Value>& NoviceController::noticeRows() {
  static std::vector<Value> rows;
  static bool read = false;
  if (!read) {
    read = true;
    const Value t = ConfigManager::getConfig("OpenSystemNotice");
    for (int64_t id = 1; t.isTable() && t.get(id).isTable(); ++id) rows.push_back(t.get(id));
  }
  return rows;
}

// ---------------------------------------------------------------- flags

bool NoviceController::hasGuide(int64_t guideId) {
  // While `isShenHe()` is true all guides count as done, so none starts. Otherwise a set
  // `viewTag_` makes them all count as not done, whatever the record says; the record is consulted
  // last.
  if (review()) return true;
  if (NoviceController* c = instance(); c && c->viewTag_) return false;
  const Value v = ints(MT::MODULE_TYPE_GUIDE_TAG);
  return v.isTable() && v.get(guideId).asInt() != 0;
}

// The arrow is closed even when nothing is recorded. Ids of 0 or less and guides already done send
// no message, so repeated calls are harmless to the record.
void NoviceController::markNovice(int64_t guideId) {
  closeArrow();
  if (guideId <= 0 || hasGuide(guideId)) return;
  sendFlag(MT::MODULE_TYPE_GUIDE_TAG, guideId);
}

void NoviceController::setNoviceTag(bool flag) {
  if (NoviceController* c = instance()) c->viewTag_ = flag;
}

int64_t NoviceController::getModuleData(int64_t key) {
  const Value v = ints(MT::MODULE_TYPE_GUIDE_GIFT);
  return v.isTable() ? v.get(key).asInt() : 0;
}

void NoviceController::setPushModuleTag(int64_t rowId) { sendFlag(MT::MODULE_TYPE_SYSPUSHTAG, rowId); }

int64_t NoviceController::getPushModuleTag(int64_t rowId) {
  // Answering 1 makes the row look already pushed.
  if (review()) return 1;
  const Value v = ints(MT::MODULE_TYPE_SYSPUSHTAG);
  return v.isTable() ? v.get(rowId).asInt() : 0;
}

// ---------------------------------------------------------------- step guides

core::View* NoviceController::currentWindow() const {
  // The controller does not keep the window alive: `viewObj_` has to be locked, and the result is
  // null once the window is gone. The returned pointer carries no ownership, so it should not be
  // stored.
  auto v = viewObj_.lock();
  return v ? v.get() : nullptr;
}

// Timers that have fired stay listed in `timerIds_` until `cancelTimers`, so the size of the list
// would overstate what is still due.
size_t NoviceController::pendingTimers() const {
  size_t n = 0;
  for (core::TimerId id : timerIds_)
    if (core::TimerManager::instance().hasTimer(id)) ++n;
  return n;
}

void NoviceController::cancelTimers() {
  for (core::TimerId id : timerIds_) core::TimerManager::instance().removeTimer(id);
  timerIds_.clear();
}

// Step timers must be made here: one created directly with the timer manager would outlive
// `cancelTimers` and act on a later guide.
void NoviceController::addTimer(double seconds, std::function<void()> f) {
  timerIds_.push_back(core::TimerManager::instance().delayToTime([f](double) { f(); }, seconds));
}

void NoviceController::onUIOpen(const Value& e) {
  const int64_t feature = e.get("sys_id").asInt();
  const NC::GuideRecord* cfg = NC::record(feature);
  // Features without a guide record and guides already done leave the current guide untouched.
  if (!cfg || hasGuide(feature)) return;
  std::shared_ptr<core::View> view = e.get("ui").as<core::View>();
  // The event may carry the window itself or just its name; with neither leading to an open
  // window, no guide starts.
  if (!view) {
    core::View* named = ui().getOpenedUI(e.get("name").toText());
    view = named ? named->viewRef() : nullptr;
  }
  if (view) startGuide(view, *cfg);
}

// A window that takes over the guide cancels the step timers of the one it
// replaced: they would otherwise call methods of, close or point on the new one.
void NoviceController::startGuide(std::shared_ptr<core::View> view, const NC::GuideRecord& cfg) {
  cancelTimers();
  // Both fields are set before the first step, because `playAuto` dereferences `cfg_` and
  // `pointAt` looks in `currentWindow()`.
  viewObj_ = view;
  cfg_ = &cfg;
  if (cfg.isAuto) return playAuto();
  clickByHand(1);
}

namespace {
// A step's widget: in the window's skin (for automatic guides also among the
// window's widgets), else on one of its shown pages, such as a tabbed
// window's current page.
qv::Widget* stepWidget(const core::View* v, const std::string& name, bool skinOnly) {
  // Searches depth first and returns the first widget that is shown. A match that is hidden does
  // not end the search, so a button of the same name on a visible page can still be found.
  if (!v || !v->ui()) return nullptr;
  qv::Widget* w = v->widget(name);
  if (!w && !skinOnly) w = v->ui()->getChild(name);
  if (w && shown(w)) return w;
  for (const core::View* page : v->childViews())
    if (page && page->isShow())
      if (qv::Widget* found = stepWidget(page, name, skinOnly)) return found;
  return nullptr;
}
}  // namespace

void NoviceController::pointAt(const NC::GuideStep& step, bool skinOnly) {
  qv::Widget* target = stepWidget(currentWindow(), step.btn, skinOnly);
  // When the step's widget is not on screen the arrow is left as it was, neither moved nor closed.
  if (!target) return;
  if (!ui().isOpened("guidearrowview")) ui().open("guidearrowview");
  if (auto* arrow = dynamic_cast<GuideArrowApi*>(ui().getOpenedUI("guidearrowview")))
    arrow->point({target, step.effect, step.offx, step.offy, step.arrowIndex});
}

// Steps are counted from 1. With two steps, `clickByHand(1)` points at `cNode[0]`,
// `clickByHand(2)` points at `cNode[1]` and arranges the closing, and `clickByHand(3)` is past the
// end, so it closes the arrow and ends the guide.
void NoviceController::clickByHand(int index) {
  NoviceController* c = instance();
  if (!c) return;
  // Each click replaces what the previous one scheduled, so a third click also cancels the closing
  // that the second one arranged.
  c->cancelTimers();
  if (!c->cfg_) return;
  const NC::GuideRecord& cfg = *c->cfg_;
  // Being done suppresses just the pointing; the delayed close and the end of the guide below
  // still happen.
  if (!hasGuide(cfg.id)) {
    if (index >= 1 && index <= static_cast<int>(cfg.cNode.size()))
      c->pointAt(cfg.cNode[static_cast<size_t>(index - 1)], true);
    else
      closeArrow();
  }
  if (index == 2) {
    c->addTimer(NC::ClickTime2 - NC::ClickTime1, [c] { c->closeGuidedWindow(); });
  } else if (index == 3 && cfg.sys_id > 0) {
    c->endGuide(cfg.sys_id);
  }
}

void NoviceController::playAuto() {
  const NC::GuideRecord& cfg = *cfg_;
  // Without steps there is nothing to point at, and the window simply closes after the delay.
  if (cfg.cNode.empty()) return addTimer(NC::ClickTime2 - NC::ClickTime1, [this] { closeGuidedWindow(); });
  pointAt(cfg.cNode.front(), false);
  // All timers are set at once, so each `time` counts from the start of the guide and not from the
  // step before. With times 2 and 5, the arrow starts on the first button; at 2 seconds the first
  // step runs and, with `autoNext`, the arrow moves to the second button, whose step runs at 5.
  for (size_t i = 0; i < cfg.cNode.size(); ++i) {
    addTimer(cfg.cNode[i].time, [this, i] {
      if (!cfg_) return;
      // The index belongs to this record because `startGuide` cancels the old timers before it
      // replaces `cfg_`.
      const NC::GuideStep& step = cfg_->cNode[i];
      // The window may have gone since the timer was set. A window that is not a `GuidedWindow`
      // loses the arrow but gets no call.
      if (!step.func.empty() && currentWindow()) {
        closeArrow();
        if (auto* guided = dynamic_cast<GuidedWindow*>(currentWindow())) guided->guideCall(step.func);
      }
      // A closing step also drops the steps still waiting, since their window is going away.
      if (step.close) {
        closeGuidedWindow();
        cancelTimers();
      }
      // `cfg_` is tested again because the call or the close above can end the guide, and
      // `endGuide` sets it to null.
      if (step.autoNext && cfg_) {
        if (i + 1 < cfg_->cNode.size() && currentWindow())
          pointAt(cfg_->cNode[i + 1], false);
        else
          closeArrow();
      }
    });
  }
}

void NoviceController::closeGuidedWindow() {
  if (!cfg_) return;
  const std::string name = !cfg_->baseView.empty() ? cfg_->baseView : cfg_->sView;
  // The window's own close, so that a window of pages reports each page.
  if (core::View* v = ui().getOpenedUI(name)) v->close();
}

void NoviceController::closeArrow() {
  if (ui().isOpened("guidearrowview")) ui().close("guidearrowview");
}

// Two kinds of close pass: one the event tags, and that of the window being guided. Other windows
// closing meanwhile do not end the guide.
void NoviceController::onUIClose(const Value& e) {
  const bool tagged = e.get("tag").isBool() && e.get("tag").asBool();
  std::shared_ptr<core::View> view = e.get("ui").as<core::View>();
  if (!tagged && !(cfg_ && view && view.get() == currentWindow())) return;
  int64_t feature = e.get("sys_id").asInt();
  // A guided window that reports no feature takes the one from its record, so that the guide can
  // still be marked done.
  if (feature <= 0 && cfg_ && view && view.get() == currentWindow()) feature = cfg_->sys_id;
  endGuide(feature);
}

void NoviceController::endGuide(int64_t featureId) {
  // The done state is read before `markNovice` below changes it, so the text tip appears when a
  // guide is first finished and not on later closes.
  const bool done = hasGuide(featureId);
  // The current guide is cleared before the checks further down: with it still set,
  // `guidingFeature` could answer true and `checkSysWeakBuble` would hold back the bubble for this
  // feature.
  cfg_ = nullptr;
  viewObj_.reset();
  closeArrow();
  if (!done) {
    // The row is fetched ahead of `markNovice`, because `openingRow` skips features whose guide is
    // done and would no longer return the one just finished.
    const Value forced = getForceNoticeSys();
    if (forced.isTable()) showGuideTextTip(forced.get("guide_tips").toText());
  }
  markNovice(featureId);
  cancelTimers();
  checkSysWeakBuble();
  showSmallNoticeView();
}

// ---------------------------------------------------------------- automatic play

void NoviceController::stopRoute() {
  // Stops task running alone; any other AI state is left as it is.
  if (AIController::getAIStata() != AI_STATA_TASK) return;
  AIController::setAIState(AI_STATA_NONE);
  AIController::setAutoTaskTime(-30);
}

void NoviceController::startToDoTask() {
  // Starts when no AI is active, so it does not replace another activity, and needs a main task id
  // from the HUD.
  if (!AIController::isNoAI()) return;
  HudController* hud = HudController::instance();
  const std::optional<int64_t> main = hud ? hud->getMainTaskId() : std::nullopt;
  if (!main) return;
  AIController::setAIState(AI_STATA_TASK, Value::table({{"task_id", Value(*main)}}));
  AIController::setAutoTaskTime(5);
}

// ---------------------------------------------------------------- notices and openings

int64_t NoviceController::linkFeature(const std::string& link) {
  // A link that cannot be parsed gives 0, which callers such as `guidingFeature` and `markNovice`
  // treat as no feature.
  const auto parsed = TransportUtil::parseLink(link);
  return parsed ? parsed->id : 0;
}

int64_t NoviceController::openLevelOf(const Value& row) {
  return TransportUtil::instance().get_open_level_by_sysId(Value(linkFeature(row.get("sys_id").toText())));
}

// Finds the first row whose notice level is reached but whose feature is still closed. Row order
// decides between several. With a notice level of 90, an opening level of 100 and a player at 95,
// the row matches with 5 levels left; at 100 it no longer does.
std::optional<SysNotice> NoviceController::getCanNoticeSys() {
  if (review()) return std::nullopt;
  const int64_t t = total();
  for (const Value& row : noticeRows()) {
    const int64_t open = openLevelOf(row);
    if (row.get("level").asInt() <= t && t < open) {
      // From 1000 up the notice carries the opening level itself instead of the difference.
      const bool zs = open >= 1000;
      return SysNotice{zs, zs ? open : open - t, row};
    }
  }
  return std::nullopt;
}

namespace {
// Returns the first row that is open at the player's level and whose guide is not done.
// `intension` 1 is the forced kind and 2 the soft kind; rows with other values are passed over,
// and a `kind` of 0 accepts both.
Value openingRow(int64_t kind) {
  if (core::sdk::SdkUtil::isShenHe()) return Value();
  const int64_t t = MainPlayData::instance().getAllLevel();
  for (const Value& row : NoviceController::noticeRows()) {
    const int64_t in = row.get("intension").asInt();
    if (in != 1 && in != 2) continue;
    if (kind != 0 && in != kind) continue;
    if (NoviceController::hasGuide(NoviceController::linkFeature(row.get("sys_id").toText()))) continue;
    if (NoviceController::openLevelOf(row) <= t) return row;
  }
  return Value();
}
}  // namespace

// The first pending row, forced or soft alike (the forced window and the
// text tip after a guide); the bubble tip takes the first pending soft row.
Value NoviceController::getForceNoticeSys() {
  const Value row = openingRow(0);
  return row.isTable() && row.get("intension").asInt() == 1 ? row : Value();
}
Value NoviceController::getBubbleTipCfg() {
  const Value row = openingRow(0);
  return row.isTable() && row.get("intension").asInt() == 2 ? row : Value();
}

namespace {
struct ServerDays {
  int64_t open = 0, merge = 0, count = 0;
};
ServerDays days() {
  GameData& g = GameData::instance();
  return {g.getServerStartDay(), g.getServerMergetDay(), g.getServerMergetCnt()};
}
// Builds a new list at each call, unlike `noticeRows`, and likewise ends at the first missing id.
std::vector<Value> playingRows() {
  std::vector<Value> rows;
  const Value t = ConfigManager::getConfig("NewPlayingNotice");
  for (int64_t id = 1; t.isTable() && t.get(id).isTable(); ++id) rows.push_back(t.get(id));
  return rows;
}
}  // namespace

std::vector<Value> NoviceController::playingNoticeRows() { return playingRows(); }

std::optional<PlayingNotice> NoviceController::getSysNoticeCfg() {
  if (review()) return std::nullopt;
  const ServerDays d = days();
  const int64_t t = total();
  for (const Value& row : playingRows()) {
    if (t < row.get("level").asInt()) continue;
    const int64_t merges = row.get("merge_count").asInt(), from = row.get("notice_day").asInt(), to = row.get("open_day").asInt();
    int64_t left = 0;
    if (merges > 0) {
      // The notice day is included and the opening day is not, so `left` is at least 1. Rows with
      // a merge count also need exactly that number of merges and count days from the merge.
      if (d.count != merges || d.merge < from || d.merge >= to) continue;
      left = to - d.merge;
    } else {
      if (d.open < from || d.open >= to) continue;
      left = to - d.open;
    }
    // For a notice from day 3 and an opening on day 5, day 3 leaves 2 and gives "2天后开启", day 4
    // leaves 1 and gives "明天开启", and on day 5 the row no longer matches.
    return PlayingNotice{row, left <= 1 ? std::string("明天开启") : std::to_string(left) + "天后开启"};
  }
  return std::nullopt;
}

// Unlike the notice above, this asks for the opening day exactly, so a row is offered on that one
// day and until its push tag is set.
Value NoviceController::getSysTemPushData() {
  if (review()) return Value();
  const ServerDays d = days();
  const int64_t t = total();
  for (const Value& row : playingRows()) {
    if (t < row.get("level").asInt() || getPushModuleTag(row.get("id").asInt()) > 0) continue;
    const int64_t open = row.get("open_day").asInt();
    if (d.merge > 0 ? (d.count == row.get("merge_count").asInt() && d.merge == open) : d.open == open) return row;
  }
  return Value();
}

bool NoviceController::checkPushSys() { return getSysTemPushData().isTable(); }

std::vector<Value> NoviceController::getFastJumpCfg() {
  std::vector<Value> out;
  const Value t = ConfigManager::getConfig("PointNotice");
  const auto& reds = NC::BeStrongRedId();
  for (int64_t i = 1; t.isTable() && t.get(i).isTable(); ++i) {
    // Row `i` pairs with entry `i - 1` of the badge list purely by position, so the two must be
    // kept in the same order; rows beyond the list are not considered.
    if (i > static_cast<int64_t>(reds.size())) break;
    const Value row = t.get(i);
    if (total() < openLevelOf(row)) continue;
    const core::RedDotManager::Row* badge = core::RedDotManager::instance().row(reds[static_cast<size_t>(i - 1)]);
    if (!badge || !badge->cfg.check) continue;
    bool lit = false;
    try {
      // A predicate without an answer counts as unlit. Catching the exception keeps one failing
      // badge from losing the remaining rows.
      lit = badge->cfg.check().value_or(false);
    } catch (const std::exception&) {
      lit = false;  // the badge poller logs a failing predicate
    }
    if (lit) out.push_back(row);
  }
  return out;
}

void NoviceController::showSmallNoticeView() {
  if (review()) return;
  if (getCanNoticeSys()) {
    if (!ui().isOpened("guide_main_notice")) ui().open("guide_main_notice");
    // An open window is refreshed as well, because a level gained changes the levels left or the
    // row itself.
    if (auto* v = dynamic_cast<guide_main_notice*>(ui().getOpenedUI("guide_main_notice"))) v->refresh();
  } else if (ui().isOpened("guide_main_notice")) {
    ui().close("guide_main_notice");
  }
}

void NoviceController::showForceNoticeView() {
  if (review()) return;
  const Value row = getForceNoticeSys();
  if (!row.isTable()) return;
  // The player is in the feature's window, following its guide: the opening
  // has led there already.
  if (guidingFeature(linkFeature(row.get("sys_id").toText()))) return;
  const std::string name = row.get("id").asInt() == NC::kPetRow ? "guide_force_pet" : "guide_force_open";
  if (!ui().isOpened(name)) ui().open(name);
}

void NoviceController::checkSysWeakBuble() {
  if (review()) return;
  Value row = getBubbleTipCfg();
  // A feature whose guide is running needs no bubble, so it is treated as having no row, which
  // also closes a bubble already showing.
  if (row.isTable() && guidingFeature(linkFeature(row.get("sys_id").toText()))) row = Value();
  if (!row.isTable()) {
    if (ui().isOpened("guide_bubble_tip")) ui().close("guide_bubble_tip");
    return;
  }
  if (!ui().isOpened("guide_bubble_tip")) ui().open("guide_bubble_tip");
  if (auto* v = dynamic_cast<guide_bubble_tip*>(ui().getOpenedUI("guide_bubble_tip"))) v->setRow(row);
}

void NoviceController::checkShouChongGuide() {
  if (review()) return;
  NoviceController* c = instance();
  chongzhiController* pay = chongzhiController::instance();
  const bool charged = pay && pay->isCharge();
  if (c && !charged && total() >= NC::kShouChongLevel && !c->showShouChong_) {
    // The flag limits the invitation to one opening until `dtor` clears it.
    c->showShouChong_ = true;
    ui().open("guide_shouchong_view");
  } else if (ui().isOpened("guide_shouchong_view")) {
    ui().close("guide_shouchong_view");
  }
}

void NoviceController::checkShenBingGuide() {
  if (review()) return;
  // The window follows the flag: once `SBGuideId` is recorded as done, the next check closes it.
  if (!hasGuide(NC::SBGuideId) && total() >= NC::kShenBingLevel) {
    if (!ui().isOpened("guide_ssz_view")) ui().open("guide_ssz_view");
  } else if (ui().isOpened("guide_ssz_view")) {
    ui().close("guide_ssz_view");
  }
}

void NoviceController::checkCanPushSys() {
  if (review()) return;
  const Value row = getSysTemPushData();
  if (row.isTable() && total() >= NC::kPushLevel) {
    if (!ui().isOpened("guide_wanfa_push")) ui().open("guide_wanfa_push", nullptr, {row});
  } else if (ui().isOpened("guide_wanfa_push")) {
    ui().close("guide_wanfa_push");
  }
}

bool NoviceController::guidingFeature(int64_t featureId) {
  NoviceController* c = instance();
  // Without a live window the guide does not count as running, even if `cfg_` is still set.
  if (!c || !c->cfg_ || featureId <= 0 || !c->currentWindow()) return false;
  return c->cfg_->sys_id == featureId || c->cfg_->id == featureId;
}

void NoviceController::followGuideLink(const std::string& link) {
  if (link.empty()) return;
  TransportUtil::instance().split_event_by_str(link);
  const int64_t feature = linkFeature(link);
  if (feature <= 0) return;
  // A window of pages shows its page (and opens that page's guide) a frame
  // or two after it opened: look a moment later.
  core::TimerManager::instance().delayToTime(
      [feature](double) {
        if (instance() && MainPlayData::instance().isInScene && !guidingFeature(feature)) markNovice(feature);
      },
      kGuideTakeUpSeconds);
}

void NoviceController::showGuideTextTip(const std::string& text) {
  // An open tip takes the new text in place; otherwise the text travels as an opening argument.
  if (auto* open = dynamic_cast<guide_text_tip*>(ui().getOpenedUI("guide_text_tip"))) return open->showText(text);
  ui().open("guide_text_tip", nullptr, {Value(text)});
}

void NoviceController::showActiveNoticeView(int64_t type) {
  if (review()) return;
  if (auto* open = dynamic_cast<guide_force_active*>(ui().getOpenedUI("guide_force_active"))) return open->showType(type);
  ui().open("guide_force_active", nullptr, {Value(type)});
}

void NoviceController::updataRenWu(int64_t taskId, int state) {
  NoviceController* c = instance();
  if (!c || review() || state != HudDefine::TASKSTATE_WANCHENG) return;
  const Value row = ConfigManager::getConfig("NewGuideTaskData").get(taskId);
  // The insert comes last in the condition, so a task is remembered as offered just when its row
  // asks for the finish window. A repeat of the same task finds its id in the set and stops here.
  if (!row.isTable() || !row.get("showFinish").asBool() || !c->offered_.insert(taskId).second) return;
  if (!ui().isOpened("tansporTaskView")) ui().open("tansporTaskView", nullptr, {Value(taskId)});
}

void NoviceController::taskTeleport(int64_t taskId) {
  if (!ConfigManager::getConfig("NewGuideTaskData").get(taskId).isTable()) return;
  if (SceneController* scene = SceneController::instance()) scene->onTaskTeleport(taskId);
}

void NoviceController::mainScreenRefresh() {
  if (review() || !ui().isOpened("HudMainNew")) return;
  if (HudController* hud = HudController::instance()) hud->checkBianQingBtn();
}

// ---------------------------------------------------------------- events

void NoviceController::levelChecks() {
  showForceNoticeView();
  checkSysWeakBuble();
  checkShenBingGuide();
  checkShouChongGuide();
  showSmallNoticeView();
  checkCanPushSys();
}

// Further guide records arrive as flags change, and `isinit_` keeps them from repeating the
// initial checks. The first-recharge check is not among these; it follows a deposit record or a
// level change.
void NoviceController::onModuleInfo(const Value& e) {
  const int64_t type = e.get("type").asInt();
  if (type == MT::MODULE_TYPE_GUIDE_TAG && !isinit_) {
    isinit_ = true;
    // Sets the starting point for `checkZhuanShengTip`, which opens the tip on a change from false
    // to true.
    atZsLevel_ = atReincarnationLevel();
    showForceNoticeView();
    checkSysWeakBuble();
    checkShenBingGuide();
    showSmallNoticeView();
    checkCanPushSys();
    // The main screen's regular refresh of the become-stronger button.
    if (refresh_ != core::kNoTimer) core::TimerManager::instance().removeTimer(refresh_);
    refresh_ = core::TimerManager::instance().addTimer([](double) { NoviceController::mainScreenRefresh(); }, kRefreshSeconds);
    mainScreenRefresh();
  } else if (type == MT::MODULE_TYPE_SYSPUSHTAG) {
    if (HudController* hud = HudController::instance()) hud->checkOpen();
  } else if (type == MT::MODULE_TYPE_DEPOSIT && isinit_) {
    checkShouChongGuide();
  }
}

void NoviceController::onPlayerData(const Value& e) {
  const int64_t key = e.get("key").asInt();
  // Before the first guide record arrives, `hasGuide` would report finished guides as not done, so
  // level changes are ignored until then.
  if (!isinit_ || (key != AttributeConsts::_ROLEATTRIB_LEVEL && key != AttributeConsts::_ROLEATTRIB_METEM_LEVEL)) return;
  levelChecks();
  checkZhuanShengTip();
}

bool NoviceController::atReincarnationLevel() {
  const RoleController* role = RoleController::instance();
  // At the highest reincarnation level there is no next row to read, so the answer is false.
  if (!role || MainPlayData::instance().getmetemLevel() >= RoleConsts::MaxMetemlLevel) return false;
  const Value next = role->getMentemlConfig(MainPlayData::instance().getmetemLevel() + 1);
  return next.get("req_user_level").asInt() > 0 && role->isReachZsLevel();
}

// The tip comes when a level-up reaches the reincarnation level, not at a
// login that finds the role standing there already.
void NoviceController::checkZhuanShengTip() {
  const bool at = atReincarnationLevel();
  if (at && !atZsLevel_ && !ui().isOpened("zhuanshengTip")) ui().open("zhuanshengTip");
  // Stored at each check, so the tip opens once per arrival: staying at the level gives nothing
  // more, and after a check that finds the condition false it can open again.
  atZsLevel_ = at;
}

void NoviceController::onAddMainTask(const Value& e) {
  const Value row = ConfigManager::getConfig("TaskScripData").get(e.get("taskid").asInt());
  // Tasks without a row or with an empty text show no tip.
  if (row.isTable() && !row.get("scrip").toText().empty()) showGuideTextTip(row.get("scrip").toText());
}

}  // namespace game
