// The holiday windows: the container window of each slot (its look from the
// event's row, the event's open modules as tabs with their badges, the
// selected module's page as its child) and the module pages on the page base
// (time line, rules, pictures, item tiles and the claim request).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/Festival/FestivalController.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

// ------------------------------------------------------------ container windows

class FestivalView : public BaseView {
  CLIENT_CLASS(FestivalView, BaseView, "qvgame.Festival.view.FestivalView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/FestivalBaseView.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  // Selects tab n (the selected one when none); false when it does not exist.
  bool selectPage(std::optional<int> index = std::nullopt);

  virtual int slot() const { return FestivalConst::FESTIVAL_TYPE_1; }
  int64_t act_type = 0;
  core::Value cfg;
  std::vector<FestivalController::Tab> PAGECONFIG;
  std::map<int, qv::Widget*> _m_node;
  std::map<int, std::weak_ptr<BaseView>> _page_tab;
  int _page_index = 0;

 protected:
  void initData();
  void setLeftListItem();
};

class FestivalView2 : public FestivalView {
  CLIENT_CLASS(FestivalView2, FestivalView, "qvgame.Festival.view.FestivalView2")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/FestivalBaseView.ui"); }
  void active(const ViewArgs& args) override { FestivalView::active(args); }
  void deactive() override { FestivalView::deactive(); }
  int slot() const override { return FestivalConst::FESTIVAL_TYPE_2; }
};

class FestivalView3 : public FestivalView {
  CLIENT_CLASS(FestivalView3, FestivalView, "qvgame.Festival.view.FestivalView3")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/FestivalBaseView.ui"); }
  void active(const ViewArgs& args) override { FestivalView::active(args); }
  void deactive() override { FestivalView::deactive(); }
  int slot() const override { return FestivalConst::FESTIVAL_TYPE_3; }
};

// ------------------------------------------------------------ page base

class BaseFestivalView : public BaseView {
  CLIENT_CLASS(BaseFestivalView, BaseView, "qvgame.Festival.view.BaseFestivalView")

 public:
  static constexpr const char* UI_BASE_FILENAME = "ui/BaseActView2.ui";
  void ctor(const ViewOptions& options);
  void dtor();
  void addAllGlobalEventHandler() override;
  void deactive() override {}
  // The page's skin, chosen at each opening: its module row's variant (ui_type above 1) where
  // that skin ships, the page's own (`own`) otherwise.
  std::string chosenSkin(const std::string& own) const;
  // The module type of a page's UI name ("FestivalType07" is 7); 0 for any other name.
  static int64_t pageModule(const std::string& uiName);

  // The container's entry: the act type, then the page's data and view.
  void initAct(int64_t act);
  void initBaseView();
  void cutDownTime();
  virtual void set_activity_time(const std::string& text);
  void setViewType(int type);
  void setViewShowType();
  void setActDes();
  void showTimeAndDes(bool visible);
  void showCommonBg();
  void setBasePic();
  void setTopDesVisible(bool visible, const std::string& picture = "", const std::string& banner = "");
  void set_activity_info(int index, const std::string& text);
  // Fills an item tile: icon, count, the name in its quality colour when
  // asked, the "xy_img" mark for a value; a tap opens the item's tip.
  void set_item_view(qv::Widget* node, int64_t itemType, int64_t itemNum, bool showName = false,
                     std::optional<int64_t> value = std::nullopt);
  // The claim: the sender's "module_index" (1 when it has none).
  void req_get_award(qv::Widget* sender);

  int64_t actType = 0;
  int64_t module_idx = 0;
  int viewType = 0;
  core::Value cfg, main_cfg;
  int64_t step = 1;
  bool is_open = false;

 protected:
  virtual void initData() {}
  virtual void initView() {}
  virtual void updateModule(const core::Value& record) { (void)record; }
  virtual void onLabelClicked() {}
  // The second countdown label ("act_time2") ticking beside the frame's.
  void startSecondCountdown();
  FestivalController* ctrl() const { return FestivalController::instance(); }

  bool destroyed_ = false;
  qv::Widget* baseUI = nullptr;
  qv::Widget* act_time = nullptr;
  qv::Widget* act_des = nullptr;
  qv::Widget* lab_time = nullptr;
  qv::Widget* lab_des = nullptr;
};

// Module 1: today's login gift.
class FestivalType01 : public BaseFestivalView {
  CLIENT_CLASS(FestivalType01, BaseFestivalView, "qvgame.Festival.view.FestivalType01")

 public:
  void active(const ViewArgs& args) override { BaseFestivalView::active(args); }
  void deactive() override { BaseFestivalView::deactive(); }
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/FestivalType01.ui"); }
  void update_view();

 protected:
  void initData() override;
  void initView() override;
  void updateModule(const core::Value& record) override;
  float listX_ = 0;
};

// Module 2: the celebration exchange.
class FestivalType02 : public BaseFestivalView {
  CLIENT_CLASS(FestivalType02, BaseFestivalView, "qvgame.Festival.view.FestivalType02")

 public:
  void active(const ViewArgs& args) override { BaseFestivalView::active(args); }
  void deactive() override { BaseFestivalView::deactive(); }
  // The plain skin; a row with ui_type 2 wears the variant, which has the same widgets.
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/FestivalType02.ui"); }
  void update_view();
  void exchange(int64_t i);
  void flipTick(int64_t i);

 protected:
  void initData() override;
  void initView() override;
  void addAllGlobalEventHandler() override;
  void updateModule(const core::Value& record) override;
};

// Modules 5 (daily recharge) and 27 (cumulative spending): goal lists.
class FestivalGoalPage : public BaseFestivalView {
  CLIENT_CLASS(FestivalGoalPage, BaseFestivalView, "qvgame.Festival.view.FestivalGoalPage")

 public:
  void update_view();
  void press(int64_t i);
  // The display order: unclaimed goals first, each group in table order.
  static std::vector<int64_t> displayOrder(int64_t rows, const std::function<bool(int64_t)>& claimed);

 protected:
  void initView() override { update_view(); }
  void updateModule(const core::Value& record) override;
  virtual int64_t progress() const = 0;
  // The progress of goal i (the same for every goal unless a page says otherwise).
  virtual int64_t progressOf(int64_t i) const { (void)i; return progress(); }
  virtual int64_t requirement(const core::Value& goal) const = 0;
  virtual bool claimedLast() const { return true; }
  virtual int tiles() const { return 6; }
  // The goal's own line ("desc"), empty for pages without one.
  virtual std::string rowText(int64_t i, int64_t have, int64_t need) const { (void)i, (void)have, (void)need; return ""; }
  virtual std::string buttonLabel(int64_t i, bool done, bool reached) const;
  virtual bool buttonEnabled(bool done, bool reached) const { (void)reached; return !done; }
  virtual bool claimed(int64_t i) const = 0;
  virtual std::string header() const = 0;
  virtual const char* headerWidget() const = 0;
  virtual int64_t recordOfPage() const = 0;
  // The button of a goal not reached: module 5 leads to the recharge, module 27 does nothing.
  virtual void unmet(int64_t i) { (void)i; }
};

class FestivalType05 : public FestivalGoalPage {
  CLIENT_CLASS(FestivalType05, FestivalGoalPage, "qvgame.Festival.view.FestivalType05")

 public:
  void active(const ViewArgs& args) override { FestivalGoalPage::active(args); }
  void deactive() override { FestivalGoalPage::deactive(); }
  // The liveness gifts' layout under a root of its own.
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/FestivalType05.ui"); }

 protected:
  void initData() override;
  int64_t progress() const override;
  int64_t requirement(const core::Value& goal) const override { return goal.get("req_gold").asInt(); }
  bool claimed(int64_t i) const override;
  std::string header() const override;
  const char* headerWidget() const override { return "s_recharge"; }
  int64_t recordOfPage() const override;
  void unmet(int64_t i) override;
};

class FestivalType27 : public FestivalGoalPage {
  CLIENT_CLASS(FestivalType27, FestivalGoalPage, "qvgame.Festival.view.FestivalType27")

 public:
  void active(const ViewArgs& args) override { FestivalGoalPage::active(args); }
  void deactive() override { FestivalGoalPage::deactive(); }
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/FestivalType27.ui"); }

 protected:
  void initData() override;
  int64_t progress() const override;
  int64_t requirement(const core::Value& goal) const override { return goal.get("req_rmb").asInt(); }
  bool claimed(int64_t i) const override;
  std::string header() const override;
  const char* headerWidget() const override { return "s_spend"; }
  int64_t recordOfPage() const override;
};

// Module 4: the liveness gifts (today's recharge, today's liveness, the event's boss kills).
class FestivalType04 : public FestivalGoalPage {
  CLIENT_CLASS(FestivalType04, FestivalGoalPage, "qvgame.Festival.view.FestivalType04")

 public:
  void active(const ViewArgs& args) override { FestivalGoalPage::active(args); }
  void deactive() override { FestivalGoalPage::deactive(); }
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/FestivalType04.ui"); }

 protected:
  void initData() override;
  int64_t progress() const override { return progressOf(1); }
  int64_t progressOf(int64_t i) const override;
  int64_t requirement(const core::Value& goal) const override { return goal.get("req_cond").asInt(); }
  bool claimed(int64_t i) const override;
  bool claimedLast() const override { return false; }
  std::string header() const override;
  const char* headerWidget() const override { return "day_title"; }
  int64_t recordOfPage() const override;
  std::string rowText(int64_t i, int64_t have, int64_t need) const override;
  std::string buttonLabel(int64_t i, bool done, bool reached) const override;
  void unmet(int64_t i) override;
};

// Module 6: the boss-kill gifts.
class FestivalType06 : public FestivalGoalPage {
  CLIENT_CLASS(FestivalType06, FestivalGoalPage, "qvgame.Festival.view.FestivalType06")

 public:
  void active(const ViewArgs& args) override { FestivalGoalPage::active(args); }
  void deactive() override { FestivalGoalPage::deactive(); }
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/FestivalType06.ui"); }

 protected:
  void initData() override;
  int64_t progress() const override;
  int64_t requirement(const core::Value& goal) const override { return goal.get("req_km").asInt(); }
  bool claimed(int64_t i) const override;
  std::string header() const override { return ""; }
  const char* headerWidget() const override { return "s_none"; }
  int64_t recordOfPage() const override;
  int tiles() const override { return 3; }
  std::string rowText(int64_t i, int64_t have, int64_t need) const override;
  std::string buttonLabel(int64_t i, bool done, bool reached) const override;
  bool buttonEnabled(bool done, bool reached) const override { return reached && !done; }
};

// Module 7: the discount shelves, each selling its day's chain of packs in turn.
class FestivalType07 : public BaseFestivalView {
  CLIENT_CLASS(FestivalType07, BaseFestivalView, "qvgame.Festival.view.FestivalType07")

 public:
  void active(const ViewArgs& args) override;
  void deactive() override { BaseFestivalView::deactive(); }
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/FestivalType07.ui"); }
  void update_view();

 protected:
  void initData() override;
  void initView() override { update_view(); }
  void updateModule(const core::Value& record) override;
};

// Module 10: continuous recharge: daily goals of today's recharge and goals of days recharged.
class FestivalType10 : public BaseFestivalView {
  CLIENT_CLASS(FestivalType10, BaseFestivalView, "qvgame.Festival.view.FestivalType10")

 public:
  void active(const ViewArgs& args) override { BaseFestivalView::active(args); }
  void deactive() override { BaseFestivalView::deactive(); }
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/FestivalType10.ui"); }
  void update_view();
  void pressDaily(int64_t i);
  void pressContinuous(int64_t k);

 protected:
  void initData() override;
  void initView() override;
  void updateModule(const core::Value& record) override;
};

// Module 8: the moon-cake exchange, materials from the bag for a product, a daily number of times.
class FestivalType08 : public BaseFestivalView {
  CLIENT_CLASS(FestivalType08, BaseFestivalView, "qvgame.Festival.view.FestivalType08")

 public:
  void active(const ViewArgs& args) override { BaseFestivalView::active(args); }
  void deactive() override { BaseFestivalView::deactive(); }
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/FestivalType08.ui"); }
  void update_view();
  void exchange(int64_t i);
  void flipTick(int64_t i);

 protected:
  void initData() override;
  void initView() override { update_view(); }
  void addAllGlobalEventHandler() override;
  void updateModule(const core::Value& record) override;
  std::set<int64_t> watched_;  // the material types shown
};

// Module 9: the holiday boss.
class FestivalType09 : public BaseFestivalView {
  CLIENT_CLASS(FestivalType09, BaseFestivalView, "qvgame.Festival.view.FestivalType09")

 public:
  void active(const ViewArgs& args) override { BaseFestivalView::active(args); }
  void deactive() override { BaseFestivalView::deactive(); }
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/FestivalType09.ui"); }
  void addAllGlobalEventHandler() override {}  // follows the boss state by its timer alone
  void update_view();
  void go();
  int64_t state() const { return state_; }

 protected:
  void initData() override;
  void initView() override;
  int64_t state_ = 0;
};

// Module 12: today's discount packs.
class FestivalType12 : public BaseFestivalView {
  CLIENT_CLASS(FestivalType12, BaseFestivalView, "qvgame.Festival.view.FestivalType12")

 public:
  void deactive() override { BaseFestivalView::deactive(); }
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/FestivalType12.ui"); }
  void active(const ViewArgs& args) override;
  void update_view();
  // The price the page shows for pack i of today (after the recharge tiers).
  int64_t priceOf(int64_t i) const;

 protected:
  void initData() override;
  void initView() override { update_view(); }
  void addAllGlobalEventHandler() override;
  void updateModule(const core::Value& record) override;
};

}  // namespace game
