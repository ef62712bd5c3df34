#include "qvgame/role/other/view/RoleOtherView.h"

#include <algorithm>
#include <cmath>

#include "config/ItemData.h"
#include "config/PetMountData.h"
#include "core/UIDefine.h"
#include "core/uiutil/EffectShows.h"
#include "core/utils/Color.h"
#include "platform/qv/Widget.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/TransportUtil.h"
#include "qvgame/role/RoleController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.role.other.view.RoleOtherView", RoleOtherView);
CLIENT_REGISTER_UI("RoleOtherView", {.filename = "qvgame.role.other.view.RoleOtherView", .ctrl = "RoleOtherController",
                                     .order = core::UI_ORDER_FRAME});

namespace {
namespace PT = GameConsts::PACKAGE_TYPE;
constexpr int64_t kWorn = 1, kLegend = 4, kWingGear = 5, kMountGear = 6, kSignets = 7, kSlaughter = 8;
constexpr int kSignetCells = 6, kRuneCells = 6, kRunePages = 3, kStarCells = 7, kStarPages = 4, kSoulCells = 8;
const char* const kStarTitles[kStarPages] = {"东方青龙星宿", "南方朱雀星宿", "西方白虎星宿", "北方玄武星宿"};
const qv::ColourValue kTabOn = core::Color::rgb(0xfd, 0xdf, 0x98), kTabOff = core::Color::rgb(0x91, 0x77, 0x60);

void setText(qv::Widget* w, const std::string& text) {
  if (w) w->setText(text);
}
void setShown(qv::Widget* w, bool shown) {
  if (w) w->setVisible(shown);
}
// Stage and star of a level counted in tens: 21 is stage 3 star 1, 20 stage 2 star 10.
int64_t stageOf(int64_t level) { return level > 0 ? (level + 9) / 10 : 0; }
}  // namespace

void RoleOtherView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/otherRole.ui");
  v.set("UI_BASE_FILENAME", "ui/BaseMidWin.ui");
  v.set("TITLE_NAME", "查看信息");
}

void RoleOtherView::ctor(const ViewOptions& options) {
  BaseBigView2::ctor(options);
  // The frame's own tab strip is not used here.
  if (qv::Widget* f = frame()) setShown(f->getChild("conTabs"), false);
  for (int p = 1; p <= kPages; ++p)
    bindEvent(widget("pageBtn" + std::to_string(p)), "Clicked",
              [p](BaseView& v, const qv::EventArgs&) { static_cast<RoleOtherView&>(v).selectPage(p); });
  auto on = [this](const char* name, std::function<void(RoleOtherView&)> f) {
    bindEvent(widget(name), "Clicked", [f](BaseView& v, const qv::EventArgs&) { f(static_cast<RoleOtherView&>(v)); });
  };
  on("btn_switch", [](RoleOtherView& v) { v.switchPageType(); });
  on("btn_horse", [](RoleOtherView& v) { v.selectRide(1); });
  on("btn_wing", [](RoleOtherView& v) { v.selectRide(2); });
  on("btn_kind", [](RoleOtherView& v) { v.switchGearKind(); });
  on("btn_signet", [](RoleOtherView& v) { v.showRunes(false); });
  on("btn_rune", [](RoleOtherView& v) { v.showRunes(true); });
  on("btn_left", [](RoleOtherView& v) { v.turnRunePage(-1); });
  on("btn_right", [](RoleOtherView& v) { v.turnRunePage(1); });
  on("xx_left", [](RoleOtherView& v) { v.turnStarPage(-1); });
  on("xx_right", [](RoleOtherView& v) { v.turnStarPage(1); });
  for (int t = 1; t <= 3; ++t)
    bindEvent(widget("soulTab" + std::to_string(t)), "Clicked",
              [t](BaseView& v, const qv::EventArgs&) { static_cast<RoleOtherView&>(v).selectSoulTab(t); });
  // Every item cell opens the tip of what it shows now.
  std::vector<std::string> cells = {"xx_main"};
  auto family = [&cells](const char* prefix, int n) {
    for (int i = 1; i <= n; ++i) cells.push_back(prefix + std::to_string(i));
  };
  family("equip", kEquipCells);
  family("gear", 4);
  family("signet", kSignetCells);
  family("rune", kRuneCells);
  family("star", kStarCells);
  family("soul", kSoulCells);
  for (const std::string& name : cells)
    if (qv::Widget* cell = widget(name))
      bindEvent(cell, "Clicked", [cell](BaseView& v, const qv::EventArgs&) {
        static_cast<const RoleOtherView&>(v).tapItem(cell->getIntParam("index"), cell->getIntParam("grid"));
      });
}

void RoleOtherView::active(const ViewArgs& args) {
  BaseBigView2::active(args);
  page_ = 1;
  pageType_ = 2;
  ride_ = 1;
  gearKind_[1] = gearKind_[2] = 1;
  runes_ = false;
  runePage_ = starPage_ = soulTab_ = 1;
  // The pages open for the viewer, closed up in the strip.
  TransportUtil& gate = TransportUtil::instance();
  shown_ = {1, 2};
  if (gate.is_open_sys(core::Value(kKillGodFeature))) shown_.push_back(3);
  if (gate.is_open_sys_only_day(core::Value(kStarsFeature))) shown_.push_back(4);
  if (gate.is_open_sys_only_day(core::Value(kSoulFeature))) shown_.push_back(5);
  const float top = 520, step = 70;
  for (int p = 1; p <= kPages; ++p) {
    qv::Widget* btn = widget("pageBtn" + std::to_string(p));
    auto at = std::find(shown_.begin(), shown_.end(), p);
    setShown(btn, at != shown_.end());
    if (btn && at != shown_.end()) btn->setPositionY(top - step * static_cast<float>(at - shown_.begin()));
  }
  selectPage(1);
}

void RoleOtherView::selectPage(int page) {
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
  if (page_ == 3) showRunes(false);
  drawAll();
}

void RoleOtherView::updataInfo(const InspectCharacter& c, const InspectEquipment& e) {
  character_ = c;
  equipment_ = e;
  setText(widget("lab_name"), c.name);
  setText(widget("lab_guild"), c.guild);
  drawAll();
}

void RoleOtherView::updateSkill(int64_t roleId) {
  if (roleId != shownRole()) return;
  drawFigure();
}

void RoleOtherView::drawAll() {
  drawEquipment();
  drawRide();
  drawKillGod();
  drawStars();
  drawSouls();
}

// --- page 1: equipment ---

std::pair<int64_t, int64_t> RoleOtherView::equipSlot(int cell) const {
  switch (pageType_) {
    case 1: return {kLegend, cell};
    case 3: return cell <= 5 ? std::pair<int64_t, int64_t>{kSlaughter, cell} : std::pair<int64_t, int64_t>{PT::PACKAGE_TYPE_DRAGON_STAMP, cell - 5};
    case 4: return {PT::PACKAGE_TYPE_SJ_QL, cell};
    default: return {kWorn, cell};
  }
}

void RoleOtherView::switchPageType() {
  // Normal, legend, killer, then the holy armour while it is open.
  switch (pageType_) {
    case 2: pageType_ = 1; break;
    case 1: pageType_ = 3; break;
    case 3: pageType_ = TransportUtil::instance().is_open_sys(core::Value(kHolyFeature)) ? 4 : 2; break;
    default: pageType_ = 2; break;
  }
  drawEquipment();
}

void RoleOtherView::drawEquipment() {
  static const char* const kTypePictures[] = {"", "a_god_zi.png", "a_zhan_zi.png", "killtxt.png", "a_ygsz_zi.png"};
  if (qv::Widget* pic = widget("img_type")) pic->setPicture(kTypePictures[pageType_]);
  for (int cell = 1; cell <= kEquipCells; ++cell) {
    const auto [index, grid] = equipSlot(cell);
    drawCell(widget("equip" + std::to_string(cell)), index, grid);
  }
  drawFigure();
}

void RoleOtherView::drawFigure() {
  qv::Widget* area = widget("figure");
  if (!area) return;
  area->removeAllChildren();
  if (!character_ || (pageType_ != 1 && pageType_ != 2)) return;
  auto animation = [this](int64_t grid) -> int64_t {
    const InspectItem* item = equipment_.item(kLegend, grid);
    if (!item) item = equipment_.item(kWorn, grid);
    return item ? ConfigManager::getItemData(core::Value(item->item_type)).get("animation").asInt() : 0;
  };
  const int64_t sex = character_->sex(), id = character_->role_id;
  int64_t weapon = animation(1), body = animation(2);
  if (body == 0) body = 2010000 + sex;
  if (int64_t s = RoleController::getSkillShow(id, 1); s > 0) weapon = s;
  if (int64_t s = RoleController::getSkillShow(id, 2); s > 0) body = s + sex;
  int64_t wing = 0;
  if (character_->winglevel > 0) wing = ConfigManager::getWingConfig(core::Value(character_->winglevel)).get("skin_id").asInt();
  core::EffectShows::addRoleShow(area, body, weapon, wing);
}

// --- page 2: mount and wing ---

void RoleOtherView::selectRide(int selector) {
  ride_ = selector;
  drawRide();
}

void RoleOtherView::switchGearKind() {
  gearKind_[ride_] = gearKind_[ride_] == 1 ? 2 : 1;
  drawRide();
}

void RoleOtherView::drawRide() {
  for (int s = 1; s <= 2; ++s)
    if (qv::Widget* btn = widget(s == 1 ? "btn_horse" : "btn_wing")) btn->setTextColour(s == ride_ ? kTabOn : kTabOff);
  setText(widget("btn_kind"), gearKind_[ride_] == 1 ? "副 装" : "神 装");
  const int64_t lv = character_ ? (ride_ == 1 ? character_->horse_level : character_->winglevel) : 0;
  setText(widget("lab_level"), lv > 0 ? (ride_ == 1 ? "坐骑 " : "翅膀 ") + std::to_string(stageOf(lv)) + "阶" : "未激活");
  const int64_t index = ride_ == 1 ? kMountGear : kWingGear;
  for (int i = 1; i <= 4; ++i) {
    qv::Widget* cell = widget("gear" + std::to_string(i));
    // A player without the mount or wing shows no gear for it.
    drawCell(cell, lv > 0 ? index : 0, gearKind_[ride_] == 1 ? i : i + 4);
  }
}

// --- page 3: kill-god ---

void RoleOtherView::showRunes(bool runes) {
  runes_ = runes && TransportUtil::instance().is_open_sys_only_day(core::Value(kRuneFeature), true);
  setShown(widget("signets"), !runes_);
  setShown(widget("runes"), runes_);
  drawKillGod();
}

void RoleOtherView::turnRunePage(int step) {
  runePage_ = std::clamp(runePage_ + step, 1, kRunePages);
  drawKillGod();
}

void RoleOtherView::drawKillGod() {
  const int64_t stage = stageOf(equipment_.addition_killGod_level);
  setText(widget("lab_stage"), stage > 0 ? "杀神 " + std::to_string(stage) + "阶" : "");
  for (int n = 1; n <= kSignetCells; ++n) drawCell(widget("signet" + std::to_string(n)), kSignets, n);
  setShown(widget("btn_left"), runePage_ > 1);
  setShown(widget("btn_right"), runePage_ < kRunePages);
  setText(widget("lab_rune_page"), std::to_string(runePage_) + "/" + std::to_string(kRunePages));
  for (int i = 1; i <= kRuneCells; ++i)
    drawCell(widget("rune" + std::to_string(i)), PT::PACKEGE_TYPE_TEXTURE, (runePage_ - 1) * kRuneCells + i);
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
  drawCell(widget("xx_main"), PT::PACKAGE_TYPE_GOD_STARS, starPage_);
  for (int n = 1; n <= kStarCells; ++n)
    drawCell(widget("star" + std::to_string(n)), PT::PACKAGE_TYPE_STARS, (starPage_ - 1) * kStarCells + n);
}

// --- page 5: war souls and the magic weapon ---

void RoleOtherView::selectSoulTab(int tab) {
  soulTab_ = std::clamp(tab, 1, 3);
  drawSouls();
}

void RoleOtherView::drawSouls() {
  for (int t = 1; t <= 3; ++t)
    if (qv::Widget* btn = widget("soulTab" + std::to_string(t))) btn->setTextColour(t == soulTab_ ? kTabOn : kTabOff);
  setShown(widget("souls"), soulTab_ != 3);
  setShown(widget("weapon"), soulTab_ == 3);
  const int64_t index = soulTab_ == 1 ? PT::PACKAGE_TYPE_ATK_WUHUN : PT::PACKAGE_TYPE_DEF_WUHUN;
  for (int n = 1; n <= kSoulCells; ++n) {
    qv::Widget* cell = widget("soul" + std::to_string(n));
    drawCell(cell, index, n);
    const InspectItem* item = equipment_.item(index, n);
    if (qv::Widget* lab = cell ? cell->getChild("lab") : nullptr) {
      lab->setText(item ? ConfigManager::getItemName(core::Value(item->item_type)) : "已解锁");
      if (!item) lab->setTextColour(core::Color::GREEN);
    }
  }
  const int64_t wuhun = character_ ? character_->wuhun_lv : 0;
  setText(widget("lab_weapon"), "法器 " + std::to_string(std::max<int64_t>(1, stageOf(wuhun))) + "阶");
}

// --- cells ---

void RoleOtherView::drawCell(qv::Widget* cell, int64_t index, int64_t grid) {
  if (!cell) return;
  const InspectItem* item = index > 0 ? equipment_.item(index, grid) : nullptr;
  if (qv::Widget* icon = cell->getChild("icon"))
    icon->setPicture(item ? ConfigManager::getItemIcon(core::Value(item->item_type)) : "");
  cell->setIntParam("index", index);
  cell->setIntParam("grid", grid);
}

void RoleOtherView::tapItem(int64_t index, int64_t grid) const {
  const InspectItem* item = equipment_.item(index, grid);
  if (!item || item->item_type <= 0 || !character_) return;
  TipController::ItemTip tip;
  tip.item_type = item->item_type;
  tip.grid = grid;
  core::Value attrs = core::Value::table();
  for (size_t i = 0; i < item->attrs.size(); ++i) attrs.set(core::Key(int64_t(i + 1)), core::Value(item->attrs[i]));
  tip.attrs = attrs;
  TipController::ItemTipOptions o;
  // The tip knows three professions by 1, 2 and 4.
  const int64_t job = character_->job();
  o.job = static_cast<int>(job == 3 ? 4 : job);
  o.jjlv = static_cast<double>(item->jinjie_level);
  o.tl_lv = static_cast<double>(item->battlelevel);
  o.starLv = static_cast<double>(item->starLevel);
  o.lucky = static_cast<double>(item->lucky);
  o.superLv = static_cast<double>(item->superLv);
  o.hideboth = true;
  TipController::instance().showItemCommTips(tip, o);
}

}  // namespace game
