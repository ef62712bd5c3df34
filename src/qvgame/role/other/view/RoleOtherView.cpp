/*
 * Shows another player's inspection on up to five pages: equipment, mount and wing, kill-god,
 * constellation and souls. updataInfo stores the character and equipment and redraws, while button
 * taps change selector fields such as pageType_, subPage_ or ride_ and redraw the part concerned.
 * A cell is resolved to a package index and a grid, and drawCell stamps that pair on the widget,
 * where the tap handler finds it and passes it to tapItem. active has to run before a page can be
 * selected, because it fills shown_ with the pages open to the viewer. Some data is not in the
 * record and is fetched by role id while drawing: skins, skill books, star levels and artifacts.
 */
#include "qvgame/role/other/view/RoleOtherView.h"

#include <algorithm>
#include <cmath>

#include "config/ItemData.h"
#include "config/MagicData.h"
#include "config/PetMountData.h"
#include "core/UIDefine.h"
#include "core/uiutil/EffectShows.h"
#include "core/uiutil/ItemMarks.h"
#include "core/utils/Color.h"
#include "platform/qv/Widget.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/ShengZhuang/ShengZhuangController.h"
#include "qvgame/WuHun/WuHunController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/killer/constData/killerConst.h"
#include "qvgame/rank/RankController.h"
#include "qvgame/ride/constData/rideConst.h"
#include "qvgame/ride/rideController.h"
#include "qvgame/role/RoleController.h"
#include "qvgame/role/constData/RoleConsts.h"
#include "qvgame/role/other/RoleOtherHooks.h"
#include "qvgame/role/view/RolePages.h"
#include "qvgame/shenlu/ShenluController.h"
#include "qvgame/tip/TipController.h"
#include "core/utils/Arith.h"
#include "qvgame/viewBase/ItemTiles.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.role.other.view.RoleOtherView", RoleOtherView);
CLIENT_REGISTER_UI("RoleOtherView", {.filename = "qvgame.role.other.view.RoleOtherView", .ctrl = "RoleOtherController",
                                     .order = core::UI_ORDER_FRAME});

namespace {
namespace PT = GameConsts::PACKAGE_TYPE;
// These are display indexes as inspectDisplayIndex returns them, not the package types in the
// message: type 2 is found under kWorn, type 13 under kLegend and type 12 under kSlaughter.
constexpr int64_t kWorn = 1, kLegend = 4, kWingGear = 5, kMountGear = 6, kSignets = 7, kSlaughter = 8;
// Here the package type constants serve directly as indexes, which holds as long as
// inspectDisplayIndex passes these types through unchanged.
constexpr int64_t kDragonSeals = PT::PACKAGE_TYPE_DRAGON_STAMP, kHoly = PT::PACKAGE_TYPE_SJ_QL;
constexpr int kSignetCells = 6, kRuneCells = 6, kRunePages = 3, kStarCells = 7, kStarPages = 4, kSoulCells = 8;
const char* const kStarTitles[kStarPages] = {"东方青龙星宿", "南方朱雀星宿", "西方白虎星宿", "北方玄武星宿"};
const qv::ColourValue kTabOn = core::Color::rgb(0xfd, 0xdf, 0x98), kTabOff = core::Color::rgb(0x91, 0x77, 0x60);
constexpr int64_t kStageEffect = 100006001;
// A function instead of a constant, so the package table is read when a page is drawn and not
// during static initialisation.
int64_t kGodSouls() { return ShengZhuangConst::SH_PACKAGES().at(1); }
constexpr int kRings = 10;

// The empty-slot picture of a gear position: the bracelets and rings share
// the left one's.
std::string slotPicture(const char* prefix, int64_t position) {
  // Position 8 with the prefix "equip_" gives "equip_7.png", and position 6 gives "equip_5.png".
  const int64_t shown = position == 6 ? 5 : position == 8 ? 7 : position;
  return prefix + std::to_string(shown) + ".png";
}

// One cell of a god-gear sub-page: the record and grid it shows, the label
// and the placeholder picture it shows while empty.
struct SubCell {
  int64_t index = 0, grid = 0;
  const char* label = "";
  std::string empty;
  SubCell() = default;
  SubCell(int64_t i, int64_t g, const char* l = "", std::string e = {}) : index(i), grid(g), label(l), empty(std::move(e)) {}
};
// Cells 1 to 10 are the equipment cells, 11 to 16 the extra row.
using SubLayout = std::map<int, SubCell>;

// Maps the cells of a split legend sub-page to their items. A cell without an entry is hidden by
// the callers; sub-page 1 lists just cells 11 to 14, because its main pieces are drawn by
// drawLegendCells. The table is built on the first call and lives on, so the returned reference
// stays valid.
const SubLayout& subLayout(int sub) {
  namespace B = BagConst;
  static const std::map<int, SubLayout> layouts = [] {
    std::map<int, SubLayout> l;
    // Sub-page 1's god gear stands in the legend cells; its layer adds four.
    l[1][11] = {kLegend, B::POSITION_GUANYIN, "盾牌"};
    l[1][12] = {kLegend, B::POSITION_TEJIE_RING, "斗笠"};
    l[1][13] = {kLegend, B::POSITION_CLOAK, "披风"};
    l[1][14] = {kLegend, B::POSITION_MASK, "面甲"};
    const int64_t hotBlood[] = {25, 26, B::POSITION_DEF_SHOULDER_L, B::POSITION_DEF_SHOULDER_R, B::POSITION_DEF_KNEE_L,
                                B::POSITION_DEF_KNEE_R};
    for (int i = 0; i < 6; ++i) l[2][i + 1] = {kLegend, hotBlood[i], "", "item_a2.png"};
    l[2][11] = {kLegend, B::POSITION_WAR_CHESS, "至尊神剑", "equip_1.png"};
    l[2][12] = {kLegend, B::POSITION_DRAG_VEIN, "至尊神甲", "sz_equip_13.png"};
    // The five cells read grids 17 to 21.
    for (int i = 1; i <= 5; ++i) l[3][i] = {kLegend, 16 + i, "", "item_a2.png"};
    const int64_t rings[] = {11, 12, 13, 14, 15, 16, 27};
    for (int i = 0; i < 7; ++i) l[4][i + 1] = {kLegend, rings[i], "", "item_a2.png"};
    for (int i = 1; i <= 10; ++i) {
      // This table is read from entry 1, in step with the cell number, as in killerSlot.
      // ROLE_VIEW_POS_CHANGE_TAB, used in legendSlot, is read from entry 0.
      const int64_t pos = killerConst::KILLER_VIEW_CHANGE_POS_TAB[static_cast<size_t>(i)];
      l[5][i] = {kSlaughter, pos, "", slotPicture("equip_", pos)};
    }
    const char* const feet[] = {"寒冰足迹", "赤焰足迹", "不朽足迹", "阴阳足迹", "金光足迹", "七彩足迹"};
    for (int n = 1; n <= 6; ++n)
      l[5][10 + n] = {kDragonSeals, n, feet[n - 1],
                      n < 6 ? "longyin_bg" + std::to_string(n) + ".png" : "longyin_bg" + std::to_string(n) + "_2.png"};
    return l;
  }();
  // A static empty layout lets an unknown sub-page return a reference too, and callers then hide
  // its cells.
  static const SubLayout none;
  auto it = layouts.find(sub);
  return it == layouts.end() ? none : it->second;
}

void setText(qv::Widget* w, const std::string& text) {
  if (w) w->setText(text);
}
void setShown(qv::Widget* w, bool shown) {
  if (w) w->setVisible(shown);
}
void setPicture(qv::Widget* w, const std::string& picture) {
  if (w) w->setPicture(picture);
}
// Stage and star of a level counted in tens: 21 is stage 3 star 1, 20 stage 2 star 10.
int64_t stageOf(int64_t level) { return level > 0 ? core::divUp(level, 10) : 0; }
int64_t qualityOf(int64_t itemType) { return ConfigManager::getItemColor(core::Value(itemType)).asInt(); }
// With ten equipment cells, cell 10 is "equip10" and cell 11 is "extra1". The results have to
// match the widget names in the .ui file.
std::string cellName(int cell) {
  return cell <= RoleOtherView::kEquipCells ? "equip" + std::to_string(cell)
                                            : "extra" + std::to_string(cell - RoleOtherView::kEquipCells);
}
}  // namespace

void RoleOtherView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/otherRole.ui");
  v.set("UI_BASE_FILENAME", "ui/BaseMidWin.ui");
  v.set("TITLE_NAME", "查看信息");
}

// Connects the buttons and cells once. The handlers keep no item data: they read the view's fields
// or the widget's parameters at the time of the tap, so a redraw needs no new binding.
void RoleOtherView::ctor(const ViewOptions&) {
  // The frame's own tab strip is not used here.
  if (qv::Widget* f = frame()) setShown(f->getChild("conTabs"), false);
  // The handler works on the view passed to it rather than on a captured pointer. The cast is
  // valid because the binding is made on a RoleOtherView.
  auto on = [this](const std::string& name, std::function<void(RoleOtherView&)> f) {
    bindEvent(widget(name), "Clicked", [f](BaseView& v, const qv::EventArgs&) { f(static_cast<RoleOtherView&>(v)); });
  };
  for (int p = 1; p <= kPages; ++p) on("pageBtn" + std::to_string(p), [p](RoleOtherView& v) { v.selectPage(p); });
  for (int k = 1; k <= kSubPages; ++k) on("subBtn" + std::to_string(k), [k](RoleOtherView& v) { v.selectSubPage(k); });
  on("btn_switch", [](RoleOtherView& v) { v.switchPageType(); });
  on("backToSH", [](RoleOtherView& v) { v.toggleHoly(); });
  for (int n = 1; n <= kTreasureCells; ++n) on("treasure" + std::to_string(n), [n](RoleOtherView& v) { v.tapTreasure(n); });
  on("guanyin", [](RoleOtherView& v) { v.tapSeal(); });
  on("btn_horse", [](RoleOtherView& v) { v.selectRide(1); });
  on("btn_wing", [](RoleOtherView& v) { v.selectRide(2); });
  on("btn_kind", [](RoleOtherView& v) { v.switchGearKind(); });
  on("btn_signet", [](RoleOtherView& v) { v.showRunes(false); });
  on("btn_rune", [](RoleOtherView& v) { v.showRunes(true); });
  on("btn_left", [](RoleOtherView& v) { v.turnRunePage(-1); });
  on("btn_right", [](RoleOtherView& v) { v.turnRunePage(1); });
  on("xx_left", [](RoleOtherView& v) { v.turnStarPage(-1); });
  on("xx_right", [](RoleOtherView& v) { v.turnStarPage(1); });
  for (int t = 1; t <= 3; ++t) on("soulTab" + std::to_string(t), [t](RoleOtherView& v) { v.selectSoulTab(t); });
  on("soulAttr", [](RoleOtherView& v) { v.showSoulAttributes(); });
  // Every item cell opens the tip of what it shows now.
  std::vector<std::string> cells = {"xx_main"};
  // Appends the names prefix1 to prefixN. The loop below skips a name that has no widget, so a
  // cell missing from the layout does no harm here.
  auto family = [&cells](const char* prefix, int n) {
    for (int i = 1; i <= n; ++i) cells.push_back(prefix + std::to_string(i));
  };
  family("equip", kEquipCells);
  family("extra", kExtraCells);
  family("legend", kLegendCells);
  family("killer", kKillerCells);
  family("seal", kSealCells);
  family("gear", 4);
  family("signet", kSignetCells);
  family("rune", kRuneCells);
  family("star", kStarCells);
  family("soul", kSoulCells);
  for (const std::string& name : cells)
    if (qv::Widget* cell = widget(name))
      bindEvent(cell, "Clicked", [cell](BaseView& v, const qv::EventArgs&) {
        // drawCell writes index and grid on each draw, and drawRide adds fzSuit for mount and wing
        // gear, so this one binding follows whatever the cell shows at the moment.
        static_cast<const RoleOtherView&>(v).tapItem(cell->getIntParam("index"), cell->getIntParam("grid"),
                                                     cell->getStringParam("fzSuit"));
      });
  // A skill book shows the tip of its skill as his book teaches it.
  for (int pos = 1; pos <= kBookSlots; ++pos)
    if (qv::Widget* slot = widget("xinfa_" + std::to_string(pos)))
      bindEvent(slot, "Clicked", [slot](BaseView&, const qv::EventArgs&) {
        // drawBooks stores these parameters. A slot without a book, or with a book whose skill was
        // not found, has 0 in them and the tap does nothing.
        if (slot->getIntParam("book") > 0 && slot->getIntParam("magic") > 0)
          TipController::instance().showSkillTip(slot->getIntParam("magic"), std::max<long long>(1, slot->getIntParam("bookLevel")));
      });
}

// Puts the selectors back to their starting values, works out which pages the viewer may open and
// draws page 1. The selectors are set first because selectPage draws from them.
void RoleOtherView::active(const ViewArgs& args) {
  BaseBigView2::active(args);
  page_ = 1;
  pageType_ = 2;
  subPage_ = 1;
  holyShown_ = true;
  ride_ = 1;
  gearKind_[1] = gearKind_[2] = 1;
  runes_ = false;
  runePage_ = starPage_ = soulTab_ = 1;
  // Both answers are read once per activation and kept, so the page layout cannot change halfway
  // through a viewing.
  secondMerge_ = RoleController::checkSecondStage();
  holyOpen_ = TransportUtil::instance().is_open_sys(core::Value(kHolyFeature));
  // The pages open for the viewer, closed up in the strip.
  TransportUtil& gate = TransportUtil::instance();
  // Pages 1 and 2 are open without a check; the others are added in page order, which also fixes
  // the order of their buttons.
  shown_ = {1, 2};
  if (gate.is_open_sys(core::Value(kKillGodFeature))) shown_.push_back(3);
  if (gate.is_open_sys_only_day(core::Value(kStarsFeature))) shown_.push_back(4);
  if (gate.is_open_sys_only_day(core::Value(kSoulFeature))) shown_.push_back(5);
  const float top = 520, step = 70;
  for (int p = 1; p <= kPages; ++p) {
    qv::Widget* btn = widget("pageBtn" + std::to_string(p));
    auto at = std::find(shown_.begin(), shown_.end(), p);
    setShown(btn, at != shown_.end());
    // The place comes from the position in shown_, not from the page number. With pages 1, 2 and 4
    // open, the button of page 4 has place 2 and stands at 520 - 2 * 70 = 380, leaving no gap for
    // page 3.
    if (btn && at != shown_.end()) btn->setPositionY(top - step * static_cast<float>(at - shown_.begin()));
  }
  if (qv::Widget* sw = widget("btn_switch")) core::EffectShows::addEffect2(sw, 79988);
  // The holder survives a second activation, so the effect is added only while the holder is
  // empty; otherwise copies would pile up.
  if (qv::Widget* holder = widget("stage_effect"); holder && holder->getChildren().empty())
    core::EffectShows::addEffect2(holder, kStageEffect, 0, -140);
  // With no remembered level, drawSouls builds the weapon model again on its next run that has a
  // character, even for the same level.
  shownWeaponLevel_.reset();
  selectPage(1);
}

void RoleOtherView::selectPage(int page) {
  // A page that is closed to the viewer is ignored and the current one stays.
  if (std::find(shown_.begin(), shown_.end(), page) == shown_.end()) return;
  page_ = page;
  for (int p = 1; p <= kPages; ++p) {
    const bool on = p == page_;
    setShown(widget("page" + std::to_string(p)), on);
    if (qv::Widget* btn = widget("pageBtn" + std::to_string(p))) {
      setShown(btn->getChild("select"), on);
      btn->setTextColour(on ? kTabOn : kTabOff);
    }
  }
  // Entering the kill-god page starts on the signets, whatever was shown there last.
  if (page_ == 3) showRunes(false);
  drawAll();
}

// From here on character_ has a value. Before that, the draw methods use levels of 0 and no
// figure, and item and treasure taps do nothing.
void RoleOtherView::updataInfo(const InspectCharacter& c, const InspectEquipment& e) {
  character_ = c;
  equipment_ = e;
  setText(widget("lab_name"), c.name);
  setText(widget("lab_guild"), c.guild);
  drawAll();
}

// The three notices carry a role id and no data; the draw methods fetch the new state themselves.
// A notice about a player other than the one shown is ignored, so it costs no redraw.
void RoleOtherView::updateSkill(int64_t roleId) {
  if (roleId != shownRole()) return;
  drawFigure();
}

void RoleOtherView::update_xf(int64_t roleId) {
  if (roleId == shownRole()) drawBooks();
}

void RoleOtherView::update_xx(int64_t roleId) {
  if (roleId == shownRole()) drawStars();
}

void RoleOtherView::drawAll() {
  drawEquipment();
  drawRide();
  drawKillGod();
  drawStars();
  drawSouls();
}

// --- page 1: equipment ---

std::pair<int64_t, int64_t> RoleOtherView::legendSlot(int entry) const {
  // Gives the package index and grid of a legend cell, or {0, 0} for none. The other slot methods
  // use the same marker, and callers test index > 0 before they show a cell.
  const auto& tab = RoleConsts::ROLE_VIEW_POS_CHANGE_TAB();
  if (pageType_ != 1 || entry < 1 || entry > kLegendCells) return {0, 0};
  // After the second merge sub-page 1 shows entries 1 to 9; the beads
  // belong to the five-element sub-page.
  if (secondMerge_ && (subPage_ != 1 || entry > 9)) return {0, 0};
  // Entries count from 1 and the table from 0, hence the step back; the range check above keeps
  // the access inside kLegendCells.
  return {kLegend, tab[static_cast<size_t>(entry - 1)]};
}

std::pair<int64_t, int64_t> RoleOtherView::killerSlot(int cell) const {
  // One number range covers two cell sets: cells up to kKillerCells are slaughter gear, and the
  // next one, kKillerCells + 1, is dragon seal 1.
  if (pageType_ != 3 || cell < 1 || cell > kKillerCells + kSealCells) return {0, 0};
  if (cell > kKillerCells) return {kDragonSeals, cell - kKillerCells};
  return {kSlaughter, killerConst::KILLER_VIEW_CHANGE_POS_TAB[static_cast<size_t>(cell)]};
}

std::pair<int64_t, int64_t> RoleOtherView::equipSlot(int cell) const {
  // The split legend page is decided first because its layout also describes cells above
  // kEquipCells, which the check below would turn away.
  if (pageType_ == 1 && secondMerge_) {
    const SubLayout& l = subLayout(subPage_);
    auto it = l.find(cell);
    return it == l.end() ? std::pair<int64_t, int64_t>{0, 0} : std::pair<int64_t, int64_t>{it->second.index, it->second.grid};
  }
  // This check also protects the lookup in kNormalOrder, which has kEquipCells entries.
  if (cell > kEquipCells) return {0, 0};
  switch (pageType_) {
    // The legend and killer pages have cell sets of their own.
    case 1:
    case 3: return {0, 0};
    case 4: {
      // The holy armour, or the first god-soul set while the toggle shows it.
      const int64_t package = holyShown_ ? kHoly : kGodSouls();
      const int64_t cells = holyShown_ ? 8 : ShengZhuangConst::SH_POS(1);
      // On this page type the cell number is the grid. Cells beyond the size of the shown set get
      // no slot and are hidden.
      return cell <= cells ? std::pair<int64_t, int64_t>{package, cell} : std::pair<int64_t, int64_t>{0, 0};
    }
    default: {
      // Two columns of five, top to bottom: weapon, armour, bracelet, ring,
      // belt on the left; helmet, necklace, bracelet, ring, shoes on the right.
      static constexpr int64_t kNormalOrder[kEquipCells] = {1, 2, 5, 7, 9, 3, 4, 6, 8, 10};
      // Cell 3 reads entry 2 and gives grid 5, the left bracelet; cell 6, at the top of the right
      // column, gives grid 3, the helmet.
      return {kWorn, kNormalOrder[cell - 1]};
    }
  }
}

// What an empty equipment cell shows: the silhouette of its position; the
// bracelets and rings share the left one's.
std::string RoleOtherView::placeholderOf(int64_t index, int64_t grid) const {
  // Holy armour and god souls match none of the cases below and get an empty name, so their empty
  // cells show no silhouette.
  const int64_t shown = grid == 6 ? 5 : grid == 8 ? 7 : grid;
  if (index == kWorn || index == kSlaughter) return "equip_" + std::to_string(shown) + ".png";
  if (index == kLegend && grid != BagConst::POSITION_MEDAL_EQUIP) return "sz_equip_" + std::to_string(shown) + ".png";
  if (index == kDragonSeals) return "longyin_bg" + std::to_string(grid) + "_2.png";
  return "";
}

// The own sheet's order of page types: the ancient holy page and the second
// merge as read at activation, the killer page's feature asked at each tap.
void RoleOtherView::switchPageType() {
  // The order comes from RoleView, so this sheet and the player's own step through the page types
  // alike.
  pageType_ = RoleView::nextPageType(pageType_, holyOpen_, secondMerge_,
                                     TransportUtil::instance().is_open_sys(core::Value(RoleConsts::KillerPageSys)));
  // Leaving the legend page drops its sub-page, so a return starts at sub-page 1, and the subPage_
  // tests elsewhere do not meet an old value.
  if (pageType_ != 1) subPage_ = 1;
  drawEquipment();
}

void RoleOtherView::toggleHoly() {
  // The toggle belongs to the holy page; on other page types the call changes nothing.
  if (pageType_ != 4) return;
  holyShown_ = !holyShown_;
  drawEquipment();
}

void RoleOtherView::selectSubPage(int sub) {
  // Sub-pages exist only on the split legend page. Elsewhere subPage_ has to stay as it is, since
  // other draw steps read it.
  if (pageType_ != 1 || !secondMerge_) return;
  subPage_ = std::clamp(sub, 1, kSubPages);
  drawEquipment();
}

// Redraws page 1 for the current page type. The cell families of other page types are drawn as
// well, because their slots then resolve to {0, 0} and that is what hides them and clears their
// old contents.
void RoleOtherView::drawEquipment() {
  static const char* const kTypePictures[] = {"", "a_god_zi.png", "a_zhan_zi.png", "killtxt.png", "a_ygsz_zi.png"};
  // pageType_ indexes the array directly, so it must stay between 1 and 4; a new page type needs a
  // picture added here.
  setPicture(widget("img_type"), kTypePictures[pageType_]);
  const bool subPages = pageType_ == 1 && secondMerge_;
  // The sub-page buttons stand where the page-type name does.
  setShown(widget("img_type"), !subPages);
  for (int k = 1; k <= kSubPages; ++k) {
    qv::Widget* btn = widget("subBtn" + std::to_string(k));
    setShown(btn, subPages);
    if (btn) btn->setTextColour(k == subPage_ ? kTabOn : kTabOff);
  }
  // The name plate gives way to the ring and five-element sub-pages.
  const bool plate = !subPages || (subPage_ != 3 && subPage_ != 4);
  // The plate is hidden on sub-pages 3 and 4 and stands everywhere else on this page, the unsplit
  // legend page included.
  setShown(widget("lab_name"), plate);
  setShown(widget("lab_guild"), plate);
  // The ancient holy page's toggle names the other layer.
  qv::Widget* toggle = widget("backToSH");
  setShown(toggle, pageType_ == 4);
  setPicture(toggle, holyShown_ ? "a_role_shenhun.png" : "a_role_shengzhuang.png");
  for (int cell = 1; cell <= kEquipCells; ++cell) {
    const auto [index, grid] = equipSlot(cell);
    qv::Widget* w = widget(cellName(cell));
    setShown(w, index > 0);
    // Normal gear keeps the plain frame and its profession mark.
    drawGearCell(w, index, grid, pageType_ == 2);
    // The special-ring sub-page's seventh slot (the sovereign ring) has no frame.
    const bool frameless = pageType_ == 1 && secondMerge_ && subPage_ == 4 && cell == 7;
    setPicture(w, frameless ? "" : pageType_ == 2 ? "item_a1.png" : "item_a2.png");
    // This comes after drawGearCell, which blanks the icon of an empty cell; in the other order
    // the silhouette would be wiped. The split sub-pages are left out and their empty cells keep a
    // blank icon.
    if (w && index > 0 && !equipment_.item(index, grid) && !(pageType_ == 1 && secondMerge_))
      setPicture(w->getChild("icon"), placeholderOf(index, grid));
    // A god soul carries its tier.
    if (qv::Widget* tag = w ? w->getChild("icontag") : nullptr) {
      // Cells of another package give null here and hide the tag, which also removes the tier left
      // over when the toggle goes back to the holy armour.
      const InspectItem* soul = index == kGodSouls() ? equipment_.item(index, grid) : nullptr;
      setShown(tag, soul != nullptr);
      if (soul) tag->setPicture("a_jie_" + std::to_string(BagController::getSignetEquipLevel(soul->item_type)) + ".png");
    }
  }
  // The killer-god sub-page's effect: made on the first draw of the split
  // legend page, playing from then on, seen on that sub-page.
  qv::Widget* killer = widget("killer_effect");
  // The test for children keeps a redraw from adding a second effect; afterwards just its
  // visibility changes.
  if (killer && subPages && killer->getChildren().empty()) core::EffectShows::addEffect2(killer, kStageEffect);
  setShown(killer, subPages && subPage_ == 5);
  drawExtraCells();
  drawLegendCells();
  drawKillerCells();
  drawTreasure();
  drawSeal();
  drawHolyEffects();
  drawFigure();
}

void RoleOtherView::drawLegendCells() {
  for (int n = 1; n <= kLegendCells; ++n) {
    qv::Widget* w = widget("legend" + std::to_string(n));
    if (!w) continue;
    const auto [index, grid] = legendSlot(n);
    // On the unsplit page a piece flagged by ROLE_VIEW_SHOW disappears while empty. With
    // secondMerge_ set it keeps its place with an empty frame and no silhouette. Pieces without
    // the flag stay visible in both cases and show a silhouette while empty.
    const bool worn = index > 0 && equipment_.item(index, grid) != nullptr;
    // A piece shown on every page of the own sheet shows here on the legend
    // page only, and only while worn (the split page shows all nine).
    const bool everyPage = index > 0 && RoleConsts::ROLE_VIEW_SHOW(grid);
    setShown(w, index > 0 && (worn || !everyPage || secondMerge_));
    drawGearCell(w, index, grid, false);
    setPicture(w, worn && everyPage ? "" : "item_a2.png");
    if (index > 0 && !worn && !everyPage) setPicture(w->getChild("icon"), slotPicture("sz_equip_", grid));
  }
}

void RoleOtherView::drawKillerCells() {
  for (int n = 1; n <= kKillerCells + kSealCells; ++n) {
    // The widget name follows the split in killerSlot: the cell after the last killer cell is
    // "seal1".
    qv::Widget* w = widget(n <= kKillerCells ? "killer" + std::to_string(n) : "seal" + std::to_string(n - kKillerCells));
    if (!w) continue;
    const auto [index, grid] = killerSlot(n);
    setShown(w, index > 0);
    drawGearCell(w, index, grid, false);
    // The placeholder is set after drawGearCell has blanked the icon. Slaughter gear shares the
    // bracelet and ring pictures, while a seal has one picture per grid.
    if (index > 0 && !equipment_.item(index, grid))
      setPicture(w->getChild("icon"), index == kSlaughter ? slotPicture("equip_", grid)
                                                          : "longyin_bg" + std::to_string(grid) + "_2.png");
  }
}

namespace {
// The legend positions of the six extra cells on the normal page (also used
// by the ancient holy page) and on the legend page.
const std::vector<int64_t>& extraPositions(int pageType) {
  namespace B = BagConst;
  // The order matters: extra cell n takes position n - 1 here and label n - 1 from OtherEquipName,
  // so a change in one list needs the same change in the other.
  static const std::vector<int64_t> normal = {B::POSITION_WEAPON,    B::POSITION_ARMOR,        B::POSITION_LULL_RING,
                                              B::POSITION_REBORN_RING, B::POSITION_ZUZHOU_EQUIP, B::POSITION_HUTI_EQUIP};
  static const std::vector<int64_t> legend = {B::POSITION_GUANYIN, B::POSITION_TEJIE_RING, B::POSITION_CLOAK, B::POSITION_MASK};
  static const std::vector<int64_t> none;
  return pageType == RoleConsts::PAGE_NORMAL || pageType == RoleConsts::PAGE_HOLY ? normal
         : pageType == RoleConsts::PAGE_LEGEND                                   ? legend
                                                                                 : none;
}
}  // namespace

// Fills the extra row in one of two ways: from extraPositions and the label table on ordinary
// pages, or from the sub-page layout on the split legend page. Both ways visit every extra cell,
// so nothing of the previous page stays visible.
void RoleOtherView::drawExtraCells() {
  const bool subPages = pageType_ == 1 && secondMerge_;
  const SubLayout& l = subLayout(subPage_);
  const auto& names = RoleConsts::OtherEquipName();
  const auto labels = names.find(pageType_);
  for (int n = 1; n <= kExtraCells; ++n) {
    const int cell = kEquipCells + n;
    qv::Widget* w = widget(cellName(cell));
    if (!subPages) {
      // A cell shows where its page gives it a position and a label; its
      // label stands while the position is empty.
      const auto& positions = extraPositions(pageType_);
      const size_t i = static_cast<size_t>(n - 1);
      // A cell needs both a position and a label. The legend list has four positions, so extra
      // cells 5 and 6 are hidden there.
      const bool shown = i < positions.size() && labels != names.end() && i < labels->second.size();
      setShown(w, shown);
      drawGearCell(w, shown ? kLegend : 0, shown ? positions[i] : 0, false);
      const bool worn = shown && equipment_.item(kLegend, positions[i]) != nullptr;
      if (w) setText(w->getChild("lab"), shown && !worn ? labels->second[i] : "");
      if (w) setShown(w->getChild("get"), false);
      continue;
    }
    auto it = l.find(cell);
    setShown(w, it != l.end());
    if (w) setShown(w->getChild("get"), false);
    if (it == l.end()) {
      // Besides blanking the icon, this overwrites the stored index and grid, so the hidden cell
      // does not keep the address of an earlier item.
      drawCell(w, 0, 0);
      continue;
    }
    drawGearCell(w, it->second.index, it->second.grid, false);
    const bool worn = equipment_.item(it->second.index, it->second.grid) != nullptr;
    if (w) {
      // The god-gear sub-page's four extra positions name themselves and show
      // their obtain overlay only while empty.
      const bool own = subPage_ == 1;
      // On sub-page 1 the label gives way to a worn piece; on the other sub-pages it stays under
      // the piece.
      setText(w->getChild("lab"), own && worn ? "" : it->second.label);
      setShown(w->getChild("get"), own && !worn);
      if (!worn && !it->second.empty.empty()) setPicture(w->getChild("icon"), it->second.empty);
    }
  }
}

void RoleOtherView::drawTreasure() {
  const bool shown = pageType_ == 2 || pageType_ == 4;
  setShown(widget("treasure"), shown);
  // Without a character the default one has levels of 0, so the cells fall back to their
  // placeholders.
  const InspectCharacter c = character_.value_or(InspectCharacter{});
  // Cell n reads entry n - 3, so cells 3 to 5 are the stoves and kTreasureCells must not go above
  // 5 without another entry here and in tapTreasure.
  const int64_t stoves[3] = {c.slLv1, c.slLv2, c.slLv3};
  for (int n = 1; n <= kTreasureCells; ++n) {
    qv::Widget* cell = widget("treasure" + std::to_string(n));
    if (!cell) continue;
    std::string icon;
    bool placeholder = true;
    if (n == 1 && c.horse_level > 0) icon = "horse_icon_" + std::to_string(rideController::getJieByBigLevel(c.horse_level)) + ".png";
    if (n == 2 && c.winglevel > 0) icon = "wing_icon_" + std::to_string(rideController::getJieByBigLevel(c.winglevel)) + ".png";
    if (n >= 3 && stoves[n - 3] > 0) {
      // With slLv2 at 21, cell 4 shows stove 2 at stage 3: "icon/shenlu/2_3.png".
      icon = "icon/shenlu/" + std::to_string(n - 2) + "_" + std::to_string(stageOf(stoves[n - 3])) + ".png";
      placeholder = false;
    }
    // The holy page shows the mount and the wing; its stoves stay placeholders.
    if (pageType_ == 4 && n >= 3) icon.clear(), placeholder = true;
    setPicture(cell->getChild("icon"), icon);
    setShown(cell->getChild("icon"), !icon.empty());
    // The background stays behind a mount or wing icon and behind an empty cell; a lit stove
    // covers the cell alone.
    setShown(cell->getChild("bg"), placeholder);
  }
}

void RoleOtherView::tapTreasure(int n) const {
  if (!character_) return;
  const InspectCharacter& c = *character_;
  // His mount and wing open their tip; a level of 0 shows nothing.
  if (n == 1 || n == 2) {
    const int64_t level = n == 1 ? c.horse_level : c.winglevel;
    rideController* ride = rideController::instance();
    if (level > 0 && ride) ride->showOtherHorseTip({n, level, c.look});
    return;
  }
  const int64_t stoves[3] = {c.slLv1, c.slLv2, c.slLv3};
  // The range of n is tested before the array is read, and a stove of level 0 opens nothing.
  if (n >= 3 && n <= kTreasureCells && stoves[n - 3] > 0)
    ShenluController::showOtherShenlu(n - 2, stoves[n - 3], false, c.job());
}

// Gives the place when it is 1 to 3. No rank controller, no character, no known place and a lower
// place give the same empty result, so the callers need a single test.
std::optional<int64_t> RoleOtherView::officialRank() const {
  const RankController* rank = RankController::instance();
  const std::optional<int64_t> place = rank && character_ ? rank->getGZRank(character_->role_id) : std::nullopt;
  return place && *place >= 1 && *place <= 3 ? place : std::nullopt;
}

void RoleOtherView::drawSeal() {
  qv::Widget* cell = widget("guanyin");
  setShown(cell, pageType_ == 2);
  if (!cell) return;
  // A top-three official shows his rank's seal, worn or not.
  if (const auto place = officialRank()) {
    // No index or grid is stored in this case. None is needed, because the seal's tap goes to
    // tapSeal and not through the item cells' handler.
    setPicture(cell->getChild("icon"), "ui/gz_name/guanyin_" + std::to_string(*place) + ".png");
    return;
  }
  drawCell(cell, kWorn, BagConst::POSITION_GUANYIN);
}

// Decides in the same order as drawSeal, the rank before the worn seal, so the tip matches the
// picture.
void RoleOtherView::tapSeal() const {
  if (const auto place = officialRank()) return TipController::instance().showGuanYinTips(*place);
  const InspectItem* seal = equipment_.item(kWorn, BagConst::POSITION_GUANYIN);
  if (!seal) return TipController::instance().showTip("暂未装备官印");
  TipController::ItemTip tip;
  tip.item_type = seal->item_type;
  tip.grid = seal->grid;
  TipController::instance().showGuanYinTips(tip);
}

// Finds the level at which a full set of eight holy pieces is worn, or 0. Seven pieces of level 5
// and one of level 6 give 0, because the pieces are counted per level and a higher one does not
// stand in for a lower one.
int64_t RoleOtherView::holySetLevel(const InspectEquipment& e) {
  const auto* holy = e.package(kHoly);
  if (!holy) return 0;
  std::map<int64_t, int> counts;
  for (const auto& [grid, item] : *holy) {
    // The level is in the hundreds and tens digits of the item type: a type ending in 057 gives 57
    // / 10 = 5. Values outside 1 to 15 are not counted.
    const int64_t level = item.item_type % 1000 / 10;
    if (level >= 1 && level <= 15) ++counts[level];
  }
  int64_t best = 0;
  for (const auto& [level, n] : counts)
    if (n >= 8) best = std::max(best, level);
  return best;
}

void RoleOtherView::drawFigure() {
  qv::Widget* area = widget("figure");
  if (!area) return;
  // The old model goes before the checks below, so a page type without a figure leaves the area
  // empty.
  area->removeAllChildren();
  const bool figurePage = pageType_ == 1 || pageType_ == 2;
  // On the split legend page the figure is seen on sub-pages 1 and 2; the cells of the others take
  // its place.
  const bool subShows = !(pageType_ == 1 && secondMerge_) || subPage_ <= 2;
  setShown(area, figurePage && subShows);
  if (!character_ || !figurePage) return;
  const int64_t sex = character_->sex();
  if (holySetLevel(equipment_) > 0) {
    // The holy armour enters once, then its body stands alone (no weapon, no
    // wing); a page switch in between leaves the area empty.
    namespace SZ = ShengZhuangConst;
    const int64_t body = SZ::SHENGZHUANG_CLOTH_TYPEID(sex);
    const int64_t enter = SZ::SHENGZHUANG_ENTER_CLOTH_TYPEID(sex) + core::EffectShows::kModelEffectBase;
    // Runs when the entrance effect is over, which may be after further taps, so it reads
    // pageType_ at that moment. It clears the area first so that the body does not stand on top of
    // what the entrance left.
    auto entered = [this, area, body] {
      if (pageType_ != 1 && pageType_ != 2) return;
      area->removeAllChildren();
      core::EffectShows::addRoleShow(area, core::EffectShows::RoleLook{.body = body}, 0, 30);
    };
    // If the entrance effect could not be made there is nothing to wait for, and the body is
    // placed at once.
    if (!core::EffectShows::addEffect3(area, enter, 55, 90, false, entered, true)) entered();
    return;
  }
  core::EffectShows::addRoleShow(area, figureLook(), 0, 0);
}

// Builds the look in layers: gear first, then skins over weapon and body, then wing and legend
// accessories. The skins have to come after the gear, since they overwrite what it set.
core::EffectShows::RoleLook RoleOtherView::figureLook() const {
  core::EffectShows::RoleLook look;
  if (!character_) return look;
  const int64_t sex = character_->sex(), id = character_->role_id;
  auto animation = [this](const InspectItem* item) -> int64_t {
    // A missing piece gives 0, which later steps read as no model for that part.
    return item ? ConfigManager::getItemData(core::Value(item->item_type)).get("animation").asInt() : 0;
  };
  // Weapon and body: the legend piece, else the worn one; a worn skin wins.
  auto piece = [this](int64_t grid) {
    const InspectItem* item = equipment_.item(kLegend, grid);
    return item ? item : equipment_.item(kWorn, grid);
  };
  look.weapon = animation(piece(1));
  // A dress made for both sexes names the man's body: the woman's is the next.
  if (const InspectItem* dress = piece(2)) {
    const core::Value row = ConfigManager::getItemData(core::Value(dress->item_type));
    look.body = row.get("animation").asInt();
    // With an animation of 500, sex 0 keeps 500 and sex 1 gets 501. A dress bound to one sex
    // already names the right body and is not shifted.
    if (look.body > 0 && row.get("gender_require").asInt() == 0) look.body += sex;
  }
  // A character without a dress, or with one that has no animation, gets the default body of the
  // sex instead of none.
  if (look.body == 0) look.body = 2010000 + sex;
  if (int64_t s = RoleController::getSkillShow(id, 1); s > 0) look.weapon = s;
  // The stored body skin names the model for sex 0, so the sex is added; a weapon skin is the same
  // for both.
  if (int64_t s = RoleController::getSkillShow(id, 2); s > 0) look.body = s + sex;
  if (character_->winglevel > 0)
    look.wing = ConfigManager::getWingConfig(core::Value(character_->winglevel)).get("skin_id").asInt();
  // The head, shield, mask and cloak pieces of the legend gear.
  look.hat = animation(equipment_.item(kLegend, 11));
  look.shield = animation(equipment_.item(kLegend, 12));
  look.mask = animation(equipment_.item(kLegend, BagConst::POSITION_MASK));
  look.cloak = animation(equipment_.item(kLegend, BagConst::POSITION_CLOAK));
  return look;
}

std::vector<int64_t> RoleOtherView::holyEffectParts() const {
  std::vector<int64_t> out;
  for (const auto& [grid, effect] : holyEffects_) out.push_back(grid);
  return out;
}

// Brings the running effects in line with the worn holy pieces. An effect is made when its part
// comes into view and destroyed when it leaves; a part whose state is unchanged is left alone, so
// a redraw does not restart its animation.
void RoleOtherView::drawHolyEffects() {
  for (int64_t part = 1; part <= 8; ++part) {
    // On the holy page grid and cell number are equal, which is why the part can name the widget
    // below.
    const bool worn = pageType_ == 4 && holyShown_ && equipment_.item(kHoly, part) != nullptr;
    auto it = holyEffects_.find(part);
    if (!worn && it != holyEffects_.end()) {
      if (it->second.second) it->second.second->destroy();
      holyEffects_.erase(it);
    } else if (worn && it == holyEffects_.end()) {
      const auto [dx, dy] = ShengZhuangConst::PART_TO_EFFECT_POS_FIX(part);
      holyEffects_[part] =
          core::EffectShows::addEffect2(widget(cellName(static_cast<int>(part))), ShengZhuangConst::PART_TO_EFFECT(part), dx, dy);
    }
  }
}

// --- page 2: mount and wing ---

void RoleOtherView::selectRide(int selector) {
  // 1 selects the mount and 2 the wing; the same number indexes gearKind_ and is the kind passed
  // on for the books.
  ride_ = selector;
  drawRide();
}

void RoleOtherView::switchGearKind() {
  // The layer is kept separately for mount and wing, so changing one does not affect the other.
  gearKind_[ride_] = gearKind_[ride_] == 1 ? 2 : 1;
  drawRide();
}

void RoleOtherView::drawRide() {
  for (int s = 1; s <= 2; ++s)
    if (qv::Widget* btn = widget(s == 1 ? "btn_horse" : "btn_wing")) {
      btn->setTextColour(s == ride_ ? kTabOn : kTabOff);
      // The chosen selector carries the selection marker.
      setShown(btn->getChild("select"), s == ride_);
    }
  setText(widget("btn_kind"), gearKind_[ride_] == 1 ? "副 装" : "神 装");
  if (qv::Widget* kind = widget("btn_kind"))
    kind->setPicture(ride_ == 1 ? (gearKind_[ride_] == 1 ? "fz_btn_horse.png" : "sz_btn_horse.png")
                                : (gearKind_[ride_] == 1 ? "btn_wing_fz.png" : "btn_wing_sz.png"));
  // A level of 0 stands both for no record yet and for a mount or wing he does not have: no model,
  // no name picture, no gear and the "not activated" text.
  const int64_t lv = character_ ? (ride_ == 1 ? character_->horse_level : character_->winglevel) : 0;
  // The model of the shown tier, one at a time for the page, under the tier's name.
  std::string namePicture;
  if (qv::Widget* model = widget("model")) {
    // The old model is removed even if no new one follows, so changing to a missing wing does not
    // leave the mount standing.
    model->removeAllChildren();
    if (lv > 0) {
      const core::Value row = ride_ == 1 ? ConfigManager::getHorseConfig(core::Value(lv)) : ConfigManager::getWingConfig(core::Value(lv));
      const int64_t tier = rideController::getJieByBigLevel(row.get("level").asInt(1));
      namePicture = (ride_ == 1 ? "horse_" : "wing_") + std::to_string(tier) + ".png";
      const int64_t skin = row.get("skin_id").asInt();
      const auto [x, y] = rideConst::EffectPos(ride_, skin);
      core::EffectShows::addMountShow(model, skin, x, y);
    }
  }
  setPicture(widget("img_name"), namePicture);
  setShown(widget("img_name"), !namePicture.empty());
  setText(widget("lab_level"), lv > 0 ? (ride_ == 1 ? "坐骑 " : "翅膀 ") + std::to_string(stageOf(lv)) + "阶" : "未激活");
  const int64_t index = ride_ == 1 ? kMountGear : kWingGear;
  for (int i = 1; i <= 4; ++i) {
    // The layers lie one after the other in the package: grids 1 to 4 are the first and 5 to 8 the
    // second, so cell 3 of the second layer reads grid 7.
    qv::Widget* cell = widget("gear" + std::to_string(i));
    // A player without the mount or wing shows no gear for it.
    const int64_t grid = gearKind_[ride_] == 1 ? i : i + 4;
    // This has to run before the suit text is set, because drawCell removes the fzSuit parameter.
    drawGearCell(cell, lv > 0 ? index : 0, grid, false);
    // A piece is drawn with the suit text of his own pieces of that layer,
    // which its tip shows.
    if (const InspectItem* item = cell && lv > 0 ? equipment_.item(index, grid) : nullptr)
      cell->setStringParam("fzSuit", deputySuitText(equipment_, index, item->item_type));
    // An empty position is named, with "神." before a divine one.
    if (cell) {
      // An item kept under a level of 0 does not count as held, in line with the index of 0 passed
      // to drawGearCell above.
      const bool held = lv > 0 && equipment_.item(index, grid);
      const std::string name = ride_ == 1 ? rideConst::equipName(i) : rideConst::equipWingName(i);
      cell->setText(held ? "" : (gearKind_[ride_] == 2 ? "神." : "") + name);
      if (!held) setPicture(cell->getChild("icon"), ride_ == 1 ? rideConst::ridBaseIcon(i) : rideConst::wingBaseIcon(i));
    }
  }
  drawBooks();
}

void RoleOtherView::drawBooks() {
  // The books of the shown layer: mount books are kind 1, wing books kind 2.
  core::Value record;
  if (character_)
    if (rideController* ride = rideController::instance()) record = ride->get_player_MagicInfo(character_->role_id, ride_);
  std::map<int64_t, std::pair<int64_t, int64_t>> books;  // position -> (item type, level)
  const core::Value poss = record.get("poss"), items = record.get("item_types"), levels = record.get("levels");
  // The three tables run in parallel and count from 1. Without a record poss is not a table, so
  // the loop does not run and the slots are drawn empty.
  for (size_t j = 1; poss.isTable() && j <= poss.size(); ++j) {
    const auto k = static_cast<int64_t>(j);
    books[poss.get(k).asInt()] = {items.get(k).asInt(), levels.get(k).asInt()};
  }
  for (int pos = 1; pos <= kBookSlots; ++pos) {
    qv::Widget* slot = widget("xinfa_" + std::to_string(pos));
    if (!slot) continue;
    std::string icon, level;
    int64_t itemType = 0, magic = 0, bookLevel = 0;
    if (auto it = books.find(pos); it != books.end()) {
      // Item type and book level together choose the skill; its icon is read from the skill's
      // level 1 row.
      magic = rideController::getMagicTypeOfBook(it->second.first, it->second.second);
      const core::Value skill = magic > 0 ? ConfigManager::getSkillData(magic, 1) : core::Value();
      // The fields are filled together or not at all, so a book without skill data looks and
      // behaves like an empty slot.
      if (!skill.isNil()) {
        icon = skill.get("icon").toText();
        level = "LV:" + std::to_string(it->second.second);
        itemType = it->second.first;
        bookLevel = it->second.second;
      }
    }
    setPicture(slot->getChild("icon"), icon);
    setText(slot->getChild("lv"), level);
    slot->setIntParam("book", itemType);
    // The tip is his book's skill at the level his book has.
    slot->setIntParam("magic", itemType > 0 ? magic : 0);
    slot->setIntParam("bookLevel", bookLevel);
  }
}

// --- page 3: kill-god ---

void RoleOtherView::showRunes(bool runes) {
  // A request for the runes while their feature is closed falls back to the signets, so runes_ is
  // the state shown and not the state asked for.
  runes_ = runes && TransportUtil::instance().is_open_sys_only_day(core::Value(kRuneFeature), true);
  setShown(widget("signets"), !runes_);
  setShown(widget("runes"), runes_);
  drawKillGod();
}

void RoleOtherView::turnRunePage(int step) {
  // The step is clamped at both ends: going left from page 1 stays on page 1.
  runePage_ = std::clamp(runePage_ + step, 1, kRunePages);
  drawKillGod();
}

// Draws the signets and the runes together, whichever of them is visible; showRunes then just has
// to change the visibility.
void RoleOtherView::drawKillGod() {
  const int64_t stage = stageOf(equipment_.addition_killGod_level);
  setText(widget("lab_stage"), stage > 0 ? "杀神 " + std::to_string(stage) + "阶" : "");
  setPicture(widget("img_stage"), stage > 0 ? "a_sw_stage_" + std::to_string(stage) + ".png" : "");
  setShown(widget("img_stage"), stage > 0);
  const std::string page = std::to_string(runePage_);
  setPicture(widget("rune_bg"), "ui/jpg/role_sw_bg_" + page + ".jpg");
  setPicture(widget("rune_type"), "shenwen_type" + page + ".png");
  for (int n = 1; n <= kSignetCells; ++n) {
    qv::Widget* cell = widget("signet" + std::to_string(n));
    drawCell(cell, kSignets, n);
    // An empty signet cell shows its placeholder.
    if (cell && !equipment_.item(kSignets, n)) setPicture(cell->getChild("icon"), "item_" + std::to_string(n) + "_killer.png");
  }
  setShown(widget("btn_left"), runePage_ > 1);
  setShown(widget("btn_right"), runePage_ < kRunePages);
  setText(widget("lab_rune_page"), std::to_string(runePage_) + "/" + std::to_string(kRunePages));
  for (int i = 1; i <= kRuneCells; ++i) {
    qv::Widget* cell = widget("rune" + std::to_string(i));
    // The pages share one package, six grids to a page: cell 3 of page 2 is grid 6 + 3 = 9.
    const int64_t grid = (runePage_ - 1) * kRuneCells + i;
    drawCell(cell, PT::PACKEGE_TYPE_TEXTURE, grid);
    const InspectItem* rune = equipment_.item(PT::PACKEGE_TYPE_TEXTURE, grid);
    if (!cell) continue;
    setPicture(cell->getChild("bg"), "shenwen_page" + page + "1" + ".png");
    // A rune carries a star for each of its attributes.
    core::ItemMarks::addShenWenStar(cell->getChild("icon"), rune ? rune->item_type : 0,
                                    rune ? static_cast<int>(rune->attrs.size()) : 0);
    if (qv::Widget* name = cell->getChild("lab")) {
      const int64_t q = rune ? qualityOf(rune->item_type) : 0;
      // An empty cell is named after its part; the list is read from entry 1, in step with the
      // cell number.
      name->setText(rune ? ConfigManager::getItemName(core::Value(rune->item_type)) : killerConst::SHENWEN_PART_NAMES[static_cast<size_t>(i)]);
      name->setTextColour(rune && core::Color::COLOR_ITEM.has(q) ? core::Color::COLOR_ITEM[q] : core::Color::GRAY);
    }
    // A rune with a stored level of 0 is shown as level 1.
    setText(cell->getChild("lv"), rune ? "lv." + std::to_string(std::max<int64_t>(1, rune->swLv)) : "");
    drawQualityEffect(cell, rune ? rune->item_type : 0, runePage_);
  }
}

// Keeps at most one quality effect per cell, remembered in qualityEffects_ under the widget
// pointer, so the cells have to live as long as their entries.
void RoleOtherView::drawQualityEffect(qv::Widget* cell, int64_t itemType, int64_t page) {
  if (!cell) return;
  const std::optional<int64_t> effect =
      itemType > 0 ? killerConst::SHENWEN_COLOR_EFFECT(qualityOf(itemType), page) : std::nullopt;
  auto it = qualityEffects_.find(cell);
  if (it != qualityEffects_.end()) {
    // The same effect goes on playing; making it anew on each redraw would restart the animation.
    if (effect && it->second.first == *effect) return;
    // A changed quality, or an item that is gone, ends the old effect before a new one can be
    // made.
    if (it->second.second.second) it->second.second.second->destroy();
    qualityEffects_.erase(it);
  }
  if (effect) qualityEffects_[cell] = {*effect, core::EffectShows::addEffect2(cell, *effect, 0, -8)};
}

// --- page 4: constellation ---

void RoleOtherView::turnStarPage(int step) {
  starPage_ = std::clamp(starPage_ + step, 1, kStarPages);
  drawStars();
}

void RoleOtherView::drawStars() {
  setText(widget("lab_xx_title"), kStarTitles[starPage_ - 1]);
  setShown(widget("xx_left"), starPage_ > 1);
  setShown(widget("xx_right"), starPage_ < kStarPages);
  // The level is not part of the inspection record but comes from the hook. While it is 0, the
  // stage text stays empty and no ring is lit.
  const int64_t level = character_ ? RoleOtherHooks::playerStarLevel()(character_->role_id, starPage_) : 0;
  const int64_t stage = stageOf(level);
  // The tenth star closes a stage instead of opening the next: 20 is stage 2 with 10 stars, while
  // 20 % 10 alone would give 0. Level 21 has 1 star and level 0 has none.
  const int64_t star = level > 0 && level % 10 == 0 ? 10 : level % 10;
  setText(widget("lab_xx_level"), stage > 0 ? std::to_string(stage) + "阶 " + std::to_string(star) + "星" : "");
  setPicture(widget("xx_bg"), "ui/jpg/role_xingxiu_bg_" + std::to_string(starPage_) + ".jpg");
  setPicture(widget("xx_stage"), stage > 0 ? "a_sw_stage_" + std::to_string(stage) + ".png" : "");
  setShown(widget("xx_stage"), stage > 0);
  for (int r = 1; r <= kRings; ++r)
    if (qv::Widget* ring = widget("ring" + std::to_string(r))) setShown(ring->getChild("lit"), r <= star);
  drawCell(widget("xx_main"), PT::PACKAGE_TYPE_GOD_STARS, starPage_);
  // The star cells continue across the pages, seven to a page: cell 2 of page 3 reads grid 14 + 2
  // = 16. The main cell above has one grid per page.
  for (int n = 1; n <= kStarCells; ++n)
    drawCell(widget("star" + std::to_string(n)), PT::PACKAGE_TYPE_STARS, (starPage_ - 1) * kStarCells + n);
}

// --- page 5: war souls, the magic weapon and the artifacts ---

void RoleOtherView::selectSoulTab(int tab) {
  soulTab_ = std::clamp(tab, 1, 3);
  drawSouls();
}

// Gathers the attributes of both soul packages, whichever tab is open. An id that several souls
// share goes in once per soul, and with no souls worn the list is empty.
void RoleOtherView::showSoulAttributes() const {
  WuHunController* souls = WuHunController::instance();
  if (!souls) return;
  std::vector<int64_t> ids;
  for (int64_t index : {PT::PACKAGE_TYPE_ATK_WUHUN, PT::PACKAGE_TYPE_DEF_WUHUN})
    if (const auto* package = equipment_.package(index))
      for (const auto& [grid, item] : *package)
        for (int64_t a : WuHunController::soulAttrIds(item.item_type, item.wuhun_starLv)) ids.push_back(a);
  souls->showRoleAttrTip(ids);
}

void RoleOtherView::drawSouls() {
  for (int t = 1; t <= 3; ++t)
    if (qv::Widget* btn = widget("soulTab" + std::to_string(t))) btn->setTextColour(t == soulTab_ ? kTabOn : kTabOff);
  setShown(widget("souls"), soulTab_ != 3);
  setShown(widget("weapon"), soulTab_ == 3);
  const int64_t wuhun = character_ ? character_->wuhun_lv : 0;
  // Tab 3 takes the defence package as well, but its cells are then hidden under "souls".
  const int64_t index = soulTab_ == 1 ? PT::PACKAGE_TYPE_ATK_WUHUN : PT::PACKAGE_TYPE_DEF_WUHUN;
  for (int n = 1; n <= kSoulCells; ++n) {
    qv::Widget* cell = widget("soul" + std::to_string(n));
    const InspectItem* item = equipment_.item(index, n);
    const int64_t unlock = WuHunConst::UnLockGrid(n);
    // A soul in the slot overrules the lock, so a filled cell is drawn with its item even if the
    // level is below the unlock value.
    const bool locked = !item && wuhun < unlock;
    // A locked or empty cell opens nothing.
    drawCell(cell, item ? index : 0, n);
    if (!cell) continue;
    // The cell is his soul's item tile at its star level, without the
    // quality frame (the soul's own quality effect plays instead).
    if (qv::Widget* icon = cell->getChild("icon")) {
      if (item) {
        core::ItemMarks::ItemEffectOptions marks;
        marks.starLevel = static_cast<int>(item->wuhun_starLv);
        marks.hideFrame = true;
        core::ItemMarks::addItemEffect(icon, item->item_type, marks);
      } else {
        ItemTiles::draw(cell, core::Value());  // no marks of a soul shown before
        // The icon is shown again after the empty tile is drawn, because the lock picture may be
        // placed on it next.
        setShown(icon, true);
      }
    }
    // This has to follow the block above, which clears the tile and would take the lock picture
    // away.
    if (locked) setPicture(cell->getChild("icon"), "lock_horse.png");
    if (qv::Widget* lab = cell->getChild("lab")) {
      if (item) {
        const int64_t q = qualityOf(item->item_type);
        lab->setText(ConfigManager::getItemName(core::Value(item->item_type)));
        lab->setTextColour(core::Color::COLOR_ITEM.has(q) ? core::Color::COLOR_ITEM[q] : core::Color::WHITE);
      } else if (locked) {
        // The unlock value is a level like wuhun_lv, so the same conversion turns it into the
        // stage and star named in the text.
        const auto [jie, star] = WuHunController::getWuHunJieAndStar(unlock);
        lab->setText("法器" + std::to_string(jie) + "阶" + std::to_string(star) + "星解锁");
        lab->setTextColour(core::Color::GRAY);
      } else {
        lab->setText("已解锁");
        lab->setTextColour(core::Color::GREEN);
      }
    }
    drawQualityEffect(cell, item ? item->item_type : 0, 1);
  }
  const int64_t stage = WuHunController::getWuHunJieAndStar(wuhun).first;
  // At stage 0 the text and the name picture show stage 1, while the stage picture is left empty.
  setText(widget("lab_weapon"), "法器 " + std::to_string(std::max<int64_t>(1, stage)) + "阶");
  setPicture(widget("fq_stage"), stage > 0 ? "a_sw_stage_" + std::to_string(stage) + ".png" : "");
  setPicture(widget("fq_name"), "s_fq_name" + std::to_string(std::max<int64_t>(1, stage)) + ".png");
  // The weapon's model is rebuilt only when its level changed.
  if (qv::Widget* model = widget("fq_model"); model && character_ && shownWeaponLevel_ != wuhun) {
    // Keeping the model when the level is unchanged lets it stand through tab changes. An empty
    // shownWeaponLevel_ differs from every level, 0 included, so the first draw gets past the
    // check.
    model->removeAllChildren();
    const int64_t look = WuHunController::weaponLook(wuhun);
    if (look > 0) core::EffectShows::addMountShow(model, look, -30, 0);
    shownWeaponLevel_ = wuhun;
  }
  const std::map<int64_t, int64_t> artifacts =
      character_ ? WuHunController::getOtherSQInfo(character_->role_id) : std::map<int64_t, int64_t>{};
  for (int n = 1; n <= kArtifacts; ++n) {
    qv::Widget* cell = widget("sq" + std::to_string(n));
    if (!cell) continue;
    setPicture(cell, "sq_icon" + std::to_string(n) + ".png");
    auto it = artifacts.find(n);
    // An artifact missing from the map and one with a value of 0 are treated alike: the icon is
    // there but disabled.
    setWidgetEnabled(cell, it != artifacts.end() && it->second > 0);
  }
}

// --- cells ---

// A gear cell shows its item with the record's marks: the advance level,
// the battle level, the star level and the super level on the icon, the
// profession mark where asked; the luck goes to the tip.
void RoleOtherView::drawGearCell(qv::Widget* cell, int64_t index, int64_t grid, bool job) {
  if (!cell) return;
  // Index 0 means that the cell has no slot. It gives no item and takes the same path as an empty
  // position, so the cell is cleared.
  const InspectItem* item = index > 0 ? equipment_.item(index, grid) : nullptr;
  core::Value record;
  if (item) {
    namespace F = BagConst::ITEM_FIELD_DATA_TYPE;
    record = core::Value::table({{"item_type", core::Value(static_cast<long long>(item->item_type))}});
    core::Value extra = core::Value::table();
    extra.set(core::Key(F::ITEM_FIELD_DATA_MERGED_LEVEL), core::Value(static_cast<long long>(item->jinjie_level)));
    extra.set(core::Key(F::ITEM_FIEDL_DATA_BATTLE_EQUIP_LEVEL), core::Value(static_cast<long long>(item->battlelevel)));
    extra.set(core::Key(F::ITEM_FIEDL_DATA_SUPER_LEVEL), core::Value(static_cast<long long>(item->superLv)));
    // The star level is written just when it is above 0; the other three marks are passed on even
    // at 0.
    if (item->starLevel > 0) extra.set(core::Key(F::ITEM_FIEDL_DATA_DEPUTY_LEVEL), core::Value(static_cast<long long>(item->starLevel)));
    record.set(core::Key("exdata"), extra);
  }
  // The tile comes first, then the corrections: the icon is shown, the profession mark is hidden
  // unless asked for, and drawCell sets picture and address. For an empty cell the nil record is
  // drawn, which takes the marks of an earlier item away.
  ItemTiles::draw(cell, record);
  setShown(cell->getChild("icon"), true);
  if (!job) setShown(cell->getChild("job_icon"), false);
  drawCell(cell, index, grid);
  cell->setIntParam("jjlv", item ? item->jinjie_level : 0);
  cell->setIntParam("tl_lv", item ? item->battlelevel : 0);
  cell->setIntParam("lucky", item ? item->lucky : 0);
  cell->setIntParam("superLv", item ? item->superLv : 0);
}

// The common last step for a cell: sets the icon and stores index and grid for the tap. An empty
// cell stores its address too, and tapItem finds no item there.
void RoleOtherView::drawCell(qv::Widget* cell, int64_t index, int64_t grid) {
  if (!cell) return;
  const InspectItem* item = index > 0 ? equipment_.item(index, grid) : nullptr;
  if (qv::Widget* icon = cell->getChild("icon"))
    icon->setPicture(item ? ConfigManager::getItemIcon(core::Value(item->item_type)) : "");
  cell->setIntParam("index", index);
  cell->setIntParam("grid", grid);
  // A text from an earlier item must not show up in the tip of the next one; drawRide sets it
  // again after this call.
  cell->removeParam("fzSuit");
}

// Describes the suit that a piece forms with the inspected player's other gear. The pieces are
// passed explicitly, so the count rests on his package and not on the viewer's bag. The result is
// empty without a bag controller or a suit.
std::string RoleOtherView::deputySuitText(const InspectEquipment& e, int64_t index, int64_t itemType) {
  BagController* bag = BagController::instance();
  if (!bag) return "";
  // His pieces of the layer as bag records, by position.
  BagModel::Grid pieces;
  if (const auto* package = e.package(index))
    for (const auto& [grid, item] : *package)
      if (item.item_type > 0)
        pieces.try_emplace(grid, core::Value::table({{"item_type", core::Value(static_cast<long long>(item.item_type))}}));
  return bag->getFuZhuangEquipSuit(itemType, &pieces).value_or("");
}

// Chooses the record from the kind of item instead of the cell it was drawn in. The checks run in
// order and the first match decides; an undecided check counts as no, and an item of none of these
// kinds keeps the cell's index.
int64_t RoleOtherView::tipRecordIndex(int64_t itemType, int64_t cellIndex) {
  if (BagController::judge_is_legend_equip(itemType).value_or(false)) return kLegend;
  if (BagController::judge_is_killer_equip(itemType).value_or(false)) return kSlaughter;
  if (BagController::judge_is_FuZhuangEquip(itemType).value_or(false)) {
    const int64_t family = BagController::getFzEquipType(itemType);
    // Families 0 and 3 are wing gear; the others count as mount gear.
    return family == 0 || family == 3 ? kWingGear : kMountGear;
  }
  if (BagController::judge_is_longyin_equip(itemType)) return kDragonSeals;
  return cellIndex;
}

void RoleOtherView::tapItem(int64_t index, int64_t grid, const std::string& suitText) const {
  const InspectItem* drawn = equipment_.item(index, grid);
  // Stops taps on empty cells and taps before a record has arrived; the job read further down
  // needs the character.
  if (!drawn || drawn->item_type <= 0 || !character_) return;
  // A god soul shows the tip of its item type alone.
  if (index == kGodSouls()) {
    TipController::ItemTip tip;
    tip.item_type = drawn->item_type;
    return TipController::instance().showItemCommTips(tip);
  }
  // The tip reads the record of the item's own kind: a god-gear piece shown
  // on another page still shows its god-gear record.
  const int64_t recordIndex = tipRecordIndex(drawn->item_type, index);
  // The grid stays the same and only the package changes. If the other package has nothing there,
  // the tip falls back to the item that was drawn.
  const InspectItem* item = equipment_.item(recordIndex, grid);
  if (!item) item = drawn;
  // A martial soul shows its own tip, at the star level the player gave it.
  if (BagController::judge_is_wuhun_equip(item->item_type)) {
    if (WuHunController* souls = WuHunController::instance())
      souls->showWuHunEquipTip(core::Value::table({{"item_type", core::Value(item->item_type)}}), item->wuhun_starLv);
    return;
  }
  TipController::ItemTip tip;
  tip.item_type = item->item_type;
  tip.grid = grid;
  core::Value attrs = core::Value::table();
  // The table counts from 1: the first attribute gets key 1, and an empty attribute in the middle
  // keeps its number.
  for (size_t i = 0; i < item->attrs.size(); ++i) attrs.set(core::Key(int64_t(i + 1)), core::Value(item->attrs[i]));
  tip.attrs = attrs;
  TipController::ItemTipOptions o;
  // The tip knows three professions by 1, 2 and 4.
  const int64_t job = character_->job();
  // Job 3 becomes 4, while 1 and 2 pass unchanged.
  o.job = static_cast<int>(job == 3 ? 4 : job);
  o.jjlv = static_cast<double>(item->jinjie_level);
  o.tl_lv = static_cast<double>(item->battlelevel);
  o.starLv = static_cast<double>(item->starLevel);
  o.lucky = static_cast<double>(item->lucky);
  o.superLv = static_cast<double>(item->superLv);
  core::Value record = core::Value::table();
  // The tip gets the item types of the whole package by grid, not just the tapped piece. Without
  // such a package the table stays empty.
  if (const auto* package = equipment_.package(recordIndex))
    for (const auto& [g, it] : *package) record.set(core::Key(g), core::Value(it.item_type));
  o.packageData = record;
  o.fzSuiteStr = suitText;
  o.hideboth = true;
  TipController::instance().showItemCommTips(tip, o);
}

}  // namespace game
