// The new-player guide's windows: the arrow that points at a guide step, the
// forced opening windows (the general one and the pet's), the divine-power
// activation, the bubble tip of a soft opening, the text tip at the bottom of
// the main screen, the small notice of the next feature, the gameplay push,
// and the first-recharge and divine-weapon invitations. Each holds only what
// it is given and calls back into the guide's controller.
#pragma once

#include <functional>

#include <cstdint>
#include <string>

#include "core/base/Value.h"
#include "platform/engine/Weak.h"
#include "qvgame/NoviceGuide/NoviceController.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class guidearrowview : public BaseView, public GuideArrowApi {
  CLIENT_CLASS(guidearrowview, BaseView, "qvgame.NoviceGuide.view.guidearrowview")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guidearrowview.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
  void point(const GuidePoint& p) override;
  qv::Widget* target() const { return last_.get(); }
  int shownArrow() const { return arrow_; }
  int coverTaps() const { return taps_; }

 private:
  void onCover();
  int taps_ = 0;
  int arrow_ = 1;
  engine::Weak<qv::Widget> last_;
};

class guide_force_open : public BaseView {
  CLIENT_CLASS(guide_force_open, BaseView, "qvgame.NoviceGuide.view.guide_force_open")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guide_force_open.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override;
  bool isNeedCloseOnTap() { return false; }
  void act();
  bool acted() const { return acted_; }
  int64_t rowId() const { return row_.get("id").asInt(); }

 private:
  void finish();
  core::Value row_;
  bool acted_ = false, finished_ = false;
  core::TimerId timer_ = core::kNoTimer;
  engine::Weak<qv::Widget> flyer_;
};

class guide_force_pet : public BaseView {
  CLIENT_CLASS(guide_force_pet, BaseView, "qvgame.NoviceGuide.view.guide_force_pet")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guide_force_pet.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override;

 private:
  void finish();
  core::Value row_;
  core::TimerId timer_ = core::kNoTimer;
  bool finished_ = false;
};

class guide_force_active : public BaseView {
  CLIENT_CLASS(guide_force_active, BaseView, "qvgame.NoviceGuide.view.guide_force_active")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guide_force_active.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
  void showType(int64_t type);
  int64_t type() const { return type_; }

 private:
  int64_t type_ = 0;
};

class guide_bubble_tip : public BaseView {
  CLIENT_CLASS(guide_bubble_tip, BaseView, "qvgame.NoviceGuide.view.guide_bubble_tip")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guide_bubble_tip.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
  void setRow(const core::Value& row);

 private:
  core::Value row_;
};

class guide_text_tip : public BaseView {
  CLIENT_CLASS(guide_text_tip, BaseView, "qvgame.NoviceGuide.view.guide_text_tip")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guide_text_tip.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override;
  // Shows the text for five seconds; the window stays with an empty line after.
  void showText(const std::string& text);

 private:
  core::TimerId timer_ = core::kNoTimer;
};

class guide_main_notice : public BaseView {
  CLIENT_CLASS(guide_main_notice, BaseView, "qvgame.NoviceGuide.view.guide_main_notice")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guide_main_notice.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
  void refresh();
  const SysNotice* shownNotice() const { return notice_ ? &*notice_ : nullptr; }

 private:
  void show();
  std::optional<SysNotice> notice_;
};

// Every feature the guide announces, five to a page, with the details of the
// selected one.
class guide_all_nocite : public BaseView {
  CLIENT_CLASS(guide_all_nocite, BaseView, "qvgame.NoviceGuide.view.guide_all_nocite")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guide_all_nocite.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override;
  void select(int64_t row);
  void turn(int delta);
  int page() const { return page_; }
  int pages() const { return pages_; }
  int64_t selected() const { return selected_; }
  static constexpr int kPerPage = 5;

 private:
  void showDetails(int64_t row);
  void buttons();
  int page_ = 0, pages_ = 0;
  int64_t selected_ = 1;
  core::TimerId preselect_ = core::kNoTimer;
  engine::Weak<qv::Widget> effect_;
};

// The gameplay-preview pager: one preview row a page, opened on the row the
// main screen's preview button announces; each page's go button follows the
// row's link.
class guide_wanfa_notice2 : public BaseView {
  CLIENT_CLASS(guide_wanfa_notice2, BaseView, "qvgame.NoviceGuide.view.guide_wanfa_notice2")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guide_wanfa_notice2.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
  void turn(int delta);
  int page() const { return page_; }
  int lastPage() const { return last_; }

 private:
  void pageChanged();
  int page_ = 0, last_ = 0;
  std::vector<core::Value> rows_;
};

class guide_wanfa_push : public BaseView {
  CLIENT_CLASS(guide_wanfa_push, BaseView, "qvgame.NoviceGuide.view.guide_wanfa_push")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guide_wanfa_notice.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override;

 private:
  core::Value row_;
};

// The become-stronger list: the quick jumps whose badges light, beside the
// main screen's button that opened it.
class guide_be_strong : public BaseView {
  CLIENT_CLASS(guide_be_strong, BaseView, "qvgame.NoviceGuide.view.guide_be_strong")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guide_be_strong.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override;
  size_t rows() const { return rows_; }

 private:
  size_t rows_ = 0;
};

// The teleport offer of a finished guide task: five seconds, then (or at the
// tap, or at any other close) the task's teleport, exactly once.
class tansporTaskView : public BaseView {
  CLIENT_CLASS(tansporTaskView, BaseView, "qvgame.NoviceGuide.view.tansporTaskView")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/tansporTaskView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override;
  void teleport();
  int64_t taskId() const { return taskId_; }

 private:
  int64_t taskId_ = 0;
  int left_ = 5;
  bool done_ = false;
  core::TimerId timer_ = core::kNoTimer;
};

// The reincarnation tip, shown when the role reaches the level at which it
// must reincarnate: the features that open after reincarnating, and three
// ways to the experience it needs (two activity teleports and the bosses).
class zhuanshengTip : public BaseView {
  CLIENT_CLASS(zhuanshengTip, BaseView, "qvgame.NoviceGuide.view.zhuanshengTip")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/zhuanshengTip.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
  static constexpr int64_t kExpTeleport = 16, kFieldTeleport = 13;
};

// The first-recharge and the divine-weapon invitations: a picture of the
// player's profession's reward; a tap on it follows the invitation.
class guide_shouchong_view : public BaseView {
  CLIENT_CLASS(guide_shouchong_view, BaseView, "qvgame.NoviceGuide.view.guide_shouchong_view")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guide_shouchong_view.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
};

// The combo-equipment offer: a combo-suit piece just gained, shown for five
// seconds; closing it wears the bag's better combo pieces (when the combo
// level allows the piece) and opens the combo window.
class guideLianJiEquip : public BaseView {
  CLIENT_CLASS(guideLianJiEquip, BaseView, "qvgame.NoviceGuide.view.guideLianJiEquip")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guideLianJiEquip.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override;
  bool wears() const { return wear_; }
  static constexpr double kShownSeconds = 5, kComboWindowDelay = 0.2;

  // A bag piece: its grid, item type, stage and the combo level it requires.
  struct Piece {
    int64_t grid = 0, itemType = 0;
    double stage = 0;
    int64_t requiredLevel = 0;
  };
  // The pieces to wear, in bag order: per slot only the best piece whose
  // stage is above the one worn there and whose combo level is reached.
  static std::vector<Piece> betterPieces(const std::vector<Piece>& bag, int64_t comboLevel,
                                         const std::function<int64_t(int64_t itemType)>& slotOf,
                                         const std::function<double(int64_t slot)>& wornStage);
  // A piece's stage and required combo level from its item type and configuration.
  static double stageOf(int64_t itemType);
  static int64_t requiredLevelOf(const core::Value& config);

 private:
  bool wear_ = false;
};

class guide_ssz_view : public BaseView {
  CLIENT_CLASS(guide_ssz_view, BaseView, "qvgame.NoviceGuide.view.guide_ssz_view")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guide_ssq_view.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override;
};

}  // namespace game
