// The other player's sheet: the inspected player's name and guild, and five
// pages: equipment (normal, legend, killer and holy-armour page types with
// the figure), mount and wing, kill-god (signets and runes), constellation,
// and war souls with the magic weapon. Read only: every tap opens an item
// tip or switches what is shown. The kill-god, constellation and soul pages
// show only while their features are open for the viewer; the buttons
// below close up in the strip.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "qvgame/role/other/RoleOtherController.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class RoleOtherView : public BaseBigView2, public OtherSheet {
  CLIENT_CLASS(RoleOtherView, BaseBigView2, "qvgame.role.other.view.RoleOtherView")

 public:
  static constexpr int kPages = 5;
  static constexpr int kEquipCells = 10;
  static constexpr int64_t kKillGodFeature = 10600;
  static constexpr int64_t kRuneFeature = 10605;
  static constexpr int64_t kStarsFeature = 11500;
  static constexpr int64_t kSoulFeature = 14100;
  static constexpr int64_t kHolyFeature = 14500;

  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}

  void updataInfo(const InspectCharacter& c, const InspectEquipment& e) override;
  void updateSkill(int64_t roleId) override;

  // --- what a player does ---
  void selectPage(int page);
  void switchPageType();
  void selectRide(int selector);
  void switchGearKind();
  void showRunes(bool runes);
  void turnRunePage(int step);
  void turnStarPage(int step);
  void selectSoulTab(int tab);
  // The tip of the item a cell shows, by its display index and grid.
  void tapItem(int64_t index, int64_t grid) const;

  // --- what the sheet shows ---
  int page() const { return page_; }
  int pageType() const { return pageType_; }
  std::vector<int> shownPages() const { return shown_; }
  int64_t shownRole() const { return character_ ? character_->role_id : 0; }
  // The display index and grid an equipment cell shows in the current page type.
  std::pair<int64_t, int64_t> equipSlot(int cell) const;

 private:
  void drawAll();
  void drawEquipment();
  void drawFigure();
  void drawRide();
  void drawKillGod();
  void drawStars();
  void drawSouls();
  void drawCell(qv::Widget* cell, int64_t index, int64_t grid);

  std::optional<InspectCharacter> character_;
  InspectEquipment equipment_;
  std::vector<int> shown_;
  int page_ = 1;
  int pageType_ = 2;
  int ride_ = 1;
  int gearKind_[3] = {0, 1, 1};
  bool runes_ = false;
  int runePage_ = 1;
  int starPage_ = 1;
  int soulTab_ = 1;
};

}  // namespace game
