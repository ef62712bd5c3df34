// The legend equipment's windows: the legend window with its pages (the god
// weapon and armour, the god equipment, the special rings and the
// exchange), the advancement window with the spirit-link and refining
// pages, and the suit pop-ups.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "qvgame/LegendEquip/LegendEquipController.h"
#include "qvgame/LegendEquip/LegendEquipRules.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class LegendEquipBaseView : public BaseMidView, public LegendTabWindow {
  CLIENT_CLASS(LegendEquipBaseView, BaseMidView, "qvgame.LegendEquip.view.LegendEquipBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& o) { BaseMidView::ctor(o); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void selectTab(int index) override { selectPage(index); }
  // Main tab `index1`, then tab `index2` of the container that tab shows (the
  // hot-blood or the special ring container); a page without tabs ignores it.
  void changePage(int index1, int index2);
};

class LegendPartBaseView : public BaseBigView3 {
  CLIENT_CLASS(LegendPartBaseView, BaseBigView3, "qvgame.LegendEquip.view.LegendPartBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& o) { BaseBigView3::ctor(o); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onChangePage(int index, BaseView* page) override;
 private:
  bool tabsPlaced_ = false;  // the tab row is moved aside once
};

class LegendTeJieBaseView : public BaseBigView3 {
  CLIENT_CLASS(LegendTeJieBaseView, BaseBigView3, "qvgame.LegendEquip.view.LegendTeJieBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& o) { BaseBigView3::ctor(o); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onChangePage(int index, BaseView* page) override;
 private:
  bool tabsPlaced_ = false;  // the tab row is moved aside once
};

// The god weapon (kind 1) and god armour (kind 2) behind the hot-blood
// container's first two tabs: the levels of the piece up to the next one,
// each previewing its look on the figure; the right side raises the worn
// piece by one level, or leads an empty slot to where its first piece comes
// from (the first recharge's gift for the weapon, the exchange for the armour).
class ClothAndWeaponComposite : public BaseView, public LegendKindPage {
  CLIENT_CLASS(ClothAndWeaponComposite, BaseView, "qvgame.LegendEquip.view.ClothAndWeaponComposite")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ClothAndWeaponComposite.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void updateViewInfo(int index) override;
  int64_t kind() const { return kind_; }
  // The item types of every level the page can list, from its first level.
  const std::vector<int64_t>& levels() const { return levels_; }
  // The entries listed now, and the selected one (from 1).
  int shownCount() const { return shown_; }
  int selected() const { return selected_; }
  // A touch on entry `index` (from 1): previews that level's look.
  void selectEntry(int index);
  void onUp();
  // The looks the figure stands in now (0 while no figure is drawn).
  int64_t previewBody() const { return previewBody_; }
  int64_t previewWeapon() const { return previewWeapon_; }

 private:
  void rebuild();
  void drawList();
  void onEntry(qv::Widget* item, int index);
  void styleEntry(qv::Widget* item, int index);
  void drawRight();
  void drawFigure();
  bool firstGiftClaimed() const;
  int64_t kind_ = 1;
  std::vector<int64_t> levels_;
  int shown_ = 1;
  int selected_ = 1;
  int64_t previewBody_ = 0, previewWeapon_ = 0;
};

// The god equipment, positions 3 to 10 (each from its open day), as tiles
// in two columns around the player's figure: a tile is badged when its
// worn piece's next level is paid for; the right side shows the selected
// piece, its material and what it becomes, or the first piece of an empty
// position, which the button leads to the exchange for.
class OtherPartsComposite : public BaseView, public LegendKindPage {
  CLIENT_CLASS(OtherPartsComposite, BaseView, "qvgame.LegendEquip.view.OtherPartsComposite")

 public:
  static constexpr int kSlots = 8;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/OtherPartsComposite.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  // The controller's redraw: the tiles, then the right side.
  void updateViewInfo(int index) override;
  // The legend position of view slot 1 to 8 (0 outside), and whether it is open today.
  static int64_t positionOf(int slot);
  static bool slotOpen(int slot);
  // The placeholder of an empty position's tile.
  static std::string emptyPicture(int64_t position);
  // Whether the worn piece's next level is paid for by the bag.
  static bool slotRed(const core::Value& worn);
  int selectedSlot() const { return slot_; }
  int64_t selectedPosition() const { return positionOf(slot_); }
  void selectSlot(int slot);
  void onUp();

 private:
  void refreshSlots();
  void drawRight();
  void drawFigure();
  int slot_ = 1;
};

// The exchange: the level-1 pieces the server day offers (and the artifact
// token), each made by its formula, in a scrolling list whose rows are
// filled as they come into view; a row is badged while the bag holds its
// material. The right side shows the cost, the piece with its attributes,
// power and granted skill. A blinking hint under the list says there is more.
class LegendEquipExchange : public BaseView {
  CLIENT_CLASS(LegendEquipExchange, BaseView, "qvgame.LegendEquip.view.LegendEquipExchange")

 public:
  static constexpr int64_t kArtifactToken = 4080141;
  // The scroll offset from the top up to which a finished scroll shows the hint again.
  static constexpr float kHintOffset = 100;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/LegendEquipExchange.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  // A row of the whole list (from 1).
  void selectRow(int index);
  void onExchange();
  int64_t selectedTarget() const;
  int selected() const { return selected_; }
  int rows() const { return static_cast<int>(rows_.size()); }
  // The row widget of a row while it is in view, else nullptr.
  qv::Widget* rowWidget(int index) const;

 private:
  void onRowAdd(qv::Widget* item, int index);
  void onRowRemove(int index);
  void markRow(qv::Widget* item, int index);
  void drawRight();
  std::vector<core::Value> rows_;
  std::map<int, qv::Widget*> inUse_;  // row widgets in view, by row (from 1)
  int selected_ = 1;  // in the whole list, from 1
  int fills_ = 0;     // rows filled since the page opened; every tenth picks the first affordable row
};

// The advancement window: spirit link and refining.
class LegendJinJieBaseView : public BaseMidView {
  CLIENT_CLASS(LegendJinJieBaseView, BaseMidView, "qvgame.LegendEquip.view.LegendJinJieBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& o) { BaseMidView::ctor(o); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
};

// The pieces list both advancement pages share: the pieces of level 10 or
// more, one row each, a page of kRows at a time, the selection kept by the
// piece's id across refreshes.
class LegendAdvancePage : public BaseView {
  CLIENT_CLASS(LegendAdvancePage, BaseView, "qvgame.LegendEquip.view.LegendAdvancePage")

 public:
  static constexpr int kRows = 6;
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onShow() override;
  void addAllGlobalEventHandler() override;
  // A row of the page shown (1..kRows).
  void selectRow(int row);
  void turnPage(int delta);
  int page() const { return page_; }
  int pages() const;
  // The selected piece's record, or nil.
  core::Value selected() const;
  int64_t selectedId() const { return selectedId_; }

 protected:
  virtual void drawRight() = 0;
  virtual bool rowRed(const core::Value& piece) const = 0;
  // Whether a count change of this item in the bag touches what the page shows.
  virtual bool watches(int64_t itemType) const = 0;
  // Fetches the pieces again; the selection follows its piece, or falls to the first.
  void refresh();
  std::vector<core::Value> pieces_;
  int64_t selectedId_ = 0;
  int page_ = 1;
};

class LegendTongLing : public LegendAdvancePage {
  CLIENT_CLASS(LegendTongLing, LegendAdvancePage, "qvgame.LegendEquip.view.LegendTongLing")

 public:
  void deactive() override {}
  enum State { NoPiece = 0, Short = 1, Ready = 2, Top = 3 };
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/LegendTongLing.ui"); }
  void active(const ViewArgs& args) override;
  void onLink();
  State state() const { return state_; }

 protected:
  void drawRight() override;
  bool rowRed(const core::Value& piece) const override { return LegendEquipController::checkLegendTLRed(piece); }
  bool watches(int64_t itemType) const override { return itemType != 0 && itemType == costItem_; }

 private:
  State state_ = NoPiece;
  int64_t costItem_ = 0;  // the item the next level costs
};

class LegendCuiLing : public LegendAdvancePage {
  CLIENT_CLASS(LegendCuiLing, LegendAdvancePage, "qvgame.LegendEquip.view.LegendCuiLing")

 public:
  void deactive() override {}
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/LegendCuiLing.ui"); }
  void active(const ViewArgs& args) override;
  void onLock(int slot);
  void onRefine();
  const LegendEquipRules::RefineLocks& locks() const { return locks_; }
  // The materials the refining asks for now, and whether the bag holds them.
  LegendEquipRules::RefineCost cost() const;
  bool affordable() const;

 protected:
  void drawRight() override;
  bool rowRed(const core::Value& piece) const override { return LegendEquipController::checkLegendCLRed(piece); }
  bool watches(int64_t itemType) const override;

 private:
  void send();
  LegendEquipRules::RefineLocks locks_;
  std::vector<int64_t> orangeSlots_;
};

// The suit pop-ups share one skin: per suit a title with its level, the
// pieces (green counted, grey not), the current effect and, for a complete
// suit below level 10, the next level's. Filled afresh at every opening.
class LegendSuitView : public BaseView, public LegendSuitPopup {
  CLIENT_CLASS(LegendSuitView, BaseView, "qvgame.LegendEquip.view.LegendSuitView")

 public:
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void updateViewInfo() override;
  // The text of a panel's list, as drawn.
  std::string panelText(int panel) const;

 protected:
  struct Suit {
    std::string name;
    std::vector<int64_t> positions;
  };
  virtual std::vector<Suit> suits() const = 0;
  virtual std::string titleFormat() const { return "[神%s]%s"; }
  virtual int64_t family() const { return 14; }
  virtual LegendEquipRules::SuitScan scan(const Suit& s, std::optional<int64_t> next) const;
  virtual int64_t suitIdOf(int64_t representative) const;
  // An entry: its label (the heading and the pieces), then the suit's normal
  // and special attributes, greyed when inactive; "" without a suit.
  std::string entryText(const std::string& label, int64_t representative, bool active) const;
  // The label of an entry: "当前效果" or "下级效果" with the scanned pieces, and its wrapping before the attributes.
  virtual std::string heading(const std::string& word, const std::string& pieces) const;
  virtual std::string wrapLabel(const std::string& label) const;
  // The pieces of a scan, green when counted, grey when not, one a line.
  std::string piecesText(const LegendEquipRules::SuitScan& scan) const;
  // A piece's name in the list.
  virtual std::string pieceName(int64_t itemType) const;
  // The suit skill's line after an entry: the skill of the suit's record at
  // the representative piece's level; "" without a suit or a skill.
  virtual std::string skillText(int64_t representative) const;
  virtual int64_t skillLevel(const core::Value& record, int64_t representative) const;
  // The suit's record for all professions.
  core::Value suitRecord(int64_t representative) const;
};

// Each pop-up is a view of its own name over the shared skin.
#define LEGEND_SUIT_POPUP(Cls)                                                                     \
  CLIENT_CLASS(Cls, LegendSuitView, "qvgame.LegendEquip.view." #Cls)                                \
                                                                                                   \
 public:                                                                                           \
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/LegendEquipSuit.ui"); } \
  void active(const ViewArgs& args) override { LegendSuitView::active(args); }                     \
  void deactive() override {}

class LegendEquipSuit : public LegendSuitView {
  LEGEND_SUIT_POPUP(LegendEquipSuit)

 protected:
  std::vector<Suit> suits() const override;
};
class ReXueEquipSuit : public LegendSuitView {
  LEGEND_SUIT_POPUP(ReXueEquipSuit)

 protected:
  std::vector<Suit> suits() const override;
  std::string titleFormat() const override { return "[热血%s]%s"; }
};
class MoShenEquipSuit : public LegendSuitView {
  LEGEND_SUIT_POPUP(MoShenEquipSuit)

 public:
  // Beside the suit, the appearance panel: the supreme look and the suit
  // skill of the player's profession at the suit's level.
  void updateViewInfo() override;

 protected:
  std::vector<Suit> suits() const override;
  std::string titleFormat() const override { return "[热血%s]%s"; }
  std::string skillText(int64_t representative) const override;
};
class ZhongJiEquipSuit : public LegendSuitView {
  LEGEND_SUIT_POPUP(ZhongJiEquipSuit)

 public:
  // Beside its one suit stands panel 5, as the skin holds it.
  void updateViewInfo() override;

 protected:
  std::vector<Suit> suits() const override;
  std::string titleFormat() const override { return "[热血%s]%s"; }
};
class TuLongZhanZhuangEquipSuit : public LegendSuitView {
  LEGEND_SUIT_POPUP(TuLongZhanZhuangEquipSuit)

 protected:
  std::vector<Suit> suits() const override;
  // The title is the suit's name alone.
  std::string titleFormat() const override { return "%s"; }
  int64_t family() const override { return 11; }
  // Its heading stands in its own colour and is not wrapped again.
  std::string heading(const std::string& word, const std::string& pieces) const override;
  std::string wrapLabel(const std::string& label) const override;
  // Its pieces are named as war outfits: "[屠龙]" before the item's name.
  std::string pieceName(int64_t itemType) const override;
  LegendEquipRules::SuitScan scan(const Suit& s, std::optional<int64_t> next) const override;
  int64_t suitIdOf(int64_t representative) const override;
  int64_t skillLevel(const core::Value& record, int64_t representative) const override;
};

#undef LEGEND_SUIT_POPUP

}  // namespace game
