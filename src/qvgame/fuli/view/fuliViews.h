// The welfare hall: a list of the hall's entries beside the selected entry's
// page (by index: fifteen-day login, daily sign-in, online rewards, resource
// find-back, gift codes and the two notices; the fifteen days, the find-back
// and the merge notice only while they have something to show), and its pages: the month's sign-in grid with its accumulated tiers, the
// day's online rewards with the weekly bound diamonds, and the gift-code page.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "core/UIUtil.h"
#include "core/uiutil/Common.h"
#include "qvgame/fuli/fuliController.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class fuliBaseView : public BaseBigView2 {
  CLIENT_CLASS(fuliBaseView, BaseBigView2, "qvgame.fuli.view.fuliBaseView")

 public:
  // An entry of the hall's list: its label, its page and its badge.
  struct MenuRow {
    std::string label, uiName;
    int badge = 0;
  };
  // The entries by index (1 to 7); the index is the entry's identity.
  static const std::vector<MenuRow>& menueTab();

  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void dtor();
  void active(const ViewArgs& args) override;
  void deactive() override;
  // Shown again (a window above it closed): of its pages only the selected one.
  void onShow() override;
  // Whether entry `index` is listed when the list is built.
  bool showCondition(int index) const;
  // Rebuilds the list and selects the first entry.
  void setLeftListItem();
  // Selects an entry: its look, its page (made on its first selection, then
  // shown and hidden) and its highlighted label. An entry not listed selects
  // the first one and answers false.
  bool selectPage(int index);
  void onClickPageIndex(int index) { selectPage(index); }
  // The find-back (the fifteen-day login) entry is spent: the list is
  // rebuilt without it, its page closed and the first entry selected.
  void clearFindResView();
  void clearServenDayView();

  int curSelcetIndex() const { return curIndex_; }
  // The listed entries' indices, in list order (the first is the first entry).
  const std::vector<int>& saveItemIndex() const { return saveItemIndex_; }
  // The list widget of a listed entry, or null.
  qv::Widget* entry(int index) const;
  // Whether a listed entry shows whole in the list.
  bool tabInView(int index) const;

 private:
  void forgetList();
  std::map<int, engine::Weak<qv::Widget>> m_itemNodes_;
  std::map<int, MenuRow> newMeneTab_;
  std::vector<int> saveItemIndex_;
  std::map<int, std::weak_ptr<BaseView>> m_viewUI_;
  int curIndex_ = 0;
};

// "hh:mm:ss" of seconds, hours not wrapped.
std::string onlineClock(int64_t seconds);

class fuli_signView : public BaseView {
  CLIENT_CLASS(fuli_signView, BaseView, "qvgame.fuli.view.fuli_signView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/fuli_signView.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;

  void tapDay(int64_t day);
  void tapTier(size_t tier);
  void draw();
  // Whether a tier's box carries its claim effect.
  bool tierGlows(size_t tier) const { return effects_.count(tier) != 0; }

 private:
  // The tier boxes: bars, claimed marks, claim effects and the count.
  void setAwardPro();
  int64_t monthDays_ = 31;
  // The sign-ins each tier needs.
  std::vector<int64_t> signTimesAward_{fuliConst::Sign_Tiems.begin(), fuliConst::Sign_Tiems.end()};
  // The claim effect on each tier box that may be claimed now.
  std::map<size_t, core::UIUtil::EffectPtr> effects_;
};

// What the sign-in pop-up shows: the reward of a sign-in (kind 1, with the
// day's VIP double) or the preview of an accumulated tier (kind 2, with the
// tier's count).
struct SignTipParam {
  std::vector<std::pair<int64_t, int64_t>> data;  // item type, count
  int viewType = 1;
  int64_t signCnt = 0;
  int64_t doubleVip = 0;
};

class fuli_sign_tip : public BaseView {
  CLIENT_CLASS(fuli_sign_tip, BaseView, "qvgame.fuli.view.fuli_sign_tip")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/fuli_sign_tip.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override {}
  // Without a parameter the pop-up closes at once.
  void updateView(const std::optional<SignTipParam>& param);
  // Opens the pop-up over the hall and shows `param` on it.
  static void show(const SignTipParam& param);
};

class fuli_onlineView : public BaseView {
  CLIENT_CLASS(fuli_onlineView, BaseView, "qvgame.fuli.view.fuli_onlineView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/fuli_onlineView.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;

  void claim(int64_t id);
  // The reward ids of the tiles, in list order.
  std::vector<int64_t> tileIds() const;

 private:
  void build();
  void fill(const std::vector<int64_t>& order);
  void tick();
  void refreshTiles();
  void sinkClaimed();
  void showWeekly();
  int64_t seconds_ = 0;
  core::TimerId timer_ = core::kNoTimer;
};

// The progress line of a login day's recharge reward: recharged that day or not.
std::string loginChargeTip(bool recharged);

class fuli_servenDayView : public BaseView {
  CLIENT_CLASS(fuli_servenDayView, BaseView, "qvgame.fuli.view.fuli_servenDayView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/fuli_servenDayView.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;

  void selectDay(int64_t day);
  int64_t selectedDay() const { return day_; }
  // The top row's page (0 to 2) and whether a day's tile glows.
  int page() const { return page_; }
  bool tileGlows(int64_t day) const { return glows_.count(day) != 0; }
  // Pages the top row on or back, as its arrow buttons do.
  void pageBy(int step);
  // Selects the first day worth a glow (or the last chosen), and brings it into view.
  void autoSelect();

 private:
  void scheduleAutoSelect();
  void drawTiles();
  void drawRewards();
  void fillGrid(const std::string& name, const core::Value& items, const core::Value& nums);
  void readPage();
  void showPageButtons();
  bool worthAGlow(int64_t day) const;
  void claimLogin();
  void claimCharge();
  int64_t day_ = 1, lastAuto_ = 1, login_ = 0;
  int page_ = 0;
  core::TimerId autoTimer_ = core::kNoTimer;
  std::map<int64_t, core::UIUtil::EffectPtr> glows_;
  core::UIUtil::EffectPtr shown_;
};

// What one find-back costs and pays: way 1 with coins, way 2 with diamonds;
// an experience prize is a multiple of the level's experience base.
struct FindBackQuote {
  int64_t price = 0;            // coins (way 1) or diamonds (way 2)
  std::vector<double> amounts;  // one per prize of the row, in order
};
FindBackQuote findBackQuote(const core::Value& row, int way, int64_t runs, double expBase);
// The first prize slots of a list row (way 2 amounts for one run), at most two.
std::vector<core::Award> findBackRowPrizes(const core::Value& row, double expBase);

class fuli_findbackView : public BaseView {
  CLIENT_CLASS(fuli_findbackView, BaseView, "qvgame.fuli.view.fuli_findbackView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/fuli_findbackView.ui"); }
  void ctor(const ViewOptions& options) { (void)options; }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;

  // A way button of a listed activity.
  void pickWay(int64_t type, int way);
  // The activity types listed, in order.
  std::vector<int64_t> listedTypes() const;

 private:
  void build();
  void follow();
};

class fuli_ressamllView : public BaseView {
  CLIENT_CLASS(fuli_ressamllView, BaseView, "qvgame.fuli.view.fuli_ressamllView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/fuli_ressamllView.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override {}

  void showView(int64_t type, int way);
  void add();
  void sub();
  void send();
  int64_t runs() const { return runs_; }

 private:
  void draw();
  core::Value row_;
  int64_t type_ = 0, left_ = 0, runs_ = 0;
  int way_ = 1;
};

class fuli_activecodeView : public BaseView {
  CLIENT_CLASS(fuli_activecodeView, BaseView, "qvgame.fuli.view.fuli_activecodeView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/fuli_activecodeView.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override {}
};

// The two notices, by the page's UI name: the update notice (its reward once,
// for servers opened before the update) and the merge notice
// ("fuli_noticeView_hf": its reward once a merge, for roles made before the
// merge day). Each shows its text, the reward and the claim; the version
// record the server keeps says whether it was taken.
class fuli_noticeView : public BaseView {
  CLIENT_CLASS(fuli_noticeView, BaseView, "qvgame.fuli.view.fuli_noticeView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/fuli_noticeView.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;

 private:
  bool merge() const { return getName() == "fuli_noticeView_hf"; }
  void build();
  void drawState();
  UpdateNotice notice_;
  bool built_ = false;
};

}  // namespace game
