/*
 * Shows the game's tips: floating and running messages, dialogs, waiting and progress indicators,
 * the reborn window and level effects. A request usually leaves a record in shown_, then sets the
 * state kept here and opens its window; timers, emptied queues or a closing call take the window
 * down again. Dialogs live in dialogs_, whose onChange brings TipDialogView in line with the top
 * one. Handlers in zones() are asked first for some requests and may take them over. The module
 * controller at the end turns the dialog window on when the features start.
 */
#include "qvgame/tip/TipController.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/UI.h"
#include "config/ItemData.h"
#include "core/UIUtil.h"
#include "platform/base/Error.h"
#include "qvgame/tip/view/TipDialogView.h"
#include "core/base/ErrorHandler.h"
#include "core/base/Logging.h"
#include "core/base/Runtime.h"
#include "core/net/Network.h"
#include "core/net/ScriptInit.h"
#include "core/base/EventBus.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

namespace {
constexpr const char* kDefaultTitle = "提示";
constexpr const char* kOk = "确定";
constexpr const char* kCancel = "取消";
constexpr const char* kCrossEnterText = "正在进入跨服";
}  // namespace

TipController& TipController::instance() { return core::Runtime::current().get<TipController>(); }

// The queue and the dialog stack know nothing of windows; these callbacks connect them. Capturing
// this works because both are members and end with the controller.
TipController::TipController() {
  queue_.onFloatingGone = [this] { closeWindow("TipFloatView"); };
  queue_.onRunTipsGone = [this] { closeWindow("HudRunTips"); };
  dialogs_.onChange = [this] { syncDialogView(); };
}

TipController::~TipController() {
  // The scheduler may already be gone when the runtime is torn down; its
  // entries die with it then.
  if (!core::Runtime::current().has<core::TimerManager>()) return;
  // The callbacks behind these ids capture this, so they must not fire once the object is gone.
  auto& tm = core::TimerManager::instance();
  if (waitTimer_ != core::kNoTimer) tm.removeTimer(waitTimer_, true);
  if (progressTimer_ != core::kNoTimer) tm.removeTimer(progressTimer_, true);
  if (windowTicker_ != core::kNoTimer) tm.removeEachFrame(windowTicker_, true);
}

void TipController::init() {}

// ------------------------------------------------------------ short messages

void TipController::record(Shown s) {
  s.text = TipQueue::cut(s.text);
  // The log is trimmed in blocks, so the costly erase at the front runs once per kKeptShown
  // records. With kKeptShown at 100 the 201st record drops the oldest 100 and leaves 101.
  // shownDropped_ counts what went, which lets addDialog turn a running position into an index.
  if (shown_.size() >= 2 * kKeptShown) {
    shown_.erase(shown_.begin(), shown_.begin() + kKeptShown);
    shownDropped_ += kKeptShown;
  }
  shown_.push_back(std::move(s));
}

void TipController::showTip(const std::string& text) {
  core::log_info("tip", TipQueue::cut(text));
  record({TipKind::Tip, text});
  // An empty text is logged and recorded but opens no window.
  if (text.empty()) return;
  queue_.addFloating(text);
  openWindow("TipFloatView");
}

// A function-local static, so the handlers are shared by the whole process and do not belong to
// one controller. A handler that returns true has dealt with the request.
TipController::TipZones& TipController::zones() {
  static TipZones z;
  return z;
}

void TipController::showRunTip(const std::string& text) {
  // A zone that takes the text also keeps it out of the log and the record here.
  if (zones().runTip && zones().runTip(text)) return;
  runMarquee(text);
}

void TipController::runMarquee(const std::string& text) {
  core::log_info("run tip", TipQueue::cut(text));
  record({TipKind::RunTip, text});
  if (text.empty()) return;
  queue_.addRunTip(text);
  openWindow("HudRunTips");
}

// A notice of a rich text: the words float up like a short message, the
// markup dropped (a line break reads as a space).
void TipController::showChatTips(const std::string& richText, int kind) {
  // The record keeps the markup and the kind; only the floating words are plain. A text made of
  // tags alone comes out empty and is not queued.
  record({TipKind::ChatTip, richText, static_cast<double>(kind)});
  const std::string text = plainOf(richText);
  if (text.empty()) return;
  queue_.addFloating(text);
  openWindow("TipFloatView");
}

// Copies text and skips tags in one pass: a<br/>b<font>c</font> becomes "a bc". Going byte by byte
// keeps UTF-8 whole, as neither bracket occurs inside a multi-byte character.
std::string TipController::plainOf(const std::string& richText) {
  std::string out;
  for (size_t i = 0; i < richText.size();) {
    if (richText[i] != '<') {
      out += richText[i++];
      continue;
    }
    const size_t end = richText.find('>', i);
    if (end == std::string::npos) {
      // A bracket that never closes is taken as plain text, so the rest of the message is kept.
      out += richText.substr(i);
      break;
    }
    const std::string tag = richText.substr(i, end - i + 1);
    // rfind at position 0 is a prefix test, so <br>, <br/> and <br /> all match.
    if (tag.rfind("<br", 0) == 0) out += ' ';
    i = end + 1;
  }
  return out;
}

// A refusal's text names the refused message and the refusal's number in its
// arguments: the feature that waits on that message hears it as refused
// (SystemFailed {msg_id, error_no}), while the player reads the text.
void TipController::system_msg(int64_t id, const core::Value& args) {
  record({TipKind::SystemMsg, std::to_string(id), static_cast<double>(id)});
  // Only a message with exactly two arguments can be a refusal.
  if (args.size() != 2) return;
  auto number = [](const core::Value& v) -> std::optional<int64_t> {
    const std::string t = v.toText();
    // Twelve digits at most keep stoll within its range, and the digit test turns away names,
    // signs and spaces.
    if (t.empty() || t.size() > 12 || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoll(t);
  };
  const auto msgId = number(args.get(int64_t{1})), errorNo = number(args.get(int64_t{2}));
  // An ordinary message may carry two numbers as well, so the first must also be the number of a
  // known client message before a refusal is announced.
  if (!msgId || !errorNo || !core::ScriptInit::instance().client2server().row(*msgId)) return;
  core::EventBus::instance().dispatchEvent(
      core::Event::SystemFailed, core::Value::table({{"msg_id", core::Value(static_cast<long long>(*msgId))},
                                                     {"error_no", core::Value(static_cast<long long>(*errorNo))}}));
}

// ------------------------------------------------------------------- dialogs

int TipController::addDialog(Confirm c) {
  core::log_info(tipKindName(c.kind), c.title, c.text);
  // The record stands before the window shows the dialog.
  const size_t at = shownDropped_ + shown_.size();
  // Must come before add, which takes the text away by move.
  record({c.kind, c.text, 0});
  const int h = dialogs_.add(std::move(c));
  if (at >= shownDropped_) shown_[at - shownDropped_].number = h;
  return h;
}

void TipController::setDialogViewEnabled(bool on) {
  dialogView_ = on;
  // Comes before the sync, which may open the window by that name at once. Dialogs added while the
  // view was off are still on the stack, and the sync brings up the top one.
  if (on) TipDialogView::addUIRow();
  syncDialogView();
}

void TipController::syncDialogView() {
  if (!dialogView_) return;
  // A window that cannot be shown never loses the dialog: it stays open
  // here and can still be answered. The failure goes to the global handler.
  core::pcall([this] {
    auto& ui = core::UI::instance();
    const int top = topConfirm();
    if (top == 0) {
      if (ui.isOpened("TipDialogView")) ui.close("TipDialogView");
      return;
    }
    // An open window is reused and pointed at the new top dialog; only without one is a window
    // opened.
    auto* view = dynamic_cast<TipDialogView*>(ui.getOpenedUI("TipDialogView"));
    if (!view) view = dynamic_cast<TipDialogView*>(ui.open("TipDialogView").get());
    if (view) view->refresh(top);
  });
}

int TipController::showConfirm(const std::string& title, const std::string& text, const std::string& first,
                               const std::string& second, std::function<void()> onFirst,
                               std::function<void()> onSecond, int order) {
  // The braces fill the dialog by position; the leading 0 is a placeholder that add replaces with
  // the real handle.
  Confirm c{0, title, text, first, second, std::move(onFirst), std::move(onSecond)};
  c.order = order;
  c.kind = TipKind::Confirm;
  return addDialog(std::move(c));
}

int TipController::showMessage(const std::string& title, const std::string& text, std::function<void()> callback,
                               const std::string& button, bool) {
  Confirm c{0, title, text, button, "", std::move(callback), nullptr};
  c.kind = TipKind::Message;
  return addDialog(std::move(c));
}

int TipController::showMessage(const std::string& title, const std::string& text) {
  Confirm c{0, title, text, "", "", nullptr, nullptr};
  c.kind = TipKind::Message;
  const int h = addDialog(std::move(c));
  // addDialog recorded the body alone; here the title is put in front of it.
  shown_.back().text = TipQueue::cut(title + ": " + text);
  return h;
}

int TipController::showTip_right_down(const std::string& title, const std::string& buttonText, const std::string& desc,
                                      int64_t itemType, std::function<void()> action) {
  // The item name is escaped because a bracket in it would read as a tag, while desc is passed on
  // as markup.
  const std::string text = core::UIUtil::escapeMarkup(ConfigManager::getItemName(core::Value(itemType))) + "<br/>" + desc;
  return showConfirm(title, text, buttonText, "取消", std::move(action), nullptr);
}

int TipController::showTextTips(const std::string& text, const std::string& buttonText, std::function<void()> callBack) {
  Confirm c{0, kDefaultTitle, text, buttonText, "", std::move(callBack), nullptr};
  c.kind = TipKind::TextTips;
  return addDialog(std::move(c));
}

int TipController::showInviteTip(const std::string& name, int64_t look) {
  // The callback needs the handle to find the typed code, but the handle exists only after
  // addDialog returns. Both share this int, which is filled in below.
  auto handle = std::make_shared<int>(0);
  auto send = [this, handle, name, look] {
    // The dialog is already closed when its button's callback runs, but it stays on the stack, so
    // the input can still be read. If it is not found, an empty code is sent.
    const Confirm* c = dialog(*handle);
    const std::string code = c ? c->input : std::string();
    core::Network::instance().sendMsg("create_role", {core::Value(name), core::Value(static_cast<long long>(look)),
                                                      core::Value(code)});
  };
  Confirm c{0, kDefaultTitle, "请输入邀请码", kOk, kCancel, send, nullptr};
  c.kind = TipKind::Invite;
  c.hasInput = true;
  *handle = addDialog(std::move(c));
  return *handle;
}

void TipController::setInput(int handle, const std::string& text) { dialogs_.setInput(handle, text); }

int64_t TipController::today() const {
  // Days counted in the server zone (UTC+8).
  const double t = GameData::instance().getCurServerTime();
  // The day turns at 16:00 UTC: t = 57600 gives (57600 + 28800) / 86400 = 1, one second earlier
  // gives 0. floor and not the cast does the rounding, so it goes downwards for negative values as
  // well.
  return static_cast<int64_t>(std::floor((t + 8 * 3600) / 86400));
}

int TipController::showOnceAgainToday(const OnceAgain& r) {
  // The key identifies the question, not its text. A muted one shows no dialog, runs unShowCall
  // instead and returns 0, which is never a real handle since they start at 1.
  if (dialogs_.isMuted(r.key, today())) {
    if (r.unShowCall) r.unShowCall();
    return 0;
  }
  Confirm c{0, kDefaultTitle, r.des, kOk, kCancel, r.confirmCall, nullptr};
  c.kind = TipKind::OnceAgain;
  c.key = r.key;
  return addDialog(std::move(c));
}

void TipController::muteToday(int handle) { dialogs_.muteToday(handle, today()); }

int TipController::showNpcTip(const NpcTip& r) {
  std::string text = r.des1;
  if (r.showDes2 && !r.des2.empty()) text += "<br/>" + r.des2;
  // The right button is the confirming one, so its text and callback go into the first slots.
  Confirm c{0, r.title, text, r.right_btnTxt, r.left_btnTxt, r.right_callFucn, r.left_callFucn};
  c.kind = TipKind::NpcTip;
  return addDialog(std::move(c));
}

int TipController::showCZTips(const CZTips& r) {
  // A callfunc from the caller replaces the jump to recharging. openRecharge is read at the press,
  // so it may be set after the dialog was shown.
  std::function<void()> go = r.callfunc ? r.callfunc : [this] {
    if (openRecharge) openRecharge();
  };
  // The button slot defaults to an image name here, not to a caption.
  Confirm c{0, kDefaultTitle, r.dest.value_or("您的元宝不足，是否前往充值？"), r.btnPath.value_or("img_ljcz.png"), "",
            std::move(go), nullptr};
  c.kind = TipKind::CzTips;
  return addDialog(std::move(c));
}

int TipController::showVipNotEnough() {
  Confirm c{0, kDefaultTitle, "您的VIP等级不足", "提升VIP", "", [this] {
              if (openVip) openVip();
            },
            nullptr};
  c.kind = TipKind::VipNotEnough;
  return addDialog(std::move(c));
}

int TipController::showZSTips() {
  Confirm c{0, kDefaultTitle, "您的钻石不足，是否前往充值？", "前往充值", "", [this] {
              if (openRecharge) openRecharge();
            },
            nullptr};
  c.kind = TipKind::ZsTips;
  return addDialog(std::move(c));
}

void TipController::closeConfirm(int handle) { dialogs_.close(handle); }
bool TipController::isConfirmOpen(int handle) const { return dialogs_.isOpen(handle); }
const TipController::Confirm* TipController::dialog(int handle) const { return dialogs_.dialog(handle); }
void TipController::showSaleImg(int handle, double value) { dialogs_.setSaleImg(handle, value); }
bool TipController::press(int handle, int button) { return dialogs_.press(handle, button); }
std::vector<int> TipController::openDialogs() const { return dialogs_.openDialogs(); }
int TipController::topConfirm() const { return dialogs_.top(); }

// ------------------------------------------------------ waiting, connection

void TipController::showWaitView(double seconds, const std::string& text) {
  record({TipKind::WaitView, text, seconds});
  raiseWait(seconds, text);
}

// Shared by showWaitView and showKFEnterEffect, so the latest request replaces the one standing.
void TipController::raiseWait(double seconds, const std::string& text) {
  auto& tm = core::TimerManager::instance();
  // Left running, the old timer would take down the new indicator at the old time.
  if (waitTimer_ != core::kNoTimer) tm.removeTimer(waitTimer_, true);
  waiting_ = true;
  waitText_ = text;
  waitTimer_ = tm.addTimer(
      [this](double) {
        // The single run is used up, so the id is dropped and nothing later tries to remove this
        // timer.
        waitTimer_ = core::kNoTimer;
        waiting_ = false;
        waitText_.clear();
        closeWindow("TipWaitView");
      },
      seconds, 1);
  openWindow("TipWaitView");
}

void TipController::closeWaitView() {
  // A reply that comes after the timeout finds nothing waiting and ends here.
  if (!waiting_) return;
  waiting_ = false;
  waitText_.clear();
  if (waitTimer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(waitTimer_, true);
  waitTimer_ = core::kNoTimer;
  closeWindow("TipWaitView");
}

// The switch between the home server and a cross server: the waiting
// indicator stands with the text until the world is entered again (or the
// time runs out).
void TipController::showKFEnterEffect(double seconds, const std::string& text) {
  record({TipKind::KfEnterEffect, text, seconds});
  raiseWait(seconds, text.empty() ? kCrossEnterText : text);
}

// ------------------------------------------------ death and the tip zones

void TipController::showReBorn(const std::string& killerName) {
  // The name is placed inside markup, so it is escaped to keep its own brackets from acting as
  // tags.
  rebornText_ = "你被<font color='#ff0000'>" + core::UIUtil::escapeMarkup(killerName) + "</font>击败了";
  // showReBorn and showReBornHp may both come for one death, in either order; the flag lets only
  // the first leave a record. closeReBorn resets it for the next death.
  if (!reborn_) record({TipKind::Reborn, killerName});
  reborn_ = true;
  openWindow("TipReBornView");
}

void TipController::showReBornHp() {
  if (!reborn_) record({TipKind::Reborn, "hp"});
  reborn_ = true;
  openWindow("TipReBornView");
}

void TipController::closeReBorn() {
  record({TipKind::RebornClose, ""});
  reborn_ = false;
  rebornText_.clear();
  closeWindow("TipReBornView");
}

void TipController::playerAttrChange(const std::map<std::string, double>& changes) {
  // A change goes to the first taker: the zone, then the callback of a running delay, and
  // otherwise the record. During a delay without a callback it is dropped.
  if (zones().attrChange && zones().attrChange(changes)) return;
  if (delayActive_) {
    // The leading number tells the callback which pointer is set: 1 for attribute changes, 2 for
    // the fight value.
    if (delayCallback_) delayCallback_(1, &changes, nullptr);
    return;
  }
  for (const auto& [key, value] : changes) {
    // Only gains are recorded; zero and losses pass silently.
    if (value > 0) record({TipKind::AttrChange, key, value});
  }
}

void TipController::playerFightChange(const FightChange& change) {
  if (zones().fightChange && zones().fightChange(change)) return;
  if (delayActive_) {
    if (delayCallback_) delayCallback_(2, nullptr, &change);
    return;
  }
  // Only a rise counts: from 1000 to 1250 records 250, an equal or lower value nothing.
  if (change.key != "fight" || change.oldvalue >= change.value) return;
  record({TipKind::FightChange, change.key, change.value - change.oldvalue});
}

void TipController::setDelayShowChange(double seconds, DelayCallback callback) {
  if (zones().delay && zones().delay(seconds, callback)) return;
  // No time and no callback together cancel the delay; zero seconds with a callback still starts
  // one.
  if (seconds <= 0 && !callback) {
    delayActive_ = false;
    delayCallback_ = nullptr;
    return;
  }
  delayActive_ = true;
  delayCallback_ = std::move(callback);
  // Timers of earlier delays keep running but recognise by this number that they are outdated.
  // With a 5 second delay renewed after 2 seconds, the first timer fires at 5 and does nothing,
  // and the second ends the delay at 7.
  const int generation = ++lastDelay_;
  core::TimerManager::instance().addTimer(
      [this, generation](double) {
        if (lastDelay_ != generation) return;
        delayActive_ = false;
        delayCallback_ = nullptr;
      },
      seconds, 1);
}

// A rise of the level plays the level-up banner in the middle of the screen;
// the first level the world sends (from none) is no rise.
void TipController::showLevelChangge(int64_t oldLevel, int64_t newLevel) {
  if (newLevel <= oldLevel || oldLevel <= 0) return;
  record({TipKind::LevelChange, std::to_string(oldLevel), static_cast<double>(newLevel)});
  Effect e{"levelUp", newLevel};
  e.text = "等级提升至" + std::to_string(newLevel) + "级";
  addEffect(std::move(e));
}

void TipController::showProgress(double seconds, std::function<void()> finish) {
  if (zones().progress && zones().progress(seconds, finish)) return;
  runProgress(seconds, std::move(finish));
}

void TipController::runProgress(double seconds, std::function<void()> finish) {
  // Only one progress runs at a time; the earlier one ends here without its finish being called.
  endProgress();
  record({TipKind::Progress, "", seconds});
  auto& tm = core::TimerManager::instance();
  progressStart_ = tm.getCurrentTime();
  progressSeconds_ = seconds;
  progressTimer_ = tm.addTimer(
      [this, finish](double) {
        // The id is cleared and the window closed before finish runs, because finish may start the
        // next progress, whose timer and window would otherwise be wiped out.
        progressTimer_ = core::kNoTimer;
        closeWindow("TipProgressView");
        if (finish) finish();
      },
      seconds, 1);
  openWindow("TipProgressView");
}

// Gives 0 while nothing runs and 1 for a length of zero or less, which also avoids the division.
// 1.5 seconds into 6 gives 0.25. The share is not clamped and may pass 1 just before the timer
// fires.
double TipController::progressShare() const {
  if (progressTimer_ == core::kNoTimer) return 0;
  if (progressSeconds_ <= 0) return 1;
  return (core::TimerManager::instance().getCurrentTime() - progressStart_) / progressSeconds_;
}

void TipController::hideProgress() {
  if (zones().hideProgress && zones().hideProgress()) return;
  endProgress();
}

// Removing the timer is what keeps finish from running for a progress that was broken off.
void TipController::endProgress() {
  if (progressTimer_ == core::kNoTimer) return;
  core::TimerManager::instance().removeTimer(progressTimer_, true);
  progressTimer_ = core::kNoTimer;
  closeWindow("TipProgressView");
}

// ------------------------------------------------------- item hand-overs


std::vector<std::string> TipController::tips() const {
  // Holds only the short messages still in the log, oldest first, with their text cut as recorded.
  std::vector<std::string> out;
  for (const auto& s : shown_) {
    if (s.kind == TipKind::Tip) out.push_back(s.text);
  }
  return out;
}

}  // namespace game

namespace game {

namespace {

// The tip service in the module registry: the start-up list creates it like
// every feature controller. The service itself lives in the runtime
// (TipController::instance()), so the hot update, which runs before the
// controllers exist, and the login screens reach the same one; once created
// here its windows show through the view manager.
class TipFeatureController : public BaseController {
  CLIENT_CLASS(TipFeatureController, BaseController, "qvgame.tip.TipController")

 public:
  void init() override {
    BaseController::init();
    auto& tips = TipController::instance();
    tips.init();
    // Comes last because it may open the dialog window at once, for a dialog added before the
    // features started.
    tips.setDialogViewEnabled(true);
  }
};

}  // namespace

CLIENT_REGISTER_MODULE(ModuleId::Tip, {.dic = "tip", .ctrl = "TipController"});
// This path must match the one in CLIENT_CLASS above; it creates the wrapper, not the tip service
// itself.
CLIENT_REGISTER_CONTROLLER("qvgame.tip.TipController", TipFeatureController);

}  // namespace game
