// The tip service: the one entry through which every feature shows its
// player-facing messages. Floating tips queue and go away by themselves; a
// marquee runs one line at a time; message boxes and confirmation dialogs
// stack (the highest order, then the newest, on top) and close when one of
// their buttons is pressed, running that button's callback; there is at most
// one waiting indicator, one revive window and one progress bar.
//
// Everything shown is also recorded in shown() (and logged), so tests and the
// debug log can follow what the player saw. Timed parts run on the game-wide
// scheduler.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"

namespace game {

class TipController {
 public:
  static TipController& instance();
  TipController() = default;
  ~TipController();
  TipController(const TipController&) = delete;
  TipController& operator=(const TipController&) = delete;

  // How long a floating tip stays, and how many show at once (older ones
  // make room for newer ones).
  static constexpr double kTipSeconds = 1.5;
  static constexpr size_t kMaxFloatingTips = 3;
  // How long one marquee line runs.
  static constexpr double kRunTipSeconds = 8.0;
  // Orders of the tip windows among the views.
  static constexpr int kWaitOrder = 850;
  static constexpr int kTipOrder = 900;
  static constexpr int kDisconnectOrder = 10000;

  struct Shown {
    std::string kind;  // "tip", "runTip", "chatTip", "waitView", "kfEnterEffect", "confirm", "message", "textTips",
                       // "npcTip", "czTips", "vipNotEnough", "zsTips", "reborn", "rebornClose", "attrChange", "fightChange",
                       // "levelChange", "progress", "getItem", "award", "systemMsg"
    std::string text;
    double number = 0;
  };

  // A message box or dialog. Button 1 is the confirming (right-hand) one.
  struct Confirm {
    int handle;
    std::string title, text, first, second;
    std::function<void()> onFirst, onSecond;
    bool open = true;
    int order = kTipOrder;
    std::string kind;  // "confirm", "message", "textTips", "npcTip", "czTips", "vipNotEnough", "zsTips", "onceAgain"
    std::string key;   // showOnceAgainToday's key
    double saleImg = 0;
    bool hasInput = false;  // the dialog takes a line of text
    std::string input;
  };

  void init();

  // --- short messages ---
  // A floating message. Returns nothing, so a check that returns it reads as false.
  void showTip(const std::string& text);
  void showTips(const std::string& text) { showTip(text); }
  void showMsgOnNode(const std::string& text) { showTip(text); }
  // A message box with a title and no callback (recorded as "title: text").
  int showMessage(const std::string& title, const std::string& text);
  void showRunTip(const std::string& text);
  void showChatTips(const std::string& richText, int kind = 2);
  void system_msg(int64_t id, const core::Value& args);
  // The floating tips on screen now, oldest first.
  std::vector<std::string> floatingTips() const;
  // The marquee line running now ("" for none) and the lines waiting.
  std::string runningTip() const { return runTips_.empty() ? "" : runTips_.front(); }
  size_t waitingRunTips() const { return runTips_.empty() ? 0 : runTips_.size() - 1; }

  // --- dialogs ---
  // Two buttons: `first` (the confirming one) runs onFirst, `second` runs
  // onSecond; a button without a callback only closes. Returns the handle.
  int showConfirm(const std::string& title, const std::string& text, const std::string& first,
                  const std::string& second, std::function<void()> onFirst, std::function<void()> onSecond,
                  int order = kTipOrder);
  // One button that runs the callback (when there is one) and closes the box.
  int showMessage(const std::string& title, const std::string& text, std::function<void()> callback,
                  const std::string& button = "", bool flag = true);
  // A help panel; with a button label, a button that runs the callback.
  int showTextTips(const std::string& text, const std::string& buttonText = "", std::function<void()> callBack = nullptr);
  // Asks for the invitation code of a role about to be created; the
  // confirming button sends create_role with the name, the look and the code.
  int showInviteTip(const std::string& name, int64_t look);
  // The text typed into the input field of a dialog that has one.
  void setInput(int handle, const std::string& text);
  struct OnceAgain {
    std::string des, key;
    std::function<void()> confirmCall, unShowCall;
    bool hideLogin = false;
  };
  // Asks `des`; once the player mutes `key` for the day, runs unShowCall at
  // once and shows nothing until the next day. Returns the handle or 0.
  int showOnceAgainToday(const OnceAgain& r);
  // The player ticks "not again today" on that dialog.
  void muteToday(int handle);
  struct NpcTip {
    std::string title, des1, des2;
    bool showDes2 = false;
    std::string left_btnTxt, right_btnTxt;
    std::function<void()> left_callFucn, right_callFucn;
  };
  int showNpcTip(const NpcTip& r);
  struct CZTips {
    std::optional<std::string> dest, btnPath;
    std::function<void()> callfunc;
  };
  // A recharge prompt; its default button leads to recharging.
  int showCZTips(const CZTips& r = {});
  int showVipNotEnough();
  int showZSTips();
  // Where the prompts lead by default (the recharge and VIP pages).
  std::function<void()> openRecharge;
  std::function<void()> openVip;

  // Shows the top dialog in the "TipDialogView" window (the game object turns
  // it on once the view manager runs; without it dialogs are kept and
  // answered through press()).
  void setDialogViewEnabled(bool on);
  bool isDialogViewEnabled() const { return dialogView_; }

  void closeConfirm(int handle);
  bool isConfirmOpen(int handle) const;
  // Presses a button (1 or 2) of an open dialog, which closes it.
  bool press(int handle, int button);
  // The top open dialog's handle, or 0.
  int topConfirm() const;
  const Confirm* dialog(int handle) const;
  void showSaleImg(int handle, double value);
  // Open dialogs, bottom first.
  std::vector<int> openDialogs() const;

  // --- waiting and connection ---
  void showWaitView(double seconds, const std::string& text);
  void closeWaitView();
  bool isWaiting() const { return waiting_; }
  const std::string& waitText() const { return waitText_; }
  void showKFEnterEffect(double seconds, const std::string& text);

  // --- death and the main screen's tip zones ---
  void showReBorn(const std::string& killerName);
  void showReBornHp();
  void closeReBorn();
  bool isReBornOpen() const { return reborn_; }
  // The revive window's rich text (the killer's name shown as text).
  const std::string& reBornText() const { return rebornText_; }
  void playerAttrChange(const std::map<std::string, double>& changes);
  struct FightChange {
    std::string key;
    double value = 0, oldvalue = 0;
  };
  void playerFightChange(const FightChange& change);
  using DelayCallback = std::function<void(int which, const std::map<std::string, double>* attrs, const FightChange* fight)>;
  void setDelayShowChange(double seconds, DelayCallback callback);
  void showLevelChangge(int64_t oldLevel, int64_t newLevel);
  void showProgress(double seconds, std::function<void()> finish = nullptr);
  void hideProgress();
  bool isProgressShown() const { return progressTimer_ != core::kNoTimer; }

  // --- item and reward hand-overs ---
  void showTipsGetItem(int64_t itemType);
  void showUserItemEffectByAward_type(int64_t awardType, int64_t amount);

  const std::vector<Shown>& shown() const { return shown_; }
  std::vector<std::string> tips() const;
  void clear() { shown_.clear(); }

 private:
  struct Floating {
    std::string text;
    double left;
  };
  int addDialog(Confirm c);
  void syncDialogView();
  bool dialogView_ = false;
  void ensureTicking();
  void tick(double dt);
  int64_t today() const;

  std::vector<Shown> shown_;
  std::vector<Confirm> confirms_;
  int lastHandle_ = 0;

  std::deque<Floating> floating_;
  std::deque<std::string> runTips_;
  double runLeft_ = 0;
  core::TimerId ticker_ = core::kNoTimer;

  bool waiting_ = false;
  std::string waitText_;
  core::TimerId waitTimer_ = core::kNoTimer;

  bool reborn_ = false;
  std::string rebornText_;

  bool delayActive_ = false;
  int lastDelay_ = 0;
  DelayCallback delayCallback_;

  core::TimerId progressTimer_ = core::kNoTimer;
  std::map<std::string, int64_t> mutedDay_;
};

}  // namespace game
