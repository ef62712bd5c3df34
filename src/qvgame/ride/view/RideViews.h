// The mount window ("rideBaseView"): one page ("riding_house") for the mount
// tab and the wing tab, drawn from the record the type's controller builds (look of the shown stage, stars, attributes, the next step's cost,
// the level-up and ride buttons, the skill-book slots, the way to the tip and
// the advance window), and the skill-book window of its fifth tab
// ("xinfabaseView": the mount's and the wing's book pages "xinfaFenye_View",
// the combine and the preview pages). The deputy star-up tab and the combine
// and preview pages are in RideGrowthViews; the transform-skin page is the
// transform feature's.
#pragma once

#include <cstdint>
#include <optional>
#include <set>

#include "qvgame/boss/view/bossBasePage.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/ride/rideController.h"
#include "qvgame/viewBase/BaseBigView.h"
#include "qvgame/viewBase/PageSlide.h"

namespace game {

class rideBaseView : public BaseBigView4 {
  CLIENT_CLASS(rideBaseView, BaseBigView4, "qvgame.ride.view.rideBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& o) { BaseBigView4::ctor(o); }
  void active(const ViewArgs& args) override;
  void deactive() override;
  void onChangePage(int index, BaseView* page) override;
  // Selects a tab; on the skill-book tab also the kind of books (1 mount, 2 wing).
  void changePage(int tab, std::optional<int64_t> bookType = std::nullopt);

 private:
  std::set<int> guidedPages_;
};

// The mount (type 1) or wing (type 2) page; the tab sets the type.
class riding_house : public BaseView, public RidePage {
  CLIENT_CLASS(riding_house, BaseView, "qvgame.ride.view.riding_house")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void updateView(int type) override;
  int type() const { return type_; }

  void onUp(const qv::EventArgs&);
  void onRide(const qv::EventArgs&);
  void onLeft(const qv::EventArgs&);
  void onRight(const qv::EventArgs&);
  void onTip(const qv::EventArgs&);
  void onPreview(const qv::EventArgs&);
  void onAdd(const qv::EventArgs&);
  void onHelp(const qv::EventArgs&);
  void onGearSwitch(const qv::EventArgs&);
  // A skill-book slot (1..5 on the page shown) and a gear tile (1..4) tapped.
  void onBook(int64_t slot);
  void turnBooks(int step);
  int bookPage() const { return bookPage_; }
  static constexpr int64_t kBooksPerPage = 5;
  static constexpr double kBookScrollSeconds = 0.3;
  void onGear(int64_t tile);
  void onGuideActivate(const qv::EventArgs&);
  // Whether a type's (1 mount, 2 wing) tiles show the divine gear.
  bool divine(int type) const { return gearDivine_[type == 2 ? 1 : 0]; }
  bool showsDivineGear() const { return divine(type_); }

 private:
  RideViewData record(std::optional<int64_t> stage) const;
  void draw();
  void rebuild();
  void drawAttributes(bool top);
  void drawStars(bool top);
  void drawBooks();
  void drawGear();
  void drawGuide();
  int64_t gearFamily() const;
  int64_t bookSlots() const;
  int bookPages() const;
  int bookPage_ = 0;
  PageSlide bookSlide_;
  bool guidePressed_ = false;
  int type_ = 1;
  bool gearDivine_[2] = {false, false};
  int64_t lastStar_ = -1;
  int lastViewType_ = -1;
  std::optional<int64_t> stage_;
  RideViewData data_;
};

// The skill-book window: the mount's books, the wing's books (one page view
// for both, told its type by the tab), the combine page and the preview page.
class xinfabaseView : public bossBasePage {
  CLIENT_CLASS(xinfabaseView, bossBasePage, "qvgame.ride.view.xinfabaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { bossBasePage::deactive(); }
  // The jump links' page: 1 the mount's books, 2 the wing's.
  void doExt(int index) { selectPage(index); }
};

// The skill books of the mount or the wings: five slots, the bag's books,
// learning into an open slot, raising, replacing and removing a learnt book.
class xinfaFenye_View : public BaseView, public TabPageContract {
  CLIENT_CLASS(xinfaFenye_View, BaseView, "qvgame.ride.view.xinfaFenye_View")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void refresh();
  // A slot row tapped, and its icon frame tapped.
  void selectSlot(int64_t pos);
  void tapSlotIcon(int64_t pos);
  void selectType(int64_t type);
  void openLearn(int64_t pos, bool replace);
  void onUpBook(const qv::EventArgs&);
  void onReplace(const qv::EventArgs&);
  void onForget(const qv::EventArgs&);
  void onGetBooks(const qv::EventArgs&);
  // The tab's row: its index is the page's type (1 mount, 2 wing).
  void changPageIndex(const PageRow& row) override { selectType(row.conf); }
  void changPageIndex(int64_t index) { selectType(index); }
  int64_t selectedSlot() const { return slot_; }
  int64_t type() const { return type_; }

 private:
  // The fight panel's attribute row and the ways to get books.
  static constexpr int64_t kFightRow = 1011001011, kBookWays = 10113;
  void drawDetail();
  static std::string skillName(int64_t itemType, int64_t level);
  static std::string skillDesc(int64_t itemType, int64_t level);
  int64_t type_ = 1;
  int64_t slot_ = 1;
};

}  // namespace game
