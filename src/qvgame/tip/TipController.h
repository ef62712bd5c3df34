// The tip service: the one entry through which every feature shows its
// player-facing messages. Floating tips queue and go away by themselves; a
// marquee runs one line at a time (both kept by its TipQueue); message boxes
// and confirmation dialogs stack (its DialogStack); there is at most one
// waiting indicator, one revive window and one progress bar; the item,
// reward and selection windows and the result panels are its own (their
// operations are in TipWindows.cpp).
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

#include "core/UIUtil.h"
#include "platform/qv/ColourValue.h"
#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "qvgame/tip/DialogStack.h"
#include "qvgame/tip/TipKind.h"
#include "qvgame/tip/TipQueue.h"

namespace game {

class TipController {
 public:
  static TipController& instance();
  TipController();
  ~TipController();
  TipController(const TipController&) = delete;
  TipController& operator=(const TipController&) = delete;

  // How long a floating tip stays, and how many show at once (older ones
  // make room for newer ones).
  static constexpr double kTipSeconds = TipQueue::kTipSeconds;
  static constexpr size_t kMaxFloatingTips = TipQueue::kMaxFloatingTips;
  // How long one marquee line runs.
  static constexpr double kRunTipSeconds = TipQueue::kRunTipSeconds;
  // Orders of the tip windows among the views.
  static constexpr int kWaitOrder = 850;
  static constexpr int kTipOrder = 900;
  static constexpr int kDisconnectOrder = 10000;

  struct Shown {
    TipKind kind = TipKind::Tip;
    std::string text;
    double number = 0;
  };

  // A message box or dialog. Button 1 is the confirming (right-hand) one.
  using Confirm = DialogStack::Dialog;
  static_assert(DialogStack::kDefaultOrder == kTipOrder);

  void init();

  // --- short messages ---
  // A floating message. Returns nothing, so a check that returns it reads as false.
  void showTip(const std::string& text);
  void showTips(const std::string& text) { showTip(text); }
  void showMsgOnNode(const std::string& text) { showTip(text); }
  // A message box with a title and no callback (recorded as "title: text").
  int showMessage(const std::string& title, const std::string& text);
  void showRunTip(const std::string& text);
  // The marquee run itself (what the main screen's tip zone draws with).
  void runMarquee(const std::string& text);
  void showChatTips(const std::string& richText, int kind = 2);
  void system_msg(int64_t id, const core::Value& args);
  // The words of a rich text, its markup dropped (a line break a space).
  static std::string plainOf(const std::string& richText);
  // The floating tips on screen now, oldest first.
  std::vector<std::string> floatingTips() const { return queue_.floatingTexts(); }
  using FloatingTip = TipQueue::FloatingTip;
  const std::deque<FloatingTip>& floatingEntries() const { return queue_.floating(); }
  // The marquee line running now ("" for none) and the lines waiting.
  std::string runningTip() const { return queue_.runningTip(); }
  size_t waitingRunTips() const { return queue_.waitingRunTips(); }
  // How far the running marquee line has come, 0 to 1.
  double runTipProgress() const { return queue_.runTipProgress(); }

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
  // An offer on the main screen about an item (a better skill book): the
  // title, the item's name over its description, and a button that runs
  // `action` and closes the offer.
  int showTip_right_down(const std::string& title, const std::string& buttonText, const std::string& desc,
                         int64_t itemType, std::function<void()> action);
  // The strengthening-condition window of automatic recycling: shows the
  // current level and calls `action` with the chosen one, or with nothing
  // for the default.
  void showHuiShouSet(std::function<void(std::optional<int64_t> level)> action, int64_t current);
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
  // The progress bar itself (what the main screen's tip zone draws with).
  void runProgress(double seconds, std::function<void()> finish);
  void endProgress();
  // The main screen's tip zones take the marquee, the gains, their deferral
  // and the progress bar once they are installed (each answers true when it
  // took the call); until then, or while they decline, the service shows
  // them itself.
  struct TipZones {
    std::function<bool(const std::string& text)> runTip;
    std::function<bool(const std::map<std::string, double>& changes)> attrChange;
    std::function<bool(const FightChange& change)> fightChange;
    std::function<bool(double seconds, const DelayCallback& callback)> delay;
    std::function<bool(double seconds, const std::function<void()>& finish)> progress;
    std::function<bool()> hideProgress;
  };
  static TipZones& zones();
  bool isProgressShown() const { return progressTimer_ != core::kNoTimer; }
  // How much of the progress bar's time has passed, 0 to 1 (0 without one).
  double progressShare() const;

  // --- item, reward and selection windows ---
  // The item record of the common item tip: a bare item type (with the award
  // type of a reward row in itype), a bag item record in itemData, and the
  // tip's own buttons.
  struct ItemTip {
    int64_t item_type = 0;
    std::optional<int64_t> itype;
    core::Value itemData;
    std::string btnName1, btnName2;
    std::function<void()> btnFunc1, btnFunc2;
    bool showOneBtn = false, noOneBtn = false, hideboth = false, hideShow = false;
    core::Value attrs;
    std::optional<int64_t> package_type, grid;
  };
  // The options of the common item tip: a labelled button on either side,
  // and the levels of an item that is not in the bag.
  struct ItemTipOptions {
    std::string leftBtnTxt, rightBtnTxt;
    std::function<void()> leftCallBack, rightCallBack;
    bool showOneBtn = false, hideboth = false, hidecompare = false, hideShow = false;
    std::optional<int> job;
    double jjlv = 0, tl_lv = 0, starLv = 0, lucky = 0, superLv = 0;
    std::string fzSuiteStr;
    core::Value packageData;
    bool is_hl = false;
    int hl_index = 0;
  };
  struct EquipTip {
    int64_t item_type = 0;
    std::optional<int64_t> jinJieAttrId, jinjieLv;
  };
  // What the item tip window shows: the item's tile, name and text lines and
  // up to two buttons, left to right.
  struct TipButton {
    std::string text;
    std::function<void()> call;
  };
  struct ItemTipWindow {
    std::string kind;  // "item", "equip", "award", "fuShi", "equipAttr", "skill"
    int64_t item_type = 0;
    std::string name, icon, nameColor;
    double count = 0;
    std::vector<std::string> lines;
    std::vector<TipButton> buttons;
  };
  void showItemCommTips(const ItemTip& item);
  void showItemCommTips(const ItemTip& item, const ItemTipOptions& options);
  // The official seal's tip: the seal of an official-rank place (1 to 3),
  // or a worn seal item.
  void showGuanYinTips(int64_t rank);
  void showGuanYinTips(const ItemTip& seal);
  // The spirit stove's tip: a stove type at a stage and star, its attributes
  // for the player's profession (or another player's), with the button that
  // leads to the stove window when asked for. Without a type (the medal
  // view's "achieve" source) nothing opens here.
  struct ShenluTip {
    std::optional<int64_t> type;
    int64_t star = 0, stage = 0;
    std::string source;
    bool showBtn = false;
    std::optional<int64_t> job;
  };
  void showShenluTips(const ShenluTip& tip);
  void showItemTips(int64_t itemType);
  void showCommonItemTips(const ItemTip& item);
  void showEquipTips(const ItemTip& item);
  void showCommonEquipTips(const EquipTip& item);
  void showEquipAttrView(int64_t typeId, std::function<void()> btnFunc, const core::Value& param = {});
  // A fight-soul rune; with a label, a button that runs the callback.
  void showFuShiTips(const core::Value& item, const std::string& btnText = "", std::function<void()> callback = nullptr);
  void showSkillTip(int64_t skillId, int64_t level);
  // The combo strike's main skill: its record ({id, level}, level 1 when
  // absent); a record without a skill id shows nothing.
  void showLianJiSkillTips(const core::Value& skillData);
  // The combo strike's suit: what the suit gives at the worn pieces, from the
  // combo feature (TipHooks::comboSuitText), in a help panel.
  void showLianJiEquipTips();
  // The rules of an instance's activity (its row of the instance tip table);
  // an activity without rules shows nothing.
  void showFubenTips(int64_t activityId);
  // One reward entry: an item, or a currency when id is 0.
  void showAwardTips(const core::Award& award);
  const ItemTipWindow* itemTipWindow() const { return itemTip_ ? &*itemTip_ : nullptr; }
  // Presses the item tip's button (1-based, left to right): it closes, then
  // the button's callback runs.
  bool pressItemTip(int button);
  void closeItemTip();

  // A reward box's contents.
  struct AwardsWindow {
    std::string title, picture;
    std::vector<core::ItemEntry> entries;
  };
  void showBoxAwards(const std::vector<core::ItemEntry>& list, const std::string& name = "",
                     const std::string& picture = "");
  const AwardsWindow* awardsWindow() const { return awards_ ? &*awards_ : nullptr; }
  void closeBoxAwards();

  // The ways to get what the player lacks: an item type or a currency id.
  struct GetWay {
    std::string label;
    std::function<void()> go;
  };
  struct GetWayWindow {
    int64_t id = 0;
    std::string name;
    std::vector<GetWay> ways;
    std::function<void()> callFunc;  // after an entry was followed
  };
  // The ways behind an id (the shop and the jump links fill it; by default
  // the recharge page for ingots and the shop for the rest).
  std::function<std::vector<GetWay>(int64_t id)> getWays;
  void showTipsGetItem(int64_t id);
  struct TipJump {
    const void* parent = nullptr;
    double offx = 0, offy = 0;
    int64_t id = 0;
    std::function<void()> callFunc;
  };
  void showTipJumpView(const TipJump& r);
  const GetWayWindow* getWayWindow() const { return getWay_ ? &*getWay_ : nullptr; }
  bool followGetWay(int index);  // 1-based
  void closeGetWay();

  // The quantity windows: quick buy, shop purchase, extra daily uses, stack split.
  struct BuyItemTip {
    int64_t itemTypeId = 0;
    double onePrice = 0;
    int64_t price_type = 0;
    int buyMinNum = 1, buyMaxNum = 99;
    std::string okTxt = "确定";
    std::function<void(int count)> callback;
    int pageIndex = 0;
  };
  struct VipBuyCnt {
    double req_money = 0;
    std::string dest1, dest2;
    std::function<void(int count)> callBack;
    int curBuy = 0, buyMinNum = 1, buyMaxNum = 1;
    std::string btnName1 = "取 消", btnName2 = "确 定";
  };
  struct NumWindow {
    std::string kind;  // "quickBuy", "buyItem", "vipBuyCnt", "chaiFen"
    int64_t item_type = 0;
    std::string name, okText, cancelText;
    int minNum = 1, maxNum = 1, num = 1;
    double onePrice = 0;
    int64_t priceType = 0;
    std::function<void(int)> confirm;
    // The text under the count, refreshed as the count changes.
    std::function<std::string(int)> describe;
  };
  // Buying an item at once from the quick-buy window (the shop wires it).
  std::function<void(int64_t itemType, int count)> quickBuy;
  // Splitting a bag stack (the inventory wires it): the record and the count split off.
  std::function<void(const core::Value& item, int count)> splitItem;
  // The player's VIP level, for the extra-uses text.
  std::function<int64_t()> vipLevel;
  void showQuickBuyTips(int64_t itemType, int count = 1);
  void showBuyItemTips(const BuyItemTip& r);
  void showVipBuyCnt(const VipBuyCnt& r);
  void showChaiFenView(const core::Value& item);
  const NumWindow* numWindow() const { return num_ ? &*num_ : nullptr; }
  // Sets the count (kept within the window's range) and returns it.
  int setNum(int n);
  bool confirmNum();
  void closeNum();

  // A drop-down list next to a widget: choosing calls callFunc with the
  // option's 1-based index and closes the list.
  struct SelectTip {
    std::optional<int> showType;
    int align = 1;
    const void* parent = nullptr;
    double offx = 0, offy = 0;
    std::vector<std::string> showTab;
    // The entries' text colours, in the order of showTab; an entry past the end reads in the plain colour.
    std::vector<qv::ColourValue> showColours;
    std::function<void(int)> callFunc;
  };
  void showGlobalSelectTip(const SelectTip& r);
  const SelectTip* selectWindow() const { return select_ ? &*select_ : nullptr; }
  bool chooseOption(int index);
  void closeSelect();

  // The revenge-buff notice of an instance for the kill time reached; the
  // power comes from the main player's lake-revenge status (the buff list
  // wires it; none without the status).
  std::function<std::optional<double>()> revengePower;
  void showTipBuffFC(double killTime);
  // The two statuses an activity drew for the player, named in a short tip
  // (a status without a row is named by its id).
  void showTipBuffTscf(int64_t first, int64_t second);

  // --- gain effects and result panels ---
  struct Effect {
    std::string kind;  // "effect", "getItem", "useItem", "award", "yb", "exp", "nodeFly", "flyImg", "suiPian",
                       // "skillName", "ssznName", "levelUp"
    int64_t id = 0;    // effect id or item type
    std::string picture{}, text{};
    double x = 640, y = 360;
    double left = 0;
  };
  static constexpr double kEffectSeconds = 1.2;
  void showEffect(int64_t effectId, double a = 0, double b = 0);
  void showGetEffect(int64_t itemType);
  void showUserItemEffect(int64_t itemType, double count);
  void _showUserItemEffect(const core::Value& picture, double count);
  void showUserItemEffectByAward_type(int64_t awardType, double gain);
  void showYBEffect();
  void showExpEffect(double x, double y);
  void showNodeFlyEffect(int64_t itemType, int destId);
  void showFlyImgTip();
  void showGetSuiPian(int64_t itemType, const core::Value& record = {}, const std::string& title = "");
  void showSkillName();
  void showSSZNName();
  // The effects playing now, oldest first.
  const std::deque<Effect>& effects() const { return effects_; }
  // The menu of actions on another player (the window "playMenu"), for that
  // player's actor id, with the entries of a menu set (PlayerMenu.h); the
  // name is the scene's when not given.
  void showPlayMenu(int64_t playerId, int btnList = 1, const std::string& name = "");
  int64_t menuPlayer() const { return menuPlayer_; }
  int menuSet() const { return menuSet_; }
  const std::string& menuPlayerName() const { return menuName_; }
  // An entry of the menu chosen (PlayerMenuUI::Entry), for the menu's player.
  void playMenuAction(int entry);

  struct FbEntry {
    int64_t item_type = 0;
    double count = 0;
  };
  struct FbResultWindow {
    std::vector<FbEntry> entries;
    std::function<void(int)> onDone;
    double secondsLeft = 0;
    std::string leftText, rightText, imgDesPath;
    // A wave instance's panel: kills, experience, stage reached.
    bool waves = false;
    double num = 0, exp = 0, stage = 0;
  };
  void showFbGetTipsA2(const std::vector<FbEntry>& entries, std::function<void(int)> onDone, double seconds,
                       const std::string& leftText, const std::string& rightText, const std::string& imgDesPath = "");
  void closeFbGetTipsA();
  struct FbGetTips {
    double num = 0, exp = 0, count = 0;
    core::Value stageResult;
  };
  void showFbGetTips(const FbGetTips& r);
  const FbResultWindow* fbResultWindow() const { return fbResult_ ? &*fbResult_ : nullptr; }
  // Presses button 1 (left) or 2 (right) of the result panel.
  bool pressFbResult(int button);

  // The latest of what was shown (at least kKeptShown, texts cut to a tip's length).
  static constexpr size_t kKeptShown = 256;
  const std::vector<Shown>& shown() const { return shown_; }
  std::vector<std::string> tips() const;
  void clear() {
    shownDropped_ += shown_.size();
    shown_.clear();
  }

 private:
  int64_t menuPlayer_ = 0;
  int menuSet_ = 1;
  std::string menuName_;
  int addDialog(Confirm c);
  void syncDialogView();
  bool dialogView_ = false;
  int64_t today() const;

  void record(Shown s);
  std::vector<Shown> shown_;
  size_t shownDropped_ = 0;  // records dropped from the front so far
  TipQueue queue_;
  DialogStack dialogs_;

  void raiseWait(double seconds, const std::string& text);
  bool waiting_ = false;
  std::string waitText_;
  core::TimerId waitTimer_ = core::kNoTimer;

  bool reborn_ = false;
  std::string rebornText_;

  bool delayActive_ = false;
  int lastDelay_ = 0;
  DelayCallback delayCallback_;

  core::TimerId progressTimer_ = core::kNoTimer;
  double progressStart_ = 0, progressSeconds_ = 0;

  // The windows of the item, reward and selection tips and the result panels.
  void openWindow(const std::string& name);
  void closeWindow(const std::string& name);
  void addEffect(Effect e);
  void tickWindows(double dt);
  void ensureWindowTicker();
  std::optional<ItemTipWindow> itemTip_;
  std::optional<AwardsWindow> awards_;
  std::optional<GetWayWindow> getWay_;
  std::optional<NumWindow> num_;
  std::optional<SelectTip> select_;
  std::optional<FbResultWindow> fbResult_;
  std::deque<Effect> effects_;
  core::TimerId windowTicker_ = core::kNoTimer;
};

}  // namespace game
