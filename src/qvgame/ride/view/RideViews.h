// The mount window ("rideBaseView"): the mount page ("riding_house") and the
// wing page ("wing_house"), both drawn from the record their controller
// builds (look of the shown stage, stars, attributes, the next step's cost,
// the level-up and ride buttons, the skill-book slots, the way to the tip and
// the advance window), and the skill-book page ("XinFaView"). The deputy
// star-up tab is in RideGrowthViews; the transform-skin page is the
// transform feature's.
#pragma once

#include <cstdint>
#include <optional>
#include <set>

#include "qvgame/mvc/BaseView.h"
#include "qvgame/ride/rideController.h"
#include "qvgame/viewBase/BaseBigView.h"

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

// The mount (type 1) or wing (type 2) page.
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
  // A skill-book slot (1..5) and a gear tile (1..4) tapped.
  void onBook(int64_t pos);
  void onGear(int64_t tile);
  void onGuideActivate(const qv::EventArgs&);
  bool showsDivineGear() const { return gearDivine_; }

 protected:
  virtual int pageType() const { return 1; }

 private:
  RideViewData record(std::optional<int64_t> stage) const;
  void draw();
  void drawAttributes(bool top);
  void drawStars(bool top);
  void drawBooks();
  void drawGear();
  void drawGuide();
  int64_t gearFamily() const;
  bool guidePressed_ = false;
  int type_ = 1;
  bool gearDivine_ = false;
  int64_t lastStar_ = -1;
  int lastViewType_ = -1;
  std::optional<int64_t> stage_;
  RideViewData data_;
};

class wing_house : public riding_house {
  CLIENT_CLASS(wing_house, riding_house, "qvgame.ride.view.wing_house")

 public:
  static void declareClassValues(core::ClassValues& v) { riding_house::declareClassValues(v); }
  void active(const ViewArgs& args) override { riding_house::active(args); }
  void deactive() override {}

 protected:
  int pageType() const override { return 2; }
};

// The skill books of the mount or the wings: five slots, the bag's books,
// learning into an open slot, raising, replacing and removing a learnt book;
// it opens the combine and preview windows.
class XinFaView : public BaseView {
  CLIENT_CLASS(XinFaView, BaseView, "qvgame.ride.view.XinFaView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void refresh();
  void selectSlot(int64_t pos);
  void selectType(int64_t type);
  void openLearn(int64_t pos, bool replace);
  void onUpBook(const qv::EventArgs&);
  void onReplace(const qv::EventArgs&);
  void onForget(const qv::EventArgs&);
  void onCombine(const qv::EventArgs&);
  void onPreview(const qv::EventArgs&);
  int64_t selectedSlot() const { return slot_; }
  int64_t type() const { return type_; }

 private:
  void drawDetail();
  static std::string skillName(int64_t itemType, int64_t level);
  static std::string skillDesc(int64_t itemType, int64_t level);
  int64_t type_ = 1;
  int64_t slot_ = 1;
};

}  // namespace game
