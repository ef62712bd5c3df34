// The mount window's further pages and windows: the star-up of the deputy
// gear ("uplevelEquipStars", a tab), the skill-book window's combine
// ("xinfa_combine") and preview ("xinfa_preview") pages and the learn dialog
// ("xinfa_learn") the skill-book page opens, the tip of
// a mount or wing ("HorstTip") and the advance window ("horse_uplevel").
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "qvgame/mvc/BaseView.h"
#include "qvgame/ride/rideController.h"

namespace game {

class uplevelEquipStars : public BaseView {
  CLIENT_CLASS(uplevelEquipStars, BaseView, "qvgame.ride.view.uplevelEquipStars")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void setRightDetail(int64_t index);
  int64_t selectedIndex() const { return index_; }
  const std::string& refusal() const { return tip_; }
  void onUp(const qv::EventArgs&);
  void onHelp(const qv::EventArgs&);
  void onGet(const qv::EventArgs&);

 private:
  void rebuild();
  void drawRows();
  std::vector<rideController::StarPiece> list_;
  int64_t index_ = 1;
  std::string tip_;
};

class xinfa_combine : public BaseView {
  CLIENT_CLASS(xinfa_combine, BaseView, "qvgame.ride.view.xinfa_combine")

 public:
  struct Entry {
    int64_t item_type = 0;
    int64_t count = 0;
  };
  struct Material {
    int64_t item_type = 0;
    size_t from = 0;  // the list position its entry had
  };
  static constexpr size_t kSlots = 3;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void chooseCategory(int category);
  void takeEntry(size_t index);
  void giveBack(size_t slot);
  const std::vector<Entry>& entries() const { return entries_; }
  const std::vector<std::optional<Material>>& materials() const { return materials_; }
  void onCombine(const qv::EventArgs&);
  void onHelp(const qv::EventArgs&);

 private:
  void buildEntries();
  void drawList();
  // Shows the placed books and the target; the button follows them unless
  // the materials were only cleared.
  void drawMaterials(bool updateButton = true);
  int category_ = 1;
  std::vector<Entry> entries_;
  std::vector<std::optional<Material>> materials_ = std::vector<std::optional<Material>>(kSlots);
  core::TimerId refresh_ = 0;
};

// The learn dialog over the skill-book page: the bag's books of the page's
// type, marked by whether they may go into the slot, and the button that
// learns the chosen one, or replaces the slot's book after a confirmation.
class xinfa_learn : public BaseView {
  CLIENT_CLASS(xinfa_learn, BaseView, "qvgame.ride.view.xinfa_learn")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void updateView(int64_t type, int64_t pos, bool isReplace);
  void select(size_t index);
  void onPutIn(const qv::EventArgs&);
  void onClose(const qv::EventArgs&) { close(); }
  // The ways to get books, beside the button.
  void onGetBooks(const qv::EventArgs&);
  // Whether a book may go into the slot in the dialog's mode.
  bool eligible(int64_t itemType) const;
  const std::vector<std::pair<int64_t, int64_t>>& books() const { return books_; }
  std::optional<size_t> selected() const { return selected_; }

 private:
  void drawGrid();
  void clearSelection();
  int64_t type_ = 1, pos_ = 1;
  bool replace_ = false;
  std::vector<std::pair<int64_t, int64_t>> books_;
  std::optional<size_t> selected_;
};

class xinfa_preview : public BaseView {
  CLIENT_CLASS(xinfa_preview, BaseView, "qvgame.ride.view.xinfa_preview")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  // The books a group (1 to 3, qualities 4 to 6) shows, in order.
  std::vector<int64_t> shownBooks(int group) const;
  void deactive() override {}
};

class HorstTip : public BaseView, public HorseTipView {
  CLIENT_CLASS(HorstTip, BaseView, "qvgame.ride.view.HorstTip")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override {}
  void updateView(int type) override;
  void updateOtherView(int type, int64_t level, int64_t job) override;
  int64_t shownTier() const { return curJie_; }
  void onGo(const qv::EventArgs&);
  void onClose(const qv::EventArgs&) { close(); }

 private:
  void draw(int type, int64_t tier, const core::Value& row, int64_t job);
  int utype_ = 1;
  int64_t curJie_ = 1;
};

class horse_uplevel : public BaseView {
  CLIENT_CLASS(horse_uplevel, BaseView, "qvgame.ride.view.horse_uplevel")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void updateView(int type);
  void onClose(const qv::EventArgs&) { close(); }
};

}  // namespace game
