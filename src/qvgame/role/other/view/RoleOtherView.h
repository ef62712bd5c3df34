// The other player's sheet: the inspected player's name and guild, and five
// pages: equipment (normal, legend, killer and holy-armour page types with
// the figure and the treasure row; after the second merge the legend page
// splits into five god-gear sub-pages), mount and wing with their skill
// books, kill-god (signets and runes), constellation, and war souls with the
// magic weapon and the artifacts. Read only: every tap opens an item tip or
// switches what is shown. The kill-god, constellation and soul pages show
// only while their features are open for the viewer; the buttons below
// close up in the strip.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/uiutil/EffectShows.h"
#include "qvgame/role/other/RoleOtherController.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class RoleOtherView : public BaseBigView2, public OtherSheet {
  CLIENT_CLASS(RoleOtherView, BaseBigView2, "qvgame.role.other.view.RoleOtherView")

 public:
  static constexpr int kPages = 5;
  static constexpr int kEquipCells = 10;
  static constexpr int kExtraCells = 6;
  static constexpr int kTreasureCells = 5;
  static constexpr int kSubPages = 5;
  static constexpr int kLegendCells = 14;
  static constexpr int kKillerCells = 10;
  static constexpr int kSealCells = 5;
  static constexpr int kBookSlots = 5;
  static constexpr int kArtifacts = 5;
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
  void update_xf(int64_t roleId) override;
  void update_xx(int64_t roleId) override;

  // --- what a player does ---
  void selectPage(int page);
  void switchPageType();
  void selectSubPage(int sub);
  // The ancient holy page's toggle: the holy armour or the first god-soul set.
  void toggleHoly();
  bool holyShown() const { return holyShown_; }
  void selectRide(int selector);
  void switchGearKind();
  void showRunes(bool runes);
  void turnRunePage(int step);
  void turnStarPage(int step);
  void selectSoulTab(int tab);
  // The summed attributes of every soul the player wears.
  void showSoulAttributes() const;
  // The tip of the item a cell shows, by the display index and grid the
  // cell was drawn from, with the deputy-suit text the cell was drawn with.
  void tapItem(int64_t index, int64_t grid, const std::string& suitText = "") const;
  // The official seal cell: the rank's seal, the worn seal, or a tip that none is worn.
  void tapSeal() const;
  // A treasure-row cell (1 mount, 2 wing, 3 to 5 the spirit stoves): the tip of his piece.
  void tapTreasure(int n) const;

  // The display index whose record the tip of an item reads: by the item's
  // kind, else the record the cell itself shows.
  static int64_t tipRecordIndex(int64_t itemType, int64_t cellIndex);
  // The holy-armour set level: the highest level (1 to 15) that 8 or more
  // pieces share, 0 for none.
  static int64_t holySetLevel(const InspectEquipment& e);
  // The deputy-suit text of a mount or wing piece, counted over the
  // inspected player's own pieces at that display index (not the viewer's).
  static std::string deputySuitText(const InspectEquipment& e, int64_t index, int64_t itemType);

  // --- what the sheet shows ---
  int page() const { return page_; }
  int pageType() const { return pageType_; }
  int subPage() const { return subPage_; }
  bool secondMerge() const { return secondMerge_; }
  std::vector<int> shownPages() const { return shown_; }
  const InspectEquipment& otherEquipment() const { return equipment_; }
  int64_t shownRole() const { return character_ ? character_->role_id : 0; }
  // The display index and grid an equipment cell (1 to 10) or an extra cell
  // (11 to 16) shows now; index 0 for a cell not in use.
  std::pair<int64_t, int64_t> equipSlot(int cell) const;
  // The legend entry (1 to 14) of the legend page: entry n shows the legend
  // position of the own sheet's map; index 0 while the entry is not in use.
  std::pair<int64_t, int64_t> legendSlot(int entry) const;
  // The killer page's cells: 1 to 10 the slaughter suit by the suit's
  // position map, 11 to 15 the dragon seals.
  std::pair<int64_t, int64_t> killerSlot(int cell) const;
  std::string placeholderOf(int64_t index, int64_t grid) const;
  // What the figure wears without a holy-armour set: body, weapon, wing and
  // the legend head, shield, mask and cloak pieces.
  core::EffectShows::RoleLook figureLook() const;
  // The grids of the holy armour that carry a part effect now.
  std::vector<int64_t> holyEffectParts() const;

 private:
  void drawAll();
  void drawEquipment();
  void drawExtraCells();
  void drawLegendCells();
  void drawKillerCells();
  void drawTreasure();
  void drawSeal();
  std::optional<int64_t> officialRank() const;
  void drawFigure();
  void drawHolyEffects();
  void drawRide();
  void drawBooks();
  void drawKillGod();
  void drawStars();
  void drawSouls();
  void drawCell(qv::Widget* cell, int64_t index, int64_t grid);
  void drawGearCell(qv::Widget* cell, int64_t index, int64_t grid, bool job);
  void drawQualityEffect(qv::Widget* cell, int64_t itemType, int64_t page);

  std::optional<InspectCharacter> character_;
  InspectEquipment equipment_;
  std::vector<int> shown_;
  int page_ = 1;
  int pageType_ = 2;
  int subPage_ = 1;
  bool holyShown_ = true;
  bool secondMerge_ = false;
  bool holyOpen_ = false;  // read at activation, as the second merge
  int ride_ = 1;
  int gearKind_[3] = {0, 1, 1};
  bool runes_ = false;
  int runePage_ = 1;
  int starPage_ = 1;
  int soulTab_ = 1;
  // The magic-weapon level whose model stands now.
  std::optional<int64_t> shownWeaponLevel_;
  // Part effects of the holy armour by grid, kept while the part is worn.
  std::map<int64_t, core::EffectShows::EffectShow> holyEffects_;
  // The quality effects of the rune and war-soul cells, by cell.
  std::map<qv::Widget*, std::pair<int64_t, core::EffectShows::EffectShow>> qualityEffects_;
};

}  // namespace game
